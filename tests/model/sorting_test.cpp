#include "korvel/model/sorting.h"

#include <random>

#include "tests/support/model_lines.h"

namespace korvel::testing {
namespace {

struct Sorted {
  SortOutcome outcome;
  std::string text;
};

Sorted sort(ModelStore& store) {
  Terminal t;
  SortOutcome outcome = sort_model(store, t.io);
  return {outcome, t.console.screen()};
}

TEST(Sorting, ExamplesGiveTheirOrder) {
  struct Case {
    std::vector<std::string_view> lines;
    std::vector<int> order;
  };
  const Case cases[] = {
      // The integrator first; the first pass skips 2 and places 1.
      {{"3,INT,2", "2,GAI,1", "1,CON"}, {3, 1, 2}},
      // The loop is broken by the integrator fed back through a gain.
      {{"1,SUM,3,-2", "2,GAI,3", "3,INT,1"}, {3, 2, 1}},
      // Only history blocks: store order.
      {{"7,INT,5", "5,FIO,7", "6,ADL,5"}, {7, 5, 6}},
      // A block placed during a pass counts for the blocks after it.
      {{"1,CON", "2,GAI,1", "3,GAI,2"}, {1, 2, 3}},
      // Retyped blocks move last in store order, and so in their pass.
      {{"1,CON", "2,CON", "1,CON"}, {2, 1}},
  };
  for (const Case& c : cases) {
    ModelStore store;
    for (std::string_view line : c.lines) add_line(store, line);
    Sorted s = sort(store);
    EXPECT_EQ(s.outcome, SortOutcome::kSorted);
    EXPECT_EQ(s.text, "");
    EXPECT_TRUE(store.sorted());
    EXPECT_EQ(execution_order(store), c.order);
  }
}

TEST(Sorting, AlgebraicLoopsListEveryUnplacedBlockInStoreOrder) {
  struct Case {
    std::vector<std::string_view> lines;
    std::string numbers;
  };
  const Case cases[] = {
      {{"1,GAI,2", "2,GAI,1"}, "     1      2 "},
      // The loop through block 1 and 2 does not pass the integrator.
      {{"1,SUM,3,-2", "2,GAI,1", "3,INT,1"}, "     1      2 "},
      // Blocks that depend on a loop are listed too; a self-loop is a loop.
      {{"4,GAI,4", "9,CON", "5,ABS,4"}, "     4      5 "},
      // The empty model: nothing can be placed.
      {{}, ""},
  };
  for (const Case& c : cases) {
    ModelStore store;
    for (std::string_view line : c.lines) add_line(store, line);
    store.set_sorted(true);
    Sorted s = sort(store);
    EXPECT_EQ(s.outcome, SortOutcome::kAlgebraicLoop);
    EXPECT_EQ(s.text, std::string(kAlgebraicLoopMessage) + c.numbers + kChangeStructureMessage);
    EXPECT_FALSE(store.sorted());
  }
}

TEST(Sorting, UndefinedInputsAreListedEightToALineBeforeAnyLoopCheck) {
  ModelStore store;
  add_lines(store, {"1,GAI,2", "2,GAI,1", "3,SUM,-12,11,12,13,14,15,16,17,18,-12"});
  Sorted s = sort(store);
  EXPECT_EQ(s.outcome, SortOutcome::kUndefinedInputs);
  EXPECT_EQ(s.text,
            "\r\nUNDEFINED INPUT BLOCKS\r\n"
            "   -12     11     12     13     14     15     16     17 \r\n"
            "    18    -12 \r\nCHANGE STRUCTURE\r\n");
  EXPECT_FALSE(store.sorted());
}

TEST(Sorting, ExactlyEightNumbersEndTheirLine) {
  ModelStore store;
  add_line(store, "3,SUM,11,12,13,14,15,16,17,18");
  EXPECT_EQ(sort(store).text,
            "\r\nUNDEFINED INPUT BLOCKS\r\n"
            "    11     12     13     14     15     16     17     18 \r\n"
            "\r\nCHANGE STRUCTURE\r\n");
}

TEST(Sorting, OutputsSurviveASort) {
  ModelStore store;
  add_lines(store, {"1,CON", "2,INT,1"});
  auto block = store.record(store.find(2)->offset);
  block.set_output(real_constants::kTen);
  ASSERT_EQ(sort(store).outcome, SortOutcome::kSorted);
  EXPECT_EQ(store.record(store.find(2)->offset).output(), real_constants::kTen);
}

TEST(Sorting, ARefusesAListThatWouldPassTheStoreTop) {
  // Room for the two records (14 + 12 bytes) and one order list entry.
  ModelStore store(28);
  EXPECT_EQ(add_line(store, "1,CON"), AddOutcome::kAdded);
  EXPECT_EQ(add_line(store, "2,ABS,1"), AddOutcome::kOrderListFull);
  const std::vector<std::uint8_t> before(store.image(), store.image() + store.store_top() + 8);
  Sorted s = sort(store);
  EXPECT_EQ(s.outcome, SortOutcome::kNoRoom);
  EXPECT_EQ(s.text, kTooMuchDataMessage);
  EXPECT_FALSE(store.sorted());
  EXPECT_TRUE(std::equal(before.begin(), before.end(), store.image()));
}

// The sorting algorithm as literally described: placed marks, history blocks
// first, then passes over the store until one places nothing.
std::optional<std::vector<int>> reference_order(const ModelStore& store) {
  std::vector<std::uint32_t> offsets;
  std::uint32_t offset = ModelStore::first_record();
  for (int i = 0; i < store.block_count(); ++i, offset = store.next_record(offset)) {
    offsets.push_back(offset);
  }
  const std::uint8_t* image = store.image();
  std::vector<bool> placed(offsets.size());
  std::vector<int> order;
  auto number = [&](std::size_t i) { return load_i16(image + offsets[i]); };
  auto is_placed = [&](std::int16_t input) {
    int m = input < 0 ? -input : input;
    for (std::size_t j = 0; j < offsets.size(); ++j) {
      if (number(j) == m) return static_cast<bool>(placed[j]);
    }
    return false;
  };
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    if (catalogue::is_history(image[offsets[i] + 2])) {
      placed[i] = true;
      order.push_back(number(i));
    }
  }
  for (bool progress = true; progress && order.size() < offsets.size();) {
    progress = false;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      if (placed[i]) continue;
      const std::uint8_t* p = image + offsets[i];
      const std::uint8_t* inputs = p + 2 * catalogue::header_size(p[2]);
      bool ready = true;
      for (int k = 0; k < p[3]; ++k) ready = ready && is_placed(load_i16(inputs + 2 * k));
      if (!ready) continue;
      placed[i] = true;
      order.push_back(number(i));
      progress = true;
    }
  }
  if (order.size() < offsets.size() || offsets.empty()) return std::nullopt;
  return order;
}

