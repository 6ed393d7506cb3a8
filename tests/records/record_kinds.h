// Every record kind as the tests drive it: its parser into the This side, its
// members, the fewest fields it takes and the caption of its fault message.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "records/records.h"

namespace klv::test {

struct Kind {
  std::string name;
  std::size_t mandatory;  // fields a record of the kind needs at least
  std::size_t total;      // fields the kind defines
  std::string caption;
  std::map<std::size_t, std::string> base;  // fields every test record of the kind carries
  std::function<std::int16_t(RunState&, const std::string&)> parse;
  std::function<std::span<const std::string>(RunState&)> fields;
};

inline const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = [] {
    auto top = [](auto member) {
      return [member](RunState& s) -> std::span<const std::string> { return (s.records.this_top.*member).f; };
    };
    auto grp = [](auto member) {
      return [member](RunState& s) -> std::span<const std::string> { return (s.records.this_group.*member).f; };
    };
    std::vector<Kind> k;
    k.push_back({"Practice", 21, 44, " ParsePracticeRec() Error: ", {},
                 [](RunState& s, const std::string& r) { return ParsePracticeRec(s, r, s.records.this_top.practice); },
                 top(&TopRecords::practice)});
    k.push_back({"Submitter", 30, 35, " ParseSubmitterRec() Error: ", {},
                 [](RunState& s, const std::string& r) { return ParseSubmitterRec(s, r, s.records.this_top.submitter); },
                 top(&TopRecords::submitter)});
    k.push_back({"BProvider", 33, 54, " ParseBProviderRec()   Error: ", {},
                 [](RunState& s, const std::string& r) { return ParseBProviderRec(s, r, s.records.this_top.bprovider); },
                 top(&TopRecords::bprovider)});
    k.push_back({"Insurance", 33, 68, " ParseInsuranceRec()   Error: ", {},
                 [](RunState& s, const std::string& r) {
                   bool flag = false;
                   return ParseInsuranceRec(s, r, s.records.this_top.insurance, flag);
                 },
                 top(&TopRecords::insurance)});
    k.push_back({"CalcPref", 12, 15, " ParseCalcPrefRec()  Error: ", {},
                 [](RunState& s, const std::string& r) { return ParseCalcPrefRec(s, r, s.records.this_top.calcpref); },
                 top(&TopRecords::calcpref)});
    k.push_back({"BreakPref", 25, 25, " ParseBreakPrefRec()   Error: ", {},
                 [](RunState& s, const std::string& r) { return ParseBreakPrefRec(s, r, s.records.this_top.breakpref); },
                 top(&TopRecords::breakpref)});
    k.push_back({"Patient", 50, 53, " ParsePatientRec()  Error: ", {},
                 [](RunState& s, const std::string& r) { return ParsePatientRec(s, r, s.records.this_top.patient); },
                 top(&TopRecords::patient)});
    k.push_back({"Subscriber", 65, 67, " ParseSubscriber()  Error: ", {},
                 [](RunState& s, const std::string& r) { return ParseSubscriberRec(s, r, s.records.this_top.subscriber); },
                 top(&TopRecords::subscriber)});
    k.push_back({"Charge", 102, 150, " ParseChargeRec() Error: ", {{53, "01/15/2026"}},
                 [](RunState& s, const std::string& r) { return ParseChargeRec(s, r, s.records.this_group.charge); },
                 grp(&ChargeGroup::charge)});
    k.push_back({"Ambulance", 22, 36, " ParseAmbulanceRec() Error: ", {},
                 [](RunState& s, const std::string& r) { return ParseAmbulanceRec(s, r, s.records.this_group.ambulance); },
                 grp(&ChargeGroup::ambulance)});
    k.push_back({"Chiropractor", 18, 18, " ParseChiropractorRec() Error: ", {},
                 [](RunState& s, const std::string& r) {
                   return ParseChiropractorRec(s, r, s.records.this_group.chiropractor);
                 },
                 grp(&ChargeGroup::chiropractor)});
    k.push_back({"SProvider", 32, 46, " ParseSProviderRec() Error: ", {},
                 [](RunState& s, const std::string& r) { return ParseSProviderRec(s, r, s.records.this_group.sprovider); },
                 grp(&ChargeGroup::sprovider)});
    k.push_back({"OProvider", 40, 56, " ParseOProviderRec() Error: ", {{39, "1"}},
                 [](RunState& s, const std::string& r) { return ParseOProviderRec(s, r, s.records.this_group.oprovider); },
                 grp(&ChargeGroup::oprovider)});
    k.push_back({"Referral", 38, 54, " ParseReferralRec() Error: ", {{37, "1"}},
                 [](RunState& s, const std::string& r) { return ParseReferralRec(s, r, s.records.this_group.referral); },
                 grp(&ChargeGroup::referral)});
    k.push_back({"OReferral", 40, 56, " ParseOReferralRec()  Error: ", {{39, "1"}},
                 [](RunState& s, const std::string& r) { return ParseOReferralRec(s, r, s.records.this_group.oreferral); },
                 grp(&ChargeGroup::oreferral)});
    k.push_back({"Facility", 18, 31, " ParseFacilityRec() Error: ", {},
                 [](RunState& s, const std::string& r) { return ParseFacilityRec(s, r, s.records.this_group.facility); },
                 grp(&ChargeGroup::facility)});
    k.push_back({"OInsurance", 78, 89, " ParseOInsuranceRec() Error: ", {},
                 [](RunState& s, const std::string& r) {
                   bool flag = false;
                   return ParseOInsuranceRec(s, r, s.records.this_group.oins[0], flag);
                 },
                 [](RunState& s) -> std::span<const std::string> { return s.records.this_group.oins[0].f; }});
    return k;
  }();
  return all;
}

inline const Kind& kind(const std::string& name) {
  for (const Kind& k : kinds())
    if (k.name == name) return k;
  throw std::invalid_argument("no record kind " + name);
}

inline std::vector<std::string> kind_names() {
  std::vector<std::string> names;
  for (const Kind& k : kinds()) names.push_back(k.name);
  return names;
}

}  // namespace klv::test
