#include "tools/diagram_dot/parameter_names.h"

#include "korvel/model/catalogue.h"

namespace korvel::diagram {

// The short name of the type's row, without the reference's details.
std::string parameter_name(std::uint8_t type, int index) {
  const auto& parameters = catalogue::type_of(type).parameters;
  if (index >= 0 && index < static_cast<int>(parameters.size())) {
    const std::string_view name = parameters[static_cast<std::size_t>(index)].name;
    if (!name.empty()) return std::string(name);
  }
  std::string numbered = "P";  // appended: GCC 12 warns wrongly about "P" + ...
  numbered += std::to_string(index + 1);
  return numbered;
}

}  // namespace korvel::diagram
