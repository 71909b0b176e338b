#pragma once

#include <cstdint>
#include <span>

namespace korvel {

// Checks the bytes of a model file before they are used: the header, then as
// many records as its block count says, each with a known type code, a block
// number of 1 to 9999 and an even length that covers its fixed fields, its
// inputs and its parameters, all of them inside `image`. A file written by
// anyone may hold anything; only an image that passes is walked.
bool model_image_sound(std::span<const std::uint8_t> image);

// The offset just past the last record of a sound image.
std::uint32_t model_image_end(std::span<const std::uint8_t> image);

}  // namespace korvel
