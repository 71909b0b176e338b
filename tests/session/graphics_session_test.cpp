#include <string>
#include <vector>

#include "korvel/model/sorting.h"
#include "korvel/output/font8x8.h"
#include "tests/session/session.h"
#include "tests/support/model_records.h"
#include "tests/support/picture_check.h"
#include "tests/support/values.h"

namespace korvel::testing {
namespace {

// Columns of the dots at the times 0, 1, ..., 10 of an X axis 0 to 10:
// t * 31.8 + 0.5, truncated.
constexpr int kDotColumns[] = {0, 32, 64, 95, 127, 159, 191, 223, 254, 286, 318};

struct Curve {
  int entry;  // 1 to 4
  const char* type;
  std::vector<double> parameters;
  double minimum;
  double maximum;
};

// X the time from 0 to 10, DELTA 1, FINAL TIME 10; each curve a block of its
// own (numbers 11 to 14), the other Y entries empty.
std::function<void(Program&)> time_model(std::vector<Curve> curves, double final_time = 10) {
  return [curves, final_time](Program& p) {
    p.model.set_delta(r(1));
    p.model.set_final_time(r(final_time));
    set_plot(p.model, 0, 0, 0.0, 10.0);
    for (int e = 1; e < 5; ++e) set_plot(p.model, e, kEmptyPlotEntry, 0.0, 0.0);
    for (const Curve& c : curves) {
      const auto number = static_cast<std::int16_t>(10 + c.entry);
      if (c.parameters.size() == 1) add_record(p.model, number, c.type, {}, {c.parameters[0]});
      if (c.parameters.size() == 3) {
        add_record(p.model, number, c.type, {},
                   {c.parameters[0], c.parameters[1], c.parameters[2]});
      }
      set_plot(p.model, c.entry, number, c.minimum, c.maximum);
    }
    sort_model(p.model, p.text);
  };
}

const platform::CgaMemory& picture(Session& s) {
  return s.machine().video.memory();
}
const platform::CgaMemory& saved(Session& s) {
  return s.program().screen.saved_picture();
}

// Straight curves: a constant drawn over the whole time axis is one full
// screen row (dots two points wide cover columns 0 to 319).
TEST(GraphicsDisplay, ConstantCurvesFillTheirRows) {
  struct Row {
    int row;
    int colour;
  };
  struct Case {
    const char* name;
    std::vector<Curve> curves;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"value at its maximum: y 200, top row", {{1, "CON", {1}, 0, 1}}, {{0, 1}}},
      {"value at its minimum: bottom row", {{1, "CON", {0}, 0, 1}}, {{199, 1}}},
      {"middle: 100.25 truncated", {{1, "CON", {0.5}, 0, 1}}, {{99, 1}}},
      {"above and below the range: on the edges",
       {{1, "CON", {1.5}, 0, 1}, {2, "CON", {-0.5}, 0, 1}},
       {{0, 1}, {199, 2}}},
      {"Y1 and Y3 with Y2 empty: colours 1 and 3",
       {{1, "CON", {1}, 0, 1}, {3, "CON", {0}, 0, 1}},
       {{0, 1}, {199, 3}}},
      {"Y2 and Y4: colours 2 and 1",
       {{2, "CON", {0.5}, 0, 1}, {4, "CON", {-1}, -1, 3}},
       {{99, 2}, {199, 1}}},
      // Far above the range the scaling fails: no point at 4 to 6, and the
      // line joins the points at 3 and 7.
      {"far above the range: skipped, the line continues",
       {{1, "PLS", {3.5, 6.5, 1000}, 0, 1}},
       {{199, 1}}},
      // Not scalable at the first output points: the curve begins with a dot
      // at time 3, not with a line from the corner (0, 0).
      {"first points not scalable: begins where it can",
       {{1, "PLS", {-1, 2.5, 1000}, -1, 1}},
       {{99, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    session.before_start_menu(time_model(c.curves));
    session.type_lines({"N", "SD", ""});
    session.run();
    ExpectedPicture want;
    const bool late_start = std::string(c.name).starts_with("first points");
    for (const Row& row : c.rows)
      want.row(row.row, late_start ? kDotColumns[3] : 0, 319, row.colour);
    EXPECT_PICTURE(picture(session), want.bytes);
    EXPECT_PICTURE(saved(session), want.bytes);
    EXPECT_FALSE(session.machine().video.in_graphics());
    EXPECT_EQ(session.machine().video.palette(), 1);
    EXPECT_BYTES(session.reply(1), "\r\nSTART OF SIMULATION\r\n");
  }
}

TEST(GraphicsDisplay, DotSwitchDrawsUnconnectedDotsUntilToggledBack) {
  for (const bool dots : {true, false}) {
    SCOPED_TRACE(dots ? "CD" : "CD twice");
    Session session;
    session.before_start_menu(time_model({{1, "CON", {0.5}, 0, 1}}));
    session.type_lines({"N", "CD"});
    if (!dots) session.type("cd");
    session.type_lines({"SD", ""});
    session.run();
    ExpectedPicture want;
    if (dots) {
      for (const int column : kDotColumns) want.row(99, column, column + 1, 1);
    } else {
      want.row(99, 0, 319, 1);
    }
    EXPECT_PICTURE(picture(session), want.bytes);
    EXPECT_BYTES(session.reply(1), std::string(kPrompt));  // CD prints nothing
  }
}

// A proceed run begins a new piece: its first point is a dot, not joined to
// the last point of the run before. The picture accumulates over runs.
TEST(GraphicsDisplay, ProceedBeginsANewCurvePieceOnTheSamePicture) {
  Session session;
  session.before_start_menu(time_model({{1, "PLS", {5.5, 100, 1}, 0, 1}}, 5));
  session.type_lines({"N", "SD", "", "PD", ""});
  session.run();
  ExpectedPicture want;
  want.row(199, 0, kDotColumns[5] + 1, 1);
  want.row(0, kDotColumns[6], kDotColumns[6] + 1, 1);
  EXPECT_PICTURE(saved(session), want.bytes);
  EXPECT_BYTES(session.reply(3), "\r\nPROCEED SIMULATIONS\r\n");
}

// Console text written in graphics mode is drawn into the picture with the
// 8 x 8 font, in colour 3, from the top left corner, and saved with it.
TEST(GraphicsDisplay, MessagesDuringTheRunAreDrawnIntoThePicture) {
  Session session;
  session.before_start_menu([](Program& p) {
    time_model({{1, "CON", {-1}, -1, 1}})(p);
    add_record(p.model, 9, "HLT", {11});
    sort_model(p.model, p.text);
  });
  session.type_lines({"N", "SD", "", "MG", ""});
  session.run();
  const std::string message = "HALT CONDITION IN BLOCK: " + it(9);
  EXPECT_BYTES(session.reply(1), "\r\nSTART OF SIMULATION\r\n\r\n" + message + "\r\n");
  ExpectedPicture want;
  want.row(199, 0, 1, 1);  // the one output point before the halt
  for (std::size_t i = 0; i < message.size(); ++i) {
    const output::Glyph& glyph = output::glyphs()[static_cast<unsigned char>(message[i])];
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) {
          want.set(static_cast<int>(i) * 8 + x, 8 + y, 3);
        }
      }
    }
  }
  EXPECT_PICTURE(saved(session), want.bytes);
  EXPECT_PICTURE(picture(session), want.bytes);  // MG showed the same
}

ExpectedPicture grid() {
  ExpectedPicture want;
  want.column(0, 0, 199, 3);
  want.column(1, 0, 199, 3);
  want.column(318, 0, 199, 3);
  want.column(319, 0, 199, 3);
  want.row(0, 0, 319, 3);
  want.row(199, 0, 319, 3);
  for (int y = 20; y <= 180; y += 20) {
    want.row(199 - y, 1, 6, 3);
    want.row(199 - y, 315, 319, 3);
  }
  for (int x = 32; x <= 288; x += 32) {
    want.column(x, 1, 5, 3);
    want.column(x + 1, 1, 5, 3);
    want.column(x, 194, 198, 3);
    want.column(x + 1, 194, 198, 3);
  }
  const std::string word = "KORVEL";
  for (int i = 0; i < 6; ++i) {
    const output::Glyph& glyph = output::glyphs()[static_cast<unsigned char>(word[i])];
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool set = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
        want.set((33 + i) * 8 + x, 8 + y, set ? 3 : 0);
      }
    }
  }
  return want;
}

