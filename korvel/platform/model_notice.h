#pragma once

namespace korvel::platform {

// Told, whenever the program waits for a command, whether its model holds
// work that no model file keeps (it differs from what F loaded or DF last
// saved, and is not empty), so that a host that can be closed under the
// program (a web page) warns first.
class UnsavedModelNotice {
 public:
  virtual ~UnsavedModelNotice() = default;
  virtual void model_unsaved(bool unsaved) = 0;
};

}  // namespace korvel::platform
