#pragma once

// Block records typed straight into a store, without the editor.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "korvel/model/model_store.h"

namespace korvel::testing {

// Adds a block record with zero output and work area and the given inputs
// and parameters; the model is then unsorted.
void add_record(ModelStore& store, std::int16_t number, std::string_view name,
                std::initializer_list<std::int16_t> inputs,
                std::initializer_list<double> parameters = {});

void set_plot(ModelStore& store, int entry, std::int16_t block, double minimum, double maximum);

}  // namespace korvel::testing
