// Runs the pelira program itself: without a display, headless from the command line, and in
// a window under a virtual X server.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "headless_session.h"
#include "pelira/core/palette.h"

namespace {

namespace fs = std::filesystem;

// A 32-bit TrueColor X screen dump (the XWD files the virtual X server keeps its screen in).
struct ScreenDump {
  // The whole dump; every offset below indexes into it.
  std::string bytes;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t bytes_per_line = 0;
  // Byte offset of the first pixel row, past the header and the colour map.
  size_t pixels_at = 0;

  // XWD header fields are big-endian 32-bit words, read here most significant byte first; parse
  // reads only offsets up to 79, after checking the dump holds at least 100 bytes.
  static std::uint32_t big_endian(const std::string& b, size_t at) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
  }
  // False unless the dump has the layout read here: LSB-first 32-bit pixels.
  bool parse(std::string data) {
    bytes = std::move(data);
    // 100 bytes covers every header word read below, the last one at offset 76.
    if (bytes.size() < 100) return false;
    const std::uint32_t header_size = big_endian(bytes, 0);
    width = big_endian(bytes, 16);
    height = big_endian(bytes, 20);
    bytes_per_line = big_endian(bytes, 48);
    // Offset 28 holds the byte order and offset 44 the bits per pixel; only order 0 with 32 bits
    // is accepted, because rgb reads four bytes per pixel with the lowest first.
    const bool lsb_first = big_endian(bytes, 28) == 0;
    const bool four_bytes = big_endian(bytes, 44) == 32;
    // Pixels follow the header and a colour map of 12 bytes per entry, with the entry count read
    // at offset 76; e.g. a 100-byte header with 256 entries puts the pixels at 100 + 3072 = 3172.
    pixels_at = header_size + size_t{big_endian(bytes, 76)} * 12;
    // The size check ensures that all height rows of bytes_per_line bytes are present, so rgb
    // stays inside the dump for any y below height as long as x * 4 + 3 fits in a line.
    return lsb_first && four_bytes && bytes.size() >= pixels_at + size_t{bytes_per_line} * height;
  }
  // 0xRRGGBB of a screen pixel.
  std::uint32_t rgb(int x, int y) const {
    // Blue is the lowest byte of the LSB-first pixel, then green, then red; the fourth byte is
    // ignored.
    const size_t at = pixels_at + size_t(y) * bytes_per_line + size_t(x) * 4;
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8 |
           std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 16;
  }
};

// The KEY=VALUE lines of `xdotool getwindowgeometry --shell`.
std::map<std::string, int> read_geometry(const std::string& text) {
  // Lines without '=' are skipped, atoi gives 0 for a value that is not a number, and a repeated
  // key keeps its last value.
  std::map<std::string, int> values;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = std::atoi(&line[equals + 1]);
  }
  return values;
}

struct Result {
  int exit_code;
  std::string output;
};

struct SeparateResult {
  int exit_code;
  std::string out;
  std::string err;
};

class ProgramTest : public ::testing::Test {
 protected:
  // mkdtemp fills in the XXXXXX in place, which is why pattern is a mutable string; each test gets
  // a fresh folder of its own.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pelira-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  // Removes the folder and everything the program wrote into it.
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the command through the shell with stdout and stderr merged into one file in the test
  // folder; a run ended by a signal reports exit code -1.
  Result run(const std::string& command) {
    const fs::path out = dir_ / "output.txt";
    // The command is pasted into a shell line as it is, so any path in it must need no quoting.
    const int status = std::system((command + " >" + out.string() + " 2>&1").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out)};
  }

  SeparateResult run_separately(const std::string& command) {
    const fs::path out = dir_ / "stdout.txt";
    const fs::path err = dir_ / "stderr.txt";
    // Same as run, but the two streams are kept apart for tests that require stderr to be empty.
    const int status = std::system((command + " >" + out.string() + " 2>" + err.string()).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out), read_file(err)};
  }

  static std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  void write_file(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  static bool have_tool(const char* name) {
    // command -v succeeds only when the tool is found on PATH.
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
  }

  fs::path dir_;
  const std::string pelira_ = PELIRA_EXECUTABLE;
};

