#pragma once

#include <string>
#include <string_view>

#include "tools/converter_io/conversion.h"
#include "tools/hpgl2svg/plotter_reader.h"

namespace korvel::hpgl {

// The converter's name in its messages.
inline constexpr std::string_view kTool = "korvel-hpgl2svg";

// The picture of a plotter stream as SVG in plotter units, y upward as on
// the paper: the sheet between the scaling points and all ink, with a
// margin. Pens 1 to 8 draw in colours of their own; with no pen selected the
// pen draws nothing. A stream whose picture would need numbers beyond the
// finite ones is refused.
class PlotterSvg : public tools::TwoPassConverter {
 public:
  bool check(std::string_view bytes) override;
  bool check_end() override;
  bool write(std::string_view bytes, std::string& out) override;
  bool write_end(std::string& out) override;
  std::string refusal() const override { return error_; }

 private:
  class Extent : public MarkSink {
   public:
    bool mark(int pen, bool starts_stroke, Point at) override;
    bool add(Point at);
    double left = 0, right = 0, bottom = 0, top = 0;
    bool empty = true;
  };
  class Paths : public MarkSink {
   public:
    bool mark(int pen, bool starts_stroke, Point at) override;
    void end_path();
    std::string* out = nullptr;
    std::size_t points = 0;  // of the open path
  };

  Extent extent_;
  Paths paths_;
  PlotterReader checker_{extent_};
  PlotterReader writer_{paths_};
  bool writing_ = false;
  std::string error_;
};

// The result of drawing a whole stream held in memory.
struct Conversion {
  bool ok = false;
  std::string svg;
  std::string error;  // names the command and its byte offset
};
Conversion to_svg(std::string_view stream);

}  // namespace korvel::hpgl
