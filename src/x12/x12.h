// The X12 837P writer: segment output, the reader used by the report, and the
// envelope writers. Every writer returns 0 (written or skipped by rule) or 3
// (a write failed and was reported to the host).
#pragma once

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

// Cleans and writes one segment with its terminator (the caller has counted it).
std::int16_t WriteASCIIOUT(RunState& s, std::string segment);

// Removes "*", ":", "^" and "~" from a host value before it is placed in a
// segment: a stray separator would corrupt the claim.
std::string element(std::string_view value);

// Reads the next segment of an 837 file ("~" ends it, CR and LF skipped) and
// splits it at "*" into a 1-based array of 100 elements (index 0 unused).
// Returns false at the end of the file with nothing read.
bool ReadNextANSIRecord(std::istream& in, std::vector<std::string>& elements);
void ParseANSIRecord(std::string_view text, std::vector<std::string>& elements,
                     char delimiter);

// ---- envelopes -------------------------------------------------------------

std::int16_t SetUpSUBMITTER(RunState& s);  // ISA
std::int16_t SetUpGROUP(RunState& s);      // GS
std::int16_t SetUpBATCH(RunState& s);      // ST, BHT and the header loops
std::int16_t WriteClaimTrailer(RunState& s);
std::int16_t WriteBatchTrailer(RunState& s);  // SE
std::int16_t WriteGroupTrailer(RunState& s);  // GE
std::int16_t WriteFileTrailer(RunState& s);   // IEA

// ---- header loops 1000A, 1000B, 2000A, 2010AA, 2010AB (written by SetUpBATCH)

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
