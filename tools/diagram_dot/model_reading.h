#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "korvel/model/model_store.h"

namespace korvel::diagram {

// A model file as F at the start menu takes it: whole 128-byte records only,
// refused when it would not fit the store or its records do not match its
// block count. `refusal` says why when `model` is empty.
struct ReadModel {
  std::optional<ModelStore> model;
  std::string refusal;
};

ReadModel read_model_file(std::span<const std::uint8_t> bytes);

}  // namespace korvel::diagram
