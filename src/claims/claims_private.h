// Claim assembly internals: the fault boundaries its procedures share.
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>

#include "frame/frame.h"

namespace klv::detail {

// A fault that an inner procedure has already queued for the host under its
// own caption: the procedures around it pass 3 on without queuing it again.
class FaultReported : public Fault {
 public:
  explicit FaultReported(Fault f) : Fault(std::move(f)) {}
};

// The boundary of a procedure that returns a status: a fault is queued as
// (3, component file & caption & number & description) once and gives 3.
template <class Body>
std::int16_t status_boundary(ClaimsRun& s, std::string_view caption, Body&& body) {
  try {
    return body();
  } catch (const FaultReported&) {
    return 3;
  } catch (const std::exception& e) {
    return queue_fault(s, caption, e);
  }
}

// The boundary of a procedure whose result is not a status (a Boolean, an
// index, nothing): the fault is queued here with the procedure's caption and
// travels on as FaultReported, so that the calling procedure stops with 3
// instead of going on with a made-up answer.
template <class Body>
auto reporting_boundary(ClaimsRun& s, std::string_view caption, Body&& body) -> decltype(body()) {
  try {
    return body();
  } catch (const FaultReported&) {
    throw;
  } catch (const std::exception& e) {
    queue_fault(s, caption, e);
    throw FaultReported(fault_from(e));
  }
}

}  // namespace klv::detail
