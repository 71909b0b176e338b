#pragma once

#include <optional>

namespace pelira {

struct ScreenMode {
  int width;
  int height;
};

// The mode from the room the page has for the picture when it loads, at most the largest
// side; nothing (and the page says why) when the room is below the smallest mode.
std::optional<ScreenMode> choose_page_mode();

}  // namespace pelira