// Its own message is all it says: no display library complains about the environment
// (XDG_RUNTIME_DIR) on the way, whether no display is named, the named one is not there, or
// only a display-less driver is asked for.
TEST_F(ProgramTest, WithoutADisplayItReportsThatGraphicsAreNotInitialised) {
  // Four environments: no display at all, a display number that is not there, and the offscreen
  // and dummy drivers.
  for (const char* environment :
       {"env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR",
        "env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:4097",
        "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=offscreen",
        "env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=dummy"}) {
    const SeparateResult result =
        run_separately(std::string(environment) + " " + pelira_ + " </dev/null");
    EXPECT_EQ(result.exit_code, 1) << environment;
    // Stdout holds exactly this one line, and nothing goes to stderr.
    EXPECT_EQ(result.out, "BGI Error: Graphics not initialized (use InitGraph)\n") << environment;
    EXPECT_EQ(result.err, "") << environment;
  }
}

TEST_F(ProgramTest, HeadlessWritesOneSnapshotPerKeyWaitInTheChosenMode) {
  // Five keys give six snapshots: one per key wait, counting the wait after the last key, when the
  // script has run out.
  write_file("keys.txt", " \nTab\nTab\nEnter\nx\n");
  const Result result = run(pelira_ + " --headless --keys=" + (dir_ / "keys.txt").string() +
                            " --snapshots=" + dir_.string() + " --mode=640x200");
  EXPECT_EQ(result.exit_code, 0) << result.output;
  for (int i = 1; i <= 6; ++i) {
    char name[16];
    // Snapshot names are numbered from 0001, with four digits.
    std::snprintf(name, sizeof name, "%04d.png", i);
    const std::string png = read_file(dir_ / name);
    ASSERT_GE(png.size(), 24u) << name;
    // Bytes 1 to 3 of a PNG signature read PNG.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // IHDR: width and height, big-endian.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\0\xC8", 8)) << name;
  }
  EXPECT_FALSE(fs::exists(dir_ / "0007.png"));
}

// A second run into the same folder leaves only its own pictures there;
// other files stay.
TEST_F(ProgramTest, SnapshotsOfAnEarlierRunAreRemoved) {
  write_file("long.txt", " \nTab\nTab\nEnter\nx\n");
  write_file("short.txt", " \nEsc\n");
  const fs::path out = dir_ / "out";
  const std::string common = pelira_ + " --headless --snapshots=" + out.string() + " --keys=";
  // The long script leaves 0001 to 0006 behind.
  ASSERT_EQ(run(common + (dir_ / "long.txt").string()).exit_code, 0);
  ASSERT_TRUE(fs::exists(out / "0006.png"));
  std::ofstream(out / "notes.txt") << "kept";
  std::ofstream(out / "12345.png") << "an old picture numbered beyond 9999";
  std::ofstream(out / ".pelira-tmp-Ab12Cd") << "half a picture of a killed session";
  // The short script writes only 0001 and 0002, so 0003 to 0006 of the first run must be deleted,
  // along with the over-long number and the leftover temporary file; notes.txt is not a picture
  // and stays.
  ASSERT_EQ(run(common + (dir_ / "short.txt").string()).exit_code, 0);
  EXPECT_TRUE(fs::exists(out / "0002.png"));
  EXPECT_FALSE(fs::exists(out / "0003.png"));
  EXPECT_FALSE(fs::exists(out / "12345.png"));
  EXPECT_FALSE(fs::exists(out / ".pelira-tmp-Ab12Cd"));
  EXPECT_TRUE(fs::exists(out / "notes.txt"));
}

// A picture that cannot be written (here its name is taken by a folder) is lost, the session
// goes on, and it ends with exit code 1; no temporary file is left behind.
TEST_F(ProgramTest, ASnapshotThatCannotBeWrittenEndsTheSessionWithExitCodeOne) {
  write_file("keys.txt", " \nTab\nTab\nEnter\nx\n");
  const fs::path out = dir_ / "out";
  // A folder named 0002.png blocks the second picture.
  fs::create_directories(out / "0002.png");
  const Result result = run(pelira_ + " --headless --keys=" + (dir_ / "keys.txt").string() +
                            " --snapshots=" + out.string());
  EXPECT_EQ(result.exit_code, 1) << result.output;
  // One line names the folder and the count of lost pictures.
  EXPECT_EQ(result.output,
            "pelira: cannot write snapshots to " + out.string() + ": 1 picture lost\n");
  EXPECT_TRUE(fs::is_directory(out / "0002.png"));
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(out)) {
    if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  // Every other picture is written, so the session went on past the failure; the folder is left
  // out because only regular files are collected.
  EXPECT_EQ(files,
            (std::vector<std::string>{"0001.png", "0003.png", "0004.png", "0005.png", "0006.png"}));
  EXPECT_EQ(read_file(out / "0006.png").substr(1, 3), "PNG");
}

