#include "korvel/platform/web/web_machine.h"

#include "korvel/platform/web/page.h"

namespace korvel::platform {

WebMachine::WebMachine(CodePage page)
    : console_(page, video_,
               [this] {
                 serial_.flush();
                 printer_.flush();
               }),
      files_(page),
      machine_{console_, printer_,  serial_,       video_,
               files_,   calendar_, kMemorySizeKb, &unsaved_model_} {
  std::string letters;
  for (int byte = 0x80; byte <= 0xff; ++byte)
    letters += utf8_of(page, static_cast<unsigned char>(byte));
  page::show_code_page_letters(letters);
}

void PageUnsavedModelNotice::model_unsaved(bool unsaved) {
  page::model_unsaved(unsaved);
}

WebMachine::~WebMachine() {
  console_.flush();
  serial_.flush();
  printer_.flush();
}

}  // namespace korvel::platform
