/*
 * Connects the program's keyboard and display to the page's script. Keys come from a queue the
 * page holds, and pictures go as RGBA bytes to its canvas. A blocking key read awaits the page. A
 * poll yields to the browser only when the pacer says a turn is due, about once a frame.
 */
#include "pelira/web/web_window.h"

#include <emscripten.h>

#include "pelira/core/palette.h"
#include "pelira/web/page_keys.h"

namespace {

// Ends in the page's script (web/pelira.js), which holds the key queue and the canvas.
EM_JS(int, pelira_page_next_key, (), { return Module.peliraPage.nextKey(); });
EM_JS(int, pelira_page_has_key, (), { return Module.peliraPage.hasKey() ? 1 : 0; });
EM_ASYNC_JS(void, pelira_page_wait_for_key, (), { await Module.peliraPage.waitForKey(); });
EM_ASYNC_JS(void, pelira_page_yield, (), { await Module.peliraPage.yieldTurn(); });
EM_JS(void, pelira_page_show, (const std::uint8_t* rgba, int width, int height),
      { Module.peliraPage.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });

}  // namespace

namespace pelira {

int WebWindow::read_key() {
  int code = pelira_page_next_key();
  // A negative code means the page's queue is empty. The loop awaits the page and reads again
  // until a real code arrives.
  while (code < 0) {
    pelira_page_wait_for_key();
    code = pelira_page_next_key();
  }
  // Awaiting a key already gave the browser its turn, so the pacer restarts its interval from now
  // rather than yielding again on the next poll.
  turn_taken();
  return code;
}

void WebWindow::turn_taken() {
  turns_.hold_until(turns_.clock().now_ms() + kTurnEveryMs);
}

bool WebWindow::key_pressed() {
  // Between due turns a poll only asks the page, so a tight drawing loop of polls costs no awaits.
  if (turns_.due()) {
    pelira_page_yield();
    turn_taken();
  }
  return pelira_page_has_key() != 0;
}

void WebWindow::expect(KeyWait wait) {
  show_wait_on_page(wait);
}

void WebWindow::show(const FrameBuffer& picture) {
  const auto& pixels = picture.pixels();
  rgba_.resize(pixels.size() * 4);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Only the low four bits select a palette entry; alpha is always opaque.
    const Rgb& c = kPalette[pixels[i] & 0x0F];
    rgba_[i * 4] = c.red;
    rgba_[i * 4 + 1] = c.green;
    rgba_[i * 4 + 2] = c.blue;
    rgba_[i * 4 + 3] = 0xFF;
  }
  // rgba_ is kept across calls so repeated frames reuse its storage; the page reads the bytes
  // straight out of the wasm heap.
  pelira_page_show(rgba_.data(), picture.width(), picture.height());
}

}  // namespace pelira
