/*
 * Tests ModelStore, which keeps a model as records packed into one byte image after a 60-byte
 * header, plus an execution order list. A record's length is its catalogue header, 2 bytes per
 * input, 4 per parameter real, and any comment with its '$' terminator padded to an even count.
 * Lookups, replacement, deletion, capacity limits, clearing, initial conditions and loading are
 * all checked against that image.
 */
#include "korvel/model/model_store.h"

#include <set>
#include <string>

#include "korvel/model/catalogue.h"
#include "tests/support/model_lines.h"

namespace korvel::testing {
namespace {

// The length is the distance to the next record's offset; the block must exist, since find's
// result is dereferenced.
int length_of(const ModelStore& store, int number) {
  std::uint32_t offset = store.find(static_cast<std::int16_t>(number))->offset;
  return static_cast<int>(store.next_record(offset) - offset);
}

TEST(ModelStore, RecordLayoutFollowsTheCatalogue) {
  ModelStore store;
  add_lines(store, {"1,CON", "2,SUM,1,-1", "3,INT,2", "4,DEL,3", "5,FNC,3,4", "6,PID,5"});
  struct Case {
    int number;
    int length;
    int parameters;
  };
  // For example, a DEL record is 40 header bytes, 2 for its one input and 12 for three parameters,
  // giving 54; the six records plus the 60-byte header make up the expected end of records.
  const Case cases[] = {
      {1, 10 + 4, 1},      {2, 10 + 4, 0},      {3, 18 + 2 + 4, 1},
      {4, 40 + 2 + 12, 3}, {5, 10 + 2 + 32, 8}, {6, 34 + 2 + 24, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(length_of(store, c.number), c.length) << c.number;
    EXPECT_EQ(store.parameter_count(store.find(static_cast<std::int16_t>(c.number))->offset),
              c.parameters);
  }
  EXPECT_EQ(store.block_count(), 6);
  EXPECT_EQ(store.end_of_records(), 60u + 14 + 14 + 24 + 54 + 44 + 60);
  // Inputs as typed, inverted ones negative.
  RecordView sum = store.record(store.find(2)->offset);
  EXPECT_EQ(sum.input_count(), 2);
  EXPECT_EQ(sum.input(1), -1);
}

TEST(ModelStore, CommentsKeepTheirSemicolonAndAreCutAt32) {
  ModelStore store;
  const std::string c31(31, 'x');
  add_line(store, "1,CON;" + c31);
  add_line(store, "2,CON;" + c31 + "yz");
  add_line(store, "3,CON;ab");
  for (int n : {1, 2}) {
    std::uint32_t offset = store.find(static_cast<std::int16_t>(n))->offset;
    EXPECT_EQ(store.comment(offset), ";" + c31);
    // 32 characters, the terminator and one filler byte.
    EXPECT_EQ(length_of(store, n), 14 + 34);
    // A CON record has a 10-byte header and one 4-byte parameter, so its comment starts 14 bytes
    // in and the terminator follows 32 comment bytes.
    EXPECT_EQ(store.image()[offset + 14 + 32], '$');
  }
  EXPECT_EQ(store.comment(store.find(3)->offset), ";ab");
  EXPECT_EQ(length_of(store, 3), 14 + 4);
  EXPECT_EQ(store.comment(store.find(3)->offset).size(), 3u);
}

TEST(ModelStore, FindMarksNegativeNumbersInvertedAndNeverFindsZero) {
  ModelStore store;
  add_lines(store, {"7,CON", "8,CON"});
  auto plain = store.find(7);
  auto inverted = store.find(-7);
  ASSERT_TRUE(plain && inverted);
  EXPECT_EQ(plain->offset, inverted->offset);
  EXPECT_FALSE(plain->inverted);
  EXPECT_TRUE(inverted->inverted);
  EXPECT_FALSE(store.find(0));
  EXPECT_FALSE(store.find(9));
  EXPECT_FALSE(store.find(-32768));
}

TEST(ModelStore, ReplacingABlockMovesItLastWithZeroParameters) {
  ModelStore store;
  for (int n = 1; n <= 10; ++n) add_line(store, std::to_string(n) + ",LIM,1;old");
  store.record(store.find(5)->offset).set_parameter(1, real_constants::kTen);
  // Adding an existing number removes the old record and appends the new one. The store order
  // changes, the parameters restart at zero and the old comment is gone.
  EXPECT_EQ(add_line(store, "5,LIM,2"), AddOutcome::kAdded);
  EXPECT_EQ(store_order(store), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 5}));
  EXPECT_EQ(store.block_count(), 10);
  std::uint32_t five = store.find(5)->offset;
  EXPECT_EQ(store.record(five).parameter(1), real_constants::kZero);
  EXPECT_EQ(store.comment(five), "");
  EXPECT_EQ(store.record(five).input(0), 2);
  // Every block is still found where it now lies.
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(load_i16(store.image() + store.find(static_cast<std::int16_t>(n))->offset), n);
  }
}

