/*
 * Builds the web machine around the page. The console gets the video and two callbacks. The first
 * flushes the serial and printer files and calls the model watch's show_if_changed. The second
 * moves the file store to a newly chosen code page and sends that page's letters again. Machine is
 * then wired to every device and the two page notices.
 */
#include "korvel/platform/web/web_machine.h"

#include "korvel/platform/web/page.h"

namespace korvel::platform {
namespace {

// The page takes only file names the program can type, and redraws the
// screen when these letters change.
void show_letters(CodePage page) {
  std::string letters;
  for (int byte = 0x80; byte <= 0xff; ++byte)
    letters += utf8_of(page, static_cast<unsigned char>(byte));
  page::show_code_page_letters(letters);
}

}  // namespace

WebMachine::WebMachine(CodePage page)
    : console_(
          page, video_,
          [this] {
            serial_.flush();
            printer_.flush();
            model_watch_.show_if_changed();
          },
          [this](CodePage chosen) {
            files_.set_code_page(chosen);
            show_letters(chosen);
          }),
      files_(page),
      machine_{console_,  printer_,      serial_,         video_,        files_,
               calendar_, kMemorySizeKb, &unsaved_model_, &drawn_points_} {
  show_letters(page);
}

void PageUnsavedModelNotice::model_unsaved(bool unsaved) {
  page::model_unsaved(unsaved);
}

void PageDrawnPoints::run_begun(std::string_view heading) {
  page::drawn_run_begun(heading);
}

void PageDrawnPoints::point_drawn(std::string_view record) {
  page::point_drawn(record);
}

WebMachine::~WebMachine() {
  // Runs before any member is destroyed, so the console, serial and printer can still write out
  // what they hold.
  console_.flush();
  serial_.flush();
  printer_.flush();
}

}  // namespace korvel::platform
