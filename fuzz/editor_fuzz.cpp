// Feeds arbitrary keyboard lines to the model editor's phases and the
// listings, on a store whose capacity the first input byte chooses, and checks
// that the store stays walkable and nothing is written past its top.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/store_checks.h"
#include "korvel/model/editor.h"
#include "korvel/model/sorting.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"
#include "korvel/text/text_io.h"

namespace {

using korvel::ModelEditor;
using korvel::ModelStore;
using korvel::fuzzing::check;
using korvel::fuzzing::check_store;
using korvel::fuzzing::list_everything;

// Small stores make "full" reachable with few lines; 0 keeps the real size.
std::uint32_t capacity_of(std::uint8_t choice) {
  return choice % 4 == 0 ? korvel::kRecordCapacity : 40u + 8u * choice;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  korvel::platform::ScriptedConsole console;
  korvel::platform::CapturedPrinter printer;
  korvel::TextIo io(console, printer);
  ModelStore store(capacity_of(data[0]));

  std::string line;
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == '\n') {
      console.add_line(line);
      line.clear();
    } else {
      line.push_back(static_cast<char>(data[i]));
    }
  }
  console.add_line(line);

  korvel::ModelEditor editor(store, io);
  try {
    editor.keyboard_model_input();
    for (;;) {
      check_store(store);
      list_everything(io, store);
      store.copy_outputs_to_initial_conditions();
      editor.structure_phase();
      check_store(store);
      editor.parameter_phase();
      editor.plot_phase(ModelEditor::PlotMode::kChange);
      editor.timing_phase();
    }
  } catch (const korvel::platform::EndOfInput&) {
  }
  check_store(store);
  if (korvel::sort_model(store, io) == korvel::SortOutcome::kSorted) {
    check(store.order_list_end() <= store.store_top());
  }
  check_store(store);
  list_everything(io, store);
  return 0;
}