TEST(GraphicsDisplay, GridAndAxesStayInTheSavedPicture) {
  Session session;
  session.type_lines({"N", "GD", "", "X", "", "Y", "", "MG", ""});
  session.run();
  ExpectedPicture want = grid();
  want.row(99, 0, 319, 3);
  want.column(160, 0, 199, 3);
  want.column(161, 0, 199, 3);
  EXPECT_PICTURE(saved(session), want.bytes);
  EXPECT_PICTURE(picture(session), want.bytes);
  for (std::size_t line = 1; line <= 7; line += 2) {
    EXPECT_BYTES(session.reply(line), "");
  }
  EXPECT_EQ(session.machine().video.graphics_entries(), 4);
}

TEST(GraphicsDisplay, ClearThenShowGivesABlankPicture) {
  Session session;
  session.before_start_menu(time_model({{1, "CON", {1}, 0, 1}}));
  session.type_lines({"N", "SD", "", "CL", "MG", ""});
  session.run();
  EXPECT_BYTES(session.reply(3), std::string(kPrompt));  // CL does not wait
  EXPECT_PICTURE(saved(session), platform::CgaMemory{});
  EXPECT_PICTURE(picture(session), platform::CgaMemory{});
  EXPECT_FALSE(session.machine().video.in_graphics());
}

