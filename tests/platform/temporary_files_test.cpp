#include "korvel/platform/linux/temporary_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "tests/platform/temporary_folder.h"

namespace korvel::platform {
namespace {

namespace fs = std::filesystem;
constexpr std::time_t kDay = 24 * 60 * 60;

// The writer's lock is seen from another open file, as another session sees
// it, and the clean-up of a later session removes only what nobody writes.
TEST(TemporaryFiles, OnlyFilesNoSessionWritesAreRemoved) {
  const TemporaryFolder temporary;
  const fs::path folder = temporary.path();
  const std::time_t now = std::time(nullptr);

  const LockedTemporary writing = create_locked_temporary(folder);
  ASSERT_GE(writing.fd, 0);
  const int other = ::open(writing.path.c_str(), O_RDONLY);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the writer holds the lock";
  ::close(other);

  LockedTemporary killed = create_locked_temporary(folder);
  ASSERT_GE(killed.fd, 0);
  ::close(killed.fd);  // a killed writer's lock is gone with it

  struct Case {
    const char* name;
    std::time_t age;
    bool stays;
  } cases[] = {
      {".korvel-tmp-aB3xY9", 2 * kDay, false},  // the old form, long abandoned
      {".korvel-tmp-aB3xY8", kDay / 2, true},   // the old form, maybe still written
      {".korvel-tmp-note", 2 * kDay, true},     // not one of the program's
      {"MODEL.MOD", 2 * kDay, true},
  };
  for (const Case& c : cases) {
    std::ofstream(folder / c.name) << "x";
    const timespec times[2] = {{now - c.age, 0}, {now - c.age, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / c.name).c_str(), times, 0), 0);
  }
  fs::create_directory(folder / ".korvel-tmp-dir123.flock");

  remove_abandoned_temporaries(folder, now);
  EXPECT_TRUE(fs::exists(writing.path)) << "in use";
  EXPECT_FALSE(fs::exists(killed.path)) << "left by a killed session";
  for (const Case& c : cases) EXPECT_EQ(fs::exists(folder / c.name), c.stays) << c.name;
  EXPECT_TRUE(fs::is_directory(folder / ".korvel-tmp-dir123.flock"));
  ::close(writing.fd);
}

}  // namespace
}  // namespace korvel::platform
