/*
 * Cuts a results file into fixed-size records however its bytes arrive in chunks, checks each one,
 * and hands the parsed heading and data to a ResultsSink. read gathers bytes in record_ and calls
 * take_record each time a record is full. take_record checks the CR LF ending and the heading
 * markers, reads the model name and date from record 1 and the block numbers from record 3, hands
 * the heading to the sink at the last heading record, and turns each later record not starting
 * with '=' into number texts for sink_.data. end refuses a partial record or a cut-off heading,
 * and restart clears the counters for another pass.
 */
#include "tools/korvel_results/results_reader.h"

#include <algorithm>
#include <cctype>

namespace korvel::tools {
namespace {

using output::kResultsColumns;
using output::kResultsColumnWidth;
using output::kResultsHeadingRecords;
using output::kResultsLineLength;
using output::kResultsRecordSize;

// Where the heading records hold the model file's name and the date.
constexpr std::size_t kModelNameAt = 53;
// The date is three two-character fields, each trimmed and joined with '/'.
constexpr std::size_t kModelNameWidth = 15;
constexpr std::array<std::size_t, 3> kDateAt = {24, 28, 32};
// A block-number field of record 3: 7 characters from 3 + 14k, the number
// ending at its sixth.
constexpr std::size_t kEntryFieldAt = 3;
// The seventh character must be blank, so the number fills at most the first six.
constexpr std::size_t kEntryFieldWidth = 7;
constexpr std::size_t kEntryDigitsEnd = 6;
constexpr int kLargestBlockNumber = 9999;

// Only spaces are dropped; an all-blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Leaves `at` just past the run of ASCII digits; true only when at least one digit was read.
bool digits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  return at > start;
}

// The number text of a column as numeric tools read it; nothing when the
// text is not such a number.
std::optional<std::string> number_field(std::string_view column) {
  const std::string_view text = trimmed(column);
  // A blank column is an empty string (an empty entry), which differs from nullopt (not a number).
  if (text.empty()) return std::string();
  std::size_t at = text[0] == '-' ? 1 : 0;
  bool whole = digits(text, at);
  bool fraction = false;
  if (at < text.size() && text[at] == '.') {
    ++at;
    fraction = digits(text, at);
  }
  // A digit is needed on one side of the point: "1." and ".5" pass, while "-" and "." fail.
  if (!whole && !fraction) return std::nullopt;
  // The mantissa is copied as written, and the exponent letter becomes 'e': " -1.5E+03 " gives
  // "-1.5e+03". An exponent without a sign, as in "1E3", is refused.
  std::string field(text.substr(0, at));
  if (at < text.size() && text[at] == 'E') {
    ++at;
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    field += 'e';
    field += text[at++];
    const std::size_t start = at;
    if (!digits(text, at)) return std::nullopt;
    field += text.substr(start, at - start);
  }
  if (at != text.size()) return std::nullopt;
  return field;
}

// A field of the plot-blocks record: blanks (an empty entry), a
// right-aligned block number from 1 to 9999, or the time's "0" alone in the
// number's last place. False for anything else.
bool entry_field(std::string_view field, std::optional<int>& entry) {
  entry.reset();
  const std::string_view number = field.substr(0, kEntryDigitsEnd);
  const std::size_t first = number.find_first_not_of(' ');
  // This is checked before the all-blank case, so a non-blank seventh character is refused even
  // when the number part is blank.
  if (field[kEntryDigitsEnd] != ' ') return false;
  if (first == std::string_view::npos) return true;
  const std::string_view text = number.substr(first);
  std::size_t at = 0;
  // Since `text` runs to the end of the six places, the digits must reach the last one: "    42"
  // gives 42, but "  42  " fails at `at != text.size()`. Leading zeros other than a lone "0" are
  // refused, and more than four digits are refused before the sum below could grow.
  if (!digits(text, at) || at != text.size() || (text.size() > 1 && text[0] == '0') ||
      text.size() > 4) {
    return false;
  }
  int value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  entry = value;
  return value <= kLargestBlockNumber;
}

}  // namespace

