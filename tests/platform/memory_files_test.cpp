/*
 * Tests MemoryFiles against the rules a folder keeps. A written file appears only when its writer
 * closes. A reader keeps the bytes it saw at opening, even if the file is then replaced or
 * removed. Names that a folder would refuse are refused.
 */
#include "korvel/platform/scripted/memory_files.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::platform {
namespace {

// The in-memory store stands in for a folder: it must keep the folder's rules.
class MemoryFilesStore : public ::testing::Test {
 protected:
  // Returns the writer unchanged, null included, so a refused name shows as a null result instead
  // of a crash.
  std::unique_ptr<FileWriter> writer(const std::string& name, std::string_view bytes) {
    auto w = files.create(name);
    if (w) w->write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    return w;
  }
  // Reads in 128-byte chunks until a read gives 0; a name that cannot be opened gives an empty
  // string.
  std::string read_all(std::string_view name) {
    std::string bytes;
    auto reader = files.open(name);
    std::array<std::uint8_t, 128> chunk{};
    while (reader) {
      const std::size_t n = reader->read(chunk);
      if (n == 0) break;
      bytes.append(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return bytes;
  }
  MemoryFiles files;
};

TEST_F(MemoryFilesStore, AFileAppearsOnlyWhenClosed) {
  ASSERT_TRUE(writer("M1.MOD", "old")->close());
  // The writer is destroyed at the end of this statement without a close, so its bytes never
  // replace "old".
  writer("M1.MOD", "half");  // dropped without close
  EXPECT_EQ(read_all("M1.MOD"), "old");
  auto pending = writer("M2.MOD", "new");
  EXPECT_FALSE(files.exists("M2.MOD"));
  // Only after this close does M2.MOD exist, and it appears in the listing.
  ASSERT_TRUE(pending->close_keeping_written());
  EXPECT_EQ(files.list(), (std::vector<std::string>{"M1.MOD", "M2.MOD"}));
}

TEST_F(MemoryFilesStore, AReaderKeepsTheBytesOfItsOpeningAndReadsShortAtTheEnd) {
  files.put("B", std::string(200, 'b'));
  auto reader = files.open("B");
  ASSERT_TRUE(reader);
  // Replacing and removing the file after opening does not change what the reader already holds.
  files.put("B", "replaced");
  EXPECT_TRUE(files.remove("B"));
  std::array<std::uint8_t, 128> record{};
  // The 200 bytes come out as 128, then the short 72, then 0 at the end.
  EXPECT_EQ(reader->read(record), 128u);
  EXPECT_EQ(reader->read(record), 72u);
  EXPECT_EQ(reader->read(record), 0u);
  EXPECT_FALSE(files.exists("B"));
  EXPECT_FALSE(files.remove("B"));
  EXPECT_EQ(files.open("B"), nullptr);
}

TEST_F(MemoryFilesStore, NamesAFolderRefusesAreRefused) {
  // The refused names are the empty name, dot names, parent references, slashes and an absolute
  // path; each is refused both for create and for open.
  for (std::string_view name : {"", ".", "..", "../X", "A/B", "/etc/passwd"}) {
    EXPECT_EQ(files.create(name), nullptr) << name;
    EXPECT_EQ(files.open(name), nullptr) << name;
  }
  // A colon is not a path separator, so this name is accepted.
  EXPECT_NE(files.create("A:X.DAT"), nullptr);
}

}  // namespace
}  // namespace korvel::platform
