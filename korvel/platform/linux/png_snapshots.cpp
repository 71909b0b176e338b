#include "korvel/platform/linux/png_snapshots.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "korvel/platform/linux/cga_picture.h"

namespace korvel::platform {

bool write_picture_png(const CgaMemory& memory, const std::string& path) {
  std::array<png_byte, kPaletteOne.size() * 3> colour_map{};
  for (std::size_t i = 0; i < kPaletteOne.size(); ++i) {
    colour_map[3 * i] = kPaletteOne[i].red;
    colour_map[3 * i + 1] = kPaletteOne[i].green;
    colour_map[3 * i + 2] = kPaletteOne[i].blue;
  }
  const CgaPixels pixels = cga_pixels(memory);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kCgaWidth;
  image.height = kCgaHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kPaletteOne.size();
  const int written =
      png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, colour_map.data());
  png_image_free(&image);
  return written != 0;
}

bool PngSnapshots::prepare(std::string& error) {
  std::error_code code;
  std::filesystem::create_directories(folder_, code);
  if (!std::filesystem::is_directory(folder_, code)) {
    error = "cannot make the snapshot folder: " + folder_;
    return false;
  }
  return true;
}

bool PngSnapshots::take(const CgaMemory& memory) {
  char name[24];
  std::snprintf(name, sizeof name, "/%04d.png", ++count_);
  last_path_ = folder_ + name;
  return write_picture_png(memory, last_path_);
}

}  // namespace korvel::platform
