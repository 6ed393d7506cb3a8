// The X12 837P writer: segment output, the reader used by the report, and the
// envelope writers. Every writer returns 0 (written or skipped by rule) or 3
// (a write failed and was reported to the host).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/records.h"
#include "x12/claim_state.h"
#include "x12/state.h"
#include "x12/claim_types.h"

namespace klv {

// The part of a run the writers may touch: what the parsers may, the claim
// being built and the writer's own state. A run's whole state builds on it.
struct WriterRun : RecordsRun {
  using RecordsRun::RecordsRun;

  ClaimState claims;
  WriterState x12;
};

// ---- segment output ------------------------------------------------------

// Counts one segment of the open transaction set (ST to SE).
inline void count_segment(WriterRun& s) { ++s.x12.segment_count; }

// Cleans and writes one segment with its terminator (the caller has counted it):
// trailing "*" removed; a segment left with its id alone is not written (and
// its count is taken back unless it is ISA, IEA, GS or GE); the amount rule
// applied when s.x12.zero_suppression is on. Returns 0, or 3 after a failed
// write (two type-3 messages queued: the fault and "The Data was: " segment).
std::int16_t WriteASCIIOUT(WriterRun& s, std::string segment);

// Counts one segment of the open transaction set and writes it: what every
// writer does for the segments from ST to SE. Returns WriteASCIIOUT's result.
std::int16_t write_segment(WriterRun& s, std::string segment);

// The amount rule: when the first "0." of the segment is followed by a digit,
// every "*0." becomes "*." (an amount element 0.50 is written .50). A fault is
// reported with the caption " ANSI_TrimLeadingZeroOnMoney() " and leaves the
// segment as it was.
void ANSI_TrimLeadingZeroOnMoney(WriterRun& s, std::string& segment);

// Removes "*", ":", "^" and "~" from a host value before it is placed in a
// segment (a stray separator would corrupt the claim), and every byte outside
// the guide's character sets (control bytes, bytes from 0x80 up).
std::string element(std::string_view value);
// The same, then cut to its first max_length characters and trimmed of blanks
// ("cut to n" applied to a host value).
std::string element(std::string_view value, std::size_t max_length);

// True for the bytes an element may hold: the printable ASCII characters of
// the guide's basic and extended character sets.
bool in_character_set(char c);
// The last check of every segment but ISA before it is written: bytes
// outside the character sets are removed, and alphanumeric values longer
// than the guide's maximum are cut to it (codes of one or two characters are
// kept whole and warned about instead), each with a log line.
void FitSegmentToGuide(WriterRun& s, std::string& segment);
// The log line of a value cut to the guide's maximum: "NM103 cut to 60
// characters, the guide's maximum: <was> became <now>".
void log_element_cut(WriterRun& s, std::string_view name, std::size_t max, std::string_view was,
                     std::string_view now);

// ---- warnings about a claim ------------------------------------------------

// "Claim CLM01 (LAST, FIRST, first date of service)": how a warning names the
// claim being written (mClaim and the Last top records).
std::string claim_label(WriterRun& s);
// Tells the host about a claim the payer will reject or that lost data: a
// type-1 message "<claim label>: <reason>" and the same text in the log.
void warn_claim(WriterRun& s, std::string_view reason);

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

// Claims one transaction set holds at most, as the guide recommends: the
// next claim closes SE and opens a new ST in the same group.
inline constexpr std::int32_t kMaxClaimsPerTransactionSet = 5000;

// ISA. One interchange per run: the first call writes ISA, later calls (a
// change of practice) write nothing and return 0.
std::int16_t SetUpSUBMITTER(WriterRun& s);
std::int16_t SetUpGROUP(WriterRun& s);      // GS; group control number icn*10000 + group sequence
std::int16_t SetUpBATCH(WriterRun& s);      // ST, BHT and the header loops below
// Closes the claim: counts it in giclaims_counted and clears mClaim when it
// has service lines; writes no segment.
std::int16_t WriteClaimTrailer(WriterRun& s);
std::int16_t WriteBatchTrailer(WriterRun& s);  // SE; nothing when the set has no claims
std::int16_t WriteGroupTrailer(WriterRun& s);  // GE; nothing when the group has no sets
std::int16_t WriteFileTrailer(WriterRun& s);   // IEA; nothing when no group was opened

// ---- header loops 1000A, 1000B, 2000A, 2010AA, 2010AB (written by SetUpBATCH)

// The billing-provider option of the Last CalcPref record (field 6) as a
// number; odd means the BProvider record bills, even (0 and empty included)
// the Practice record. Throws Fault 6 when the value is out of range.
std::int32_t billing_source_option(const WriterRun& s);

// The summary of who bills, taken from the Last top records.
BillingProviderSummary MakeBillingSummary(const TopRecords& last, bool uses_bprovider);

// 1000A submitter name and contact, 1000B receiver name.
std::int16_t WriteSubmitterReceiver(WriterRun& s);
// 2000A hierarchical level and specialty, 2010AA name, address and tax id,
// 2010AB pay-to address, from s.x12.billing and the Last top records.
std::int16_t WriteBillingProvider(WriterRun& s);

// ---- detail line filling -------------------------------------------------------

// How the collections of a detail line and of the claim report to this
// formatter: host messages through the queue, lines through the detailed log.
HostChannel collection_channel(WriterRun& s);

// Loop 2440 of one service line: an LQ for every new form and an FRM for
// every answer of the line's custom forms. The segment-output status.
std::int16_t DumpTheChargeCustomFormInfo(WriterRun& s, DetailLine& line);

// ---- subscriber, payer, patient, claim and provider loops ---------------------

std::int16_t WriteSubscriber(WriterRun& s);        // 2000B
std::int16_t WriteSubscriberName(WriterRun& s);    // 2010BA
std::int16_t WritePayer(WriterRun& s);             // 2010BB
std::int16_t WritePatient(WriterRun& s);           // 2000C, 2010CA
// True when the claim's patient is not its subscriber, so a 2000C patient
// level follows the 2000B subscriber level (and HL04 of 2000B is "1").
bool patient_level_follows(const WriterRun& s);
// Warns about a claim whose transaction set's billing provider (2010AA) the
// payer will reject: no tax id (no REF*EI or REF*SY), or a US ZIP of fewer
// than nine digits. Called for every claim, since every claim of the set is
// affected.
void WarnAboutBillingProvider(WriterRun& s);
std::int16_t WriteClaimHeader(WriterRun& s);       // 2300 and the claim-level provider loops
std::int16_t WriteOtherInsurances(WriterRun& s);   // 2320, 2330A, 2330B
// Loop 2400 of detail line iIndex; status gets the highest write result.
void Write_Detail_Records(WriterRun& s, std::int16_t iIndex, std::int16_t& status);

// The claim-level provider loops 2310A to 2310F that end loop 2300. Stops at
// the first failed write and returns 3.
std::int16_t WriteClaimProviderLoops(WriterRun& s);

// Appends the procedure composite of detail line iIndex to segment: "HC:",
// the code, ":" and each non-empty modifier, then "*". 0, or 3 after a fault.
std::int16_t AppendProcedureAndModifiers(WriterRun& s, std::int16_t iIndex, std::string& segment);

// CAS segments of one payer's adjustments: one segment per adjustment group
// (in the order the groups first appear), up to six reason/amount/quantity
// triplets each, a seventh reason continuing in a second CAS of the same
// group. sAdjCodes is "GROUP|REASON|AMOUNT|UNITS|..."; entries without a group
// or reason are skipped. Returns the write result.
std::int16_t WritePaymentAdjustments(WriterRun& s, const std::string& sAdjCodes);
std::int16_t WritePaymentAdjustments(WriterRun& s, const std::vector<PaymentAdjStruct>& adjustments);

// Code tables of the subscriber and other-subscriber loops.
// Host relationship code to the X12 individual relationship code (SBR02).
std::string RelationshipCode(std::string_view relationship);
// The same narrowed to the codes PAT01 allows, others "21".
std::string PatientRelationshipCode(std::string_view relationship);
// The same narrowed to the codes 2320 SBR02 allows, others "21".
std::string OtherSubscriberRelationshipCode(std::string_view relationship);
// A payer's place in the order of payers (1 the first) to the payer
// responsibility code (SBR01): "P", "S", "T", then "A" for the fourth and the
// guide's further codes up to the eleventh; "U" (unknown) outside 1 to 11.
std::string PayerResponsibilityCode(std::int32_t position);
// Insurance type to the claim filing indicator (SBR09).
std::string ClaimFilingIndicator(std::string_view insurance_type);
// Medicare secondary payer type (SBR05) from the claim option tokens; "47"
// when no token names one.
std::string MedicareSecondaryPayerType(std::string_view claim_tokens);

// ---- service lines -----------------------------------------------------------

// Builds and writes the SV1 segment of detail line iIndex.
std::int16_t Do_SV1_Record(WriterRun& s, std::int16_t iIndex);

// ---- helpers shared by the loops -----------------------------------------------
//
// Values reach these helpers as the host gave them unless a comment says they
// must already be made safe; the helpers remove the separators (element()).

namespace loops {

// Writes the segments of one loop in order and stops at the first failed
// write: later put() calls write nothing and result() stays 3.
class SegmentRun {
 public:
  explicit SegmentRun(WriterRun& s) : s_(s) {}
  // Counts and writes one segment (write_segment); false once a write has failed.
  bool put(std::string segment) {
    if (rc_ != 0) return false;
    rc_ = write_segment(s_, std::move(segment));
    return rc_ == 0;
  }
  // Marks the run failed after a nested writer reported 3.
  void fail() { rc_ = 3; }
  bool ok() const { return rc_ == 0; }
  std::int16_t result() const { return rc_; }

