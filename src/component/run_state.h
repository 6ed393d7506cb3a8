// RunState: everything one formatter keeps for a batch. Each Format_Class owns
// one and passes it by reference to the routines that need it; nothing is
// global, so several formatters can run side by side.
#pragma once

#include "claims/state.h"
#include "component/identity.h"
#include "component/state.h"
#include "klv/clock.h"
#include "records/state.h"
#include "refdata/state.h"
#include "reports/state.h"
#include "x12/state.h"

namespace klv {

struct RunState {
  RunState(ComponentIdentity identity, Clock clk)
      : id(std::move(identity)), clock(std::move(clk)) {}

  ComponentIdentity id;
  Clock clock;

  HostState host;
  RecordState records;
  ClaimState claims;
  WriterState x12;
  RefDataState ref;
  ReportState report;
};

}  // namespace klv