// The help and the version arrive whole, or the program says they did not
// and fails.
TEST_F(ProgramTest, HelpAndVersionAreWrittenOrTheFailureIsTold) {
  struct Case {
    const char* option;
    std::string text_start;
  } cases[] = {
      {"--help", "usage: pelira "},
      {"--version", std::string("pelira ") + PELIRA_VERSION + "\n"},
  };
  for (const Case& c : cases) {
    const SeparateResult written = run_separately(pelira_ + " " + c.option);
    EXPECT_EQ(written.exit_code, 0) << c.option;
    // rfind at position 0 checks that stdout starts with text_start.
    EXPECT_EQ(written.out.rfind(c.text_start, 0), 0u) << c.option << ": " << written.out;
    EXPECT_EQ(written.err, "") << c.option;
    const fs::path told = dir_ / "told.txt";
    // /dev/full refuses every write with ENOSPC, so the program must notice the failed write,
    // report it on stderr and exit with 1.
    const int status =
        std::system((pelira_ + " " + c.option + " >/dev/full 2>" + told.string()).c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << c.option;
    EXPECT_EQ(read_file(told), "pelira: standard output: No space left on device\n") << c.option;
  }
  // For the version, the one line is the whole of stdout, not just its start.
  EXPECT_EQ(run_separately(pelira_ + " --version").out,
            std::string("pelira ") + PELIRA_VERSION + "\n");
}

TEST_F(ProgramTest, RefusesBadArgumentsAndKeyScripts) {
  // An unknown key name, a missing script, a folder given as the script and a malformed mode each
  // end with exit code 2.
  write_file("bad.txt", "Enter\nPageUp\n");
  EXPECT_EQ(run(pelira_ + " --headless --keys=" + (dir_ / "bad.txt").string()).exit_code, 2);
  EXPECT_EQ(run(pelira_ + " --headless --keys=" + (dir_ / "missing.txt").string()).exit_code, 2);
  EXPECT_EQ(run(pelira_ + " --headless --keys=" + dir_.string()).exit_code, 2);
  EXPECT_EQ(run(pelira_ + " --mode=640by480").exit_code, 2);
  // 300x200 is below the smallest mode accepted, and the message names that minimum.
  const Result small = run(pelira_ + " --headless --mode=300x200 </dev/null");
  EXPECT_EQ(small.exit_code, 2);
  EXPECT_NE(small.output.find("at least 320x200"), std::string::npos) << small.output;
  // A snapshot folder that cannot be written stops the program before it starts.
  write_file("plain", "a file, not a folder");
  write_file("keys.txt", " \nEsc\n");
  // A regular file, and a path beneath it, cannot serve as a snapshot folder; both give exit code
  // 1, not 2.
  for (const fs::path& folder : {dir_ / "plain", dir_ / "plain" / "below"}) {
    const Result refused = run(pelira_ + " --headless --keys=" + (dir_ / "keys.txt").string() +
                               " --snapshots=" + folder.string());
    EXPECT_EQ(refused.exit_code, 1) << folder;
    EXPECT_NE(refused.output.find("cannot write snapshots"), std::string::npos) << refused.output;
  }
}

TEST_F(ProgramTest, WindowUnderXvfbShowsWhatHeadlessModeDraws) {
  // The window tests need a virtual X server and X tools; without them they are skipped rather
  // than failed.
  if (!have_tool("xvfb-run") || !have_tool("xdotool") || !have_tool("xauth")) {
    GTEST_SKIP() << "xvfb-run, xauth or xdotool is missing";
  }
  fs::create_directory(dir_ / "window");
  fs::create_directory(dir_ / "headless");
  // Title, two moves to "Noise", the noise screen, back, and Esc to leave; then a second
  // window asked to quit, as closing it does. The display libraries keep a few allocations
  // to the end, which a leak-checking build must not count.
  write_file("drive.sh",
             "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\n"
             "find_window() { xdotool search --sync --onlyvisible --name '^PELIRA - optimal "
             "filtering of pulse signals$' "
             "windowfocus --sync; }\n"
             "\"$1\" --snapshots=\"$2\" &\n"
             "pid=$!\n"
             "find_window\n"
             "for k in space Tab Tab Return; do sleep 0.3; xdotool key \"$k\"; done\n"
             "sleep 0.5\n"
             "xdotool search --name '^PELIRA - optimal filtering of pulse signals$' "
             "getwindowgeometry --shell >\"$3/geometry\"\n"
             "cp \"$3/Xvfb_screen0\" \"$3/noise.xwd\"\n"
             "for k in x Escape; do sleep 0.3; xdotool key \"$k\"; done\n"
             "wait $pid\n"
             "echo \"keys=$?\"\n"
             "\"$1\" &\n"
             "pid=$!\n"
             "find_window\n"
             "sleep 0.3\n"
             "kill -TERM $pid\n"
             "wait $pid\n"
             "echo \"quit=$?\"\n");
  // xvfb-run -a picks a free display number, and -fbdir makes Xvfb keep its screen as the XWD file
  // Xvfb_screen0 in the test folder, which the script copies while the noise screen is up; $1, $2
  // and $3 are the program, the window snapshot folder and the test folder, and timeout stops a
  // hung run after 60 seconds.
  const Result window = run("timeout 60 xvfb-run -a -s '-screen 0 1024x768x24 -fbdir " +
                            dir_.string() + "' sh " + (dir_ / "drive.sh").string() + " " + pelira_ +
                            " " + (dir_ / "window").string() + " " + dir_.string());
  // keys=0 is the exit status of the run driven by keys, and quit=0 that of the run ended by
  // SIGTERM.
  EXPECT_NE(window.output.find("keys=0\n"), std::string::npos) << window.output;
  EXPECT_NE(window.output.find("quit=0\n"), std::string::npos) << window.output;
  // The same keys as in the window, with Esc at the end there too, so both runs stop at the same
  // point.
  write_file("keys.txt", " \nTab\nTab\nEnter\nx\nEsc\n");
  const Result headless = run(pelira_ + " --headless --keys=" + (dir_ / "keys.txt").string() +
                              " --snapshots=" + (dir_ / "headless").string());
  EXPECT_EQ(headless.exit_code, 0) << headless.output;
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(dir_ / "headless")) {
    // Each headless snapshot must have a byte-identical twin of the same name from the window run.
    const fs::path twin = dir_ / "window" / entry.path().filename();
    ASSERT_TRUE(fs::exists(twin)) << twin;
    EXPECT_EQ(read_file(entry.path()), read_file(twin)) << entry.path().filename();
    ++compared;
  }
  EXPECT_EQ(compared, 6);
  // Six pictures on each side, so the window run wrote no extra ones.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "window"), fs::directory_iterator{}), 6);

  // What the window showed on the noise screen, scaled, in the 16 colours of the picture.
  const pelira::FrameBuffer noise =
      pelira::testing::run_headless({" ", "Tab", "Tab", "Enter"}).last();
  auto geometry = read_geometry(read_file(dir_ / "geometry"));
  ScreenDump shown;
  ASSERT_TRUE(shown.parse(read_file(dir_ / "noise.xwd")));
  // The window shows the picture enlarged by a whole factor; e.g. a 1280-wide window over a
  // 640-wide picture gives scale 2, and the height must match that factor exactly.
  const int scale = geometry["WIDTH"] / noise.width();
  ASSERT_GE(scale, 1);
  ASSERT_EQ(geometry["HEIGHT"], noise.height() * scale);
  // The window must lie entirely on the dumped screen so that rgb reads stay inside it.
  ASSERT_LE(geometry["X"] + geometry["WIDTH"], static_cast<int>(shown.width));
  ASSERT_LE(geometry["Y"] + geometry["HEIGHT"], static_cast<int>(shown.height));
  int differing = 0;
  for (int y = 0; y < geometry["HEIGHT"]; ++y) {
    for (int x = 0; x < geometry["WIDTH"]; ++x) {
      // Each window pixel maps back to picture pixel (x / scale, y / scale), and its palette entry
      // gives the expected 0xRRGGBB.
      const pelira::Rgb& c = pelira::kPalette[noise.at(x / scale, y / scale)];
      const std::uint32_t expected = std::uint32_t{c.red} << 16 | c.green << 8 | c.blue;
      if (shown.rgb(geometry["X"] + x, geometry["Y"] + y) != expected) ++differing;
    }
  }
  // Every pixel must match.
  EXPECT_EQ(differing, 0);
}

