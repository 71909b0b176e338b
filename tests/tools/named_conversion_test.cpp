#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/results_records.h"
#include "tools/converter_io/conversion.h"
#include "tools/korvel_results/results_csv.h"

namespace korvel::tools {
namespace {

// The page converts bytes held in memory; what it shows must be what the
// program says for the same file: the same output, or the same message.
TEST(NamedConversion, AnswersAsTheProgramDoesForTheSameFile) {
  const std::string good =
      records::heading_with({"     0 ", "", "", "", ""}) + records::row({"   1.0000"});
  const std::filesystem::path bad = std::filesystem::path(::testing::TempDir()) / "BAD\x1b[2J.RES";
  const std::string bad_bytes = "=KORVEL RESULTS\x07\r\n";
  std::ofstream(bad, std::ios::binary) << bad_bytes;

  ResultsCsv csv;
  const NamedConversion converted = convert_named(kResultsTool, "GOOD.RES", good, csv);
  ResultsCsv again;
  EXPECT_TRUE(converted.ok);
  EXPECT_EQ(converted.output, convert_bytes(good, again));

  ResultsCsv for_page;
  const NamedConversion refused = convert_named(kResultsTool, bad.string(), bad_bytes, for_page);
  ResultsCsv for_program;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(convert(kResultsTool, bad.string(), for_program), 1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message + "\n", said);
  EXPECT_EQ(refused.message.find('\x1b'), std::string::npos);
  std::filesystem::remove(bad);
}

}  // namespace
}  // namespace korvel::tools
