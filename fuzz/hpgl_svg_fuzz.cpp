// Arbitrary bytes as a plotter stream for korvel-hpgl2svg: either a whole SVG
// picture or a refusal that names a command's offset, nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/hpgl2svg/hpgl_svg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  const korvel::hpgl::Conversion c = korvel::hpgl::to_svg(stream);
  if (c.ok) {
    if (!c.svg.starts_with("<?xml") || !c.svg.ends_with("</svg>\n")) std::abort();
    if (c.svg.find("nan") != std::string_view::npos) std::abort();
    if (c.svg.find("inf") != std::string_view::npos) std::abort();
  } else if (c.error.find(" at offset ") == std::string_view::npos) {
    std::abort();
  }
  return 0;
}
