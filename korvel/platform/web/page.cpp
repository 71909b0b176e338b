#include "korvel/platform/web/page.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, korvel_page_show_text, (const char* terminal, int terminal_size,
                                    const char* transcript, int transcript_size), {
  Module.korvelPage.showText(HEAPU8.subarray(terminal, terminal + terminal_size),
                             HEAPU8.subarray(transcript, transcript + transcript_size));
});
EM_JS(int, korvel_page_next_key, (), { return Module.korvelPage.nextKey(); });
EM_JS(int, korvel_page_line_size, (), { return Module.korvelPage.lineSize(); });
EM_JS(void, korvel_page_take_line, (char* buffer, int size), {
  Module.korvelPage.takeLine(buffer, size);
});
EM_ASYNC_JS(void, korvel_page_wait_for_input, (), { await Module.korvelPage.waitForInput(); });
EM_ASYNC_JS(void, korvel_page_yield, (), { await Module.korvelPage.yieldTurn(); });
EM_JS(void, korvel_page_show_picture, (const unsigned char* memory, int size, int graphics), {
  Module.korvelPage.showPicture(HEAPU8.subarray(memory, memory + size), graphics !== 0);
});
EM_JS(void, korvel_page_files_changed, (), { Module.korvelPage.filesChanged(); });
EM_JS(int, korvel_page_code_page, (), { return Module.korvelPage.codePage(); });
EM_JS(void, korvel_page_ended, (), { Module.korvelPage.ended(); });
// clang-format on

namespace korvel::platform::page {

void show_text(const std::string& terminal, const std::string& transcript) {
  korvel_page_show_text(terminal.data(), static_cast<int>(terminal.size()), transcript.data(),
                        static_cast<int>(transcript.size()));
}

int next_key() {
  return korvel_page_next_key();
}

bool next_line(std::string& line) {
  const int size = korvel_page_line_size();
  if (size < 0) return false;
  line.assign(static_cast<std::size_t>(size), '\0');
  korvel_page_take_line(line.data(), size);
  return true;
}

void wait_for_input() {
  korvel_page_wait_for_input();
}
void yield() {
  korvel_page_yield();
}

void show_picture(const std::uint8_t* memory, std::size_t size, bool graphics) {
  korvel_page_show_picture(memory, static_cast<int>(size), graphics ? 1 : 0);
}

void files_changed() {
  korvel_page_files_changed();
}
int code_page() {
  return korvel_page_code_page();
}
double now_ms() {
  return emscripten_get_now();
}
void ended() {
  korvel_page_ended();
}

}  // namespace korvel::platform::page
