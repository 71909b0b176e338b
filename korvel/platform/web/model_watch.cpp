/*
 * Passes the model image to the page only when it differs from the last one passed, or when none
 * has been passed yet.
 */
#include "korvel/platform/web/model_watch.h"

#include <algorithm>

#include "korvel/platform/web/page.h"

namespace korvel::platform {

void ModelWatch::show_if_changed() {
  if (!image_) return;
  const std::span<const std::uint8_t> image = image_();
  // The four-iterator std::equal also compares lengths; any_shown_ lets the first image go out
  // even when it is empty.
  if (any_shown_ && std::equal(image.begin(), image.end(), shown_.begin(), shown_.end())) return;
  shown_.assign(image.begin(), image.end());
  any_shown_ = true;
  page::show_model(image);
}

}  // namespace korvel::platform
