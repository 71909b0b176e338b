// What the files panel of KORVEL's page makes of the folder's files: a
// plotter stream as korvel-hpgl2svg draws it, a results file as the CSV of
// korvel-results or its plot, and a printout as text, each by the tool's own code. A
// module of its own, loaded on first use, so the program starts no slower.
//
// Each function takes a NUL-ended text (the file's name, or the code page's)
// and the file's bytes, and answers with a block the page
// frees with free(): a byte 1 (done) or 0 (refused), three bytes of padding,
// the 32-bit length, then the output or the tool's refusal message.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "korvel/platform/code_page.h"
#include "tools/converter_io/conversion.h"
#include "tools/hpgl2svg/hpgl_svg.h"
#include "tools/korvel_results/results_csv.h"
#include "tools/korvel_results/results_plot.h"

namespace {

constexpr std::size_t kHeaderSize = 8;

char* answer(bool done, const std::string& bytes) {
  auto* block = static_cast<char*>(std::malloc(kHeaderSize + bytes.size()));
  if (block == nullptr) return nullptr;
  const auto size = static_cast<std::uint32_t>(bytes.size());
  std::memset(block, 0, kHeaderSize);
  block[0] = done ? 1 : 0;
  std::memcpy(block + 4, &size, sizeof size);
  std::memcpy(block + kHeaderSize, bytes.data(), bytes.size());
  return block;
}

char* answer(const korvel::tools::NamedConversion& conversion) {
  return conversion.ok ? answer(true, conversion.output) : answer(false, conversion.message);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* korvel_plotter_svg(const char* name, const char* bytes,
                                              std::size_t size) {
  korvel::hpgl::PlotterSvg svg;
  return answer(korvel::tools::convert_named(korvel::hpgl::kTool, name, {bytes, size}, svg));
}

EMSCRIPTEN_KEEPALIVE char* korvel_results_csv(const char* name, const char* bytes,
                                              std::size_t size) {
  korvel::tools::ResultsCsv csv;
  return answer(
      korvel::tools::convert_named(korvel::tools::kResultsTool, name, {bytes, size}, csv));
}

// A results file's plot for the page: a line of JSON saying where the plot
// puts values (ResultsPlot::layout_json), then the SVG exactly as
// korvel-results --svg writes it.
EMSCRIPTEN_KEEPALIVE char* korvel_results_plot(const char* name, const char* bytes,
                                               std::size_t size) {
  korvel::tools::ResultsPlot plot(korvel::platform::CodePage::k437);
  auto conversion =
      korvel::tools::convert_named(korvel::tools::kResultsTool, name, {bytes, size}, plot);
  if (conversion.ok) conversion.output.insert(0, plot.layout_json() + "\n");
  return answer(conversion);
}

// The printer's bytes as UTF-8 through the code page named "437", "mik" or
// "866": ASCII, line ends and form feeds included, as themselves.
EMSCRIPTEN_KEEPALIVE char* korvel_printout_text(const char* page_name, const char* bytes,
                                                std::size_t size) {
  const auto page =
      korvel::platform::code_page_named(page_name).value_or(korvel::platform::CodePage::k437);
  std::string text;
  text.reserve(size);
  for (const char c : std::string_view(bytes, size)) {
    text += korvel::platform::utf8_of(page, static_cast<unsigned char>(c));
  }
  return answer(true, text);
}

}  // extern "C"
