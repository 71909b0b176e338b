/*
 * Tests the diagram tool end to end. Model files are taken from the examples folder or built with
 * the model layer from typed lines, then read, turned into a graph and drawn as DOT, SVG or PNG.
 * DOT text is parsed back with Graphviz's cgraph into node and edge attribute maps. The tests
 * compare these maps with the inputs the model layer itself reports, and check loop colouring,
 * back edges, port labels, stubs and row layout. PNGs are decoded to grey with libpng and checked
 * for size and drawn content, and damaged files are checked for the refusal reason they get.
 */
#include <graphviz/cgraph.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "korvel/model/model_image.h"
#include "korvel/model/model_store.h"
#include "tests/support/model_lines.h"
#include "tools/diagram_dot/dot_writer.h"
#include "tools/diagram_dot/model_graph.h"
#include "tools/diagram_dot/model_reading.h"
#include "tools/handout_palette.h"
#include "tools/korvel_diagram/drawing.h"

namespace korvel::diagram {
namespace {

using platform::CodePage;

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The model file DF would write for `store`: its image in whole records.
std::vector<std::uint8_t> model_file(const ModelStore& store) {
  const std::uint32_t end = store.end_of_records();
  // Rounds the end up to a whole record. With a record size R, ends from 1 to R give R, and R+1
  // gives 2R.
  const std::uint32_t size = (end + kModelFileRecord - 1) / kModelFileRecord * kModelFileRecord;
  return {store.image(), store.image() + size};
}

// One context for the test program, as for the tool (see GraphvizContext).
const GraphvizContext& graphviz() {
  // A function-local static is built once on first use and shared by every test in the process.
  static const GraphvizContext context;
  return context;
}

// A read failure is recorded with EXPECT and gives a default Drawing. Callers check ok or parse
// the result, so the failure shows up where it happens.
Drawing drawn(std::span<const std::uint8_t> bytes, Format format, CodePage page = CodePage::k437) {
  ReadModel read = read_model_file(bytes);
  EXPECT_TRUE(read.model) << read.refusal;
  if (!read.model) return {};
  // Every drawing is titled TEST.MOD, so the output never depends on where the file lies.
  return draw(graph_of(*read.model), "TEST.MOD", format, page, graphviz());
}

// An edge as a script reads it from the graph description.
using Edge = std::tuple<std::string, std::string, std::string>;  // tail, head, sign

// edges is a multiset, so an input given twice counts twice. edge_attributes keeps one map for
// each distinct edge. every_edge keeps each edge with its own attributes in graph order.
struct Parsed {
  std::map<std::string, std::map<std::string, std::string>> nodes;
  std::multiset<Edge> edges;
  std::map<Edge, std::map<std::string, std::string>> edge_attributes;  // the last of equal ones
  std::vector<std::pair<Edge, std::map<std::string, std::string>>> every_edge;
};

// Walks the attributes declared for that kind (node or edge) in the graph. A declared one yields
// the object's value or the declared default, and an undeclared one is absent from the map.
std::map<std::string, std::string> attributes_of(Agraph_t* g, void* object, int kind) {
  std::map<std::string, std::string> attributes;
  for (Agsym_t* sym = agnxtattr(g, kind, nullptr); sym != nullptr; sym = agnxtattr(g, kind, sym)) {
    attributes[sym->name] = agxget(object, sym);
  }
  return attributes;
}

Parsed parsed(const std::string& dot) {
  Parsed result;
  // agmemread parses the DOT text, and agclose frees the graph when the pointer leaves scope,
  // early return included.
  std::unique_ptr<Agraph_t, int (*)(Agraph_t*)> g(agmemread(dot.c_str()), agclose);
  EXPECT_NE(g, nullptr) << dot;
  // A parse failure is recorded and gives an empty Parsed, so later at() lookups throw and the
  // test fails there instead of reading nothing.
  if (!g) return result;
  for (Agnode_t* n = agfstnode(g.get()); n != nullptr; n = agnxtnode(g.get(), n)) {
    result.nodes[agnameof(n)] = attributes_of(g.get(), n, AGNODE);
    for (Agedge_t* e = agfstout(g.get(), n); e != nullptr; e = agnxtout(g.get(), e)) {
      auto attributes = attributes_of(g.get(), e, AGEDGE);
      // The sign completes the key, so b1 to b2 with + and with - are different edges. operator[]
      // yields an empty sign when the edge sets none.
      const Edge edge{agnameof(agtail(e)), agnameof(aghead(e)), attributes["sign"]};
      result.edges.insert(edge);
      result.edge_attributes[edge] = attributes;
      result.every_edge.emplace_back(edge, attributes);
    }
  }
  return result;
}

// An attribute that no object of the graph sets is absent: empty.
std::string attribute(const std::map<std::string, std::string>& attributes,
                      const std::string& name) {
  const auto found = attributes.find(name);
  return found == attributes.end() ? "" : found->second;
}

// Appended rather than "b" + ..., which GCC 12 warns about wrongly.
std::string node(char prefix, int number) {
  std::string name(1, prefix);
  name += std::to_string(number);
  return name;
}

// The inputs of a model file's records, read with the model layer itself.
std::multiset<Edge> inputs_of(std::span<const std::uint8_t> bytes) {
  ModelStore store;
  std::copy(bytes.begin(), bytes.end(), store.image());
  // adopt_loaded_image checks the copied bytes as a load would, and the record walk below relies
  // on it succeeding.
  EXPECT_TRUE(store.adopt_loaded_image());
  std::multiset<Edge> inputs;
  std::uint32_t offset = ModelStore::first_record();
  // Visits block_count records, starting at the first record and following next_record offsets.
  for (int i = 0; i < store.block_count(); ++i, offset = store.next_record(offset)) {
    const RecordView record = store.record(offset);
    for (int k = 0; k < record.input_count(); ++k) {
      const int named = record.input(k);
      // The store's answer picks the node's prefix, and the absolute value names the node. For the
      // looped model, input -3 on block 2 gives (b3, b2, -) and input 9, with no block 9, gives
      // (u9, b2, +).
      const std::string from = node(store.find(record.input(k)) ? 'b' : 'u', std::abs(named));
      inputs.insert({from, node('b', record.number()), named < 0 ? "-" : "+"});
    }
  }
  return inputs;
}

std::vector<std::filesystem::path> example_models() {
  std::vector<std::filesystem::path> models;
  // Only files with the exact extension .MOD are taken. Sorting gives the tests a fixed order and
  // stable failure messages.
  for (const auto& entry : std::filesystem::directory_iterator(KORVEL_EXAMPLES_DIR)) {
    if (entry.path().extension() == ".MOD") models.push_back(entry.path());
  }
  std::sort(models.begin(), models.end());
  return models;
}

TEST(Diagram, EveryExampleHasExactlyItsInputsAsEdges) {
  const auto models = example_models();
  // Requiring at least nine examples keeps a wrong or empty examples directory from passing
  // vacuously.
  ASSERT_GE(models.size(), 9u);
  for (const auto& path : models) {
    const auto bytes = file_bytes(path);
    const Drawing dot = drawn(bytes, Format::kDot);
    ASSERT_TRUE(dot.ok) << path << dot.error;
    const Parsed graph = parsed(dot.bytes);
    // Multisets compare counts too, so each input must become exactly as many edges as the file
    // holds, with matching signs.
    EXPECT_EQ(graph.edges, inputs_of(bytes)) << path;
    EXPECT_FALSE(graph.edges.empty()) << path;
  }
}

// A PNG that decodes, of a plausible size, with something drawn on white.
void expect_png_picture(const std::string& bytes, const std::string& what) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) << what;
  // Setting the format after begin_read asks libpng to convert to 8-bit grey, one byte per pixel,
  // whatever the file stores.
  image.format = PNG_FORMAT_GRAY;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << what;
  EXPECT_GT(image.width, 100u) << what;
  EXPECT_GT(image.height, 50u) << what;
  // Pixels darker than mid-grey count as drawn, and more than 100 of them means real content
  // rather than a stray mark.
  const auto dark = std::count_if(pixels.begin(), pixels.end(), [](png_byte p) { return p < 128; });
  EXPECT_GT(dark, 100) << what;
  // The first pixel is the top-left corner, which lies outside the drawing and so must be
  // background.
  EXPECT_EQ(pixels.front(), 255) << what << ": the background is white";
}

