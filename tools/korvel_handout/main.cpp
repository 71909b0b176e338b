// korvel-handout MODEL [RESULTS...] [--title TEXT] [--table N] [--paper=a4|letter]
// [--codepage=PAGE] [-o FILE]: one lesson as a printable PDF page.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "tools/converter_io/conversion.h"
#include "tools/converter_io/option_number.h"
#include "tools/converter_io/printable.h"
#include "tools/converter_io/standard_output.h"
#include "tools/korvel_handout/handout_content.h"
#include "tools/korvel_handout/handout_pages.h"

namespace {

// The name given to answer for --help and --version output.
constexpr std::string_view kTool = "korvel-handout";
// The upper bound for --table, which must match the "1 to 200" in the help text and the usage
// message.
constexpr int kMaxTableRows = 200;
constexpr std::string_view kHelp =
    "Usage: korvel-handout MODEL [RESULTS...] [--title TEXT] [--table N]\n"
    "                      [--paper=a4|letter] [--codepage=PAGE] [-o FILE]\n"
    "Makes a handout of a lesson as a PDF page: the title, the model's block\n"
    "diagram, the plot of the results files (named and ranged by the model, as\n"
    "korvel-results --model draws it), the timing and plot entries, and a table\n"
    "of every block with its type, comment and parameters by name. Every text is\n"
    "at least 8 pt and readable in black and white; the fonts are embedded. A\n"
    "model too large for one page at that size goes on over further pages.\n"
    "\n"
    "  --title TEXT     the title (default: the model file's name)\n"
    "  --table N        also the first N rows of the first results file's numbers\n"
    "                   (1 to 200)\n"
    "  --paper=PAPER    a4 (default) or letter\n"
    "  --codepage=PAGE  the code page of the comments: 437 (default), mik or 866\n"
    "  -o FILE          write the PDF to FILE instead of standard output\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "A file that cannot be read, a model file KORVEL would refuse or a file that\n"
    "is no results file ends with the reason and exit code 1, as does lost\n"
    "output; wrong arguments with exit code 2. See man korvel.\n";

// Wrong arguments exit with 2, as the help text says.
int usage(const std::string& why) {
  std::fprintf(stderr, "korvel-handout: %s\nTry 'korvel-handout --help'.\n", why.c_str());
  return 2;
}

// Unreadable, refused or lost output exits with 1.
int failure(const std::string& why) {
  std::fprintf(stderr, "korvel-handout: %s\n", why.c_str());
  return 1;
}

// The PDF to the file named, replaced only once it is whole.
int write_file(const std::string& path, const std::string& bytes) {
  // Writes to path + ".part" first, so an earlier file at path is only replaced by the rename, and
  // a failed write leaves it as it was.
  const std::string temporary = path + ".part";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (out == nullptr) {
    return failure(korvel::tools::printable(path) + ": cannot be written: " + std::strerror(errno));
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // errno is saved right after fwrite because fclose may change it. A failed write reports its own
  // error; otherwise fclose's error is reported.
  const int write_error = errno;
  if (std::fclose(out) != 0 || !written) {
    std::remove(temporary.c_str());
    return failure(korvel::tools::printable(path) + ": " +
                   std::strerror(written ? errno : write_error));
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int rename_error = errno;
    std::remove(temporary.c_str());
    return failure(korvel::tools::printable(path) + ": " + std::strerror(rename_error));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  korvel::tools::HandoutRequest request;
  auto paper = korvel::tools::Paper::kA4;
  std::string output;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // --help and --version act at once, wherever they stand, before anything else is checked.
    if (argument == "--help") return korvel::tools::answer(kTool, kHelp);
    if (argument == "--version") {
      return korvel::tools::answer(kTool, korvel::tools::version_text(kTool));
    }
    const bool valued = argument == "--title" || argument == "--table" || argument == "-o";
    // A value option as the last argument has nothing to take, so it is a usage error rather than
    // a read past argv.
    if (valued && i + 1 == argc) return usage(std::string(argument) + " needs a value");
    if (argument == "--title") {
      request.title = argv[++i];
    } else if (argument == "-o") {
      output = argv[++i];
    } else if (argument == "--table") {
      const auto rows = korvel::tools::option_number(argv[++i], 1, kMaxTableRows);
      if (!rows) return usage("--table needs a number from 1 to 200: " + std::string(argv[i]));
      request.table_rows = static_cast<std::size_t>(*rows);
    } else if (argument == "--paper=a4" || argument == "--paper=letter") {
      // Only these two exact forms are accepted; "--paper letter" falls through to the
      // unknown-argument case.
      paper = argument.ends_with("a4") ? korvel::tools::Paper::kA4 : korvel::tools::Paper::kLetter;
    } else if (argument.starts_with("--codepage=")) {
      // 11 is the length of "--codepage=", so only the name after it is looked up.
      const auto named = korvel::platform::code_page_named(argument.substr(11));
      if (!named) return usage("unknown code page (437, mik or 866): " + std::string(argument));
      request.page = *named;
    } else if (argument.starts_with("-")) {
      return usage("unknown argument: " + korvel::tools::printable(argument));
    } else if (request.model_file.empty()) {
      request.model_file = argument;
    } else {
      request.results_files.emplace_back(argument);
    }
  }
  if (request.model_file.empty()) return usage("no model file named");
  // Checked only after all arguments are read, so --table may come before the results files.
  if (request.table_rows > 0 && request.results_files.empty()) {
    return usage("--table needs a results file");
  }
  // Closed standard output is reported before any work is done when no -o is given.
  if (output.empty() && !korvel::tools::StandardOutput::open()) {
    return failure("standard output is closed");
  }
  const korvel::diagram::GraphvizContext graphviz;
  korvel::tools::HandoutContent content;
  std::string error;
  if (!korvel::tools::gather_handout(request, graphviz, content, error)) return failure(error);
  const auto pdf = korvel::tools::handout_pdf(content, paper);
  if (!pdf.ok) return failure(pdf.error);
  // With -o the PDF goes only to the file, and standard output is not touched.
  if (!output.empty()) return write_file(output, pdf.bytes);
  korvel::tools::StandardOutput out;
  // A failed flush counts as lost output, just as a failed write does.
  if (!out.write(pdf.bytes) || !out.flush()) return failure(out.error());
  return 0;
}
