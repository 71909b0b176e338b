#pragma once

#include <span>
#include <string_view>

namespace korvel::docs {

// What the command table does not hold: the forms a command is typed in and
// what it does. `first` and `second` are the table's reduced characters.
struct CommandDoc {
  char first;
  char second;
  std::string_view forms;
  std::string_view does;
};

// In the order the manual lists them.
std::span<const CommandDoc> command_docs();

}  // namespace korvel::docs
