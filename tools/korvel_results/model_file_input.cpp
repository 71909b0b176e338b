/*
 * Reads a model file whole and turns it into a PlotModel. read_model_bytes caps the size at the
 * model store's top plus one file record, so an oversized file is refused before it is all read.
 * read_plot_model hands the bytes to plot_model and prefixes any refusal with the printable path.
 */
#include "tools/korvel_results/model_file_input.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "korvel/model/model_image.h"
#include "korvel/model/model_store.h"
#include "tools/converter_io/printable.h"
#include "tools/converter_io/two_pass_input.h"

namespace korvel::tools {

std::optional<std::string> read_model_bytes(const std::string& path, std::string& error) {
  const std::string name = printable(path) + ": ";
  const std::size_t largest = ModelStore().store_top() + kModelFileRecord;
  TwoPassInput input;
  if (!input.open(path)) {
    error = name + input.error();
    return std::nullopt;
  }
  std::string bytes;
  const auto read = input.pass([&](std::string_view chunk) {
    // Written as a subtraction so the sum cannot overflow. Since bytes never exceeds largest, the
    // subtraction cannot wrap either.
    if (chunk.size() > largest - bytes.size()) return false;
    bytes.append(chunk);
    return true;
  });
  if (read == TwoPassInput::PassEnd::kFailed) {
    error = name + input.error();
    return std::nullopt;
  }
  // Here, a stopped pass comes only from the size cap.
  if (read == TwoPassInput::PassEnd::kStopped) {
    error = name + "not enough memory space for model: the file is larger than the model store";
    return std::nullopt;
  }
  return bytes;
}

std::optional<PlotModel> read_plot_model(const std::string& path, platform::CodePage page,
                                         std::string& error) {
  const auto bytes = read_model_bytes(path, error);
  if (!bytes) return std::nullopt;
  std::string refusal;
  auto model =
      plot_model(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()),
                 page, refusal);
  if (!model) error = printable(path) + ": " + refusal;
  return model;
}

}  // namespace korvel::tools
