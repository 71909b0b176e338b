/*
 * Reads an SVG once with librsvg into SvgPicture, which records its size in CSS pixels at 96 per
 * inch or why it cannot be read. render_svg then draws it with cairo onto a PDF stream surface
 * sized in points, or onto an ARGB image sized in device pixels. The encoded bytes are appended
 * through append_to_string. Any failure leaves ok false with error set.
 */
#include "tools/svg_rendering/svg_rendering.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

#include "tools/svg_rendering/cairo_handles.h"

namespace korvel::tools {
namespace {

constexpr double kCssPixelsPerInch = 96.0;

// Takes librsvg's message and frees it.
std::string failure_text(const char* what, GError* failure) {
  // A null GError gives "unknown reason" after the prefix.
  std::string text = std::string(what) + (failure != nullptr ? failure->message : "unknown reason");
  if (failure != nullptr) g_error_free(failure);
  return text;
}

}  // namespace

struct SvgPicture::Handle {
  explicit Handle(RsvgHandle* made) : rsvg(made) {}
  // The handle owns one reference to the librsvg object and drops it here.
  ~Handle() { g_object_unref(rsvg); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  RsvgHandle* rsvg;
};

SvgPicture::SvgPicture(std::string_view svg) {
  GError* failure = nullptr;
  RsvgHandle* made =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure);
  if (made == nullptr) {
    error_ = failure_text("cannot read the SVG picture: ", failure);
    return;
  }
  handle_ = std::make_unique<Handle>(made);
  // Fixes librsvg's unit conversion at 96 per inch, matching kCssPixelsPerInch and the scales
  // below.
  rsvg_handle_set_dpi(made, kCssPixelsPerInch);
  // A picture without a positive size keeps its handle, but error_ makes ok() false, so draw
  // refuses it.
  if (rsvg_handle_get_intrinsic_size_in_pixels(made, &width_, &height_) == FALSE || width_ <= 0 ||
      height_ <= 0) {
    error_ = "the SVG picture has no size";
  }
}

SvgPicture::~SvgPicture() = default;

bool SvgPicture::draw(cairo_t* cr, double scale, std::string& error) const {
  if (!ok()) {
    error = error_;
    return false;
  }
  // Saved and restored so the scale does not stay on the caller's context.
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  const RsvgRectangle viewport{0, 0, width_, height_};
  GError* failure = nullptr;
  const bool drawn = rsvg_handle_render_document(handle_->rsvg, cr, &viewport, &failure) != FALSE;
  cairo_restore(cr);
  if (!drawn) error = failure_text("cannot draw the picture: ", failure);
  return drawn;
}

RenderedPicture render_svg(std::string_view svg, PrintFormat format, double png_dpi) {
  RenderedPicture picture;
  const SvgPicture parsed(svg);
  if (!parsed.ok()) {
    picture.error = parsed.error();
    return picture;
  }
  const double width = parsed.width();
  const double height = parsed.height();
  if (format == PrintFormat::kPdf) {
    // 72/96 = 0.75, so an 800 by 600 pixel picture becomes a 600 by 450 point page.
    const double scale = 72.0 / kCssPixelsPerInch;
    {
      const CairoSurface surface(cairo_pdf_surface_create_for_stream(
          append_to_string, &picture.bytes, width * scale, height * scale));
      {
        const CairoContext cr(cairo_create(surface.get()));
        // An early return destroys the context and surface through their handles, and ok stays
        // false.
        if (!parsed.draw(cr.get(), scale, picture.error)) return picture;
      }
      // The context is destroyed first, and finishing flushes the PDF into picture.bytes.
      cairo_surface_finish(surface.get());
      if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        picture.error = cairo_status_to_string(cairo_surface_status(surface.get()));
        return picture;
      }
    }
    picture.ok = true;
    return picture;
  }
  // At 150 dpi the scale is 1.5625, so 800 pixels become 1250; ceil keeps a fractional edge from
  // being cut off.
  const double scale = png_dpi / kCssPixelsPerInch;
  const CairoSurface surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(width * scale)),
                                 static_cast<int>(std::ceil(height * scale))));
  {
    const CairoContext cr(cairo_create(surface.get()));
    if (!parsed.draw(cr.get(), scale, picture.error)) return picture;
  }
  // The PNG is encoded only after the context that drew on the surface is gone.
  if (cairo_surface_write_to_png_stream(surface.get(), append_to_string, &picture.bytes) !=
      CAIRO_STATUS_SUCCESS) {
    picture.error = "cannot make the PNG picture";
    return picture;
  }
  picture.ok = true;
  return picture;
}

}  // namespace korvel::tools
