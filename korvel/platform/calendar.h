/*
 * A calendar date, and the calendar that reports today's through today().
 */
#pragma once

namespace korvel::platform {

struct Date {
  int year = 0;  // four digits
  int month = 0;
  int day = 0;
};

class Calendar {
 public:
  virtual ~Calendar() = default;
  virtual Date today() = 0;
};

}  // namespace korvel::platform
