#include "korvel/platform/web/web_devices.h"

#include <ctime>

#include "korvel/platform/web/page.h"

namespace korvel::platform {

FolderFileStream::~FolderFileStream() {
  flush();
  if (file_ != nullptr) std::fclose(file_);
}

void FolderFileStream::put(std::uint8_t byte) {
  if (file_ == nullptr) file_ = std::fopen(name_.c_str(), "ab");
  if (file_ == nullptr) return;  // a full storage drops the bytes, as a failing printer did
  std::fputc(byte, file_);
  unsaved_ = true;
}

void FolderFileStream::flush() {
  if (!unsaved_) return;
  unsaved_ = false;
  std::fflush(file_);
  page::files_changed();
}

Date LocalCalendar::today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace korvel::platform
