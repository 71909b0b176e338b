// Compares what a presenter put on screen with the picture the program saved
// as a PNG snapshot (the headless picture):
//   picture_check terminal SNAPSHOT.png CAPTURE   tmux capture-pane -e of a
//                                                 320 x 100 pane, one cell
//                                                 per two points
//   picture_check window SNAPSHOT.png SCREEN.xwd  xwd of the window, enlarged
//                                                 by a whole factor
// Exit code 0 when they match, 1 with the first difference otherwise.
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The snapshot must be exactly 320 x 200 points. The terminal capture covers it as 100 rows of 320
// cells, each cell standing for two stacked points, and the window covers it as a whole-number
// enlargement.
constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Channels default to -1, so a colour reset by SGR 0, 39 or 49, or an unknown palette index, never
// equals a colour read from the PNG, whose channels run from 0 to 255.
struct Rgb {
  int red = -1, green = -1, blue = -1;
  bool operator==(const Rgb&) const = default;
};

// Prints red,green,blue for the difference messages, including the -1 channels of an unset colour.
std::string text_of(const Rgb& c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// Reads through libpng's simplified API, asking for 8-bit RGB whatever the stored format, and
// fills picture by index y * 320 + x. A file of another size, or one that fails to decode, gives
// false before picture is resized.
bool read_png(const char* path, std::vector<Rgb>& picture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  // PNG_IMAGE_SIZE is taken only after the format is switched to RGB, so the buffer holds three
  // bytes per point as the copy loop below reads them.
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (image.width != kWidth || image.height != kHeight ||
      png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  picture.resize(kWidth * kHeight);
  for (std::size_t i = 0; i < picture.size(); ++i) {
    picture[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
  }
  return true;
}

// Loads the whole file as raw bytes; an unopenable file gives false, and an empty file gives true
// with empty bytes.
bool read_file(const char* path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The colours of the 256-colour palette the terminal presenter uses.
Rgb palette_256(int index) {
  // Only four indices are mapped; any other returns the unset Rgb, so a cell drawn with it can
  // never match the picture.
  switch (index) {
    case 16:
      return {0, 0, 0};
    case 87:
      return {0x55, 0xFF, 0xFF};
    case 207:
      return {0xFF, 0x55, 0xFF};
    case 231:
      return {0xFF, 0xFF, 0xFF};
    default:
      return {};
  }
}

// Applies one SGR parameter list to the current colours.
void apply_sgr(const std::string& parameters, Rgb& foreground, Rgb& background) {
  // Empty parts read as 0, so "m" alone and ";m" both reset. For example "38;2;255;85;255;48;5;16"
  // sets the foreground to 255,85,255, then the background through index 16 to 0,0,0.
  std::vector<int> p;
  std::stringstream in(parameters);
  std::string part;
  while (std::getline(in, part, ';')) p.push_back(part.empty() ? 0 : std::stoi(part));
  if (p.empty()) p.push_back(0);
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] == 0) {
      foreground = background = Rgb{};
    } else if (p[i] == 39) {
      foreground = Rgb{};
    } else if (p[i] == 49) {
      background = Rgb{};
    } else if ((p[i] == 38 || p[i] == 48) && i + 1 < p.size()) {
      Rgb& target = p[i] == 38 ? foreground : background;
      if (p[i + 1] == 2 && i + 4 < p.size()) {
        target = {p[i + 2], p[i + 3], p[i + 4]};
        i += 4;
      } else if (p[i + 1] == 5 && i + 2 < p.size()) {
        target = palette_256(p[i + 2]);
        i += 2;
      }
    }
  }
}

// Foreground and background carry over from line to line as the escapes set them. Each upper-half
// block is checked with its foreground against point row 2r and its background against row 2r+1.
// Lines past the 100th are never read.
int check_terminal(const std::vector<Rgb>& picture, const std::string& capture) {
  std::stringstream lines(capture);
  std::string line;
  Rgb foreground, background;
  int row = 0;
  const std::string block = "\u2580";
  while (std::getline(lines, line) && row < kHeight / 2) {
    int column = 0;
    for (std::size_t i = 0; i < line.size();) {
      // A CSI sequence ends at the first listed final letter, and only 'm' changes colours. An
      // unterminated one ends the line's scan, leaving the cell count check to report the short
      // row.
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        const std::size_t end = line.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
        if (end == std::string::npos) break;
        if (line[end] == 'm') apply_sgr(line.substr(i + 2, end - i - 2), foreground, background);
        i = end + 1;
      } else if (line.compare(i, block.size(), block) == 0) {
        if (column >= kWidth) {
          std::printf("row %d: more than %d cells\n", row, kWidth);
          return 1;
        }
        // For example, cell 5,3 is compared with picture indices 6*320+5 = 1925 and 7*320+5 =
        // 2245.
        const Rgb top = picture[static_cast<std::size_t>(2 * row) * kWidth + column];
        const Rgb bottom = picture[static_cast<std::size_t>(2 * row + 1) * kWidth + column];
        if (!(foreground == top) || !(background == bottom)) {
          std::printf("cell %d,%d shows %s over %s, the picture has %s over %s\n", column, row,
                      text_of(foreground).c_str(), text_of(background).c_str(),
                      text_of(top).c_str(), text_of(bottom).c_str());
          return 1;
        }
        ++column;
        i += block.size();
      } else {
        std::printf("row %d: unexpected byte 0x%02x at cell %d\n", row,
                    static_cast<unsigned char>(line[i]), column);
        return 1;
      }
    }
    if (column != kWidth) {
      std::printf("row %d: %d cells instead of %d\n", row, column, kWidth);
      return 1;
    }
    ++row;
  }
  if (row != kHeight / 2) {
    std::printf("%d rows of cells instead of %d\n", row, kHeight / 2);
    return 1;
  }
  return 0;
}

