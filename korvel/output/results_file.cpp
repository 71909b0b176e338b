/*
 * Formats the fixed-width text records of a results file and writes them through ResultsFile. Each
 * record is blank to kResultsLineLength, ends in CR LF, and has its fields copied in at fixed
 * columns. ResultsFile::point writes four heading records before the first point and hands the
 * point to the display if there is one. It then writes one data record, whose write alone decides
 * the result; on failure it shows the disk-full message.
 */
#include "korvel/output/results_file.h"

#include <algorithm>

#include "korvel/model/record.h"
#include "korvel/text/number_text.h"
#include "korvel/text/text_io.h"

namespace korvel::output {
namespace {

constexpr std::size_t kModelNameAt = 53;
constexpr std::size_t kModelNameWidth = 15;

ResultsRecord blank_record() {
  ResultsRecord record;
  record.fill(' ');
  record[kResultsLineLength] = '\r';
  record[kResultsLineLength + 1] = '\n';
  return record;
}

void put(ResultsRecord& record, std::size_t at, std::string_view text) {
  // Nothing here checks bounds, so callers must keep at + text.size() within the record.
  std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(at));
}

// The last two characters of the number's integer text.
void put_two(ResultsRecord& record, std::size_t at, int value) {
  const IntegerText text = integer_text(static_cast<std::int16_t>(value));
  // Keeps characters 4 and 5 of integer_text's output.
  put(record, at, view(text).substr(4, 2));
}

}  // namespace

ResultsRecord date_record(const platform::Date& date, std::string_view model_file_name) {
  ResultsRecord record = blank_record();
  put(record, 0, "=KORVEL RESULTS - DATE:");
  // Month, day and year go at columns 24, 28 and 32, two characters each.
  put_two(record, 24, date.month);
  put_two(record, 28, date.day);
  put_two(record, 32, date.year);
  put(record, 41, "MODEL FILE:");
  // Names longer than 15 characters are cut; shorter ones leave the rest of the field blank.
  put(record, kModelNameAt, model_file_name.substr(0, kModelNameWidth));
  return record;
}

ResultsRecord plot_blocks_record() {
  ResultsRecord record = blank_record();
  put(record, 0, "=PLOTBLOCKS");
  return record;
}

ResultsRecord block_numbers_record(const PlotFrame& frame) {
  ResultsRecord record = blank_record();
  record[0] = '=';
  for (std::size_t k = 0; k < kPlotEntryCount; ++k) {
    const ResolvedPlotEntry& entry = frame.entries[k];
    // A time entry shows "0" at column 8 of its column: entry 0 at column 8, entry 1 at 8 +
    // kResultsColumnWidth.
    if (entry.kind == ResolvedPlotEntry::Kind::kTime) record[8 + kResultsColumnWidth * k] = '0';
    if (entry.kind == ResolvedPlotEntry::Kind::kBlock) {
      // The entry points at the block's output field; its number leads the record.
      const std::int16_t number = load_i16(entry.output - record_offset::kOutput);
      put(record, 3 + kResultsColumnWidth * k, view(integer_text(number)));
    }
  }
  return record;
}

ResultsRecord closing_heading_record() {
  ResultsRecord record = blank_record();
  record[0] = '=';
  return record;
}

ResultsRecord data_record(const PlotFrame& frame) {
  ResultsRecord record = blank_record();
  for (std::size_t k = 0; k < kPlotEntryCount; ++k) {
    if (frame.entries[k].empty()) continue;
    // Empty entries leave their column blank, so every value keeps its entry's column.
    put(record, kResultsColumnWidth * k, view(real_text(frame.value(static_cast<int>(k)))));
  }
  return record;
}

bool ResultsFile::write(const ResultsRecord& record) {
  // The whole record, CR LF included, goes out as raw bytes.
  return file_.write(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(record.data()), record.size()));
}

bool ResultsFile::point(const PlotFrame& frame, std::uint8_t output_mode) {
  if (!first_point_) {
    // Whether the heading reached the disk shows with the first data record.
    static_cast<void>(write(date_record(date_, model_file_name_)));
    static_cast<void>(write(plot_blocks_record()));
    static_cast<void>(write(block_numbers_record(frame)));
    static_cast<void>(write(closing_heading_record()));
  }
  // The display takes every point.
  if (display_ != nullptr) static_cast<void>(display_->point(frame, output_mode));
  // The flag is set before the data write, so a failed write does not repeat the heading at the
  // next point.
  first_point_ = true;
  if (write(data_record(frame))) return true;
  // The message is shown and false is passed up, telling the output stage that the device failed.
  text_.message(kDiskFullMessage);
  return false;
}

}  // namespace korvel::output
