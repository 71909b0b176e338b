#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace korvel::tools {

// cairo's surfaces and contexts freed with their owners.
struct SurfaceFree {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using CairoContext = std::unique_ptr<cairo_t, ContextFree>;

// A cairo write function that appends to the std::string `closure`.
inline cairo_status_t append_to_string(void* closure, const unsigned char* data,
                                       unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace korvel::tools