// A screen larger than the desktop opens a window shrunk to fit, in the
// picture's proportions, named after the program and its subject.
TEST_F(ProgramTest, ALargeModeIsScaledDownToTheDesktop) {
  if (!have_tool("xvfb-run") || !have_tool("xdotool") || !have_tool("xauth")) {
    GTEST_SKIP() << "xvfb-run, xauth or xdotool is missing";
  }
  write_file("drive.sh",
             "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\n"
             "\"$1\" --mode=2000x1000 &\n"
             "pid=$!\n"
             "w=$(xdotool search --sync --onlyvisible --name '^PELIRA - optimal filtering of pulse "
             "signals$' | head -n 1)\n"
             "xdotool getwindowgeometry --shell \"$w\"\n"
             "kill -TERM $pid\n"
             "wait $pid\n");
  // xvfb-run -a can lose the race for a display number to a parallel test;
  // such a start is tried again.
  Result window;
  std::map<std::string, int> geometry;
  // Tries up to three times, stopping once the output holds a WIDTH line.
  for (int attempt = 0; attempt < 3 && geometry.count("WIDTH") == 0; ++attempt) {
    window = run("timeout 60 xvfb-run -a -s '-screen 0 1000x800x24' sh " +
                 (dir_ / "drive.sh").string() + " " + pelira_);
    geometry = read_geometry(window.output);
  }
  // A 2000x1000 mode on a 1000x800 desktop comes out as 900x450, keeping the 2:1 shape.
  EXPECT_EQ(geometry["WIDTH"], 900) << window.output;
  EXPECT_EQ(geometry["HEIGHT"], 450) << window.output;
}

