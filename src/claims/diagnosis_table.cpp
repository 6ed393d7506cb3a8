// The claim's diagnosis table: one list of up to twelve codes that every
// service line points into. Each charge's codes are merged into it without
// duplicates, in the order they first appear in the claim; a charge whose new
// codes would not fit starts a new claim (break detection asks first). Codes
// are compared without their periods, the form in which they go out.
#include <algorithm>

#include "claims/claims.h"
#include "frame/frame.h"

namespace klv {

namespace {

// How many of a charge's diagnoses count: the per-charge count, or the
// default for a count below 1, never more than the five the charge holds.
std::size_t diagnoses_to_take(std::int16_t iPerCharge) {
  const std::int16_t n = iPerCharge < 1 ? kDiagnosesPerCharge : iPerCharge;
  return static_cast<std::size_t>(std::min<std::int16_t>(n, 5));
}

std::int16_t first_free_position(const ClaimsRun& s) {
  const auto& table = s.claims.gDiagArray;
  for (std::int16_t i = 1; i <= kDiagnosesPerClaim; ++i)
    if (table[static_cast<std::size_t>(i)].code.empty()) return i;
  return kDiagnosesPerClaim + 1;
}

// True when the two codes are the same once their periods are removed:
// "E11.9" and "E119" are one diagnosis.
bool same_code(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && a[i] == '.') ++i;
    while (j < b.size() && b[j] == '.') ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (a[i++] != b[j++]) return false;
  }
}

}  // namespace

std::int16_t GetIndexForDiagnosis(ClaimsRun& s, const std::string& sCode) {
  if (sCode.empty()) return 0;
  const auto& table = s.claims.gDiagArray;
  for (std::int16_t i = 1; i <= kDiagnosesPerClaim; ++i) {
    const std::string& code = table[static_cast<std::size_t>(i)].code;
    if (!code.empty() && same_code(code, sCode)) {
      WriteToLog(s, "GetIndexForDiagnosis() " + sCode + " index = " + vb_str(i));
      return i;
    }
  }
  return 0;
}

bool DoesDiagnosisCauseOverflow(ClaimsRun& s, std::int16_t iPerCharge) {
  WriteToLog(s, "DoesDiagnosisCauseOverflow()");
  const auto& table = s.claims.gDiagArray;
  const auto open = std::count_if(table.begin() + 1, table.end(),
                                  [](const DiagnosisEntry& e) { return e.code.empty(); });
  const ChargeRecord& charge = s.records.this_group().charge;
  std::int64_t need = 0;
  // Two equal new codes on one charge count twice: the test stays on the
  // safe side.
  for (std::size_t k = 0; k < diagnoses_to_take(iPerCharge); ++k) {
    const std::string& code = charge.DiagCode[k];
    if (!code.empty() && GetIndexForDiagnosis(s, code) == 0) ++need;
  }
  const bool overflow = need > open;
  WriteToLog(s, "  iNeed = " + vb_str(need) + "  iOpen = " + vb_str(open));
  WriteToLog(s, "DoesDiagnosisCauseOverFlow = " + vb_bool(overflow));
  return overflow;
}

void AddToDiagnosisArray(ClaimsRun& s, std::int16_t iPerCharge) {
  std::int16_t next = first_free_position(s);
  WriteToLog(s, "AddToDiagnosisArray() iNext = " + vb_str(next) + " (1 based)");
  const ChargeRecord& charge = s.records.last_group().charge;
  for (std::size_t k = 0; k < diagnoses_to_take(iPerCharge); ++k) {
    const std::string& code = charge.DiagCode[k];
    if (code.empty() || GetIndexForDiagnosis(s, code) != 0 || next > kDiagnosesPerClaim) continue;
    s.claims.gDiagArray[static_cast<std::size_t>(next)] = {code, charge.DiagCompanion[k]};
    ++next;
  }
}

std::string RemovePeriods(std::string_view sCode) {
  std::string out;
  out.reserve(sCode.size());
  for (char c : sCode)
    if (c != '.') out += c;
  return out;
}

void EmptyDiagnosisArray(ClaimsRun& s) { s.claims.gDiagArray = {}; }

}  // namespace klv
