// Claim assembly not built yet: charges are accepted, no claim is written.
#include "claims/claims.h"
#include "component/component.h"

namespace klv {

void EmptyThisTop(RunState&) {}
void EmptyLastTop(RunState&) {}
void EmptyThisGroup(RunState&) {}
void EmptyLastGroup(RunState&) {}
void CopyThisTopToLast(RunState&) {}
void CopyThisGroupToLast(RunState&) {}
// No break is ever reported and DealWithLastGroup adds nothing, so every charge passes through
// without a claim being built.
std::int16_t CheckBreak(RunState&) { return 0; }
std::int16_t DealWithLastGroup(RunState&) { return 0; }

std::int16_t ProcessEndOfFile(RunState& s) {
  WriteToLog(s, "ProcessEndOfFile()");
  WriteToLog(s, "gbThereWasAFatalError = " + vb_bool(s.host.gbThereWasAFatalError));
  std::int16_t rc = 0;
  // After a fatal error, or when no charge was counted, the output file is left unclosed and the
  // result stays 0 unless messages are queued.
  if (s.host.gbThereWasAFatalError || s.host.giChargesCounted < 1) {
    WriteToLog(s, "VC++ says there was a Fatal Error (or zero records)");
  } else {
    rc = CloseASCIIout(s);
  }
  if (!s.host.queue.empty()) {
    WriteToLog(s, "ProcessEndOfFile:  Had extra messages in error array");
    // Queued messages turn a clean 0 into 1; a nonzero result from CloseASCIIout is kept.
    if (rc == 0) rc = 1;
  }
  // Closed last so the lines above still reach the log.
  CloseLog(s);
  return rc;
}

}  // namespace klv
