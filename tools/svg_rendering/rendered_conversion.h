#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "tools/converter_io/conversion.h"
#include "tools/svg_rendering/svg_rendering.h"

namespace korvel::tools {

// A converter whose output is one SVG picture, its picture given as PDF or
// PNG instead: the SVG is gathered over the passes (a plot's SVG stays small
// whatever the input) and rendered at the end of the pass `on_last_pass`
// answers true for.
class RenderedConversion : public TwoPassConverter {
 public:
  RenderedConversion(TwoPassConverter& svg, std::function<bool()> on_last_pass, PrintFormat format,
                     double png_dpi);
  bool check(std::string_view bytes) override { return svg_.check(bytes); }
  bool check_end() override { return svg_.check_end(); }
  bool write(std::string_view bytes, std::string& out) override;
  bool write_end(std::string& out) override;
  bool another_pass() override { return svg_.another_pass(); }
  void begin_check(std::size_t input) override { svg_.begin_check(input); }
  std::size_t write_input() const override { return svg_.write_input(); }
  std::string refusal() const override { return error_.empty() ? svg_.refusal() : error_; }

 private:
  TwoPassConverter& svg_;
  std::function<bool()> on_last_pass_;
  PrintFormat format_;
  double png_dpi_;
  std::string picture_;
  std::string error_;
};

}  // namespace korvel::tools
