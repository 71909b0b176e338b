#pragma once

#include <string>
#include <string_view>

#include "korvel/platform/code_page.h"
#include "tools/converter_io/conversion.h"
#include "tools/korvel_diagram/drawing.h"

namespace korvel::diagram {

// A model file to its diagram, as the converters run: the first pass gathers
// the file (a model is never larger than the model store, so memory stays
// bounded) and draws it, the second writes the drawing.
class DiagramConversion : public tools::TwoPassConverter {
 public:
  DiagramConversion(std::string_view title, Format format, platform::CodePage page,
                    const GraphvizContext& graphviz, DotOptions options = {})
      : title_(title), format_(format), page_(page), graphviz_(graphviz), options_(options) {}

  bool check(std::string_view bytes) override;
  bool check_end() override;
  bool write(std::string_view bytes, std::string& out) override;
  bool write_end(std::string& out) override;
  std::string refusal() const override { return refusal_; }

 private:
  std::string title_;
  Format format_;
  platform::CodePage page_;
  const GraphvizContext& graphviz_;
  DotOptions options_;
  std::string file_;
  std::string drawing_;
  std::string refusal_;
};

}  // namespace korvel::diagram
