// Break detection: at a charge's end, decides whether the new charge (the
// This side) may join the claim being built (the Last side) or whether that
// claim must be written first. Top records received since the last charge
// always break; the charge itself is judged by the break and calculation
// preferences in force, criterion by criterion in a fixed order.
#include <initializer_list>
#include <limits>
#include <optional>

#include "claims/claims.h"
#include "claims/claims_private.h"
#include "frame/frame.h"

namespace klv {

namespace {

// A preference switch is on when its field is exactly "1".
bool flag_on(const ClaimsRun& s, std::size_t field) {
  return s.records.last_top.breakpref[field] == "1";
}

template <class Record>
bool differs(const Record& now, const Record& last, std::initializer_list<std::size_t> fields) {
  for (std::size_t n : fields)
    if (now[n] != last[n]) return true;
  return false;
}

bool breaks(ClaimsRun& s, std::string_view line) {
  WriteToLog(s, line);
  return true;
}

// Criterion 4: the month of the from dates (their first two characters).
// Returns true to break, false to stop with no break, nullopt to go on.
std::optional<bool> month_test(ClaimsRun& s, const std::string& now, const std::string& last) {
  const bool now_short = now.size() < 2;
  const bool last_short = last.size() < 2;
  if (now_short && last_short) return false;
  if (!now_short && !last_short) {
    if (now.compare(0, 2, last, 0, 2) != 0)
      return breaks(s, "CheckChargeBreak = True because Month changed **");
    return std::nullopt;
  }
  return breaks(s, "CheckChargeBreak = True because Month changed *");
}

// The criteria that apply to every charge, even one flagged to stay on its
// claim. nullopt: go on with the others.
std::optional<bool> claim_limits(ClaimsRun& s) {
  const ChargeRecord& now = s.records.this_group().charge;
  const ChargeRecord& last = s.records.last_group().charge;
  if (flag_on(s, 24)) return breaks(s, "CheckChargeBreak = True because breaking on each charge");
  if (GetNextDetailIndex(s) > kMaxDetailLines)
    return breaks(s, "CheckChargeBreak = true because Detail Lines > " + vb_str(kMaxDetailLines));
  if (DoesDiagnosisCauseOverflow(s, kDiagnosesPerCharge))
    return breaks(s, "CheckChargeBreak = true because Diagnosis Causes Overflow");
  if (flag_on(s, 11) && differs(now, last, {45}))
    return breaks(s, "CheckChargeBreak = True because Encounter Changed");
  if (flag_on(s, 23)) return month_test(s, now[53], last[53]);
  return std::nullopt;
}

bool other_records_changed(ClaimsRun& s) {
  const ChargeGroup& now = s.records.this_group();
  const ChargeGroup& last = s.records.last_group();
  for (std::size_t i = 0; i < now.oins.size(); ++i)
    if (differs(now.oins[i], last.oins[i], {1}))
      return breaks(s, "CheckChargeBreak = True because One of the 4 insurances changed");
  if (flag_on(s, 4) && differs(now.charge, last.charge, {9}))
    return breaks(s, "CheckChargeBreak = True because Case ID changed");
  if (flag_on(s, 5) && differs(now.referral, last.referral, {1}))
    return breaks(s, "CheckChargeBreak = True because Referral Changed");
  if (flag_on(s, 6) && differs(now.facility, last.facility, {1}))
    return breaks(s, "CheckChargeBreak = True because Facility Changed");
  if (s.records.last_top.calcpref[7] == "2" && differs(now.sprovider, last.sprovider, {1}))
    return breaks(s, "CheckChargeBreak = True because Servicing Provider changed");
  return false;
}

bool billing_fields_changed(ClaimsRun& s) {
  const ChargeRecord& now = s.records.this_group().charge;
  const ChargeRecord& last = s.records.last_group().charge;
  if (flag_on(s, 7) && differs(now, last, {69}))
    return breaks(s, "CheckChargeBreak = True because Insurance Action Changed");
  // The approval number of the insurance being billed.
  if (last[70] != "1") {
    if (differs(now, last, {62}))
      return breaks(s, "CheckChargeBreak = True because Secondary Approval # changed");
  } else if (differs(now, last, {61})) {
    return breaks(s, "CheckChargeBreak = True because Primary Approval # changed");
  }
  if (flag_on(s, 9) && differs(now, last, {22}))
    return breaks(s, "CheckChargeBreak = True because TOS BillingCode changed");
  if (flag_on(s, 10) && differs(now, last, {25}))
    return breaks(s, "CheckChargeBreak = True because POS Code changed");
  if (flag_on(s, 12) && differs(now, last, {6}))
    return breaks(s, "CheckChargeBreak = True because Procedure CPT4 Code changed");
  if (flag_on(s, 13) && differs(now, last, {16, 13, 19, 116}))
    return breaks(s, "CheckChargeBreak = True because a Modifier Billing Code changed");
  return false;
}

bool diagnoses_changed(ClaimsRun& s) {
  const ChargeRecord& now = s.records.this_group().charge;
  const ChargeRecord& last = s.records.last_group().charge;
  if (now.DiagVersion != last.DiagVersion) {
    // Codes of two code sets never share a claim. This line is logged
    // whenever logging is on, not only at the detailed level.
    const char* change = last.DiagVersion != "9" ? "ICD10 to ICD9" : "ICD9 to ICD10";
    if (s.host.giLogLevel >= 1)
      write_log_items(s, {std::string("CheckChargeBreak = True because a Diagnosis Code set changed from ") +
                          change});
    return true;
  }
  const auto code_differs = [&](std::size_t k) { return now.DiagCode[k] != last.DiagCode[k]; };
  if (flag_on(s, 14) && code_differs(0))
    return breaks(s, "CheckChargeBreak = True because the Primary Diagnosis changed");
  if (flag_on(s, 15) && (code_differs(1) || code_differs(0) || code_differs(2) || code_differs(3)))
    return breaks(s, "CheckChargeBreak = True because One of the Diagnosis changed");
  if (flag_on(s, 15) && kDiagnosesPerCharge > 4 && code_differs(4))
    return breaks(s, "CheckChargeBreak = True because the 5th Diagnosis changed");
  return false;
}

bool service_details_changed(ClaimsRun& s) {
  const ChargeRecord& now = s.records.this_group().charge;
  const ChargeRecord& last = s.records.last_group().charge;
  if (flag_on(s, 16) && differs(now, last, {50, 48}))
    return breaks(s, "CheckChargeBreak = True because the Onset Type or Date changed");
  if (flag_on(s, 17) && differs(now, last, {51}))
    return breaks(s, "CheckChargeBreak = True because Admission Date changed");
  if (flag_on(s, 18) && differs(now, last, {52}))
    return breaks(s, "CheckChargeBreak = True because Discharge Date changed");
  if (flag_on(s, 19) && differs(now, last, {58}))
    return breaks(s, "CheckChargeBreak = True because SendOPReport changed");
  if (flag_on(s, 20) && differs(now, last, {57}))
    return breaks(s, "CheckChargeBreak = True because AnesthesiaTimeUnit changed");
  if (flag_on(s, 21) && differs(now, last, {46}))
    return breaks(s, "CheckChargeBreak = True because Anethesia Type changed");
  if (flag_on(s, 22) && differs(now, last, {59}))
    return breaks(s, "CheckChargeBreak = True because CapitatedService changed");
  return false;
}

// Top records received since the last charge. An insurance whose provider
// identifier at the payer differs also needs a new billing-provider loop
// once the current claim is written.
bool top_records_changed(ClaimsRun& s) {
  const TopRecords& now = s.records.this_top;
  const TopRecords& last = s.records.last_top;
  bool changed = false;
  const auto saw = [&](const std::string& marker, std::string_view line) {
    if (marker.empty()) return;
    changed = true;
    WriteToLog(s, line);
  };
  saw(now.practice[0], "** CheckBreak saw that Practice changed");
  saw(now.submitter[0], "** CheckBreak saw that Submitter changed");
  saw(now.bprovider[0], "** CheckBreak saw that BProvider changed");
  saw(now.insurance[0], "** CheckBreak saw that Insurance changed");
  if (!now.insurance[0].empty()) {
    const std::string& option = last.calcpref[6];
    const std::size_t id_field = option != "0" && option != "3" && option != "4" ? 18 : 17;
    if (now.insurance[id_field] != last.insurance[id_field])
      s.claims.mbNeedNewProviderAfterThisClaim = true;
  }
  saw(now.patient[0], "** CheckBreak saw that Patient changed");
  saw(now.subscriber[0], "** CheckBreak saw that Subscriber changed");
  return changed;
}

}  // namespace

std::int16_t GetNextDetailIndex(ClaimsRun& s) {
  return detail::reporting_boundary(s, " GetNextDetailIndex() Error: ", [&] {
    const ClaimState& c = s.claims;
    std::int32_t i = 1;
    while (i <= c.detail_capacity && c.DETAILArray.at(static_cast<std::size_t>(i)).used == "Y") ++i;
    if (i > std::numeric_limits<std::int16_t>::max()) throw Fault::overflow();
    WriteToLog(s, "GetNextDetailIndex  index = " + vb_str(i));
    return static_cast<std::int16_t>(i);
  });
}

bool CheckChargeBreak(ClaimsRun& s) {
  return detail::reporting_boundary(s, " CheckChargeBreak() Error: ", [&] {
    WriteToLog(s, "CheckChargeBreak()");
    if (const std::optional<bool> decided = claim_limits(s)) return *decided;
    // A charge flagged in field 120 stays on its claim whatever else differs.
    if (s.records.this_group().charge[120] == "1" || s.records.last_group().charge[120] == "1")
      return false;
    return other_records_changed(s) || billing_fields_changed(s) || diagnoses_changed(s) ||
           service_details_changed(s);
  });
}

std::int16_t CheckBreak(ClaimsRun& s) {
  return detail::status_boundary(s, " CheckBreak() Error: ", [&]() -> std::int16_t {
    WriteToLog(s, "CheckBreak()");
    bool brk = top_records_changed(s);
    if (brk) {
      WriteToLog(s, " -- Checking Charge even though there's a top level break...");
      CheckChargeBreak(s);  // for the log only
    } else {
      WriteToLog(s, " -- Checking Charge to see if that causes a break...");
      brk = CheckChargeBreak(s);
    }
    if (!brk) return 0;
    WriteToLog(s, "CheckBreak() Thinks there is a charge break");
    return WriteClaim(s);
  });
}

}  // namespace klv
