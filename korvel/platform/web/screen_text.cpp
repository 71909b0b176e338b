/*
 * Makes the transcript by copying bytes below 80h and turning each byte from 80h up into its UTF-8
 * form through the code page; the reserve is only a lower bound, since those bytes can grow.
 */
#include "korvel/platform/web/screen_text.h"

namespace korvel::platform {

std::string transcript_text(CodePage page, std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text.push_back(c);
    } else {
      text += utf8_of(page, byte);
    }
  }
  return text;
}

}  // namespace korvel::platform
