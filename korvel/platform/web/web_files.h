#pragma once

#include "korvel/platform/code_page.h"
#include "korvel/platform/files.h"

namespace korvel::platform {

// The files of the current directory: the folder the page holds in memory
// with the browser's storage beneath it. A writer fills memory of its own;
// its close stores the whole file under its name in one step, which the
// program waits for, so a file the program has written is kept when it goes
// on and a half-written one never reaches storage. Names are the program's
// bytes, stored through the code page (storage_names.h).
class WebFileStore : public FileStore {
 public:
  explicit WebFileStore(CodePage page) : page_(page) {}
  void set_code_page(CodePage page) { page_ = page; }

  std::unique_ptr<FileReader> open(std::string_view name) override;
  std::unique_ptr<FileWriter> create(std::string_view name) override;
  bool exists(std::string_view name) override;
  bool remove(std::string_view name) override;
  std::vector<std::string> list() override;

 private:
  CodePage page_;
};

}  // namespace korvel::platform
