// Refused records and the charges that depend on them. A charge is billed
// only with the practice, submitter, billing provider, insurance,
// preferences, patient and subscriber it was sent under: when one of those
// records is refused, the charges after it are refused with it (each named in
// a message to the host) until an accepted record of that kind arrives.
// Without this, the This side would keep the previous record and the next
// patient's charges would be billed under the previous patient.
//
// The same holds for a charge whose own record was refused, for an
// end-of-charge record without a charge, and for a charge that is still open
// when the next charge or the end of input arrives: each is named, never
// dropped or billed without a word.
#include <string>
#include <string_view>

#include "claims/claims.h"
#include "frame/frame.h"
#include "records/records.h"

namespace klv {

namespace {

constexpr std::string_view kKindNames[kTopKinds] = {"Practice",  "Submitter", "BProvider",
                                                    "Insurance", "CalcPref",  "BreakPref",
                                                    "Patient",   "Subscriber"};

std::size_t index(TopKind kind) { return static_cast<std::size_t>(kind); }

// The presence marker (field 0) of a top-level record of the This side.
std::string& presence_marker(TopRecords& top, TopKind kind) {
  switch (kind) {
    case TopKind::Practice: return top.practice[0];
    case TopKind::Submitter: return top.submitter[0];
    case TopKind::BProvider: return top.bprovider[0];
    case TopKind::Insurance: return top.insurance[0];
    case TopKind::CalcPref: return top.calcpref[0];
    case TopKind::BreakPref: return top.breakpref[0];
    case TopKind::Patient: return top.patient[0];
    case TopKind::Subscriber: return top.subscriber[0];
  }
  throw Fault::invalid_call();
}

// "Patient (record 7), Subscriber (record 8)": the refused records that hold
// the charges back; empty when none does.
std::string held_by(const ChargeAdmission& a) {
  std::string list;
  for (std::size_t k = 0; k < kTopKinds; ++k) {
    if (a.refused_at[k] == 0) continue;
    if (!list.empty()) list += ", ";
    list += std::string(kKindNames[k]) + " (record " + std::to_string(a.refused_at[k]) + ")";
  }
  return list;
}

// "record 9, account A1001, 01/05/2026, 99213": the open charge as the
// office finds it in its batch; empty values are left out.
std::string charge_label(ClaimsRun& s) {
  ChargeRecord& charge = s.records.this_group().charge;
  std::string label = "record " + std::to_string(s.claims.admission.open_charge);
  for (const std::string& piece : {"account " + trim(s.records.this_top.patient[1]),
                                   trim(charge.FromDate()), trim(charge.ProcedureCode())}) {
    if (!piece.empty() && piece != "account ") label += ", " + piece;
  }
  return label;
}

// Tells the host (type 1) and the log.
void tell(ClaimsRun& s, std::string text) {
  write_log_items(s, {"REFUSED", text});
  queue_message(s, 1, std::move(text));
}

// Refuses the open charge: the host is told why, the This group is emptied
// and no charge is open any more.
void refuse_open_charge(ClaimsRun& s, std::string_view reason) {
  ChargeAdmission& a = s.claims.admission;
  tell(s, "Charge not billed (" + charge_label(s) + "): " + std::string(reason));
  ++a.charges_refused;
  EmptyThisGroup(s);
  a.open_charge = 0;
  a.open_charge_refused = false;
}

}  // namespace

std::int16_t AdmitTopRecord(ClaimsRun& s, TopKind kind, std::int16_t parse_result) {
  ChargeAdmission& a = s.claims.admission;
  std::string& marker = presence_marker(s.records.this_top, kind);
  const std::int32_t record = s.host.glRecordsCounted;
  if (parse_result != 3 && !marker.empty()) {
    a.refused_at[index(kind)] = 0;
    return parse_result;
  }
  if (parse_result != 3) {
    queue_message(s, 3,
                  std::string(kKindNames[index(kind)]) + " record refused (record " +
                      std::to_string(record) + "): its presence marker (field 0) is empty");
  }
  // A refused record never reaches the Last side, whatever it had filled in.
  marker.clear();
  a.refused_at[index(kind)] = record;
  WriteToLog(s, std::string(kKindNames[index(kind)]) +
                    " record refused: the charges after it wait for an accepted one");
  return 3;
}

bool OpenCharge(ClaimsRun& s) {
  ChargeAdmission& a = s.claims.admission;
  bool refused = false;
  if (a.open_charge != 0) {
    refuse_open_charge(s, "a new Charge record (record " + std::to_string(s.host.glRecordsCounted) +
                              ") came before its end-of-charge record (6990)");
    refused = true;
  }
  a.open_charge = s.host.glRecordsCounted;
  a.open_charge_refused = false;
  return refused;
}

bool RefuseHeldCharge(ClaimsRun& s) {
  ChargeAdmission& a = s.claims.admission;
  if (a.open_charge == 0) {
    tell(s, "End of charge (record " + std::to_string(s.host.glRecordsCounted) +
                ") without a Charge record (6000): nothing billed");
    EmptyThisGroup(s);
    return true;
  }
  if (a.open_charge_refused) {
    refuse_open_charge(s, "its Charge record was refused");
    return true;
  }
  if (const std::string held = held_by(a); !held.empty()) {
    refuse_open_charge(s, "records it depends on were refused: " + held);
    return true;
  }
  a.open_charge = 0;
  return false;
}

void ReportChargesNotBilled(ClaimsRun& s) {
  ChargeAdmission& a = s.claims.admission;
  if (a.open_charge != 0)
    refuse_open_charge(s, "the batch ended before its end-of-charge record (6990)");
  if (a.charges_refused == 1) tell(s, "1 charge of this batch was not billed");
  if (a.charges_refused > 1)
    tell(s, std::to_string(a.charges_refused) + " charges of this batch were not billed");
}

}  // namespace klv
