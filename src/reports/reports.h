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

}  // namespace klv
