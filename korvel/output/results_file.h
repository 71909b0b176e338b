#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "korvel/output/point_device.h"
#include "korvel/output/results_layout.h"
#include "korvel/platform/calendar.h"
#include "korvel/platform/files.h"

namespace korvel {
class TextIo;
}

namespace korvel::output {

// A record of the results file (results_layout.h).
using ResultsRecord = std::array<char, kResultsRecordSize>;

// Record 1: the date and the model file name as typed.
ResultsRecord date_record(const platform::Date& date, std::string_view model_file_name);
// Record 2.
ResultsRecord plot_blocks_record();
// Record 3: the block numbers of the plot entries above their columns.
ResultsRecord block_numbers_record(const PlotFrame& frame);
// Record 4.
ResultsRecord closing_heading_record();
// A data record: the values of the five plot entries in real text.
ResultsRecord data_record(const PlotFrame& frame);

inline constexpr const char* kDiskFullMessage = "\r\nDISK FULL\r\n";

// The device of output mode 16: at the first output point of a run the
// heading, then one data record per point. Every point also goes to the
// display, which draws the run as for SD. A data record that cannot be
// written ends the run with "DISK FULL".
class ResultsFile : public PointDevice {
 public:
  ResultsFile(platform::FileWriter& file, TextIo& text, const platform::Date& date,
              std::string_view model_file_name, bool& first_point, PointDevice* display)
      : file_(file),
        text_(text),
        date_(date),
        model_file_name_(model_file_name),
        first_point_(first_point),
        display_(display) {}

  [[nodiscard]] bool point(const PlotFrame& frame, std::uint8_t output_mode) override;

 private:
  [[nodiscard]] bool write(const ResultsRecord& record);

  platform::FileWriter& file_;
  TextIo& text_;
  platform::Date date_;
  std::string_view model_file_name_;
  bool& first_point_;
  PointDevice* display_;
};

}  // namespace korvel::output
