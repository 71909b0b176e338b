/*
 * Wraps the display so that, while a listener is set, each point drawn is also reported as
 * results-file text. A heading of four records comes before the run's first point, then one data
 * record per point.
 */
#include "korvel/output/recorded_display.h"

#include "korvel/output/results_file.h"

namespace korvel::output {
namespace {

std::string_view view(const ResultsRecord& record) {
  return {record.data(), record.size()};
}

}  // namespace

bool RecordedDisplay::point(const PlotFrame& frame, std::uint8_t output_mode) {
  // points_ refers to a pointer that is read on every call, so setting or clearing the listener
  // takes effect at the next point.
  if (points_ == nullptr) return display_.point(frame, output_mode);
  // The display marks the run's first point as handled.
  if (!curves_.first_point) {
    std::string heading;
    for (const ResultsRecord& record :
         {date_record(calendar_.today(), model_file_name_), plot_blocks_record(),
          block_numbers_record(frame), closing_heading_record()}) {
      heading += view(record);
    }
    points_->run_begun(heading);
  }
  // The heading is sent before this call, which would otherwise mark the first point handled.
  const bool taken = display_.point(frame, output_mode);
  // The data record is reported whether or not the display took the point.
  points_->point_drawn(view(data_record(frame)));
  return taken;
}

}  // namespace korvel::output
