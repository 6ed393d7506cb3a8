// The X12 837P writer: segment output, the reader used by the report, and the
// envelope writers. Every writer returns 0 (written or skipped by rule) or 3
// (a write failed and was reported to the host).
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "component/run_state.h"
#include "x12/claim_types.h"

namespace klv {

// ---- segment output ------------------------------------------------------

// Counts one segment of the open transaction set (ST to SE).
inline void count_segment(RunState& s) { ++s.x12.segment_count; }

// Cleans and writes one segment with its terminator (the caller has counted it):
// trailing "*" removed; a segment left with its id alone is not written (and
// its count is taken back unless it is ISA, IEA, GS or GE); the amount rule
// applied when s.x12.zero_suppression is on. Returns 0, or 3 after a failed
// write (two type-3 messages queued: the fault and "The Data was: " segment).
std::int16_t WriteASCIIOUT(RunState& s, std::string segment);

// Counts one segment of the open transaction set and writes it: what every
// writer does for the segments from ST to SE. Returns WriteASCIIOUT's result.
std::int16_t write_segment(RunState& s, std::string segment);

// The amount rule: when the first "0." of the segment is followed by a digit,
// every "*0." becomes "*." (an amount element 0.50 is written .50). A fault is
// reported with the caption " ANSI_TrimLeadingZeroOnMoney() " and leaves the
// segment as it was.
void ANSI_TrimLeadingZeroOnMoney(RunState& s, std::string& segment);

// Removes "*", ":", "^" and "~" from a host value before it is placed in a
// segment: a stray separator would corrupt the claim.
std::string element(std::string_view value);
// The same, then cut to its first max_length characters and trimmed of blanks
// ("cut to n" applied to a host value).
std::string element(std::string_view value, std::size_t max_length);

// ---- reading an 837 file back (the summary report) ------------------------

// Elements kept per segment; element arrays have positions 0 to 100 and
// position 0 is unused.
inline constexpr std::size_t kMaxANSIElements = 100;

// Reads the next segment of an 837 file ("~" ends it, CR and LF are skipped so
// a file broken into lines reads the same) and splits it at "*": the segment
// id is element 1, the first data element element 2. Returns false at the end
// of the file with nothing read. When element_count is given it receives the
// number of elements the segment held; a value above kMaxANSIElements means
// the segment was longer than the array and only its first 100 elements were
// kept.
bool ReadNextANSIRecord(std::istream& in, std::vector<std::string>& elements,
                        std::size_t* element_count = nullptr);

// Splits text at delimiter into elements 1 to 100 (all empty first; a trailing
// delimiter adds no empty element). Returns the number of elements the text
// held, which may exceed kMaxANSIElements: only the first 100 are stored, the
// rest are dropped rather than overrunning the array.
std::size_t ParseANSIRecord(std::string_view text, std::vector<std::string>& elements,
                            char delimiter);

// ---- envelopes -------------------------------------------------------------

// ISA. One interchange per run: the first call writes ISA, later calls (a
// change of practice) write nothing and return 0.
std::int16_t SetUpSUBMITTER(RunState& s);
std::int16_t SetUpGROUP(RunState& s);      // GS; group control number icn*10000 + group sequence
std::int16_t SetUpBATCH(RunState& s);      // ST, BHT and the header loops below
// Closes the claim: counts it in giclaims_counted and clears mClaim when it
// has service lines; writes no segment.
std::int16_t WriteClaimTrailer(RunState& s);
std::int16_t WriteBatchTrailer(RunState& s);  // SE; nothing when the set has no claims
std::int16_t WriteGroupTrailer(RunState& s);  // GE; nothing when the group has no sets
std::int16_t WriteFileTrailer(RunState& s);   // IEA; nothing when no group was opened

// ---- header loops 1000A, 1000B, 2000A, 2010AA, 2010AB (written by SetUpBATCH)

// The billing-provider option of the Last CalcPref record (field 6) as a
// number; odd means the BProvider record bills, even (0 and empty included)
// the Practice record. Throws Fault 6 when the value is out of range.
std::int32_t billing_source_option(const RunState& s);

// The summary of who bills, taken from the Last top records.
BillingProviderSummary MakeBillingSummary(const TopRecords& last, bool uses_bprovider);

// 1000A submitter name and contact, 1000B receiver name.
std::int16_t WriteSubmitterReceiver(RunState& s);
// 2000A hierarchical level and specialty, 2010AA name, address and tax id,
// 2010AB pay-to address, from s.x12.billing and the Last top records.
std::int16_t WriteBillingProvider(RunState& s);

// ---- detail line filling -------------------------------------------------------

// How the collections of a detail line and of the claim report to this
// formatter: host messages through the queue, lines through the detailed log.
HostChannel collection_channel(RunState& s);

// Fills a detail line from the Last group's charge and the records that came
// with it: copied fields, amounts, diagnosis pointers into the claim's table,
// special-program flags, drug codes, units for the billed payer and the
// charge's custom-form answers. 0, or 3 after a fault (queued for the host).
std::int16_t FillDetailArrayElement(RunState& s, DetailLine& line);
// Moves up to three "NDC " drug codes out of the line's narrative into its
// narrative drug codes 1 to 3. 0, or 3 after a fault.
std::int16_t ExtractNDCFromNarrative(RunState& s, DetailLine& line);
// Fills the line's per-payer amounts from the claim's other insurances and
// the billed payer's charge amounts. 3 with the host message "ERROR: Billing
// Ins Index was not between 1-4 (n)" when the charge's index is not 1 to 4.
std::int16_t FillDetailInsInfo(RunState& s, DetailLine& line);
// Loop 2440 of one service line: an LQ for every new form and an FRM for
// every answer of the line's custom forms. The segment-output status.
std::int16_t DumpTheChargeCustomFormInfo(RunState& s, DetailLine& line);

// ---- subscriber, payer, patient, claim and provider loops ---------------------

std::int16_t WriteSubscriber(RunState& s);        // 2000B
std::int16_t WriteSubscriberName(RunState& s);    // 2010BA
std::int16_t WritePayer(RunState& s);             // 2010BB
std::int16_t WritePatient(RunState& s);           // 2000C, 2010CA
std::int16_t WriteClaimHeader(RunState& s);       // 2300 and the claim-level provider loops
std::int16_t WriteOtherInsurances(RunState& s);   // 2320, 2330A, 2330B
// Loop 2400 of detail line iIndex; status gets the highest write result.
void Write_Detail_Records(RunState& s, std::int16_t iIndex, std::int16_t& status);

}  // namespace klv

namespace klv {

// ---- service lines -----------------------------------------------------------

// Builds and writes the SV1 segment of detail line iIndex.
std::int16_t Do_SV1_Record(RunState& s, std::int16_t iIndex);

}  // namespace klv
