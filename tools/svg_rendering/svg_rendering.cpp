#include "tools/svg_rendering/svg_rendering.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace korvel::tools {
namespace {

constexpr double kCssPixelsPerInch = 96.0;

struct HandleFree {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceFree {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Draws the picture on `surface`, scaled by `scale` from CSS pixels.
bool draw(RsvgHandle* handle, cairo_surface_t* surface, double width, double height, double scale,
          std::string& error) {
  const Context cr(cairo_create(surface));
  cairo_scale(cr.get(), scale, scale);
  const RsvgRectangle viewport{0, 0, width, height};
  GError* failure = nullptr;
  if (rsvg_handle_render_document(handle, cr.get(), &viewport, &failure) == FALSE) {
    error = std::string("cannot draw the picture: ") +
            (failure != nullptr ? failure->message : "unknown reason");
    if (failure != nullptr) g_error_free(failure);
    return false;
  }
  return true;
}

}  // namespace

RenderedPicture render_svg(std::string_view svg, PrintFormat format, double png_dpi) {
  RenderedPicture picture;
  GError* failure = nullptr;
  const std::unique_ptr<RsvgHandle, HandleFree> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure));
  if (!handle) {
    picture.error = std::string("cannot read the SVG picture: ") +
                    (failure != nullptr ? failure->message : "unknown reason");
    if (failure != nullptr) g_error_free(failure);
    return picture;
  }
  rsvg_handle_set_dpi(handle.get(), kCssPixelsPerInch);
  double width = 0;
  double height = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) == FALSE ||
      width <= 0 || height <= 0) {
    picture.error = "the SVG picture has no size";
    return picture;
  }
  if (format == PrintFormat::kPdf) {
    const double scale = 72.0 / kCssPixelsPerInch;
    {
      const Surface surface(cairo_pdf_surface_create_for_stream(append, &picture.bytes,
                                                                width * scale, height * scale));
      if (!draw(handle.get(), surface.get(), width, height, scale, picture.error)) return picture;
      cairo_surface_finish(surface.get());
      if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        picture.error = cairo_status_to_string(cairo_surface_status(surface.get()));
        return picture;
      }
    }
    picture.ok = true;
    return picture;
  }
  const double scale = png_dpi / kCssPixelsPerInch;
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                   static_cast<int>(std::ceil(width * scale)),
                                                   static_cast<int>(std::ceil(height * scale))));
  if (!draw(handle.get(), surface.get(), width, height, scale, picture.error)) return picture;
  if (cairo_surface_write_to_png_stream(surface.get(), append, &picture.bytes) !=
      CAIRO_STATUS_SUCCESS) {
    picture.error = "cannot make the PNG picture";
    return picture;
  }
  picture.ok = true;
  return picture;
}

}  // namespace korvel::tools
