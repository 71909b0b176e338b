#include "korvel/platform/linux/device_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "korvel/platform/linux/file_printer.h"
#include "korvel/platform/linux/serial_device.h"
#include "tests/platform/temporary_folder.h"

namespace korvel::platform {
namespace {

// What the code under test writes to standard error while this lives.
class CapturedStandardError {
 public:
  CapturedStandardError() {
    EXPECT_EQ(::pipe2(pipe_, O_NONBLOCK), 0);
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(pipe_[1], STDERR_FILENO);
  }
  ~CapturedStandardError() {
    restore();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }
  std::string take() {
    std::string out;
    char chunk[512];
    ssize_t n;
    while ((n = ::read(pipe_[0], chunk, sizeof chunk)) > 0) out.append(chunk, n);
    return out;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  int pipe_[2] = {-1, -1};
  int saved_ = -1;
};

std::string lost(const std::string& device, const std::string& path, const std::string& reason) {
  return "korvel: " + device + " " + path + ": " + reason + "; " + device +
         " output is lost until it works again\n";
}

// Paths that cannot take the printer's bytes: one message for the whole
// stretch of failed lines, and the program goes on.
TEST(DeviceStream, FailingPathsAreToldOnceAndSkipped) {
  const TemporaryFolder temporary;
  const std::string folder = temporary.path().string();
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {"/dev/full", "No space left on device"},
      {folder, "Is a directory"},
      {folder + "/missing/KORVEL.PRN", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CapturedStandardError error;
    {
      FilePrinter printer(c.path);
      printer.write("LISTING\r\n");
      printer.write("MORE\r\n\f");
      printer.flush();
    }
    EXPECT_EQ(error.take(), lost("printer", c.path, c.reason));
  }
}

// A FIFO: no reader yet (the open must not wait for one), then a reader that
// takes the next lines, then a reader that goes away (no SIGPIPE ends the
// test), each change of stretch told once.
TEST(DeviceStream, FifoReadersComeAndGo) {
  const TemporaryFolder folder;
  const std::string path = (folder.path() / "printer.fifo").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  CapturedStandardError error;
  DeviceStream stream("printer", path);
  stream.write("A\n", 2);
  stream.write("B\n", 2);
  EXPECT_EQ(error.take(), lost("printer", path, "No such device or address"));

  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  stream.write("C\n", 2);
  char got[8] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 2);
  EXPECT_EQ(std::string(got, 2), "C\n");
  EXPECT_EQ(error.take(), "");

  ::close(reader);
  stream.write("D\n", 2);
  stream.write("E\n", 2);
  EXPECT_EQ(error.take(), lost("printer", path, "Broken pipe"));
  sigset_t pending;
  ::sigpending(&pending);
  EXPECT_FALSE(::sigismember(&pending, SIGPIPE));
}

TEST(DeviceStream, PlotterFailuresAreToldToo) {
  CapturedStandardError error;
  SerialDevice plotter("/dev/full");
  plotter.initialise();
  for (char c : std::string("IN;SP1;")) plotter.send(static_cast<std::uint8_t>(c));
  EXPECT_EQ(error.take(), lost("plotter", "/dev/full", "No space left on device"));
}

}  // namespace
}  // namespace korvel::platform
