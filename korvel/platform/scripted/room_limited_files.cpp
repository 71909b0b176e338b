/*
 * Wraps each writer of another store so that it counts down one room value, held by reference and
 * shared by every writer made.
 */
#include "korvel/platform/scripted/room_limited_files.h"

namespace korvel::platform {
namespace {

class RoomLimitedWriter : public FileWriter {
 public:
  RoomLimitedWriter(std::unique_ptr<FileWriter> writer, std::optional<std::size_t>& room)
      : writer_(std::move(writer)), room_(room) {}

  bool write(std::span<const std::uint8_t> bytes) override {
    if (room_) {
      // With 5 bytes of room, a 6-byte write fails and the room stays 5; a 5-byte write then
      // succeeds and leaves 0.
      if (bytes.size() > *room_) {
        failed_ = true;
        return false;
      }
      *room_ -= bytes.size();
    }
    return writer_->write(bytes);
  }
  bool close() override {
    if (failed_) {
      // After a failed write, the wrapped writer is destroyed without being closed, and close
      // reports failure.
      writer_.reset();
      return false;
    }
    return writer_->close();
  }
  // This passes straight through, even after a failed write.
  bool close_keeping_written() override { return writer_->close_keeping_written(); }

 private:
  std::unique_ptr<FileWriter> writer_;
  std::optional<std::size_t>& room_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<FileWriter> RoomLimitedFiles::create(std::string_view name) {
  auto writer = files_.create(name);
  if (!writer) return nullptr;
  return std::make_unique<RoomLimitedWriter>(std::move(writer), room_);
}

}  // namespace korvel::platform