TEST(Diagram, EveryExampleRendersAsPng) {
  for (const auto& path : example_models()) {
    const Drawing png = drawn(file_bytes(path), Format::kPng);
    ASSERT_TRUE(png.ok) << path << png.error;
    expect_png_picture(png.bytes, path.string());
  }
}

// 1 -> 2 -> 3 -> 2 through no history block, 3 also feeding an integrator
// that closes a second, legal loop back to 2; an undefined input 9 on 2
// does not hide the loop.
ModelStore looped_model() {
  ModelStore store;
  store.new_model();
  // Block 2 sums 1, minus 3, the undefined 9 and minus 4. Block 3 gains 2, which closes the
  // algebraic loop 2-3, and block 4 integrates 3 and feeds back into 2 through its state.
  testing::add_lines(store, {"1,CON", "2,SUM,1,-3,9,-4", "3,GAI,2", "4,INT,3"});
  return store;
}

// Copied into a string so it compares directly with attribute values.
const std::string kLoop(handout::kLoopColour);

// Red, and heavy with words for a grey print.
TEST(Diagram, AnAlgebraicLoopIsRedHeavyAndSaysSo) {
  const Parsed graph = parsed(drawn(model_file(looped_model()), Format::kDot).bytes);
  // Four blocks plus the stub u9 for the undefined input.
  ASSERT_EQ(graph.nodes.size(), 5u);
  for (const char* node : {"b2", "b3"}) EXPECT_EQ(graph.nodes.at(node).at("color"), kLoop) << node;
  // b4 lies only on the loop through its own state, so it keeps the ordinary colour and label.
  for (const char* node : {"b1", "b4"}) EXPECT_NE(graph.nodes.at(node).at("color"), kLoop) << node;
  EXPECT_EQ(graph.nodes.at("b2").at("penwidth"), "3");
  EXPECT_EQ(graph.nodes.at("b1").at("penwidth"), "1");
  EXPECT_NE(graph.nodes.at("b3").at("label").find("algebraic loop"), std::string::npos);
  EXPECT_EQ(graph.nodes.at("b4").at("label").find("algebraic loop"), std::string::npos);
  // The integrator is drawn with a double outline and the loop blocks with a single one.
  EXPECT_EQ(graph.nodes.at("b4").at("peripheries"), "2");
  EXPECT_EQ(graph.nodes.at("b2").at("peripheries"), "1");
  // Only the loop edge from 3 to 2 is red. The edge from 3 to 4 leaves the loop, and the edge from
  // 1 to 2 enters it.
  EXPECT_EQ(graph.edge_attributes.at({"b3", "b2", "-"}).at("color"), kLoop);
  EXPECT_EQ(graph.edge_attributes.at({"b3", "b4", "+"}).at("color"), "black");
  EXPECT_EQ(graph.edge_attributes.at({"b1", "b2", "+"}).at("color"), "black");
}

