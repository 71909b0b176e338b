#pragma once

#include <array>
#include <memory>
#include <string>

#include "korvel/platform/files.h"
#include "korvel/sim/data_record_source.h"

namespace korvel {

// The data file read by DAT blocks, as the run reads it: whole 72-byte
// records, a short last one counting as the end of the file.
class DataFile : public sim::DataRecordSource {
 public:
  explicit DataFile(std::unique_ptr<platform::FileReader> reader) : reader_(std::move(reader)) {}
  bool next(sim::DataRecord& record) override {
    std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(record.data()), record.size());
    return reader_->read(bytes) == record.size();
  }

 private:
  std::unique_ptr<platform::FileReader> reader_;
};

// The names of the file dialogues other than the model file's (that one is
// in the shell state) and the data file while it is open.
struct FileState {
  std::string results_file_name;  // as last typed for SF
  std::string data_file_name;     // as typed in the DAT file dialogue
  bool data_file_name_accepted = false;
  // Open from the run preparation until the next command prompt.
  std::unique_ptr<DataFile> data_file;
};

}  // namespace korvel
