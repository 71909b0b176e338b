#pragma once

#include "korvel/platform/calendar.h"

namespace korvel::platform {

// The date of the local clock.
class SystemCalendar : public Calendar {
 public:
  Date today() override;
};

}  // namespace korvel::platform
