#pragma once

#include <cstddef>

#include "korvel/platform/machine.h"
#include "korvel/platform/scripted/memory_files.h"
#include "korvel/platform/scripted/room_limited_files.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"

namespace korvel::platform {

// The whole machine for headless runs: scripted keyboard, captured screen,
// printer and serial bytes, headless video memory, a fixed date
// (1 December 1984) and files kept in memory, on a disk whose room a test
// may limit. Nothing of the host lies beneath it.
class ScriptedMachine {
 public:
  ScriptedMachine() = default;
  ScriptedMachine(const ScriptedMachine&) = delete;
  ScriptedMachine& operator=(const ScriptedMachine&) = delete;

  Machine& machine() { return machine_; }

  ScriptedConsole console;
  CapturedPrinter printer;
  CapturedSerialPort serial;
  HeadlessVideo video;
  FixedCalendar calendar{Date{1984, 12, 1}};
  MemoryFiles& files() { return files_; }
  const MemoryFiles& files() const { return files_; }
  // Bytes the disk still takes before writes fail as on a full disk.
  void set_disk_room(std::size_t bytes) { disk_.set_room(bytes); }

 private:
  MemoryFiles files_;
  RoomLimitedFiles disk_{files_};
  Machine machine_{console, printer, serial, video, disk_, calendar, kMemorySizeKb};
};

}  // namespace korvel::platform
