/*
 * Keeps the model as one byte image (a header, then packed records) plus an index from block
 * number to record offset. Records enter at end_, either built in place in the free area or copied
 * in. They leave by sliding every later byte down over them. Each change updates the header's
 * block count and the index, and clears the sorted flag, because the execution order list sits
 * just past end_ and moving records makes it stale. A loaded image is adopted only if every record
 * passes record_fits; otherwise the store is left empty.
 */
#include "korvel/model/model_store.h"

#include <algorithm>
#include <cstring>

namespace korvel {
namespace {

// 32768 slots cover every positive 16-bit block number, so index_[number] for number > 0 stays in
// range.
constexpr std::uint32_t kIndexSize = 32768;
constexpr std::uint8_t kCommentEnd = '$';
constexpr std::uint32_t kMinimumRecordLength = 10;  // number, type, count, length, output

// Widened to int so that -32768 gives 32768 instead of overflowing; find then rejects it.
int magnitude(std::int16_t n) {
  return n < 0 ? -static_cast<int>(n) : n;
}

}  // namespace

// The capacity is clamped to kRecordCapacity, and top_ counts from the image start, so records may
// use bytes 60 up to top_. The kImageSlack bytes past top_ are zeroed.
ModelStore::ModelStore(std::uint32_t capacity)
    : top_(header_offset::kRecords + std::min(capacity, kRecordCapacity)) {
  image_.assign(top_ + kImageSlack, 0);
  index_.assign(kIndexSize, 0);
}

// Entry e starts at 10 + 10e, with the block number at +0, the minimum at +2 and the maximum at
// +6. Entry 4 therefore ends at byte 60, where the records begin.
PlotEntry ModelStore::plot_entry(int entry) const {
  const std::uint8_t* p =
      image_.data() + header_offset::kPlotEntries + header_offset::kPlotEntrySize * entry;
  return {load_i16(p), load_real(p + 2), load_real(p + 6)};
}

void ModelStore::set_plot_block(int entry, std::int16_t block) {
  store_i16(plot_entry_bytes(entry), block);
}
void ModelStore::set_plot_minimum(int entry, Real r) {
  store_real(plot_entry_bytes(entry) + 2, r);
}
void ModelStore::set_plot_maximum(int entry, Real r) {
  store_real(plot_entry_bytes(entry) + 6, r);
}

void ModelStore::set_block_count(int count) {
  store_u16(image_.data() + header_offset::kBlockCount, static_cast<std::uint16_t>(count));
}

// Parameters follow H header words and one word per input. For H = 5 and 3 inputs they start 16
// bytes into the record.
std::uint32_t ModelStore::parameters_start(std::uint32_t offset) const {
  const std::uint8_t* p = image_.data() + offset;
  int h = catalogue::header_size(p[record_offset::kType]);
  return offset + 2 * static_cast<std::uint32_t>(h) +
         2 * static_cast<std::uint32_t>(p[record_offset::kInputCount]);
}

int ModelStore::parameter_count(std::uint32_t offset) const {
  std::uint8_t type = image_[offset + record_offset::kType];
  if (type != catalogue::kFnc) return catalogue::parameter_count(type);
  // An FNC record holds its table and nothing after it.
  std::uint32_t end = next_record(offset);
  // Every 4 bytes after the inputs count as one parameter, so a 24-byte table gives 6.
  return static_cast<int>((end - parameters_start(offset)) / 4);
}

// The comment is whatever lies between the last parameter and the record's end, cut at the first
// '$'. If there is no '$', substr with npos keeps the whole remainder.
std::string_view ModelStore::comment(std::uint32_t offset) const {
  std::uint32_t start =
      parameters_start(offset) + 4 * static_cast<std::uint32_t>(parameter_count(offset));
  std::uint32_t end = next_record(offset);
  if (start >= end) return {};
  const char* text = reinterpret_cast<const char*>(image_.data() + start);
  std::string_view bytes(text, end - start);
  return bytes.substr(0, bytes.find(static_cast<char>(kCommentEnd)));
}

std::optional<FoundBlock> ModelStore::find(std::int16_t n) const {
  int m = magnitude(n);
  // Rejects 0, and 32768, which comes only from -32768.
  if (m == 0 || m >= static_cast<int>(kIndexSize)) return std::nullopt;
  std::uint16_t offset = index_[m];
  if (offset == 0) return std::nullopt;
  return FoundBlock{offset, n < 0};
}

// memset rather than a loop: the fuzz builds instrument every loop, and the
// index is cleared for every loaded file.
void ModelStore::clear_index() {
  std::memset(index_.data(), 0, index_.size() * sizeof(index_[0]));
}

// Only empty slots are filled, so the first record in store order keeps the number. Numbers of 0
// or below are never indexed.
void ModelStore::index_insert(std::uint32_t offset) {
  std::int16_t number = load_i16(image_.data() + offset);
  if (number > 0 && index_[number] == 0) index_[number] = static_cast<std::uint16_t>(offset);
}

void ModelStore::rebuild_index() {
  clear_index();
  int count = block_count();
  std::uint32_t offset = first_record();
  for (int i = 0; i < count; ++i, offset = next_record(offset)) index_insert(offset);
}

// Moves every byte after the record down over it. Index entries of the records
// that moved follow them; a later record with the removed number (only a
// loaded file can hold one) takes its place in the index.
void ModelStore::remove_record(std::uint32_t offset) {
  std::uint32_t length = next_record(offset) - offset;
  std::int16_t removed = load_i16(image_.data() + offset);
  if (removed > 0) index_[removed] = 0;
  // Only the bytes up to end_ are moved. Anything above end_, such as the order list, is left in
  // place and is no longer valid.
  std::memmove(image_.data() + offset, image_.data() + offset + length, end_ - offset - length);
  end_ -= length;
  set_block_count(block_count() - 1);
  // Only records from the removed position onward have moved, so the walk starts there and uses
  // the already reduced end_.
  for (std::uint32_t p = offset; p < end_; p = next_record(p)) {
    std::int16_t number = load_i16(image_.data() + p);
    if (number <= 0) continue;
    // An entry still holding the old position p + length follows its record down. An entry of 0
    // marks the removed number, and the first later record with that number claims it. Example:
    // after removing a 20-byte record at 60, a record formerly at 80 is indexed at 60.
    if (index_[number] == p + length || index_[number] == 0) {
      index_[number] = static_cast<std::uint16_t>(p);
    }
  }
}

AddOutcome ModelStore::add_built_record() {
  // The caller has already built the record at end_, so its own length field says how much to
  // take. On kNoRoom nothing is changed.
  std::uint32_t length = load_u16(image_.data() + end_ + record_offset::kLength);
  if (end_ + length > top_) return AddOutcome::kNoRoom;
  std::int16_t number = load_i16(image_.data() + end_);
  end_ += length;
  set_block_count(block_count() + 1);
  // end_ and the count are raised first so the new record counts as part of the model. If an older
  // block with this number is removed, the new record slides down with the rest and end_ drops by
  // the old length. end_ - length is then the new record's final position. find still sees the old
  // entry because the new one is not yet indexed.
  if (auto old = find(number)) remove_record(old->offset);
  index_insert(end_ - length);
  sorted_ = false;
  std::uint32_t list = 2 * static_cast<std::uint32_t>(block_count());
  // The order list needs 2 bytes per block, for example 200 bytes for 100 blocks. The record stays
  // added even when the room is short. The earlier room check keeps end_ at or below top_, so the
  // subtraction cannot wrap.
  return top_ - end_ < list ? AddOutcome::kOrderListFull : AddOutcome::kAdded;
}

bool ModelStore::delete_block(std::int16_t n) {
  auto found = find(n);
  if (!found) return false;
  remove_record(found->offset);
  sorted_ = false;
  return true;
}

// Old record bytes are not erased; resetting end_ and the count is enough to hide them.
void ModelStore::new_model() {
  set_block_count(0);
  end_ = first_record();
  clear_index();
  set_delta(real_constants::kOne);
  set_final_time(real_constants::kOne);
  for (int e = 0; e < kPlotEntryCount; ++e) set_plot_block(e, kEmptyPlotEntry);
  sorted_ = false;
}

// Zeroes the slack too, so the header's block count and the plot entries also become 0.
void ModelStore::clear() {
  std::memset(image_.data(), 0, image_.size());
  clear_index();
  end_ = first_record();
  sorted_ = false;
}

void ModelStore::copy_outputs_to_initial_conditions() {
  int count = block_count();
  std::uint32_t offset = first_record();
  for (int i = 0; i < count; ++i, offset = next_record(offset)) {
    const catalogue::InitialCopy copy =
        catalogue::type_of(image_[offset + record_offset::kType]).initial;
    // The catalogue's output and state are 1-based parameter numbers, with 0 meaning none. For
    // example, output 2 writes parameter index 1. The state parameter takes work value 1.
    if (copy.output == 0) continue;
    RecordView block = record(offset);
    if (copy.state != 0) block.set_parameter(copy.state - 1, block.work(1));
    block.set_parameter(copy.output - 1, block.output());
  }
}

// A record is sound when its type is known and its length covers its header,
// inputs and parameters, is even and stays below the store top.
bool ModelStore::record_fits(std::uint32_t offset) const {
  // Checked against top_ rather than the image size, so a record may not extend into the slack.
  if (offset + kMinimumRecordLength > top_) return false;
  const std::uint8_t* p = image_.data() + offset;
  std::uint8_t type = p[record_offset::kType];
  if (!catalogue::is_type(type)) return false;
  std::uint32_t length = load_u16(p + record_offset::kLength);
  std::uint32_t fixed = 2 * static_cast<std::uint32_t>(catalogue::header_size(type)) +
                        2 * static_cast<std::uint32_t>(p[record_offset::kInputCount]);
  if (type != catalogue::kFnc)
    fixed += 4 * static_cast<std::uint32_t>(catalogue::parameter_count(type));
  // Keeping offset + length within top_ lets the next step of the walk read a valid position.
  return length % 2 == 0 && length >= fixed && offset + length <= top_;
}

bool ModelStore::adopt_loaded_image() {
  int count = block_count();
  std::uint32_t offset = first_record();
  for (int i = 0; i < count; ++i, offset = next_record(offset)) {
    // A single bad record empties the whole model. The loaded bytes stay in the image but lie past
    // end_.
    if (!record_fits(offset)) {
      set_block_count(0);
      end_ = first_record();
      clear_index();
      sorted_ = false;
      return false;
    }
  }
  // After the walk, offset is just past the last record, which gives the end of records.
  end_ = offset;
  sorted_ = false;
  rebuild_index();
  return true;
}

bool ModelStore::append_record(const std::uint8_t* source) {
  std::uint32_t length = load_u16(source + record_offset::kLength);
  if (end_ + length > top_) return false;
  // memmove rather than memcpy, because the source may lie in the image's own free area and
  // overlap the destination.
  std::memmove(image_.data() + end_, source, length);
  end_ += length;
  set_block_count(block_count() + 1);
  index_insert(end_ - length);
  sorted_ = false;
  return true;
}

}  // namespace korvel
