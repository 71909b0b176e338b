/*
 * Reads the first rows of a results file into a NumericTable. TwoPassInput hands chunks of the
 * file to a ResultsReader, which calls the local TableRows sink with the heading and then with
 * each data record. The pass stops once the sink holds the wanted number of rows or the reader
 * refuses the bytes. Only columns whose heading entry is set are kept, and each is named by the
 * model's legend when the model entry plots the same block.
 */
#include "tools/korvel_handout/numeric_table.h"

#include <array>
#include <string_view>

#include "tools/converter_io/printable.h"
#include "tools/converter_io/two_pass_input.h"
#include "tools/korvel_results/results_reader.h"

namespace korvel::tools {
namespace {

// Sink that builds the table. columns_ is set by heading() and decides which fields of each record
// are copied, so a record that came before any heading would keep no fields, because columns_
// starts all false.
class TableRows : public ResultsSink {
 public:
  TableRows(std::size_t wanted, const std::optional<PlotModel>& model)
      : wanted_(wanted), model_(model) {}
  void heading(const ResultsHeading& heading) override {
    for (std::size_t k = 0; k < heading.entries.size(); ++k) {
      columns_[k] = heading.entries[k].has_value();
      if (!columns_[k]) continue;
      const int block = *heading.entries[k];
      // Only a model entry at the same column index, for the same block, names the column. For
      // example, a heading entry for block 3 with a model entry for block 5 at that index gives
      // "block 3".
      const ModelEntry* entry = model_ && model_->entries[k] ? &*model_->entries[k] : nullptr;
      if (entry != nullptr && entry->block == block) {
        table.heading.push_back(entry->legend);
      } else {
        table.heading.push_back(block == 0 ? "time" : "block " + std::to_string(block));
      }
    }
  }
  bool data(const ResultsFields& fields) override {
    // Records past the wanted count are accepted but not stored, and true keeps the reader going.
    // The pass itself stops through full().
    if (table.rows.size() == wanted_) return true;
    auto& row = table.rows.emplace_back();
    for (std::size_t k = 0; k < fields.size(); ++k) {
      if (columns_[k]) row.push_back(fields[k]);
    }
    return true;
  }
  bool full() const { return table.rows.size() == wanted_; }
  NumericTable table;

 private:
  std::size_t wanted_;
  // Held by reference, so the caller's optional must outlive the sink.
  const std::optional<PlotModel>& model_;
  std::array<bool, output::kResultsColumns> columns_{};
};

}  // namespace

std::optional<NumericTable> numeric_table(const std::string& path, std::size_t rows,
                                          const std::optional<PlotModel>& model,
                                          std::string& error) {
  const std::string name = printable(path) + ": ";
  TwoPassInput input;
  if (!input.open(path)) {
    error = name + input.error();
    return std::nullopt;
  }
  TableRows table(rows, model);
  ResultsReader reader(table);
  bool refused = false;
  // Returning false ends the pass, either after a refusal or once the table is full.
  const auto read = input.pass([&](std::string_view bytes) {
    refused = !reader.read(bytes);
    return !refused && !table.full();
  });
  if (read == TwoPassInput::PassEnd::kFailed) {
    error = name + input.error();
    return std::nullopt;
  }
  // Refused bytes, or a pass that reached the end of the file without the reader accepting that
  // end, mean this is no results file. A pass stopped because the table filled is not checked with
  // end().
  if (refused || (read == TwoPassInput::PassEnd::kEnd && !reader.end())) {
    error = name + "not a results file: " + reader.error();
    return std::nullopt;
  }
  return std::move(table.table);
}

}  // namespace korvel::tools
