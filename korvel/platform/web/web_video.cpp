/*
 * Keeps the graphics mode and a changed flag; settle redraws only after a mode switch or refresh,
 * sending RGBA from the CGA memory or an empty picture in text mode.
 */
#include "korvel/platform/web/web_video.h"

#include "korvel/platform/cga_picture.h"
#include "korvel/platform/web/page.h"

namespace korvel::platform {

void WebVideo::enter_graphics() {
  // Clears picture memory so each new graphics screen starts blank.
  memory_.fill(0);
  graphics_ = true;
  changed_ = true;
}

void WebVideo::leave_graphics() {
  graphics_ = false;
  changed_ = true;
}

void WebVideo::settle() {
  if (!changed_) return;
  changed_ = false;
  if (graphics_) {
    cga_rgba(memory_, rgba_);
  } else {
    rgba_.clear();
  }
  page::show_picture(rgba_, graphics_);
}

}  // namespace korvel::platform
