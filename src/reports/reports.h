// Reports: the summary report read back from the finished 837 file and the
// host's printer choice.
#pragma once

#include <cstdint>
#include <string>

#include "claims/claims.h"
#include "reports/state.h"

namespace klv {

// The part of a run the reports may touch: everything below them and the
// printer the host chose. A run's whole state builds on it.
struct ReportsRun : ClaimsRun {
  using WriterRun::WriterRun;

  ReportState report;
};

// Message "7": when `name` is exactly the name of a CUPS destination ("name"
// or "name/instance"), later reports are also sent to it. Otherwise the
// earlier choice stays and a type-1 message says that the name matched no
// printer; without a CUPS scheduler nothing matches.
void select_printer(ReportsRun& s, const std::string& name);

// Message "9": 0 does nothing; 1 prints the summary report of the file
// s.host.gsASCIIFilename; anything else queues (3, "Doesn't offer a report
// with Number: n").
//
// The summary report is written to the output folder as
// <component base name>_Summary.pdf (landscape Letter, Courier New 8 points)
// and, line for line and page for page, as <base name>_Summary.txt (a form
// feed between pages). Both appear only when complete: on a fault the section's
// message is queued, the result is 3 and no new file is left (an older report
// of the same name stays). A missing file queues GetBinaryRecLen's message
// and prints nothing; a path that is not a regular file (a FIFO, a folder) is
// refused with fault 75 before it is opened. A file that ends before its IEA
// gives no report and fault 62 "Input past end of file". When a printer was
// chosen the finished PDF is sent to it too, only after the file was read
// whole; a refusal queues a type-1 message saying where the report is.
// Returns 0, 1 or 3 like the messages queued.
std::int16_t Do_Elec_Report(ReportsRun& s, std::int16_t report_number);

}  // namespace klv