TEST(ModelStore, DeleteKeepsTheOrderOfTheOthers) {
  ModelStore store;
  add_lines(store, {"3,CON", "1,CON;x", "2,CON"});
  const std::uint32_t end = store.end_of_records();
  EXPECT_FALSE(store.delete_block(4));
  EXPECT_EQ(store.end_of_records(), end);
  EXPECT_TRUE(store.delete_block(-1));
  EXPECT_EQ(store_order(store), (std::vector<int>{3, 2}));
  // Block 1 took 18 bytes: 14 for the CON plus ";x", its terminator and one filler byte.
  EXPECT_EQ(store.end_of_records(), end - 18);
  EXPECT_FALSE(store.find(1));
  EXPECT_EQ(load_i16(store.image() + store.find(2)->offset), 2);
}

TEST(ModelStore, FullStoreRefusesOrWarns) {
  // 14-byte CON records; 60 bytes hold four records (56) and two list bytes.
  ModelStore store(60);
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(add_line(store, std::to_string(n) + ",CON"), AddOutcome::kAdded);
  // The fourth record fits but leaves 4 bytes for a list of 8: it stays.
  EXPECT_EQ(add_line(store, "4,CON"), AddOutcome::kOrderListFull);
  EXPECT_EQ(store.block_count(), 4);
  // A record that would pass the store top leaves the model unchanged.
  const std::vector<std::uint8_t> before(store.image(), store.image() + store.end_of_records());
  // The record built by hand in the free area would pass the store top, so the store must refuse
  // it and leave every byte as it was.
  store_u16(store.free_area() + record_offset::kLength, 14);
  store_i16(store.free_area(), 5);
  EXPECT_EQ(store.add_built_record(), AddOutcome::kNoRoom);
  EXPECT_EQ(store.block_count(), 4);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), store.image()));
}

TEST(ModelStore, NewModelKeepsThePlotRangesBits) {
  ModelStore store;
  add_line(store, "1,CON");
  store.set_plot_minimum(2, real_constants::kTen);
  store.set_sorted(true);
  store.new_model();
  EXPECT_EQ(store.block_count(), 0);
  EXPECT_EQ(store.end_of_records(), ModelStore::first_record());
  EXPECT_FALSE(store.find(1));
  EXPECT_FALSE(store.sorted());
  // Clearing resets the block count, the sorted flag, delta and final time, while the plot minimum
  // set before is still there.
  EXPECT_EQ(store.delta(), real_constants::kOne);
  EXPECT_EQ(store.final_time(), real_constants::kOne);
  for (int e = 0; e < kPlotEntryCount; ++e) EXPECT_EQ(store.plot_entry(e).block, 30000);
  EXPECT_EQ(store.plot_entry(2).minimum, real_constants::kTen);
}

TEST(ModelStore, InitialConditionsTakeTheOutputs) {
  ModelStore store;
  add_lines(store,
            {"1,CON", "2,INT,1", "3,DEL,1", "4,C,1", "5,DC,1", "6,JK,1,2,3", "7,GAI,1", "8,DIF,1"});
  const Real out = real_constants::kTen;
  const Real state = real_constants::kTenth;
  for (int n = 1; n <= 8; ++n) {
    RecordView block = store.record(store.find(static_cast<std::int16_t>(n))->offset);
    block.set_output(out);
  }
  store.record(store.find(5)->offset).set_work(1, state);
  store.record(store.find(8)->offset).set_work(1, state);
  // Only history types copy their output, and for DC and DIF also the state in work real 1, into
  // parameters; CON and GAI keep zero.
  store.copy_outputs_to_initial_conditions();
  auto parameters = [&](int n) {
    std::uint32_t offset = store.find(static_cast<std::int16_t>(n))->offset;
    std::vector<Real> values;
    for (int k = 0; k < store.parameter_count(offset); ++k) {
      values.push_back(store.record(offset).parameter(k));
    }
    return values;
  };
  const Real zero = real_constants::kZero;
  EXPECT_EQ(parameters(1), (std::vector<Real>{zero}));
  EXPECT_EQ(parameters(2), (std::vector<Real>{out}));
  EXPECT_EQ(parameters(3), (std::vector<Real>{zero, zero, out}));
  EXPECT_EQ(parameters(4), (std::vector<Real>{zero, out}));
  EXPECT_EQ(parameters(5), (std::vector<Real>{zero, state, out}));
  EXPECT_EQ(parameters(6), (std::vector<Real>{out}));
  EXPECT_EQ(parameters(7), (std::vector<Real>{zero}));
  // DIF: previous input and output, as for DC with the parameters shifted.
  EXPECT_EQ(parameters(8), (std::vector<Real>{state, out}));
}

