/*
 * Converts a results file to CSV in two passes over the same bytes. First a checker reader feeds a
 * sink that keeps nothing, so a bad file is refused before any output. Then a writer reader feeds
 * Rows, which appends the heading and each record to the caller's string.
 */
#include "tools/korvel_results/results_csv.h"

namespace korvel::tools {

void ResultsCsv::Rows::heading(const ResultsHeading& heading) {
  for (std::size_t k = 0; k < heading.entries.size(); ++k) {
    // An empty entry writes nothing between its commas; `entry == 0` holds only for an entry that
    // is present with block 0.
    if (k > 0) *out += ',';
    const auto& entry = heading.entries[k];
    if (entry == 0) {
      *out += "time";
    } else if (entry) {
      *out += "block " + std::to_string(*entry);
    }
  }
  *out += '\n';
}

bool ResultsCsv::Rows::data(const ResultsFields& fields) {
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) *out += ',';
    *out += fields[k];
  }
  *out += '\n';
  return true;
}

bool ResultsCsv::check(std::string_view bytes) {
  if (checker_.read(bytes)) return true;
  error_ = checker_.error();
  return false;
}

bool ResultsCsv::check_end() {
  if (checker_.end()) return true;
  error_ = checker_.error();
  return false;
}

bool ResultsCsv::write(std::string_view bytes, std::string& out) {
  // Set on each call, because each call may append to a different string.
  rows_.out = &out;
  if (writer_.read(bytes)) return true;
  error_ = writer_.error();
  return false;
}

bool ResultsCsv::write_end(std::string& out) {
  if (!writer_.end()) {
    error_ = writer_.error();
    return false;
  }
  if (writer_.records() == 0) out += "time\n";
  return true;
}

std::string ResultsCsv::refusal() const {
  return "not a results file: " + error_;
}

Conversion results_to_csv(std::string_view file) {
  ResultsCsv csv;
  auto table = convert_bytes(file, csv);
  if (!table) return {false, {}, csv.refusal()};
  return {true, std::move(*table), {}};
}

}  // namespace korvel::tools
