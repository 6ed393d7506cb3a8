// Claim assembly state: the NeedNew flags, the claim being built, its detail
// lines and its diagnosis table. Everything here is bounded by one claim. It
// sits with the writers, which write the claim being built; claim assembly
// (src/claims/) fills it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "x12/claim_types.h"

namespace klv {

struct DiagnosisEntry {
  std::string code;       // as the charge carried it; "" = free
  std::string companion;  // the charge member that follows the code
};

// The top-level record kinds whose refusal holds back the charges after them.
enum class TopKind : std::uint8_t {
  Practice, Submitter, BProvider, Insurance, CalcPref, BreakPref, Patient, Subscriber
};
inline constexpr std::size_t kTopKinds = 8;

// What the charges being received depend on: refused top-level records (a
// charge after one waits for an accepted record of that kind) and the charge
// that is open between its "6000" and its "6990".
struct ChargeAdmission {
  std::array<std::int32_t, kTopKinds> refused_at{};  // record number of the refused record; 0 = none
  std::int32_t open_charge = 0;       // record number of the open charge's "6000"; 0 = none open
  bool open_charge_refused = false;   // its own Charge record was refused
  std::int32_t charges_refused = 0;   // charges of the run that were not billed
};

struct ClaimState {
  bool NeedNewPractice = false;
  bool NeedNewSubmitter = false;
  bool NeedNewProvider = false;
  bool NeedNewInsurance = false;
  bool NeedNewPatient = false;
  bool NeedNewSubscriber = false;
  bool mbNeedNewProviderAfterThisClaim = false;

  ClaimRecord mClaim;
  std::vector<DetailLine> DETAILArray = std::vector<DetailLine>(21);  // positions 1..capacity
  std::int32_t detail_capacity = 20;
  std::array<DiagnosisEntry, 13> gDiagArray{};  // positions 1..12

  // Service lines added over the whole run: the first four characters of
  // every line item control number. 64-bit so that no batch overflows it.
  std::int64_t line_counter = 0;

  ChargeAdmission admission;
};

}  // namespace klv
