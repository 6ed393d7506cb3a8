// Claim assembly state: the NeedNew flags, the claim being built and its
// detail lines and diagnosis table.
#pragma once

namespace klv {

struct ClaimState {
  bool NeedNewPractice = false;
  bool NeedNewSubmitter = false;
  bool NeedNewProvider = false;
  bool NeedNewInsurance = false;
  bool NeedNewPatient = false;
  bool NeedNewSubscriber = false;
  bool mbNeedNewProviderAfterThisClaim = false;
};

}  // namespace klv
