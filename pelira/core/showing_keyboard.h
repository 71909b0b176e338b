#pragma once

#include <utility>
#include <vector>

#include "pelira/core/display.h"
#include "pelira/core/frame_buffer.h"
#include "pelira/core/keyboard.h"

namespace pelira {

// The keyboard the program reads: whenever it starts waiting for a key, the picture is first
// shown on every display, in their order. The two codes of a key without a character are one
// wait.
class ShowingKeyboard : public Keyboard {
 public:
  ShowingKeyboard(const FrameBuffer& picture, Keyboard& keys, std::vector<Display*> displays)
      : picture_(picture), keys_(keys), displays_(std::move(displays)) {}

  int read_key() override;
  bool key_pressed() override { return keys_.key_pressed(); }
  void expect(KeyWait wait) override { keys_.expect(wait); }

 private:
  const FrameBuffer& picture_;
  Keyboard& keys_;
  std::vector<Display*> displays_;
  bool mid_key_ = false;
};

}  // namespace pelira
