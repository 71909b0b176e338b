#include "korvel/shell/model_keeping.h"

#include <cstdint>
#include <vector>

#include "korvel/model/catalogue.h"
#include "korvel/model/record.h"
#include "korvel/shell/program.h"

namespace korvel {
namespace {

// The model as the user edits it: the header and each record without its
// output and work area, which every run rewrites and a model file keeps only
// as it happened to be at DF.
std::vector<std::uint8_t> edited_parts(const ModelStore& model) {
  const std::uint8_t* image = model.image();
  std::vector<std::uint8_t> parts(image, image + ModelStore::first_record());
  for (std::uint32_t at = ModelStore::first_record(); at < model.end_of_records();
       at = model.next_record(at)) {
    const std::uint8_t* record = image + at;
    const std::uint8_t* end = image + model.next_record(at);
    const std::uint8_t type = record[record_offset::kType];
    if (!catalogue::is_type(type)) {
      parts.insert(parts.end(), record, end);
      continue;
    }
    parts.insert(parts.end(), record, record + record_offset::kOutput);
    parts.insert(parts.end(), record + 2 * catalogue::header_size(type), end);
  }
  return parts;
}

}  // namespace

void note_model_kept(Program& program) {
  program.shell.kept_model = edited_parts(program.model);
}

void tell_unsaved_model(Program& program) {
  platform::UnsavedModelNotice* notice = program.machine.unsaved_model;
  if (notice == nullptr) return;
  const ModelStore& model = program.model;
  notice->model_unsaved(model.block_count() > 0 && edited_parts(model) != program.shell.kept_model);
}

}  // namespace korvel
