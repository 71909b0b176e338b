#include <string>
#include <string_view>
#include <vector>

#include "tests/session/session.h"

namespace korvel::testing {
namespace {

// Keeps each run the program tells of: its heading, then its data records.
class RecordedRuns : public platform::DrawnPoints {
 public:
  void run_begun(std::string_view heading) override { runs.emplace_back(heading); }
  void point_drawn(std::string_view record) override { runs.back() += record; }
  std::vector<std::string> runs;
};

void type_model(Session& s) {
  s.type_lines({"K", "1,CON", "2,INT,1,-3", "3,GAI,2", "", "1,1", "3,0.5", "", "0,0,10", "2,0,2.5",
                "", "", "", "0.5,2"});
}

// A run drawn in the picture is told as the results file SF writes of it;
// runs that draw nothing (SN, the plotter) are not told, and each drawn run
// (SD, PD, SF) is told from its heading on.
TEST(DrawnPoints, EachDrawnRunToldAsItsResultsFile) {
  Session s;
  RecordedRuns recorded;
  s.machine().machine().drawn_points = &recorded;
  type_model(s);
  s.type_lines({"SD", "", "SN", "SX", "SF", "RUN.RES", "", "CT", "0.5,3", "PD", ""});
  s.run();
  const std::string file = s.file("RUN.RES");
  ASSERT_EQ(recorded.runs.size(), 3u);
  EXPECT_EQ(file.size(), (4u + 5u) * 72u);
  EXPECT_BYTES(recorded.runs[0], file);
  EXPECT_BYTES(recorded.runs[1], file);
  // PD goes on from 2 to 3: its heading, then the points after the first run's end.
  EXPECT_BYTES(recorded.runs[2].substr(0, 4 * 72), file.substr(0, 4 * 72));
  EXPECT_EQ(recorded.runs[2].size(), (4u + 2u) * 72u);
}

}  // namespace
}  // namespace korvel::testing
