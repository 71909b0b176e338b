// Arbitrary bytes as a printer file for korvel-printout: every sheet has the
// paper's size, every character and dot lies on it, and the sheets are few.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/printout_reader/printout_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using korvel::tools::PrintedPage;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto paper = size % 2 == 0 ? korvel::tools::Paper::kA4 : korvel::tools::Paper::kLetter;
  const korvel::tools::PaperSize sheet = korvel::tools::paper_size(paper);
  int sheets = 0;
  korvel::tools::PrintoutReader reader(
      paper, korvel::platform::CodePage::k866, [&](const PrintedPage& page) {
        ++sheets;
        if (page.width != sheet.width_dots) std::abort();
        if (page.height != sheet.height_dots) std::abort();
        if (!page.dots.empty() &&
            page.dots.size() != static_cast<std::size_t>(page.width * page.height)) {
          std::abort();
        }
        for (const auto& c : page.characters) {
          if (c.x < 0 || c.x >= page.width || c.y < 0 || c.y >= page.height || c.utf8.empty()) {
            std::abort();
          }
        }
      });
  reader.feed(bytes);
  reader.finish();
  // At most one sheet per byte, and never none.
  if (sheets < 1 || sheets > static_cast<int>(size) + 1) std::abort();
  if (sheets > korvel::tools::PrintoutReader::kMaxPages) std::abort();
  return 0;
}
