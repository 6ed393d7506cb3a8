// Reports not built yet.
#include "component/component.h"
#include "reports/reports.h"

namespace klv {

// Ignores the name, so no printer is ever chosen.
void select_printer(RunState&, const std::string&) {}

std::int16_t Do_Elec_Report(RunState& s, std::int16_t report_number) {
  if (report_number == 0) return 0;
  // Every nonzero number, 1 included, is refused with a type-3 message.
  queue_message(s, 3, "Doesn't offer a report with Number: " + vb_str(report_number));
  return 3;
}

}  // namespace klv
