#include "korvel/platform/web/web_machine.h"

namespace korvel::platform {

WebMachine::WebMachine(CodePage page)
    : console_(page, video_,
               [this] {
                 serial_.flush();
                 printer_.flush();
               }),
      files_(page),
      machine_{console_, printer_, serial_, video_, files_, calendar_} {}

WebMachine::~WebMachine() {
  console_.flush();
  serial_.flush();
  printer_.flush();
}

}  // namespace korvel::platform