TEST(Sorting, AgreesWithThePassByPassOrderOnRandomModels) {
  std::mt19937 random(12345);
  const char* instantaneous[] = {"GAI", "ABS", "1", "0"};
  const char* history[] = {"INT", "ADL", "FIO"};
  int sorted = 0;
  for (int model = 0; model < 400; ++model) {
    ModelStore store;
    const int blocks = 1 + static_cast<int>(random() % 25);
    for (int b = 0; b < blocks * 2; ++b) {
      // Numbers repeat, so some lines replace blocks and move them last.
      const int n = 1 + static_cast<int>(random() % blocks);
      std::string line = std::to_string(n) + ",";
      if (random() % 6 == 0) {
        line += "CON";
      } else {
        line += random() % 4 == 0 ? history[random() % 3] : instantaneous[random() % 4];
        const int inputs = 1 + static_cast<int>(random() % 3);
        for (int k = 0; k < inputs; ++k) {
          // Mostly from lower numbers, so that many models can be sorted.
          const int below = n > 1 && random() % 5 != 0 ? n - 1 : blocks;
          const int from = 1 + static_cast<int>(random() % below);
          line += ',';
          line += std::to_string(random() % 3 == 0 ? -from : from);
        }
      }
      add_line(store, line);
    }
    // Inputs may name missing blocks; those models fail before the passes.
    Terminal t;
    SortOutcome outcome = sort_model(store, t.io);
    if (outcome == SortOutcome::kUndefinedInputs) continue;
    auto expected = reference_order(store);
    ASSERT_EQ(outcome == SortOutcome::kSorted, expected.has_value()) << "model " << model;
    if (expected) {
      EXPECT_EQ(execution_order(store), *expected) << "model " << model;
      ++sorted;
    }
  }
  EXPECT_GT(sorted, 50);
}

}  // namespace
}  // namespace korvel::testing
