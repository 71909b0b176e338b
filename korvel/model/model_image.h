#pragma once

#include <cstdint>
#include <span>

namespace korvel {

// Model files are written and read in records of this size.
inline constexpr std::uint32_t kModelFileRecord = 128;

// Checks the bytes of a model file before they are used: the header, then as
// many records as its block count says, each with a known type code, a block
// number of 1 to 9999 and an even length that covers its fixed fields, its
// inputs and its parameters, all of them inside `image`. A file written by
// anyone may hold anything; only an image that passes is walked.
bool model_image_sound(std::span<const std::uint8_t> image);

// Why an image is not sound, for a reader outside the program that names the
// fault; `record` counts from 1 (0 for the header).
enum class ImageFault : std::uint8_t {
  kNone,
  kNoHeader,        // shorter than the header
  kRecordOutside,   // a record's fixed fields or its length pass the end
  kBadBlockNumber,  // not 1 to 9999
  kUnknownType,     // no such type code
  kLengthTooShort,  // odd, or shorter than its fields and inputs
};
struct ImageCheck {
  ImageFault fault = ImageFault::kNone;
  int record = 0;
};
ImageCheck check_model_image(std::span<const std::uint8_t> image);

// The offset just past the last record of a sound image.
std::uint32_t model_image_end(std::span<const std::uint8_t> image);

}  // namespace korvel
