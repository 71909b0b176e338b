#include "korvel/platform/linux/file_printer.h"

namespace korvel::platform {

FilePrinter::~FilePrinter() {
  if (file_ != nullptr) std::fclose(file_);
}

void FilePrinter::put(std::uint8_t byte) {
  if (file_ == nullptr) {
    // A printer that cannot be reached swallows the bytes; the program checks
    // no printer status.
    if (failed_) return;
    file_ = std::fopen(path_.c_str(), "ab");
    if (file_ == nullptr) {
      failed_ = true;
      return;
    }
    std::setvbuf(file_, nullptr, _IOLBF, BUFSIZ);
  }
  std::fputc(byte, file_);
}

void FilePrinter::flush() {
  if (file_ != nullptr) std::fflush(file_);
}

}  // namespace korvel::platform
