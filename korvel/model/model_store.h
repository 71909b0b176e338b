#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "korvel/model/catalogue.h"
#include "korvel/model/record.h"
#include "korvel/model/stored.h"
#include "korvel/real/real.h"

namespace korvel {

// Layout of the model header at the start of the byte image.
namespace header_offset {
inline constexpr std::uint32_t kBlockCount = 0;  // 16-bit unsigned
inline constexpr std::uint32_t kDelta = 2;       // real
inline constexpr std::uint32_t kFinalTime = 6;   // real
inline constexpr std::uint32_t kPlotEntries = 10;
inline constexpr std::uint32_t kPlotEntrySize = 10;  // number, minimum, maximum
inline constexpr std::uint32_t kRecords = 60;
}  // namespace header_offset

inline constexpr int kPlotEntryCount = 5;  // X entry, then Y1 to Y4
inline constexpr std::int16_t kEmptyPlotEntry = 30000;
inline constexpr std::int16_t kMaxBlockNumber = 9999;
// Room for the records, the execution order list and the delay buffers.
inline constexpr std::uint32_t kRecordCapacity = 64806;
// The image keeps this many bytes beyond the store top, so that a model file
// writer may read its last 128-byte record past the end of records.
inline constexpr std::uint32_t kImageSlack = 128;

struct PlotEntry {
  std::int16_t block = kEmptyPlotEntry;  // 0 the simulation time, 30000 empty
  Real minimum;
  Real maximum;
};

// A block found by number; `inverted` when it was looked up by a negative number.
struct FoundBlock {
  std::uint32_t offset;
  bool inverted;
};

enum class AddOutcome : std::uint8_t {
  kAdded,
  kNoRoom,         // the record does not fit below the store top: model unchanged
  kOrderListFull,  // added, but too little room left for the execution order list
};

inline constexpr const char* kTooMuchDataMessage = "\r\nTO MUCH DATA\r\nCHANGE MODEL\r\n";

// The model: header and packed block records as one byte image, exactly as a
// model file holds them, plus the store state that files do not hold (end of
// records, store top, sorted flag, execution order list in the free area).
// Offsets are from the start of the image; the first record is at
// header_offset::kRecords. An index from block number to record offset,
// kept in step with the image, makes look-ups independent of the model size.
class ModelStore {
 public:
  explicit ModelStore(std::uint32_t capacity = kRecordCapacity);

  // --- byte image ---
  std::uint8_t* image() { return image_.data(); }
  const std::uint8_t* image() const { return image_.data(); }
  std::uint32_t end_of_records() const { return end_; }
  std::uint32_t store_top() const { return top_; }

  // --- header ---
  int block_count() const { return load_u16(image_.data() + header_offset::kBlockCount); }
  Real delta() const { return load_real(image_.data() + header_offset::kDelta); }
  Real final_time() const { return load_real(image_.data() + header_offset::kFinalTime); }
  void set_delta(Real r) { store_real(image_.data() + header_offset::kDelta, r); }
  void set_final_time(Real r) { store_real(image_.data() + header_offset::kFinalTime, r); }
  // Entry 0 is the X entry, 1 to 4 the Y entries.
  std::uint8_t* plot_entry_bytes(int entry) {
    return image_.data() + header_offset::kPlotEntries + header_offset::kPlotEntrySize * entry;
  }
  PlotEntry plot_entry(int entry) const;
  void set_plot_block(int entry, std::int16_t block);
  void set_plot_minimum(int entry, Real r);
  void set_plot_maximum(int entry, Real r);

  // --- record walk ---
  static constexpr std::uint32_t first_record() { return header_offset::kRecords; }
  std::uint32_t next_record(std::uint32_t offset) const {
    return offset + load_u16(image_.data() + offset + record_offset::kLength);
  }
  RecordView record(std::uint32_t offset) {
    std::uint8_t* p = image_.data() + offset;
    return RecordView(p, catalogue::header_size(p[record_offset::kType]));
  }

  // --- record parts ---
  int parameter_count(std::uint32_t offset) const;
  std::uint32_t parameters_start(std::uint32_t offset) const;
  // The stored comment from its ';' up to (not including) the '$'; empty when none.
  std::string_view comment(std::uint32_t offset) const;

  // --- operations ---
  // Block |n| in the model; absent for 0 and for numbers with no block.
  std::optional<FoundBlock> find(std::int16_t n) const;

  // The free area starts at the end of records; the editor builds a new
  // record there (room: store_top() - end_of_records()) and adds it.
  std::uint8_t* free_area() { return image_.data() + end_; }
  AddOutcome add_built_record();

  // Removes block n; false (and nothing changed) when it is absent.
  [[nodiscard]] bool delete_block(std::int16_t n);

  // Block count 0, no records; DELTA and FINAL TIME 1.0; every plot entry empty
  // by number only (minimum and maximum keep their bits).
  void new_model();
  // The state at program start: no records, every header byte zero.
  void clear();

  // The I command: last outputs into the initial conditions of history blocks.
  void copy_outputs_to_initial_conditions();

  // After a model file has been read into the image from its start: takes the
  // block count of the header, walks that many records and sets the end of
  // records. A record walk that does not fit the image (bad lengths or types)
  // leaves an empty model and returns false.
  [[nodiscard]] bool adopt_loaded_image();
  // Appends a copy of the record at `source` (anywhere in the image, e.g. a
  // loaded image in the free area) after the last record. The caller has
  // checked that its number is not present. False when it does not fit.
  bool append_record(const std::uint8_t* source);

  // --- sorting state ---
  bool sorted() const { return sorted_; }
  void set_sorted(bool sorted) { sorted_ = sorted; }
  // Execution order list: record offsets in calculation order, stored as
  // 16-bit words in the free area; valid only while sorted().
  std::uint32_t order_list_start() const { return end_; }
  std::uint32_t order_entry(int i) const {
    return load_u16(image_.data() + end_ + 2 * static_cast<std::uint32_t>(i));
  }
  // First free byte above the execution order list (delay buffers start here).
  std::uint32_t order_list_end() const {
    return end_ + 2 * static_cast<std::uint32_t>(block_count());
  }

 private:
  void set_block_count(int count);
  void clear_index();
  void index_insert(std::uint32_t offset);
  void remove_record(std::uint32_t offset);
  void rebuild_index();
  bool record_fits(std::uint32_t offset) const;

  std::vector<std::uint8_t> image_;
  std::uint32_t end_ = header_offset::kRecords;
  std::uint32_t top_;
  bool sorted_ = false;
  // Record offset of each block number 1 to 32767 (0: no block). The first
  // record in store order wins, as a scan would find it.
  std::vector<std::uint16_t> index_;
};

}  // namespace korvel
