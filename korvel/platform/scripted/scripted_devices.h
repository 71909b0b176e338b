#pragma once

#include <string>

#include "korvel/platform/byte_stream.h"
#include "korvel/platform/calendar.h"
#include "korvel/platform/video.h"

namespace korvel::platform {

// Test doubles that keep what the program sent them.

class CapturedPrinter : public Printer {
 public:
  // The string only grows and nothing here clears it, so it holds every byte of the run.
  void put(std::uint8_t byte) override { bytes_.push_back(static_cast<char>(byte)); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class CapturedSerialPort : public SerialPort {
 public:
  // Counts the calls instead of acting on them, so a test can check that the port was set up, and
  // how often.
  void initialise() override { ++initialisations_; }
  void send(std::uint8_t byte) override { bytes_.push_back(static_cast<char>(byte)); }
  const std::string& bytes() const { return bytes_; }
  int initialisations() const { return initialisations_; }

 private:
  std::string bytes_;
  int initialisations_ = 0;
};

// Video memory without a presenter.
class HeadlessVideo : public Video {
 public:
  // Clears the picture memory as mode 4 does and counts each entry, even when the video is already
  // in graphics.
  void enter_graphics() override {
    memory_.fill(0);
    graphics_ = true;
    ++graphics_entries_;
  }
  // The picture memory is left as it was, so a test can still read the last picture after leaving.
  void leave_graphics() override { graphics_ = false; }
  bool in_graphics() const override { return graphics_; }
  void set_palette(int background, int palette) override {
    background_ = background;
    palette_ = palette;
  }
  CgaMemory& memory() override { return memory_; }
  // Nothing presents the memory, so there is nothing to do.
  void refresh() override {}

  int graphics_entries() const { return graphics_entries_; }
  int background() const { return background_; }
  int palette() const { return palette_; }

 private:
  CgaMemory memory_{};
  bool graphics_ = false;
  int graphics_entries_ = 0;
  int background_ = 0;
  int palette_ = 0;
};

class FixedCalendar : public Calendar {
 public:
  explicit FixedCalendar(Date date) : date_(date) {}
  Date today() override { return date_; }
  void set(Date date) { date_ = date; }

 private:
  Date date_;
};

}  // namespace korvel::platform
