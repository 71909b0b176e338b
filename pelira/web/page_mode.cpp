/*
 * Picks the screen mode from the room the page reports, clamping each side to kMaxScreenSide. When
 * the room is below the smallest mode, it asks the page to say so and gives no mode.
 */
#include "pelira/web/page_mode.h"

#include <algorithm>

#include <emscripten.h>

#include "pelira/core/mode_limits.h"

namespace {

EM_JS(int, pelira_page_room_width, (), { return Module.peliraPage.room().width; });
EM_JS(int, pelira_page_room_height, (), { return Module.peliraPage.room().height; });
EM_JS(void, pelira_page_too_small, (int width, int height),
      { Module.peliraPage.tooSmall(width, height); });

}  // namespace

namespace pelira {

std::optional<ScreenMode> choose_page_mode() {
  const ScreenMode mode{std::min(pelira_page_room_width(), kMaxScreenSide),
                        std::min(pelira_page_room_height(), kMaxScreenSide)};
  // Either side alone below its minimum is enough to refuse; the page is told both minimum sides.
  if (mode.width < kMinScreenWidth || mode.height < kMinScreenHeight) {
    pelira_page_too_small(kMinScreenWidth, kMinScreenHeight);
    return std::nullopt;
  }
  return mode;
}

}  // namespace pelira
