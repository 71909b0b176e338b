/*
 * Runs the file dialogues that name the files for saved results and models, and the data file that
 * DAT blocks read. create_for_writing turns a typed line into a host name, asks before replacing
 * an existing file and returns a writer; name_results_file calls it in a loop until a file is
 * created or an empty name is typed. open_dat_file, rewind_dat_file and close_dat_file all go
 * through set_data_file, which keeps FileState's owned DataFile and the run's data reader pointing
 * at the same object.
 */
#include "korvel/shell/file_dialogues.h"

#include "korvel/shell/file_names.h"
#include "korvel/shell/program.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

// The run's data reader is given a raw pointer to the DataFile that FileState owns, so both are
// set together. A null reader clears both and leaves the run with no data source.
void set_data_file(Program& program, std::unique_ptr<platform::FileReader> reader) {
  FileState& files = program.file_state;
  files.data_file = reader ? std::make_unique<DataFile>(std::move(reader)) : nullptr;
  program.run.data_reader.source = files.data_file.get();
}

}  // namespace

CreatedFile create_for_writing(Program& program, const std::string& line) {
  CreatedFile file;
  const auto name = host_file_name(line);
  // A line with no usable name returns the default outcome, kFailed, with no writer.
  if (!name) return file;
  platform::FileStore& files = program.machine.files;
  if (files.exists(*name)) {
    program.text.message("\r\nDELETE EXISTING FILE(Y OR N)\r\n?:");
    const std::string answer = program.text.read_line(kAnswerLineMax);
    // Only an answer whose first character reduces to 'Y' goes on to replace the file; any other
    // answer declines.
    if (reduced(answer[0]) != 'Y') {
      file.outcome = CreatedFile::Outcome::kDeclined;
      return file;
    }
    // The old file is not deleted here: the new one replaces it when it is
    // closed complete, so a failed save never loses it.
  }
  file.writer = files.create(*name);
  // If the store cannot create the file, the outcome stays kFailed, which callers report as a file
  // error.
  if (file.writer) file.outcome = CreatedFile::Outcome::kCreated;
  return file;
}

std::unique_ptr<platform::FileWriter> name_results_file(Program& program) {
  TextIo& io = program.text;
  for (;;) {
    io.message("\r\nRESULTS TO FILE");
    io.message("\r\nTYPE FILE NAME");
    io.message("\r\n*");
    const std::string line = io.read_line(kFileNameMax);
    // The name is kept as typed, without its CR, even when it turns out to be unusable. An empty
    // name ends the dialogue with no file.
    program.file_state.results_file_name = typed_text(line);
    if (program.file_state.results_file_name.empty()) return nullptr;
    CreatedFile file = create_for_writing(program, line);
    if (file.outcome == CreatedFile::Outcome::kCreated) return std::move(file.writer);
    // A declined replacement asks again without a message; only a failure prints the error.
    if (file.outcome == CreatedFile::Outcome::kFailed) io.message(kFileErrorMessage);
  }
}

void open_dat_file(Program& program) {
  TextIo& io = program.text;
  FileState& files = program.file_state;
  io.message("\r\n\nDAT block present");
  // A name accepted for an earlier run is offered again, and only an answer of N makes the user
  // type a new one.
  bool ask = !files.data_file_name_accepted;
  if (!ask) {
    io.message("\r\nPRESENT DAT BLOCK FILENAME: ");
    io.message(files.data_file_name);
    io.message("\r\nFILENAME O.K. (type N if not): ");
    ask = reduced(io.read_line(kAnswerLineMax)[0]) == 'N';
  }
  for (;;) {
    if (ask) {
      io.message("\r\nTYPE FILE NAME");
      io.message("\r\n*");
      const std::string line = io.read_line(kFileNameMax);
      // An empty line is not accepted: this dialogue ends only once a file opens.
      if (typed_text(line).empty()) continue;
      files.data_file_name = typed_text(line);
    }
    // Every later pass asks for a name, because the name offered or typed on this pass has failed.
    ask = true;
    const auto name = host_file_name(files.data_file_name);
    // An unusable name goes back to the prompt without a message.
    if (!name) continue;
    if (auto reader = open_named_file(program.machine.files, *name)) {
      set_data_file(program, std::move(reader));
      files.data_file_name_accepted = true;
      return;
    }
    io.message(kFileNotFoundMessage);
    list_directory(io, program.machine.files);
  }
}

// The file is reopened by its name, so the new reader starts at the first record. If it no longer
// opens, the data file is dropped. Nothing happens when no data file is open.
void rewind_dat_file(Program& program) {
  if (!program.file_state.data_file) return;
  const auto name = host_file_name(program.file_state.data_file_name);
  set_data_file(program, name ? open_named_file(program.machine.files, *name) : nullptr);
}

void close_dat_file(Program& program) {
  set_data_file(program, nullptr);
}

}  // namespace korvel