// The edges that bend back (out of the ranking, from below) are exactly those
// that close a loop on a walk from the sources in block-number order: the
// forward paths read left to right, as a textbook draws them.
TEST(Diagram, OnlyTheLoopClosingInputsBendBack) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    std::set<std::pair<std::string, std::string>> closing;
  };
  // example reads a file from the examples directory; typed builds a file from model lines through
  // the model layer.
  const auto example = [](const char* name) {
    return file_bytes(std::filesystem::path(KORVEL_EXAMPLES_DIR) / name);
  };
  const auto typed = [](std::initializer_list<std::string_view> lines) {
    ModelStore store;
    store.new_model();
    testing::add_lines(store, lines);
    return model_file(store);
  };
  // In the last case both blocks feed each other. The walk starts at block 1, so the edge from 2
  // into 1 is the one that closes the loop.
  const Case cases[] = {
      {"PID lesson: setpoint, error, controller, plant, dead time",
       example("PID.MOD"),
       {{"b5", "b2"}}},
      {"first model", example("FIRST.MOD"), {{"b3", "b2"}}},
      {"mass-spring-damper: spring and damper back into the junction",
       example("MSD.MOD"),
       {{"b4", "b3"}, {"b5", "b3"}}},
      // Typed out of number order, with a disturbance into the oven.
      {"oven loop",
       typed({"1,CON;setpoint", "2,SUM,1,-6;error", "3,PID,2", "4,LIM,3;heater", "7,PLS",
              "5,FIO,4,-7;oven", "6,DEL,5;sensor"}),
       {{"b6", "b2"}}},
      {"algebraic and history loops", model_file(looped_model()), {{"b3", "b2"}, {"b4", "b2"}}},
      {"a loop without a source", typed({"1,GAI,2", "2,INT,1"}), {{"b2", "b1"}}},
  };
  for (const Case& c : cases) {
    const Parsed graph = parsed(drawn(c.file, Format::kDot).bytes);
    std::set<std::pair<std::string, std::string>> bent;
    // Iterates distinct edges. A bent edge must also leave its block from below (tailport s), and
    // an edge that is not bent must not.
    for (const auto& [edge, attributes] : graph.edge_attributes) {
      const bool back = attributes.at("constraint") == "false";
      if (back) bent.insert({std::get<0>(edge), std::get<1>(edge)});
      EXPECT_EQ(attribute(attributes, "tailport") == "s", back) << c.what;
    }
    // The bent pairs must equal the expected closing pairs exactly, sign ignored.
    EXPECT_EQ(bent, c.closing) << c.what;
  }
}

