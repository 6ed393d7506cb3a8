// Maps escaping exceptions to the run-time faults hosts know.
#include "frame/fault.h"

#include <new>
#include <stdexcept>

namespace klv {

Fault fault_from(const std::exception& e) {
  if (auto* f = dynamic_cast<const Fault*>(&e)) return *f;
  if (dynamic_cast<const std::out_of_range*>(&e)) return Fault::subscript();
  if (dynamic_cast<const std::bad_alloc*>(&e)) return Fault{7, "Out of memory"};
  return Fault{5, e.what()};
}

}  // namespace klv
