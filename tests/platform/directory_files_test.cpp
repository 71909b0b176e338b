#include "korvel/platform/linux/directory_files.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>

#include "korvel/platform/file_names.h"
#include "korvel/platform/scripted/scripted_machine.h"

namespace korvel::platform {
namespace {

class DirectoryFiles : public ::testing::Test {
 protected:
  DirectoryFileStore& files = machine.files();
  std::string contents(const std::string& name) {
    std::ifstream in(machine.folder() / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  bool write(const std::string& name, std::string_view bytes, bool close) {
    auto writer = files.create(name);
    if (!writer) return false;
    writer->write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    return !close || writer->close();
  }
  ScriptedMachine machine;
};

TEST_F(DirectoryFiles, WrittenFileAppearsOnlyWhenClosed) {
  ASSERT_TRUE(write("M1.MOD", "old", true));
  ASSERT_TRUE(write("M1.MOD", "half", false));
  EXPECT_EQ(contents("M1.MOD"), "old");
  EXPECT_EQ(files.list(), std::vector<std::string>{"M1.MOD"});
  ASSERT_TRUE(write("M1.MOD", "new", true));
  EXPECT_EQ(contents("M1.MOD"), "new");
}

TEST_F(DirectoryFiles, ShortLastReadAndMissingFiles) {
  ASSERT_TRUE(write("B", std::string(200, 'b'), true));
  ASSERT_TRUE(write("A", "", true));
  EXPECT_EQ(files.list(), (std::vector<std::string>{"A", "B"}));
  auto reader = files.open("B");
  ASSERT_TRUE(reader);
  std::array<std::uint8_t, 128> record{};
  EXPECT_EQ(reader->read(record), 128u);
  EXPECT_EQ(reader->read(record), 72u);
  EXPECT_EQ(reader->read(record), 0u);
  EXPECT_EQ(files.open("C"), nullptr);
  EXPECT_TRUE(files.remove("B"));
  EXPECT_FALSE(files.exists("B"));
  EXPECT_FALSE(files.remove("B"));
}

TEST_F(DirectoryFiles, NamesReachingOutsideAreRefused) {
  for (std::string_view name : {"", ".", "..", "../X", "A/B", "/etc/passwd"}) {
    EXPECT_FALSE(is_plain_file_name(name)) << name;
    EXPECT_EQ(files.open(name), nullptr) << name;
    EXPECT_EQ(files.create(name), nullptr) << name;
    EXPECT_FALSE(files.exists(name)) << name;
  }
  EXPECT_TRUE(is_plain_file_name("A:X.DAT"));
}

}  // namespace
}  // namespace korvel::platform
