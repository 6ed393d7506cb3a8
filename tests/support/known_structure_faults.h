// The envelope and structure faults the formatter writes today when host
// data is missing or malformed, each named by the checker's words, shared by
// the robustness test and the batch fuzzer. Any other envelope or structure
// problem is a fault to mend; a kind the formatter stops writing is struck
// from this list.
#pragma once

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "check/check.h"

namespace klv::test {

inline constexpr const char* kKnownStructureFaults[] = {
    "required segment REF (Billing Provider Tax Identification) is missing",
    "required segment N3 (Billing Provider Address) is missing",
    "required segment N3 (Patient Address) is missing",
    "required segment N4 (Patient City, State, ZIP Code) is missing",
    "required segment HI (Health Care Diagnosis Code) is missing",
    "required segment DTP (Date - Service Date) is missing",
    "required segment DTP (Line Check or Remittance Date) is missing",
};

inline bool known_structure_fault(const check::Problem& p) {
  return std::any_of(std::begin(kKnownStructureFaults), std::end(kKnownStructureFaults),
                     [&](const char* known) { return p.rule.find(known) != std::string::npos; });
}

// The envelope and structure problems of an 837 file that are not known
// today, one line each; empty when there are none.
inline std::string unknown_structure_faults(const std::filesystem::path& file) {
  std::string broken;
  check::check_file(file, [&](const check::Problem& p) {
    const bool structural = p.family == check::Family::envelope || p.family == check::Family::structure;
    if (structural && !known_structure_fault(p)) broken += check::describe(p) + "\n";
  });
  return broken;
}

}  // namespace klv::test
