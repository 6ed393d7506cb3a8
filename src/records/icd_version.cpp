// Which code set a charge's diagnoses are sent in. A charge may carry ICD-9
// codes, ICD-10 codes or both; when both (or neither) are there, the payer's
// ICD-10 readiness date decides by the charge's from-date.
#include <array>
#include <utility>

#include "records/parse_frame.h"
#include "refdata/refdata.h"

namespace klv::detail {

namespace {

// Code fields of the five diagnosis slots. An ICD-9 slot is its code and
// the values behind it up to the next slot (the last slot ends at 41, before
// the units in 42); the value right behind a code is its companion.
constexpr std::array<std::size_t, 5> kIcd9Codes{28, 31, 34, 37, 40};
constexpr std::size_t kIcd9SlotEnd = 41;
constexpr std::array<std::size_t, 5> kIcd10Codes{129, 131, 133, 135, 137};
constexpr std::size_t kExtraIcd10 = 139;

std::size_t icd9_slot_width(std::size_t slot) {
  return (slot + 1 < kIcd9Codes.size() ? kIcd9Codes[slot + 1] : kIcd9SlotEnd + 1) - kIcd9Codes[slot];
}

// Moves filled ICD-9 slots up over empty ones until nothing moves.
void compact_icd9_slots(ChargeRecord& r) {
  for (bool moved = true; moved;) {
    moved = false;
    for (std::size_t slot = 0; slot + 1 < kIcd9Codes.size(); ++slot) {
      const std::size_t to = kIcd9Codes[slot], from = kIcd9Codes[slot + 1];
      if (!r[to].empty() || r[from].empty()) continue;
      const std::size_t from_width = icd9_slot_width(slot + 1);
      for (std::size_t k = 0; k < icd9_slot_width(slot); ++k)
        r[to + k] = k < from_width ? std::exchange(r[from + k], "") : "";
      moved = true;
    }
  }
}

std::string joined_codes(const ChargeRecord& r, const std::array<std::size_t, 5>& codes) {
  std::string all;
  for (const std::size_t field : codes) all += trim(r[field]);
  return all;
}

}  // namespace

void SetChargeIcdVersion(RecordsRun& s, ChargeRecord& r) {
  compact_icd9_slots(r);
  const bool have_icd9 = !joined_codes(r, kIcd9Codes).empty();
  const bool have_icd10 = !joined_codes(r, kIcd10Codes).empty();
  if (have_icd9 && !have_icd10) {
    r.DiagVersion = "9";
    WriteToLog(s, ">> Diags:  Didn't Have ICD10s");
  } else if (have_icd10 && !have_icd9) {
    r.DiagVersion = "10";
    WriteToLog(s, ">> Diags:  Diags:  Didn't Have ICD9s");
  } else {
    r.DiagVersion = "?";
    const InsuranceRecord& insurance = s.records.this_top.insurance;
    const auto ready = FetchInsICD10ReadyDate(s, insurance[2], insurance[1]);
    // A charge that must be dated to choose its code set cannot go on without
    // a date: report it as the type mismatch a non-date is.
    const auto from = host_date(r.FromDate());
    if (!from) throw Fault::type_mismatch();
    r.DiagVersion = *from >= ready ? "10" : "9";
  }

  const bool icd10 = r.DiagVersion == "10";
  const std::array<std::size_t, 5>& codes = icd10 ? kIcd10Codes : kIcd9Codes;
  for (std::size_t k = 0; k < codes.size(); ++k) {
    r.DiagCode[k] = r[codes[k]];
    r.DiagCompanion[k] = r[codes[k] + 1];
  }
  r.DiagExtraIcd10 = icd10 ? r[kExtraIcd10] : "";
}

}  // namespace klv::detail
