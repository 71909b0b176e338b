#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "korvel/platform/code_page.h"
#include "tools/printout_reader/printed_page.h"

namespace korvel::tools {

// A printer file read as a nine-needle dot-matrix printer with ESC/P's
// commands would have printed it, sheet by sheet. Any bytes give pages of
// whatever text they hold; memory is one sheet whatever the input, and the
// number of sheets and of characters on a sheet are capped so that a damaged
// or endless input ends.
class PrintoutReader {
 public:
  using PageSink = std::function<void(const PrintedPage&)>;
  static constexpr int kMaxPages = 2000;
  static constexpr std::size_t kMaxCharactersPerPage = 40000;

  PrintoutReader(Paper paper, platform::CodePage page, PageSink sink);

  // Takes the next bytes; false once the page cap is reached (the rest of
  // the input is not read).
  bool feed(std::string_view bytes);
  // Finishes the last sheet (a sheet with nothing on it only when it is the
  // first and the input was empty of print).
  void finish();

  int pages() const { return pages_; }
  // ESC and the byte after it that the printer would not understand.
  long unknown_escapes() const { return unknown_escapes_; }
  // A sequence cut off by the input's end.
  bool cut_off() const { return state_ != State::kText || image_left_ > 0; }
  // Characters beyond a sheet's cap, not drawn.
  long dropped_characters() const { return dropped_characters_; }
  bool page_cap_reached() const { return pages_ >= kMaxPages; }

 private:
  enum class State { kText, kEscape, kSpacing, kImageLow, kImageHigh, kImage };

  void take(unsigned char byte);
  void text_byte(unsigned char byte);
  void escape_byte(unsigned char byte);
  void image_byte(unsigned char byte);
  void strike(unsigned char byte);
  void line_feed(int dots);
  void form_feed();
  void start_page();
  void end_page();

  PaperSize size_;
  platform::CodePage code_page_;
  PageSink sink_;
  PrintedPage sheet_;
  bool sheet_used_ = false;
  bool broke_at_length_ = false;
  State state_ = State::kText;
  int x_ = 0;
  int y_ = 0;
  int line_spacing_ = 12;  // 1/6 inch until ESC 2 takes the one ESC A set
  int set_spacing_ = 12;
  int image_low_ = 0;
  long image_left_ = 0;
  int pages_ = 0;
  long unknown_escapes_ = 0;
  long dropped_characters_ = 0;
};

}  // namespace korvel::tools
