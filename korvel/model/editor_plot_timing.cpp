/*
 * Runs the plot and timing phases. The plot phase walks the entries in order, repeating an entry's
 * prompt until plot_entry_line accepts its line. An empty first line lists the current entries
 * before the prompts start, while a typed first line is taken as entry 0's input. The timing phase
 * loops until one line gives a nonzero delta and a final time; an empty line shows the current
 * values.
 */
#include "korvel/model/editor.h"

#include "korvel/model/listing.h"
#include "korvel/text/number_entry.h"
#include "korvel/text/number_text.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

bool ends_line(std::string_view line, std::size_t next) {
  return line[next - 1] == '\r';
}

}  // namespace

void ModelEditor::plot_phase(PlotMode mode) {
  io_.message("\r\n");
  io_.message(kEditorPrompt);
  std::string line = read_line();
  // A line typed at the first prompt is used for entry 0 without showing the X1 prompt.
  bool typed_at_first_prompt = line != "\r";
  if (!typed_at_first_prompt) {
    io_.out("\r\n");
    print_plot_entries(io_, store_);
  }
  for (int entry = 0; entry < kPlotEntryCount; ++entry) {
    for (;;) {
      if (!typed_at_first_prompt) {
        if (entry == 0) {
          io_.message("X1:");
        } else {
          // The prompt is 'Y' followed by the entry's digit: entry 2 gives "Y2:".
          const char prompt[] = {'\r', '\n', 'Y', static_cast<char>('0' + entry), ':'};
          io_.message(std::string_view(prompt, sizeof prompt));
        }
        line = read_line();
      }
      // Cleared after first use so every retry and later entry reads a fresh line.
      typed_at_first_prompt = false;
      if (plot_entry_line(entry, line, mode)) break;
      error();
    }
  }
}

// Both reals of an empty entry hold the words 30000, 30000.
void ModelEditor::empty_plot_entry(int entry) {
  std::uint8_t* p = store_.plot_entry_bytes(entry);
  // The first word is the block number, which the listing compares with kEmptyPlotEntry to skip
  // the entry.
  for (int word = 0; word < 5; ++word) store_i16(p + 2 * word, kEmptyPlotEntry);
}

// Values are stored as they are read, so a failing line may leave some of them.
bool ModelEditor::plot_entry_line(int entry, std::string_view line, PlotMode mode) {
  // D (either case) empties the entry in both modes.
  if (line[0] == 'D' || line[0] == 'd') {
    empty_plot_entry(entry);
    return true;
  }
  if (line == "\r") {
    // An empty line empties the entry in a new model but leaves it unchanged in change mode.
    if (mode == PlotMode::kNewModel) empty_plot_entry(entry);
    return true;
  }
  auto block = read_integer(line, 0);
  // The block number must be at least 0 and followed by more; 0 is accepted without a store
  // lookup.
  if (!block || block->value < 0 || ends_line(line, block->next)) return false;
  if (block->value != 0 && !store_.find(block->value)) return false;
  store_.set_plot_block(entry, block->value);
  auto minimum = read_real(line, block->next);
  if (!minimum) return false;
  store_.set_plot_minimum(entry, minimum->value);
  if (ends_line(line, minimum->next)) return false;
  auto maximum = read_real(line, minimum->next);
  if (!maximum) return false;
  store_.set_plot_maximum(entry, maximum->value);
  // Only a maximum strictly above the minimum is accepted: "3,5,5" fails, though the block and
  // both values are already stored.
  return compare(maximum->value, minimum->value) == Order::kGreater;
}

void ModelEditor::timing_phase() {
  for (;;) {
    io_.message(kEditorPrompt);
    std::string line = read_line();
    // An empty line shows the current delta and final time and then prompts again, so it does not
    // end the phase.
    if (line == "\r") {
      io_.out("\r\n");
      print_real(io_, store_.delta());
      print_real(io_, store_.final_time());
      io_.out("\r\n");
      continue;
    }
    auto delta = read_real(line, 0);
    if (!delta || delta->value.is_zero()) {
      error();
      continue;
    }
    store_.set_delta(delta->value);
    // A missing final time fails the line, but the delta read from it has already been stored.
    auto final_time = ends_line(line, delta->next) ? std::nullopt : read_real(line, delta->next);
    if (!final_time) {
      error();
      continue;
    }
    store_.set_final_time(final_time->value);
    return;
  }
}

}  // namespace korvel
