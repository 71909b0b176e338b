#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headless_session.h"
#include "pelira/core/frame_buffer.h"
#include "pelira/core/graph.h"
#include "pelira/core/key_map.h"
#include "pelira/core/key_waits.h"
#include "pelira/core/program.h"

namespace pelira {
namespace {

// The codes a key of a wait's list stands for: a named key, or a single character.
KeyCodes codes_of(std::string_view key) {
  for (const NamedKey& named : named_keys()) {
    if (named.name == key) return named.extended ? KeyCodes{0, named.code} : KeyCodes{named.code};
  }
  if (key.size() == 1) return KeyCodes{static_cast<unsigned char>(key[0])};
  return {};
}

std::vector<std::string_view> keys_of(const KeyWaitKeys& wait) {
  std::vector<std::string_view> keys;
  std::string_view rest = wait.keys;
  while (!rest.empty()) {
    const size_t blank = rest.find(' ');
    keys.push_back(rest.substr(0, blank));
    rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
  }
  return keys;
}

// Whether a page offers the key at this wait: as a button, or as a tap where any key goes on.
bool offered(KeyWait wait, const KeyCodes& codes) {
  for (const KeyWaitKeys& entry : key_waits()) {
    if (entry.wait != wait) continue;
    if (entry.any_key) return true;
    for (std::string_view key : keys_of(entry)) {
      if (codes_of(key) == codes) return true;
    }
  }
  return false;
}

// A script's keys, each with the wait the program announced before reading it.
class AnnouncedKeyboard : public Keyboard {
 public:
  struct Read {
    std::optional<KeyWait> wait;
    KeyCodes codes;
  };

  explicit AnnouncedKeyboard(std::vector<KeyCodes> keys) : keys_(std::move(keys)) {}
  void expect(KeyWait wait) override { announced_ = wait; }
  bool key_pressed() override { return keys_.key_pressed(); }
  int read_key() override {
    const int code = keys_.read_key();
    if (mid_key_) {
      reads.back().codes.push_back(code);
    } else {
      reads.push_back({announced_, {code}});
      announced_.reset();
    }
    mid_key_ = code == kExtendedKey;
    return code;
  }

  std::vector<Read> reads;

 private:
  ScriptKeyboard keys_;
  std::optional<KeyWait> announced_;
  bool mid_key_ = false;
};

TEST(KeyWaits, EveryListedKeyIsANamedKeyOrACharacter) {
  for (const KeyWaitKeys& wait : key_waits()) {
    for (std::string_view key : keys_of(wait)) EXPECT_FALSE(codes_of(key).empty()) << key;
  }
}

// The tour, and the pulse dialog corrected with Backspace and left with Esc: every key is read
// at an announced wait that offers it, so a page can drive the program by its buttons alone.
TEST(KeyWaits, EveryKeyOfASessionIsReadAtAnAnnouncedWaitThatOffersIt) {
  const std::vector<std::vector<std::string>> sessions = {
      {" ", "Enter", "Down", "Down", "Down", "Enter", "3", "Enter", "4", "Enter", " ", " ", " ",
       " ", "Esc", "Down", "Enter", " "},
      {" ", "Enter", "Down", "Enter", "7", "Backspace", "5", "Enter", "Esc", "Up", "Tab", "Esc",
       "Esc"},
  };
  for (const auto& session : sessions) {
    FrameBuffer screen(640, 480);
    Graph graph(screen);
    AnnouncedKeyboard keyboard(testing::key_script(session));
    run_demo(graph, keyboard);
    ASSERT_EQ(keyboard.reads.size(), session.size());
    EXPECT_EQ(keyboard.reads.front().wait, KeyWait::kAnyKey);  // the title
    for (size_t i = 0; i < session.size(); ++i) {
      const auto& read = keyboard.reads[i];
      ASSERT_TRUE(read.wait) << "key " << i + 1 << " (" << session[i] << ") was not announced";
      EXPECT_TRUE(offered(*read.wait, read.codes))
          << "key " << i + 1 << " (" << session[i] << ") is not offered by its wait";
    }
  }
}

}  // namespace
}  // namespace pelira
