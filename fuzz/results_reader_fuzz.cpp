// Arbitrary bytes as a results file for korvel-results' reader, which also
// reads the files uploaded to the page. The first byte picks the size of the
// chunks the rest arrives in; whatever the chunks, the reader must say the
// same of the file (records, refusal, heading, data) as when it takes the
// file whole, and again after a restart.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/korvel_results/results_reader.h"

namespace {

// Everything the reader handed over, in order.
class RecordingSink : public korvel::tools::ResultsSink {
 public:
  void heading(const korvel::tools::ResultsHeading& heading) override {
    seen.push_back("H" + heading.model_file + "|" + heading.date);
    for (const auto& entry : heading.entries) seen.push_back(entry ? std::to_string(*entry) : "-");
  }
  bool data(const korvel::tools::ResultsFields& fields) override {
    std::string line = "D";
    for (const std::string& field : fields) line += field + "|";
    seen.push_back(line);
    return true;
  }
  std::vector<std::string> seen;
};

struct Outcome {
  bool ok;
  std::size_t records;
  std::string error;
  std::vector<std::string> seen;
  bool operator==(const Outcome&) const = default;
};

Outcome read_in_chunks(std::string_view file, std::size_t chunk) {
  RecordingSink sink;
  korvel::tools::ResultsReader reader(sink);
  bool ok = true;
  for (std::size_t at = 0; ok && at < file.size(); at += chunk) {
    ok = reader.read(file.substr(at, chunk));
  }
  ok = ok && reader.end();
  if (!ok && reader.error().empty()) std::abort();  // a refusal always says why
  return {ok, reader.records(), reader.error(), sink.seen};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = 1 + data[0] % 97;
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Outcome whole = read_in_chunks(file, file.size() + 1);
  if (read_in_chunks(file, chunk) != whole) std::abort();

  // A second pass after a restart sees the same file.
  RecordingSink sink;
  korvel::tools::ResultsReader reader(sink);
  reader.read(file);
  reader.restart();
  sink.seen.clear();
  const bool ok = reader.read(file) && reader.end();
  if (ok != whole.ok || sink.seen != whole.seen) std::abort();
  return 0;
}
