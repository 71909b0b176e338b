// korvel-diagram MODEL: the block diagram of a model file, as SVG, PNG or
// the Graphviz graph description, on standard output.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/korvel_diagram/drawing.h"
#include "tools/korvel_diagram/model_graph.h"
#include "tools/korvel_diagram/model_reading.h"

namespace {

using korvel::diagram::Format;
using korvel::platform::CodePage;

constexpr const char* kUsage =
    "usage: korvel-diagram MODEL [--format=svg|png|dot] [--codepage=437|mik|866]\n";

constexpr const char* kHelp =
    "Draws the block diagram of a KORVEL model file on standard output.\n"
    "\n"
    "  --format=svg    an SVG picture (the default)\n"
    "  --format=png    a PNG picture\n"
    "  --format=dot    the Graphviz graph description: nodes b1, b2, ...; each edge\n"
    "                  an input with sign=\"+\" or sign=\"-\"\n"
    "  --codepage=PAGE the code page of the comments: 437 (the default), mik or 866\n"
    "  --help          show this text and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Blocks with a double border hold state (history blocks); red blocks lie on an\n"
    "algebraic loop; a dashed box is an input naming a block the model lacks.\n"
    "Exit status 0, 1 when the file cannot be read or is not a sound model file,\n"
    "2 for a bad option. See man korvel.\n";

struct Options {
  std::string model;
  Format format = Format::kSvg;
  CodePage page = CodePage::k437;
  bool help = false;
  bool version = false;
};

std::optional<Format> format_named(std::string_view name) {
  if (name == "svg") return Format::kSvg;
  if (name == "png") return Format::kPng;
  if (name == "dot") return Format::kDot;
  return std::nullopt;
}

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument.starts_with("--format=")) {
      const auto format = format_named(argument.substr(9));
      if (!format) return std::nullopt;
      options.format = *format;
    } else if (argument.starts_with("--codepage=")) {
      const auto page = korvel::platform::code_page_named(argument.substr(11));
      if (!page) return std::nullopt;
      options.page = *page;
    } else if (argument.starts_with("-") || !options.model.empty()) {
      return std::nullopt;
    } else {
      options.model = argument;
    }
  }
  if (options.model.empty() && !options.help && !options.version) return std::nullopt;
  return options;
}

std::string_view base_name(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Output that did not arrive is a failure.
int written(std::string_view bytes) {
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (options->help) return written(std::string(kUsage) + kHelp);
  if (options->version) return written("korvel-diagram " KORVEL_VERSION "\n");

  const char* path = options->model.c_str();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "korvel-diagram: %s: cannot be opened\n", path);
    return 1;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  if (in.bad()) {
    std::fprintf(stderr, "korvel-diagram: %s: cannot be read\n", path);
    return 1;
  }
  auto read = korvel::diagram::read_model_file(bytes);
  if (!read.model) {
    std::fprintf(stderr, "korvel-diagram: %s: %s\n", path, read.refusal.c_str());
    return 1;
  }
  const korvel::diagram::GraphvizContext graphviz;
  const auto drawing =
      korvel::diagram::draw(korvel::diagram::graph_of(*read.model), base_name(path),
                            options->format, options->page, graphviz);
  if (!drawing.ok) {
    std::fprintf(stderr, "korvel-diagram: %s: %s\n", path, drawing.error.c_str());
    return 1;
  }
  return written(drawing.bytes);
}
