#include "tools/korvel_results/results_csv.h"

#include <cctype>
#include <optional>

#include "korvel/output/results_layout.h"

namespace korvel::tools {
namespace {

using output::kResultsColumns;
using output::kResultsColumnWidth;
using output::kResultsHeadingRecords;
using output::kResultsLineLength;
using output::kResultsRecordSize;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool digits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  return at > start;
}

// The number text of a column as a CSV field: [-]d[.d][E(+|-)dd] with the
// exponent letter in lower case; nothing when the text is not such a number.
std::optional<std::string> number_field(std::string_view column) {
  const std::string_view text = trimmed(column);
  if (text.empty()) return std::string();
  std::size_t at = text[0] == '-' ? 1 : 0;
  bool whole = digits(text, at);
  bool fraction = false;
  if (at < text.size() && text[at] == '.') {
    ++at;
    fraction = digits(text, at);
  }
  if (!whole && !fraction) return std::nullopt;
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

Conversion refused(std::string why) {
  Conversion c;
  c.error = std::move(why);
  return c;
}

}  // namespace

Conversion results_to_csv(std::string_view file) {
  if (file.empty()) return refused("empty: the run wrote no output point");
  if (file.size() % kResultsRecordSize != 0)
    return refused("its length is not a multiple of 72 bytes");
  const std::size_t records = file.size() / kResultsRecordSize;
  auto record = [&](std::size_t i) {
    return file.substr(i * kResultsRecordSize, kResultsRecordSize);
  };
  for (std::size_t i = 0; i < records; ++i) {
    if (record(i).substr(kResultsLineLength) != "\r\n") {
      return refused("record " + std::to_string(i + 1) + " does not end with CR LF");
    }
  }
  if (records < kResultsHeadingRecords || !record(0).starts_with("=KORVEL RESULTS") ||
      !record(1).starts_with("=PLOTBLOCKS") || record(2)[0] != '=' || record(3)[0] != '=') {
    return refused("it does not begin with the four heading records");
  }
  Conversion c;
  const std::string_view numbers = record(2);
  for (std::size_t k = 0; k < kResultsColumns; ++k) {
    const std::string_view number = trimmed(numbers.substr(3 + kResultsColumnWidth * k, 7));
    if (k > 0) c.csv += ',';
    if (number == "0") {
      c.csv += "time";
    } else if (!number.empty()) {
      c.csv += "block ";
      c.csv += number;
    }
  }
  c.csv += '\n';
  for (std::size_t i = kResultsHeadingRecords; i < records; ++i) {
    const std::string_view line = record(i);
    if (line[0] == '=') continue;
    for (std::size_t k = 0; k < kResultsColumns; ++k) {
      const auto field = number_field(line.substr(kResultsColumnWidth * k, kResultsColumnWidth));
      if (!field) {
        return refused("record " + std::to_string(i + 1) + ", column " + std::to_string(k) +
                       " is not a number");
      }
      if (k > 0) c.csv += ',';
      c.csv += *field;
    }
    c.csv += '\n';
  }
  c.ok = true;
  return c;
}

}  // namespace korvel::tools