// Every history type, each alone after a CON: what the I command leaves in
// its parameters, all 0 before ('o' the output, 's' the state, the second
// real of the work area, '0' untouched).
TEST(ModelStore, InitialConditionsOfEveryHistoryType) {
  struct Case {
    const char* line;
    const char* parameters;
  };
  const Case cases[] = {
      {"DEL,1", "00o"}, {"FIO,1", "00o"},  {"INT,1", "o"},  {"LMI,1", "o00"}, {"ADL,1", "o"},
      {"EUL,1", "o"},   {"C,1", "0o"},     {"M,1", "0o"},   {"J,1", "0o"},    {"I,1", "0o"},
      {"L,1", "0o"},    {"K,1", "0o"},     {"DC,1", "0so"}, {"DM,1", "0so"},  {"DJ,1", "0so"},
      {"DI,1", "0so"},  {"DL,1", "0so"},   {"DK,1", "0so"}, {"DFF,1,1", "o"}, {"LME,1", "o00"},
      {"DIF,1", "so"},  {"JK,1,1,1", "o"},
  };
  const Real out = real_constants::kTen;
  const Real state = real_constants::kTenth;
  std::set<std::uint8_t> covered;
  for (const Case& c : cases) {
    ModelStore store;
    add_lines(store, {"1,CON", "2," + std::string(c.line)});
    const std::uint32_t offset = store.find(2)->offset;
    RecordView block = store.record(offset);
    covered.insert(block.type());
    block.set_output(out);
    // Only a work area of two reals holds a state.
    if (catalogue::header_size(block.type()) >= 9) block.set_work(1, state);
    store.copy_outputs_to_initial_conditions();
    std::string left;
    for (int k = 0; k < store.parameter_count(offset); ++k) {
      const Real p = block.parameter(k);
      // Any value other than output, state or zero shows as '?', so an unexpected copy makes the
      // string differ.
      left += p == out ? 'o' : p == state ? 's' : p == real_constants::kZero ? '0' : '?';
    }
    EXPECT_EQ(left, c.parameters) << c.line;
    EXPECT_EQ(store.record(store.find(1)->offset).parameter(0), real_constants::kZero) << c.line;
  }
  // Every type the catalogue marks as history must appear among the cases, so a history type added
  // without a case fails here.
  for (std::uint8_t type = 1; type <= catalogue::kTypeCount; ++type) {
    EXPECT_TRUE(!catalogue::is_history(type) || covered.count(type)) << catalogue::name_of(type);
  }
}

TEST(ModelStore, LoadedImageIsWalkedAndCheckedBeforeUse) {
  ModelStore source;
  add_lines(source, {"2,CON", "1,GAI,2;gain"});
  std::vector<std::uint8_t> file(source.image(), source.image() + source.end_of_records());

  ModelStore store;
  std::copy(file.begin(), file.end(), store.image());
  // Adopting walks the copied records to rebuild the block count, the end of records and lookups.
  EXPECT_TRUE(store.adopt_loaded_image());
  EXPECT_EQ(store.end_of_records(), source.end_of_records());
  EXPECT_EQ(store_order(store), (std::vector<int>{2, 1}));
  EXPECT_EQ(store.comment(store.find(1)->offset), ";gain");

  // A zero record length would make the walk stand still; a bad type code has
  // no layout. Either leaves an empty model.
  for (std::size_t field :
       {std::size_t{60 + record_offset::kLength}, std::size_t{60 + record_offset::kType}}) {
    std::vector<std::uint8_t> bad = file;
    // Both bytes are zeroed, in the first record's length field in one pass and its type field in
    // the other, since the first record starts at offset 60.
    bad[field] = 0;
    bad[field + 1] = 0;
    ModelStore damaged;
    std::copy(bad.begin(), bad.end(), damaged.image());
    EXPECT_FALSE(damaged.adopt_loaded_image());
    EXPECT_EQ(damaged.block_count(), 0);
    EXPECT_EQ(damaged.end_of_records(), ModelStore::first_record());
  }
}

TEST(ModelStore, AppendedRecordsAreFound) {
  ModelStore source;
  add_lines(source, {"4,CON", "5,GAI,4"});
  ModelStore store;
  add_line(store, "1,CON");
  std::uint32_t offset = ModelStore::first_record();
  for (int i = 0; i < 2; ++i, offset = source.next_record(offset)) {
    // Records are copied from another store's image one at a time; the appended blocks keep their
    // inputs and follow those already present.
    EXPECT_TRUE(store.append_record(source.image() + offset));
  }
  EXPECT_EQ(store_order(store), (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(store.record(store.find(5)->offset).input(0), 4);
}

}  // namespace
}  // namespace korvel::testing