 private:
  WriterRun& s_;
  std::int16_t rc_ = 0;
};

// A host date (MM/DD/YYYY) in CCYYMMDD form, safe for an element.
std::string date8(std::string host_date);

// -- addresses: the header loops (2010AA, 2010AB) and the claim loops share
// the segment layouts and the country rule; each loop prepares its values.

// True when a country goes into N404: not empty and neither "1.0" nor "USA".
bool foreign_country(std::string_view country);
// "N3*" line 1, then "*" line 2 when with_line2. The lines must already be
// made safe (and cut as the loop wants them).
std::string n3_segment(std::string_view line1, std::string_view line2, bool with_line2);
// "N4*" city "*" state "*" ZIP, then "*" country when foreign_country(). The
// values must already be made safe; an empty ZIP stays empty.
std::string n4_segment(std::string_view city, std::string_view state, std::string_view zip,
                       std::string_view country);
// The claim loops' N3: both lines made safe and trimmed, cut to cut_to
// characters (0 keeps them whole); line 2 only when not empty; nothing at all
// when line 1 is empty.
void put_n3(SegmentRun& run, std::string_view line1, std::string_view line2, std::size_t cut_to);
// The claim loops' N4: all values made safe and trimmed.
void put_n4(SegmentRun& run, std::string_view city, std::string_view state, std::string_view zip,
            std::string_view country);
// put_n3 and put_n4 of one address, only when its line 1 holds more than
// blanks and separators.
void put_address(SegmentRun& run, std::string_view line1, std::string_view line2,
                 std::size_t cut_to, std::string_view city, std::string_view state,
                 std::string_view zip, std::string_view country);
// An ambulance location as its own loop (2310F, 2420G, 2420H): "NM1*" entity
// "*2*" the name at field `first` cut to 60, then the address lines, city and
// state at first+1 to first+4, the ZIP at field `zip` and the country at
// first+5. Nothing when there is no name.
void put_ambulance_location(SegmentRun& run, const AmbulanceRecord& a, std::string_view entity,
                            std::size_t first, std::size_t zip);

// -- other segments and elements

// "DTP*" qualifier "*D8*" the date as CCYYMMDD, only when the date is not empty.
void put_date(SegmentRun& run, std::string_view qualifier, const std::string& host_date);
// "REF*" qualifier "*" the value, made safe and trimmed; nothing when that
// leaves it empty.
void put_ref(SegmentRun& run, std::string_view qualifier, std::string_view value);
// The code of the first table entry whose token occurs in tokens; empty when
// none does.
struct TokenCode {
  std::string_view token;
  std::string_view code;
};
std::string first_token_code(std::string_view tokens, std::initializer_list<TokenCode> table);
// "*" qualifier "*" id as the NM108/NM109 pair ("MI" member id, "XX" NPI);
// the id made safe and trimmed. Empty when there is no id, so NM108 never
// stands alone.
std::string id_pair(std::string_view qualifier, std::string_view id);
// NM109 of an other payer (2330B) and SVD01: its payer id (field 2) made safe
// and trimmed, "00000" when there is none.
std::string other_payer_id(const OInsuranceRecord& payer);
// A quantity (units, adjustment units) as plain decimal text with at most
// four decimals and no exponent: 1, 2.5, 0.25. Fault 6 when not finite.
std::string decimal_text(double value);
// The claim's payer sequence: the charge's BillingInsIndex as a number.
double payer_sequence(const WriterRun& s);
// The billed payer's place in the order of payers: the payer sequence
// rounded to a whole number, as the billed insurance slot is chosen. 0 when
// it is not a number from 1 to 4.
std::int32_t billed_payer_position(const WriterRun& s);
// True when an address can be written as N3 and N4: line 1 and the city are
// not empty, and neither are the state and ZIP unless the country is foreign.
bool address_complete(std::string_view line1, std::string_view city, std::string_view state,
                      std::string_view zip, std::string_view country);

}  // namespace loops

}  // namespace klv
