#include "korvel/platform/linux/window_presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "korvel/platform/cga_picture.h"

namespace korvel::platform {

struct WindowPresenter::Handles {
  SDL_Window* window = nullptr;

  Handles() = default;
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
  ~Handles() {
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();  // also lets go of what the video subsystem connected to (D-Bus)
  }
};

namespace {

constexpr int kDefaultScale = 2;

bool real_display(const char* driver) {
  if (driver == nullptr) return false;
  const std::string_view name(driver);
  return name != "offscreen" && name != "dummy";
}

// The largest whole factor that keeps the window within nine tenths of the
// desktop.
int window_scale() {
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return kDefaultScale;
  const int by_width = desktop.w * 9 / 10 / kCgaWidth;
  const int by_height = desktop.h * 9 / 10 / kCgaHeight;
  return std::max(1, std::min(by_width, by_height));
}

}  // namespace

int picture_scale(int width, int height) {
  return std::max(0, std::min(width / kCgaWidth, height / kCgaHeight));
}

bool display_named() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::unique_ptr<WindowPresenter> WindowPresenter::open() {
  // Without a named display SDL would try the console's frame buffer devices.
  if (!display_named()) return nullptr;
  // Ctrl-C and termination stay the program's, not window events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  auto handles = std::make_unique<Handles>();
  if (!real_display(SDL_GetCurrentVideoDriver())) return nullptr;
  const int scale = window_scale();
  handles->window = SDL_CreateWindow("KORVEL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kCgaWidth * scale, kCgaHeight * scale, SDL_WINDOW_HIDDEN);
  if (handles->window == nullptr) return nullptr;
  return std::unique_ptr<WindowPresenter>(new WindowPresenter(std::move(handles), scale));
}

WindowPresenter::WindowPresenter(std::unique_ptr<Handles> handles, int scale)
    : handles_(std::move(handles)), scale_(scale) {}

WindowPresenter::~WindowPresenter() = default;

void WindowPresenter::show(const CgaMemory& memory) {
  // Closed by the user: it stays closed until the RETURN it stands for is
  // taken or text mode comes.
  if (closed_) return;
  if (!visible_) {
    pump_events();  // what came while hidden is not for this picture
    visible_ = true;
    keys_.clear();
    drawn_ = false;  // everything again on a window just shown
    SDL_ShowWindow(handles_->window);
    SDL_RaiseWindow(handles_->window);
  }
  draw(memory);
  pump_events();
}

// The picture enlarged straight into the window's own surface, and only the
// rows that changed since the last update sent to the display: during a run
// that is a few rows, so an update stays cheap beside the run that draws it.
void WindowPresenter::draw(const CgaMemory& memory) {
  SDL_Surface* surface = SDL_GetWindowSurface(handles_->window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
  // The window manager may have made the window any size: the picture takes
  // the factor both sides allow, and a window too small for it gets nothing.
  const int scale = picture_scale(surface->w, surface->h);
  if (scale == 0) return;
  if (scale != scale_) drawn_ = false;
  scale_ = scale;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  std::array<std::uint32_t, 4> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const Rgb& rgb = kPaletteOne[i];
    colours[i] = SDL_MapRGB(surface->format, rgb.red, rgb.green, rgb.blue);
  }
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  const auto row_bytes = static_cast<std::size_t>(kCgaWidth * scale) * 4;
  constexpr std::size_t kRowMemory = kCgaWidth / 4;
  std::vector<SDL_Rect> changed;
  for (int row = 0; row < kCgaHeight; ++row) {
    const std::size_t offset = static_cast<std::size_t>(row & 1) * kCgaOddRowOffset +
                               static_cast<std::size_t>(row >> 1) * kRowMemory;
    if (drawn_ && std::memcmp(&memory[offset], &drawn_memory_[offset], kRowMemory) == 0) continue;
    std::uint8_t* first = pixels + static_cast<std::ptrdiff_t>(row * scale) * surface->pitch;
    auto* out = reinterpret_cast<std::uint32_t*>(first);
    for (int x = 0; x < kCgaWidth; ++x) {
      const std::uint32_t colour = colours[static_cast<std::size_t>(cga_colour(memory, x, row))];
      for (int k = 0; k < scale; ++k) *out++ = colour;
    }
    for (int k = 1; k < scale; ++k) {
      std::memcpy(first + static_cast<std::ptrdiff_t>(k) * surface->pitch, first, row_bytes);
    }
    // Neighbouring rows go as one rectangle.
    if (!changed.empty() && changed.back().y + changed.back().h == row * scale) {
      changed.back().h += scale;
    } else {
      changed.push_back({0, row * scale, kCgaWidth * scale, scale});
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  drawn_memory_ = memory;
  drawn_ = true;
  if (!changed.empty()) {
    SDL_UpdateWindowSurfaceRects(handles_->window, changed.data(),
                                 static_cast<int>(changed.size()));
  }
}

void WindowPresenter::present() {
  SDL_UpdateWindowSurface(handles_->window);
}

void WindowPresenter::hide() {
  closed_ = false;  // a command without a wait leaves no RETURN for the next
  if (!visible_) return;
  visible_ = false;
  SDL_HideWindow(handles_->window);
  pump_events();
  keys_.clear();
}

void WindowPresenter::pump_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        if (visible_) {
          closed_ = true;
          visible_ = false;
          SDL_HideWindow(handles_->window);
        }
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE && visible_) {
          closed_ = true;
          visible_ = false;
          SDL_HideWindow(handles_->window);
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED && visible_) {
          present();
        }
        break;
      case SDL_KEYDOWN:
        // A held key's repeats do not end one wait after another.
        if (!visible_ || event.key.repeat != 0) break;
        switch (event.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            keys_.push_back('\r');
            break;
          case SDLK_BACKSPACE:
            keys_.push_back('\b');
            break;
          default:
            break;
        }
        break;
      case SDL_TEXTINPUT: {
        if (!visible_) break;
        // Characters of the old keyboard only.
        for (const char* c = event.text.text; *c != '\0'; ++c) {
          const auto byte = static_cast<unsigned char>(*c);
          if (byte >= 0x20 && byte < 0x7F) keys_.push_back(*c);
        }
        break;
      }
      default:
        break;
    }
  }
}

std::optional<char> WindowPresenter::next_key(bool waiting) {
  // The window is asked itself: a run whose picture no longer changes is
  // still stopped by the blank. The console paces a run's polls.
  if (waiting || visible_) pump_events();
  if (!keys_.empty()) {
    const char key = keys_.front();
    keys_.pop_front();
    return key;
  }
  if (waiting && closed_) {
    closed_ = false;
    return '\r';
  }
  return std::nullopt;
}

}  // namespace korvel::platform
