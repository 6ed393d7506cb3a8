// Fault: the run-time error every procedure boundary of the component traps.
//
// Code below a boundary throws Fault{number, description} (or lets a standard
// exception escape); the boundary queues a type-3 host message made of the
// component file name, its own caption, the number and the description, and
// returns 3. The numbers and descriptions are the classic run-time ones that
// hosts already know.
#pragma once

#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

namespace klv {

class Fault : public std::exception {
 public:
  Fault(int number, std::string description)
      : number_(number), description_(std::move(description)) {}

  int number() const { return number_; }
  const std::string& description() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

  static Fault invalid_call() { return {5, "Invalid procedure call or argument"}; }
  static Fault overflow() { return {6, "Overflow"}; }
  static Fault subscript() { return {9, "Subscript out of range"}; }
  static Fault type_mismatch() { return {13, "Type mismatch"}; }
  static Fault file_not_found() { return {53, "File not found"}; }
  static Fault path_access() { return {75, "Path/File access error"}; }

 private:
  int number_;
  std::string description_;
};

// The Fault an escaping exception stands for: a Fault itself; out_of_range as
// 9 (a mandatory field missing); bad_alloc as 7 "Out of memory"; anything
// else as 5 with its what() text.
Fault fault_from(const std::exception& e);

// The 16-bit integer of a host value (rounded, as the classic conversion
// does); a value that does not fit is Fault 6 (Overflow).
inline std::int16_t to_int16(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= -32768.0 && r <= 32767.0)) throw Fault::overflow();
  return static_cast<std::int16_t>(r);
}

}  // namespace klv
