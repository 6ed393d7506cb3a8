// The person treated (Patient, "4000"), the insured person of the billed
// insurance (Subscriber, "5000"), and the extended-data records that carry
// coded values without a field of their own ("5010".."5018" at patient
// level, "6010".."6028" at charge level).
#include "records/parse_frame.h"

namespace klv {

namespace {

using detail::FieldRun;
using detail::OptionalGroup;

// Mandatory part is 0 to 49. Field 50 needs a last index above 49, and fields 51 and 52 need one
// above 50.
constexpr OptionalGroup kPatientGroups[] = {{50, 50, 49}, {51, 52, 50}};
// The country fields lie in the optional group, so a record of 51 fields passes two empty values
// to CountryCode.
constexpr std::size_t kPatientCountries[] = {51, 52};
constexpr FieldRun kPatientCleaned[] = {{2, 4}, {6, 7}, {19, 22}, {31, 33}, {36, 38}};
// Gender code 10 and text 11: a code other than "F" or "M" makes field 10 "U" and field 11
// "UNKNOWN".
constexpr detail::RecordKind kPatient{.log_name = "ParsePatientRec()",
                                      .caption = " ParsePatientRec()  Error: ",
                                      .layout = {.mandatory_last = 49,
                                                 .groups = kPatientGroups,
                                                 .countries = kPatientCountries,
                                                 .cleaned = kPatientCleaned,
                                                 .gender_code = 10,
                                                 .gender_text = 11}};

// Fields 65 and 66 arrive together only when the last index exceeds 64; otherwise both are emptied
// and then country-converted.
constexpr OptionalGroup kSubscriberGroups[] = {{65, 66, 64}};
constexpr std::size_t kSubscriberCountries[] = {65, 66};
constexpr FieldRun kSubscriberCleaned[] = {{4, 6},   {17, 19}, {21, 22},
                                           {34, 37}, {46, 48}, {51, 53}};
constexpr detail::RecordKind kSubscriber{.log_name = "ParseSubscriberRec()",
                                         .caption = " ParseSubscriber()  Error: ",
                                         .layout = {.mandatory_last = 64,
                                                    .groups = kSubscriberGroups,
                                                    .countries = kSubscriberCountries,
                                                    .cleaned = kSubscriberCleaned,
                                                    .gender_code = 25,
                                                    .gender_text = 26}};

// Codes in an extended-data list are five characters.
constexpr std::size_t kExtCodeWidth = 5;

}  // namespace

std::int16_t ParsePatientRec(RecordsRun& s, const std::string& sRec, PatientRecord& r) {
  return detail::parse_record(s, sRec, r.f, kPatient);
}

std::int16_t ParseSubscriberRec(RecordsRun& s, const std::string& sRec, SubscriberRecord& r) {
  return detail::parse_record(s, sRec, r.f, kSubscriber);
}

std::int16_t ParseExtDataRec(RecordsRun& s, const std::string& sRec, ExtDataRecord& r) {
  return detail::run_parser(s, " ParseExtDataRec()  Error: ", [&]() -> std::int16_t {
    WriteToLog(s, "ExtDataStruct()");
    const detail::RecordFields in(sRec);
    // The key is stored before the loop, so a record with only a key leaves ExtData empty.
    r.ExtKey = in.at(0);
    r.ExtData.clear();
    // Fields 1, 3, 5 ... are codes, 2, 4, 6 ... the values behind them.
    for (std::size_t i = 1; i <= in.last_index(); ++i) {
      // Each code is cut to five characters and the value is appended directly behind it.
      // "K//AB123X//Q//CD456//Y" gives "~AB123Q~CD456Y~", because only the code field is
      // truncated.
      if (i % 2 == 1) {
        r.ExtData += '~';
        r.ExtData += in.at(i).substr(0, kExtCodeWidth);
      } else {
        r.ExtData += in.at(i);
      }
    }
    // The closing "~" gives FindExtValue an end marker for the last value.
    if (!r.ExtData.empty()) r.ExtData += "~";
    return 0;
  });
}

// Traced on "~AB123Q~CD456Y~" with code "CD456": p is 7, start is 13, the next "~" is at 14, and
// value is "Y". Only the first match counts, and an empty value returns false.
bool FindExtValue(const std::string& list, std::string_view code, std::string& value) {
  value.clear();
  const std::size_t p = list.find("~" + std::string(code));
  if (p == std::string::npos) return false;
  // The value starts behind the "~" and a code of five characters.
  const std::size_t start = p + 1 + kExtCodeWidth;
  if (start >= list.size()) return false;
  const std::size_t end = list.find('~', start);
  value = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return !value.empty();
}

bool GetExtDataValue(const RecordsRun& s, int group, std::string_view code, std::string& value) {
  value.clear();
  // Only groups 1 to 5 are valid. Group 2 searches ext[1], then ext[6], then the top's ext[1], and
  // the first list holding the code wins.
  if (group < 1 || group > 5) return false;
  const auto n = static_cast<std::size_t>(group - 1);
  const ChargeGroup& last = s.records.last_group();
  // The group's charge-level lists in storage order ("6020".. before
  // "6010"..), then its patient-level list.
  for (const ExtDataRecord* list : {&last.ext[n], &last.ext[5 + n], &s.records.last_top.ext[n]})
    if (FindExtValue(list->ExtData, code, value)) return true;
  value.clear();
  return false;
}

}  // namespace klv
