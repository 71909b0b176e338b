/*
 * Drives a TwoPassConverter over files or over bytes held in memory. Every input is checked in
 * full, one after another, before any writing starts. Write passes then run, each reading the
 * input the converter names, until another_pass() returns false. run_passes() serves both
 * convert(), which writes to standard output and reports failures on standard error with exit code
 * 1, and convert_files(), which collects the output in a string; only the OutputSink differs
 * between them. convert_bytes() makes the same sequence of calls without files.
 */
#include "tools/converter_io/conversion.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "tools/converter_io/printable.h"
#include "tools/converter_io/standard_output.h"
#include "tools/converter_io/two_pass_input.h"

namespace korvel::tools {
namespace {

// Builds "TOOL: why". It is shared by the standard-error message and by convert_named(), so the
// two read the same.
std::string failure_line(std::string_view tool, std::string_view why) {
  return std::string(tool) + ": " + std::string(why);
}

// Returns 1 so that callers can return the result directly as their exit code.
int failure(std::string_view tool, const std::string& why) {
  std::fprintf(stderr, "%s\n", failure_line(tool, why).c_str());
  return 1;
}

}  // namespace

int convert(std::string_view tool, const std::string& path, TwoPassConverter& converter) {
  // Wraps the single path as a one-element span, so its failures are worded exactly like those for
  // several files.
  return convert(tool, std::span(&path, 1), converter);
}

namespace {

// Where the passes' output goes.
struct OutputSink {
  std::function<bool(std::string_view)> write;  // false once output is lost
  std::function<std::string()> error;           // why it was lost
};

// Why the passes over the files failed, "NAME: why" (nothing when they did
// not); `changed` when a file changed between the passes, after output began.
std::string run_passes(std::span<const std::string> paths, TwoPassConverter& converter,
                       const OutputSink& sink, bool& changed) {
  // Opens every file before checking any of them, so a missing second file fails before the first
  // is read. names already ends in ": ", so every error reads "NAME: why".
  std::vector<std::unique_ptr<TwoPassInput>> inputs;
  std::vector<std::string> names;
  for (const std::string& path : paths) {
    names.push_back(printable(path) + ": ");
    inputs.push_back(std::make_unique<TwoPassInput>());
    if (!inputs.back()->open(path)) return names.back() + inputs.back()->error();
  }
  // A pass that ends kStopped is treated as the converter's refusal, the same as a false
  // check_end().
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    converter.begin_check(i);
    const auto checked =
        inputs[i]->pass([&](std::string_view bytes) { return converter.check(bytes); });
    if (checked == TwoPassInput::PassEnd::kFailed) return names[i] + inputs[i]->error();
    if (checked == TwoPassInput::PassEnd::kStopped || !converter.check_end()) {
      return names[i] + converter.refusal();
    }
  }
  std::string out;
  do {
    // Clamps the index to the last input: with 3 inputs and write_input() 7, input 2 is read.
    const std::size_t i = std::min(converter.write_input(), inputs.size() - 1);
    bool refused = false;
    // Each chunk's output goes to the sink at once and is then cleared, so memory holds at most
    // one chunk's output. Returning false ends the pass when output is lost or the converter
    // refuses.
    const auto written = inputs[i]->pass([&](std::string_view bytes) {
      refused = !converter.write(bytes, out);
      const bool sent = sink.write(out);
      out.clear();
      return sent && !refused;
    });
    if (written == TwoPassInput::PassEnd::kFailed) return names[i] + inputs[i]->error();
    // A file that another program changes between the passes.
    if (refused || (written == TwoPassInput::PassEnd::kEnd && !converter.write_end(out))) {
      changed = true;
      return names[i] + "changed while being read: " + converter.refusal();
    }
    // This sends what write_end() appended; a sink failure here reports the sink's error without a
    // file name.
    if (!sink.write(out)) return sink.error();
    out.clear();
  } while (converter.another_pass());
  return {};
}

}  // namespace

int convert(std::string_view tool, std::span<const std::string> paths,
            TwoPassConverter& converter) {
  // These checks come before the StandardOutput is made, so an empty list or a closed stream
  // writes nothing.
  if (paths.empty()) return failure(tool, "no file named");
  if (!StandardOutput::open()) return failure(tool, "standard output is closed");
  StandardOutput output;
  const OutputSink sink{[&output](std::string_view bytes) { return output.write(bytes); },
                        [&output] { return output.error(); }};
  bool changed = false;
  const std::string why = run_passes(paths, converter, sink, changed);
  if (!why.empty()) {
    // Only for a changed file is the output already written flushed before the error; other
    // failures are reported without a flush.
    if (changed) output.flush();
    return failure(tool, why);
  }
  if (!output.flush()) return failure(tool, output.error());
  return 0;
}

FileConversion convert_files(std::span<const std::string> paths, TwoPassConverter& converter) {
  FileConversion conversion;
  if (paths.empty()) {
    conversion.error = "no file named";
    return conversion;
  }
  // This sink never loses output, so its error text is never needed.
  const OutputSink sink{[&conversion](std::string_view bytes) {
                          conversion.output += bytes;
                          return true;
                        },
                        [] { return std::string(); }};
  bool changed = false;
  conversion.error = run_passes(paths, converter, sink, changed);
  conversion.ok = conversion.error.empty();
  // A failed conversion returns no partial output, only the error.
  if (!conversion.ok) conversion.output.clear();
  return conversion;
}

std::optional<std::string> convert_bytes(std::string_view input, TwoPassConverter& converter) {
  return convert_bytes(std::span(&input, 1), converter);
}

std::optional<std::string> convert_bytes(std::span<const std::string_view> inputs,
                                         TwoPassConverter& converter) {
  // An empty list is reported as a refusal, with no output.
  if (inputs.empty()) return std::nullopt;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    converter.begin_check(i);
    if (!converter.check(inputs[i]) || !converter.check_end()) return std::nullopt;
  }
  std::string out;
  do {
    // The whole input is one chunk, so each pass calls write() once and then write_end()
    // immediately; the index is clamped as in run_passes().
    const std::string_view input = inputs[std::min(converter.write_input(), inputs.size() - 1)];
    if (!converter.write(input, out) || !converter.write_end(out)) return std::nullopt;
  } while (converter.another_pass());
  return out;
}

NamedConversion convert_named(std::string_view tool, std::string_view name, std::string_view input,
                              TwoPassConverter& converter) {
  auto output = convert_bytes(input, converter);
  // The message matches what convert() prints on standard error for a refused file, minus the line
  // end.
  if (!output) return {false, {}, failure_line(tool, printable(name) + ": " + converter.refusal())};
  return {true, std::move(*output), {}};
}

int answer(std::string_view tool, std::string_view text) {
  if (!StandardOutput::open()) return failure(tool, "standard output is closed");
  StandardOutput output;
  // Both the write and the flush must succeed; a failure in either is reported with the stream's
  // error.
  if (!output.write(text) || !output.flush()) return failure(tool, output.error());
  return 0;
}

std::string version_text(std::string_view tool) {
  return std::string(tool) + " " + KORVEL_VERSION + "\n";
}

}  // namespace korvel::tools
