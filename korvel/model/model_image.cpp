/*
 * Checks a model file's bytes before they are walked. check_model_image reads the block count from
 * the header, then tests one record at a time with record_fault and steps to the next record by
 * that record's stored length. It stops at the first fault and reports which record it was,
 * counting from 1. model_image_sound reduces this to yes or no. model_image_end repeats the same
 * walk with no checks, so it relies on an image that has already passed.
 */
#include "korvel/model/model_image.h"

#include "korvel/model/catalogue.h"
#include "korvel/model/model_store.h"
#include "korvel/model/record.h"
#include "korvel/model/stored.h"

namespace korvel {
namespace {

// The bytes that must lie inside the image before any field can be read: number, type, input
// count, length and the 4-byte output. With kOutput at 6 this is 10.
constexpr std::uint32_t kFixedFields = record_offset::kOutput + 4;

// The fault of the record at `offset`, kNone when it is sound.
ImageFault record_fault(std::span<const std::uint8_t> image, std::uint32_t offset) {
  if (offset + kFixedFields > image.size()) return ImageFault::kRecordOutside;
  const std::uint8_t* p = image.data() + offset;
  const std::int16_t number = load_i16(p + record_offset::kNumber);
  const std::uint8_t type = p[record_offset::kType];
  if (number < 1 || number > kMaxBlockNumber) return ImageFault::kBadBlockNumber;
  if (!catalogue::is_type(type)) return ImageFault::kUnknownType;
  const std::uint32_t length = load_u16(p + record_offset::kLength);
  // For a type with header size 5, 2 inputs and 3 parameters, this gives 10 + 4 + 12 = 26 bytes.
  // FNC adds no parameters here because its table length varies.
  std::uint32_t fixed = 2 * static_cast<std::uint32_t>(catalogue::header_size(type)) +
                        2 * static_cast<std::uint32_t>(p[record_offset::kInputCount]);
  if (type != catalogue::kFnc) {
    fixed += 4 * static_cast<std::uint32_t>(catalogue::parameter_count(type));
  }
  if (length % 2 != 0 || length < fixed) return ImageFault::kLengthTooShort;
  // Checked last so the walk's next offset, offset + length, still lies inside the image.
  if (offset + length > image.size()) return ImageFault::kRecordOutside;
  return ImageFault::kNone;
}

}  // namespace

ImageCheck check_model_image(std::span<const std::uint8_t> image) {
  if (image.size() < header_offset::kRecords) return {ImageFault::kNoHeader, 0};
  const int count = load_u16(image.data() + header_offset::kBlockCount);
  std::uint32_t offset = header_offset::kRecords;
  for (int i = 0; i < count; ++i) {
    const ImageFault fault = record_fault(image, offset);
    if (fault != ImageFault::kNone) return {fault, i + 1};
    offset += load_u16(image.data() + offset + record_offset::kLength);
  }
  return {};
}

bool model_image_sound(std::span<const std::uint8_t> image) {
  return check_model_image(image).fault == ImageFault::kNone;
}

// Reads lengths with no bounds checks, so call it only on an image that check_model_image
// accepted.
std::uint32_t model_image_end(std::span<const std::uint8_t> image) {
  const int count = load_u16(image.data() + header_offset::kBlockCount);
  std::uint32_t offset = header_offset::kRecords;
  for (int i = 0; i < count; ++i)
    offset += load_u16(image.data() + offset + record_offset::kLength);
  return offset;
}

}  // namespace korvel
