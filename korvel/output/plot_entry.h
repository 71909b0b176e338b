#pragma once

#include <array>
#include <cstdint>

#include "korvel/model/model_store.h"
#include "korvel/model/stored.h"
#include "korvel/real/real.h"

namespace korvel::output {

// Output modes handed to the output stage by the run commands.
namespace mode {
inline constexpr std::uint8_t kDisplay = 1;
inline constexpr std::uint8_t kNumeric = 2;
inline constexpr std::uint8_t kPrintPlot = 3;
inline constexpr std::uint8_t kPlotterPoints = 7;
inline constexpr std::uint8_t kPlotterLineBase = 8;  // 9 to 12: line of Y entry 1 to 4
inline constexpr std::uint8_t kResultsFile = 16;
}  // namespace mode

// A plot entry of the store resolved for the duration of a run: nothing, the
// simulation time, or the output field of a block record in the store's byte
// image.
struct ResolvedPlotEntry {
  enum class Kind : std::uint8_t { kEmpty, kTime, kBlock };
  Kind kind = Kind::kEmpty;
  const std::uint8_t* output = nullptr;
  Real minimum;
  Real maximum;

  bool empty() const { return kind == Kind::kEmpty; }
};

// What the output stage looks at in every step.
struct PlotFrame {
  std::array<ResolvedPlotEntry, kPlotEntryCount> entries{};
  const Real* time = nullptr;

  Real value(int entry) const {
    const ResolvedPlotEntry& e = entries[entry];
    return e.kind == ResolvedPlotEntry::Kind::kTime ? *time : load_real(e.output);
  }
};

}  // namespace korvel::output
