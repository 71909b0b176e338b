// The dialog that asks for the number and the period of the pulses of a packet.
#include "pelira/core/pulse_dialog.h"

#include <string>

#include "pelira/core/frame.h"
#include "pelira/core/mik_text.h"

namespace pelira {

namespace {

constexpr size_t kFieldWidth = 2;

bool isAcceptedPeriod(int period) {
  return period >= 3 && period <= 5;
}
bool isAcceptedCount(int count) {
  return count >= 2 && count <= 10;
}

void drawPromptLine(Graph& g, int x, int y, std::string_view prompt, const std::string& field) {
  std::string line(prompt);
  line += field;
  g.outTextXY(x, y, line);
}

// Reads one field on the line of its prompt until Enter; false when Esc abandons it.
bool readField(Demo& d, int x, int y, std::string_view prompt, std::string& field) {
  for (;;) {
    d.KEY = d.keys.readKey();
    if (d.KEY == kKeyEsc) return false;
    d.g.setColor(kBlack);
    drawPromptLine(d.g, x, y, prompt, field);
    if (d.KEY == kKeyBackspace) {
      if (!field.empty()) field.pop_back();
    } else if (d.KEY != kKeyEnter && field.size() < kFieldWidth) {
      field += static_cast<char>(d.KEY);
    }
    d.g.setColor(kWhite);
    drawPromptLine(d.g, x, y, prompt, field);
    if (d.KEY == kKeyEnter) return true;
  }
}

}  // namespace

void MENU3(Demo& d, int& N, int& T) {
  constexpr std::string_view kCountPrompt = mik<"Брой на импулсите (2..10)=">();
  constexpr std::string_view kPeriodPrompt = mik<"Период на импулсите (3-5)timp=">();
  const int cx = d.MAXX / 2;
  const int cy = d.MAXY / 2;
  for (;;) {
    d.g.clearDevice();
    WIN(d.g, d.MAXX, d.MAXY);
    d.g.outTextXY(d.MAXX - 120, 10, mik<"Esc - изход">());
    d.g.outTextXY(40, 10, mik<"Enter - избор">());
    d.g.outTextXY(cx - 110, cy - 20, mik<"Изберете:">());
    d.g.outTextXY(cx - 110, cy, kCountPrompt);
    std::string N_STR;
    std::string T_STR;
    if (!readField(d, cx - 110, cy, kCountPrompt, N_STR)) break;
    d.g.outTextXY(cx - 110, cy + 20, kPeriodPrompt);
    if (!readField(d, cx - 110, cy + 20, kPeriodPrompt, T_STR)) break;
    const TextToInteger count = textToInteger(N_STR);
    const TextToInteger period = textToInteger(T_STR);
    N = count.value;
    T = period.value;
    if (isAcceptedPeriod(T) && isAcceptedCount(N) && period.errorPos == 0 && count.errorPos == 0) {
      break;
    }
  }
  d.g.clearDevice();
}

}  // namespace pelira
