#include "korvel/model/block_line.h"

#include "korvel/model/catalogue.h"
#include "tests/support/model_lines.h"

namespace korvel::testing {
namespace {

std::optional<BlockLine> parse(const std::string& text) {
  std::string line = text + "\r";
  auto number = read_integer(line, 0);
  if (!number) return std::nullopt;
  auto block = parse_block_line(number->value, line, number->next);
  // The comment refers to the line, which ends here.
  if (block) block->comment = block->comment.empty() ? "" : "kept";
  return block;
}

TEST(BlockLine, AcceptedLinesGiveTypeInputsAndParameters) {
  struct Case {
    const char* line;
    int type;
    std::vector<int> inputs;
    int parameters;
  };
  const Case cases[] = {
      {"12,int,3,-4;tank level", 11, {3, -4}, 1},
      {"12,INT, 3", 11, {3}, 1},  // blanks before an input are skipped
      {"12,GAI,2 ,3", 10, {2, 3}, 1},
      {"12,GAI,2,", 10, {2}, 1},  // a comma just before RETURN ends the list
      {"12,GAI,-9999", 10, {-9999}, 1},
      {"5,R,4", 33, {4}, 1},
      {"5,0,1,2", 37, {1, 2}, 0},
      {"5,1,3,4", 38, {3, 4}, 0},
      {"7,SUM,1,2,3,4", 26, {1, 2, 3, 4}, 0},
      {"7,CON", 4, {}, 1},
      {"7,con ;c", 4, {}, 1},
      {"7,CON,", 4, {}, 1},
      {"1,OR,2,3", 17, {2, 3}, 0},
      {"1,DC,2", 47, {2}, 3},
      {"1,DI,2", 50, {2}, 3},
      {"1,DIV,2,3", 7, {2, 3}, 0},
      {"1,I,2", 44, {2}, 2},
      {"1,JK,1,2,3", 73, {1, 2, 3}, 1},
      {"9,FNC,3,4", 9, {3}, 8},
      {"9,FNC,3,-5,99", 9, {3, -5}, 198},
      {"9,FNC,3,2", 9, {3}, 4},
  };
  for (const Case& c : cases) {
    auto block = parse(c.line);
    ASSERT_TRUE(block) << c.line;
    EXPECT_EQ(block->type, c.type) << c.line;
    EXPECT_EQ(std::vector<int>(block->inputs.begin(), block->inputs.begin() + block->input_count),
              c.inputs)
        << c.line;
    EXPECT_EQ(block->parameter_count, c.parameters) << c.line;
  }
}

TEST(BlockLine, RefusedLines) {
  const char* cases[] = {
      "12,INT ,3",     // blank between the name and its comma
      "12, INT,3",     // blank before the name
      "5,R",           // a one-character name needs its comma
      "1,OR ,2,3",     // so does a two-character one
      "1,ABC,2",       // no such type
      "7,CON,3",       // CON takes no inputs
      "7,SUM,1",       // SUM needs two
      "12,INT",        // INT needs one
      "12,GAI,2,,3",   // an empty input is 0
      "12,GAI,10000",  // beyond the block numbers
      "12,GAI,2 x",    // junk after an input
      "12,GAI,2x",     // junk in an input
      "7,CON x",       // junk after the name
      "9,FNC,3,1",     // NPAR 2 to 99
      "9,FNC,3,100",
      "9,FNC,3,4;table",  // no comment on FNC
      "9,FNC,4",          // NPAR without an input
  };
  for (const char* line : cases) EXPECT_FALSE(parse(line)) << line;
}

TEST(BlockLine, RecordHoldsTheLineByteForByte) {
  std::string line = "12,int,3,-4;tank level\r";
  auto block = parse_block_line(12, line, 3);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->comment, ";tank level");
  // 18 header bytes, 4 of inputs, 4 of parameter, 11 + 1 of comment.
  ASSERT_EQ(record_length(*block), 38u);
  std::vector<std::uint8_t> bytes(38, 0xEE);
  build_record(*block, bytes.data());
  const std::vector<std::uint8_t> expected = {
      12,  0,   11,   2,    38,  0,   0,   0,   0,   0,  // number, type, inputs, length, output
      0,   0,   0,    0,    0,   0,   0,   0,            // work area
      3,   0,   0xFC, 0xFF,                              // inputs 3 and -4
      0,   0,   0,    0,                                 // initial output 0.0
      ';', 't', 'a',  'n',  'k', ' ', 'l', 'e', 'v', 'e', 'l', '$'};
  EXPECT_EQ(bytes, expected);
}

}  // namespace
}  // namespace korvel::testing