bool ResultsReader::refuse(std::string why) {
  // Keeps the reason for error() and returns false, so callers can end with `return refuse(...)`.
  error_ = std::move(why);
  return false;
}

bool ResultsReader::read(std::string_view bytes) {
  while (!bytes.empty()) {
    // Takes only what the current record still lacks, so one chunk can finish a record and start
    // the next.
    const std::size_t part = std::min(bytes.size(), kResultsRecordSize - record_.size());
    record_.append(bytes.substr(0, part));
    bytes.remove_prefix(part);
    // The first refused record stops the chunk; the rest is unread, and record_ keeps the refused
    // bytes until restart.
    if (record_.size() == kResultsRecordSize && !take_record()) return false;
  }
  return true;
}

void ResultsReader::restart() {
  record_.clear();
  records_ = 0;
  error_.clear();
}

bool ResultsReader::end() {
  if (!record_.empty()) return refuse("its length is not a multiple of 72 bytes");
  // No record at all is the file of a run that passed no output point.
  if (records_ > 0 && records_ < kResultsHeadingRecords) {
    return refuse("it does not begin with the four heading records");
  }
  return true;
}

bool ResultsReader::take_record() {
  const std::string_view record = record_;
  // records_ is counted before any check, so messages number records from 1.
  const std::string number = std::to_string(++records_);
  // The bytes after kResultsLineLength must be exactly CR LF.
  if (record.substr(kResultsLineLength) != "\r\n") {
    return refuse("record " + number + " does not end with CR LF");
  }
  const bool heading_begins = records_ == 1   ? record.starts_with("=KORVEL RESULTS")
                              : records_ == 2 ? record.starts_with("=PLOTBLOCKS")
                                              : record[0] == '=';
  // Past the heading, a record starting with '=' is neither refused nor read as data.
  if (records_ <= kResultsHeadingRecords && !heading_begins) {
    return refuse("it does not begin with the four heading records");
  }
  if (records_ == 1) {
    heading_.model_file = trimmed(record.substr(kModelNameAt, kModelNameWidth));
    heading_.date.clear();
    for (const std::size_t at : kDateAt) {
      if (at != kDateAt[0]) heading_.date += '/';
      heading_.date += trimmed(record.substr(at, 2));
    }
  } else if (records_ == 3) {
    for (std::size_t k = 0; k < kResultsColumns; ++k) {
      // Each block-number field starts kEntryFieldAt into its column of width kResultsColumnWidth.
      if (!entry_field(record.substr(kEntryFieldAt + kResultsColumnWidth * k, kEntryFieldWidth),
                       heading_.entries[k])) {
        return refuse("record 3, column " + std::to_string(k) +
                      " is not blanks, a block number from 1 to 9999 or the time's 0");
      }
    }
  } else if (records_ == kResultsHeadingRecords) {
    // The heading goes to the sink only after record 3's block numbers are parsed.
    sink_.heading(heading_);
  } else if (records_ > kResultsHeadingRecords && record[0] != '=') {
    for (std::size_t k = 0; k < kResultsColumns; ++k) {
      // Data columns start at 0, each kResultsColumnWidth wide.
      auto field = number_field(record.substr(kResultsColumnWidth * k, kResultsColumnWidth));
      if (!field) {
        return refuse("record " + number + ", column " + std::to_string(k) + " is not a number");
      }
      // fields_ is reused across records, and every column is overwritten each time.
      fields_[k] = std::move(*field);
    }
    // A sink's false is reported as a number out of the plot's range.
    if (!sink_.data(fields_)) {
      return refuse("record " + number + " holds a number beyond the range of a plot");
    }
  }
  // Cleared only after a record is taken, so the next bytes begin a new record.
  record_.clear();
  return true;
}

}  // namespace korvel::tools
