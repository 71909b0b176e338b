/*
 * Tests the table-driven blocks. FNC interpolates over the points in its parameters, and FND uses
 * another block's table, found through the record starts registered on the run. DAT reads records
 * from a DataRecordSource through bench.run.data_reader and interpolates a column over the time
 * column between the previous and current rows. The helpers build 72-byte records, a 70-character
 * body plus CR LF, from plain text, from printf-formatted numbers, or from the results file's
 * number text, and Records hands them out in order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>

#include "blocks_fixture.h"
#include "korvel/text/number_entry.h"
#include "korvel/text/number_text.h"

namespace korvel::sim::block_bench {
namespace {

// The points are (0,0), (1,10) and (2,0). Between points the value is interpolated; outside them
// the end segments continue, so x = 3 follows slope -10 to -10 and x = -1 follows slope 10 to -10.
TEST(FunctionTable, InterpolatesAndExtrapolatesAlongTheEndSegments) {
  struct Case {
    double x, y;
  };
  for (Case c : {Case{0.5, 5}, Case{1, 10}, Case{0, 0}, Case{2, 0}, Case{3, -10}, Case{-1, -10},
                 Case{1.5, 5}}) {
    Bench bench;
    RecordView block = bench.block("FNC", {0, 0, 1, 10, 2, 0}, 1);
    ASSERT_TRUE(bench.call(block, {c.x})) << c.x;
    EXPECT_EQ(block.output().bits(), r(c.y).bits()) << c.x << " gave " << d(block.output());
  }
}

// The last two points share x = 1. At x = 1 the call gives 5 and writes nothing, while at x = 2
// the vertical end segment's slope divides by zero.
TEST(FunctionTable, AVerticalEndSegmentIsAZeroDivideOnlyOffItsPoint) {
  Bench bench;
  RecordView block = bench.block("FNC", {0, 0, 1, 5, 1, 7}, 1);
  ASSERT_TRUE(bench.call(block, {1}));  // on the point: 0 / 0 along the last segment
  EXPECT_EQ(block.output().bits(), r(5).bits());
  EXPECT_EQ(bench.screen(), "");
  EXPECT_FALSE(bench.call(block, {2}));
  EXPECT_EQ(bench.screen(), "\r\nZERO DIVIDE");
}

// run.set_record_of tells the run where blocks 7 and 9 start. FND's parameter 7.9 still reaches
// block 7, and the lookup at 0.5 gives 5 from the FNC table.
TEST(FunctionTable, FndUsesTheTableOfTheFncBlockItNames) {
  Bench bench;
  RecordView table = bench.block("FNC", {0, 0, 1, 10, 2, 0}, 1, 7);
  RecordView user = bench.block("FND", {7.9}, 1, 8);
  RecordView other = bench.block("GAI", {1}, 1, 9);
  bench.run.set_record_of(7, table.start());
  bench.run.set_record_of(9, other.start());
  ASSERT_TRUE(bench.call(user, {0.5}));
  EXPECT_EQ(user.output().bits(), r(5).bits());
  EXPECT_TRUE(table.output().is_zero());  // the table block keeps its own output

  // Block 9 is a GAI block, not FNC. No record is registered for 0, -7 or 5, and 40000 lies beyond
  // 16-bit block numbers. Each call fails without writing to the screen.
  for (double named : {9.0, 0.0, -7.0, 5.0, 40000.0}) {
    user.set_parameter(0, r(named));
    EXPECT_FALSE(bench.call(user, {0.5})) << named;
  }
  EXPECT_EQ(bench.screen(), "");
}

// Data file records as the results file writes them: five 14-character
// columns, CR LF.
DataRecord data_record(const char* text) {
  // Pads with blanks, copies at most 70 characters, and puts CR LF at 70 and 71; longer text is
  // cut.
  DataRecord record;
  record.fill(' ');
  std::string s(text);
  for (std::size_t i = 0; i < s.size() && i < 70; ++i) record[i] = s[i];
  record[70] = '\r';
  record[71] = '\n';
  return record;
}

// %14.6f fills exactly 14 characters for the small values used here, so five columns make up the
// 70-character body.
DataRecord row(std::vector<double> columns) {
  std::string text;
  for (double c : columns) {
    char cell[32];
    std::snprintf(cell, sizeof cell, "%14.6f", c);
    text += cell;
  }
  return data_record(text.c_str());
}

// Serves its records front first and returns false once they are used up, which the reader records
// as end of file.
class Records : public DataRecordSource {
 public:
  explicit Records(std::initializer_list<DataRecord> records) : records_(records) {}
  bool next(DataRecord& record) override {
    if (records_.empty()) return false;
    record = records_.front();
    records_.pop_front();
    return true;
  }

 private:
  std::deque<DataRecord> records_;
};

TEST(DataFile, InterpolatesItsColumnOverTheTimeColumn) {
  Records file{data_record("==== HEADING"), data_record("= COLUMNS"), row({0, 1, 10, 0, 0}),
               row({1, 3, 20, 0, 0}), row({2, 4, 0, 0, 0})};
  Bench bench;
  bench.set_delta(0.5);
  bench.run.data_reader.source = &file;
  RecordView column1 = bench.block("DAT", {1}, 0, 1);
  RecordView column2 = bench.block("DAT", {2.7}, 0, 2);
  RecordView time = bench.block("DAT", {0}, 0, 3);
  std::vector<double> one, two, t;
  bench.run.time = Real();
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(bench.call(column1, {}));
    ASSERT_TRUE(bench.call(column2, {}));
    ASSERT_TRUE(bench.call(time, {}));
    one.push_back(d(column1.output()));
    two.push_back(d(column2.output()));
    t.push_back(d(time.output()));
    bench.run.time = add(bench.run.time, bench.run.delta).value;
  }
  EXPECT_EQ(one, (std::vector<double>{1, 2, 3, 3.5, 4, 4.5, 5}));  // extrapolated after the end
  EXPECT_EQ(two, (std::vector<double>{10, 15, 20, 10, 0, -10, -20}));
  EXPECT_EQ(t, (std::vector<double>{0, 0.5, 1, 1.5, 2, 2.5, 3}));
  EXPECT_TRUE(bench.run.data_reader.end_of_file);
}

// A record in the results file's own number text.
DataRecord written(std::initializer_list<Real> columns) {
  std::string text;
  for (Real c : columns) text += std::string(view(real_text(c)));
  return data_record(text.c_str());
}

// Gives the value after writing it as number text and reading it back, which can differ from the
// value written. Expected outputs are compared against this.
Real read_back(Real value) {
  return read_real(std::string(view(real_text(value))) + "\r", 0)->value;
}

// The times are summed with add, and each call runs at its own row's read-back time. Each output
// must therefore equal the row's read-back value exactly, with no interpolation error.
TEST(DataFile, ReproducesAResultsFileAtItsRecordedTimes) {
  const std::vector<Real> times{Real(), r(0.1), add(r(0.1), r(0.1)).value};
  const std::vector<Real> ys{r(-1234.5678), r(3.0e-7), r(6.02e23)};
  Records file{data_record("=========== HEADING"), written({times[0], ys[0], r(-1), r(0), r(1)}),
               written({times[1], ys[1], r(-1), r(0), r(1)}),
               written({times[2], ys[2], r(-1), r(0), r(1)})};
  Bench bench;
  bench.run.data_reader.source = &file;
  RecordView block = bench.block("DAT", {1}, 0);
  for (int i = 0; i < 3; ++i) {
    bench.run.time = read_back(times[i]);
    ASSERT_TRUE(bench.call(block, {}));
    EXPECT_EQ(block.output(), read_back(ys[i])) << i;
  }
}

// Values with three digits before the point begin their column with the
// minus sign, where the separator goes: the sign stays after it.
TEST(DataFile, KeepsTheMinusSignAtTheStartOfAColumn) {
  const std::vector<Real> values{r(-150), r(-123456), r(-999.5), r(-500)};
  Records file{written({Real(), values[0], values[1], values[2], values[3]}),
               written({r(1), values[0], values[1], values[2], values[3]})};
  // Checks the premise: the text of -123456 starts with its minus sign.
  ASSERT_EQ(view(real_text(values[1]))[0], '-');
  Bench bench;
  bench.run.data_reader.source = &file;
  // Each column gets a fresh DAT block reading the shared rows, and its output must equal that
  // column's read-back value, sign included.
  for (int column = 1; column <= 4; ++column) {
    RecordView block = bench.block("DAT", {double(column)}, 0);
    ASSERT_TRUE(bench.call(block, {}));
    EXPECT_EQ(block.output(), read_back(values[column - 1])) << column;
  }
}

// Any other character at the separator places is overwritten, so files with
// their own separators still read.
TEST(DataFile, OtherSeparatorsAreOverwritten) {
  // Pads the text to the next multiple of 14 before each later column and writes the separator at
  // that boundary. For example, "0" followed by "|7" puts '|' at 14 and '7' at 15.
  auto separated = [](char separator, std::vector<std::string> columns) {
    std::string text;
    for (const std::string& c : columns) {
      if (!text.empty()) text.resize(text.size() / 14 * 14 + 14, ' ');
      text += text.empty() ? c : separator + c;
    }
    return data_record(text.c_str());
  };
  Records file{separated('|', {"0", "7", "2", "3", "4"}),
               separated(';', {"2", "9", "2", "3", "4"})};
  Bench bench;
  bench.run.data_reader.source = &file;
  RecordView block = bench.block("DAT", {1}, 0);
  // At time 1, halfway between the rows at 0 and 2, column 1 goes from 7 to 9, so the output is 8.
  bench.run.time = r(1);
  ASSERT_TRUE(bench.call(block, {}));
  EXPECT_EQ(block.output(), r(8));
}

// P1 is truncated toward zero before it is checked.
TEST(DataFile, ColumnIsTruncatedThenChecked) {
  // -0.5 and 0.9 truncate to 0, the time column, while 4.9 and 1.5 truncate to 4 and 1. 5, -1 and
  // 1e6 fall outside 0 to 4.
  struct Case {
    double p1;
    bool ok;
    double output;
  } cases[] = {{-0.5, true, 0}, {0.9, true, 0}, {4.9, true, 4}, {1.5, true, 1},
               {5, false, 0},   {-1, false, 0}, {1e6, false, 0}};
  for (const Case& c : cases) {
    Records file{row({0, 1, 2, 3, 4}), row({1, 1, 2, 3, 4})};
    Bench bench;
    bench.run.data_reader.source = &file;
    RecordView block = bench.block("DAT", {c.p1}, 0);
    EXPECT_EQ(bench.call(block, {}), c.ok) << c.p1;
    if (c.ok) {
      EXPECT_EQ(block.output(), r(c.output)) << c.p1;
    }
  }
}

// A record that does not read leaves both rows as they were; so does the
// end of a file with fewer than two data records.
TEST(DataFile, UnreadRecordsLeaveTheRows) {
  Bench bench;
  Records first{row({0, 1, 2, 3, 4}), row({2, 3, 2, 3, 4})};
  bench.run.data_reader.source = &first;
  RecordView block = bench.block("DAT", {1}, 0);
  ASSERT_TRUE(bench.call(block, {}));
  Records bad{data_record("=HEADING"), data_record("1              X")};
  // Resets the reader as a whole, then presets both rows, so the failing read can be checked
  // against known rows.
  bench.run.data_reader = {};
  bench.run.data_reader.previous = {r(0), r(1), r(2), r(3), r(4)};
  bench.run.data_reader.current = {r(2), r(3), r(2), r(3), r(4)};
  bench.run.data_reader.source = &bad;
  // The second record has an 'X' where a number is expected, so the call fails and both preset
  // rows stay as they were.
  EXPECT_FALSE(bench.call(block, {}));
  EXPECT_EQ(bench.run.data_reader.current[1], r(3));
  EXPECT_EQ(bench.run.data_reader.previous[1], r(1));
  Records short_file{row({0, 7, 2, 3, 4})};
  // Clearing initialised makes the reader load again. The file holds one record, so the end comes
  // before a second row.
  bench.run.data_reader.initialised = false;
  bench.run.data_reader.source = &short_file;
  // Interpolation at time 1 runs between the old current row (2, 3) and the new (0, 7): 7 + (1 -
  // 0) * (3 - 7) / (2 - 0) = 5.
  bench.run.time = r(1);
  ASSERT_TRUE(bench.call(block, {}));
  // The only record became the current row; the previous row is the old current row.
  EXPECT_EQ(block.output(), r(5));
}

// Parameter 5 lies past the last column 4, so the call fails.
TEST(DataFile, RefusesAColumnOutsideZeroToFour) {
  Records file{row({0, 1, 2, 3, 4}), row({1, 1, 2, 3, 4})};
  Bench bench;
  bench.run.data_reader.source = &file;
  RecordView block = bench.block("DAT", {5}, 0);
  EXPECT_FALSE(bench.call(block, {}));
}

TEST(DataFile, AFieldThatIsNoNumberIsACalculationError) {
  // The second record's column 1 text starts with 'X', so the field cannot be read as a number.
  Records file{row({0, 1, 2, 3, 4}), data_record("           1.0          X.5")};
  Bench bench;
  bench.run.data_reader.source = &file;
  RecordView block = bench.block("DAT", {1}, 0);
  EXPECT_FALSE(bench.call(block, {}));
}

// The two rows share time 1. At any other time the slope between them divides by zero, and the
// screen shows ZERO DIVIDE.
TEST(DataFile, RowsWithEqualTimesAreAZeroDivideAwayFromThatTime) {
  Records file{row({1, 1, 2, 3, 4}), row({1, 5, 2, 3, 4})};
  Bench bench;
  bench.run.data_reader.source = &file;
  RecordView block = bench.block("DAT", {1}, 0);
  EXPECT_FALSE(bench.call(block, {}));
  EXPECT_EQ(bench.screen(), "\r\nZERO DIVIDE");
}

}  // namespace
}  // namespace korvel::sim::block_bench
