// Report state: the printer the host chose.
#pragma once

namespace klv {

struct ReportState {};

}  // namespace klv
