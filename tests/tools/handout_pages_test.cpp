#include "tools/korvel_handout/handout_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel::tools {
namespace {

// A diagram 500 pixels wide and `height` high whose text is Graphviz's 11 pt
// (8 pt on paper needs a scale of at least 0.545).
std::string diagram_svg(int height) {
  // Appended piece by piece: GCC 12 warns wrongly about "..." + std::string.
  const std::string high = std::to_string(height);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500\" height=\"";
  svg += high;
  svg += "\" viewBox=\"0 0 500 ";
  svg += high;
  svg += "\"><text x=\"10\" y=\"20\" font-size=\"14.67\">1 CON</text>";
  svg += "<rect width=\"500\" height=\"";
  svg += high;
  svg += "\" fill=\"none\" stroke=\"black\"/></svg>";
  return svg;
}

// Twenty lines of timing take about as much of the page as thirty rows of
// numbers, so setting them side by side frees some 230 pt for the diagram.
HandoutContent lesson(int diagram_height, int number_rows) {
  HandoutContent content;
  content.title = "LESSON.MOD";
  content.diagrams.push_back({diagram_svg(diagram_height), false});
  content.blocks.push_back({"1", "CON", "setpoint", {"value = 1.0000"}});
  for (int line = 0; line < 20; ++line) {
    std::string text(1, 'Y');
    text += std::to_string(line);
    content.timing.push_back(text);
  }
  if (number_rows > 0) content.table.heading = {"time", "1 CON setpoint"};
  for (int row = 0; row < number_rows; ++row) {
    content.table.rows.push_back({std::to_string(row), "1.0000"});
  }
  return content;
}

// The page count tells where the diagram went: beside the rest on the first
// page, with the timing beside the numbers when only that leaves it room, or
// on pages of its own in as many pieces as it needs at 8 pt.
TEST(HandoutPages, DiagramGoesWhereItFitsAtEightPoints) {
  struct Case {
    const char* name;
    int diagram_height;  // pixels
    int number_rows;
    int pages;
  };
  const Case cases[] = {
      {"short diagram above the rest", 400, 0, 1},
      {"room only with the timing beside the numbers", 500, 30, 1},
      {"too tall beside either arrangement: a page of its own", 1000, 30, 2},
      {"taller than a page at 8 pt: three pieces", 3000, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HandoutPdf pdf = handout_pdf(lesson(c.diagram_height, c.number_rows), Paper::kA4);
    ASSERT_TRUE(pdf.ok) << pdf.error;
    EXPECT_EQ(pdf.pages, c.pages);
  }
}

}  // namespace
}  // namespace korvel::tools