// Every point of the saved picture becomes 2 x 2 printer dots; four scan
// lines make a band of 640 double-density columns.
TEST(GraphicsDisplay, HardCopyPrintsTheSavedPictureInBands) {
  const std::string opening =
      "\x1b"
      "A\x08\r\n\x1b"
      "2\r\n\r\n";
  const std::string closing =
      "\r\n\x1b"
      "A\x12\r\n\x1b"
      "2\r\n\r\n";
  const std::string band_start = "\r\n   \x1bL\x80\x02";
  struct Case {
    const char* name;
    double value;
    std::vector<std::string> lines;
    char band0;
    char band49;
  };
  const Case cases[] = {
      {"after CL: 50 empty bands", 1, {"N", "SD", "", "CL", "HC"}, 0, 0},
      {"top row: scan line 0 of band 0", 1, {"N", "SD", "", "HC"}, '\xC0', 0},
      {"bottom row: scan line 3 of band 49", 0, {"N", "SD", "", "HC"}, 0, '\x03'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    session.before_start_menu(time_model({{1, "CON", {c.value}, 0, 1}}));
    for (const std::string& line : c.lines) session.type(line);
    session.run();
    std::string want = opening + opening;
    for (int band = 0; band < 50; ++band) {
      want += band_start;
      const char byte = band == 0 ? c.band0 : band == 49 ? c.band49 : '\0';
      want += std::string(640, byte);
    }
    want += closing + closing;
    EXPECT_EQ(session.printer().size(), 32498u);
    EXPECT_PRINTER(session, want);
    EXPECT_FALSE(session.program().text.printer_switch());
  }
}

// SF draws its run as SD does, while the file takes the records.
TEST(GraphicsDisplay, ResultsFileRunDrawsLikeTheDisplayRun) {
  Session session;
  session.before_start_menu(time_model({{1, "CON", {1}, 0, 1}, {2, "CON", {0}, 0, 1}}));
  session.type_lines({"N", "SF", "OUT.RES", ""});
  session.run();
  ExpectedPicture want;
  want.row(0, 0, 319, 1);
  want.row(199, 0, 319, 2);
  EXPECT_PICTURE(saved(session), want.bytes);
  EXPECT_EQ(session.file("OUT.RES").size(), (4u + 11u) * 72u);
}

// The multi-run draws every run's curve on one picture, each beginning anew.
TEST(GraphicsDisplay, MultiRunDrawsEachRunOnTheSavedPicture) {
  Session session;
  session.before_start_menu(time_model({{1, "CON", {0}, 0, 4}}));
  session.type_lines({"N", "GD", "", "MR", "11", "1", "1", "2", "1", "D", ""});
  session.run();
  ExpectedPicture want = grid();
  want.row(199 - 50, 0, 319, 1);   // 1/4 of 199.5, + 0.5: 50.375
  want.row(199 - 100, 0, 319, 1);  // 100.25
  EXPECT_PICTURE(saved(session), want.bytes);
}

TEST(GraphicsDisplay, AbandonedMultiRunKeepsThePicture) {
  Session session;
  session.before_start_menu(time_model({{1, "CON", {1}, 0, 1}}));
  session.type_lines({"N", "SD", "", "MR", "", ""});
  session.run();
  ExpectedPicture want;
  want.row(0, 0, 319, 1);
  EXPECT_PICTURE(saved(session), want.bytes);
}

}  // namespace
}  // namespace korvel::testing
