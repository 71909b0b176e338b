/*
 * Binds each page function to a JavaScript call on Module.korvelPage through Emscripten. Byte
 * buffers go as a pointer and a length into the wasm heap, and strings as NUL-ended pointers read
 * with UTF8ToString. Calls declared with EM_ASYNC_JS suspend the program until the page's promise
 * settles, so the browser runs in between. Results of varying size come in two steps: first the
 * size, then a copy into a buffer the C++ side sized, with a negative size meaning nothing is
 * there.
 */
#include "korvel/platform/web/page.h"

#include <emscripten.h>

#include <array>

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
// Both suspend the program until the awaited promise resolves; they differ only in what the page
// awaits.
EM_ASYNC_JS(void, korvel_page_wait_for_input, (), { await Module.korvelPage.waitForInput(); });
EM_ASYNC_JS(void, korvel_page_yield, (), { await Module.korvelPage.yieldTurn(); });
// subarray is a view into the heap, not a copy, so the page reads the bytes in place during this
// synchronous call.
EM_JS(void, korvel_page_show_picture, (const unsigned char* rgba, int size, int graphics), {
  Module.korvelPage.showPicture(HEAPU8.subarray(rgba, rgba + size), graphics !== 0);
});
EM_JS(int, korvel_page_file_size, (const char* name), {
  return Module.korvelPage.fileSize(UTF8ToString(name));
});
EM_JS(void, korvel_page_copy_file, (const char* name, unsigned char* buffer), {
  Module.korvelPage.copyFile(UTF8ToString(name), buffer);
});
EM_JS(int, korvel_page_names_size, (), { return Module.korvelPage.namesSize(); });
EM_JS(void, korvel_page_copy_names, (char* buffer), { Module.korvelPage.copyNames(buffer); });
// The bytes are copied before the wait: memory may grow while the program is suspended.
EM_ASYNC_JS(int, korvel_page_store_file, (const char* name, const unsigned char* bytes, int size,
                                          int append), {
  const stored = await Module.korvelPage.storeFile(UTF8ToString(name),
                                                   HEAPU8.slice(bytes, bytes + size), append !== 0);
  return stored ? 1 : 0;
});
EM_ASYNC_JS(int, korvel_page_remove_file, (const char* name), {
  return (await Module.korvelPage.removeFile(UTF8ToString(name))) ? 1 : 0;
});
EM_JS(void, korvel_page_code_page_name, (char* buffer, int size), {
  stringToUTF8(Module.korvelPage.codePageName(), buffer, size);
});
EM_JS(void, korvel_page_show_code_page_letters, (const char* letters), {
  Module.korvelPage.codePageLetters(UTF8ToString(letters));
});
EM_JS(void, korvel_page_model_unsaved, (int unsaved), {
  Module.korvelPage.modelUnsaved(unsaved !== 0);
});
// slice copies the image, so the page may keep it after the call returns, unlike the subarray
// views handed to the other calls.
EM_JS(void, korvel_page_show_model, (const unsigned char* image, int size), {
  Module.korvelPage.showModel(HEAPU8.slice(image, image + size));
});
EM_JS(void, korvel_page_drawn_run_begun, (const char* heading, int size), {
  Module.korvelPage.drawnRunBegun(HEAPU8.subarray(heading, heading + size));
});
EM_JS(void, korvel_page_point_drawn, (const char* record, int size), {
  Module.korvelPage.pointDrawn(HEAPU8.subarray(record, record + size));
});
EM_JS(void, korvel_page_ended, (), { Module.korvelPage.ended(); });
// clang-format on

namespace korvel::platform::page {

// The sizes are passed as int alongside the pointers, because the strings are not read up to a
// NUL.
void show_text(const std::string& terminal, const std::string& transcript) {
  korvel_page_show_text(terminal.data(), static_cast<int>(terminal.size()), transcript.data(),
                        static_cast<int>(transcript.size()));
}

int next_key() {
  return korvel_page_next_key();
}

// A negative size means no line is queued. Otherwise the string is sized first and the page writes
// exactly that many bytes into it, so no end marker is needed.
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

void show_picture(std::span<const std::uint8_t> rgba, bool graphics) {
  korvel_page_show_picture(rgba.data(), static_cast<int>(rgba.size()), graphics ? 1 : 0);
}

// Same two steps as next_line: a negative size means no such file, and zero gives an empty vector
// that still counts as read.
bool read_file(const std::string& name, std::vector<std::uint8_t>& bytes) {
  const int size = korvel_page_file_size(name.c_str());
  if (size < 0) return false;
  bytes.assign(static_cast<std::size_t>(size), 0);
  korvel_page_copy_file(name.c_str(), bytes.data());
  return true;
}

// Only the size is asked for; any size of zero or more means the file exists.
bool file_exists(const std::string& name) {
  return korvel_page_file_size(name.c_str()) >= 0;
}

// Example: a block "A\0BB\0" gives "A" and "BB". An empty block gives no names, and bytes after
// the last NUL are not taken.
std::vector<std::string> file_names() {
  // The names, each ended by a NUL.
  std::string joined(static_cast<std::size_t>(korvel_page_names_size()), '\0');
  korvel_page_copy_names(joined.data());
  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t end = joined.find('\0'); end != std::string::npos;
       end = joined.find('\0', start)) {
    names.emplace_back(joined, start, end - start);
    start = end + 1;
  }
  return names;
}

namespace {
// Turns the flag into 0 or 1 for JavaScript, and the page's nonzero result for success back into
// true.
bool store(const std::string& name, std::span<const std::uint8_t> bytes, bool append) {
  return korvel_page_store_file(name.c_str(), bytes.data(), static_cast<int>(bytes.size()),
                                append ? 1 : 0) != 0;
}
}  // namespace

bool store_file(const std::string& name, std::span<const std::uint8_t> bytes) {
  return store(name, bytes, false);
}
bool append_to_file(const std::string& name, std::span<const std::uint8_t> bytes) {
  return store(name, bytes, true);
}
bool remove_file(const std::string& name) {
  return korvel_page_remove_file(name.c_str()) != 0;
}
// stringToUTF8 writes at most 16 bytes including its NUL, so the returned name is cut to 15 bytes
// at most.
std::string code_page_name() {
  std::array<char, 16> name{};
  korvel_page_code_page_name(name.data(), static_cast<int>(name.size()));
  return name.data();
}
void show_code_page_letters(const std::string& letters) {
  korvel_page_show_code_page_letters(letters.c_str());
}
void drawn_run_begun(std::string_view heading) {
  korvel_page_drawn_run_begun(heading.data(), static_cast<int>(heading.size()));
}

void point_drawn(std::string_view record) {
  korvel_page_point_drawn(record.data(), static_cast<int>(record.size()));
}

void model_unsaved(bool unsaved) {
  korvel_page_model_unsaved(unsaved ? 1 : 0);
}
void show_model(std::span<const std::uint8_t> image) {
  korvel_page_show_model(image.data(), static_cast<int>(image.size()));
}
void ended() {
  korvel_page_ended();
}

}  // namespace korvel::platform::page
