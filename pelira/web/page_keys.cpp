/*
 * Hands the program's key tables to the page's script through Emscripten bridges. Each named and
 * passed key goes with the browser's name for it and its code. The ranges of typed ASCII and
 * Cyrillic letters go with the byte of the first letter. Each wait goes with the keys it accepts.
 * A wait is then announced by its number alone, which the page matches against these lists.
 */
#include "pelira/web/page_keys.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include <emscripten.h>

#include "pelira/core/key_map.h"
#include "pelira/core/key_waits.h"
#include "pelira/core/mik_text.h"

namespace {

// An extended key reaches the page as the two-code sequence 0 then code; any other key reaches it
// as the single code.
EM_JS(void, pelira_page_add_key,
      (const char* name, const char* browser_name, int code, int extended), {
        Module.peliraPage.addKey(UTF8ToString(name), UTF8ToString(browser_name),
                                 extended ? [ 0, code ] : [code]);
      });
EM_JS(void, pelira_page_set_typed,
      (int first_ascii, int last_ascii, int first_letter, int last_letter, int first_byte), {
        Module.peliraPage.setTyped({
          firstAscii : first_ascii,
          lastAscii : last_ascii,
          firstLetter : first_letter,
          lastLetter : last_letter,
          firstLetterByte : first_byte
        });
      });
// The wait's keys cross the bridge as one space-separated string, and the page splits them back
// into a list.
EM_JS(void, pelira_page_add_wait, (int wait, int any_key, const char* keys),
      { Module.peliraPage.addWait(wait, Boolean(any_key), UTF8ToString(keys).split(' ')); });
EM_JS(void, pelira_page_expect, (int wait), { Module.peliraPage.expect(wait); });

// The browser's name of a key (KeyboardEvent.key) where it differs from the program's.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kBrowserNames{{
    {"Esc", "Escape"},
    {"Up", "ArrowUp"},
    {"Down", "ArrowDown"},
    {"Left", "ArrowLeft"},
    {"Right", "ArrowRight"},
}};

// A name missing from the table is returned unchanged, so only keys whose browser names differ
// need an entry.
std::string_view browser_name(std::string_view name) {
  for (const auto& [ours, browsers] : kBrowserNames) {
    if (ours == name) return browsers;
  }
  return name;
}

}  // namespace

namespace pelira {

void hand_keys_to_page() {
  // Both tables go through the same loop. The std::string copies make each string_view name
  // NUL-terminated for the C string the bridge reads.
  for (const auto keys : {named_keys(), passed_keys()}) {
    for (const NamedKey& key : keys) {
      pelira_page_add_key(std::string(key.name).c_str(),
                          std::string(browser_name(key.name)).c_str(), key.code,
                          key.extended ? 1 : 0);
    }
  }
  pelira_page_set_typed(kFirstTypedAscii, kLastTypedAscii, kFirstCyrillicLetter,
                        kLastCyrillicLetter, kFirstCyrillicMikByte);
  // Each wait travels as its integer value. show_wait_on_page sends the same number later, so both
  // sides must use one numbering.
  for (const KeyWaitKeys& wait : key_waits()) {
    pelira_page_add_wait(static_cast<int>(wait.wait), wait.any_key ? 1 : 0,
                         std::string(wait.keys).c_str());
  }
}

void show_wait_on_page(KeyWait wait) {
  pelira_page_expect(static_cast<int>(wait));
}

}  // namespace pelira
