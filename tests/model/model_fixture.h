/*
 * Test helpers for the model store and text shell. A fake console and printer capture output and
 * feed scripted input, and Terminal wires them into a TextIo. add_line runs the same sequence a
 * structure line takes: read the block number, parse the rest, check the room, build the record in
 * the free area, then add_built_record. The order helpers read block numbers back from the image
 * so tests can compare whole orders.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>

#include "korvel/model/block_line.h"
#include "korvel/model/model_store.h"
#include "korvel/platform/byte_stream.h"
#include "korvel/platform/console.h"
#include "korvel/shell/text/number_entry.h"
#include "korvel/shell/text/text_io.h"

namespace korvel::model_testing {

// A console that keeps the screen bytes and answers line input from a list,
// echoing each line with a carriage return as the piped console does.
class FakeConsole : public platform::Console {
 public:
  void write(std::string_view bytes) override { screen.append(bytes); }
  // Running out of scripted lines throws EndOfInput, so a test that asks for more input than it
  // supplied ends instead of hanging.
  std::string read_line(std::size_t max) override {
    if (lines.empty()) throw platform::EndOfInput{};
    std::string line = lines.front().substr(0, max);
    lines.pop_front();
    screen += line + "\r";
    return line;
  }
  void wait_return() override {}
  std::optional<char> poll_key() override { return std::nullopt; }
  void set_text_mode() override {}
  void clear_screen() override {}
  void set_cursor(int, int) override {}
  void flush() override {}

  std::deque<std::string> lines;
  std::string screen;
};

class FakePrinter : public platform::Printer {
 public:
  void put(std::uint8_t byte) override { bytes.push_back(static_cast<char>(byte)); }
  std::string bytes;
};

struct Terminal {
  FakeConsole console;
  FakePrinter printer;
  // Declared after console and printer so both exist before io is built from them.
  TextIo io{console, printer};
};

// Adds the block of a structure line such as "12,INT,3,-4;tank level".
inline AddOutcome add_line(ModelStore& store, std::string_view text) {
  std::string line = std::string(text) + "\r";
  auto number = read_integer(line, 0);
  EXPECT_TRUE(number) << text;
  auto block = parse_block_line(number->value, line, number->next);
  EXPECT_TRUE(block) << text;
  // A parse failure and a record that would pass store_top both return kNoRoom without writing
  // anything into the store.
  if (!block || store.end_of_records() + record_length(*block) > store.store_top()) {
    return AddOutcome::kNoRoom;
  }
  build_record(*block, store.free_area());
  return store.add_built_record();
}

inline void add_lines(ModelStore& store, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) add_line(store, line);
}

// Block numbers in store order.
inline std::vector<int> store_order(const ModelStore& store) {
  std::vector<int> numbers;
  std::uint32_t offset = ModelStore::first_record();
  // Records lie back to back from first_record, each found through next_record, and each begins
  // with its block number as a 16-bit value.
  for (int i = 0; i < store.block_count(); ++i, offset = store.next_record(offset)) {
    numbers.push_back(load_i16(store.image() + offset));
  }
  return numbers;
}

// Block numbers of the execution order list.
inline std::vector<int> execution_order(const ModelStore& store) {
  std::vector<int> numbers;
  for (int i = 0; i < store.block_count(); ++i) {
    numbers.push_back(load_i16(store.image() + store.order_entry(i)));
  }
  return numbers;
}

inline Real real_of(std::string_view text) {
  std::string line = std::string(text) + "\r";
  return read_real(line, 0)->value;
}

}  // namespace korvel::model_testing
