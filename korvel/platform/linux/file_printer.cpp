/*
 * Collects printer bytes into a line and hands it to the device stream on a newline, or once it
 * reaches 4096 bytes.
 */
#include "korvel/platform/linux/file_printer.h"

namespace korvel::platform {

void FilePrinter::put(std::uint8_t byte) {
  line_.push_back(static_cast<char>(byte));
  if (byte == '\n' || line_.size() >= kLimit) flush();
}

void FilePrinter::flush() {
  stream_.write(line_.data(), line_.size());
  line_.clear();
}

}  // namespace korvel::platform
