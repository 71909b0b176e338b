#pragma once

#include <filesystem>

#include "korvel/platform/linux/directory_files.h"
#include "korvel/platform/machine.h"
#include "korvel/platform/scripted/room_limited_files.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"

namespace korvel::platform {

// The whole machine for headless runs: scripted keyboard, captured screen,
// printer and serial bytes, headless video memory, a fixed date
// (1 December 1984) and the files of a fresh temporary folder that is removed
// with the machine, on a disk whose room a test may limit.
class ScriptedMachine {
 public:
  ScriptedMachine();
  ~ScriptedMachine();
  ScriptedMachine(const ScriptedMachine&) = delete;
  ScriptedMachine& operator=(const ScriptedMachine&) = delete;

  Machine& machine() { return machine_; }

  ScriptedConsole console;
  CapturedPrinter printer;
  CapturedSerialPort serial;
  HeadlessVideo video;
  FixedCalendar calendar{Date{1984, 12, 1}};
  DirectoryFileStore& files() { return files_; }
  const std::filesystem::path& folder() const { return files_.directory(); }
  // Bytes the disk still takes before writes fail as on a full disk.
  void set_disk_room(std::size_t bytes) { disk_.set_room(bytes); }

 private:
  DirectoryFileStore files_;
  RoomLimitedFiles disk_{files_};
  Machine machine_;
};

}  // namespace korvel::platform
