#pragma once

#include "korvel/real/real.h"

namespace korvel::real_detail {

// Runs a chain of operations and remembers whether any of them failed, so a
// formula reads in its prescribed order and is checked once at the end.
class CheckedOps {
 public:
  Real add(Real a, Real b) { return keep(korvel::add(a, b)); }
  Real sub(Real a, Real b) { return keep(korvel::subtract(a, b)); }
  Real mul(Real a, Real b) { return keep(korvel::multiply(a, b)); }
  Real div(Real a, Real b) {
    const DivisionResult r = korvel::divide(a, b);
    ok_ = ok_ && r.ok;
    return r.value;
  }
  bool ok() const { return ok_; }
  RealResult result(Real value) const {
    return ok_ ? RealResult{value} : RealResult{Real{}, false};
  }

 private:
  Real keep(RealResult r) {
    ok_ = ok_ && r.ok;
    return r.value;
  }
  bool ok_ = true;
};

}  // namespace korvel::real_detail
