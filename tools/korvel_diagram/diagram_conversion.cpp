/*
 * Turns a model file into a diagram within the two-pass converter scheme. check buffers the whole
 * file; check_end reads the model, builds its graph and draws it; write ignores the second pass;
 * and write_end emits the drawing. The buffer is released once the drawing is made, so only the
 * drawing is held between passes.
 */
#include "tools/korvel_diagram/diagram_conversion.h"

#include <cstdint>
#include <span>

#include "korvel/model/model_image.h"
#include "tools/diagram_dot/model_graph.h"
#include "tools/diagram_dot/model_reading.h"

namespace korvel::diagram {
namespace {

constexpr std::string_view kTooLarge =
    "not enough memory space for model: the file is larger than the model store";

// More than this cannot load however its records look.
std::size_t largest_model_file() {
  // The store's top plus one file record bounds any file that could load.
  return ModelStore().store_top() + kModelFileRecord;
}

}  // namespace

bool DiagramConversion::check(std::string_view bytes) {
  // Written as a subtraction so the sum cannot overflow; file_ never exceeds the bound, so the
  // subtraction cannot wrap.
  if (bytes.size() > largest_model_file() - file_.size()) {
    refusal_ = kTooLarge;
    return false;
  }
  file_.append(bytes);
  return true;
}

bool DiagramConversion::check_end() {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file_.data()),
                                            file_.size());
  // A file that does not read as a model is refused before any drawing is tried.
  auto read = read_model_file(bytes);
  if (!read.model) {
    refusal_ = read.refusal;
    return false;
  }
  auto drawing = draw(graph_of(*read.model), title_, format_, page_, graphviz_, options_);
  if (!drawing.ok) {
    refusal_ = drawing.error;
    return false;
  }
  drawing_ = std::move(drawing.bytes);
  file_.clear();
  file_.shrink_to_fit();
  return true;
}

// The drawing was made from the first pass; the second has nothing to add.
bool DiagramConversion::write(std::string_view /*bytes*/, std::string& /*out*/) {
  return true;
}

bool DiagramConversion::write_end(std::string& out) {
  out += drawing_;
  return true;
}

}  // namespace korvel::diagram
