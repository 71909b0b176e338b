#include "tools/korvel_diagram/parameter_names.h"

#include <string_view>

#include "tools/block_reference.h"

namespace korvel::diagram {

// The block reference's description up to its details in brackets or after
// a colon: "time constant (time units)" is labelled "time constant".
std::string parameter_name(std::uint8_t type, int index) {
  std::string_view text;
  for (const docs::BlockDoc& doc : docs::block_docs()) {
    if (doc.code == type && index >= 0 && index < static_cast<int>(doc.parameters.size())) {
      text = doc.parameters[static_cast<std::size_t>(index)];
    }
  }
  text = text.substr(0, text.find(" ("));
  text = text.substr(0, text.find(':'));
  text = text.substr(0, text.find(','));
  if (!text.empty()) return std::string(text);
  std::string numbered = "P";  // appended: GCC 12 warns wrongly about "P" + ...
  numbered += std::to_string(index + 1);
  return numbered;
}

}  // namespace korvel::diagram
