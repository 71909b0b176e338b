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

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "korvel/platform/code_page.h"
#include "tools/converter_io/conversion.h"
#include "tools/diagram_dot/dot_writer.h"
#include "tools/diagram_dot/model_reading.h"
#include "tools/hpgl2svg/hpgl_svg.h"
#include "tools/korvel_results/plot_model.h"
#include "tools/korvel_results/results_csv.h"
#include "tools/korvel_results/results_plot.h"
#include "tools/printout_reader/printout_reader.h"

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

korvel::platform::CodePage code_page_of(std::string_view name) {
  return korvel::platform::code_page_named(name).value_or(korvel::platform::CodePage::k437);
}

// What a run's plot is called in a refusal: the page names no file for it.
constexpr std::string_view kRunResults = "RUN.RES";

// A results file's plot for the page: a line of JSON saying where the plot
// puts values (ResultsPlot::layout_json), then the SVG exactly as
// korvel-results --svg writes it.
char* plot_answer(std::string_view name, std::string_view bytes, korvel::platform::CodePage page,
                  korvel::tools::PlotOptions options) {
  korvel::tools::ResultsPlot plot(page, std::move(options));
  auto conversion = korvel::tools::convert_named(korvel::tools::kResultsTool, name, bytes, plot);
  if (conversion.ok) conversion.output.insert(0, plot.layout_json() + "\n");
  return answer(conversion);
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

// A results file's plot for the page, as korvel-results --svg draws it.
EMSCRIPTEN_KEEPALIVE char* korvel_results_plot(const char* name, const char* bytes,
                                               std::size_t size) {
  return plot_answer(name, {bytes, size}, korvel::platform::CodePage::k437, {});
}

// The plot of a run the page kept, as korvel-results --svg --model draws it:
// the request is the model image's size and the code page's name ("1234
// 437"), the bytes the model image (as DF writes it), then the run's results
// records. A model the plot cannot read leaves the plot without it.
EMSCRIPTEN_KEEPALIVE char* korvel_run_plot(const char* request, const char* bytes,
                                           std::size_t size) {
  const std::string_view asked(request);
  const std::size_t space = asked.find(' ');
  const auto model_size = std::min<std::size_t>(std::strtoul(request, nullptr, 10), size);
  const auto page = space == std::string_view::npos ? korvel::platform::CodePage::k437
                                                    : code_page_of(asked.substr(space + 1));
  korvel::tools::PlotOptions options;
  std::string refusal;
  options.model = korvel::tools::plot_model(
      {reinterpret_cast<const std::uint8_t*>(bytes), model_size}, page, refusal);
  return plot_answer(kRunResults, {bytes + model_size, size - model_size}, page,
                     std::move(options));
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

// The Diagram panel's graph description and the printout's sheets for the
// canvas: korvel-diagram's DOT writer and korvel-printout's reader.
namespace {

// The diagram's title: the panel shows whatever the program holds now.
constexpr std::string_view kModelTitle = "current model";

void put_u32(std::string& out, std::uint32_t value) {
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  out.append(bytes, sizeof value);
}

// A sheet for the page, in 32-bit little-endian words: the number of sheets,
// the sheet's width and height in dots, its character count and run count;
// then each character (x, y, byte count, its UTF-8 bytes padded to 4), then
// each run of dots along a row (y, first x, length).
std::string sheet_words(int sheets, const korvel::tools::PrintedPage& sheet) {
  std::string runs;
  std::uint32_t run_count = 0;
  for (int y = 0; y < sheet.height && !sheet.dots.empty(); ++y) {
    for (int x = 0; x < sheet.width;) {
      if (!sheet.dot(x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < sheet.width && sheet.dot(x, y)) ++x;
      put_u32(runs, static_cast<std::uint32_t>(y));
      put_u32(runs, static_cast<std::uint32_t>(start));
      put_u32(runs, static_cast<std::uint32_t>(x - start));
      ++run_count;
    }
  }
  std::string out;
  for (const int word : {sheets, sheet.width, sheet.height}) {
    put_u32(out, static_cast<std::uint32_t>(word));
  }
  put_u32(out, static_cast<std::uint32_t>(sheet.characters.size()));
  put_u32(out, run_count);
  for (const korvel::tools::PrintedCharacter& c : sheet.characters) {
    put_u32(out, static_cast<std::uint32_t>(c.x));
    put_u32(out, static_cast<std::uint32_t>(c.y));
    put_u32(out, static_cast<std::uint32_t>(c.utf8.size()));
    out += c.utf8;
    out.append((4 - c.utf8.size() % 4) % 4, '\0');
  }
  return out + runs;
}

}  // namespace

extern "C" {

// The program's model image (as DF writes it) as korvel-diagram --format=dot
// writes it, the comments through the code page named.
EMSCRIPTEN_KEEPALIVE char* korvel_model_dot(const char* page_name, const char* bytes,
                                            std::size_t size) {
  auto read =
      korvel::diagram::read_model_file({reinterpret_cast<const std::uint8_t*>(bytes), size});
  if (!read.model) return answer(false, read.refusal);
  return answer(true, korvel::diagram::dot_of(korvel::diagram::graph_of(*read.model), kModelTitle,
                                              code_page_of(page_name)));
}

// One sheet of a printout on A4 as the printer would have printed it; the
// text is the code page's name and the sheet's number from 1 ("mik 2"). A
// sheet past the last gives the count alone, with an empty sheet.
EMSCRIPTEN_KEEPALIVE char* korvel_printout_sheet(const char* request, const char* bytes,
                                                 std::size_t size) {
  const std::string_view asked(request);
  const std::size_t space = asked.find(' ');
  const int wanted = space == std::string_view::npos ? 1 : std::atoi(request + space + 1);
  korvel::tools::PrintedPage kept;
  int seen = 0;
  korvel::tools::PrintoutReader reader(korvel::tools::Paper::kA4,
                                       code_page_of(asked.substr(0, space)),
                                       [&](const korvel::tools::PrintedPage& sheet) {
                                         if (++seen == wanted) kept = sheet;
                                       });
  reader.feed({bytes, size});
  reader.finish();
  return answer(true, sheet_words(reader.pages(), kept));
}

}  // extern "C"
