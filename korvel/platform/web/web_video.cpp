#include "korvel/platform/web/web_video.h"

#include "korvel/platform/web/page.h"

namespace korvel::platform {

void WebVideo::enter_graphics() {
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
  page::show_picture(memory_.data(), memory_.size(), graphics_);
}

}  // namespace korvel::platform
