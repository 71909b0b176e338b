#pragma once

#include "korvel/platform/byte_stream.h"
#include "korvel/platform/calendar.h"
#include "korvel/platform/console.h"
#include "korvel/platform/drawn_points.h"
#include "korvel/platform/files.h"
#include "korvel/platform/model_notice.h"
#include "korvel/platform/video.h"

namespace korvel::platform {

// The memory size the BIOS reports, in kilobytes: a 640 KB machine.
inline constexpr int kMemorySizeKb = 640;

// Every service of the machine the program reaches. The owner of the
// implementations (the Linux machine, the scripted test machine) hands this
// out; the program keeps the references for its whole life.
struct Machine {
  Console& console;
  Printer& printer;
  SerialPort& serial;
  Video& video;
  FileStore& files;
  Calendar& calendar;
  int memory_kb = kMemorySizeKb;
  // None where nothing can close the program under the user.
  UnsavedModelNotice* unsaved_model = nullptr;
  // None where nothing plots a run again from its numbers.
  DrawnPoints* drawn_points = nullptr;
};

}  // namespace korvel::platform
