#include <string>
#include <vector>

#include "korvel/model/sorting.h"
#include "tests/session/session.h"
#include "tests/support/model_records.h"
#include "tests/support/values.h"

namespace korvel::testing {
namespace {

constexpr std::string_view kInitialise = "IN;IP1500,1000,9540,7020;SP;\r";
constexpr std::string_view kPenUp = "PU;\r";
constexpr std::string_view kSelectPen1 = "SP1;SC0,10000,0,10000;\r";
constexpr std::string_view kStart = "\r\nSTART OF SIMULATION\r\n";

std::string s(std::string_view v) {
  return std::string(v);
}

std::string at(int x, int y) {
  return "PA" + std::to_string(x) + "," + std::to_string(y) + ";\r";
}

// X the time from 0 to 10, DELTA 1; Y1 a constant 0.5 over 0..1, Y2 a
// constant -1 over 0..1 (below the range: never plotted), Y3 a constant 0
// over -1..1.
void plotter_model(Program& p, double final_time) {
  add_record(p.model, 1, "CON", {}, {0.5});
  add_record(p.model, 2, "CON", {}, {-1.0});
  add_record(p.model, 3, "CON", {}, {0.0});
  p.model.set_delta(r(1));
  p.model.set_final_time(r(final_time));
  set_plot(p.model, 0, 0, 0.0, 10.0);
  set_plot(p.model, 1, 1, 0.0, 1.0);
  set_plot(p.model, 2, 2, 0.0, 1.0);
  set_plot(p.model, 3, 3, -1.0, 1.0);
  set_plot(p.model, 4, kEmptyPlotEntry, 0.0, 0.0);
  sort_model(p.model, p.text);
}

TEST(Plotter, LineRunsSendTheirEntryWithItsPen) {
  struct Case {
    const char* command;
    double final_time;
    std::string serial;
  };
  const Case cases[] = {
      // 0 over -1..1: 0.5 * 10000 + 0.5 truncated.
      {"SY3", 2,
       s(kInitialise) + "SC0,10000,0,10000;SP3;\r" + at(0, 5000) + "PD;\r" + at(1000, 5000) +
           "PD;\r" + at(2000, 5000) + "PD;\r" + s(kPenUp)},
      // Every fifth step, Y entry 1 with pen 1.
      {"SY:5", 10,
       s(kInitialise) + "SC0,10000,0,10000;SP1;\r" + at(0, 5000) + "PD;\r" + at(5000, 5000) +
           "PD;\r" + at(10000, 5000) + "PD;\r" + s(kPenUp)},
      // Y2 lies below its range: nothing but the frame of the run is sent.
      {"sy2", 1, s(kInitialise) + "SC0,10000,0,10000;SP2;\r" + s(kPenUp)},
      // An empty entry sends nothing either.
      {"SY4", 1, s(kInitialise) + "SC0,10000,0,10000;SP4;\r" + s(kPenUp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Session session;
    session.before_start_menu([&c](Program& p) { plotter_model(p, c.final_time); });
    session.type_lines({"N", c.command});
    session.run();
    EXPECT_SERIAL(session, c.serial);
    EXPECT_BYTES(session.reply(1), s(kStart) + s(kPrompt));
    EXPECT_EQ(session.machine().serial.initialisations(), 1);
  }
}

TEST(Plotter, RefusedRunsSendOnlyTheInitialisation) {
  struct Case {
    const char* command;
    bool sorted;
    std::string screen;
  };
  const Case cases[] = {
      {"SY5", true, s(kStart) + s(kIllegalCommand)},
      {"PYX", true, "\r\nPROCEED SIMULATIONS\r\n" + s(kIllegalCommand)},
      {"SX", false,
       "\r\n\nCANNOT CALCULATE UNSORTED MODEL\r\n\nCHANGE STRUCTURE\r\n" + s(kIllegalCommand)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Session session;
    session.before_start_menu([&c](Program& p) {
      plotter_model(p, 2);
      if (!c.sorted) add_record(p.model, 4, "CON", {}, {0.0});
    });
    session.type_lines({"N", c.command});
    session.run();
    EXPECT_SERIAL(session, kInitialise);
    EXPECT_BYTES(session.reply(1), c.screen + s(kPrompt));
  }
}

// Points: per output point the pen selection once, then a dot with pen 1 for
// every entry that scales to a point on or above the bottom edge.
TEST(Plotter, PointRunsDotEveryEntryWithPenOne) {
  Session session;
  session.before_start_menu([](Program& p) { plotter_model(p, 1); });
  session.type_lines({"N", "SX", "PX"});
  session.run();
  const auto point = [](int x) {
    return s(kSelectPen1) + at(x, 5000) + "PD;\rPU;\r" + at(x, 5000) + "PD;\rPU;\r";
  };
  // The proceed run goes on at time 2 and passes FINAL TIME 1 at once.
  EXPECT_SERIAL(session, s(kInitialise) + s(kPenUp) + point(0) + point(1000) + s(kPenUp) +
                             s(kInitialise) + s(kPenUp) + point(2000) + s(kPenUp));
  EXPECT_BYTES(session.reply(2), "\r\nPROCEED SIMULATIONS\r\n" + s(kPrompt));
}

TEST(Plotter, FrameAndAxes) {
  Session session;
  session.type_lines({"N", "XP", "YP", "GP"});
  session.run();
  std::string frame = s(kInitialise) + s(kSelectPen1) + "PU0,0,0,0;\r" + "PD;\r";
  const auto tick = [&frame](int ax, int ay, int bx, int by) {
    frame += "PD;" + at(ax, ay) + "PD;" + at(bx, by) + "PD;" + at(ax, ay);
  };
  for (int y = 1000; y <= 10000; y += 1000) tick(0, y, 100, y);
  for (int x = 1000; x <= 10000; x += 1000) tick(x, 10000, x, 9900);
  for (int y = 9000; y >= 0; y -= 1000) tick(10000, y, 9900, y);
  for (int x = 9000; x >= 0; x -= 1000) tick(x, 0, x, 100);
  frame += s(kPenUp);
  // XP and YP right after start-up: their strings go to a port nobody set up.
  EXPECT_SERIAL(session, s(kSelectPen1) + "PU;SP1;PA0,5000;PD;PA10000,5000;PU;" + s(kSelectPen1) +
                             "PU;SP1;PA5000,0;PD;PA5000,10000;PU;" + frame);
  EXPECT_EQ(session.machine().serial.initialisations(), 1);
  EXPECT_BYTES(session.reply(1), s(kPrompt));
}

// The multi-run on the plotter: initialised, scaled and the pen of the entry
// chosen once; the pen lifted before every run and after the last.
TEST(Plotter, MultiRunLinesOfOneEntry) {
  Session session;
  session.before_start_menu([](Program& p) {
    plotter_model(p, 1);
    set_plot(p.model, 2, 1, 0.0, 4.0);
  });
  session.type_lines({"N", "MR", "1", "", "1", "2", "1", "Y2", ""});
  session.run();
  const auto run = [](int y) { return s(kPenUp) + at(0, y) + "PD;\r" + at(1000, y) + "PD;\r"; };
  EXPECT_SERIAL(session,
                s(kInitialise) + "SC0,10000,0,10000;SP2;\r" + run(2500) + run(5000) + s(kPenUp));
}

}  // namespace
}  // namespace korvel::testing
