#pragma once

#include <string>

#include "korvel/platform/video.h"

namespace korvel::platform {

// Writes the picture as an indexed PNG of 320 x 200 points in the palette-1
// colours, through a temporary file renamed into place. False, and nothing
// under `path`, when the file cannot be written.
bool write_picture_png(const CgaMemory& memory, const std::string& path);

// Numbered pictures in one folder: 0001.png, 0002.png, ...
class PngSnapshots {
 public:
  explicit PngSnapshots(std::string folder) : folder_(std::move(folder)) {}

  // Before the first picture: creates the folder when it is missing and
  // removes the numbered pictures of an earlier session and the temporary
  // files killed sessions left. False (with `error`
  // set) when the folder cannot be made, cleared or written.
  bool prepare(std::string& error);

  // Writes the next numbered picture; false when it could not be written.
  bool take(const CgaMemory& memory);
  // Path of the most recent picture written or attempted.
  const std::string& last_path() const { return last_path_; }

 private:
  std::string folder_;
  std::string last_path_;
  int count_ = 0;
};

}  // namespace korvel::platform
