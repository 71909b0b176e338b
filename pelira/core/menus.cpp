/*
 * Runs the title screen, the main menu and the signal menu, and tracks the highlighted item as a
 * vertical offset that moves in steps of 20 pixels rather than as an index. Up, Down and Tab set
 * the sign of the step. The highlight then moves one step, the old frame is redrawn in black, and
 * the offset wraps around. Enter dispatches by offset, through MENU2 or MENU1, to the noise
 * screen, the pulse dialog and the signal screens. The main menu keeps its offset, step and frame
 * adjustment in d.KK, d.CC and d.PP.
 */
#include "pelira/core/menus.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "pelira/core/frame.h"
#include "pelira/core/key_waits.h"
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

// Layout of a menu around the screen centre: item texts at x = cx + text_dx; the highlight of
// the item at position p (p = 20 * index + first_position) spans x from cx + frame_dx to
// cx + 60 + adjust and y from cy + frame_dy + p to cy + frame_dy + 15 + p.
struct MenuLayout {
  int text_dx;
  int frame_dx;
  int frame_dy;
  int first_position;
  std::array<MenuItem, 5> items;
  int count;
};

constexpr int kItemStep = 20;

constexpr MenuLayout kMainMenu{.text_dx = -50,
                               .frame_dx = -60,
                               .frame_dy = -55,
                               .first_position = 20,
                               .items = {{{mik<"Сигнал">(), -30, -55},
                                          {mik<"Сигнал + шум ">(), -10, -5},
                                          {mik<"Шум">(), 10, -75},
                                          {mik<"Изход ">(), 30, -60},
                                          {}}},
                               .count = 4};

constexpr MenuLayout kSignalMenu{.text_dx = -110,
                                 .frame_dx = -120,
                                 .frame_dy = -45,
                                 .first_position = 0,
                                 .items = {{{mik<"Единичен радиоимпулс">(), -40, 0},
                                            {mik<"Пакет радиоимпулси">(), -20, -20},
                                            {mik<"Единичен правоъгълен импулс">(), 0, 55},
                                            {mik<"Пакет правоъгълни импулси">(), 20, 40},
                                            {mik<"Изход">(), 40, -120}}},
                                 .count = 5};

// Offset of the exit item in both menus: 20 + 3 * 20 for the main menu's fourth item, and 0 + 4 *
// 20 for the signal menu's fifth.
constexpr int kMainExitItem = 80;
constexpr int kSignalExitItem = 80;

int adjust_at(const MenuLayout& menu, int position) {
  // Turns an offset back into an item index, so the offset must lie on the menu's grid; for
  // example, main offset 60 gives (60 - 20) / 20 = 2, the third item.
  return menu.items[(position - menu.first_position) / kItemStep].adjust;
}

bool moves_highlight(int key) {
  return key == kKeyTab || key == kScanUp || key == kScanDown;
}

// Up turns the step upwards; Down and Tab turn it downwards.
void steer(int key, int& step) {
  if (key == kScanUp) step = -std::abs(step);
  if (key == kScanDown || key == kKeyTab) step = std::abs(step);
}

void draw_menu(Demo& d, const MenuLayout& menu) {
  const int cx = d.MAXX / 2;
  const int cy = d.MAXY / 2;
  draw_menu_header(d.g, d.MAXX, d.MAXY);
  for (int i = 0; i < menu.count; ++i) {
    d.g.out_text_xy(cx + menu.text_dx, cy + menu.items[i].dy, menu.items[i].text);
  }
}

void draw_highlight(Demo& d, const MenuLayout& menu, int position, int adjust) {
  const int cx = d.MAXX / 2;
  const int cy = d.MAXY / 2;
  d.g.rectangle(cx + menu.frame_dx, cy + menu.frame_dy + position, cx + 60 + adjust,
                cy + menu.frame_dy + 15 + position);
}

