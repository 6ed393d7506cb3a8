// Claim assembly: the This/Last generations of records, break detection, the
// claim's diagnosis table and the control of when claims and envelopes are
// written. Results are 0 (done) or 3 (fatal, the batch stops).
#pragma once

#include <cstdint>

#include "component/run_state.h"

namespace klv {

// ---- group state -------------------------------------------------------------
void EmptyThisTop(RunState& s);
void EmptyLastTop(RunState& s);
void EmptyThisGroup(RunState& s);
void EmptyLastGroup(RunState& s);
void CopyThisTopToLast(RunState& s);
void CopyThisGroupToLast(RunState& s);

// ---- break detection and claim writing ---------------------------------------
// Compares the This side with the Last side at a charge's end; writes the
// finished claim when the new charge cannot join it.
std::int16_t CheckBreak(RunState& s);
// Adds the charge of the Last group to the claim being built.
std::int16_t DealWithLastGroup(RunState& s);
// Writes the pending claim and the SE, GE and IEA trailers at the end of input.
std::int16_t ProcessEndOfFile(RunState& s);

}  // namespace klv
