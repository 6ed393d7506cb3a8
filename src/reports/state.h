// Report state: the printer the host chose with message "7".
#pragma once

#include <string>

namespace klv {

struct ReportState {
  // The CUPS destination ("name" or "name/instance") that matched the host's
  // printer name; empty when none did. The finished summary report is sent
  // there as well as kept in the output folder.
  std::string printer;
};

}  // namespace klv
