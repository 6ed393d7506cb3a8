// Claim assembly: the This/Last generations of records, break detection, the
// claim's diagnosis table and the control of when claims and envelopes are
// written. Results are 0 (done) or 3 (fatal, the batch stops); a fault inside
// a procedure is queued for the host with that procedure's caption.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "component/run_state.h"

namespace klv {

// A claim holds at most this many service lines and diagnosis codes; each
// charge brings up to four diagnoses.
inline constexpr std::int16_t kMaxDetailLines = 50;
inline constexpr std::int16_t kDiagnosesPerClaim = 12;
inline constexpr std::int16_t kDiagnosesPerCharge = 4;
// DETAILArray starts with this many positions and grows by kDetailGrowth.
inline constexpr std::int32_t kDetailInitialCapacity = 20;
inline constexpr std::int32_t kDetailGrowth = 5;

// ---- group state -------------------------------------------------------------

// Blank the presence marker (field 0) of every This/Last top record, keeping
// their other fields, and clear the five patient-level extended-data slots.
void EmptyThisTop(RunState& s);
void EmptyLastTop(RunState& s);
// Clear every record of g_ThisGroup / g_LastGroup and give it a new, empty
// custom-form collection.
void EmptyThisGroup(RunState& s);
void EmptyLastGroup(RunState& s);
// Copies every received This top record over its Last counterpart, raises
// the NeedNew flags, looks the payer's NPI legacy date up again on a new
// insurance, then empties the This top.
void CopyThisTopToLast(RunState& s);
// The new charge becomes the last group (with the "followed" values); the
// This group is emptied.
void CopyThisGroupToLast(RunState& s);

// ---- break detection ---------------------------------------------------------

// Compares the This side with the Last side at a charge's end; writes the
// finished claim when the new charge cannot join it. 0 when there was no
// break or the claim was written, else WriteClaim's result (3).
std::int16_t CheckBreak(RunState& s);
// True when the charge of g_ThisGroup must start a new claim. A fault is
// queued with its caption and travels on, so the caller stops with 3.
bool CheckChargeBreak(RunState& s);
// First position (from 1) of DETAILArray not in use; capacity + 1 when all are.
std::int16_t GetNextDetailIndex(RunState& s);

// ---- diagnosis table (s.claims.gDiagArray, positions 1..12) -------------------

// Position of the first entry whose code equals sCode once the periods of
// both are removed ("E11.9" finds "E119"); 0 when sCode is empty or not in
// the table.
std::int16_t GetIndexForDiagnosis(RunState& s, const std::string& sCode);
// True when the new codes of g_ThisGroup's charge would not fit the free
// positions. iPerCharge below 1 means kDiagnosesPerCharge; at most 5 count.
bool DoesDiagnosisCauseOverflow(RunState& s, std::int16_t iPerCharge);
// Stores the new codes of g_LastGroup's charge (with their companions) in
// the free positions; codes that do not fit are dropped.
void AddToDiagnosisArray(RunState& s, std::int16_t iPerCharge);
// sCode without its periods: how diagnosis codes are written.
std::string RemovePeriods(std::string_view sCode);
// Recreates the table with all twelve positions free.
void EmptyDiagnosisArray(RunState& s);

// ---- claim writing control ------------------------------------------------------

// Adds the charge of g_LastGroup to the claim being built as its next
// detail line.
std::int16_t DealWithLastGroup(RunState& s);
// Writes the claim made of the Last side and DETAILArray (with the envelope
// trailers and headers a change of practice or provider needs), then resets
// the claim state.
std::int16_t WriteClaim(RunState& s);
// Closes and opens the envelopes required before the next claim.
std::int16_t CheckForOtherRecs(RunState& s);
// Recreates DETAILArray with positions 1..s.claims.detail_capacity, keeping
// the lines when bPreserve, emptying them otherwise.
std::int16_t Redim_DETAILArray(RunState& s, bool bPreserve);
// Writes the pending claim and the SE, GE and IEA trailers at the end of
// input, closes the output file and the log. 0, 1 (messages queued) or 3.
std::int16_t ProcessEndOfFile(RunState& s);

// The 17-character line item control number (REF*6R): the run's line
// counter (4 base-36 digits), Charge field 1 (5 digits) and field 3 (1
// digit), the practice id (2) and the insurance id (5), upper case.
// Throws Fault 6 when a number is not finite.
std::string LineControlText(const std::string& practice_id, std::int64_t line_counter,
                            double charge_number, double charge_sequence,
                            const std::string& insurance_id);

}  // namespace klv
