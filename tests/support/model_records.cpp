/*
 * Writes block records in stored layout straight into the store's free area and has the store take
 * them in. Also sets plot entries from decimal bounds.
 */
#include "tests/support/model_records.h"

#include <algorithm>
#include <string>

#include "korvel/model/catalogue.h"
#include "korvel/model/record.h"
#include "korvel/model/stored.h"
#include "tests/support/values.h"

namespace korvel::testing {

void add_record(ModelStore& store, std::int16_t number, std::string_view name,
                std::initializer_list<std::int16_t> inputs,
                std::initializer_list<double> parameters) {
  const auto match = catalogue::match_name(std::string(name) + ",");
  const std::uint8_t type = match->code;
  const int h = catalogue::header_size(type);
  // The length is the header of h two-byte units, plus two bytes per input number and four per
  // parameter. An INT with one input and one parameter takes 2h + 6 bytes.
  const int length =
      2 * h + 2 * static_cast<int>(inputs.size()) + 4 * static_cast<int>(parameters.size());
  std::uint8_t* p = store.free_area();
  // The zero fill covers every header byte that the stores below leave unset.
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

void set_plot(ModelStore& store, int entry, std::int16_t block, double minimum, double maximum) {
  store.set_plot_block(entry, block);
  store.set_plot_minimum(entry, r(minimum));
  store.set_plot_maximum(entry, r(maximum));
}

}  // namespace korvel::testing
