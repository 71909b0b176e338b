/*
 * Checks that FilePrinter creates its file only once something is written, and passes bytes
 * through unchanged, including NUL, escape and 0xFF. Flushed bytes are on disk while the printer
 * is still open, and a second printer on the same path appends instead of truncating.
 */
#include "korvel/platform/linux/file_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/temporary_folder.h"

namespace korvel::platform {
namespace {

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(FilePrinter, AppendsBytesUntouchedAndOnlyWhenPrinting) {
  const TemporaryFolder folder;
  const auto path = folder.path() / "KORVEL.PRN";
  { FilePrinter idle(path.string()); }
  EXPECT_FALSE(std::filesystem::exists(path));

  // The explicit length of 10 keeps the embedded NUL, where construction from a plain C string
  // would stop at it.
  const std::string first("A\r\n\x1b\x33\x18\0\xFF\n\f", 10);
  {
    FilePrinter printer(path.string());
    printer.write(first);
    printer.flush();
    EXPECT_EQ(contents(path), first);  // on disk before the printer closes
  }
  {
    FilePrinter printer(path.string());
    printer.write("B");
  }
  EXPECT_EQ(contents(path), first + "B");
}

}  // namespace
}  // namespace korvel::platform
