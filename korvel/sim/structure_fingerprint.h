#pragma once

#include <cstdint>

namespace korvel {
class ModelStore;
}

namespace korvel::sim {

// A digest of everything that fixes where records, the execution order list
// and the delay buffers lie: each record's number, type, input count, length
// and inputs in store order, and the execution order list. Two models with
// the same digest lay out the store alike. Never 0.
std::uint64_t structure_fingerprint(const ModelStore& store);

}  // namespace korvel::sim
