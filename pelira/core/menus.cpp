#include "pelira/core/menus.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "pelira/core/frame.h"
#include "pelira/core/mik_text.h"
#include "pelira/core/noise_screen.h"
#include "pelira/core/pulse_dialog.h"
#include "pelira/core/signal_screens.h"

namespace pelira {

namespace {

struct MenuItem {
  std::string_view text;
  int dy;      // row of the text below the screen centre
  int adjust;  // right-edge adjustment of its highlight frame
};

// Layout of a menu around the screen centre: item texts at x = cx + textDx; the highlight of
// the item at position p (p = 20 * index + firstPosition) spans x from cx + frameDx to
// cx + 60 + adjust and y from cy + frameDy + p to cy + frameDy + 15 + p.
struct MenuLayout {
  int textDx;
  int frameDx;
  int frameDy;
  int firstPosition;
  std::array<MenuItem, 5> items;
  int count;
};

constexpr int kItemStep = 20;

constexpr MenuLayout kMainMenu{.textDx = -50,
                               .frameDx = -60,
                               .frameDy = -55,
                               .firstPosition = 20,
                               .items = {{{mik<"Сигнал">(), -30, -55},
                                          {mik<"Сигнал + шум ">(), -10, -5},
                                          {mik<"Шум">(), 10, -75},
                                          {mik<"Изход ">(), 30, -60},
                                          {}}},
                               .count = 4};

constexpr MenuLayout kSignalMenu{.textDx = -110,
                                 .frameDx = -120,
                                 .frameDy = -45,
                                 .firstPosition = 0,
                                 .items = {{{mik<"Единичен радиоимпулс">(), -40, 0},
                                            {mik<"Пакет радиоимпулси">(), -20, -20},
                                            {mik<"Единичен правоъгълен импулс">(), 0, 55},
                                            {mik<"Пакет правоъгълни импулси">(), 20, 40},
                                            {mik<"Изход">(), 40, -120}}},
                                 .count = 5};

constexpr int kMainExitItem = 80;
constexpr int kSignalExitItem = 80;

int adjustAt(const MenuLayout& menu, int position) {
  return menu.items[(position - menu.firstPosition) / kItemStep].adjust;
}

bool movesHighlight(int key) {
  return key == kKeyTab || key == kScanUp || key == kScanDown;
}

// Up turns the step upwards; Down and Tab turn it downwards.
void steer(int key, int& step) {
  if (key == kScanUp) step = -std::abs(step);
  if (key == kScanDown || key == kKeyTab) step = std::abs(step);
}

void drawMenu(Demo& d, const MenuLayout& menu) {
  const int cx = d.MAXX / 2;
  const int cy = d.MAXY / 2;
  drawMenuHeader(d.g, d.MAXX, d.MAXY);
  for (int i = 0; i < menu.count; ++i) {
    d.g.outTextXY(cx + menu.textDx, cy + menu.items[i].dy, menu.items[i].text);
  }
}

void drawHighlight(Demo& d, const MenuLayout& menu, int position, int adjust) {
  const int cx = d.MAXX / 2;
  const int cy = d.MAXY / 2;
  d.g.rectangle(cx + menu.frameDx, cy + menu.frameDy + position, cx + 60 + adjust,
                cy + menu.frameDy + 15 + position);
}

// Erases the highlight left behind at its old position.
void eraseHighlight(Demo& d, const MenuLayout& menu, int position, int adjust) {
  d.g.setColor(kBlack);
  drawHighlight(d, menu, position, adjust);
  d.g.setColor(kWhite);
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
    d.PP = adjustAt(kMainMenu, d.KK);
    drawMenu(d, kMainMenu);
    drawHighlight(d, kMainMenu, d.KK, d.PP);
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
      if (movesHighlight(k)) break;
    }
    d.KK += d.CC;
    eraseHighlight(d, kMainMenu, d.KK - d.CC, d.PP);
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
    const int P = adjustAt(kSignalMenu, K);
    drawHighlight(d, kSignalMenu, K, P);
    drawMenu(d, kSignalMenu);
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
    eraseHighlight(d, kSignalMenu, K - C, P);
    if (K >= 100) K = 0;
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
