/*
 * Saves the CGA picture memory as palette PNG files through libpng's simplified API. Each file is
 * written to a locked temporary in the target folder and then renamed into place.
 * PngSnapshots::prepare must run first: it makes the folder, deletes numbered pictures and
 * abandoned temporaries, and proves the folder writable. After that, take numbers the pictures
 * from 0001 upward.
 */
#include "korvel/platform/linux/png_snapshots.h"

#include <png.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "korvel/platform/cga_picture.h"
#include "korvel/platform/linux/temporary_files.h"

namespace korvel::platform {

bool write_picture_png(const CgaMemory& memory, const std::string& path) {
  // Flattens the palette into the red, green, blue byte triples that PNG_FORMAT_RGB_COLORMAP
  // expects, so each pixel value indexes kPaletteOne.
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
  // Written under a locked temporary name and renamed into place, so no
  // half picture is ever left under the picture's name.
  const std::filesystem::path target(path);
  // A bare file name has an empty parent, so the temporary goes in the current directory, beside
  // the target, for the rename.
  LockedTemporary temporary = create_locked_temporary(
      target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path());
  if (temporary.fd < 0) return false;
  FILE* file = ::fdopen(temporary.fd, "wb");
  if (file == nullptr) {
    ::unlink(temporary.path.c_str());
    ::close(temporary.fd);
    return false;
  }
  const bool written =
      png_image_write_to_stdio(&image, file, 0, pixels.data(), 0, colour_map.data()) != 0 &&
      std::fflush(file) == 0;
  png_image_free(&image);
  // Renamed while the file is still open, and so still locked.
  const bool placed = written && std::rename(temporary.path.c_str(), path.c_str()) == 0;
  if (!placed) ::unlink(temporary.path.c_str());
  // Closing also drops the lock. A failed close reports failure even after the rename has placed
  // the file.
  return std::fclose(file) == 0 && placed;
}

namespace {

// The names the snapshots take: digits only, then ".png".
bool snapshot_name(const std::string& name) {
  const std::string suffix = ".png";
  // At least four digits are needed: "0001.png" and "12345.png" pass, while "12.png" and
  // "0001.txt" do not.
  if (name.size() < 4 + suffix.size() || !name.ends_with(suffix)) return false;
  for (std::size_t i = 0; i + suffix.size() < name.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(name[i])) == 0) return false;
  }
  return true;
}

}  // namespace

bool PngSnapshots::prepare(std::string& error) {
  namespace fs = std::filesystem;
  std::error_code code;
  fs::create_directories(folder_, code);
  if (!fs::is_directory(folder_, code)) {
    error = "cannot make the snapshot folder: " + folder_;
    return false;
  }
  // A session's pictures are numbered from 1; pictures of an earlier, longer
  // session would otherwise seem to belong to this one.
  for (const auto& entry : fs::directory_iterator(folder_, code)) {
    if (entry.is_regular_file(code) && snapshot_name(entry.path().filename().string())) {
      fs::remove(entry.path(), code);
      if (code) {
        error = "cannot remove the earlier snapshot " + entry.path().string();
        return false;
      }
    }
  }
  // A failure while listing the folder leaves `code` set here.
  if (code) {
    error = "cannot read the snapshot folder " + folder_;
    return false;
  }
  remove_abandoned_temporaries(folder_, std::time(nullptr));
  const fs::path probe = fs::path(folder_) / ".korvel-write-test";
  // Writing one byte to a probe file is the test of writability, and the probe is removed whatever
  // the outcome.
  const bool writable = static_cast<bool>(std::ofstream(probe, std::ios::binary) << 'x');
  fs::remove(probe, code);
  if (!writable) {
    error = "cannot write snapshots to " + folder_;
    return false;
  }
  return true;
}

bool PngSnapshots::take(const CgaMemory& memory) {
  char name[24];
  // The count rises before the write, so a failed picture still uses up its number and the next
  // picture follows it.
  std::snprintf(name, sizeof name, "/%04d.png", ++count_);
  last_path_ = folder_ + name;
  return write_picture_png(memory, last_path_);
}

}  // namespace korvel::platform
