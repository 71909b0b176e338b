// KORVEL in a web page: the program on the page's machine. When it ends the
// page offers to start it again.
#include <memory>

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

}  // namespace

int main() {
  {
    platform::WebMachine web_machine(chosen_code_page());
    // Large: the model store and the run state live here for the program's life.
    auto program = std::make_unique<korvel::Program>(web_machine.machine());
    korvel::run_program(*program);
  }
  platform::page::ended();
  return 0;
}