// Big-endian read of four bytes. The header reads below all lie within the 100 bytes checked
// first.
std::uint32_t card32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// Counts the mask's trailing zero bits, e.g. 0xFF00 gives 8; a zero mask gives 0.
int shift_of(std::uint32_t mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// The size must be the same whole multiple of 320 x 200 on both sides. For example 960 x 600
// passes (960 % 320 = 0, and 600*320 = 960*200) and gives scale 3. Each window point x,y is then
// compared with snapshot point x/scale, y/scale.
int check_window(const std::vector<Rgb>& picture, const std::string& xwd) {
  if (xwd.size() < 100 || card32(xwd, 4) != 7) {
    std::printf("not an XWD file\n");
    return 1;
  }
  const std::uint32_t header_size = card32(xwd, 0);
  const std::uint32_t width = card32(xwd, 16);
  const std::uint32_t height = card32(xwd, 20);
  const std::uint32_t byte_order = card32(xwd, 28);
  const std::uint32_t bits_per_pixel = card32(xwd, 44);
  const std::uint32_t bytes_per_line = card32(xwd, 48);
  const std::uint32_t masks[3] = {card32(xwd, 56), card32(xwd, 60), card32(xwd, 64)};
  const std::uint32_t colours = card32(xwd, 76);
  if (bits_per_pixel != 32 || width % kWidth != 0 || height * kWidth != width * kHeight) {
    std::printf("window of %ux%u at %u bits a point: not a whole enlargement of %dx%d\n", width,
                height, bits_per_pixel, kWidth, kHeight);
    return 1;
  }
  const std::uint32_t scale = width / kWidth;
  // Point data starts after the header and a colour table of 12 bytes per entry.
  const std::size_t pixels = header_size + colours * 12;
  if (xwd.size() < pixels + static_cast<std::size_t>(bytes_per_line) * height) {
    std::printf("XWD file too short\n");
    return 1;
  }
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at = pixels + static_cast<std::size_t>(y) * bytes_per_line + 4 * x;
      std::uint32_t value = 0;
      for (std::size_t i = 0; i < 4; ++i) {
        // With byte_order 0 the four bytes are taken from last to first, otherwise from first to
        // last, so value always ends up most significant byte first.
        const auto byte = static_cast<std::uint8_t>(xwd[at + (byte_order == 0 ? 3 - i : i)]);
        value = (value << 8) | byte;
      }
      int channel[3];
      // Each channel is masked and shifted down but not rescaled, so 8-bit masks yield 0..255, as
      // the PNG's channels do.
      for (int c = 0; c < 3; ++c) {
        channel[c] = static_cast<int>((value & masks[c]) >> shift_of(masks[c]));
      }
      const Rgb shown{channel[0], channel[1], channel[2]};
      const Rgb expected = picture[(y / scale) * kWidth + x / scale];
      if (!(shown == expected)) {
        std::printf("window point %u,%u is %s, the picture has %s\n", x, y, text_of(shown).c_str(),
                    text_of(expected).c_str());
        return 1;
      }
    }
  }
  std::printf("window enlarged %u times matches the picture\n", scale);
  return 0;
}

}  // namespace

// Exit code 2 means wrong usage or an unknown kind. Both files are read before the kind is
// checked, so an unreadable file gives 1 even when the kind is wrong.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: picture_check terminal|window SNAPSHOT.png SCREEN\n");
    return 2;
  }
  std::vector<Rgb> picture;
  if (!read_png(argv[2], picture)) {
    std::printf("cannot read the 320x200 snapshot %s\n", argv[2]);
    return 1;
  }
  std::string screen;
  if (!read_file(argv[3], screen)) {
    std::printf("cannot read %s\n", argv[3]);
    return 1;
  }
  const std::string kind = argv[1];
  if (kind == "terminal") return check_terminal(picture, screen);
  if (kind == "window") return check_window(picture, screen);
  std::fprintf(stderr, "picture_check: unknown kind %s\n", argv[1]);
  return 2;
}
