#pragma once

namespace korvel::platform {

// Puts /dev/null on any of standard input, output and error that was closed
// when the program started, so that no file the program opens later takes
// their numbers and receives the screen stream. Standard output gets it
// opened for reading only, so its writes still fail and are reported.
void occupy_closed_standard_streams();

}  // namespace korvel::platform
