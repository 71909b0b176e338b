#pragma once

namespace korvel {

struct Program;

// DF: the model's header and records in 128-byte records.
void save_model(Program& program);
// K: the blocks of a model file whose numbers are not yet present are added.
void concatenate_model(Program& program);
// F at the start menu, after its title: replaces the model by a model file's
// and sorts it. False when the dialogue was abandoned or the file refused;
// a refused file leaves an empty model.
bool load_model_file(Program& program);

}  // namespace korvel
