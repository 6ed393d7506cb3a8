// Number-to-text conversions in the forms hosts and logs expect: a
// non-negative number carries a leading blank where the sign would go.
#pragma once

#include <cstdint>
#include <string>

namespace klv {

// " 12", "-3": the classic Str() form.
inline std::string vb_str(std::int64_t n) {
  return (n < 0 ? "" : " ") + std::to_string(n);
}

inline std::string vb_bool(bool b) { return b ? "True" : "False"; }

}  // namespace klv
