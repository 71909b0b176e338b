#pragma once

#include <string>
#include <string_view>

#include "korvel/platform/code_page.h"
#include "korvel/platform/machine.h"
#include "korvel/platform/shared_names.h"
#include "korvel/platform/web/model_watch.h"
#include "korvel/platform/web/web_console.h"
#include "korvel/platform/web/web_devices.h"
#include "korvel/platform/web/web_files.h"
#include "korvel/platform/web/web_video.h"

namespace korvel::platform {

// Hands the program's word on its model to the page.
class PageUnsavedModelNotice : public UnsavedModelNotice {
 public:
  void model_unsaved(bool unsaved) override;
};

// Hands the points of each run drawn in the picture to the page, which keeps
// the latest run for "Plot this run".
class PageDrawnPoints : public DrawnPoints {
 public:
  void run_begun(std::string_view heading) override;
  void point_drawn(std::string_view record) override;
};

// The machine in a web page: the page's terminal and canvas, the folder kept
// in the browser's storage as the current directory, the printer and plotter
// files in it and the browser's date.
class WebMachine {
 public:
  explicit WebMachine(CodePage page);
  ~WebMachine();
  WebMachine(const WebMachine&) = delete;
  WebMachine& operator=(const WebMachine&) = delete;

  Machine& machine() { return machine_; }
  // The model the page's diagram follows from now on.
  void watch_model(ModelWatch::Image image) { model_watch_.watch(std::move(image)); }

 private:
  FolderPrinter printer_{std::string(kPrinterFile)};
  FolderSerialPort serial_{std::string(kPlotterFile)};
  WebVideo video_;
  WebConsole console_;
  WebFileStore files_;
  LocalCalendar calendar_;
  PageUnsavedModelNotice unsaved_model_;
  ModelWatch model_watch_;
  PageDrawnPoints drawn_points_;
  Machine machine_;
};

}  // namespace korvel::platform
