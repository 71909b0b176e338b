// korvel-diagram MODEL: the block diagram of a model file, as SVG, PNG or
// the Graphviz graph description, on standard output.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "tools/converter_io/conversion.h"
#include "tools/korvel_diagram/diagram_conversion.h"
#include "tools/korvel_diagram/drawing.h"

namespace {

using korvel::diagram::Format;
using korvel::platform::CodePage;

constexpr std::string_view kTool = "korvel-diagram";
constexpr std::string_view kHelp =
    "Usage: korvel-diagram FILE [--format=svg|png|pdf|dot] [--compact]\n"
    "                      [--codepage=437|mik|866]\n"
    "Draws the block diagram of a KORVEL model file on standard output.\n"
    "\n"
    "  --format=svg    an SVG picture (the default)\n"
    "  --format=png    a PNG picture\n"
    "  --format=pdf    a PDF page of the picture's size, its fonts embedded\n"
    "  --format=dot    the Graphviz graph description: nodes b1, b2, ...; each edge\n"
    "                  an input with sign=\"+\" or sign=\"-\" and its role=\n"
    "  --compact       blocks with number, type and comment only, for slides\n"
    "  --codepage=PAGE the code page of the comments: 437 (the default), mik or 866\n"
    "  --help          show this text and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "The forward paths run left to right; the arrow that closes a loop bends back\n"
    "below. Blocks with a double border hold state (history blocks); red blocks\n"
    "lie on an algebraic loop; a dashed box is an input naming a block the model\n"
    "lacks. A subtracted input has a \u2212 at its arrowhead and the block's added\n"
    "ones a +; an input with a role (clk, J, K, num, den, ...) carries its name.\n"
    "A model too wide for a page is cut into rows, each again left to right.\n"
    "Exit status 0, 1 when the file cannot be read or is not a sound model file,\n"
    "2 for a bad option. See man korvel.\n";

// Reports a bad command line on standard error, points to --help, and gives exit status 2.
int usage(const std::string& why) {
  std::fprintf(stderr, "korvel-diagram: %s\nTry 'korvel-diagram --help'.\n", why.c_str());
  return 2;
}

// Only exact, case-sensitive names are known; "SVG" is refused.
std::optional<Format> format_named(std::string_view name) {
  if (name == "svg") return Format::kSvg;
  if (name == "png") return Format::kPng;
  if (name == "pdf") return Format::kPdf;
  if (name == "dot") return Format::kDot;
  return std::nullopt;
}

// Only '/' separates directories: "models/loop.mdl" gives "loop.mdl", and a path with no slash is
// kept whole. The result becomes the diagram's title.
std::string_view base_name(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  Format format = Format::kSvg;
  CodePage page = CodePage::k437;
  korvel::diagram::DotOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // --help and --version end the run when they are reached, so a bad argument before them still
    // fails first with status 2.
    if (argument == "--help") return korvel::tools::answer(kTool, kHelp);
    if (argument == "--version") {
      return korvel::tools::answer(kTool, korvel::tools::version_text(kTool));
    }
    if (argument == "--compact") {
      options.compact = true;
    } else if (argument.starts_with("--format=")) {
      // 9 skips the characters of "--format="; a later --format overrides an earlier one.
      const auto named = format_named(argument.substr(9));
      if (!named) return usage("unknown format (svg, png, pdf or dot): " + std::string(argument));
      format = *named;
    } else if (argument.starts_with("--codepage=")) {
      // 11 skips the characters of "--codepage=".
      const auto named = korvel::platform::code_page_named(argument.substr(11));
      if (!named) return usage("unknown code page (437, mik or 866): " + std::string(argument));
      page = *named;
    } else if (argument.starts_with("-") || !file.empty()) {
      return usage("unknown argument: " + std::string(argument));
    } else {
      file = argument;
    }
  }
  if (file.empty()) return usage("no model file named");
  // The one Graphviz context of the process. It is made only after the arguments are accepted, and
  // it lives until the conversion returns.
  const korvel::diagram::GraphvizContext graphviz;
  // The diagram is titled with the file's base name, not its full path.
  korvel::diagram::DiagramConversion conversion(base_name(file), format, page, graphviz, options);
  return korvel::tools::convert(kTool, file, conversion);
}
