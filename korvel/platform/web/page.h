#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
// Shows the picture (graphics mode: red, green, blue and alpha bytes per point,
// row by row) or the text screen (`rgba` empty).
void show_picture(std::span<const std::uint8_t> rgba, bool graphics);
// The folder as the page keeps it, files named by their storage names.
// The bytes of a file; false when there is none.
bool read_file(const std::string& name, std::vector<std::uint8_t>& bytes);
bool file_exists(const std::string& name);
std::vector<std::string> file_names();
// Each gives the browser its turn until the browser's storage holds the
// change (that file alone); false when storage refused it, and then the
// earlier file stays as it was.
bool store_file(const std::string& name, std::span<const std::uint8_t> bytes);
bool append_to_file(const std::string& name, std::span<const std::uint8_t> bytes);
bool remove_file(const std::string& name);
// The name of the code page the page chose ("437", "mik" or "866").
std::string code_page_name();
// The letters of the program's code page for bytes 80h to FFh, as UTF-8, so
// that the page takes only file names the program can type.
void show_code_page_letters(const std::string& letters);
// Whether the program's model holds work no model file keeps; the page asks
// before it is closed while it does.
void model_unsaved(bool unsaved);
// The program's model image as a model file holds it, changed since the
// page last got it (the page draws its diagram).
void show_model(std::span<const std::uint8_t> image);
// A run drawn in the picture: its results file's heading records, then one
// data record per point; the page keeps the latest run.
void drawn_run_begun(std::string_view heading);
void point_drawn(std::string_view record);
// The program has ended.
void ended();

}  // namespace korvel::platform::page
