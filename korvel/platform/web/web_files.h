#pragma once

#include "korvel/platform/files.h"

namespace korvel::platform {

// The files of the current directory, a folder the page keeps in the
// browser's storage. Writers fill a hidden temporary file that is renamed
// into place when complete; every change is handed to the page to keep.
class WebFileStore : public FileStore {
 public:
  std::unique_ptr<FileReader> open(std::string_view name) override;
  std::unique_ptr<FileWriter> create(std::string_view name) override;
  bool exists(std::string_view name) override;
  bool remove(std::string_view name) override;
  std::vector<std::string> list() override;

 private:
  int next_temporary_ = 0;
};

}  // namespace korvel::platform