TEST_F(ProgramTest, ClosingTheWindowEndsTheProgramWithExitCodeZero) {
  if (!have_tool("xvfb-run") || !have_tool("xdotool") || !have_tool("xauth") ||
      !have_tool("python3")) {
    GTEST_SKIP() << "xvfb-run, xauth, xdotool or python3 is missing";
  }
  // The close button of a window manager: a WM_DELETE_WINDOW message to the window.
  write_file("close.py",
             "import ctypes, sys\n"
             "x = ctypes.cdll.LoadLibrary('libX11.so.6')\n"
             "x.XOpenDisplay.restype = ctypes.c_void_p\n"
             "x.XOpenDisplay.argtypes = [ctypes.c_char_p]\n"
             "x.XInternAtom.restype = ctypes.c_ulong\n"
             "x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]\n"
             "x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, "
             "ctypes.c_long, ctypes.c_void_p]\n"
             "x.XFlush.argtypes = [ctypes.c_void_p]\n"
             "class Message(ctypes.Structure):\n"
             "    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong),\n"
             "                ('send_event', ctypes.c_int), ('display', ctypes.c_void_p),\n"
             "                ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),\n"
             "                ('format', ctypes.c_int), ('data', ctypes.c_long * 5),\n"
             "                ('pad', ctypes.c_long * 12)]\n"
             "d = x.XOpenDisplay(None)\n"
             "m = Message(type=33, window=int(sys.argv[1]), format=32)\n"
             "m.message_type = x.XInternAtom(d, b'WM_PROTOCOLS', 0)\n"
             "m.data[0] = x.XInternAtom(d, b'WM_DELETE_WINDOW', 0)\n"
             "x.XSendEvent(d, m.window, 0, 0, ctypes.byref(m))\n"
             "x.XFlush(d)\n");
  // Closed while the signal menu waits for a key.
  write_file("drive.sh",
             "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\n"
             "\"$1\" &\n"
             "pid=$!\n"
             "w=$(xdotool search --sync --onlyvisible --name '^PELIRA - optimal filtering of pulse "
             "signals$' | head -n 1)\n"
             "xdotool windowfocus --sync \"$w\"\n"
             "for k in space Return; do sleep 0.3; xdotool key \"$k\"; done\n"
             "sleep 0.3\n"
             "python3 \"$2\" \"$w\"\n"
             "wait $pid\n"
             "echo \"closed=$?\"\n");
  // The script opens the signal menu with space and Return, sends WM_DELETE_WINDOW through
  // close.py and prints the program's exit status.
  const Result window =
      run("timeout 60 xvfb-run -a -s '-screen 0 1024x768x24' sh " + (dir_ / "drive.sh").string() +
          " " + pelira_ + " " + (dir_ / "close.py").string());
  // A close request must end the program with status 0.
  EXPECT_NE(window.output.find("closed=0\n"), std::string::npos) << window.output;
}

}  // namespace
