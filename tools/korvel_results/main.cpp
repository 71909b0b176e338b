// korvel-results FILE... [--svg|--format=svg|pdf|png [--dpi=N] [--title TEXT]
// [--model MODEL] [--codepage=PAGE]]: a results file written by SF as CSV, or
// one or more as a plot (SVG, PDF or PNG), on standard output.
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korvel/platform/code_page.h"
#include "tools/converter_io/conversion.h"
#include "tools/converter_io/option_number.h"
#include "tools/converter_io/printable.h"
#include "tools/korvel_results/model_file_input.h"
#include "tools/korvel_results/results_csv.h"
#include "tools/korvel_results/results_plot.h"
#include "tools/svg_rendering/rendered_conversion.h"

namespace {

// Name given to answer() for --help and --version.
constexpr std::string_view kTool = korvel::tools::kResultsTool;
constexpr std::string_view kHelp =
    "Usage: korvel-results FILE > TABLE.csv\n"
    "       korvel-results FILE... --svg [--title TEXT] [--model MODEL]\n"
    "                      [--codepage=PAGE] > PLOT.svg\n"
    "       korvel-results FILE... --format=svg|pdf|png [--dpi=N] [--title TEXT]\n"
    "                      [--model MODEL] [--codepage=PAGE] > PLOT\n"
    "Writes a results file that KORVEL's SF command saved as CSV on standard\n"
    "output: a header row naming the columns (time, block N, or empty), then\n"
    "one row per output point. A plot may overlay several results files (two\n"
    "controllers, the runs of a sweep): each curve in a line of its own, the\n"
    "legend naming its file; --model applies to each.\n"
    "\n"
    "  --svg            write an SVG plot for printing instead: each Y entry\n"
    "                   against the first column in its colour and line (Y1\n"
    "                   solid, Y2 dashed, Y3 dotted, Y4 dash-dot), round axes, a\n"
    "                   legend, and the model file's name and the date as the\n"
    "                   title; more points than pixel columns are thinned to\n"
    "                   each column's first, lowest, highest and last\n"
    "  --format=FORMAT  the plot as svg (as --svg), pdf (one page of the plot's\n"
    "                   size, fonts embedded) or png\n"
    "  --dpi=N          the PNG's dots per inch, 30 to 600 (default 300)\n"
    "  --title TEXT     the plot's title instead of the file's name and date\n"
    "  --model MODEL    the model file the results came from: the legend names\n"
    "                   each curve by its block's number, type and comment, the\n"
    "                   X axis spans the model's X entry, each Y entry gets a\n"
    "                   panel over the model's range for it, and blocks whose\n"
    "                   output changes only at events are drawn as steps\n"
    "  --codepage=PAGE  the code page of the model file's name and comments:\n"
    "                   437 (default), mik or 866\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "A file that is no results file, or a model file KORVEL would refuse, is\n"
    "refused with the reason and exit code 1.\n";

// Wrong arguments: the reason and a hint to --help, then exit code 2.
int usage(const std::string& why) {
  std::fprintf(stderr, "korvel-results: %s\nTry 'korvel-results --help'.\n", why.c_str());
  return 2;
}

// kNone means no plot was asked for, so the output is the CSV table.
enum class PlotFormat { kNone, kSvg, kPdf, kPng };

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  std::string model_file;
  PlotFormat format = PlotFormat::kNone;
  // 0 marks "not given", so --dpi can be refused without PNG and PNG can fall back to kPrintDpi.
  int dpi = 0;  // none given
  bool titled = false;
  korvel::tools::PlotOptions options;
  auto page = korvel::platform::CodePage::k437;
  // A later format argument overrides an earlier one. The dependent checks come after the loop, so
  // the order of options does not matter.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return korvel::tools::answer(kTool, kHelp);
    if (argument == "--version") {
      return korvel::tools::answer(kTool, korvel::tools::version_text(kTool));
    }
    if (argument == "--svg" || argument == "--format=svg") {
      format = PlotFormat::kSvg;
    } else if (argument == "--format=pdf") {
      format = PlotFormat::kPdf;
    } else if (argument == "--format=png") {
      format = PlotFormat::kPng;
    } else if (argument.starts_with("--format=")) {
      return usage("unknown format (svg, pdf or png): " + std::string(argument));
    } else if (argument.starts_with("--dpi=")) {
      const auto number = korvel::tools::option_number(argument.substr(6), 30, 600);
      if (!number) return usage("--dpi needs a number from 30 to 600: " + std::string(argument));
      dpi = *number;
    } else if (argument == "--title" || argument == "--model") {
      if (i + 1 == argc) return usage(std::string(argument) + " needs a value");
      (argument == "--title" ? options.title : model_file) = argv[++i];
      // Any --title, even an empty one, counts as a title given.
      titled = titled || argument == "--title";
    } else if (argument.starts_with("--title=")) {
      options.title = argument.substr(8);
      titled = true;
    } else if (argument.starts_with("--model=")) {
      model_file = argument.substr(8);
    } else if (argument.starts_with("--codepage=")) {
      const auto named = korvel::platform::code_page_named(argument.substr(11));
      if (!named) return usage("unknown code page (437, mik or 866): " + std::string(argument));
      page = *named;
    } else if (argument.starts_with("--")) {
      return usage("unknown argument: " + std::string(argument));
    } else {
      files.emplace_back(argument);
    }
  }
  if (files.empty()) return usage("no results file named");
  if (format == PlotFormat::kNone && (titled || !model_file.empty())) {
    return usage("--title and --model need --svg or --format");
  }
  if (dpi != 0 && format != PlotFormat::kPng) return usage("--dpi needs --format=png");
  // The CSV path takes exactly one file.
  if (format == PlotFormat::kNone) {
    if (files.size() > 1)
      return usage("the CSV table takes one results file; a plot takes several");
    korvel::tools::ResultsCsv csv;
    return korvel::tools::convert(kTool, files.front(), csv);
  }
  // The model is read before any results file, and a refusal ends with exit code 1 and the file
  // name in the message.
  if (!model_file.empty()) {
    std::string error;
    options.model = korvel::tools::read_plot_model(model_file, page, error);
    if (!options.model) {
      std::fprintf(stderr, "korvel-results: %s\n", error.c_str());
      return 1;
    }
  }
  // File names go to the plot only when there are several, in command-line order, and they pass
  // through printable(). A single file leaves options.files empty.
  if (files.size() > 1) {
    for (const std::string& file : files) options.files.push_back(korvel::tools::printable(file));
  }
  // The code page is passed to the plot for the model file's name and comments.
  korvel::tools::ResultsPlot plot(page, std::move(options));
  if (format == PlotFormat::kSvg) return korvel::tools::convert(kTool, files, plot);
  constexpr int kPrintDpi = 300;
  // PDF and PNG are rendered from the plot's SVG, with on_last_pass() passed as the rendering's
  // test. Because --dpi is refused without PNG, a PDF always gets kPrintDpi.
  korvel::tools::RenderedConversion printed(
      plot, [&plot] { return plot.on_last_pass(); },
      format == PlotFormat::kPdf ? korvel::tools::PrintFormat::kPdf
                                 : korvel::tools::PrintFormat::kPng,
      dpi != 0 ? dpi : kPrintDpi);
  return korvel::tools::convert(kTool, files, printed);
}
