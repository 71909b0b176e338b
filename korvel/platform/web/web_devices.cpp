/*
 * Buffers printer and plotter bytes and appends them to browser storage on each flush, and reads
 * the local date from the C library clock.
 */
#include "korvel/platform/web/web_devices.h"

#include <ctime>

#include "korvel/platform/web/page.h"

namespace korvel::platform {

FolderFileStream::~FolderFileStream() {
  flush();
}

void FolderFileStream::put(std::uint8_t byte) {
  unsaved_.push_back(byte);
}

void FolderFileStream::flush() {
  // Bytes are dropped only after storage accepted them; a refused batch is sent again, together
  // with newer bytes, at the next flush or the destructor's.
  if (unsaved_.empty()) return;
  if (page::append_to_file(name_, unsaved_)) unsaved_.clear();
}

Date LocalCalendar::today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace korvel::platform
