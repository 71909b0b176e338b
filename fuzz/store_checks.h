#pragma once

// Checks shared by the fuzz targets: a failed check aborts, which libFuzzer
// reports as a crash with the input that caused it.
#include <cstdint>
#include <cstdlib>

#include "korvel/model/listing.h"
#include "korvel/model/model_store.h"
#include "korvel/text/text_io.h"

namespace korvel::fuzzing {

inline void check(bool ok) {
  if (!ok) std::abort();
}

// The records walk to the end of records, each of a known type and an even
// length, and the bytes above the store top are untouched.
inline void check_store(const ModelStore& store) {
  std::uint32_t offset = ModelStore::first_record();
  for (int i = 0; i < store.block_count(); ++i) {
    const std::uint8_t* p = store.image() + offset;
    check(catalogue::is_type(p[record_offset::kType]));
    const std::uint32_t length = load_u16(p + record_offset::kLength);
    check(length >= 10 && length % 2 == 0);
    offset += length;
    check(offset <= store.store_top());
  }
  check(offset == store.end_of_records());
  for (std::uint32_t b = store.store_top(); b < store.store_top() + kImageSlack; ++b) {
    check(store.image()[b] == 0);
  }
}

inline void list_everything(TextIo& io, ModelStore& store) {
  print_block_range(io, store, 1, 32767);
  print_plot_blocks(io, store);
  print_timing_data(io, store);
}

}  // namespace korvel::fuzzing
