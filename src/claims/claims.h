// Claim assembly: the This/Last generations of records, break detection, the
// claim's diagnosis table, the filling of detail lines from charges and the
// control of when claims and envelopes are written. Results are 0 (done) or 3
// (fatal, the batch stops); a fault inside a procedure is queued for the host
// with that procedure's caption.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "x12/x12.h"

namespace klv {

// The part of a run claim assembly may touch: all the writers may, the claim
// being built above all; it keeps no state of its own.
using ClaimsRun = WriterRun;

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
void EmptyThisTop(ClaimsRun& s);
void EmptyLastTop(ClaimsRun& s);
// Clear every record of g_ThisGroup / g_LastGroup and give it a new, empty
// custom-form collection.
void EmptyThisGroup(ClaimsRun& s);
void EmptyLastGroup(ClaimsRun& s);
// Copies every received This top record over its Last counterpart, raises
// the NeedNew flags, looks the payer's NPI legacy date up again on a new
// insurance, then empties the This top.
void CopyThisTopToLast(ClaimsRun& s);
// The new charge becomes the last group (with the "followed" values); the
// This group is emptied.
void CopyThisGroupToLast(ClaimsRun& s);

// ---- break detection ---------------------------------------------------------

// Compares the This side with the Last side at a charge's end; writes the
// finished claim when the new charge cannot join it. 0 when there was no
// break or the claim was written, else WriteClaim's result (3).
std::int16_t CheckBreak(ClaimsRun& s);
// True when the charge of g_ThisGroup must start a new claim. A fault is
// queued with its caption and travels on, so the caller stops with 3.
bool CheckChargeBreak(ClaimsRun& s);
// First position (from 1) of DETAILArray not in use; capacity + 1 when all are.
std::int16_t GetNextDetailIndex(ClaimsRun& s);

// ---- diagnosis table (s.claims.gDiagArray, positions 1..12) -------------------

// Position of the first entry whose code equals sCode once the periods of
// both are removed ("E11.9" finds "E119"); 0 when sCode is empty or not in
// the table.
std::int16_t GetIndexForDiagnosis(ClaimsRun& s, const std::string& sCode);
// True when the new codes of g_ThisGroup's charge would not fit the free
// positions. iPerCharge below 1 means kDiagnosesPerCharge; at most 5 count.
bool DoesDiagnosisCauseOverflow(ClaimsRun& s, std::int16_t iPerCharge);
// Stores the new codes of g_LastGroup's charge (with their companions) in
// the free positions; codes that do not fit are dropped.
void AddToDiagnosisArray(ClaimsRun& s, std::int16_t iPerCharge);
// sCode without its periods: how diagnosis codes are written.
std::string RemovePeriods(std::string_view sCode);
// Recreates the table with all twelve positions free.
void EmptyDiagnosisArray(ClaimsRun& s);

// ---- refused records and the charges that depend on them ---------------------
//
// A charge is billed only with the top-level records it belongs to. When a
// Practice, Submitter, BProvider, Insurance, CalcPref, BreakPref, Patient or
// Subscriber record is refused, the charges after it are refused too (each
// with a type-1 message naming it) until an accepted record of that kind
// arrives, so that no charge goes out under the previous record's data.

// After the parser of a top-level record: a refused record (parse_result 3)
// or one whose presence marker (field 0) is empty is taken out of the This
// side and holds the following charges back (an empty marker queues a
// type-3 message); an accepted one releases them. Returns the result for
// FormatRecord (3 for a refused record).
std::int16_t AdmitTopRecord(ClaimsRun& s, TopKind kind, std::int16_t parse_result);
// At a "6000" record, before the This group is emptied: a charge still open
// (its "6990" never came) is refused with a type-1 message naming it, and
// the new charge is open from here to its "6990". True when a charge was
// refused. A Charge record whose parser fails marks the open charge refused
// (s.claims.admission.open_charge_refused).
bool OpenCharge(ClaimsRun& s);
// At a "6990" record: when the charge may not be billed (no open charge, its
// own record refused, or a record it depends on refused), queues a type-1
// message naming it (record number, account, date of service, procedure),
// logs it, empties the This group and returns true. Otherwise closes the
// open charge and returns false.
bool RefuseHeldCharge(ClaimsRun& s);
// At the end of input: a charge still open (a "6000" without its "6990") is
// refused with a type-1 message naming it, and when charges of the run were
// refused one more type-1 message counts them.
void ReportChargesNotBilled(ClaimsRun& s);

// ---- claim writing control ------------------------------------------------------

// Adds the charge of g_LastGroup to the claim being built as its next
// detail line.
std::int16_t DealWithLastGroup(ClaimsRun& s);
// Writes the claim made of the Last side and DETAILArray (with the envelope
// trailers and headers a change of practice or provider needs), then resets
// the claim state.
std::int16_t WriteClaim(ClaimsRun& s);
// Closes and opens the envelopes required before the next claim.
std::int16_t CheckForOtherRecs(ClaimsRun& s);
// Recreates DETAILArray with positions 1..s.claims.detail_capacity, keeping
// the lines when bPreserve, emptying them otherwise.
std::int16_t Redim_DETAILArray(ClaimsRun& s, bool bPreserve);
// Writes the pending claim and the SE, GE and IEA trailers at the end of
// input, closes the output file and the log. 0, 1 (messages queued) or 3.
std::int16_t ProcessEndOfFile(ClaimsRun& s);

// The 17-character line item control number (REF*6R): the run's line
// counter (4 base-36 digits), Charge field 1 (5 digits) and field 3 (1
// digit), the practice id (2) and the insurance id (5), upper case.
// Throws Fault 6 when a number is not finite.
std::string LineControlText(const std::string& practice_id, std::int64_t line_counter,
                            double charge_number, double charge_sequence,
                            const std::string& insurance_id);

// ---- detail lines ----------------------------------------------------------

// Fills a detail line from the Last group's charge and the records that came
// with it: copied fields, amounts, diagnosis pointers into the claim's table,
// special-program flags, drug codes, units for the billed payer and the
// charge's custom-form answers. 0, or 3 after a fault (queued for the host).
std::int16_t FillDetailArrayElement(ClaimsRun& s, DetailLine& line);
// Moves up to three "NDC " drug codes out of the line's narrative into its
// narrative drug codes 1 to 3. 0, or 3 after a fault.
std::int16_t ExtractNDCFromNarrative(ClaimsRun& s, DetailLine& line);
// Fills the line's per-payer amounts from the claim's other insurances and
// the billed payer's charge amounts. 3 with the host message "ERROR: Billing
// Ins Index was not between 1-4 (n)" when the charge's index is not 1 to 4.
std::int16_t FillDetailInsInfo(ClaimsRun& s, DetailLine& line);

}  // namespace klv
