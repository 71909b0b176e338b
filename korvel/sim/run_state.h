#pragma once

#include <array>
#include <cstdint>

#include "korvel/real/real.h"

namespace korvel {
class TextIo;
}

namespace korvel::sim {

enum class NoiseMode : std::uint8_t { kRestart, kProceed };

// The run state shared by the run driver, the block routines and the output
// stage. It lives as long as the program; a run reads and writes it.
struct RunState {
  explicit RunState(TextIo& text_io) : text(text_io) {}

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
  std::uint32_t free_area_mark = 0;
  std::uint32_t store_top = 0;

  // Output stage state.
  std::uint8_t output_mode = 0;
  std::int16_t output_interval = 0;
  std::int16_t interval_counter = 0;
  bool echo_output = false;
  bool first_point = false;
  std::array<std::int16_t, 8> last_plotted{};
};

}  // namespace korvel::sim
