/*
 * Turns keys from a UTF-8 keyboard into the bytes of one line in the current code page, echoing
 * each key's effect; bytes of a multi-byte character pass through the decoder first.
 */
#include "korvel/platform/line_editor.h"

namespace korvel::platform {
namespace {

constexpr char kBell = '\a';
constexpr char kBackspace = '\b';
constexpr char kDelete = 0x7F;

}  // namespace

bool LineEditor::take_key(char key, LineEcho& echo) {
  const auto byte = static_cast<unsigned char>(key);
  // Once a sequence has begun, every byte goes to the decoder, even an ASCII one, so that it can
  // report the break.
  if (byte >= 0x80 || in_sequence_) {
    const auto state = decoder_.feed(byte);
    in_sequence_ = state == Utf8Decoder::State::kMore;
    if (in_sequence_) return false;
    if (state == Utf8Decoder::State::kDone) {
      if (const auto stored = byte_for(page_, decoder_.character())) {
        store(static_cast<char>(*stored), echo);
      } else {
        echo.echo(kBell);
      }
      return false;
    }
    // A broken sequence rings; an ASCII byte that broke it still counts.
    echo.echo(kBell);
    // Only an ASCII byte falls through to be handled as a key.
    if (byte >= 0x80) return false;
  }
  if (key == '\r' || key == '\n') {
    echo.echo('\r');
    return true;
  }
  if (key == kBackspace || key == kDelete) {
    if (!line_.empty()) {
      line_.pop_back();
      echo.erase_last();
    }
    return false;
  }
  // Other control bytes below 20h are ignored without any echo.
  if (byte >= 0x20) store(key, echo);
  return false;
}

void LineEditor::store(char byte, LineEcho& echo) {
  // With max 3 and "abc" typed, a fourth character rings the bell and is not stored.
  if (line_.size() >= max_) {
    echo.echo(kBell);
    return;
  }
  line_.push_back(byte);
  echo.echo(byte);
}

}  // namespace korvel::platform
