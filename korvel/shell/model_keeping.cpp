#include "korvel/shell/model_keeping.h"

#include <algorithm>

#include "korvel/shell/program.h"

namespace korvel {

void note_model_kept(Program& program) {
  const ModelStore& model = program.model;
  program.shell.kept_model.assign(model.image(), model.image() + model.end_of_records());
}

void tell_unsaved_model(Program& program) {
  platform::UnsavedModelNotice* notice = program.machine.unsaved_model;
  if (notice == nullptr) return;
  const ModelStore& model = program.model;
  const std::vector<std::uint8_t>& kept = program.shell.kept_model;
  const bool unsaved =
      model.block_count() > 0 &&
      !std::equal(model.image(), model.image() + model.end_of_records(), kept.begin(), kept.end());
  notice->model_unsaved(unsaved);
}

}  // namespace korvel
