// Reports: the summary report read back from the finished 837 file.
#pragma once

#include <cstdint>
#include <string>

#include "component/run_state.h"

namespace klv {

// Message "7": remembers the printer the host names.
void select_printer(RunState& s, const std::string& name);
// Message "9": 0 does nothing, 1 prints the summary report, anything else
// queues "Doesn't offer a report with Number: n".
std::int16_t Do_Elec_Report(RunState& s, std::int16_t report_number);

// value (a non-negative whole number) in base 2..36, left-padded with "0" to
// width (limited to 1..50; longer numbers keep all digits); a fraction is
// rounded for the last digit. A base outside 2..36 gives width zeros and
// false. Throws Fault 5 for a negative value or NaN and Fault 6 (Overflow)
// from 2^53 up, where a double no longer holds every whole number.
bool base_conversion(double value, int base, int width, std::string& text);

}  // namespace klv
