// KORVEL in a web page: the program on the page's machine. When it ends the
// page offers to start it again.
#include <cstdint>
#include <memory>
#include <span>

#include "korvel/model/model_image.h"
#include "korvel/platform/code_page.h"
#include "korvel/platform/web/page.h"
#include "korvel/platform/web/web_machine.h"
#include "korvel/shell/command_loop.h"
#include "korvel/shell/program.h"

namespace {

namespace platform = korvel::platform;

platform::CodePage chosen_code_page() {
  return platform::code_page_named(platform::page::code_page_name())
      .value_or(platform::CodePage::k437);
}

// The model's bytes as DF writes them: its records in whole 128-byte records
// (the image keeps room past the end of records for the last one).
std::span<const std::uint8_t> model_file_image(const korvel::ModelStore& model) {
  const std::uint32_t records =
      (model.end_of_records() + korvel::kModelFileRecord - 1) / korvel::kModelFileRecord;
  return {model.image(), records * korvel::kModelFileRecord};
}

}  // namespace

int main() {
  {
    platform::WebMachine web_machine(chosen_code_page());
    // Large: the model store and the run state live here for the program's life.
    auto program = std::make_unique<korvel::Program>(web_machine.machine());
    // The page's diagram is drawn from the model's bytes by the converters'
    // module; the program only hands them over when they change.
    web_machine.watch_model([&model = program->model] { return model_file_image(model); });
    korvel::run_program(*program);
    web_machine.watch_model({});
  }
  platform::page::ended();
  return 0;
}
