// RunState: everything one formatter keeps for a batch. Each Format_Class owns
// one and passes it by reference to the routines that need it; nothing is
// global, so several formatters can run side by side. It is built in layers,
// one per folder, each holding what that folder may touch: the frame
// (identity, clock, host-protocol state), RefDataRun, RecordsRun, WriterRun
// (claims assembly uses the same, ClaimsRun) and ReportsRun.
#pragma once

#include "reports/reports.h"

namespace klv {

struct RunState : ReportsRun {
  using ReportsRun::ReportsRun;
};

}  // namespace klv
