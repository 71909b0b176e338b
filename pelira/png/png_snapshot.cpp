/*
 * Saves frame buffers as palette PNGs and manages the numbered snapshot folder. write_png builds a
 * colour map from kPalette and writes through write_replacing. SnapshotFolder::prepare must run
 * before the first show; show then numbers the pictures from 0001.
 */
#include "pelira/png/png_snapshot.h"

#include <png.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "pelira/core/palette.h"
#include "pelira/png/replaced_file.h"

namespace pelira {

bool write_png(const FrameBuffer& picture, const std::string& path) {
  // Three bytes per palette entry, in red, green, blue order. With the colour-map format, each
  // pixel of the frame buffer is an index into this table.
  std::array<png_byte, kPalette.size() * 3> colour_map{};
  for (size_t i = 0; i < kPalette.size(); ++i) {
    colour_map[3 * i] = kPalette[i].red;
    colour_map[3 * i + 1] = kPalette[i].green;
    colour_map[3 * i + 2] = kPalette[i].blue;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width());
  image.height = static_cast<png_uint_32>(picture.height());
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(kPalette.size());
  const bool written = write_replacing(path, [&](std::FILE* file) {
    // A row stride of 0 lets libpng derive the stride from the width.
    return png_image_write_to_stdio(&image, file, 0, picture.pixels().data(), 0,
                                    colour_map.data()) != 0;
  });
  png_image_free(&image);
  return written;
}

namespace {

// The names this class writes: four or more digits and ".png".
bool is_snapshot_name(const std::string& name) {
  const std::string suffix = ".png";
  if (name.size() < 4 + suffix.size() || !name.ends_with(suffix)) return false;
  // Every character before ".png" must be a digit. So "0001.png" and "12345.png" match, while
  // "001.png" and "a001.png" do not.
  for (size_t i = 0; i + suffix.size() < name.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(name[i])) == 0) return false;
  }
  return true;
}

}  // namespace

std::string SnapshotFolder::prepare() {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(folder_, error);
  if (!fs::is_directory(folder_, error)) {
    return "cannot write snapshots to " + folder_ + ": not a folder that can be made";
  }
  for (const auto& entry : fs::directory_iterator(folder_, error)) {
    // Temporary files are left only by a session killed while writing.
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) &&
        (is_snapshot_name(name) || name.starts_with(kTemporaryPrefix))) {
      fs::remove(entry.path(), error);
      if (error) return "cannot remove the earlier snapshot " + entry.path().string();
    }
  }
  // error also records a failure to open or step through the folder, which ends the loop early.
  if (error) return "cannot read the snapshot folder " + folder_;
  const fs::path probe = fs::path(folder_) / ".pelira-write-test";
  const bool writable = static_cast<bool>(std::ofstream(probe, std::ios::binary) << 'x');
  // The probe is removed whatever the result of the write.
  fs::remove(probe, error);
  if (!writable) return "cannot write snapshots to " + folder_;
  return {};
}

void SnapshotFolder::show(const FrameBuffer& picture) {
  char name[24];
  // count_ rises even for a lost picture, so the numbers keep matching the key waits.
  std::snprintf(name, sizeof name, "/%04d.png", ++count_);
  if (!write_png(picture, folder_ + name)) ++lost_;
}

}  // namespace pelira
