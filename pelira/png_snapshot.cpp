/*
 * Saves a frame buffer of palette indices as an indexed-colour PNG through libpng's simplified
 * write API. SnapshotFolder gives each successive snapshot its own numbered file in its folder.
 */
#include "pelira/png_snapshot.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "pelira/palette.h"

namespace pelira {

bool writePng(const FrameBuffer& picture, const std::string& path) {
  // Three bytes per palette entry, in red, green, blue order, which is the layout
  // PNG_FORMAT_RGB_COLORMAP expects for the colour map.
  std::array<png_byte, kPalette.size() * 3> colourMap{};
  for (size_t i = 0; i < kPalette.size(); ++i) {
    colourMap[3 * i] = kPalette[i].red;
    colourMap[3 * i + 1] = kPalette[i].green;
    colourMap[3 * i + 2] = kPalette[i].blue;
  }
  png_image image;
  // The simplified API needs every field it is not given to start at zero, opaque included.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width());
  image.height = static_cast<png_uint_32>(picture.height());
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(kPalette.size());
  // A row stride of 0 means rows packed at the image width, one index byte per pixel; a nonzero
  // result means success.
  const int written = png_image_write_to_file(&image, path.c_str(), 0, picture.pixels().data(), 0,
                                              colourMap.data());
  png_image_free(&image);
  return written != 0;
}

bool SnapshotFolder::write(const FrameBuffer& picture) {
  char name[24];
  // The pre-increment numbers the first snapshot 1, giving /0001.png and then /0002.png; beyond
  // 9999 the name simply grows a digit.
  std::snprintf(name, sizeof name, "/%04d.png", ++count_);
  return writePng(picture, folder_ + name);
}

}  // namespace pelira
