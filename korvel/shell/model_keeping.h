#pragma once

namespace korvel {

struct Program;

// Remembers the model as a model file now holds it (after F or DF).
void note_model_kept(Program& program);
// Tells the machine's notice, if it has one, whether the model holds work
// that no model file keeps; an empty model holds none.
void tell_unsaved_model(Program& program);

}  // namespace korvel
