#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace korvel::platform {

// Hands the page the program's model image (as a model file would hold it)
// whenever the program waits for the user and the image differs from what
// the page last got, so that the page's diagram follows the model. A key
// typed costs one comparison of the image; the page hears only of changes.
class ModelWatch {
 public:
  using Image = std::function<std::span<const std::uint8_t>()>;

  void watch(Image image) { image_ = std::move(image); }
  void show_if_changed();

 private:
  Image image_;
  std::vector<std::uint8_t> shown_;
  bool any_shown_ = false;
};

}  // namespace korvel::platform
