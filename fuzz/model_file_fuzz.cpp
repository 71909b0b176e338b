// Takes arbitrary bytes as a model file and loads it with F (first byte
// even) or adds it to a small model with K (odd), then lists, sorts, runs a
// few steps and saves what was loaded. A refused file must leave an empty
// model (F) or the present one (K); the store must stay walkable and nothing
// above its top may change.
#include <cstddef>
#include <cstdint>

#include "fuzz/program_harness.h"
#include "fuzz/store_checks.h"
#include "korvel/model/sorting.h"
#include "korvel/shell/model_files.h"
#include "korvel/sim/routine_table.h"
#include "korvel/sim/run_driver.h"

namespace korvel::fuzzing {

// Blocks 1 (CON) and 2 (GAI of 1), built in the free area as the editor does.
void add_small_model(ModelStore& model) {
  struct Block {
    std::int16_t number;
    std::uint8_t type;
    std::uint8_t inputs;
  };
  for (const Block& b : {Block{1, 4, 0}, Block{2, 10, 1}}) {
    std::uint8_t* p = model.free_area();
    const std::uint16_t length = static_cast<std::uint16_t>(10 + 2 * b.inputs + 4);
    std::fill(p, p + length, std::uint8_t{0});
    store_i16(p, b.number);
    p[2] = b.type;
    p[3] = b.inputs;
    store_u16(p + 4, length);
    if (b.inputs > 0) store_i16(p + 10, 1);
    model.add_built_record();
  }
}

}  // namespace korvel::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using korvel::fuzzing::check;
  if (size == 0) return 0;
  const auto harness = korvel::fuzzing::fresh_harness();
  korvel::fuzzing::Harness& h = *harness;
  korvel::Program& p = h.program;
  korvel::ModelStore& model = p.model;
  h.files.put("M", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  h.type({"M"});
  if (data[0] % 2 == 0) {
    if (!korvel::load_model_file(p)) {
      check(model.block_count() == 0);
      check(model.end_of_records() == korvel::ModelStore::first_record());
      return 0;
    }
  } else {
    korvel::fuzzing::add_small_model(model);
    korvel::sort_model(model, p.text);
    const std::vector<std::uint8_t> before(model.image(), model.image() + model.end_of_records());
    const std::size_t screen = h.console.screen().size();
    korvel::concatenate_model(p);
    // A refusal prints one message and leaves the model as it was.
    if (h.console.screen().find("NOT LOADED", screen) != std::string::npos ||
        h.console.screen().find("MEMORY SPACE", screen) != std::string::npos) {
      check(std::equal(before.begin(), before.end(), model.image()));
      check(model.sorted());
    }
  }
  korvel::fuzzing::check_store(model);
  korvel::fuzzing::list_everything(p.text, model);
  if (model.sorted() && model.block_count() > 0) {
    model.set_delta(korvel::real_constants::kOne);
    model.set_final_time(korvel::real_constants::kOne);
    korvel::sim::RunDriver driver(model, p.run, {}, korvel::sim::step_for);
    driver.run(korvel::sim::RunMode::kStart, 2);
    korvel::fuzzing::check_store(model);
  }
  h.type({"OUT"});
  korvel::save_model(p);
  check(h.files.bytes("OUT").size() % 128 == 0);
  return 0;
}
