/*
 * Lists the keys each KeyWait accepts, and pairs the announcement with the read so that every
 * read_key made through await_key comes after an expect.
 */
#include "pelira/core/key_waits.h"

#include <array>

namespace pelira {

std::span<const KeyWaitKeys> key_waits() {
  static constexpr std::array kWaits{
      KeyWaitKeys{KeyWait::kAnyKey, true, "Enter"},
      KeyWaitKeys{KeyWait::kAnyKeyOrEsc, true, "Enter Esc"},
      KeyWaitKeys{KeyWait::kMenu, false, "Up Down Tab Enter Esc"},
      // The pulse dialog's fields are small whole numbers.
      KeyWaitKeys{KeyWait::kField, false, "0 1 2 3 4 5 6 7 8 9 Backspace Enter Esc"},
  };
  return kWaits;
}

int await_key(Keyboard& keys, KeyWait wait) {
  keys.expect(wait);
  return keys.read_key();
}

}  // namespace pelira