// The text of input cell `port` ("i2") of an HTML-like label, tags removed.
std::string cell_text(const std::string& label, const std::string& port) {
  // Finds the cell by its PORT attribute, then takes the text from the end of that tag up to the
  // next </TD>.
  const auto start = label.find("PORT=\"" + port + "\"");
  if (start == std::string::npos) return "(no cell)";
  const auto open = label.find('>', start);
  const auto close = label.find("</TD>", open);
  std::string text;
  bool in_tag = false;
  // Characters between < and > are dropped. For example, <TD PORT="i2"><B>+ clk</B></TD> gives "+
  // clk".
  for (const char c : label.substr(open + 1, close - open - 1)) {
    if (c == '<' || c == '>') {
      in_tag = c == '<';
    } else if (!in_tag) {
      text += c;
    }
  }
  return text;
}

// At every arrowhead: "\u2212" for a subtracted input, "+" for the added ones
// of a block that has one, and the role's short name.
TEST(Diagram, EveryInputCarriesItsSignAndRole) {
  const auto models = example_models();
  std::set<std::string> roles_seen;
  for (const auto& path : models) {
    const Parsed graph = parsed(drawn(file_bytes(path), Format::kDot).bytes);
    std::set<std::string> signed_blocks;
    // First pass: if any input of a block is subtracted, every input of that block must show a
    // sign.
    for (const auto& [edge, attributes] : graph.every_edge) {
      if (std::get<2>(edge) == "-") signed_blocks.insert(std::get<1>(edge));
    }
    for (const auto& [edge, attributes] : graph.every_edge) {
      const auto& [tail, head, sign] = edge;
      const std::string role = attribute(attributes, "role");
      // An input gets its own port cell when its block shows signs or the edge has a role. Any
      // other input must have no headport starting with i.
      const bool marked = signed_blocks.contains(head) || !role.empty();
      const std::string port = attribute(attributes, "headport");
      ASSERT_EQ(port.starts_with("i"), marked) << path << " " << tail << " -> " << head;
      if (!marked) continue;
      const std::string text =
          cell_text(graph.nodes.at(head).at("label"), port.substr(0, port.find(':')));
      // A subtracted input with role clk wants a minus sign, a space and clk. An added input on a
      // signed block with no role wants just +, and an unsigned block's input wants only its role.
      std::string wanted = sign == "-" ? "\u2212" : signed_blocks.contains(head) ? "+" : "";
      if (!role.empty()) wanted += (wanted.empty() ? "" : " ") + role;
      EXPECT_EQ(text, wanted) << path << " " << tail << " -> " << head;
      roles_seen.insert(role);
    }
  }
  // The examples together must exercise all four roles, so the role branch above is known to run.
  for (const char* role : {"clk", "D", "J", "K"}) EXPECT_TRUE(roles_seen.contains(role)) << role;
}

