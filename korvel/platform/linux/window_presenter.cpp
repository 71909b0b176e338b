#include "korvel/platform/linux/window_presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "korvel/platform/linux/cga_picture.h"

namespace korvel::platform {

struct WindowPresenter::Handles {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::vector<std::uint32_t> argb = std::vector<std::uint32_t>(kCgaWidth * kCgaHeight);

  Handles() = default;
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
  ~Handles() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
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

std::uint32_t argb_of(const Rgb& rgb) {
  return 0xFF000000u | (std::uint32_t{rgb.red} << 16) | (std::uint32_t{rgb.green} << 8) | rgb.blue;
}

}  // namespace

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
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // A 320 x 200 picture needs no graphics driver; the software renderer is
  // the same everywhere and loads nothing more.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  auto handles = std::make_unique<Handles>();
  if (!real_display(SDL_GetCurrentVideoDriver())) return nullptr;
  const int scale = window_scale();
  handles->window = SDL_CreateWindow("KORVEL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kCgaWidth * scale, kCgaHeight * scale, SDL_WINDOW_HIDDEN);
  if (handles->window == nullptr) return nullptr;
  handles->renderer = SDL_CreateRenderer(handles->window, -1, SDL_RENDERER_SOFTWARE);
  if (handles->renderer == nullptr) return nullptr;
  handles->texture = SDL_CreateTexture(handles->renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, kCgaWidth, kCgaHeight);
  if (handles->texture == nullptr) return nullptr;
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
    SDL_ShowWindow(handles_->window);
    SDL_RaiseWindow(handles_->window);
  }
  std::array<std::uint32_t, 4> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = argb_of(kPaletteOne[i]);
  const CgaPixels pixels = cga_pixels(memory);
  for (std::size_t i = 0; i < pixels.size(); ++i) handles_->argb[i] = colours[pixels[i]];
  SDL_UpdateTexture(handles_->texture, nullptr, handles_->argb.data(),
                    kCgaWidth * static_cast<int>(sizeof(std::uint32_t)));
  present();
  pump_events();
}

void WindowPresenter::present() {
  SDL_RenderClear(handles_->renderer);
  SDL_RenderCopy(handles_->renderer, handles_->texture, nullptr, nullptr);
  SDL_RenderPresent(handles_->renderer);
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
  // A run's polls take only what the last picture update collected; a wait
  // asks the window itself.
  if (waiting) pump_events();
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
