#include "pelira/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "pelira/core/mik_text.h"
#include "pelira/core/palette.h"

namespace pelira {

struct SdlWindow::Handles {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;

  ~Handles() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

namespace {

bool is_named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// SDL tries each video driver it has and lets a failing one write to standard error (the
// Wayland one about XDG_RUNTIME_DIR); only the displays the environment names are tried,
// so that without one the program's own message is all there is.
bool choose_display_driver() {
  const bool x11 = is_named("DISPLAY");
  const bool wayland = is_named("WAYLAND_DISPLAY");
  if (!x11 && !wayland && !is_named("SDL_VIDEODRIVER")) return false;
  // A driver named in SDL_VIDEODRIVER still takes precedence over this hint.
  if (x11 && !wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  return true;
}

bool is_real_display(const char* driver) {
  if (driver == nullptr) return false;
  const std::string_view name(driver);
  return name != "offscreen" && name != "dummy";
}

// The window's size: the largest integer multiple of the picture that keeps
// within nine tenths of the desktop, or, for a picture larger than that, the
// picture scaled down to fit with its proportions kept.
struct WindowSize {
  int width;
  int height;
  bool integer_scale;
};

WindowSize window_size(int width, int height) {
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return {width, height, true};
  const int room_x = desktop.w * 9 / 10;
  const int room_y = desktop.h * 9 / 10;
  const int scale = std::min(room_x / width, room_y / height);
  if (scale >= 1) return {width * scale, height * scale, true};
  const double shrink =
      std::min(static_cast<double>(room_x) / width, static_cast<double>(room_y) / height);
  return {std::max(1, static_cast<int>(width * shrink)),
          std::max(1, static_cast<int>(height * shrink)), false};
}

constexpr const char* kTitle = "PELIRA - optimal filtering of pulse signals";

// Scan codes of the keys without a character.
int scan_code_of(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return kScanUp;
    case SDLK_DOWN:
      return kScanDown;
    case SDLK_LEFT:
      return 75;
    case SDLK_RIGHT:
      return 77;
    case SDLK_HOME:
      return 71;
    case SDLK_END:
      return 79;
    case SDLK_PAGEUP:
      return 73;
    case SDLK_PAGEDOWN:
      return 81;
    case SDLK_INSERT:
      return 82;
    case SDLK_DELETE:
      return 83;
    default:
      return 0;
  }
}

int control_character_of(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kKeyEnter;
    case SDLK_ESCAPE:
      return kKeyEsc;
    case SDLK_TAB:
      return kKeyTab;
    case SDLK_BACKSPACE:
      return kKeyBackspace;
    default:
      return -1;
  }
}

// Typed text: ASCII as is, Cyrillic А..я as MIK bytes; anything else has no key code.
void append_typed_text(const char* text, std::deque<int>& keys) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (size_t i = 0; bytes[i] != 0;) {
    if (bytes[i] < 0x80) {
      keys.push_back(bytes[i++]);
      continue;
    }
    if ((bytes[i] & 0xE0u) == 0xC0u && bytes[i + 1] != 0) {
      if (const auto byte = cyrillic_mik_byte(bytes[i], bytes[i + 1])) keys.push_back(*byte);
      i += 2;
      continue;
    }
    ++i;
  }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(int width, int height) {
  if (!choose_display_driver() || SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
  auto handles = std::make_unique<Handles>();
  if (!is_real_display(SDL_GetCurrentVideoDriver())) return nullptr;
  const WindowSize size = window_size(width, height);
  // Shrunk pictures are filtered so that one-pixel lines stay visible.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, size.integer_scale ? "nearest" : "linear");
  handles->window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     size.width, size.height, 0);
  if (handles->window == nullptr) return nullptr;
  handles->renderer = SDL_CreateRenderer(handles->window, -1, 0);
  if (handles->renderer == nullptr) {
    handles->renderer = SDL_CreateRenderer(handles->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (handles->renderer == nullptr) return nullptr;
  SDL_RenderSetLogicalSize(handles->renderer, width, height);
  SDL_RenderSetIntegerScale(handles->renderer, size.integer_scale ? SDL_TRUE : SDL_FALSE);
  handles->texture = SDL_CreateTexture(handles->renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, width, height);
  if (handles->texture == nullptr) return nullptr;
  handles->width = width;
  handles->height = height;
  handles->argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  SDL_StartTextInput();
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(handles)));
}

SdlWindow::SdlWindow(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

SdlWindow::~SdlWindow() = default;

void SdlWindow::show(const FrameBuffer& picture) {
  shown_ = &picture;
  present();
}

void SdlWindow::present() {
  // The texture has the size the window was opened for; another picture is not shown.
  if (shown_ == nullptr || shown_->width() != handles_->width ||
      shown_->height() != handles_->height) {
    return;
  }
  const auto& pixels = shown_->pixels();
  for (size_t i = 0; i < pixels.size(); ++i) {
    const Rgb& c = kPalette[pixels[i] & 0x0F];
    handles_->argb[i] =
        0xFF000000u | (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
  }
  SDL_UpdateTexture(handles_->texture, nullptr, handles_->argb.data(),
                    shown_->width() * static_cast<int>(sizeof(std::uint32_t)));
  SDL_RenderClear(handles_->renderer);
  SDL_RenderCopy(handles_->renderer, handles_->texture, nullptr, nullptr);
  SDL_RenderPresent(handles_->renderer);
}

void SdlWindow::take_events(bool wait) {
  SDL_Event event;
  bool got_one = wait ? SDL_WaitEvent(&event) != 0 : SDL_PollEvent(&event) != 0;
  while (got_one) {
    switch (event.type) {
      case SDL_QUIT:
        throw ProgramEnd{0};
      case SDL_TEXTINPUT:
        append_typed_text(event.text.text, pending_);
        break;
      case SDL_KEYDOWN:
        if (const int control = control_character_of(event.key.keysym.sym); control >= 0) {
          pending_.push_back(control);
        } else if (const int scan = scan_code_of(event.key.keysym.sym); scan != 0) {
          pending_.push_back(kExtendedKey);
          pending_.push_back(scan);
        }
        break;
      case SDL_WINDOWEVENT:
        // Closing the window ends the program even where SDL is told not to turn the close
        // of the last window into a quit request.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw ProgramEnd{0};
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) present();
        break;
      default:
        break;
    }
    got_one = SDL_PollEvent(&event) != 0;
  }
}

int SdlWindow::read_key() {
  while (pending_.empty()) take_events(true);
  const int code = pending_.front();
  pending_.pop_front();
  return code;
}

bool SdlWindow::key_pressed() {
  take_events(false);
  return !pending_.empty();
}

}  // namespace pelira
