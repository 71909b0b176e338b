/*
 * Types a forty-block model at the K command, out of number order and with FNC tables, comments
 * and inverted inputs, then types further answer lines and closes with L. The test checks the
 * stored model in two ways. In the execution order, history blocks come first and every other
 * block follows the non-history blocks that feed it. In the listing text, each structure line
 * appears once, in rising block number. A few exact fragments pin the column layout of plot
 * ranges, FNC tables and long input lists.
 */
#include <map>
#include <set>
#include <string>

#include "tests/session/session.h"
#include "tests/support/model_lines.h"

namespace korvel::testing {
namespace {

// A tank process with a PID-like loop, typed at K as a user would, out of
// number order, with FNC tables, comments and inverted inputs.
const char* const kStructure[] = {
    "1,CON;setpoint",
    "2,TIM",
    "40,ABS,39",
    "3,SUM,1,-30;error",
    "4,GAI,3;p part",
    "5,INT,3;i part",
    "6,GAI,5",
    "7,SUM,4,6,-8",
    "8,GAI,3",
    "9,LIM,7;valve",
    "10,FNC,9,4",
    "11,FIO,10;actuator",
    "12,SUM,11,-20,13",
    "13,CON;inflow",
    "20,GAI,21;outflow",
    "21,FNC,30,3",
    "30,INT,12;tank level",
    "31,SIN,2",
    "32,GAI,31",
    "33,SUM,32,30",
    "34,MUL,33,-1",
    "35,MAX,34,1,2",
    "36,MIN,35,-33",
    "37,SQT,1",
    "38,EXP,-37",
    "39,LOG,38",
    "14,ADL,39",
    "15,DEL,14",
    "16,OR,15,14",
    "17,AND,-16,1",
    "18,XOR,17,16",
    "19,INV,18",
    "22,DIV,1,13",
    "23,ATT,22",
    "24,PLS",
    "25,REL,24,1,2,3;switch",
    "26,CLK",
    "27,SPL,25",
    "28,DFF,26,27",
    "29,LME,28",
};

// Scans catalogue codes 1 to kTypeCount for a name equal to text. This tells a structure line,
// with a type name in columns 22 to 24, from a parameter or table line.
bool is_type_name(const std::string& text) {
  for (std::uint8_t code = 1; code <= catalogue::kTypeCount; ++code) {
    if (catalogue::name_of(code) == text) return true;
  }
  return false;
}

TEST(FortyBlocks, TypedModelListsAndSortsInOrder) {
  Session s;
  s.type("K");
  for (const char* line : kStructure) s.type(line);
  s.type_lines({"",        "1,2",   "4,1.5",    "9,-1,1",   "10,1,-1,0", "2,0,0.5",
                "3,0.5,1", "4,1,1", "",         "21,1,0,0", "2,5,1",     "3,10,2",
                "",        "30,4",  "",         "0,0,100",  "30,0,10",   "11,-1,1",
                "d",       "",      "0.05,100", "L"});
  s.run();

  ModelStore& m = s.program().model;
  ASSERT_EQ(m.block_count(), 40);
  ASSERT_TRUE(m.sorted());
  // History blocks first in store order; every other block after its inputs.
  std::map<int, int> position;
  const std::vector<int> order = execution_order(m);
  for (std::size_t i = 0; i < order.size(); ++i) position[order[i]] = static_cast<int>(i);
  // The seven history blocks lead in the order their lines were typed, not in number order: 30
  // comes before 14 because its line was typed earlier.
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 7),
            (std::vector<int>{5, 11, 30, 14, 15, 28, 29}));
  for (int n : order) {
    RecordView block = m.record(m.find(static_cast<std::int16_t>(n))->offset);
    // History blocks are not checked against their inputs, since they open the order whatever
    // feeds them.
    if (catalogue::is_history(block.type())) continue;
    for (int k = 0; k < block.input_count(); ++k) {
      // A negative input is an inverted one, and its magnitude is the source block, so -30 in
      // block 3 points at block 30.
      const int from = block.input(k) < 0 ? -block.input(k) : block.input(k);
      const bool history =
          catalogue::is_history(m.record(m.find(static_cast<std::int16_t>(from))->offset).type());
      // Inputs from history blocks are exempt, which keeps loops sortable, such as 3 through 4, 7,
      // 9, 10, 11, 12 and INT 30 back to 3.
      if (!history) {
        EXPECT_LT(position[from], position[n]) << from << " feeds " << n;
      }
    }
  }

  // The last reply answers the closing L. The body starts after the 11-byte MODEL heading: CR LF,
  // LF, MODEL: and CR LF.
  const std::string listing = s.reply(s.machine().console.line_ends().size() - 1);
  const std::string body = listing.substr(listing.find("\r\n\nMODEL:\r\n") + 11);
  // Structure lines in number order: the block number in columns 15 to 21.
  std::vector<int> listed;
  for (std::size_t at = 0; at < body.size();) {
    const std::size_t end = body.find("\r\n", at);
    if (end == std::string::npos) break;
    const std::string line = body.substr(at, end - at);
    at = end + 2;
    // Lines shorter than 25, or without a type name at columns 22 to 24, are parameter, table or
    // continuation lines and are skipped.
    if (line.size() >= 25 && is_type_name(line.substr(21, 3))) {
      listed.push_back(std::stoi(line.substr(14, 7)));
    }
  }
  const std::set<int> distinct(listed.begin(), listed.end());
  // Equality with its own sorted, de-duplicated copy means the numbers rise strictly, so no block
  // is listed twice or out of order.
  EXPECT_EQ(listed, std::vector<int>(distinct.begin(), distinct.end()));
  EXPECT_EQ(listed.size(), 40u);
  EXPECT_NE(listing.find("\r\nPLOTBLOCKS AND RANGES\r\n"
                         "     0    0.0000      100.0000     \r\n"
                         "    30    0.0000       10.0000     \r\n"
                         "    11   -1.0000        1.0000     \r\n"
                         "\r\n\nMODEL:\r\n"),
            std::string::npos);
  // FNC block 10 shows no parameter column, so its line opens with 14 blanks, and its table
  // follows as numbered x,y points.
  EXPECT_NE(body.find(std::string(14, ' ') + "    10 FNC      9 \r\n"
                                             "     1   -1.0000        0.0000     \r\n"
                                             "     2    0.0000        0.5000000  \r\n"),
            std::string::npos);
  EXPECT_NE(body.find("    12 SUM     11    -20     13 \r\n"), std::string::npos);
  // Block 25 has four inputs: the comment follows the third, and the fourth goes on a line
  // indented 25 blanks.
  EXPECT_NE(body.find("   0.0000         25 REL     24      1      2  ;switch\r\n" +
                      std::string(25, ' ') + "     3 \r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace korvel::testing
