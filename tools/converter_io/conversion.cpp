#include "tools/converter_io/conversion.h"

#include <cstdio>
#include <utility>

#include "tools/converter_io/printable.h"
#include "tools/converter_io/standard_output.h"
#include "tools/converter_io/two_pass_input.h"

namespace korvel::tools {
namespace {

std::string failure_line(std::string_view tool, std::string_view why) {
  return std::string(tool) + ": " + std::string(why);
}

int failure(std::string_view tool, const std::string& why) {
  std::fprintf(stderr, "%s\n", failure_line(tool, why).c_str());
  return 1;
}

}  // namespace

int convert(std::string_view tool, const std::string& path, TwoPassConverter& converter) {
  if (!StandardOutput::open()) return failure(tool, "standard output is closed");
  const std::string name = printable(path) + ": ";
  TwoPassInput input;
  if (!input.open(path)) return failure(tool, name + input.error());
  const auto checked = input.pass([&](std::string_view bytes) { return converter.check(bytes); });
  if (checked == TwoPassInput::PassEnd::kFailed) return failure(tool, name + input.error());
  if (checked == TwoPassInput::PassEnd::kStopped || !converter.check_end()) {
    return failure(tool, name + converter.refusal());
  }
  StandardOutput output;
  std::string out;
  do {
    bool refused = false;
    const auto written = input.pass([&](std::string_view bytes) {
      refused = !converter.write(bytes, out);
      const bool sent = output.write(out);
      out.clear();
      return sent && !refused;
    });
    if (written == TwoPassInput::PassEnd::kFailed) return failure(tool, name + input.error());
    // A file that another program changes between the passes.
    if (refused || (written == TwoPassInput::PassEnd::kEnd && !converter.write_end(out))) {
      output.flush();
      return failure(tool, name + "changed while being read: " + converter.refusal());
    }
    if (!output.write(out)) return failure(tool, output.error());
    out.clear();
  } while (converter.another_pass());
  if (!output.flush()) return failure(tool, output.error());
  return 0;
}

std::optional<std::string> convert_bytes(std::string_view input, TwoPassConverter& converter) {
  if (!converter.check(input) || !converter.check_end()) return std::nullopt;
  std::string out;
  do {
    if (!converter.write(input, out) || !converter.write_end(out)) return std::nullopt;
  } while (converter.another_pass());
  return out;
}

NamedConversion convert_named(std::string_view tool, std::string_view name, std::string_view input,
                              TwoPassConverter& converter) {
  auto output = convert_bytes(input, converter);
  if (!output) return {false, {}, failure_line(tool, printable(name) + ": " + converter.refusal())};
  return {true, std::move(*output), {}};
}

int answer(std::string_view tool, std::string_view text) {
  if (!StandardOutput::open()) return failure(tool, "standard output is closed");
  StandardOutput output;
  if (!output.write(text) || !output.flush()) return failure(tool, output.error());
  return 0;
}

std::string version_text(std::string_view tool) {
  return std::string(tool) + " " + KORVEL_VERSION + "\n";
}

}  // namespace korvel::tools
