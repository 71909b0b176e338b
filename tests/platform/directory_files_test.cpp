/*
 * Checks DirectoryFileStore, which keeps named files in one folder: create gives writers, open
 * gives readers, and list, exists and remove round it out. Each test gets its own temporary
 * folder. The fixture's write helper can leave a writer unclosed, which shows that new contents
 * take the place of the old file only on close.
 */
#include "korvel/platform/linux/directory_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "korvel/platform/file_names.h"
#include "tests/platform/temporary_folder.h"

namespace korvel::platform {
namespace {

class DirectoryFiles : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  DirectoryFileStore files{folder.path()};
  std::string contents(const std::string& name) {
    std::ifstream in(folder.path() / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // Returns false when create refuses the name. When close is false, the writer is dropped without
  // closing, and the result is true whatever happened to the bytes.
  bool write(const std::string& name, std::string_view bytes, bool close) {
    auto writer = files.create(name);
    if (!writer) return false;
    writer->write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    return !close || writer->close();
  }
};

TEST_F(DirectoryFiles, WrittenFileAppearsOnlyWhenClosed) {
  ASSERT_TRUE(write("M1.MOD", "old", true));
  // The unclosed write leaves the old contents in place, and the listing still holds the one name.
  ASSERT_TRUE(write("M1.MOD", "half", false));
  EXPECT_EQ(contents("M1.MOD"), "old");
  EXPECT_EQ(files.list(), std::vector<std::string>{"M1.MOD"});
  ASSERT_TRUE(write("M1.MOD", "new", true));
  EXPECT_EQ(contents("M1.MOD"), "new");
}

TEST_F(DirectoryFiles, ShortLastReadAndMissingFiles) {
  ASSERT_TRUE(write("B", std::string(200, 'b'), true));
  ASSERT_TRUE(write("A", "", true));
  // The names come back in name order here, with A before B though B was written first, and the
  // empty file is listed too.
  EXPECT_EQ(files.list(), (std::vector<std::string>{"A", "B"}));
  auto reader = files.open("B");
  ASSERT_TRUE(reader);
  std::array<std::uint8_t, 128> record{};
  // A 200-byte file read in 128-byte records gives one full record, then the remaining 72 bytes,
  // then 0 at the end.
  EXPECT_EQ(reader->read(record), 128u);
  EXPECT_EQ(reader->read(record), 72u);
  EXPECT_EQ(reader->read(record), 0u);
  EXPECT_EQ(files.open("C"), nullptr);
  EXPECT_TRUE(files.remove("B"));
  EXPECT_FALSE(files.exists("B"));
  EXPECT_FALSE(files.remove("B"));
}

TEST_F(DirectoryFiles, NamesReachingOutsideAreRefused) {
  // Each name is empty, is a dot entry or holds a slash, and all four calls refuse it. A colon is
  // allowed, as A:X.DAT shows.
  for (std::string_view name : {"", ".", "..", "../X", "A/B", "/etc/passwd"}) {
    EXPECT_FALSE(is_plain_file_name(name)) << name;
    EXPECT_EQ(files.open(name), nullptr) << name;
    EXPECT_EQ(files.create(name), nullptr) << name;
    EXPECT_FALSE(files.exists(name)) << name;
  }
  EXPECT_TRUE(is_plain_file_name("A:X.DAT"));
}

// Names held by a FIFO and by a folder are neither files to read, nor names
// to write, nor listed. A FIFO opened to wait for a writer would hang the
// test: the alarm ends it.
TEST_F(DirectoryFiles, FifoAndFolderAreNoFiles) {
  ASSERT_EQ(::mkfifo((folder.path() / "PIPE.MOD").c_str(), 0600), 0);
  ASSERT_TRUE(std::filesystem::create_directory(folder.path() / "DIR.MOD"));
  ::alarm(20);
  for (std::string_view name : {"PIPE.MOD", "DIR.MOD"}) {
    EXPECT_EQ(files.open(name), nullptr) << name;
    EXPECT_EQ(files.create(name), nullptr) << name;
    EXPECT_FALSE(files.exists(name)) << name;
  }
  ::alarm(0);
  // Neither the FIFO nor the folder is listed, and the failed create left the folder in place.
  EXPECT_EQ(files.list(), std::vector<std::string>{});
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "DIR.MOD"));
}

}  // namespace
}  // namespace korvel::platform
