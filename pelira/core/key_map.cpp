/*
 * Keeps both key tables in function-local constexpr arrays, so each returned span points at static
 * storage that lasts for the whole program. Extended entries carry the scan code that is read
 * after a 0 code; the others carry the character code itself.
 */
#include "pelira/core/key_map.h"

#include <array>

#include "pelira/core/keyboard.h"

namespace pelira {

std::span<const NamedKey> named_keys() {
  static constexpr std::array kNamed{
      NamedKey{"Enter", kKeyEnter, false}, NamedKey{"Esc", kKeyEsc, false},
      NamedKey{"Tab", kKeyTab, false},     NamedKey{"Backspace", kKeyBackspace, false},
      NamedKey{"Up", kScanUp, true},       NamedKey{"Down", kScanDown, true},
  };
  return kNamed;
}

std::span<const NamedKey> passed_keys() {
  static constexpr std::array kPassed{
      NamedKey{"Left", kScanLeft, true},     NamedKey{"Right", kScanRight, true},
      NamedKey{"Home", kScanHome, true},     NamedKey{"End", kScanEnd, true},
      NamedKey{"PageUp", kScanPageUp, true}, NamedKey{"PageDown", kScanPageDown, true},
      NamedKey{"Insert", kScanInsert, true}, NamedKey{"Delete", kScanDelete, true},
  };
  return kPassed;
}

}  // namespace pelira
