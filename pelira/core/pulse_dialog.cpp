// The dialog that asks for the number and the period of the pulses of a packet.
#include "pelira/core/pulse_dialog.h"

#include <string>

#include "pelira/core/frame.h"
#include "pelira/core/key_waits.h"
#include "pelira/core/mik_text.h"

namespace pelira {

namespace {

// Two characters are enough, since counts reach 10 and periods reach 5; any further digits are
// dropped.
constexpr size_t kFieldWidth = 2;

bool is_accepted_period(int period) {
  return period >= 3 && period <= 5;
}
bool is_accepted_count(int count) {
  return count >= 2 && count <= 10;
}

void draw_prompt_line(Graph& g, int x, int y, std::string_view prompt, const std::string& field) {
  std::string line(prompt);
  line += field;
  g.out_text_xy(x, y, line);
}

// Reads one field on the line of its prompt until Enter; false when Esc abandons it.
bool read_field(Demo& d, int x, int y, std::string_view prompt, std::string& field) {
  for (;;) {
    d.KEY = await_key(d.keys, KeyWait::kField);
    if (d.KEY == kKeyEsc) return false;
    // Redrawing the old line in black erases it before the field changes, so a removed character
    // disappears when the line is redrawn in white.
    d.g.set_color(kBlack);
    draw_prompt_line(d.g, x, y, prompt, field);
    if (d.KEY == kKeyBackspace) {
      if (!field.empty()) field.pop_back();
    } else if (d.KEY != kKeyEnter && field.size() < kFieldWidth) {
      // Any key other than Enter, Esc and Backspace is stored as a character while there is room.
      field += static_cast<char>(d.KEY);
    }
    d.g.set_color(kWhite);
    draw_prompt_line(d.g, x, y, prompt, field);
    if (d.KEY == kKeyEnter) return true;
  }
}

}  // namespace

// The dialog restarts on a cleared screen until both values pass. It ends only on valid input or
// on Esc, and Esc leaves d.KEY at Esc for MENU1.
void MENU3(Demo& d, int& N, int& T) {
  constexpr std::string_view kCountPrompt = mik<"Брой на импулсите (2..10)=">();
  constexpr std::string_view kPeriodPrompt = mik<"Период на импулсите (3-5)timp=">();
  const int cx = d.MAXX / 2;
  const int cy = d.MAXY / 2;
  for (;;) {
    d.g.clear_device();
    WIN(d.g, d.MAXX, d.MAXY);
    d.g.out_text_xy(d.MAXX - 120, 10, mik<"Esc - изход">());
    d.g.out_text_xy(40, 10, mik<"Enter - избор">());
    d.g.out_text_xy(cx - 110, cy - 20, mik<"Изберете:">());
    d.g.out_text_xy(cx - 110, cy, kCountPrompt);
    std::string N_STR;
    std::string T_STR;
    // Esc in either field leaves N and T as they were, because they are assigned only after both
    // fields are read.
    if (!read_field(d, cx - 110, cy, kCountPrompt, N_STR)) break;
    d.g.out_text_xy(cx - 110, cy + 20, kPeriodPrompt);
    if (!read_field(d, cx - 110, cy + 20, kPeriodPrompt, T_STR)) break;
    const TextToInteger count = text_to_integer(N_STR);
    const TextToInteger period = text_to_integer(T_STR);
    // N and T are written even when the values are rejected and the loop repeats.
    N = count.value;
    T = period.value;
    if (is_accepted_period(T) && is_accepted_count(N) && period.error_pos == 0 &&
        count.error_pos == 0) {
      break;
    }
  }
  d.g.clear_device();
}

}  // namespace pelira
