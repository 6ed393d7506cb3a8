// The two generations of input records: the This side that the parsers fill
// and the Last side that the claim writers read. At every charge's end the
// received This records replace their Last counterparts and raise the NeedNew
// flags that steer the envelopes; then the This side is emptied.
#include <array>
#include <chrono>
#include <cstddef>
#include <utility>

#include "claims/claims.h"
#include "frame/frame.h"
#include "records/records.h"
#include "refdata/refdata.h"

namespace klv {

namespace {

// Field 0 of a top record marks it as received.
template <class Record>
bool received(const Record& r) {
  return !r.f[0].empty();
}

void blank_presence_markers(TopRecords& top) {
  top.practice[0].clear();
  top.submitter[0].clear();
  top.bprovider[0].clear();
  top.insurance[0].clear();
  top.calcpref[0].clear();
  top.breakpref[0].clear();
  top.patient[0].clear();
  top.subscriber[0].clear();
  for (ExtDataRecord& ext : top.ext) ext.clear();
}

void clear_group(ClaimsRun& s, ChargeGroup& group) {
  group.charge.clear();
  for (ExtDataRecord& ext : group.ext) ext.clear();
  group.ambulance.clear();
  group.chiropractor.clear();
  group.sprovider.clear();
  group.oprovider.clear();
  group.referral.clear();
  WriteToLog(s, ">> ClearReferralStruct()   Referral is now empty");
  group.oreferral.clear();
  group.facility.clear();
  for (OInsuranceRecord& oins : group.oins) oins.clear();
  group.forms.Empty_Me();  // a new, empty collection; its storage is reused
  group.form_text_dropped.clear();
}

template <class Record>
bool copy_if_received(const Record& from, Record& to) {
  if (!received(from)) return false;
  to = from;
  return true;
}

// A received Patient record starts a new patient unless it carries the
// same account number as the patient in force.
bool starts_new_patient(const PatientRecord& now, const PatientRecord& last) {
  if (!received(now)) return false;
  const std::string account = trim(now[1]);
  return account.empty() || account != trim(last[1]);
}

void log_need_new_flags(ClaimsRun& s) {
  if (!log_detailed(s)) return;
  const ClaimState& c = s.claims;
  if (c.NeedNewPractice) WriteToLog(s, " ** NeedNewPractice");
  if (c.NeedNewSubmitter) WriteToLog(s, " ** NeedNewSubmitter");
  if (c.NeedNewProvider) WriteToLog(s, " ** NeedNewProvider");
  if (c.NeedNewInsurance) WriteToLog(s, " ** NeedNewInsurance");
  if (c.NeedNewPatient) WriteToLog(s, " ** NeedNewPatient");
  if (c.NeedNewSubscriber) WriteToLog(s, " ** NeedNewSubscriber");
}

}  // namespace

void EmptyThisTop(ClaimsRun& s) {
  WriteToLog(s, "EmptyThisTop()");
  blank_presence_markers(s.records.this_top);
}

void EmptyLastTop(ClaimsRun& s) {
  WriteToLog(s, "EmptyLastTop()");
  blank_presence_markers(s.records.last_top);
}

void EmptyThisGroup(ClaimsRun& s) {
  WriteToLog(s, "EmptyThisGroup()");
  clear_group(s, s.records.this_group());
}

void EmptyLastGroup(ClaimsRun& s) {
  WriteToLog(s, "EmptyLastGroup()");
  clear_group(s, s.records.last_group());
}

void CopyThisTopToLast(ClaimsRun& s) {
  WriteToLog(s, "CopyThisTopToLast()");
  TopRecords& now = s.records.this_top;
  TopRecords& last = s.records.last_top;
  ClaimState& c = s.claims;
  if (copy_if_received(now.practice, last.practice)) c.NeedNewPractice = true;
  if (copy_if_received(now.submitter, last.submitter)) c.NeedNewSubmitter = true;
  if (copy_if_received(now.bprovider, last.bprovider)) c.NeedNewProvider = true;
  if (copy_if_received(now.insurance, last.insurance)) {
    c.NeedNewInsurance = true;
    // The insurance may bill under another practice NPI than the claim's.
    if (now.practice[24] != last.practice[24]) last.practice[24] = now.practice[24];
  }
  copy_if_received(now.calcpref, last.calcpref);
  copy_if_received(now.breakpref, last.breakpref);
  // Patient-level extended data belong to their patient: a new patient keeps
  // only the slots sent with it, never the values of the one before.
  if (starts_new_patient(now.patient, last.patient)) {
    for (std::size_t slot = 0; slot < last.ext.size(); ++slot) {
      if (!now.ext[slot].ExtKey.empty() || last.ext[slot].ExtKey.empty()) continue;
      static constexpr std::array<std::string_view, 5> kTypes{"5010", "5012", "5014", "5016", "5018"};
      WriteToLog(s, "CopyThisTopToLast: new patient, extended data " + std::string(kTypes[slot]) +
                        " of the patient before emptied");
      last.ext[slot].clear();
    }
  }
  if (copy_if_received(now.patient, last.patient)) c.NeedNewPatient = true;
  if (copy_if_received(now.subscriber, last.subscriber)) c.NeedNewSubscriber = true;
  // Slots of "5010", "5012", "5014", "5016", "5018", taken in the order the
  // host's layout lists them.
  static constexpr std::array<std::size_t, 5> kExtOrder{4, 0, 3, 2, 1};
  for (std::size_t slot : kExtOrder)
    if (!now.ext[slot].ExtKey.empty()) last.ext[slot] = now.ext[slot];
  if (c.NeedNewInsurance) {
    using namespace std::chrono;
    FetchNPILegacyDates(s, last.insurance[2], last.insurance[1],
                        year_month_day{year{1900}, January, day{1}});
  }
  log_need_new_flags(s);
  EmptyThisTop(s);
}

void CopyThisGroupToLast(ClaimsRun& s) {
  RecordState& r = s.records;
  WriteToLog(s, "CopyThisGroupToLast()");
  // The old last group is emptied right after, so swapping is a copy.
  r.swap_groups();
  r.gsLastFollowed = r.gsThisFollowed;
  r.gbLastFollowed = r.gbThisFollowed;
  WriteToLog(s, "**CopyThisGroupToLast - LastFollowed and This-Followed are both: " +
                    vb_bool(r.gbThisFollowed));
  WriteToLog(s, "g_ThisGroup Copied to Last");
  EmptyThisGroup(s);
}

}  // namespace klv
