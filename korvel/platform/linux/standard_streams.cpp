/*
 * Checks each standard descriptor with F_GETFD. When one is closed, it opens /dev/null, which
 * takes the lowest free number, and uses dup2 when the file lands on another number.
 */
#include "korvel/platform/linux/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <initializer_list>

namespace korvel::platform {

void occupy_closed_standard_streams() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    const int flags = fd == STDERR_FILENO ? O_WRONLY : O_RDONLY;
    // The lowest free number is the closed one.
    const int opened = ::open("/dev/null", flags);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace korvel::platform
