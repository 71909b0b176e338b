/*
 * Tests parse_options, which turns command-line arguments into options plus an error text. The
 * error is empty on success. The test checks the defaults with no arguments, and the printer,
 * plotter, display, snapshot and code-page bindings.
 */
#include "korvel/platform/linux/options.h"

#include <gtest/gtest.h>

namespace korvel::platform {
namespace {

TEST(Options, PlatformBindingsAndErrors) {
  // With no arguments the printer path defaults to KORVEL.PRN, the code page to 437, the display
  // to automatic and the snapshot folder to empty.
  const auto none = parse_options({});
  EXPECT_EQ(none.error, "");
  EXPECT_EQ(none.options.printer_path, "KORVEL.PRN");
  EXPECT_FALSE(none.options.help);
  EXPECT_EQ(none.options.code_page, CodePage::k437);
  EXPECT_EQ(parse_options({"--codepage=MIK"}).options.code_page, CodePage::kMik);

  const auto set = parse_options({"--printer=/dev/usb/lp0", "--plotter=/dev/ttyS0", "--version"});
  EXPECT_EQ(set.error, "");
  EXPECT_EQ(set.options.printer_path, "/dev/usb/lp0");
  EXPECT_EQ(set.options.plotter_path, "/dev/ttyS0");
  EXPECT_TRUE(set.options.version);

  EXPECT_EQ(none.options.display, Display::kAutomatic);
  EXPECT_EQ(none.options.snapshot_folder, "");
  struct Shown {
    const char* argument;
    Display display;
  };
  for (const Shown& s :
       {Shown{"--display=window", Display::kWindow},
        Shown{"--display=terminal", Display::kTerminal}, Shown{"--display=none", Display::kNone}}) {
    EXPECT_EQ(parse_options({s.argument}).options.display, s.display) << s.argument;
  }
  EXPECT_EQ(parse_options({"--snapshots=out/pictures"}).options.snapshot_folder, "out/pictures");

  // Each of these gives an error: a missing or empty value, an unknown option, a positional
  // argument, a short option, a display value in the wrong case, or an unknown code page.
  for (const char* bad : {"--printer", "--printer=", "--printerX=a", "model.mod", "-x",
                          "--display=", "--display=Window", "--display",
                          "--snapshots=", "--snapshots", "--codepage=1251", "--codepage="}) {
    EXPECT_NE(parse_options({bad}).error, "") << bad;
  }
}

}  // namespace
}  // namespace korvel::platform
