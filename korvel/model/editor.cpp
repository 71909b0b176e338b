/*
 * Holds the editor's shared line reading and error message, the structure format text and the K
 * dialogue. The dialogue clears the model and then runs the structure, parameter, plot and timing
 * phases in that order, each after its own title.
 */
#include "korvel/model/editor.h"

#include "korvel/text/text_io.h"

namespace korvel {

std::string ModelEditor::read_line() {
  // Every phase reads through this, so each line is limited to kEditorLineMax.
  return io_.read_line(kEditorLineMax);
}

void ModelEditor::error() {
  io_.message(kEditorError);
}

void ModelEditor::print_structure_format() {
  io_.message(
      "FORMAT: BLOCKNBR,TYPE,INPUT1,INPUT2,....  ;OPTIONAL COMMENT\r\n\n"
      "FORMAT FOR FNC: BLOCKNBR,FNC,INPUT1,INPUT2,....,NPAR\r\n\n"
      "WITH NPAR THE NUMBER OF PARAMETERS\r\n"
      "NO COMMENT ALOWED WITH A FNC BLOCK.\r\n\n"
      "OR TYPE H FOR HELP ON SUB-COMMANDS\r\n\n");
}

void ModelEditor::keyboard_model_input() {
  store_.new_model();
  io_.message("\r\n\nMODEL STRUCTURE\r\n");
  print_structure_format();
  // After the E sub-command the remaining phases are skipped and the model stays marked unsorted.
  if (structure_phase() == StructureExit::kAbandoned) return;
  io_.message("\r\n\nMODEL PARAMETERS\r\nFORMAT: BLOCKNBR,PARAMETER1,PARAMETER2,...\r\n");
  parameter_phase();
  io_.message("\r\n\nPLOTBLOCKS AND RANGES\r\nFORMAT: BLOCKNBR,PLOT-MINIMUM,PLOT-MAXIMUM\r\n");
  plot_phase(PlotMode::kNewModel);
  io_.message("\r\n\nTIMING DATA\r\nFORMAT: DELTA,FINAL TIME\r\n");
  timing_phase();
}

}  // namespace korvel
