// RunState: everything one formatter keeps for a batch. Each Format_Class owns
// one and passes it by reference to the routines that need it; nothing is
// global, so several formatters can run side by side. It builds on the parts
// the lower folders may touch: the frame (identity, clock, host-protocol
// state), the reference data and the records received.
#pragma once

#include "claims/state.h"
#include "records/records.h"
#include "reports/state.h"
#include "x12/state.h"

namespace klv {

struct RunState : RecordsRun {
  using RecordsRun::RecordsRun;

  ClaimState claims;
  WriterState x12;
  ReportState report;
};

}  // namespace klv
