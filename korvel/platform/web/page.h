#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the machine asks of the page it runs in (web/korvel.js answers).
namespace korvel::platform::page {

// Terminal text (UTF-8) and the same bytes' transcript form.
void show_text(const std::string& terminal, const std::string& transcript);
// The next key pressed (one byte of its UTF-8 form), or -1.
int next_key();
// The next queued line (pasted or typed by script), without its end, as
// UTF-8; false when none is queued.
bool next_line(std::string& line);
// Gives the browser its turn until a key or a line arrives.
void wait_for_input();
// Gives the browser its turn (events, drawing) and comes straight back.
void yield();
// Shows the picture memory (graphics mode) or the text screen.
void show_picture(const std::uint8_t* memory, std::size_t size, bool graphics);
// The folder's files changed: the page keeps them in the browser's storage.
void files_changed();
// The code page the page chose: 0 (437), 1 (MIK) or 2 (866).
int code_page();
// A monotonic clock in milliseconds.
double now_ms();
// The program has ended.
void ended();

}  // namespace korvel::platform::page
