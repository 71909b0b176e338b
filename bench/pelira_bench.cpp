// Time to compute and draw each screen of the demonstrator at 640 x 480.
#include <benchmark/benchmark.h>

#include "pelira/core/demo.h"
#include "pelira/core/frame_buffer.h"
#include "pelira/core/graph.h"
#include "pelira/core/menus.h"
#include "pelira/core/noise_screen.h"
#include "pelira/core/signal_screens.h"

namespace {

using namespace pelira;

// Answers every wait at once with a key that is not Esc.
class ImmediateKeys : public Keyboard {
 public:
  // Returning at once means a screen that waits for a key never blocks the benchmark loop.
  int read_key() override { return ' '; }
  // Reporting no key pending keeps any poll of the keyboard from cutting a drawing short.
  bool key_pressed() override { return false; }
};

// Members are built in declaration order: the graph needs the screen and the demo needs the graph
// and the keys, so this order must stay.
struct Bench {
  FrameBuffer screen{640, 480};
  Graph graph{screen};
  ImmediateKeys keys;
  Demo d{graph, keys};
};

// Any nonzero first argument selects the radio pulses, zero the rectangular ones.
const PulseKind& kind_of(int radio) {
  return radio != 0 ? radio_pulses() : rectangular_pulses();
}

// Arguments: radio (1) or rectangular (0), N, T, noise.
void BM_SignalAndSpectrumScreen(benchmark::State& state) {
  Bench b;
  const auto& kind = kind_of(static_cast<int>(state.range(0)));
  SpectrumTable table;
  for (auto _ : state) {
    // Clearing first makes every timed pass draw on the same empty device.
    b.graph.clear_device();
    // The arguments map as range(1) to N, range(2) to T and range(3) to noise, in that order.
    signal_screen(b.d, kind, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
                  static_cast<int>(state.range(3)), table);
    // Keeping SMAX alive stops the work that fills the table from being dropped as unused.
    benchmark::DoNotOptimize(table.SMAX);
  }
}

void BM_TransferFunctionScreen(benchmark::State& state) {
  Bench b;
  const auto& kind = kind_of(static_cast<int>(state.range(0)));
  const int N = static_cast<int>(state.range(1));
  SpectrumTable table;
  // One untimed signal screen with noise 0 fills the table the filter screen reads; only
  // filter_screen is timed below.
  signal_screen(b.d, kind, N, static_cast<int>(state.range(2)), 0, table);
  for (auto _ : state) {
    filter_screen(b.d, kind, N, table);
    // ClobberMemory makes the frame buffer writes count as observed, so the drawing is not elided.
    benchmark::ClobberMemory();
  }
}

void BM_OutputSpectrumScreen(benchmark::State& state) {
  Bench b;
  const auto& kind = kind_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    output_spectrum_screen(b.d, kind, static_cast<int>(state.range(1)),
                           static_cast<int>(state.range(2)));
    benchmark::ClobberMemory();
  }
}

void BM_OutputSignalScreen(benchmark::State& state) {
  Bench b;
  const auto& kind = kind_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    output_signal_screen(b.d, kind, static_cast<int>(state.range(1)),
                         static_cast<int>(state.range(2)));
    benchmark::ClobberMemory();
  }
}

void BM_NoiseScreen(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    NOISE1(b.d, b.d.MAXX, b.d.MAXY);
    benchmark::ClobberMemory();
  }
}

void BM_TitleScreen(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    COVER(b.d, b.d.MAXX, b.d.MAXY);
    benchmark::ClobberMemory();
  }
}

// Single pulses, and the largest packets the dialog accepts (10 pulses, period 5).
void PulseCases(benchmark::internal::Benchmark* bench) {
  // Each kind gets two {radio, N, T} cases, four in all.
  for (const int radio : {1, 0}) {
    bench->Args({radio, 1, 0});
    bench->Args({radio, 10, 5});
  }
}

void PulseCasesWithNoise(benchmark::internal::Benchmark* bench) {
  // The four cases of PulseCases, each with noise off (0) and on (1), make eight.
  for (const int radio : {1, 0}) {
    for (const int noise : {0, 1}) {
      bench->Args({radio, 1, 0, noise});
      bench->Args({radio, 10, 5, noise});
    }
  }
}

BENCHMARK(BM_SignalAndSpectrumScreen)->Apply(PulseCasesWithNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransferFunctionScreen)->Apply(PulseCases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutputSpectrumScreen)->Apply(PulseCases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutputSignalScreen)->Apply(PulseCases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoiseScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMillisecond);

}  // namespace
