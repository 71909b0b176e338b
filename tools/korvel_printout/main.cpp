// korvel-printout FILE [--format=pdf|png] [--paper=a4|letter] [--codepage=PAGE]:
// a printer file as the pages a dot-matrix printer would have printed.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/platform/code_page.h"
#include "tools/converter_io/conversion.h"
#include "tools/converter_io/option_number.h"
#include "tools/converter_io/printable.h"
#include "tools/converter_io/standard_output.h"
#include "tools/korvel_printout/page_rendering.h"
#include "tools/printout_reader/printout_reader.h"

namespace {

// Name given to answer() for --help and --version.
constexpr std::string_view kTool = "korvel-printout";
// An endless input (a device, a runaway pipe) is cut here.
constexpr long kMaxInputBytes = 64L * 1024 * 1024;
constexpr std::string_view kHelp =
    "Usage: korvel-printout FILE [--format=pdf|png] [--paper=a4|letter]\n"
    "                       [--codepage=PAGE] [--page=N] [--dpi=N] > PAGES\n"
    "Draws a printer file (KORVEL.PRN) as a nine-needle dot-matrix printer\n"
    "would have printed it: text at 10 characters per inch and 6 lines per\n"
    "inch until ESC \"A\" n with ESC \"2\" sets n/72 inch, double-density bit\n"
    "images (ESC \"L\") at 120 x 72 dots per inch, CR, LF and FF as a printer\n"
    "treats them, a new sheet at the paper's length.\n"
    "\n"
    "  --format=pdf     every sheet as a page of one PDF (default)\n"
    "  --format=png     one sheet as a PNG picture\n"
    "  --paper=PAPER    a4 (default) or letter\n"
    "  --codepage=PAGE  the printer's characters from 80h: 437 (default), mik\n"
    "                   or 866\n"
    "  --page=N         the sheet a PNG shows (default 1)\n"
    "  --dpi=N          the PNG's dots per inch, 30 to 600 (default 300)\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "ESC and any other byte after it are skipped and counted in a warning.\n"
    "A file that is no printer output gives pages of whatever text it holds.\n"
    "A file that cannot be read or lost output ends with exit code 1, wrong\n"
    "arguments with exit code 2.\n";

// Wrong arguments: the reason and a hint to --help, then exit code 2. Unlike failure(), it prints
// why as it is.
int usage(const std::string& why) {
  std::fprintf(stderr, "korvel-printout: %s\nTry 'korvel-printout --help'.\n", why.c_str());
  return 2;
}

// Exit code 1. The message passes through printable() because it can hold the file name.
int failure(const std::string& why) {
  std::fprintf(stderr, "korvel-printout: %s\n", korvel::tools::printable(why).c_str());
  return 1;
}

// Prints nothing for a count of zero.
void warn(long count, const char* what) {
  if (count > 0) std::fprintf(stderr, "korvel-printout: warning: %ld %s\n", count, what);
}

}  // namespace

int main(int argc, char** argv) {
  using korvel::tools::PageRendering;
  std::string file;
  auto format = PageRendering::Format::kPdf;
  auto paper = korvel::tools::Paper::kA4;
  auto code_page = korvel::platform::CodePage::k437;
  int png_page = 1;
  int dpi = 300;
  // --help and --version answer at once, so arguments after them are not checked, while a bad
  // argument before them has already returned.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return korvel::tools::answer(kTool, kHelp);
    if (argument == "--version") {
      return korvel::tools::answer(kTool, korvel::tools::version_text(kTool));
    }
    if (argument == "--format=pdf" || argument == "--format=png") {
      format =
          argument.ends_with("pdf") ? PageRendering::Format::kPdf : PageRendering::Format::kPng;
    } else if (argument == "--paper=a4" || argument == "--paper=letter") {
      // Only the exact spellings match; anything else starting with "--" ends as an unknown
      // argument.
      paper = argument.ends_with("a4") ? korvel::tools::Paper::kA4 : korvel::tools::Paper::kLetter;
    } else if (argument.starts_with("--codepage=")) {
      const auto named = korvel::platform::code_page_named(argument.substr(11));
      if (!named) return usage("unknown code page (437, mik or 866): " + std::string(argument));
      code_page = *named;
    } else if (argument.starts_with("--page=")) {
      // Bounded by kMaxPages, because the reader stops producing sheets there.
      const auto number = korvel::tools::option_number(argument.substr(7), 1,
                                                       korvel::tools::PrintoutReader::kMaxPages);
      if (!number) return usage("--page needs a sheet number: " + std::string(argument));
      png_page = *number;
    } else if (argument.starts_with("--dpi=")) {
      const auto number = korvel::tools::option_number(argument.substr(6), 30, 600);
      if (!number) return usage("--dpi needs a number from 30 to 600: " + std::string(argument));
      dpi = *number;
    } else if (argument.starts_with("--") || !file.empty()) {
      return usage("unknown argument: " + std::string(argument));
    } else {
      file = argument;
    }
  }
  if (file.empty()) return usage("no printer file named");
  // Checked before the printer file is opened or read.
  if (!korvel::tools::StandardOutput::open()) return failure("standard output is closed");

  std::FILE* input = std::fopen(file.c_str(), "rb");
  if (input == nullptr) return failure(file + ": " + std::strerror(errno));
  korvel::tools::StandardOutput out;
  PageRendering rendering(format, paper, png_page, dpi, out);
  // Each finished sheet goes straight to rendering.add(), so the sheets are drawn as they come.
  korvel::tools::PrintoutReader reader(
      paper, code_page, [&](const korvel::tools::PrintedPage& page) { rendering.add(page); });
  std::vector<char> chunk(64 * 1024);
  long total = 0;
  bool more = true;
  // The loop ends at end of file or a read error (n == 0), when the reader declines more input, or
  // at the byte cap. The cap is exactly 1024 chunks of 64 KiB, so a large file stops at exactly
  // kMaxInputBytes.
  while (more && total < kMaxInputBytes) {
    const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), input);
    if (n == 0) break;
    total += static_cast<long>(n);
    // A false from feed() is reported below as the sheet limit having been reached.
    more = reader.feed(std::string_view(chunk.data(), n));
  }
  const bool read_failed = std::ferror(input) != 0;
  // errno is saved before fclose(), which may change it.
  const int read_error = errno;
  std::fclose(input);
  if (read_failed) return failure(file + ": " + std::strerror(read_error));
  // Reached only when the whole read succeeded.
  reader.finish();

  warn(reader.unknown_escapes(), "unknown escape sequences skipped");
  warn(reader.dropped_characters(), "characters beyond a sheet's limit not drawn");
  // Both stops are warnings: the sheets drawn so far are still written and the exit code stays 0.
  if (!more) {
    std::fprintf(stderr, "korvel-printout: warning: stopped after %d sheets\n",
                 korvel::tools::PrintoutReader::kMaxPages);
  } else if (total >= kMaxInputBytes) {
    std::fprintf(stderr, "korvel-printout: warning: stopped after %ld bytes\n", kMaxInputBytes);
  }
  // A rendering or write failure gives exit code 1.
  if (!rendering.finish()) return failure(rendering.error());
  return 0;
}
