#pragma once

// A bench for calling block routines directly: records built in a small store
// image, a run state over a console that records the screen, and helpers to
// step a block through time the way the run driver does.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/model/catalogue.h"
#include "korvel/model/record.h"
#include "korvel/model/stored.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"
#include "korvel/real/real.h"
#include "korvel/sim/block_routine.h"
#include "korvel/sim/routine_table.h"
#include "korvel/sim/run_state.h"
#include "korvel/text/text_io.h"
#include "tests/support/values.h"

namespace korvel::sim::block_bench {

using testing::d;
using testing::r;

// Names a table's test by its block and its row ("LIM_14"), the same in every
// build; the default name would print the case's bytes.
struct NamedByBlock {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name) + "_" + std::to_string(info.index);
  }
};

inline bool less(Real a, Real b) {
  return compare(a, b) == Order::kLess;
}
inline bool greater(Real a, Real b) {
  return compare(a, b) == Order::kGreater;
}

inline std::uint8_t code(std::string_view name) {
  return catalogue::match_name(std::string(name) + ",")->code;
}

class Bench {
 public:
  Bench() : text_(console_, printer_), run(text_) {
    run.store = store.data();
    run.store_top = static_cast<std::uint32_t>(store.size());
    run.free_area_start = kFreeArea;
    run.free_area_mark = kFreeArea;
    set_delta(0.1);
  }

  void set_delta(double delta) {
    run.delta = r(delta);
    run.half_step = r(delta / 2);
  }

  // A record of the named type with zero output and work area; `parameters`
  // are stored in order (an FNC table as X1, Y1, X2, Y2, ...).
  RecordView block(std::string_view name, std::vector<double> parameters, int input_count = 1,
                   std::int16_t number = 1) {
    std::vector<Real> values;
    for (double p : parameters) values.push_back(r(p));
    return block_of(code(name), values, input_count, number);
  }

  RecordView block_of(std::uint8_t type, const std::vector<Real>& parameters, int input_count,
                      std::int16_t number) {
    int h = catalogue::header_size(type);
    int length = 2 * h + 2 * input_count + 4 * static_cast<int>(parameters.size());
    std::uint8_t* p = store.data() + next_record_;
    next_record_ += static_cast<std::uint32_t>(length);
    store_i16(p + record_offset::kNumber, number);
    p[record_offset::kType] = type;
    p[record_offset::kInputCount] = static_cast<std::uint8_t>(input_count);
    store_u16(p + record_offset::kLength, static_cast<std::uint16_t>(length));
    RecordView view(p, h);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      view.set_parameter(static_cast<int>(i), parameters[i]);
    }
    return view;
  }

  // One evaluation with these input values; the input sum is formed as the
  // driver forms it (history blocks read their latched input instead).
  bool call(const RecordView& block, std::vector<double> inputs) {
    std::vector<Real> values;
    for (double u : inputs) values.push_back(r(u));
    return call_with(block, values);
  }

  bool call_with(const RecordView& block, const std::vector<Real>& inputs) {
    Real sum;
    for (Real u : inputs) sum = add(sum, u).value;
    BlockCall c{block, inputs, sum, run};
    return routine_for(block.type())(c);
  }

  // Steps a block from time 0 as the run driver does: evaluate, latch
  // `latched(t)` into the first work real (history blocks), advance the time.
  // Returns the outputs, one per step, until a step fails.
  std::vector<Real> steps(const RecordView& block, int count,
                          const std::function<std::vector<Real>(Real)>& inputs,
                          const std::function<Real(Real)>& latched = nullptr) {
    std::vector<Real> outputs;
    run.time = Real();
    for (int i = 0; i < count; ++i) {
      if (!call_with(block, inputs(run.time))) break;
      outputs.push_back(block.output());
      if (latched) block.set_work(0, latched(run.time));
      run.time = add(run.time, run.delta).value;
    }
    return outputs;
  }

  const std::string& screen() const { return console_.screen(); }
  void clear_screen() { console_.forget_screen(); }

  static constexpr std::uint32_t kFreeArea = 2048;

 private:
  platform::ScriptedConsole console_;
  platform::CapturedPrinter printer_;
  TextIo text_;
  std::uint32_t next_record_ = 0;

 public:
  std::vector<std::uint8_t> store = std::vector<std::uint8_t>(8192);
  RunState run;
};

inline std::vector<Real> none(Real) {
  return {};
}

// Time values as the driver accumulates them: 0, h, h + h, ...
inline std::vector<Real> accumulated_times(Real delta, int count) {
  std::vector<Real> times;
  Real t;
  for (int i = 0; i < count; ++i) {
    times.push_back(t);
    t = add(t, delta).value;
  }
  return times;
}

}  // namespace korvel::sim::block_bench
