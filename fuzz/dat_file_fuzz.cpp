// Takes arbitrary bytes as the data file of DAT blocks: the first byte picks
// the column P1 of one block (0 to 5) and the step, the rest is the file.
// The model (two DAT blocks and their sum) runs from the start and then
// proceeds, each time reading the file from its first record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "fuzz/program_harness.h"
#include "korvel/model/sorting.h"
#include "korvel/real/real_integer.h"
#include "korvel/shell/file_state.h"
#include "korvel/sim/routine_table.h"
#include "korvel/sim/run_driver.h"

namespace {

void add_block(korvel::ModelStore& model, std::int16_t number, std::uint8_t type,
               std::uint8_t header_words, std::initializer_list<std::int16_t> inputs,
               std::initializer_list<korvel::Real> parameters) {
  std::uint8_t* p = model.free_area();
  const auto length =
      static_cast<std::uint16_t>(2 * header_words + 2 * inputs.size() + 4 * parameters.size());
  std::fill(p, p + length, std::uint8_t{0});
  korvel::store_i16(p, number);
  p[2] = type;
  p[3] = static_cast<std::uint8_t>(inputs.size());
  korvel::store_u16(p + 4, length);
  std::uint8_t* at = p + 2 * header_words;
  for (std::int16_t n : inputs) korvel::store_i16(std::exchange(at, at + 2), n);
  for (korvel::Real r : parameters) korvel::store_real(std::exchange(at, at + 4), r);
  model.add_built_record();
}

}  // namespace

// The model (two DAT blocks and their sum, X the time, Y1 the sum) in a
// fresh program; each input sets the column of block 1 and the step.
struct DatModel {
  std::unique_ptr<korvel::fuzzing::Harness> harness = korvel::fuzzing::fresh_harness();
  korvel::fuzzing::Harness& h = *harness;
  korvel::ModelStore& model = h.program.model;
  korvel::sim::RunDriver driver{model, h.program.run, {}, korvel::sim::step_for};

  DatModel() {
    using korvel::Real;
    constexpr std::uint8_t kDat = 63, kSum = 26, kDatHeader = 16, kPlainHeader = 5;
    model.new_model();
    add_block(model, 1, kDat, kDatHeader, {}, {Real()});
    add_block(model, 2, kDat, kDatHeader, {}, {korvel::real_constants::kOne});
    add_block(model, 3, kSum, kPlainHeader, {1, 2}, {});
    model.set_final_time(Real::from_bits(0x41800000));  // 8
    model.set_plot_block(0, 0);
    model.set_plot_minimum(0, Real());
    model.set_plot_maximum(0, Real::from_bits(0x42000000));  // 16
    model.set_plot_block(1, 3);
    korvel::sort_model(model, h.program.text);
  }
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using korvel::Real;
  if (size == 0) return 0;
  const auto m = std::make_unique<DatModel>();
  korvel::ModelStore& model = m->model;
  korvel::sim::RunState& run = m->h.program.run;
  const Real column = korvel::from_integer(static_cast<std::int16_t>(data[0] % 6));
  model.record(model.find(1)->offset).set_parameter(0, column);
  // A step of 1/4 or 1.
  model.set_delta((data[0] & 0x80) != 0 ? Real::from_bits(0x3F000000)
                                        : korvel::real_constants::kOne);
  m->h.files.put("D", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  for (auto mode : {korvel::sim::RunMode::kStart, korvel::sim::RunMode::kProceed}) {
    korvel::DataFile file(m->h.files.open("D"));
    run.data_reader.source = &file;
    m->driver.run(mode, 0);
    run.data_reader.source = nullptr;
  }
  return 0;
}
