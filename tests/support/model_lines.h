#pragma once

// Models entered as the editor's structure lines, and the orders of a store.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "korvel/model/block_line.h"
#include "korvel/model/model_store.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"
#include "korvel/text/number_entry.h"
#include "korvel/text/text_io.h"

namespace korvel::testing {

struct Terminal {
  platform::ScriptedConsole console;
  platform::CapturedPrinter printer;
  TextIo io{console, printer};
};

// Adds the block of a structure line such as "12,INT,3,-4;tank level".
inline AddOutcome add_line(ModelStore& store, std::string_view text) {
  std::string line = std::string(text) + "\r";
  auto number = read_integer(line, 0);
  EXPECT_TRUE(number) << text;
  auto block = parse_block_line(number->value, line, number->next);
  EXPECT_TRUE(block) << text;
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

}  // namespace korvel::testing
