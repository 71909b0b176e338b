#include "korvel/platform/linux/system_calendar.h"

#include <ctime>

namespace korvel::platform {

Date SystemCalendar::today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from zero, so both are shifted to calendar numbers.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace korvel::platform
