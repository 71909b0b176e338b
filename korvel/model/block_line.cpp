/*
 * Turns the part of a structure line after the block number into a BlockLine, then into the byte
 * record a model store keeps. parse_block_line matches the type name through the catalogue and
 * reads the inputs with read_numbers. It removes FNC's trailing NPAR from the inputs, checks the
 * input count against the type's minimum and keeps a view of the comment. The comment points into
 * the line, so the line must stay alive until build_record has copied it. build_record zero-fills
 * exactly record_length bytes, so the caller must supply that much room.
 */
#include "korvel/model/block_line.h"

#include <cstring>

#include "korvel/model/catalogue.h"
#include "korvel/text/number_entry.h"

namespace korvel {
namespace {

constexpr char kReturn = '\r';

// Returns the first position at or after pos that is not a blank, or line.size() if only blanks
// remain.
std::size_t skip_blanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  return pos;
}

// A read past the end yields a carriage return, so callers test for kReturn alone whether or not
// the line still has its '\r'.
char at(std::string_view line, std::size_t pos) {
  return pos < line.size() ? line[pos] : kReturn;
}

// Inputs may carry a minus sign; zero and any magnitude above kMaxBlockNumber are refused.
bool valid_input(std::int16_t n) {
  return n != 0 && n >= -kMaxBlockNumber && n <= kMaxBlockNumber;
}

// Reads the numbers after the type name's comma into `out` up to the end of
// the line or a ';'. Returns the position of the ';' (or of the line's end).
std::optional<std::size_t> read_numbers(std::string_view line, std::size_t pos, BlockLine& out) {
  // read_integer's `next` is one past the character that ended the number, so after - 1 is that
  // terminator.
  while (at(line, pos) != kReturn) {
    auto field = read_integer(line, pos);
    if (!field || !valid_input(field->value)) return std::nullopt;
    // Once the array's slots are used up, a further number fails the line rather than writing past
    // it.
    if (out.input_count == static_cast<int>(out.inputs.size())) return std::nullopt;
    out.inputs[out.input_count++] = field->value;
    std::size_t after = field->next;
    char terminator = at(line, after - 1);
    // Blanks before the terminator are skipped, and after is moved one past the next non-blank so
    // after - 1 still points at it; for "3 ;X\r" the terminator becomes ';'.
    if (terminator == ' ') {
      after = skip_blanks(line, after);
      terminator = at(line, after);
      ++after;
    }
    if (terminator == ',') {
      pos = after;
    } else if (terminator == ';') {
      // The ';' position is returned so the comment is taken with its ';'.
      return after - 1;
    } else if (terminator == kReturn) {
      return line.size();
    } else {
      return std::nullopt;
    }
  }
  // A comma directly before the line's end lands here, with pos on the '\r', so "SUM,3,\r" reads
  // as one input.
  return pos;
}

}  // namespace

std::optional<BlockLine> parse_block_line(std::int16_t number, std::string_view line,
                                          std::size_t pos) {
  auto name = catalogue::match_name(line.substr(pos));
  if (!name) return std::nullopt;
  BlockLine out;
  out.number = number;
  out.type = name->code;
  // pos now points just past the name, at the comma that starts the inputs or at what follows the
  // name.
  pos += name->length;

  std::size_t end = pos;
  // Without a comma after the name, only blanks may come before a ';' or the line's end.
  if (at(line, pos) == ',') {
    auto after_inputs = read_numbers(line, pos + 1, out);
    if (!after_inputs) return std::nullopt;
    end = *after_inputs;
  } else {
    end = skip_blanks(line, pos);
    if (at(line, end) != ';' && at(line, end) != kReturn) return std::nullopt;
  }
  const bool has_comment = at(line, end) == ';';

  // For FNC the last number read is NPAR, not an input, and is removed from the inputs: "FNC,5,8"
  // leaves the single input 5 and 16 table parameters.
  if (out.type == catalogue::kFnc) {
    if (has_comment || out.input_count == 0) return std::nullopt;
    const int npar = out.inputs[--out.input_count];
    if (npar < 2 || npar > 99) return std::nullopt;
    out.parameter_count = 2 * npar;
  } else {
    out.parameter_count = catalogue::parameter_count(out.type);
  }

  const int minimum = catalogue::min_inputs(out.type);
  // A minimum of 0 means the type takes no inputs, so any input fails; otherwise fewer than the
  // minimum fails, such as one input where two are needed.
  if (minimum == 0 ? out.input_count != 0 : out.input_count < minimum) return std::nullopt;

  if (has_comment) {
    std::string_view rest = line.substr(end);
    // The comment runs from the ';' up to the '\r' and is cut to kCommentMax characters.
    rest = rest.substr(0, rest.find(kReturn));
    out.comment = rest.substr(0, kCommentMax);
  }
  return out;
}

// Header words and inputs take 2 bytes each, parameters 4 and the comment one extra for its '$',
// rounded up to even: header 3 words, 2 inputs, 1 parameter and ";A" give 6+4+4+3 = 17, stored as
// 18.
std::uint32_t record_length(const BlockLine& line) {
  std::uint32_t length = 2 * static_cast<std::uint32_t>(catalogue::header_size(line.type)) +
                         2 * static_cast<std::uint32_t>(line.input_count) +
                         4 * static_cast<std::uint32_t>(line.parameter_count);
  if (!line.comment.empty()) length += static_cast<std::uint32_t>(line.comment.size()) + 1;
  return (length + 1) & ~1u;
}

void build_record(const BlockLine& line, std::uint8_t* dest) {
  const std::uint32_t length = record_length(line);
  // Zeroing first leaves every byte not written below at zero, including the rounding byte after
  // the '$'.
  std::memset(dest, 0, length);
  store_i16(dest + record_offset::kNumber, line.number);
  dest[record_offset::kType] = line.type;
  dest[record_offset::kInputCount] = static_cast<std::uint8_t>(line.input_count);
  store_u16(dest + record_offset::kLength, static_cast<std::uint16_t>(length));
  // The inputs start right after the header, 2 bytes per header word.
  std::uint8_t* p = dest + 2 * catalogue::header_size(line.type);
  for (int k = 0; k < line.input_count; ++k, p += 2) store_i16(p, line.inputs[k]);
  p += 4 * line.parameter_count;  // 0.0 is all bits clear
  if (!line.comment.empty()) {
    std::memcpy(p, line.comment.data(), line.comment.size());
    p[line.comment.size()] = '$';
  }
}

}  // namespace korvel
