// Input records: splitting the host's "//"-separated texts, punctuation
// clean-up, text and date helpers, and one parser per record kind.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_types.h"
#include "records/state.h"
#include "refdata/refdata.h"

namespace klv {

// The part of a run the parsers may touch: the frame, the reference data and
// the records received. A run's whole state builds on it.
struct RecordsRun : RefDataRun {
  using RefDataRun::RefDataRun;

  RecordState records;
};

// ---- field splitting and clean-up ------------------------------------------

// Cuts source at every separator: trailing blanks of a field trimmed, "." and
// ".x." placeholders emptied, no field behind a final separator; an empty
// source gives one empty field. An empty separator leaves fields untouched.
// More than 32,767 characters or fields throws Fault 6 (Overflow).
void SplitFields(std::string_view source, std::vector<std::string>& fields,
                 std::string_view separator);

// Keeps digits, capitals and the standard punctuation (when bStandard) plus
// sExtraKeep; drops every character of sRemove and everything else.
std::string SquashAllPunctuation(std::string_view input, bool bStandard,
                                 std::string_view sExtraKeep, std::string_view sRemove);

// ---- text and date helpers -----------------------------------------------

std::string CountryCode(const std::string& country);
// Removes "/" and "-" (written back into text); MMDDYYYY -> YYYYMMDD.
std::string DateToCCYYMMDD(std::string& text);
// CCYYMMDD (bCCYYMMDD) or MMDDCCYY text to a date; nullopt when not a date.
std::optional<std::chrono::year_month_day> StringToDate(const std::string& text, bool bCCYYMMDD);
// MM/DD/YYYY host date to a date; nullopt when not a date.
std::optional<std::chrono::year_month_day> host_date(const std::string& text);
// Minutes from HHMM start to HHMM end, crossing midnight; Fault 6 on overflow.
std::int16_t GetMinutes(const std::string& start, const std::string& end);
void SplitAtChar(const std::string& text, char sep, std::string& left, std::string& right);
std::string PadString(const std::string& text, std::int16_t width, char fill, bool bRight);
std::string PadSpaces(const std::string& text, std::int16_t width, bool bRight);
void StripTrailing(std::string& text, std::string suffix);
std::string StripMidStringFromWholeString(const std::string& part, const std::string& whole);
std::string Strip19FromNarrative(const std::string& narrative);
std::string SquashDot(const std::string& text);
std::string OnlyDigits(std::string_view value);
void KillFileQuietly(const std::filesystem::path& file);

// The practice's registered name and address (of its in-house code, field 1)
// replace its own; its own values and country are saved in the Saved* members
// first. No row: nothing changes. True without database work when no database
// is used; false with a type-3 message on a database error.
bool FetchOriginalPracticeAddress(RecordsRun& s, PracticeRecord& practice);

// ---- parsers: 0 done, 3 failed (a type-3 message is queued) ----------------

std::int16_t ParsePracticeRec(RecordsRun& s, const std::string& sRec, PracticeRecord& r);
std::int16_t ParseSubmitterRec(RecordsRun& s, const std::string& sRec, SubmitterRecord& r);
std::int16_t ParseBProviderRec(RecordsRun& s, const std::string& sRec, BProviderRecord& r);
std::int16_t ParseInsuranceRec(RecordsRun& s, const std::string& sRec, InsuranceRecord& r,
                               bool& flag);
std::int16_t ParseCalcPrefRec(RecordsRun& s, const std::string& sRec, CalcPrefRecord& r);
std::int16_t ParseBreakPrefRec(RecordsRun& s, const std::string& sRec, BreakPrefRecord& r);
std::int16_t ParsePatientRec(RecordsRun& s, const std::string& sRec, PatientRecord& r);
std::int16_t ParseSubscriberRec(RecordsRun& s, const std::string& sRec, SubscriberRecord& r);
std::int16_t ParseExtDataRec(RecordsRun& s, const std::string& sRec, ExtDataRecord& r);
std::int16_t ParseChargeRec(RecordsRun& s, const std::string& sRec, ChargeRecord& r);
std::int16_t ParseAmbulanceRec(RecordsRun& s, const std::string& sRec, AmbulanceRecord& r);
std::int16_t ParseChiropractorRec(RecordsRun& s, const std::string& sRec, ChiropractorRecord& r);
std::int16_t ParseSProviderRec(RecordsRun& s, const std::string& sRec, SProviderRecord& r);
std::int16_t ParseOProviderRec(RecordsRun& s, const std::string& sRec, OProviderRecord& r);
std::int16_t ParseReferralRec(RecordsRun& s, const std::string& sRec, ReferralRecord& r);
std::int16_t ParseOReferralRec(RecordsRun& s, const std::string& sRec, OReferralRecord& r);
std::int16_t ParseFacilityRec(RecordsRun& s, const std::string& sRec, FacilityRecord& r);
std::int16_t ParseOInsuranceRec(RecordsRun& s, const std::string& sRec, OInsuranceRecord& r,
                                bool& flag);
// One custom-form answer ("6340": key, form, question name, answer) added to
// the group's forms; CMS-849 narrative parts past the third, which the form
// cannot carry, are added to the group's form_text_dropped.
std::int16_t ParseCustomFormRec(RecordsRun& s, const std::string& sRec, ChargeGroup& group);

// ---- extended data ---------------------------------------------------------

// True when code (five characters) holds a non-empty value in list.
bool FindExtValue(const std::string& list, std::string_view code, std::string& value);
// Looks code up in extended-data group n (1 to 5) of the Last side.
bool GetExtDataValue(const RecordsRun& s, int group, std::string_view code, std::string& value);

}  // namespace klv
