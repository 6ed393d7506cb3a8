// Claim assembly state: the NeedNew flags, the claim being built, its detail
// lines and its diagnosis table. Everything here is bounded by one claim.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "x12/claim_types.h"

namespace klv {

struct DiagnosisEntry {
  std::string code;       // as the charge carried it; "" = free
  std::string companion;  // the charge member that follows the code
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
};

}  // namespace klv
