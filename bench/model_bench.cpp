#include <benchmark/benchmark.h>

#include <string>

#include "korvel/model/block_line.h"
#include "korvel/model/listing.h"
#include "korvel/model/model_store.h"
#include "korvel/model/sorting.h"
#include "korvel/platform/byte_stream.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/text/number_entry.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

class CountingPrinter : public platform::Printer {
 public:
  void put(std::uint8_t) override { ++bytes; }
  std::size_t bytes = 0;
};

bool add_line(ModelStore& store, const std::string& text) {
  std::string line = text + "\r";
  auto number = read_integer(line, 0);
  auto block = parse_block_line(number->value, line, number->next);
  if (store.end_of_records() + record_length(*block) > store.store_top()) return false;
  build_record(*block, store.free_area());
  return store.add_built_record() == AddOutcome::kAdded;
}

// A chain 1 <- 2 <- ... <- n entered from its end, so that every pass over
// the store places one block: the worst case of the sort.
int fill_with_reverse_chain(ModelStore& store, int blocks) {
  store.new_model();
  int added = 0;
  for (int n = blocks; n >= 2; --n) {
    if (!add_line(store, std::to_string(n) + ",ABS," + std::to_string(n - 1))) return added;
    ++added;
  }
  if (add_line(store, "1,CON")) ++added;
  return added;
}

void BM_SortReverseChainFillingTheStore(benchmark::State& state) {
  ModelStore store;
  // 14 bytes per block with its order list entry.
  const int blocks = static_cast<int>((kRecordCapacity - 14) / 14);
  const int added = fill_with_reverse_chain(store, blocks);
  platform::ScriptedConsole console;
  CountingPrinter printer;
  TextIo io(console, printer);
  for (auto _ : state) {
    SortOutcome outcome = sort_model(store, io);
    benchmark::DoNotOptimize(outcome);
  }
  if (!store.sorted() || added != blocks) state.SkipWithError("chain did not sort");
  state.counters["blocks"] = store.block_count();
}
BENCHMARK(BM_SortReverseChainFillingTheStore)->Unit(benchmark::kMillisecond);

void BM_ListStoreFillingModelToPrinter(benchmark::State& state) {
  ModelStore store;
  store.new_model();
  // Gains with a parameter, an inverted input and a comment on every tenth.
  for (int n = 1; n <= kMaxBlockNumber; ++n) {
    std::string line = std::to_string(n) + (n == 1 ? ",CON" : ",GAI,-" + std::to_string(n - 1));
    if (n % 10 == 0) line += ";stage " + std::to_string(n);
    if (!add_line(store, line)) break;
  }
  for (int n = 1; n <= store.block_count(); ++n) {
    store.record(store.find(static_cast<std::int16_t>(n))->offset)
        .set_parameter(0, from_integer(static_cast<std::int16_t>(n)));
  }
  platform::ScriptedConsole console;
  CountingPrinter printer;
  TextIo io(console, printer);
  for (auto _ : state) {
    io.printer_on();
    print_listing_heading(io, store, {"MODEL.MOD", 12, 1, 1984});
    print_model_body(io, store, 1, kMaxBlockNumber);
    io.printer_off();
  }
  state.counters["blocks"] = store.block_count();
  state.counters["bytes"] =
      static_cast<double>(printer.bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ListStoreFillingModelToPrinter)->Unit(benchmark::kMillisecond);

// Retyping the first block of a full store moves every record after it.
void BM_ReplaceFirstBlockOfAFullStore(benchmark::State& state) {
  ModelStore store;
  const int blocks = static_cast<int>((kRecordCapacity - 14) / 14);
  fill_with_reverse_chain(store, blocks);
  for (auto _ : state) {
    // The first record in store order is retyped and so moves last.
    std::int16_t first = load_i16(store.image() + ModelStore::first_record());
    add_line(store, std::to_string(first) + ",ABS," + std::to_string(first == 1 ? 2 : first - 1));
    benchmark::DoNotOptimize(store.image());
  }
  state.counters["blocks"] = store.block_count();
}
BENCHMARK(BM_ReplaceFirstBlockOfAFullStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvel
