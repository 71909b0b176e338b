#pragma once

// One program on a scripted machine whose files live in memory, kept for
// the whole fuzzing process (building it per input costs more than the
// work under test). Each input starts from an empty model.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "korvel/platform/machine.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"
#include "korvel/shell/program.h"

namespace korvel::fuzzing {

class MemoryFiles : public platform::FileStore {
 public:
  std::map<std::string, std::string, std::less<>> files;

  std::unique_ptr<platform::FileReader> open(std::string_view name) override {
    auto it = files.find(name);
    if (it == files.end()) return nullptr;
    return std::make_unique<Reader>(it->second);
  }
  std::unique_ptr<platform::FileWriter> create(std::string_view name) override {
    return std::make_unique<Writer>(*this, std::string(name));
  }
  bool exists(std::string_view name) override { return files.contains(name); }
  bool remove(std::string_view name) override { return files.erase(std::string(name)) > 0; }
  std::vector<std::string> list() override {
    std::vector<std::string> names;
    for (const auto& entry : files) names.push_back(entry.first);
    return names;
  }

 private:
  class Reader : public platform::FileReader {
   public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    std::size_t read(std::span<std::uint8_t> buffer) override {
      const std::size_t n = std::min(buffer.size(), bytes_.size() - at_);
      std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), n, buffer.begin());
      at_ += n;
      return n;
    }

   private:
    const std::string& bytes_;
    std::size_t at_ = 0;
  };
  class Writer : public platform::FileWriter {
   public:
    Writer(MemoryFiles& store, std::string name) : store_(store), name_(std::move(name)) {}
    bool write(std::span<const std::uint8_t> bytes) override {
      bytes_.append(bytes.begin(), bytes.end());
      return true;
    }
    bool close() override {
      store_.files[name_] = bytes_;
      return true;
    }
    bool close_keeping_written() override { return close(); }

   private:
    MemoryFiles& store_;
    std::string name_;
    std::string bytes_;
  };
};

struct Harness {
  platform::ScriptedConsole console;
  platform::CapturedPrinter printer;
  platform::CapturedSerialPort serial;
  platform::HeadlessVideo video;
  platform::FixedCalendar calendar{platform::Date{1984, 12, 1}};
  MemoryFiles files;
  platform::Machine machine{console, printer, serial, video, files, calendar};
  Program program{machine};

  // A fresh start: empty store, no names, nothing on the screen.
  void reset() {
    console.forget_screen();
    files.files.clear();
    program.model.clear();
    program.shell = ShellState{};
    program.file_state.data_file.reset();
    program.file_state = FileState{};
    program.run.data_reader = sim::DataReader{};
    program.text.printer_off();
  }
  void type(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) console.add_line(line);
  }
};

inline Harness& harness() {
  static Harness* h = new Harness;
  return *h;
}

}  // namespace korvel::fuzzing
