// The records at the top of a batch that name who bills: Practice ("1000"),
// Submitter ("1050") and billing provider ("2000").
#include "records/parse_frame.h"
#include "refdata/refdata.h"

namespace klv {

namespace {

using detail::FieldRun;
using detail::OptionalGroup;
using detail::RecordLayout;

// Fields 21 to 25 each need the one before them. The NPI in field 24 is read only when the last
// index exceeds 23, i.e. the record has at least 25 fields.
constexpr OptionalGroup kPracticeGroups[] = {{21, 21, 20}, {22, 22, 21}, {23, 23, 22}, {24, 24, 23},
                                             {25, 25, 24}, {26, 33, 25}, {34, 43, 33}};
constexpr std::size_t kPracticeCountries[] = {25, 32};
constexpr FieldRun kPracticeCleaned[] = {{2, 5}, {13, 20}};
// Field 15 must still be present, because it is read and then cleared. Field 24 is emptied before
// the NPI start date.
constexpr RecordLayout kPractice{.mandatory_last = 20,
                                 .groups = kPracticeGroups,
                                 .countries = kPracticeCountries,
                                 .cleaned = kPracticeCleaned,
                                 .always_empty = 15,
                                 .npi = 24};

// Fields 30 and 31 need a last index above 29, and fields 32 to 34 need one above 31.
constexpr OptionalGroup kSubmitterGroups[] = {{30, 31, 29}, {32, 34, 31}};
constexpr FieldRun kSubmitterCleaned[] = {{1, 1}, {3, 5}, {10, 10}, {18, 18}};
constexpr detail::RecordKind kSubmitter{
    .log_name = "ParseSubmitterRec()",
    .caption = " ParseSubmitterRec() Error: ",
    .layout = {.mandatory_last = 29, .groups = kSubmitterGroups, .cleaned = kSubmitterCleaned}};

constexpr OptionalGroup kBProviderGroups[] = {
    {33, 33, 32}, {34, 34, 33}, {35, 35, 34}, {36, 43, 35}, {44, 53, 43}};
constexpr std::size_t kBProviderCountries[] = {35, 42};
constexpr FieldRun kBProviderCleaned[] = {{2, 3}, {5, 5}, {10, 12}, {24, 32}};
// Here the NPI (field 27) and the always-empty field 26 lie in the mandatory part, so every
// billing provider record must carry them.
constexpr RecordLayout kBProvider{.mandatory_last = 32,
                                  .groups = kBProviderGroups,
                                  .countries = kBProviderCountries,
                                  .cleaned = kBProviderCleaned,
                                  .gender_code = 8,
                                  .gender_text = 9,
                                  .always_empty = 26,
                                  .npi = 27};

// Formats whose practice is billed under its address of record.
bool uses_address_of_record(const RecordsRun& s) {
  // Only format identifiers ending in "_P5" or "_I5" qualify.
  const std::string format_id = s.id.format_id();
  return format_id.ends_with("_P5") || format_id.ends_with("_I5");
}

}  // namespace

bool FetchOriginalPracticeAddress(RecordsRun& s, PracticeRecord& practice) {
  std::optional<PracticeAddress> found;
  // False means the lookup itself failed. A lookup that finds nothing returns true and leaves the
  // practice unchanged.
  if (!FetchPracticeAddressOfRecord(s, practice[1], found)) return false;
  if (!found) return true;
  practice.SavedName = practice[2];
  practice.SavedAddress1 = practice[3];
  practice.SavedAddress2 = practice[4];
  practice.SavedCity = practice[5];
  practice.SavedState = practice[6];
  practice.SavedZip = practice[7];
  // The country is saved but not overwritten; only name, addresses, city, state and zip take the
  // address of record.
  practice.SavedCountry = practice[25];
  practice[2] = found->name;
  practice[3] = found->address1;
  practice[4] = found->address2;
  practice[5] = found->city;
  practice[6] = found->state;
  practice[7] = found->zip;
  return true;
}

std::int16_t ParsePracticeRec(RecordsRun& s, const std::string& sRec, PracticeRecord& r) {
  return detail::run_parser(s, " ParsePracticeRec() Error: ", [&]() -> std::int16_t {
    WriteToLog(s, "ParsePracticeRec");
    const detail::RecordFields in(sRec);
    detail::read_record(s, in, r.f, kPractice, [&](std::size_t i) {
      // The hook runs after the NPI date rule, so the copy holds the NPI already emptied when
      // today is before the start date. ParseInsuranceRec falls back to this copy.
      if (i == 24) r.PracticeNPICopy = r[24];
    });
    // Grid columns: column 1 is field 16, columns 2 to 5 are fields 17 to 20, and columns 6 to 15
    // are fields 34 to 43, which are empty when that group was not sent.
    detail::log_grid(s, "=== Practice Grid Values ===", r.f, {16, 17, 34});
    // The pay-to address (field 27) is what asks for the address of record.
    if (uses_address_of_record(s) && !r[27].empty() && !FetchOriginalPracticeAddress(s, r)) {
      queue_message(s, 3,
                    s.id.component_file() +
                        " ParsePracticeRec had an error when fetching original practice address");
      // A failed address lookup stops the parse before the punctuation clean-up and returns 3 with
      // the message queued.
      return 3;
    }
    // The clean-up runs after the address swap, so a fetched name and address lines are cleaned
    // too. Fields 6 and 7 (state and zip) are not in the cleaned runs.
    detail::DealWithPunctuation(r.f, kPractice.cleaned);
    return 0;
  });
}

std::int16_t ParseSubmitterRec(RecordsRun& s, const std::string& sRec, SubmitterRecord& r) {
  return detail::parse_record(s, sRec, r.f, kSubmitter);
}

std::int16_t ParseBProviderRec(RecordsRun& s, const std::string& sRec, BProviderRecord& r) {
  return detail::run_parser(s, " ParseBProviderRec()   Error: ", [&]() -> std::int16_t {
    WriteToLog(s, "ParseBProviderRec()");
    detail::read_record(s, detail::RecordFields(sRec), r.f, kBProvider);
    // The grid is logged before the split, so column 1 shows field 28 with its suffix.
    detail::log_grid(s, "=== Billing Provider Grid Values ===", r.f, {28, 29, 44});
    // "ID/SUFFIX": the suffix travels separately.
    SplitAtChar(r[28], '/', r[28], r.BProviderIdTail);
    detail::DealWithPunctuation(r.f, kBProvider.cleaned);
    return 0;
  });
}

}  // namespace klv
