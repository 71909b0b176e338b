/*
 * Turns a model file's bytes into a ModelStore, or into a refusal text. Bytes past the last whole
 * record are dropped, the size is checked against the store, and the image is checked by
 * check_model_image. The image is then copied into the store, which must adopt it. Each failure
 * returns early with only refusal set.
 */
#include "tools/diagram_dot/model_reading.h"

#include <cstring>

#include "korvel/model/model_image.h"

namespace korvel::diagram {
namespace {

// Gives the text that follows the refusal's prefix. Only kNoHeader leaves out the record number,
// and kNone gives an empty string.
std::string fault_text(ImageCheck check) {
  const std::string record = "record " + std::to_string(check.record) + " ";
  switch (check.fault) {
    case ImageFault::kNoHeader:
      return "shorter than its header";
    case ImageFault::kRecordOutside:
      return record + "passes the end of the file";
    case ImageFault::kBadBlockNumber:
      return record + "has a block number outside 1 to 9999";
    case ImageFault::kUnknownType:
      return record + "has an unknown type code";
    case ImageFault::kLengthTooShort:
      return record + "has a length that does not hold its fields";
    case ImageFault::kNone:
      break;
  }
  return {};
}

}  // namespace

ReadModel read_model_file(std::span<const std::uint8_t> bytes) {
  ReadModel read;
  if (bytes.empty()) {
    read.refusal = "model file damaged, not loaded: the file is empty";
    return read;
  }
  ModelStore model;
  // F reads whole records and needs one record's room to spare.
  const std::size_t whole = bytes.size() - bytes.size() % kModelFileRecord;
  if (whole + kModelFileRecord > model.store_top()) {
    read.refusal = "not enough memory space for model: the file is larger than the model store";
    return read;
  }
  if (whole == 0) {
    read.refusal = "model file damaged, not loaded: shorter than one record of 128 bytes";
    return read;
  }
  const ImageCheck check = check_model_image(bytes.first(whole));
  if (check.fault != ImageFault::kNone) {
    read.refusal = "model file damaged, not loaded: " + fault_text(check);
    return read;
  }
  std::memcpy(model.image(), bytes.data(), whole);
  if (!model.adopt_loaded_image()) {
    read.refusal = "model file damaged, not loaded: its records pass the store top";
    return read;
  }
  read.model = std::move(model);
  return read;
}

}  // namespace korvel::diagram
