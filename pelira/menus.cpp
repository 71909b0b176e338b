/*
 * Draws the cover, the main menu and the signal menu, and turns keys into moves of a highlight
 * frame and into the screens the items open. The main menu keeps its position in d.KK and its step
 * in d.CC; the signal menu keeps both in locals. Positions are multiples of kItemStep. A move
 * erases the old frame by redrawing it in black, and the next pass draws the new frame. Enter on
 * an item runs its screens and then counts as Tab, so on return the highlight moves one item on in
 * the current direction.
 */
#include "pelira/menus.h"

#include <cstdlib>

#include "pelira/frame.h"
#include "pelira/mik_text.h"
#include "pelira/screens.h"

namespace pelira {

namespace {

// Right-edge adjustments of the highlight frames, by item (position / 20).
constexpr int kMainMenuAdjust[] = {-55, -5, -75, -60};
// Indexed by K / 20 for K from 0 to 80, whereas the main menu's positions start at 20.
constexpr int kSignalMenuAdjust[] = {0, -20, 55, 40, -120};

constexpr int kItemStep = 20;
constexpr int kMainExitItem = 80;
constexpr int kSignalExitItem = 80;

bool movesHighlight(int key) {
  return key == kKeyTab || key == kScanUp || key == kScanDown;
}

// Up turns the step upwards; Down and Tab turn it downwards.
void steer(int key, int& step) {
  if (key == kScanUp) step = -std::abs(step);
  if (key == kScanDown || key == kKeyTab) step = std::abs(step);
}

void drawMainMenu(Demo& d) {
  const int cx = d.MAXX / 2;
  const int cy = d.MAXY / 2;
  drawMenuHeader(d.g, d.MAXX, d.MAXY);
  d.g.outTextXY(cx - 50, cy - 30, mik<"Сигнал">());
  d.g.outTextXY(cx - 50, cy - 10, mik<"Сигнал + шум ">());
  d.g.outTextXY(cx - 50, cy + 10, mik<"Шум">());
  d.g.outTextXY(cx - 50, cy + 30, mik<"Изход ">());
}

void mainMenuFrame(Demo& d, int position, int adjust) {
  const int cx = d.MAXX / 2;
  const int cy = d.MAXY / 2;
  d.g.rectangle(cx - 60, cy - 55 + position, cx + 60 + adjust, cy - 40 + position);
}

void drawSignalMenu(Demo& d) {
  const int cx = d.MAXX / 2;
  const int cy = d.MAXY / 2;
  drawMenuHeader(d.g, d.MAXX, d.MAXY);
  d.g.outTextXY(cx - 110, cy - 40, mik<"Единичен радиоимпулс">());
  d.g.outTextXY(cx - 110, cy - 20, mik<"Пакет радиоимпулси">());
  d.g.outTextXY(cx - 110, cy, mik<"Единичен правоъгълен импулс">());
  d.g.outTextXY(cx - 110, cy + 20, mik<"Пакет правоъгълни импулси">());
  d.g.outTextXY(cx - 110, cy + 40, mik<"Изход">());
}

void signalMenuFrame(Demo& d, int position, int adjust) {
  const int cx = d.MAXX / 2;
  const int cy = d.MAXY / 2;
  d.g.rectangle(cx - 120, cy - 45 + position, cx + 60 + adjust, cy - 30 + position);
}

}  // namespace

void COVER(Demo& d, int MAXX, int MAXY) {
  const int cx = MAXX / 2;
  const int cy = MAXY / 2;
  d.g.outTextXY(cx - 90, cy - 10, mik<"Оптимална филтрация">());
  d.g.outTextXY(cx - 90, cy + 10, mik<"    на сигналите   ">());
  d.g.rectangle(cx - 150, cy - 30, cx + 120, cy + 40);
  d.KEY = d.keys.readKey();
  d.g.clearDevice();
}

void mainMenu(Demo& d) {
  for (;;) {
    // KK runs from 20 to 80, so KK / 20 - 1 picks entries 0 to 3. PP is kept so that the old frame
    // can be erased with the same width after the move.
    d.PP = kMainMenuAdjust[d.KK / kItemStep - 1];
    drawMainMenu(d);
    mainMenuFrame(d, d.KK, d.PP);
    for (;;) {
      int k = readMenuKey(d.keys);
      d.KEY = k;
      steer(k, d.CC);
      if (k == kKeyEnter && d.KK != kMainExitItem) {
        d.g.clearDevice();
        MENU2(d, d.KK);
        k = kKeyTab;
      }
      if (k == kKeyEsc || (k == kKeyEnter && d.KK == kMainExitItem)) return;
      // Any other key is ignored and the wait goes on.
      if (movesHighlight(k)) break;
    }
    d.KK += d.CC;
    d.g.setColor(kBlack);
    mainMenuFrame(d, d.KK - d.CC, d.PP);
    d.g.setColor(kWhite);
    // With KK at 20 and Up pressed, CC becomes -20 and KK becomes 0, which wraps to 80, the exit
    // item.
    if (d.KK >= 100) d.KK = 20;
    if (d.KK <= 0) d.KK = 80;
  }
}

void MENU2(Demo& d, int K) {
  if (K == 20) MENU(d, 0);
  if (K == 40) MENU(d, 1);
  if (K == 60) NOISE1(d, d.MAXX, d.MAXY);
  CLRBUF(d.keys);
}

void MENU(Demo& d, int NOISE) {
  int K = 0;
  int C = kItemStep;
  for (;;) {
    const int P = kSignalMenuAdjust[K / kItemStep];
    signalMenuFrame(d, K, P);
    drawSignalMenu(d);
    for (;;) {
      CLRBUF(d.keys);
      int key = readMenuKey(d.keys);
      steer(key, C);
      if (key == kKeyEnter && K < kSignalExitItem) {
        d.g.clearDevice();
        MENU1(d, K, NOISE);
        key = kKeyTab;
      }
      if (key == kKeyEsc || (key == kKeyEnter && K == kSignalExitItem)) {
        d.g.clearDevice();
        return;
      }
      if (movesHighlight(key)) break;
    }
    K += C;
    d.g.setColor(kBlack);
    signalMenuFrame(d, K - C, P);
    d.g.setColor(kWhite);
    if (K >= 100) K = 0;
    // Positions here run from 0 to 80, so -20 is one step above the first item.
    if (K <= -20) K = 80;
  }
}

void MENU1(Demo& d, int A, int NOISE) {
  switch (A) {
    case 0:
      RADIMP(d, 1, 0, d.MAXY, d.MAXX, NOISE);
      break;
    case 20:
      MENU3(d, d.N, d.T);
      // MENU3 fills d.N and d.T. When d.KEY holds Esc afterwards, the packet screens are skipped.
      if (d.KEY != kKeyEsc) RADIMP(d, d.N, d.T, d.MAXY, d.MAXX, NOISE);
      break;
    case 40:
      PRAVIMP(d, d.MAXY, d.MAXX, 0, 1, NOISE);
      break;
    case 60:
      MENU3(d, d.N, d.T);
      if (d.KEY != kKeyEsc) PRAVIMP(d, d.MAXY, d.MAXX, d.T, d.N, NOISE);
      break;
    default:
      break;
  }
}

}  // namespace pelira
