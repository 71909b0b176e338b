#include "korvel/platform/linux/directory_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "korvel/platform/file_names.h"
#include "korvel/platform/linux/temporary_files.h"

namespace korvel::platform {
namespace {

class FdReader : public FileReader {
 public:
  explicit FdReader(int fd) : fd_(fd) {}
  ~FdReader() override { ::close(fd_); }
  FdReader(const FdReader&) = delete;
  FdReader& operator=(const FdReader&) = delete;

  std::size_t read(std::span<std::uint8_t> buffer) override {
    std::size_t done = 0;
    while (done < buffer.size()) {
      const ssize_t n = ::read(fd_, buffer.data() + done, buffer.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

 private:
  int fd_;
};

class FdWriter : public FileWriter {
 public:
  FdWriter(int fd, std::string temporary, std::string target)
      : fd_(fd), temporary_(std::move(temporary)), target_(std::move(target)) {}
  ~FdWriter() override {
    if (fd_ >= 0) {
      ::unlink(temporary_.c_str());  // while still locked
      ::close(fd_);
    }
  }
  FdWriter(const FdWriter&) = delete;
  FdWriter& operator=(const FdWriter&) = delete;

  bool write(std::span<const std::uint8_t> bytes) override {
    if (fd_ < 0 || failed_) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failed_ = true;
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    written_ += static_cast<off_t>(done);
    return true;
  }

  bool close() override { return finish(false); }
  bool close_keeping_written() override { return finish(true); }

 private:
  // A failed write may have left part of its bytes; keeping the written
  // bytes cuts them off again, and keeps them whatever else fails. The file
  // is renamed while its lock is held, so no cleaner can take it first.
  bool finish(bool keep_written) {
    if (fd_ < 0) return false;
    const bool cut = !failed_ || (keep_written && ::ftruncate(fd_, written_) == 0);
    const bool flushed = ::fsync(fd_) == 0 || errno == EINVAL;
    const bool sound = cut && !failed_ && flushed;
    const bool placed =
        (sound || keep_written) && ::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!placed) ::unlink(temporary_.c_str());
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return placed && sound && closed;
  }

  int fd_;
  std::string temporary_;
  std::string target_;
  off_t written_ = 0;
  bool failed_ = false;
};

}  // namespace

DirectoryFileStore::DirectoryFileStore(std::filesystem::path directory)
    : directory_(std::move(directory)) {}

std::unique_ptr<FileReader> DirectoryFileStore::open(std::string_view name) {
  if (!is_plain_file_name(name)) return nullptr;
  const std::string path = (directory_ / std::string(name)).string();
  // Without blocking: a FIFO would wait for a writer. Only a regular file is
  // taken, and it is read blocking as usual.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FdReader>(fd);
}

std::unique_ptr<FileWriter> DirectoryFileStore::create(std::string_view name) {
  if (!is_plain_file_name(name)) return nullptr;
  const std::filesystem::path target = directory_ / std::string(name);
  // A folder, FIFO or device of that name fails now, before anything is
  // written; the rename at the end would fail anyway.
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return nullptr;
  LockedTemporary temporary = create_locked_temporary(directory_);
  if (temporary.fd < 0) return nullptr;
  return std::make_unique<FdWriter>(temporary.fd, std::move(temporary.path), target.string());
}

bool DirectoryFileStore::exists(std::string_view name) {
  if (!is_plain_file_name(name)) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(directory_ / std::string(name), error);
}

bool DirectoryFileStore::remove(std::string_view name) {
  if (!is_plain_file_name(name)) return false;
  std::error_code error;
  return std::filesystem::remove(directory_ / std::string(name), error);
}

std::vector<std::string> DirectoryFileStore::list() {
  return regular_file_names(directory_, is_temporary_name);
}

}  // namespace korvel::platform
