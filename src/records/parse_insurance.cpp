// The records that say how the batch is billed: the billed Insurance
// ("3000") with the practice's and provider's identifiers at that payer, the
// calculation preferences ("3100") and the claim break preferences ("3101").
#include "records/parse_frame.h"
#include "refdata/refdata.h"

namespace klv {

namespace {

using detail::FieldRun;
using detail::OptionalGroup;
using detail::RecordLayout;

constexpr OptionalGroup kInsuranceGroups[] = {
    {33, 34, 32}, {35, 35, 34}, {36, 36, 35}, {37, 37, 36}, {38, 67, 37}};
constexpr std::size_t kInsuranceCountries[] = {37};
constexpr FieldRun kInsuranceCleaned[] = {{2, 6}, {17, 18}, {21, 32}};
constexpr RecordLayout kInsurance{.mandatory_last = 32,
                                  .groups = kInsuranceGroups,
                                  .countries = kInsuranceCountries,
                                  .cleaned = kInsuranceCleaned};

// Options 12 to 14 came later: an older host leaves them "0".
constexpr OptionalGroup kCalcPrefGroups[] = {{12, 12, 11, "0"}, {13, 13, 12, "0"}, {14, 14, 13, "0"}};
constexpr FieldRun kCalcPrefCleaned[] = {{9, 9}};
constexpr detail::RecordKind kCalcPref{
    .log_name = "ParseCalcPrefRec()",
    .caption = " ParseCalcPrefRec()  Error: ",
    .layout = {.mandatory_last = 11, .groups = kCalcPrefGroups, .cleaned = kCalcPrefCleaned}};

// Switches are compared as sent: no clean-up.
constexpr detail::RecordKind kBreakPref{.log_name = "ParseBreakPrefRec()",
                                        .caption = " ParseBreakPrefRec()   Error: ",
                                        .layout = {.mandatory_last = 24}};

}  // namespace

std::int16_t ParseInsuranceRec(RecordsRun& s, const std::string& sRec, InsuranceRecord& r,
                               bool& flag) {
  return detail::run_parser(s, " ParseInsuranceRec()   Error: ", [&]() -> std::int16_t {
    WriteToLog(s, "ParseInsuranceRec()");
    detail::read_record(s, detail::RecordFields(sRec), r.f, kInsurance);

    // Three grids: the payer's own identifiers, the practice's and the
    // provider's at this payer.
    WriteToLog(s, "");
    WriteToLog(s, "=== Billing Insurance Grid Values ===");
    detail::log_grid_lines(s, "Ins ", r.f, {2, 21, 38});
    detail::log_grid_lines(s, "Pra ", r.f, {17, 25, 48});
    detail::log_grid_lines(s, "Prv ", r.f, {18, 29, 58});
    WriteToLog(s, "");

    SplitAtChar(r[18], '/', r[18], r.ProviderIdTail);
    if (r[2].empty() && !flag) r[2] = r[36];
    detail::DealWithPunctuation(r.f, kInsurance.cleaned);

    // The practice may bill this insurance under an alternate NPI. The
    // dispatcher puts the practice's own NPI back afterwards.
    PracticeRecord& practice = s.records.this_top.practice;
    std::string npi =
        FetchAlternatePracticeNPIFromDB(s, practice[1], s.records.this_top.bprovider[1], r[1]);
    practice[24] = npi.empty() ? practice.PracticeNPICopy : std::move(npi);
    return 0;
  });
}

std::int16_t ParseCalcPrefRec(RecordsRun& s, const std::string& sRec, CalcPrefRecord& r) {
  return detail::parse_record(s, sRec, r.f, kCalcPref);
}

std::int16_t ParseBreakPrefRec(RecordsRun& s, const std::string& sRec, BreakPrefRecord& r) {
  return detail::parse_record(s, sRec, r.f, kBreakPref);
}

}  // namespace klv
