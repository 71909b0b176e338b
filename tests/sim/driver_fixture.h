#pragma once

// A headless bench for runs: a console that records the screen and serves
// scripted lines and keys, a printer that records bytes, and a builder that
// types a model straight into a store and sorts it.

#include <bit>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <string>

#include "korvel/model/catalogue.h"
#include "korvel/model/model_store.h"
#include "korvel/model/sorting.h"
#include "korvel/output/point_device.h"
#include "korvel/platform/byte_stream.h"
#include "korvel/platform/console.h"
#include "korvel/real/real.h"
#include "korvel/sim/routine_table.h"
#include "korvel/sim/run_driver.h"
#include "korvel/sim/run_state.h"
#include "korvel/text/number_text.h"
#include "korvel/text/text_io.h"

namespace korvel::testing {

class FakeConsole : public platform::Console {
 public:
  void write(std::string_view bytes) override { screen.append(bytes); }
  std::string read_line(std::size_t) override {
    if (lines.empty()) throw platform::EndOfInput{};
    std::string line = lines.front();
    lines.pop_front();
    return line;
  }
  void wait_return() override { screen += "<RETURN>"; }
  std::optional<char> poll_key() override {
    const auto key = keys.find(polls++);
    if (key == keys.end()) return std::nullopt;
    return key->second;
  }
  void set_text_mode() override {}
  void clear_screen() override {}
  void set_cursor(int, int) override {}
  void flush() override {}

  std::string screen;
  std::deque<std::string> lines;
  std::map<int, char> keys;  // key pressed before the poll of that step (0-based)
  int polls = 0;
};

class FakePrinter : public platform::Printer {
 public:
  void put(std::uint8_t byte) override { bytes.push_back(static_cast<char>(byte)); }
  std::string bytes;
};

// A value the format holds exactly, written in decimal (the pattern is the
// IEEE single pattern of twice the value).
inline Real r(double value) {
  return value == 0.0
             ? Real()
             : Real::from_bits(std::bit_cast<std::uint32_t>(static_cast<float>(2.0 * value)));
}

inline std::string rt(Real value) {
  return std::string(view(real_text(value)));
}
inline std::string it(std::int16_t value) {
  return std::string(view(integer_text(value)));
}

// Adds a block record with zero output and work area and the given inputs
// and parameters; the model is then unsorted.
inline void add_record(ModelStore& store, std::int16_t number, std::string_view name,
                       std::initializer_list<std::int16_t> inputs,
                       std::initializer_list<double> parameters = {}) {
  const auto match = catalogue::match_name(std::string(name) + ",");
  const std::uint8_t type = match->code;
  const int h = catalogue::header_size(type);
  const int length =
      2 * h + 2 * static_cast<int>(inputs.size()) + 4 * static_cast<int>(parameters.size());
  std::uint8_t* p = store.free_area();
  std::fill(p, p + length, std::uint8_t{0});
  store_i16(p + record_offset::kNumber, number);
  p[record_offset::kType] = type;
  p[record_offset::kInputCount] = static_cast<std::uint8_t>(inputs.size());
  store_u16(p + record_offset::kLength, static_cast<std::uint16_t>(length));
  std::uint8_t* at = p + 2 * h;
  for (std::int16_t n : inputs) {
    store_i16(at, n);
    at += 2;
  }
  for (double v : parameters) {
    store_real(at, r(v));
    at += 4;
  }
  store.add_built_record();
}

inline void set_plot(ModelStore& store, int entry, std::int16_t block, double minimum,
                     double maximum) {
  store.set_plot_block(entry, block);
  store.set_plot_minimum(entry, r(minimum));
  store.set_plot_maximum(entry, r(maximum));
}

struct RunBench {
  RunBench() : text(console, printer), run(text), driver(store, run, devices, sim::step_for) {
    store.new_model();
  }

  void block(std::int16_t number, std::string_view name, std::initializer_list<std::int16_t> inputs,
             std::initializer_list<double> parameters = {}) {
    add_record(store, number, name, inputs, parameters);
  }

  void timing(double delta, double final_time) {
    store.set_delta(r(delta));
    store.set_final_time(r(final_time));
  }

  void plot(int entry, std::int16_t block, double minimum, double maximum) {
    set_plot(store, entry, block, minimum, maximum);
  }

  bool sort() { return sort_model(store, text) == SortOutcome::kSorted; }

  sim::RunOutcome start(std::uint8_t mode = output::mode::kNumeric) {
    return driver.run(sim::RunMode::kStart, mode);
  }
  sim::RunOutcome proceed(std::uint8_t mode = output::mode::kNumeric) {
    return driver.run(sim::RunMode::kProceed, mode);
  }

  Real output_of(std::int16_t number) { return store.record(store.find(number)->offset).output(); }

  FakeConsole console;
  FakePrinter printer;
  TextIo text;
  ModelStore store;
  sim::RunState run;
  output::PointDevices devices;
  sim::RunDriver driver;
};

}  // namespace korvel::testing
