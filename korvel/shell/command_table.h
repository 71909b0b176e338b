#pragma once

#include <span>
#include <string_view>

namespace korvel {

struct Program;

using CommandHandler = void (*)(Program&);

// One entry of the command table: the two characters in reduced form (mask
// 0x5F; a one-letter command has the carriage return as its second
// character) and the handler.
struct Command {
  char first;
  char second;
  CommandHandler handler;
};

std::span<const Command> command_table();

// The first entry matching the first two characters of `line` after
// reduction, or nullptr.
const Command* find_command(std::string_view line);

}  // namespace korvel
