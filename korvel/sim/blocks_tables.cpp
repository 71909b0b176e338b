#include "korvel/sim/blocks_tables.h"

#include <array>
#include <string_view>

#include "korvel/model/catalogue.h"
#include "korvel/sim/block_step_definition.h"
#include "korvel/sim/blocks_arith.h"
#include "korvel/text/number_entry.h"

namespace korvel::sim::blocks {
namespace {

// An FNC record holds no work area and no comment: every byte after its
// inputs belongs to the points.
constexpr int kTableHeaderWords = 5;
constexpr int kPointBytes = 8;

// Interpolation along the segment of a function table that serves x: the
// first segment below X1, the last one above Xn, otherwise the one whose
// upper end is the first point beyond x.
bool look_up(Arith& a, const RecordView& table, Real x, Real& y) {
  int bytes = table.length() - 2 * kTableHeaderWords - 2 * table.input_count();
  int points = bytes / kPointBytes;
  if (points < 2) return false;
  int upper = 0;
  while (upper < points && !greater(table.parameter(2 * upper), x)) ++upper;
  if (upper == 0) upper = 1;
  if (upper == points) upper = points - 1;
  Real xa = table.parameter(2 * upper - 2);
  Real ya = table.parameter(2 * upper - 1);
  Real offset = a.subtract(x, xa);
  Real width = a.subtract(table.parameter(2 * upper), xa);
  Real fraction = a.divide(offset, width);
  Real rise = a.subtract(table.parameter(2 * upper + 1), ya);
  Real change = a.multiply(fraction, rise);
  y = a.add(ya, change);
  return a.ok();
}

// The data file's numbers sit in five 14-character columns; the reader turns
// the character after each column into a field separator.
constexpr std::size_t kColumnWidth = output::kResultsColumnWidth;
constexpr std::size_t kColumns = output::kResultsColumns;

// The record as its fields are read: the separator replaces the first
// character of columns 1 to 4 and the one after column 4, except that a minus
// sign there (a value of three digits before the point) stays after it.
std::string_view separated_fields(const DataRecord& record, std::array<char, 80>& line) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < record.size(); ++i) {
    const char c = record[i];
    if (i % kColumnWidth != 0 || i == 0) {
      line[n++] = c;
      continue;
    }
    line[n++] = ',';
    if (c == '-' && i < kColumns * kColumnWidth) line[n++] = c;
  }
  return {line.data(), n};
}

enum class ReadOutcome : std::uint8_t { kRead, kEnd, kBadField };

ReadOutcome read_row(DataReader& reader) {
  DataRecord record;
  do {
    if (reader.source == nullptr || !reader.source->next(record)) {
      reader.end_of_file = true;
      return ReadOutcome::kEnd;
    }
  } while (record[0] == '=');
  std::array<char, 80> separated;
  const std::string_view line = separated_fields(record, separated);
  std::array<Real, kColumns> row;
  std::size_t pos = 0;
  for (Real& value : row) {
    std::optional<RealField> field = read_real(line, pos);
    if (!field) return ReadOutcome::kBadField;
    value = field->value;
    pos = field->next;
  }
  reader.previous = reader.current;
  reader.current = row;
  return ReadOutcome::kRead;
}

}  // namespace

bool function_table(BlockCall& call) {
  Arith a(call.run.text);
  Real y;
  if (!look_up(a, call.block, call.input_sum, y)) return false;
  call.block.set_output(y);
  return true;
}

bool function_of_block(BlockCall& call) {
  Arith a(call.run.text);
  std::int16_t number = a.to_int(call.block.parameter(0));
  if (!a.ok() || number <= 0) return false;
  std::uint8_t* record = call.run.record_of(number);
  if (record == nullptr) return false;
  RecordView table(record, kTableHeaderWords);
  if (table.type() != catalogue::kFnc) return false;
  Real y;
  if (!look_up(a, table, call.input_sum, y)) return false;
  call.block.set_output(y);
  return true;
}

bool data_file_column(BlockCall& call) {
  DataReader& reader = call.run.data_reader;
  Real t = call.run.time;
  if (!reader.initialised) {
    for (int i = 0; i < 2; ++i) {
      if (read_row(reader) == ReadOutcome::kBadField) return false;
    }
    reader.initialised = true;
  }
  while (!reader.end_of_file && !greater(reader.current[0], t)) {
    if (read_row(reader) == ReadOutcome::kBadField) return false;
  }
  Arith a(call.run.text);
  std::int16_t column = a.to_int(call.block.parameter(0));
  if (!a.ok() || column < 0 || static_cast<std::size_t>(column) >= kColumns) return false;
  const auto& prev = reader.previous;
  const auto& cur = reader.current;
  Real elapsed = a.subtract(t, prev[0]);
  Real span = a.subtract(cur[0], prev[0]);
  Real fraction = a.divide(elapsed, span);
  Real rise = a.subtract(cur[column], prev[column]);
  Real change = a.multiply(fraction, rise);
  Real y = a.add(prev[column], change);
  return finish(call, a, y);
}

}  // namespace korvel::sim::blocks

namespace korvel::sim {

// The steps of the routines above, each compiled together with its routine.
template struct CompiledStep<blocks::function_table, InputUse::kSum>;
template struct CompiledStep<blocks::function_of_block, InputUse::kSum>;
template struct CompiledStep<blocks::data_file_column, InputUse::kSum>;

}  // namespace korvel::sim
