#include "korvel/platform/linux/window_presenter.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

extern char** environ;

namespace korvel::platform {
namespace {

TEST(WindowPresenter, NoWindowWithoutANamedDisplay) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display == nullptr ? "" : display;
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  EXPECT_FALSE(display_named());
  EXPECT_EQ(WindowPresenter::open(), nullptr);
  if (display != nullptr) ::setenv("DISPLAY", saved.c_str(), 1);
}

// A virtual X display for the test's life; skipped where Xvfb is missing.
class WindowPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",
                          "800x600x24", "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned =
        posix_spawnp(&xvfb_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (spawned == 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    ::close(fds[0]);
    if (spawned != 0 || number.empty()) {
      if (spawned == 0) stop();
      xvfb_ = -1;
      GTEST_SKIP() << "Xvfb is missing or did not start";
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  void TearDown() override { stop(); }
  void stop() {
    if (xvfb_ <= 0) return;
    ::kill(xvfb_, SIGTERM);
    ::waitpid(xvfb_, nullptr, 0);
    xvfb_ = -1;
  }

  static void push_key(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&event);
  }
  static void push_text(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    SDL_PushEvent(&event);
  }
  static void push_close() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
  }

  pid_t xvfb_ = -1;
};

TEST(WindowPresenter, ScaleFitsBothSides) {
  struct Case {
    int width, height, scale;
  } cases[] = {
      {640, 400, 2}, {700, 250, 1}, {330, 450, 1}, {1280, 400, 2},
      {319, 400, 0}, {640, 199, 0}, {0, 0, 0},     {-1, 400, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picture_scale(c.width, c.height), c.scale) << c.width << " x " << c.height;
  }
}

TEST_F(WindowPresenterTest, KeysAndClosingReachTheConsoleOnlyWhileShown) {
#if defined(__SANITIZE_ADDRESS__)
  // The display libraries keep a few allocations to the end, which a
  // leak-checking build must not count.
  __lsan_disable();
#endif
  auto window = WindowPresenter::open();
  ASSERT_NE(window, nullptr);
  EXPECT_GE(window->scale(), 1);
  EXPECT_FALSE(window->needs_attention()) << "hidden in text mode";

  CgaMemory memory{};
  window->show(memory);
  EXPECT_TRUE(window->needs_attention());
  push_key(SDLK_RETURN);
  push_key(SDLK_RETURN, true);  // held: one RETURN only
  push_text("a ");
  push_key(SDLK_BACKSPACE);
  push_text("\xC3\xA9");  // not a key of the old keyboard
  EXPECT_EQ(window->next_key(true), '\r');
  EXPECT_EQ(window->next_key(true), 'a');
  EXPECT_EQ(window->next_key(true), ' ');
  EXPECT_EQ(window->next_key(true), '\b');
  EXPECT_EQ(window->next_key(true), std::nullopt);

  // A run's poll asks the window itself, also while the picture stays as it
  // is (the console paces those polls).
  push_text(" ");
  EXPECT_EQ(window->next_key(false), ' ');

  // Closing hides the window, also from the rest of the run's drawing; a
  // run's poll does not take it, the next wait takes it as RETURN.
  push_close();
  window->show(memory);
  EXPECT_EQ(window->next_key(false), std::nullopt);
  window->show(memory);
  EXPECT_EQ(window->next_key(false), std::nullopt);
  EXPECT_TRUE(window->needs_attention());
  EXPECT_EQ(window->next_key(true), '\r');
  EXPECT_FALSE(window->needs_attention());
  EXPECT_EQ(window->next_key(true), std::nullopt);

  // A close no wait took does not end the next command's wait.
  window->hide();
  window->show(memory);
  push_close();
  window->show(memory);
  window->hide();
  window->show(memory);
  EXPECT_TRUE(window->needs_attention());
  EXPECT_EQ(window->next_key(true), std::nullopt);

  // Keys pressed in text mode are not kept for later.
  window->hide();
  window->show(memory);
  window->hide();
  push_key(SDLK_RETURN);
  window->show(memory);
  EXPECT_EQ(window->next_key(true), std::nullopt);
  window.reset();
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

// A window made smaller than the picture by its manager: the picture takes
// the factor both sides of the surface allow, or nothing at all, and no pixel
// outside it is written.
TEST_F(WindowPresenterTest, PictureStaysWithinAResizedSurface) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
  auto window = WindowPresenter::open();
  ASSERT_NE(window, nullptr);
  CgaMemory memory{};
  memory.fill(0xFF);  // every point in colour 3
  window->show(memory);
  SDL_Window* shown = nullptr;
  for (Uint32 id = 1; id < 100 && shown == nullptr; ++id) shown = SDL_GetWindowFromID(id);
  ASSERT_NE(shown, nullptr);

  struct Case {
    int width, height, scale;
  } cases[] = {{330, 450, 1}, {700, 250, 1}, {300, 150, 0}, {640, 400, 2}};
  for (const Case& c : cases) {
    window->hide();
    SDL_SetWindowSize(shown, c.width, c.height);
    SDL_Surface* surface = SDL_GetWindowSurface(shown);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, 0);
    window->show(memory);
    ASSERT_EQ(SDL_GetWindowSurface(shown), surface);
    ASSERT_EQ(surface->w, c.width);
    ASSERT_EQ(surface->h, c.height);
    if (c.scale > 0) {
      EXPECT_EQ(window->scale(), c.scale);
    }
    int drawn_outside = 0;
    int drawn_inside = 0;
    for (int y = 0; y < surface->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < surface->w; ++x) {
        if ((row[x] & 0xFFFFFFu) == 0) continue;
        const bool inside = x < kCgaWidth * c.scale && y < kCgaHeight * c.scale;
        ++(inside ? drawn_inside : drawn_outside);
      }
    }
    EXPECT_EQ(drawn_outside, 0) << c.width << " x " << c.height;
    EXPECT_EQ(drawn_inside, kCgaWidth * kCgaHeight * c.scale * c.scale)
        << c.width << " x " << c.height;
  }
  window.reset();
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

}  // namespace
}  // namespace korvel::platform
