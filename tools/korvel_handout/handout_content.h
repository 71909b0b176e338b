#pragma once

#include <string>
#include <vector>

#include "korvel/platform/code_page.h"
#include "tools/korvel_diagram/drawing.h"
#include "tools/korvel_handout/numeric_table.h"

namespace korvel::tools {

// One block of the model as the handout's table lists it.
struct BlockRow {
  std::string block;  // its number
  std::string type;
  std::string comment;                  // UTF-8
  std::vector<std::string> parameters;  // "NAME = VALUE"
};

struct DiagramChoice {
  std::string svg;
  bool compact = false;
};

// What a handout shows, gathered from the model file and the results files,
// ready to be laid out on paper.
struct HandoutContent {
  std::string title;
  // SVG pictures of the diagram, best first: with the parameters, then with
  // number, type and comment only (compact), each cut into rows for a page's
  // width and then into fewer rows, which dot often draws narrower than
  // estimated. The page takes the first that fits.
  std::vector<DiagramChoice> diagrams;
  std::string plot;  // SVG, empty without results
  std::vector<BlockRow> blocks;
  std::vector<std::string> timing;  // DELTA and FINAL TIME, then a line per plot entry
  NumericTable table;               // empty without --table
};

struct HandoutRequest {
  std::string model_file;
  std::vector<std::string> results_files;
  std::string title;  // empty: the model file's name
  std::size_t table_rows = 0;
  platform::CodePage page = platform::CodePage::k437;
};

// The content, or false with `error` saying "FILE: why" as the converters do.
bool gather_handout(const HandoutRequest& request, const diagram::GraphvizContext& graphviz,
                    HandoutContent& content, std::string& error);

}  // namespace korvel::tools
