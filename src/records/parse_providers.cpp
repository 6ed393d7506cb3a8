// The records that follow a charge and name who else took part in it: the
// servicing provider ("6100"), another provider ("6110"), the referring
// providers ("6120", "6130"), the service facility ("6200"), and the other
// insurances of the claim ("6310", "6320", "6330").
#include "records/parse_frame.h"

namespace klv {

namespace {

using detail::FieldRun;
using detail::OptionalGroup;
using detail::RecordKind;
using detail::RecordLayout;

// The servicing provider's optional field groups, in the form detail::parse_record takes. The
// entries start at field 32, one past mandatory_last 31. Each entry's third number is the field
// just before its first. The last entry ends at field 45, the final field of SProviderRecord
// (Fields<46>). Every table below follows the same pattern, so a change to a record's field count
// must move its last entry too.
constexpr OptionalGroup kSProviderGroups[] = {
    {32, 32, 31}, {33, 33, 32}, {34, 34, 33}, {35, 35, 34}, {36, 45, 35}};
// The field inside the optional groups that the layout lists as a country: here only field 35, the
// single-field group {35, 35, 34}.
constexpr std::size_t kSProviderCountries[] = {35};
// Field runs with both ends included, as {6, 6} shows. They are the same kind of runs that
// ParseOInsuranceRec hands to DealWithPunctuation. always_empty (27) lies inside the run 25 to 31.
constexpr FieldRun kSProviderCleaned[] = {{2, 4}, {6, 6}, {11, 13}, {25, 31}};
// Unlike the other three provider kinds, this kind sets no gate. The grid's last number, 36, is
// the first field of the final optional group, as it is for every kind here.
constexpr RecordKind kSProvider{.log_name = "ParseSProviderRec()",
                                .caption = " ParseSProviderRec() Error: ",
                                .layout = {.mandatory_last = 31,
                                           .groups = kSProviderGroups,
                                           .countries = kSProviderCountries,
                                           .cleaned = kSProviderCleaned,
                                           .gender_code = 9,
                                           .gender_text = 10,
                                           .always_empty = 27,
                                           .npi = 34},
                                .grid_heading = "=== Servicing Provider Grid Values ===",
                                .grid = {2, 28, 36}};

// OProvider and OReferral share one layout.
constexpr OptionalGroup kOtherProviderGroups[] = {
    {40, 40, 39}, {41, 41, 40}, {42, 44, 41}, {45, 45, 44}, {46, 55, 45}};
// Field 45 is again the single field just before the final group {46, 55, 45}.
constexpr std::size_t kOtherProviderCountries[] = {45};
constexpr FieldRun kOtherProviderCleaned[] = {{2, 4}, {6, 6}, {11, 13}, {31, 37}};
// Both kinds below use this layout, so any change here changes OProvider and OReferral together.
constexpr RecordLayout kOtherProviderLayout{.mandatory_last = 39,
                                            .groups = kOtherProviderGroups,
                                            .countries = kOtherProviderCountries,
                                            .cleaned = kOtherProviderCleaned,
                                            .gender_code = 9,
                                            .gender_text = 10,
                                            .always_empty = 33,
                                            .npi = 41};
// The gate is the same field as mandatory_last, 39, as it is for kReferral with 37.
constexpr RecordKind kOProvider{.log_name = "ParseOProviderRec()",
                                .caption = " ParseOProviderRec() Error: ",
                                .layout = kOtherProviderLayout,
                                .gate = 39,
                                .grid_heading = "=== OProvider Grid Values ===",
                                .grid = {2, 34, 46}};
// This kind has the same layout, gate and grid as kOProvider; only its log name, caption and grid
// heading differ.
constexpr RecordKind kOReferral{.log_name = "ParseOReferralRec()",
                                .caption = " ParseOReferralRec()  Error: ",
                                .layout = kOtherProviderLayout,
                                .gate = 39,
                                .grid_heading = "=== OReferral Grid Values ===",
                                .grid = {2, 34, 46}};

// The referral layout is the other-provider layout moved down two fields: 38 vs 40, npi 39 vs 41,
// always_empty 31 vs 33, cleaned 29–35 vs 31–37, grid 32/44 vs 34/46. This matches
// ReferralRecord's 54 fields against OProviderRecord's 56.
constexpr OptionalGroup kReferralGroups[] = {
    {38, 38, 37}, {39, 39, 38}, {40, 42, 39}, {43, 43, 42}, {44, 53, 43}};
constexpr std::size_t kReferralCountries[] = {43};
constexpr FieldRun kReferralCleaned[] = {{2, 4}, {6, 6}, {11, 13}, {29, 35}};
constexpr RecordKind kReferral{.log_name = "ParseReferralRec()",
                               .caption = " ParseReferralRec() Error: ",
                               .layout = {.mandatory_last = 37,
                                          .groups = kReferralGroups,
                                          .countries = kReferralCountries,
                                          .cleaned = kReferralCleaned,
                                          .gender_code = 9,
                                          .gender_text = 10,
                                          .always_empty = 31,
                                          .npi = 39},
                               .gate = 37,
                               .grid_heading = "=== Referral Grid Values ===",
                               .grid = {2, 32, 44}};

// The facility record has three optional groups. Its NPI is field 18, the first optional field.
constexpr OptionalGroup kFacilityGroups[] = {{18, 18, 17}, {19, 20, 18}, {21, 30, 20}};
constexpr std::size_t kFacilityCountries[] = {19};
constexpr FieldRun kFacilityCleaned[] = {{2, 6}, {14, 17}};
// This kind sets no gender_code, gender_text, always_empty or gate, so they keep their defaults.
constexpr RecordKind kFacility{.log_name = "ParseFacilityRec()",
                               .caption = " ParseFacilityRec() Error: ",
                               .layout = {.mandatory_last = 17,
                                          .groups = kFacilityGroups,
                                          .countries = kFacilityCountries,
                                          .cleaned = kFacilityCleaned,
                                          .npi = 18},
                               .grid_heading = "=== Facility Grid Values ===",
                               .grid = {2, 14, 21}};

// The other insurance has two optional groups, starting at 78, one past mandatory_last 77.
constexpr OptionalGroup kOInsuranceGroups[] = {{78, 78, 77}, {79, 88, 78}};
// There are two country fields: 77, the last mandatory field, and 78, the single-field group {78,
// 78, 77}.
constexpr std::size_t kOInsuranceCountries[] = {77, 78};
constexpr FieldRun kOInsuranceCleaned[] = {{2, 6},   {16, 18}, {20, 20}, {25, 25}, {32, 34},
                                           {41, 43}, {51, 51}, {54, 56}, {66, 69}, {71, 71}};
// This is a plain RecordLayout, not a RecordKind, because ParseOInsuranceRec supplies its own
// caption and log line through run_parser and WriteToLog instead of calling detail::parse_record.
constexpr RecordLayout kOInsurance{.mandatory_last = 77,
                                   .groups = kOInsuranceGroups,
                                   .countries = kOInsuranceCountries,
                                   .cleaned = kOInsuranceCleaned,
                                   .gender_code = 26};
// ParseOInsuranceRec rewrites this field through normalized_adjustment_codes while the record is
// read.
constexpr std::size_t kAdjustmentCodes = 76;

// Adjustment codes are kept in the merged form: equal group/reason pairs
// summed, ordered by group.
std::string normalized_adjustment_codes(RecordsRun& s, const std::string& codes) {
  // The helper's messages go to the run's message queue and its log lines to the run's log. Both
  // lambdas hold s by reference, which stays valid because the helper lives only for this call.
  const PayAdjHelper helper(HostChannel{
      [&s](std::int16_t type, const std::string& text) { queue_message(s, type, text); },
      [&s](const std::string& line) { WriteToLog(s, line); }});
  // total starts empty, so the result holds only what AddThePaymentAdjCodes builds from codes.
  std::string total;
  helper.AddThePaymentAdjCodes(total, codes);
  return total;
}

}  // namespace

// Each of these five parsers is a single detail::parse_record call. It fills r.f by the kind's
// table and returns per the 0/3 contract of records.h.
std::int16_t ParseSProviderRec(RecordsRun& s, const std::string& sRec, SProviderRecord& r) {
  return detail::parse_record(s, sRec, r.f, kSProvider);
}

std::int16_t ParseOProviderRec(RecordsRun& s, const std::string& sRec, OProviderRecord& r) {
  return detail::parse_record(s, sRec, r.f, kOProvider);
}

std::int16_t ParseReferralRec(RecordsRun& s, const std::string& sRec, ReferralRecord& r) {
  return detail::parse_record(s, sRec, r.f, kReferral);
}

std::int16_t ParseOReferralRec(RecordsRun& s, const std::string& sRec, OReferralRecord& r) {
  return detail::parse_record(s, sRec, r.f, kOReferral);
}

std::int16_t ParseFacilityRec(RecordsRun& s, const std::string& sRec, FacilityRecord& r) {
  return detail::parse_record(s, sRec, r.f, kFacility);
}

// flag is only read here. When it is false, an empty field 2 takes field 74's value.
std::int16_t ParseOInsuranceRec(RecordsRun& s, const std::string& sRec, OInsuranceRecord& r,
                                bool& flag) {
  // run_parser receives the caption used on failure, plus the body, which returns 0 whenever it
  // completes.
  return detail::run_parser(s, " ParseOInsuranceRec() Error: ", [&]() -> std::int16_t {
    WriteToLog(s, "ParseOInsuranceRec()");
    // The callback receives each field number as it is read. Only a non-empty field 76 is
    // rewritten, so an empty one never reaches PayAdjHelper.
    detail::read_record(s, detail::RecordFields(sRec), r.f, kOInsurance, [&](std::size_t i) {
      if (i == kAdjustmentCodes && !r[i].empty()) r[i] = normalized_adjustment_codes(s, r[i]);
    });
    // The copy comes before DealWithPunctuation, so a value taken from field 74 is cleaned with
    // the run 2 to 6, just like a value read into field 2.
    if (r[2].empty() && !flag) r[2] = r[74];
    detail::DealWithPunctuation(r.f, kOInsurance.cleaned);
    // An other insurance of type "MCA" marks the charge as followed; the text
    // that goes with the mark is the part of charge field 63 behind its "/".
    if (r[52] == "MCA") {
      s.records.gbThisFollowed = true;
      // The tail comes from the charge held in this_group, so it carries a value only if that
      // charge was parsed before this record. This parser only ever sets gbThisFollowed to true.
      s.records.gsThisFollowed = s.records.this_group().charge.Code63Tail;
      WriteToLog(s, "ParseOIns  This-followed is now True");
    }
    return 0;
  });
}

}  // namespace klv
