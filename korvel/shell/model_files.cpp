#include "korvel/shell/model_files.h"

#include <cstring>
#include <span>
#include <vector>

#include "korvel/model/model_image.h"
#include "korvel/model/sorting.h"
#include "korvel/output/results_file.h"
#include "korvel/shell/file_dialogues.h"
#include "korvel/shell/file_names.h"
#include "korvel/shell/model_keeping.h"
#include "korvel/shell/program.h"
#include "korvel/text/number_text.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

constexpr std::uint32_t kModelRecordSize = kModelFileRecord;
constexpr const char* kNoRoomMessage = "\r\n\nNOT ENOUGH MEMORY SPACE FOR MODEL\r\n";
constexpr const char* kDamagedMessage = "\r\nMODEL FILE DAMAGED, NOT LOADED\r\n";

enum class LoadOutcome { kLoaded, kAbandoned, kNoRoom, kDamaged };

struct LoadedImage {
  LoadOutcome outcome = LoadOutcome::kAbandoned;
  std::vector<std::uint8_t> bytes;
};

// The name dialogue of F and K: the open file, or nothing for an empty line.
std::unique_ptr<platform::FileReader> ask_model_file(Program& program) {
  TextIo& io = program.text;
  for (;;) {
    io.message("\r\nTYPE FILE NAME");
    io.message("\r\nTYPE ? FOR A DIRECTORY");
    io.message("\r\n*");
    const std::string line = io.read_line(kFileNameMax);
    program.shell.model_file_name = typed_text(line);
    if (program.shell.model_file_name.empty()) return nullptr;
    if (line[0] == '?') {
      list_directory(io, program.machine.files);
      continue;
    }
    const auto name = host_file_name(line);
    if (!name) {
      io.message(kFileErrorMessage);
      continue;
    }
    if (auto reader = open_named_file(program.machine.files, *name)) return reader;
    io.message(kFileNotFoundMessage);
    list_directory(io, program.machine.files);
  }
}

// Reads a model file's whole records for a destination with `room` bytes up
// to the store top. The file must leave at least one record's room free.
LoadedImage load_model(Program& program, std::uint32_t room) {
  LoadedImage image;
  auto reader = ask_model_file(program);
  if (!reader) return image;
  std::uint32_t loaded = 0;
  for (;;) {
    image.bytes.resize(loaded + kModelRecordSize);
    std::span<std::uint8_t> record(image.bytes.data() + loaded, kModelRecordSize);
    if (reader->read(record) < kModelRecordSize) break;
    loaded += kModelRecordSize;
    if (loaded + kModelRecordSize > room) {
      image.outcome = LoadOutcome::kNoRoom;
      return image;
    }
  }
  image.bytes.resize(loaded);
  image.outcome = model_image_sound(image.bytes) ? LoadOutcome::kLoaded : LoadOutcome::kDamaged;
  return image;
}

void report_refusal(Program& program, LoadOutcome outcome) {
  program.text.message(outcome == LoadOutcome::kNoRoom ? kNoRoomMessage : kDamagedMessage);
}

bool write_model(ModelStore& model, platform::FileWriter& writer) {
  for (std::uint32_t at = 0; at < model.end_of_records(); at += kModelRecordSize) {
    if (!writer.write(std::span<const std::uint8_t>(model.image() + at, kModelRecordSize))) {
      return false;
    }
  }
  return writer.close();
}

}  // namespace

bool load_model_file(Program& program) {
  ModelStore& model = program.model;
  const LoadedImage image = load_model(program, model.store_top());
  if (image.outcome == LoadOutcome::kAbandoned) return false;
  if (image.outcome != LoadOutcome::kLoaded) {
    report_refusal(program, image.outcome);
    model.clear();
    return false;
  }
  std::memcpy(model.image(), image.bytes.data(), image.bytes.size());
  if (!model.adopt_loaded_image()) {
    program.text.message(kDamagedMessage);
    return false;
  }
  sort_model(model, program.text);
  note_model_kept(program);
  return true;
}

void concatenate_model(Program& program) {
  TextIo& io = program.text;
  ModelStore& model = program.model;
  io.message("\r\n\nCONCATINATION OF MODELS\r\nADDS A NEW MODEL TO THE PRESENT ONE\r\n");
  // The file is read aside, not into the free area, so that a refused file
  // leaves the execution order list and the delay buffers as they were.
  const LoadedImage image = load_model(program, model.store_top() - model.end_of_records());
  if (image.outcome == LoadOutcome::kAbandoned) return;
  if (image.outcome != LoadOutcome::kLoaded) {
    report_refusal(program, image.outcome);
    return;
  }
  const std::uint8_t* bytes = image.bytes.data();
  const int count = load_u16(bytes + header_offset::kBlockCount);
  std::uint32_t offset = header_offset::kRecords;
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* record = bytes + offset;
    offset += load_u16(record + record_offset::kLength);
    const std::int16_t number = load_i16(record + record_offset::kNumber);
    if (model.find(number)) {
      io.message("\r\nREMOVED FROM NEW MODEL BLOCK: ");
      print_integer(io, number);
      continue;
    }
    // The room was checked against the whole file; a record cannot fail here.
    model.append_record(record);
  }
  sort_model(model, io);
}

void save_model(Program& program) {
  TextIo& io = program.text;
  for (;;) {
    io.message("\r\n\nMODEL TO FILE\r\nTYPE FILE NAME");
    io.message("\r\n*");
    const std::string line = io.read_line(kFileNameMax);
    program.shell.model_file_name = typed_text(line);
    if (program.shell.model_file_name.empty()) return;
    CreatedFile file = create_for_writing(program, line);
    if (file.outcome == CreatedFile::Outcome::kFailed) io.message(kFileErrorMessage);
    if (file.outcome != CreatedFile::Outcome::kCreated) continue;
    // A failed write says so and asks for the name again; the half file is
    // not kept and an earlier file of that name stays as it was.
    if (write_model(program.model, *file.writer)) {
      note_model_kept(program);
      return;
    }
    io.message(output::kDiskFullMessage);
  }
}

}  // namespace korvel
