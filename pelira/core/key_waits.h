#pragma once

#include <span>
#include <string_view>

#include "pelira/core/keyboard.h"

namespace pelira {

// The keys a wait takes, as named keys (key_map.h) or single characters separated by blanks;
// `any_key` when every key goes on (the named ones are then the usual choice).
struct KeyWaitKeys {
  KeyWait wait;
  bool any_key;
  std::string_view keys;
};

std::span<const KeyWaitKeys> key_waits();

// Tells the keyboard what the screen waits for, then reads a key.
int await_key(Keyboard& keys, KeyWait wait);

}  // namespace pelira
