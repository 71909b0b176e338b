#pragma once

namespace pelira {

// Key codes as the program reads them: a character, or 0 followed by a scan code.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEsc = 27;
inline constexpr int kExtendedKey = 0;
inline constexpr int kScanUp = 72;
inline constexpr int kScanDown = 80;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanHome = 71;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanPageUp = 73;
inline constexpr int kScanPageDown = 81;
inline constexpr int kScanInsert = 82;
inline constexpr int kScanDelete = 83;

// What a screen waits for (key_waits.h lists the keys of each); a keyboard that shows them,
// as the web page does, learns it before the wait.
enum class KeyWait { kAnyKey, kAnyKeyOrEsc, kMenu, kField };

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for a key; a key without a character gives 0, and its scan code at the next call.
  virtual int read_key() = 0;
  // Whether a key is waiting, without waiting.
  virtual bool key_pressed() = 0;
  // Told before a wait what the screen accepts; most keyboards have no use for it.
  virtual void expect(KeyWait /*wait*/) {}
};

// Thrown where the program ends without returning through its menus: the key script ran
// out, or the window was closed.
struct ProgramEnd {
  int exit_code;
};

}  // namespace pelira
