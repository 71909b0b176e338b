// Takes arbitrary bytes as a model file's image (header and records), as a
// load would leave them in the store, and lists, sorts, copies initial
// conditions and edits the adopted model. A store it refuses must be empty.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/store_checks.h"
#include "korvel/model/editor.h"
#include "korvel/model/sorting.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using korvel::fuzzing::check;
  using korvel::fuzzing::check_store;

  korvel::platform::ScriptedConsole console;
  korvel::platform::CapturedPrinter printer;
  korvel::TextIo io(console, printer);
  korvel::ModelStore store;
  std::memcpy(store.image(), data, std::min<std::size_t>(size, store.store_top()));

  if (!store.adopt_loaded_image()) {
    check(store.block_count() == 0);
    check(store.end_of_records() == korvel::ModelStore::first_record());
    return 0;
  }
  check_store(store);
  korvel::fuzzing::list_everything(io, store);
  store.copy_outputs_to_initial_conditions();
  korvel::sort_model(store, io);
  check_store(store);

  // A few edits on the loaded model: retype, delete, repeat, list.
  for (const char* line : {"1,CON", "2,SUM,1,-3", "3,d", "R", "1", "20", "5000", "L", ""}) {
    console.add_line(line);
  }
  console.add_line("E");
  korvel::ModelEditor editor(store, io);
  try {
    editor.structure_phase();
  } catch (const korvel::platform::EndOfInput&) {
  }
  check_store(store);
  return 0;
}