TEST(Diagram, AnUndefinedInputIsADashedStubWithItsNumber) {
  const Parsed graph = parsed(drawn(model_file(looped_model()), Format::kDot).bytes);
  ASSERT_TRUE(graph.nodes.contains("u9"));
  // The stub carries the undefined input's number and is drawn dashed, and so is its edge; an
  // input from a defined block stays solid.
  EXPECT_EQ(graph.nodes.at("u9").at("label"), "9");
  EXPECT_EQ(graph.nodes.at("u9").at("style"), "dashed");
  EXPECT_EQ(graph.edge_attributes.at({"u9", "b2", "+"}).at("style"), "dashed");
  EXPECT_EQ(graph.edge_attributes.at({"b1", "b2", "+"}).at("style"), "solid");
}

TEST(Diagram, ASelfFedBlockIsALoopUnlessItHoldsState) {
  ModelStore store;
  store.new_model();
  // A gain fed by itself is an algebraic loop, and an integrator fed by itself is not. Even so,
  // the integrator's self edge still bends back out of the ranking.
  testing::add_lines(store, {"1,GAI,1", "2,INT,2"});
  const Parsed graph = parsed(drawn(model_file(store), Format::kDot).bytes);
  EXPECT_EQ(graph.nodes.at("b1").at("color"), kLoop);
  EXPECT_EQ(graph.nodes.at("b2").at("color"), "black");
  EXPECT_EQ(graph.edge_attributes.at({"b2", "b2", "+"}).at("constraint"), "false");
}

TEST(Diagram, AnInputFromOneLoopIntoAnotherIsOnNeither) {
  ModelStore store;
  store.new_model();
  // Two separate loops, 1-2 and 3-4, with block 3 also taking 1. The edge from 1 to 3 joins the
  // loops but closes neither of them.
  testing::add_lines(store, {"1,GAI,2", "2,GAI,1", "3,GAI,4,1", "4,GAI,3"});
  const Parsed graph = parsed(drawn(model_file(store), Format::kDot).bytes);
  for (const char* node : {"b1", "b2", "b3", "b4"}) {
    EXPECT_EQ(graph.nodes.at(node).at("color"), kLoop) << node;
  }
  EXPECT_EQ(graph.edge_attributes.at({"b2", "b1", "+"}).at("color"), kLoop);
  EXPECT_EQ(graph.edge_attributes.at({"b4", "b3", "+"}).at("color"), kLoop);
  EXPECT_EQ(graph.edge_attributes.at({"b1", "b3", "+"}).at("color"), "black");
}

// Labels: comments through the code page with control bytes as glyphs and
// the XML specials escaped; parameters by name in the program's number text;
// the badges of the plot entries on the blocks they name.
TEST(Diagram, LabelsShowCommentsParametersAndBadges) {
  ModelStore store;
  store.new_model();
  testing::add_lines(store, {"1,CON;a<b & c", "2,INT,1", "3,GAI,2"});
  // This offset lands on the comment's 'a'; the two replacements below are made relative to it.
  const std::uint32_t comment = store.parameters_start(store.find(1)->offset) + 4 + 1;
  store.image()[comment] = 0x01;      // 'a' becomes a smiling face
  store.image()[comment + 2] = 0x80;  // 'b' becomes the page's 80h
  store.record(store.find(3)->offset).set_parameter(0, testing::real_of("0.5"));
  // Plot entries 0 and 4 name block 2 and entry 2 names block 3, which is why b2 expects X and Y4
  // and b3 expects Y2.
  store.set_plot_block(0, 2);
  store.set_plot_block(4, 2);
  store.set_plot_block(2, 3);

  const auto file = model_file(store);
  const Parsed in437 = parsed(drawn(file, Format::kDot, CodePage::k437).bytes);
  const std::string one = in437.nodes.at("b1").at("label");
  // In code page 437, byte 0x01 shows as a smiling face and 0x80 as a C with cedilla; < and & are
  // escaped for the HTML-like label.
  EXPECT_NE(one.find("\u263A&lt;\u00C7 &amp; c"), std::string::npos) << one;
  EXPECT_NE(one.find("1 CON"), std::string::npos) << one;
  const Parsed in866 = parsed(drawn(file, Format::kDot, CodePage::k866).bytes);
  // The same byte 0x80 reads as the Cyrillic capital A in code page 866, so the code page choice
  // reaches the label.
  EXPECT_NE(in866.nodes.at("b1").at("label").find("\u263A&lt;\u0410 &amp; c"), std::string::npos);

  const std::string three = in437.nodes.at("b3").at("label");
  // Parameter text is compared exactly as the program formats it, for example 0.5 as 0.5000000.
  EXPECT_NE(three.find("gain = 0.5000000"), std::string::npos) << three;
  EXPECT_NE(three.find(">Y2\u00A0\u2013 \u2013<"), std::string::npos) << three;  // dashed
  EXPECT_NE(three.find(std::string(handout::kEntryStyles[2].colour)), std::string::npos) << three;
  const std::string two = in437.nodes.at("b2").at("label");
  EXPECT_NE(two.find(">X<"), std::string::npos) << two;
  EXPECT_NE(two.find(">Y4\u00A0\u2013\u00B7\u2013<"), std::string::npos) << two;  // dash-dot
  EXPECT_NE(two.find("initial output = 0.0000"), std::string::npos) << two;
  // b2 must show no Y2 badge, because entry 2 names block 3.
  EXPECT_EQ(two.find(">Y2"), std::string::npos) << two;
  EXPECT_EQ(in437.nodes.at("b1").at("label").find(">Y"), std::string::npos);
}

