#pragma once

#include <span>
#include <string_view>

#include "korvel/shell/shell_state.h"

namespace korvel {

struct Program;

using CommandHandler = void (*)(Program&);

// One command: how it is typed, its handler and what it does, as the manual
// and the README list it. The two characters the command loop matches come
// from the syntax in reduced form: its first two, a one-letter command having
// the carriage return as its second.
struct Command {
  constexpr Command(std::string_view typed, CommandHandler run, std::string_view does)
      : first(reduced(typed[0])),
        second(typed.size() > 1 ? reduced(typed[1]) : '\r'),
        handler(run),
        syntax(typed),
        summary(does) {}

  char first;
  char second;
  CommandHandler handler;
  std::string_view syntax;   // [..] optional, n and m numbers
  std::string_view summary;  // what it does, for the manual and README
};

// In the order the manual lists them.
std::span<const Command> command_table();

// The entry matching the first two characters of `line` after reduction, or
// nullptr.
const Command* find_command(std::string_view line);

}  // namespace korvel
