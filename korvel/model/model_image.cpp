#include "korvel/model/model_image.h"

#include "korvel/model/catalogue.h"
#include "korvel/model/model_store.h"
#include "korvel/model/record.h"
#include "korvel/model/stored.h"

namespace korvel {
namespace {

constexpr std::uint32_t kFixedFields = record_offset::kOutput + 4;

// The length of the sound record at `offset`, 0 when it is not sound.
std::uint32_t sound_record_length(std::span<const std::uint8_t> image, std::uint32_t offset) {
  if (offset + kFixedFields > image.size()) return 0;
  const std::uint8_t* p = image.data() + offset;
  const std::int16_t number = load_i16(p + record_offset::kNumber);
  const std::uint8_t type = p[record_offset::kType];
  if (number < 1 || number > kMaxBlockNumber || !catalogue::is_type(type)) return 0;
  const std::uint32_t length = load_u16(p + record_offset::kLength);
  std::uint32_t fixed = 2 * static_cast<std::uint32_t>(catalogue::header_size(type)) +
                        2 * static_cast<std::uint32_t>(p[record_offset::kInputCount]);
  if (type != catalogue::kFnc) {
    fixed += 4 * static_cast<std::uint32_t>(catalogue::parameter_count(type));
  }
  if (length % 2 != 0 || length < fixed || offset + length > image.size()) return 0;
  return length;
}

}  // namespace

bool model_image_sound(std::span<const std::uint8_t> image) {
  if (image.size() < header_offset::kRecords) return false;
  const int count = load_u16(image.data() + header_offset::kBlockCount);
  std::uint32_t offset = header_offset::kRecords;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t length = sound_record_length(image, offset);
    if (length == 0) return false;
    offset += length;
  }
  return true;
}

std::uint32_t model_image_end(std::span<const std::uint8_t> image) {
  const int count = load_u16(image.data() + header_offset::kBlockCount);
  std::uint32_t offset = header_offset::kRecords;
  for (int i = 0; i < count; ++i)
    offset += load_u16(image.data() + offset + record_offset::kLength);
  return offset;
}

}  // namespace korvel