// Erases the highlight left behind at its old position.
void erase_highlight(Demo& d, const MenuLayout& menu, int position, int adjust) {
  d.g.set_color(kBlack);
  draw_highlight(d, menu, position, adjust);
  d.g.set_color(kWhite);
}

}  // namespace

void COVER(Demo& d, int MAXX, int MAXY) {
  const int cx = MAXX / 2;
  const int cy = MAXY / 2;
  d.g.out_text_xy(cx - 90, cy - 10, mik<"Оптимална филтрация">());
  d.g.out_text_xy(cx - 90, cy + 10, mik<"    на сигналите   ">());
  d.g.rectangle(cx - 150, cy - 30, cx + 120, cy + 40);
  d.KEY = await_key(d.keys, KeyWait::kAnyKey);
  d.g.clear_device();
}

void main_menu(Demo& d) {
  for (;;) {
    // PP is fetched for the current offset before the move, so the erase below uses the frame
    // width of the item being left.
    d.PP = adjust_at(kMainMenu, d.KK);
    draw_menu(d, kMainMenu);
    draw_highlight(d, kMainMenu, d.KK, d.PP);
    for (;;) {
      int k = read_menu_key(d.keys);
      d.KEY = k;
      steer(k, d.CC);
      if (k == kKeyEnter && d.KK != kMainExitItem) {
        d.g.clear_device();
        MENU2(d, d.KK);
        // Once the screens return, the key acts as Tab: the highlight moves one step in the
        // current direction and the menu is redrawn.
        k = kKeyTab;
      }
      if (k == kKeyEsc || (k == kKeyEnter && d.KK == kMainExitItem)) return;
      if (moves_highlight(k)) break;
    }
    d.KK += d.CC;
    // KK - CC is the offset just left, so the erase happens before wrapping; for example, KK 80
    // and CC 20 give 100, the erase is at 80, and then KK wraps to 20.
    erase_highlight(d, kMainMenu, d.KK - d.CC, d.PP);
    if (d.KK >= 100) d.KK = 20;
    if (d.KK <= 0) d.KK = 80;
  }
}

void MENU2(Demo& d, int K) {
  // Only offsets 20, 40 and 60 reach a screen, because main_menu never passes the exit offset 80.
  if (K == 20) MENU(d, 0);
  if (K == 40) MENU(d, 1);
  if (K == 60) NOISE1(d, d.MAXX, d.MAXY);
  CLRBUF(d.keys);
}

void MENU(Demo& d, int NOISE) {
  int K = 0;
  int C = kItemStep;
  for (;;) {
    const int P = adjust_at(kSignalMenu, K);
    draw_highlight(d, kSignalMenu, K, P);
    draw_menu(d, kSignalMenu);
    for (;;) {
      CLRBUF(d.keys);
      int key = read_menu_key(d.keys);
      steer(key, C);
      if (key == kKeyEnter && K < kSignalExitItem) {
        d.g.clear_device();
        MENU1(d, K, NOISE);
        key = kKeyTab;
      }
      if (key == kKeyEsc || (key == kKeyEnter && K == kSignalExitItem)) {
        d.g.clear_device();
        return;
      }
      if (moves_highlight(key)) break;
    }
    K += C;
    erase_highlight(d, kSignalMenu, K - C, P);
    if (K >= 100) K = 0;
    // Signal offsets run from 0 to 80, so the wrap points are 100 and -20.
    if (K <= -20) K = 80;
  }
}

void MENU1(Demo& d, int A, int NOISE) {
  // Single pulses use N 1 with period 0. Packets first ask for N and T, and skip the screens when
  // the dialog has left d.KEY at Esc.
  switch (A) {
    case 0:
      RADIMP(d, 1, 0, d.MAXY, d.MAXX, NOISE);
      break;
    case 20:
      MENU3(d, d.N, d.T);
      if (d.KEY != kKeyEsc) RADIMP(d, d.N, d.T, d.MAXY, d.MAXX, NOISE);
      break;
    case 40:
      // PRAVIMP takes the period before the count, the reverse of RADIMP.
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
