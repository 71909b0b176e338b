/*
 * Runs the parameter phase: each line names a block by number and either lists its parameters
 * (number alone) or overwrites them from the first on. FNC blocks go through function_table
 * instead, which takes "N,X,Y" point entries at its own prompt until an empty line and then warns
 * if the X values decrease. An empty line at the main prompt ends the phase.
 */
#include "korvel/model/editor.h"

#include "korvel/model/listing.h"
#include "korvel/text/number_entry.h"
#include "korvel/text/number_text.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

// `next` is one past the character the number reader stopped on, so a '\r' there means nothing
// follows; next must be at least 1.
bool ends_line(std::string_view line, std::size_t next) {
  return line[next - 1] == '\r';
}

}  // namespace

void ModelEditor::parameter_phase() {
  io_.message("\r\n");
  for (;;) {
    io_.message(kEditorPrompt);
    std::string line = read_line();
    if (line == "\r") return;
    parameter_line(line);
  }
}

void ModelEditor::parameter_line(std::string_view line) {
  auto number = read_integer(line, 0);
  // A missing number or a block not in the store gives the error message.
  auto found = number ? store_.find(number->value) : std::nullopt;
  if (!found) {
    error();
    return;
  }
  RecordView block = store_.record(found->offset);
  if (block.type() == catalogue::kFnc) {
    function_table(found->offset, line, number->next);
    io_.message("\r\n");
    return;
  }
  const int count = store_.parameter_count(found->offset);
  // A number alone lists all of the block's parameters, one per line.
  if (ends_line(line, number->next)) {
    for (int k = 0; k < count; ++k) {
      io_.out("\r\n");
      print_real(io_, block.parameter(k));
    }
    io_.out("\r\n");
    return;
  }
  // Each value is stored as soon as it is read; an error keeps those before it.
  std::size_t pos = number->next;
  // A value beyond the block's count fails: for a block with two parameters, "7,1,2,3" stores 1
  // and 2 and then reports the error.
  for (int k = 0;; ++k) {
    auto value = k < count ? read_real(line, pos) : std::nullopt;
    if (!value) {
      error();
      return;
    }
    block.set_parameter(k, value->value);
    if (ends_line(line, value->next)) return;
    pos = value->next;
  }
}

void ModelEditor::function_table(std::uint32_t offset, std::string_view line, std::size_t pos) {
  // A number alone lists the table; otherwise the rest of the line is taken as the first point
  // entry. Either way the point prompt follows.
  if (ends_line(line, pos)) {
    io_.out("\r\n");
    print_function_table(io_, store_.record(offset), store_.parameter_count(offset));
  } else if (!point_entry(offset, line, pos)) {
    error();
  }
  for (;;) {
    io_.message("\r\nN,X,Y:");
    std::string entry = read_line();
    if (entry == "\r") break;
    if (!point_entry(offset, entry, 0)) error();
  }
  // The check only warns: the entered points are kept.
  check_table(offset);
}

// "N,X,Y": point N of the table gets X and Y.
bool ModelEditor::point_entry(std::uint32_t offset, std::string_view line, std::size_t pos) {
  const int points = store_.parameter_count(offset) / 2;
  auto n = read_integer(line, pos);
  // N must lie in 1..NPAR and more must follow it; point N fills parameters 2(N-1) and 2(N-1)+1,
  // so N = 3 fills 4 and 5.
  if (!n || n->value < 1 || n->value > points || ends_line(line, n->next)) return false;
  auto x = read_real(line, n->next);
  if (!x || ends_line(line, x->next)) return false;
  auto y = read_real(line, x->next);
  if (!y) return false;
  RecordView block = store_.record(offset);
  block.set_parameter(2 * (n->value - 1), x->value);
  block.set_parameter(2 * (n->value - 1) + 1, y->value);
  return true;
}

// Points never entered hold X = 0.0 and take part in the check.
void ModelEditor::check_table(std::uint32_t offset) {
  RecordView block = store_.record(offset);
  const int points = store_.parameter_count(offset) / 2;
  // Equal neighbouring X values pass; only the first decrease is reported.
  for (int i = 1; i < points; ++i) {
    if (compare(block.parameter(2 * i), block.parameter(2 * (i - 1))) == Order::kLess) {
      io_.message("\r\nX VALUES NOT INCREMENTAL\r\nCORRECT IT\r\n");
      return;
    }
  }
}

}  // namespace korvel
