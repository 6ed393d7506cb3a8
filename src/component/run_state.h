// RunState: everything one formatter keeps for a batch. Each Format_Class owns
// one and passes it by reference to the routines that need it; nothing is
// global, so several formatters can run side by side. The frame's part (the
// identity, the clock and the host-protocol state) is its base.
#pragma once

#include "claims/state.h"
#include "frame/frame.h"
#include "records/state.h"
#include "refdata/state.h"
#include "reports/state.h"
#include "x12/state.h"

namespace klv {

struct RunState : Frame {
  using Frame::Frame;

  RecordState records;
  ClaimState claims;
  WriterState x12;
  RefDataState ref;
  ReportState report;
};

}  // namespace klv
