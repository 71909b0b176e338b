/*
 * Tests how the CGA picture reaches the user. cga_pixels reads points from interleaved CGA memory.
 * PngSnapshots writes numbered PNG files into a folder that it prepares first. HalfBlockPicture
 * fits the 320x200 picture to a terminal, two points per cell, and half_block_update writes only
 * the changed cells as escape sequences. LinuxVideo throttles refreshes through a clock and a
 * presenter and turns saved pictures into snapshots. TerminalPresenter draws on a
 * pseudo-terminal's alternate screen and hands the screen over through ScreenSharing. FakeClock
 * keeps time still unless a test moves it, so throttling is checked without real waiting.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "korvel/platform/cga_picture.h"
#include "korvel/platform/linux/half_block_picture.h"
#include "korvel/platform/linux/linux_video.h"
#include "korvel/platform/linux/png_snapshots.h"
#include "korvel/platform/linux/terminal_presenter.h"
#include "tests/platform/fake_clock.h"

namespace korvel::platform {
namespace {

// Sets one point the way the core does: row by row in the interleaved layout.
void put(CgaMemory& memory, int x, int row, int colour) {
  // Odd rows lie kCgaOddRowOffset bytes further on, each pair of rows takes 80 bytes, and each
  // byte holds four points; for example x=6 on row 2 gives 0 + 1*80 + 1 = 81.
  const std::size_t offset = (row & 1) * kCgaOddRowOffset + (row >> 1) * 80 + (x >> 2);
  // The leftmost point of a byte sits in the top two bits: x=6 gives 6 - 2*2 = 2, so colour 2
  // becomes 0x08.
  const int shift = 6 - 2 * (x & 3);
  // The point's two bits are cleared before the colour is ored in, so a point can be overwritten
  // with a lower colour.
  memory[offset] = static_cast<std::uint8_t>((memory[offset] & ~(3 << shift)) | (colour << shift));
}

TEST(CgaPicture, PointsComeFromTheInterleavedLayout) {
  struct Case {
    std::size_t offset;
    std::uint8_t byte;
    int x, row, colour;
  };
  // Each case sets one byte and expects exactly one coloured point. The last case is the final
  // byte of the odd half, 0x2000 + 99*80 + 79, and its lowest two bits, which give x=319 on row
  // 199.
  for (const Case& c : {Case{0, 0xC0, 0, 0, 3}, Case{0x2000, 0x40, 0, 1, 1},
                        Case{81, 0x08, 6, 2, 2}, Case{0x2000 + 99 * 80 + 79, 0x01, 319, 199, 1}}) {
    CgaMemory memory{};
    memory[c.offset] = c.byte;
    const CgaPixels pixels = cga_pixels(memory);
    for (int row = 0; row < kCgaHeight; ++row) {
      for (int x = 0; x < kCgaWidth; ++x) {
        const int expected = (x == c.x && row == c.row) ? c.colour : 0;
        // ASSERT stops at the first wrong point, instead of reporting every one of 64000 points.
        ASSERT_EQ(pixels[row * kCgaWidth + x], expected) << c.offset << " at " << x << "," << row;
      }
    }
  }
}

class TempFolder {
 public:
  TempFolder() {
    char name[] = "/tmp/korvel-presenters-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so each test gets a folder of its own.
    path_ = ::mkdtemp(name);
  }
  // The whole folder and everything the test wrote into it go when the object does.
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The RGB points of a PNG file, or nothing when it cannot be read.
std::vector<std::uint8_t> read_png(const std::string& path, png_uint_32& width,
                                   png_uint_32& height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  // Setting the format before the size is computed asks libpng for three bytes per point, whatever
  // the file stores.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  width = image.width;
  height = image.height;
  // A stride of 0 means rows are packed back to back, which matches the buffer sized just above.
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return {};
  return rgb;
}

TEST(PngSnapshots, NumberedPicturesInThePaletteColours) {
  TempFolder temp;
  PngSnapshots snapshots((temp.path() / "pictures").string());
  std::string error;
  // The pictures subfolder does not exist yet; prepare has to make it before take can write.
  ASSERT_TRUE(snapshots.prepare(error)) << error;

  CgaMemory memory{};
  put(memory, 0, 0, 1);
  put(memory, 319, 0, 2);
  put(memory, 160, 199, 3);
  ASSERT_TRUE(snapshots.take(memory));
  put(memory, 1, 1, 3);
  ASSERT_TRUE(snapshots.take(memory));
  // Numbering starts at 0001 and goes up by one for each take.
  EXPECT_EQ(snapshots.last_path(), (temp.path() / "pictures" / "0002.png").string());

  png_uint_32 width = 0, height = 0;
  const auto first = read_png((temp.path() / "pictures" / "0001.png").string(), width, height);
  ASSERT_EQ(width, 320u);
  ASSERT_EQ(height, 200u);
  ASSERT_EQ(first.size(), 320u * 200u * 3u);
  // Maps a point's RGB back to its index in kPaletteOne, or -1 when it is not one of the four
  // palette colours.
  auto colour_at = [&](const std::vector<std::uint8_t>& rgb, int x, int row) {
    const std::size_t i = (static_cast<std::size_t>(row) * 320 + x) * 3;
    for (std::size_t c = 0; c < 4; ++c) {
      if (rgb[i] == kPaletteOne[c].red && rgb[i + 1] == kPaletteOne[c].green &&
          rgb[i + 2] == kPaletteOne[c].blue) {
        return static_cast<int>(c);
      }
    }
    return -1;
  };
  EXPECT_EQ(colour_at(first, 0, 0), 1);
  EXPECT_EQ(colour_at(first, 319, 0), 2);
  EXPECT_EQ(colour_at(first, 160, 199), 3);
  EXPECT_EQ(colour_at(first, 1, 1), 0);
  EXPECT_EQ(colour_at(first, 200, 100), 0);
  const auto second = read_png((temp.path() / "pictures" / "0002.png").string(), width, height);
  ASSERT_FALSE(second.empty());
  // The second picture includes the point set after the first take, so each take records the
  // memory as it is at that call.
  EXPECT_EQ(colour_at(second, 1, 1), 3);
}

TEST(PngSnapshots, PicturesOfAnEarlierSessionAreRemovedOtherFilesKept) {
  TempFolder temp;
  // Numbered .png files from an earlier run, of four or five digits, are the ones to go; a
  // lettered .png and a numbered .txt are to stay.
  for (const char* name : {"0001.png", "0007.png", "12345.png", "notes.png", "0001.txt"}) {
    std::ofstream(temp.path() / name) << "x";
  }
  PngSnapshots snapshots(temp.path().string());
  std::string error;
  ASSERT_TRUE(snapshots.prepare(error)) << error;
  for (const char* gone : {"0001.png", "0007.png", "12345.png"}) {
    EXPECT_FALSE(std::filesystem::exists(temp.path() / gone)) << gone;
  }
  for (const char* kept : {"notes.png", "0001.txt"}) {
    EXPECT_TRUE(std::filesystem::exists(temp.path() / kept)) << kept;
  }
}

// A plain file where the folder should be makes prepare fail, and the error text names that path.
TEST(PngSnapshots, AFileInTheFolderPlaceIsRefused) {
  TempFolder temp;
  const auto path = temp.path() / "taken";
  std::ofstream(path) << "x";
  PngSnapshots snapshots(path.string());
  std::string error;
  EXPECT_FALSE(snapshots.prepare(error));
  EXPECT_NE(error.find(path.string()), std::string::npos);
}

TEST(HalfBlockPicture, FitsTheTerminal) {
  struct Case {
    int columns, rows, picture_columns, picture_rows;
  };
  // A 320x100 terminal fits the picture cell for cell, and a slightly larger one keeps that size.
  // Smaller terminals keep the 320:100 shape: 24 rows allow 76.8 columns, which gives 76, and 80
  // columns allow 25 rows.
  for (const Case& c :
       {Case{320, 100, 320, 100}, Case{330, 120, 320, 100}, Case{640, 200, 640, 200},
        Case{80, 24, 76, 24}, Case{80, 40, 80, 25}, Case{100, 30, 96, 30}}) {
    const HalfBlockPicture fitted(c.columns, c.rows);
    EXPECT_EQ(fitted.picture_columns(), c.picture_columns) << c.columns << "x" << c.rows;
    EXPECT_EQ(fitted.picture_rows(), c.picture_rows) << c.columns << "x" << c.rows;
  }
}

TEST(HalfBlockPicture, CellsHoldTwoPointsAndThinLinesSurviveReduction) {
  CgaMemory memory{};
  put(memory, 5, 3, 2);
  put(memory, 6, 2, 1);
  // A 322x102 terminal leaves one cell of margin around a 320x100 picture. The cell on row r holds
  // point row 2r on top and 2r+1 below, so point (5,3) is the bottom of cell (6,2) and point (6,2)
  // is the top of cell (7,2).
  const auto exact = HalfBlockPicture(322, 102).cells(memory);  // one cell of margin
  auto cell = [&](const std::vector<HalfBlockCell>& cells, int columns, int c, int r) {
    return cells[static_cast<std::size_t>(r) * columns + c];
  };
  EXPECT_EQ(cell(exact, 322, 1 + 5, 1 + 1), (HalfBlockCell{0, 2}));
  EXPECT_EQ(cell(exact, 322, 1 + 6, 1 + 1), (HalfBlockCell{1, 0}));
  EXPECT_EQ(cell(exact, 322, 0, 0), (HalfBlockCell{0, 0}));

  // A one-point line across the picture stays whole on a small terminal.
  CgaMemory line{};
  for (int x = 0; x < kCgaWidth; ++x) put(line, x, 101, 3);
  const HalfBlockPicture small(80, 24);
  const auto cells = small.cells(line);
  // The picture is centred, so on 80 columns with 76 picture columns it starts at column 2.
  const int left = (80 - small.picture_columns()) / 2;
  for (int c = 0; c < small.picture_columns(); ++c) {
    int inked = 0;
    for (int r = 0; r < 24; ++r) {
      const HalfBlockCell here = cell(cells, 80, left + c, r);
      inked += (here.top == 3) + (here.bottom == 3);
    }
    // Exactly one inked half in each column means the reduction neither dropped the thin line nor
    // doubled it.
    EXPECT_EQ(inked, 1) << "column " << c;
  }
}

TEST(HalfBlockUpdate, OnlyChangedCellsInTheAnnouncedColours) {
  const int columns = 4;
  std::vector<HalfBlockCell> before(8), after(8);
  // With no earlier cells every cell is drawn, so the 8 cells give 8 upper-half-block characters.
  const std::string everything = half_block_update({}, before, columns, ColourDepth::kTrueColour);
  std::size_t blocks = 0;
  for (std::size_t at = everything.find("\u2580"); at != std::string::npos;
       at = everything.find("\u2580", at + 1)) {
    ++blocks;
  }
  EXPECT_EQ(blocks, 8u);
  // Identical before and after give no output at all.
  EXPECT_EQ(half_block_update(before, after, columns, ColourDepth::kTrueColour), "");

  after[6] = {1, 2};
  // Cell 6 of a 4-column grid is row 1, column 2, which the 1-based cursor move writes as 2;3. The
  // foreground is the top point's colour and the background the bottom point's.
  EXPECT_EQ(half_block_update(before, after, columns, ColourDepth::kTrueColour),
            "\x1b[2;3H\x1b[38;2;85;255;255m\x1b[48;2;255;85;255m\u2580");
  after[7] = {3, 0};
  // Cell 6 still differs from before, so it is written again, and cell 7 follows without a second
  // cursor move; under kPalette256 the colours are 256-colour indices.
  EXPECT_EQ(half_block_update(before, after, columns, ColourDepth::kPalette256),
            "\x1b[2;3H\x1b[38;5;87m\x1b[48;5;207m\u2580\x1b[38;5;231m\x1b[48;5;16m\u2580");
}

// Counts what the video asks of its presenter.
class CountingPresenter : public Presenter {
 public:
  void show(const CgaMemory& memory) override {
    ++shows;
    // Keeps a copy of the shown memory, so later writes to the video memory do not change what the
    // test checks.
    last = memory;
  }
  void hide() override { ++hides; }
  int shows = 0;
  int hides = 0;
  CgaMemory last{};
};

TEST(LinuxVideo, RefreshIsThrottledAndWaitsShowTheLatestPicture) {
  CountingPresenter presenter;
  FakeClock clock;
  LinuxVideo video(presenter, nullptr, clock);
  // Outside graphics mode refresh never reaches the presenter, however often it is called.
  for (int i = 0; i < 1000; ++i) video.refresh();
  EXPECT_EQ(presenter.shows, 0) << "text mode shows nothing";

  video.memory().fill(0x55);
  // Entering graphics shows a picture at once, and the 0x55 fill is gone from it.
  video.enter_graphics();
  EXPECT_EQ(presenter.shows, 1);
  EXPECT_EQ(presenter.last[0], 0) << "graphics mode starts blank";
  // However many refreshes come, the still clock keeps them from reaching the presenter.
  for (int i = 0; i < 100000; ++i) {
    video.memory()[static_cast<std::size_t>(i) % kCgaMemorySize] = 0xFF;
    video.refresh();
  }
  EXPECT_EQ(presenter.shows, 1) << "no time has passed";
  clock.now += 33;
  // 33 ms is enough for one more picture, and 64 refreshes give the throttle enough calls to look
  // at the clock again.
  for (int i = 0; i < 64; ++i) video.refresh();
  EXPECT_EQ(presenter.shows, 2) << "a frame's time has passed";
  // settle shows the newest memory at once, without waiting for a frame's time, so the last byte
  // written in the loop is on screen.
  video.settle();
  EXPECT_EQ(presenter.last[kCgaMemorySize - 1], 0xFF);
  video.leave_graphics();
  EXPECT_EQ(presenter.hides, 1);
  // Leaving graphics hides the picture but keeps the memory; a settle afterwards shows nothing.
  EXPECT_EQ(video.memory()[0], 0xFF) << "the memory survives text mode";
  const int shows = presenter.shows;
  video.settle();
  EXPECT_EQ(presenter.shows, shows);
}

// A display that takes 5 ms over every picture.
class SlowPresenter : public CountingPresenter {
 public:
  explicit SlowPresenter(FakeClock& clock) : clock_(clock) {}
  void show(const CgaMemory& memory) override {
    CountingPresenter::show(memory);
    // Moving the fake clock inside show makes each picture cost 5 ms as LinuxVideo measures it.
    clock_.now += 5;
  }

 private:
  FakeClock& clock_;
};

TEST(LinuxVideo, ASlowDisplayIsAskedLessOften) {
  FakeClock clock;
  SlowPresenter presenter(clock);
  LinuxVideo video(presenter, nullptr, clock);
  const double start = clock.now;
  video.enter_graphics();  // 5 ms: the next picture no sooner than 95 ms later
  // 75 ms after the start would be late enough for a second picture on a display that takes no
  // time.
  clock.now = start + 5 + 70;
  for (int i = 0; i < 1000; ++i) video.refresh();
  EXPECT_EQ(presenter.shows, 1) << "a fast display would have had a second picture";
  clock.now = start + 5 + 95;
  for (int i = 0; i < 64; ++i) video.refresh();
  EXPECT_EQ(presenter.shows, 2);
  // Two shows at 5 ms each give 10 ms, and the count is in seconds.
  EXPECT_DOUBLE_EQ(video.time_showing().count(), 0.010);
}

TEST(LinuxVideo, SavedPicturesBecomeSnapshots) {
  TempFolder temp;
  PngSnapshots snapshots(temp.path().string());
  CountingPresenter presenter;
  // No clock is passed here, so this video runs on the default clock.
  LinuxVideo video(presenter, &snapshots);
  video.enter_graphics();
  video.memory()[0] = 0x40;
  // Each picture_saved puts the current memory on screen and writes one numbered snapshot, so two
  // calls leave exactly two files.
  video.picture_saved();
  EXPECT_EQ(presenter.last[0], 0x40) << "the saved picture is on screen";
  video.picture_saved();
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "0001.png"));
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "0002.png"));
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "0003.png"));
}

// What the terminal presenter hands over to and takes back from the console.
class FakeSharing : public ScreenSharing {
 public:
  void hand_over_screen(bool picture_owns_screen) override {
    // Records true when the picture takes the screen and false when it gives it back.
    handed.push_back(picture_owns_screen);
  }
  void attach_picture_keys(PictureKeys*) override {}
  std::vector<bool> handed;
};

// The terminal side of a pseudo-terminal, read all the time so that the
// program side never blocks; take() gives what arrived since the last take.
class PtyScreen {
 public:
  explicit PtyScreen(int master)
      : reader_([this, master] {
          char chunk[4096];
          for (;;) {
            const ssize_t n = ::read(master, chunk, sizeof chunk);
            if (n <= 0) return;
            const std::lock_guard lock(mutex_);
            bytes_.append(chunk, static_cast<std::size_t>(n));
          }
        }) {}
  ~PtyScreen() { reader_.join(); }  // ends when the program side closes
  std::string take() {
    // The pause lets bytes written so far reach the reader thread before they are collected.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::lock_guard lock(mutex_);
    return std::exchange(bytes_, {});
  }

 private:
  std::mutex mutex_;
  std::string bytes_;
  std::thread reader_;
};

void set_size(int fd, int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // Sets the size the presenter will find on the slave side.
  ASSERT_EQ(::ioctl(fd, TIOCSWINSZ, &size), 0);
}

TEST(TerminalPresenter, AlternateScreenRedrawnOnResizeAndLeftOnHide) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  // Raw mode stops output processing from changing the escape sequences the test compares.
  termios raw{};
  ::tcgetattr(slave, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(slave, TCSANOW, &raw);
  // A 320x100 terminal holds the picture cell for cell.
  set_size(slave, 320, 100);
  FakeSharing console;
  const struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } close_master{master};  // after the reader below has stopped
  PtyScreen screen(master);
  {
    TerminalPresenter presenter(slave, &console, ColourDepth::kTrueColour);
    // Before the first show the presenter has nothing for the caller to look after.
    EXPECT_FALSE(presenter.needs_attention());
    CgaMemory memory{};
    presenter.show(memory);
    EXPECT_EQ(console.handed, std::vector<bool>{true});
    EXPECT_TRUE(presenter.needs_attention());
    const std::string first = screen.take();
    // The first bytes switch to the alternate screen before any drawing.
    EXPECT_TRUE(first.starts_with("\x1b[?1049h")) << "the alternate screen first";

    presenter.show(memory);
    // With unchanged memory and an unchanged size, a second show writes nothing.
    EXPECT_EQ(screen.take(), "") << "nothing changed, nothing written";
    EXPECT_EQ(presenter.next_key(true), std::nullopt);
    EXPECT_EQ(screen.take(), "");

    set_size(slave, 160, 50);
    // The size change is noticed during this call, which clears the screen and draws everything
    // again.
    EXPECT_EQ(presenter.next_key(true), std::nullopt);
    const std::string resized = screen.take();
    EXPECT_NE(resized.find("\x1b[2J"), std::string::npos) << "cleared and drawn again";
    EXPECT_NE(resized.find("\u2580"), std::string::npos);

    presenter.hide();
    // Hiding gives the screen back to the console and leaves the alternate screen.
    EXPECT_EQ(console.handed, (std::vector<bool>{true, false}));
    EXPECT_NE(screen.take().find("\x1b[?1049l"), std::string::npos);
    EXPECT_FALSE(presenter.needs_attention());
    // Shown again so that the destructor below finds the picture on screen.
    presenter.show(memory);
  }
  // Destroyed while showing: the normal screen comes back.
  EXPECT_NE(screen.take().find("\x1b[?1049l"), std::string::npos);
  EXPECT_EQ(console.handed.back(), false);
  ::close(slave);
}

}  // namespace
}  // namespace korvel::platform
