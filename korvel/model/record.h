#pragma once

#include <cstdint>

#include "korvel/model/stored.h"

namespace korvel {

// Offsets of the fixed fields of a block record.
namespace record_offset {
inline constexpr int kNumber = 0;      // 16-bit signed
inline constexpr int kType = 2;        // 8-bit type code
inline constexpr int kInputCount = 3;  // 8-bit
inline constexpr int kLength = 4;      // 16-bit, whole record, even
inline constexpr int kOutput = 6;      // real
inline constexpr int kWorkArea = 10;   // (H - 5) 16-bit words
}  // namespace record_offset

// A view of one block record in the store's byte image. `header_words` is the
// type's header size H from the catalogue.
class RecordView {
 public:
  RecordView(std::uint8_t* start, int header_words) : p_(start), h_(header_words) {}

  std::uint8_t* start() const { return p_; }
  std::int16_t number() const { return load_i16(p_ + record_offset::kNumber); }
  std::uint8_t type() const { return p_[record_offset::kType]; }
  int input_count() const { return p_[record_offset::kInputCount]; }
  int length() const { return load_u16(p_ + record_offset::kLength); }

  Real output() const { return load_real(p_ + record_offset::kOutput); }
  void set_output(Real r) const { store_real(p_ + record_offset::kOutput, r); }

  std::uint8_t* work_area() const { return p_ + record_offset::kWorkArea; }
  Real work(int i) const { return load_real(work_area() + 4 * i); }
  void set_work(int i, Real r) const { store_real(work_area() + 4 * i, r); }

  std::uint8_t* inputs() const { return p_ + 2 * h_; }
  std::int16_t input(int i) const { return load_i16(inputs() + 2 * i); }

  std::uint8_t* parameters() const { return inputs() + 2 * input_count(); }
  Real parameter(int i) const { return load_real(parameters() + 4 * i); }
  void set_parameter(int i, Real r) const { store_real(parameters() + 4 * i, r); }

 private:
  std::uint8_t* p_;
  int h_;
};

}  // namespace korvel
