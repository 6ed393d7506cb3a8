// FormatRecord: counts the host's records, opens the files on the first one,
// applies the test-claims window, and hands each record to its parser; at a
// charge's end ("6990") it runs break detection and adds the charge to the
// claim being built.
#include <cmath>
#include <string_view>

#include "claims/claims.h"
#include "component/component.h"
#include "component/component.h"
#include "records/records.h"

namespace klv {

namespace {

// Index of an extended-data record type in its slots, or -1.
int top_ext_slot(std::string_view type) {
  // The slot is the type's position in this list, so "5014" gives 2; any other type gives -1 and
  // dispatch falls through to the next case.
  static constexpr std::string_view kTypes[] = {"5010", "5012", "5014", "5016", "5018"};
  for (int i = 0; i < 5; ++i)
    if (type == kTypes[i]) return i;
  return -1;
}

// For example, "6020" gives 0 and "6010" gives 5.
int group_ext_slot(std::string_view type) {
  // Storage order of the group: "6020".."6028", then "6010".."6018".
  static constexpr std::string_view kTypes[] = {"6020", "6022", "6024", "6026", "6028",
                                                "6010", "6012", "6014", "6016", "6018"};
  for (int i = 0; i < 10; ++i)
    if (type == kTypes[i]) return i;
  return -1;
}

// calcpref[13] decides whether a facility record is parsed. "1" means never. "2" means only when
// the charge's PosCode is neither "11" nor "12". Any other value means always.
bool facility_wanted(RunState& s) {
  const std::string& option = s.records.this_top.calcpref[13];
  if (option == "1") return false;
  if (option == "2") {
    const std::string& pos = s.records.this_group().charge.PosCode();
    return pos != "11" && pos != "12";
  }
  return true;
}

// The charge's steps at its "6990" record.
std::int16_t end_of_charge(RunState& s) {
  // A charge that RefuseHeldCharge refuses ends here with 1, before it is counted.
  if (RefuseHeldCharge(s)) return 1;
  RecordState& r = s.records;
  const std::string& subscriber_options = r.this_top.subscriber[13];
  if (!subscriber_options.empty())
    r.this_group().charge.OptionCodes() += "~" + subscriber_options;
  ++s.host.giChargesCounted;
  // The first charge has nothing before it to compare against, so CheckBreak is skipped. After
  // that, a 3 from CheckBreak stops the charge before anything is copied.
  if (s.host.gbFirstCharge) {
    s.host.gbFirstCharge = false;
    WriteToLog(s, "1st Charge, not calling CheckBreak()");
  } else if (CheckBreak(s) == 3) {
    return 3;
  }
  // The copies to "last" have to come before the narrative cleanup and DealWithLastGroup, which
  // both work on the last group.
  CopyThisTopToLast(s);
  CopyThisGroupToLast(s);
  std::string& narrative = r.last_group().charge.Narrative();
  narrative = SquashAllPunctuation(Strip19FromNarrative(narrative), true, "", "");
  return DealWithLastGroup(s);
}

// Hands one record to its parser. Returns the parser's result.
std::int16_t dispatch(RunState& s, std::string_view type, const std::string& sRec) {
  RecordState& r = s.records;
  TopRecords& top = r.this_top;
  ChargeGroup& group = r.this_group();
  if (type == "1000") {
    const std::int16_t rc = ParsePracticeRec(s, sRec, top.practice);
    // The NPI is saved here so that each later "3000" record leaves top.practice[24] at the value
    // the last "1000" record gave it.
    s.host.saved_practice_npi = top.practice[24];
    return AdmitTopRecord(s, TopKind::Practice, rc);
  }
  if (type == "1050")
    return AdmitTopRecord(s, TopKind::Submitter, ParseSubmitterRec(s, sRec, top.submitter));
  if (type == "2000")
    return AdmitTopRecord(s, TopKind::BProvider, ParseBProviderRec(s, sRec, top.bprovider));
  if (type == "3000") {
    bool flag = false;
    const std::int16_t rc = ParseInsuranceRec(s, sRec, top.insurance, flag);
    top.practice[24] = s.host.saved_practice_npi;
    return AdmitTopRecord(s, TopKind::Insurance, rc);
  }
  if (type == "3100")
    return AdmitTopRecord(s, TopKind::CalcPref, ParseCalcPrefRec(s, sRec, top.calcpref));
  if (type == "3101")
    return AdmitTopRecord(s, TopKind::BreakPref, ParseBreakPrefRec(s, sRec, top.breakpref));
  if (type == "4000")
    return AdmitTopRecord(s, TopKind::Patient, ParsePatientRec(s, sRec, top.patient));
  if (type == "5000")
    return AdmitTopRecord(s, TopKind::Subscriber, ParseSubscriberRec(s, sRec, top.subscriber));
  if (const int slot = top_ext_slot(type); slot >= 0)
    return ParseExtDataRec(s, sRec, top.ext[static_cast<std::size_t>(slot)]);
  if (type == "6000") {
    // OpenCharge reports whether an unfinished charge was refused, and the group is emptied before
    // the new charge is parsed into it. A 3 marks the open charge as refused. A clean parse still
    // returns 1 when the earlier charge was refused.
    const bool unfinished_refused = OpenCharge(s);
    EmptyThisGroup(s);
    const std::int16_t rc = ParseChargeRec(s, sRec, group.charge);
    if (rc == 3) s.claims.admission.open_charge_refused = true;
    return rc == 0 && unfinished_refused ? 1 : rc;
  }
  if (const int slot = group_ext_slot(type); slot >= 0)
    return ParseExtDataRec(s, sRec, group.ext[static_cast<std::size_t>(slot)]);
  if (type == "6050") return ParseAmbulanceRec(s, sRec, group.ambulance);
  if (type == "6060") return ParseChiropractorRec(s, sRec, group.chiropractor);
  if (type == "6100") return ParseSProviderRec(s, sRec, group.sprovider);
  if (type == "6110") return ParseOProviderRec(s, sRec, group.oprovider);
  if (type == "6120") return ParseReferralRec(s, sRec, group.referral);
  if (type == "6130") return ParseOReferralRec(s, sRec, group.oreferral);
  if (type == "6200") return facility_wanted(s) ? ParseFacilityRec(s, sRec, group.facility) : 0;
  if (type == "6310" || type == "6320" || type == "6330") {
    // The second and third other insurances matter only when the billed
    // insurance comes after them.
    const double billing_index = val(group.charge.BillingInsIndex());
    // With a billing index of 2, both "6320" and "6330" are skipped; with 3, only "6330" is
    // skipped.
    const std::size_t slot = type == "6310" ? 0 : type == "6320" ? 1 : 2;
    if ((slot == 1 && !(billing_index > 2)) || (slot == 2 && !(billing_index > 3))) return 0;
    bool flag = false;
    return ParseOInsuranceRec(s, sRec, group.oins[slot], flag);
  }
  if (type == "6340") return ParseCustomFormRec(s, sRec, group);
  WriteToLog(s, "FormatRecord() - Didn't know the case type");
  return 0;
}

// The counter goes up before anything else, so only the record that makes it 1 opens the output
// file and sets log level 2 ahead of its own log lines.
std::int16_t format_record_steps(RunState& s, const std::string& strKey, const std::string& sRec) {
  HostState& h = s.host;
  ++h.glRecordsCounted;
  const bool first_record = h.glRecordsCounted == 1;
  if (first_record) {
    if (!HaveASCIIFilenm(s)) return 1;
    // Without its output file the batch cannot go on: stop it here rather
    // than report success and lose every claim.
    if (OpenASCIIout(s) == 3) return 3;
    here_is_a_message(s, "5", "2");
  }
  if (h.giLogLevel != 0) write_log_items(s, {vb_str(h.glRecordsCounted), strKey, sRec});
  WriteToLog(s, "FormatRecord()");
  // Once claims_counted reaches the window's end, each later record is still counted but returns 0
  // without being parsed.
  if (h.gbTestClaimsMode && h.giclaims_counted >= h.giTestClaims_Ending) {
    WriteToLog(s, "...ignoring, we already have testclaims_ending= " + vb_str(h.giTestClaims_Ending) +
                      " claims_counted= " + vb_str(h.giclaims_counted));
    return 0;
  }
  std::vector<std::string> key;
  SplitFields(strKey, key, "//");
  // The key needs at least 11 "//" fields. Field 10 is the record type, and field 3 of the first
  // key seeds the interchange control number.
  if (key.size() < 11) throw Fault::subscript();
  for (std::size_t i = 0; i < 11; ++i) h.key_fields[i] = key[i];
  const std::string& type = h.key_fields[10];
  if (first_record) {
    h.first_key_number = to_int16(val(h.key_fields[3]));
    s.x12.interchange_control_number = h.first_key_number;
    if (type != "1000") {
      queue_message(s, 3, "1st Record was not Practice Info (type:1000)");
      queue_message(s, 3, "Please call support for help");
      return 3;
    }
  }
  if (type == "6990") return end_of_charge(s);
  const std::int16_t rc = dispatch(s, type, sRec);
  // A 3 from a parser is reported as 1. Results from end_of_charge, and the first-record check,
  // pass through unchanged.
  return rc == 3 ? 1 : rc;
}

}  // namespace

// On an exception, a type-3 message with the fault number and description is queued. msErrorMsg
// gets the record count and the key, with only the first slash of each "//" made a space, so
// "A//B" reads "A /B".
std::int16_t format_record(RunState& s, const std::string& strKey, const std::string& sRec,
                           std::string& msErrorMsg) {
  s.host.queue.ClearMessageArray();
  try {
    return format_record_steps(s, strKey, sRec);
  } catch (const std::exception& e) {
    const Fault f = fault_from(e);
    queue_message(s, 3,
                  s.id.component_file() + " Had a problem in FormatRecord() Error:" + " " +
                      std::to_string(f.number()) + " " + f.description());
    std::string locator = strKey;
    for (std::size_t p = locator.find("//"); p != std::string::npos; p = locator.find("//", p + 2))
      locator[p] = ' ';
    msErrorMsg = "Record# " + vb_str(s.host.glRecordsCounted) + " Record Key: " + locator;
    return 3;
  }
}

}  // namespace klv
