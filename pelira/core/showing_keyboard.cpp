/*
 * Shows the picture before each new wait, but not between the two codes of an extended key.
 */
#include "pelira/core/showing_keyboard.h"

namespace pelira {

int ShowingKeyboard::read_key() {
  if (!mid_key_) {
    for (Display* display : displays_) display->show(picture_);
  }
  const int code = keys_.read_key();
  mid_key_ = code == kExtendedKey;
  return code;
}

}  // namespace pelira
