#pragma once

#include <string>
#include <string_view>

#include "korvel/model/model_store.h"

namespace korvel {

class TextIo;

inline constexpr const char* kEditorError = "\r\nERROR, TRY AGAIN\r\n";
inline constexpr const char* kEditorPrompt = "\r\n: ";

// The line-by-line model dialogue: structure, parameters, plot entries and
// timing, each phase reading lines after its own prompt. Each phase lives in
// its own editor_*.cpp.
class ModelEditor {
 public:
  ModelEditor(ModelStore& store, TextIo& io) : store_(store), io_(io) {}

  enum class StructureExit { kSorted, kAbandoned };  // kAbandoned: the E sub-command
  enum class PlotMode { kNewModel, kChange };        // what an empty line does

  // K at the start menu: new model, then the four phases with their titles.
  void keyboard_model_input();

  void print_structure_format();
  StructureExit structure_phase();
  void parameter_phase();
  void plot_phase(PlotMode mode);
  void timing_phase();

 private:
  std::string read_line();
  void error();

  // Structure phase.
  bool structure_sub_command(std::string_view line, StructureExit& exit);
  void structure_block_line(std::string_view line);
  void list_sub_command(std::string_view line);
  void repeat_range();
  int ask_block_number(std::string_view prompt);
  [[nodiscard]] bool add_record(std::uint32_t length);

  // Parameter phase.
  void parameter_line(std::string_view line);
  void function_table(std::uint32_t offset, std::string_view line, std::size_t pos);
  [[nodiscard]] bool point_entry(std::uint32_t offset, std::string_view line, std::size_t pos);
  void check_table(std::uint32_t offset);

  // Plot phase.
  [[nodiscard]] bool plot_entry_line(int entry, std::string_view line, PlotMode mode);
  void empty_plot_entry(int entry);

  ModelStore& store_;
  TextIo& io_;
};

}  // namespace korvel
