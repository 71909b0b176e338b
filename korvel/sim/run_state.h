#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "korvel/model/model_store.h"
#include "korvel/output/curve_state.h"
#include "korvel/real/real.h"
#include "korvel/sim/data_record_source.h"

namespace korvel {
class TextIo;
}

namespace korvel::sim {

enum class NoiseMode : std::uint8_t { kRestart, kProceed };

// The one reader shared by all DAT blocks. Both flags are cleared at the
// beginning of every run; the rows keep their values between runs.
struct DataReader {
  bool initialised = false;
  bool end_of_file = false;
  std::array<Real, output::kResultsColumns> previous{};  // column 0 is the time
  std::array<Real, output::kResultsColumns> current{};
  DataRecordSource* source = nullptr;  // none while no data file is open
};

// The run state shared by the run driver, the block routines and the output
// stage. It lives as long as the program; a run reads and writes it.
struct RunState {
  explicit RunState(TextIo& text_io)
      : text(text_io),
        noise_output_of_state(kNoiseStates),
        records_by_number_(kMaxBlockNumber + 1, nullptr) {}

  TextIo& text;  // console messages of routines ("NOT PRESENT", arithmetic)

  Real time;        // simulation time of the step being evaluated
  Real delta;       // DELTA of the model, copied at run set-up
  Real final_time;  // FINAL TIME
  Real half_step;   // DELTA / 2, computed at the start of every step

  // Block number of the HLT block that asked to halt, 0 for none.
  std::int16_t halt_request = 0;

  NoiseMode noise_mode = NoiseMode::kRestart;

  // Free area of the store for delay buffers: [mark, top) as offsets into
  // `store`; the mark moves up as buffers are taken at time 0 of a start run.
  std::uint8_t* store = nullptr;
  std::uint32_t free_area_start = 0;  // end of the execution order list, fixed for a run
  std::uint32_t free_area_mark = 0;
  std::uint32_t store_top = 0;

  // Output stage state.
  std::uint8_t output_mode = 0;
  std::int16_t output_interval = 0;
  std::int16_t interval_counter = 0;
  bool echo_output = false;
  output::CurveState curves;  // first-point flag and last plotted points

  DataReader data_reader;

  // NOI outputs of the whole-number generator states, filled as states are
  // met (the zero pattern: not computed yet; no state gives output 0).
  static constexpr int kNoiseStates = 32768;
  std::vector<Real> noise_output_of_state;

  // Structure of the model at the last start run (0: none yet); a proceed
  // run continues only on that structure.
  std::uint64_t started_structure = 0;

  // Records of the model by block number, filled by the run driver at set-up
  // for the duration of a run (FND finds its FNC block here without a
  // search). nullptr for numbers outside 1..9999 or without a block.
  std::uint8_t* record_of(int number) const {
    return number >= 1 && number <= kMaxBlockNumber ? records_by_number_[number] : nullptr;
  }
  void set_record_of(int number, std::uint8_t* record) { records_by_number_[number] = record; }
  void clear_records() { std::fill(records_by_number_.begin(), records_by_number_.end(), nullptr); }

 private:
  std::vector<std::uint8_t*> records_by_number_;
};

}  // namespace korvel::sim