TEST(Diagram, TheSvgOfALoopedModelRenders) {
  const Drawing svg = drawn(model_file(looped_model()), Format::kSvg);
  ASSERT_TRUE(svg.ok) << svg.error;
  // A find result of 0 means the SVG begins with the XML declaration.
  EXPECT_EQ(svg.bytes.find("<?xml"), 0u);
  EXPECT_NE(svg.bytes.find("</svg>"), std::string::npos);
  // The title's second run begins with a blank an SVG viewer keeps.
  EXPECT_NE(svg.bytes.find(">\u00A0\u2014 DELTA "), std::string::npos) << svg.bytes;
  const Drawing png = drawn(model_file(looped_model()), Format::kPng);
  ASSERT_TRUE(png.ok) << png.error;
  expect_png_picture(png.bytes, "looped model");
}

// Files F refuses: the reason named, no model.
// A 45-block chain (CHAIN.MOD, made by chain.keys) is cut into rows of
// consecutive ranks; only the arrows from one row into the next leave the
// ranking. With --compact the blocks show no parameters and the picture fits
// a 1280 x 720 slide with its smallest text at least 8 pixels high.
TEST(Diagram, ALongChainIsCutIntoRowsThatFitASlide) {
  // CHAIN.MOD is opened relative to the working directory, so the test must run where that file
  // lies.
  const std::vector<std::uint8_t> chain = file_bytes("CHAIN.MOD");
  ReadModel read = read_model_file(chain);
  ASSERT_TRUE(read.model) << read.refusal;
  const ModelGraph graph = graph_of(*read.model);
  for (const bool compact : {false, true}) {
    SCOPED_TRACE(compact ? "compact" : "full");
    // dot_of gives the description without rendering, so the row clusters can be read straight
    // from its text.
    const std::string dot = dot_of(graph, "CHAIN.MOD", CodePage::k437, {compact});
    // The rows' blocks, in the order the description lists them.
    std::vector<std::vector<int>> rows;
    std::size_t at = 0;
    while ((at = dot.find("subgraph cluster_row", at)) != std::string::npos) {
      rows.emplace_back();
      const std::size_t end = dot.find('}', at);
      // Node lines in a cluster start with two tabs and b. The search stops at the cluster's first
      // closing brace, and stoi reads the digits after the b.
      for (std::size_t b = dot.find("\t\tb", at); b < end; b = dot.find("\t\tb", b + 1)) {
        rows.back().push_back(std::stoi(dot.substr(b + 3)));
      }
      at = end;
    }
    ASSERT_GE(rows.size(), 2u);
    int next = 1;
    for (const auto& row : rows) {
      // The rows must list blocks 1 to 45 in order, and no row may be longer than the first; next
      // ends at 46 once all 45 are seen.
      for (const int number : row) EXPECT_EQ(number, next++);
      EXPECT_LE(row.size(), rows.front().size());
    }
    EXPECT_EQ(next, 46);
    std::map<std::string, std::size_t> row_of;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (const int number : rows[r]) row_of[node('b', number)] = r;
    }
    const Parsed parsed_graph = parsed(dot);
    for (const auto& [edge, attributes] : parsed_graph.every_edge) {
      const auto& [tail, head, sign] = edge;
      if (tail[0] != 'b') continue;  // from the rows' unseen anchors
      const bool wraps = row_of.at(tail) != row_of.at(head);
      // An edge between rows must not constrain the ranking, and an edge within a row must, with
      // true set explicitly.
      EXPECT_EQ(attribute(attributes, "constraint"), wraps ? "false" : "true") << tail << head;
    }
    const std::string b3 = parsed_graph.nodes.at("b3").at("label");
    // The compact form drops parameters, so the gain text appears only in the full form, while the
    // block's number and type stay in both.
    EXPECT_EQ(b3.find("gain") == std::string::npos, compact) << b3;
    EXPECT_NE(b3.find("3 GAI"), std::string::npos);
  }
  const Drawing svg =
      draw(graph, "CHAIN.MOD", Format::kSvg, CodePage::k437, graphviz(), {.compact = true});
  ASSERT_TRUE(svg.ok) << svg.error;
  double width = 0;
  double height = 0;
  // Reads the width and height in points from the root svg element, and both numbers must parse.
  ASSERT_EQ(std::sscanf(svg.bytes.c_str() + svg.bytes.find("<svg width=\""),
                        "<svg width=\"%lfpt\" height=\"%lfpt\"", &width, &height),
            2);
  double smallest = 1e9;
  for (std::size_t at = svg.bytes.find("font-size=\""); at != std::string::npos;
       at = svg.bytes.find("font-size=\"", at + 1)) {
    // The offset of 11 skips past font-size=" and its quote; stod stops at the closing quote.
    smallest = std::min(smallest, std::stod(svg.bytes.substr(at + 11)));
  }
  // This is the factor that fits 1280 x 720 with proportions kept. A 2560 x 720 pt picture scales
  // by 0.5, so its smallest text must then be at least 16 pt.
  const double scale = std::min(1280 / width, 720 / height);
  EXPECT_GE(smallest * scale, 8.0) << width << " x " << height << ", text of " << smallest;
}

