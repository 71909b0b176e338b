#pragma once

#include <memory>
#include <string>

#include "korvel/platform/files.h"

namespace korvel {

struct Program;

inline constexpr const char* kFileErrorMessage = "\r\nFILE ERROR, TRY AGAIN\r\n";
inline constexpr const char* kFileNotFoundMessage = "\r\nFILE NOT FOUND, TRY AGAIN\r\n";

// Creating a file for DF and SF from the typed line. An existing file is
// replaced only when the user agrees, and only once the new one is closed.
struct CreatedFile {
  enum class Outcome { kCreated, kFailed, kDeclined };
  Outcome outcome = Outcome::kFailed;
  std::unique_ptr<platform::FileWriter> writer;
};
CreatedFile create_for_writing(Program& program, const std::string& line);

// The results file dialogue of SF: the created, empty file, or nothing when
// the user typed an empty name.
std::unique_ptr<platform::FileWriter> name_results_file(Program& program);

// The data file dialogue of the run preparation; ends with the data file
// open at its first record.
void open_dat_file(Program& program);
// The multi-run reads the data file from its first record for every run.
void rewind_dat_file(Program& program);
// Called at every command prompt.
void close_dat_file(Program& program);

}  // namespace korvel
