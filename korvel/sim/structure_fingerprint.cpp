/*
 * Digests the model's layout with 64-bit FNV-1a. It takes the block count and end of records, then
 * for each record its bytes before the output field and its input list, then the sorted flag and,
 * when sorted, the execution order list. The result is never 0, so started_structure can keep 0
 * for no start run.
 */
#include "korvel/sim/structure_fingerprint.h"

#include "korvel/model/model_store.h"

namespace korvel::sim {
namespace {

class Fnv1a {
 public:
  void bytes(const std::uint8_t* p, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) {
      hash_ ^= p[i];
      hash_ *= 0x100000001B3ull;
    }
  }
  void word(std::uint32_t w) {
    // Low byte first, so the digest doesn't depend on the host's byte order.
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
                               static_cast<std::uint8_t>(w >> 16),
                               static_cast<std::uint8_t>(w >> 24)};
    bytes(b, 4);
  }
  std::uint64_t value() const { return hash_ == 0 ? 1 : hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

std::uint64_t structure_fingerprint(const ModelStore& store) {
  Fnv1a h;
  const std::uint8_t* image = store.image();
  h.word(static_cast<std::uint32_t>(store.block_count()));
  h.word(store.end_of_records());
  for (std::uint32_t at = ModelStore::first_record(); at < store.end_of_records();
       at = store.next_record(at)) {
    const std::uint8_t* r = image + at;
    const std::uint8_t type = r[record_offset::kType];
    h.bytes(r, record_offset::kOutput);
    if (catalogue::is_type(type)) {
      // Each input is two bytes, starting 2 * header_size bytes into the record; a record of
      // unknown type adds only its leading bytes.
      h.bytes(r + 2 * catalogue::header_size(type), 2u * r[record_offset::kInputCount]);
    }
  }
  h.word(store.sorted() ? 1 : 0);
  if (store.sorted()) {
    h.bytes(image + store.order_list_start(), store.order_list_end() - store.order_list_start());
  }
  return h.value();
}

}  // namespace korvel::sim