TEST(Diagram, FilesTheProgramRefusesAreRefusedWithTheirReason) {
  ModelStore good;
  good.new_model();
  testing::add_lines(good, {"1,CON", "2,INT,1"});
  const auto sound = model_file(good);
  auto bad_type = sound;
  // Each copy changes one byte of the sound file, so each case is refused for the single reason it
  // names.
  bad_type[header_offset::kRecords + 2] = 99;
  auto bad_number = sound;
  bad_number[header_offset::kRecords] = 0;
  auto too_many = sound;
  too_many[header_offset::kBlockCount] = 40;
  auto odd_length = sound;
  odd_length[header_offset::kRecords + 4] = 11;
  const std::string text = "This is a letter, not a model.\n" + std::string(200, 'x');

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  // Each case is a file the reader must refuse, paired with a fragment of the reason it must give.
  const Case cases[] = {
      {"empty", {}, "the file is empty"},
      {"short", std::vector<std::uint8_t>(sound.begin(), sound.begin() + 100),
       "shorter than one record"},
      {"unknown type", bad_type, "record 1 has an unknown type code"},
      {"block number 0", bad_number, "record 1 has a block number outside"},
      {"count past the records", too_many, "damaged, not loaded: record 3 "},
      {"odd length", odd_length, "record 1 has a length"},
      {"text", std::vector<std::uint8_t>(text.begin(), text.end()), "model file damaged"},
      {"too large", std::vector<std::uint8_t>(70000, 0), "not enough memory space for model"},
  };
  for (const Case& c : cases) {
    const ReadModel read = read_model_file(c.bytes);
    EXPECT_FALSE(read.model) << c.what;
    // Reasons are matched as substrings, so a refusal may say more around them.
    EXPECT_NE(read.refusal.find(c.reason), std::string::npos) << c.what << ": " << read.refusal;
  }
  // The undamaged file must still load, which shows the refusals above come from the damaged
  // bytes.
  EXPECT_TRUE(read_model_file(sound).model);
  // Bytes past the last whole record are not read, as F does not read them.
  auto trailing = sound;
  // Fifty bytes of 0xFF past the last whole record must leave the file loadable.
  trailing.resize(trailing.size() + 50, 0xFF);
  EXPECT_TRUE(read_model_file(trailing).model);
}

}  // namespace
}  // namespace korvel::diagram
