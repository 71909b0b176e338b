#pragma once

#include <string>
#include <utility>

#include "pelira/core/display.h"
#include "pelira/core/frame_buffer.h"

namespace pelira {

// Writes the picture as a palette PNG with the 16 colours, through a temporary file, so
// that the name holds a whole picture or none; false when it cannot.
bool write_png(const FrameBuffer& picture, const std::string& path);

// Numbered snapshots in one folder: 0001.png, 0002.png, ..., one each time the picture is
// shown.
class SnapshotFolder : public Display {
 public:
  explicit SnapshotFolder(std::string folder) : folder_(std::move(folder)) {}
  // Before the first snapshot: creates the folder, removes the numbered
  // pictures of an earlier run (so none outlives this run's last) and the
  // temporary files of a killed one, and makes sure a picture can be written
  // there. Empty when ready, else why not.
  std::string prepare();
  // Writes the next snapshot; one that cannot be written is counted as lost and the session
  // goes on.
  void show(const FrameBuffer& picture) override;
  int lost() const { return lost_; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  int count_ = 0;
  int lost_ = 0;
};

}  // namespace pelira
