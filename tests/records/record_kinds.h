// Every record kind as the tests drive it: its parser into the This side, its
// members, the fewest fields it takes and the caption of its fault message.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "records/records.h"

namespace klv::test {

struct Kind {
  std::string name;
  std::size_t mandatory;  // fields a record of the kind needs at least
  std::size_t total;      // fields the kind defines
  std::string caption;
  std::map<std::size_t, std::string> base;  // fields every test record of the kind carries
  std::function<std::int16_t(RecordsRun&, const std::string&)> parse;
  std::function<std::span<const std::string>(RecordsRun&)> fields;
};

// A kind whose record lives in member `slot` of the This top records or of
// the current charge group.
template <class Side, class Rec>
Kind make_kind(std::string name, std::size_t mandatory, std::size_t total, std::string caption,
               std::int16_t (*parse)(RecordsRun&, const std::string&, Rec&), Rec Side::*slot,
               std::map<std::size_t, std::string> base = {}) {
  auto record = [slot](RecordsRun& s) -> Rec& {
    if constexpr (std::is_same_v<Side, TopRecords>)
      return s.records.this_top.*slot;
    else
      return s.records.this_group().*slot;
  };
  return {std::move(name), mandatory, total, std::move(caption), std::move(base),
          [parse, record](RecordsRun& s, const std::string& r) { return parse(s, r, record(s)); },
          [record](RecordsRun& s) -> std::span<const std::string> { return record(s).f; }};
}

// The insurance parsers as the dispatcher calls them: with the flag False.
inline std::int16_t parse_insurance(RecordsRun& s, const std::string& r, InsuranceRecord& rec) {
  bool flag = false;
  return ParseInsuranceRec(s, r, rec, flag);
}

inline const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = [] {
    using T = TopRecords;
    using G = ChargeGroup;
    std::vector<Kind> k{
        make_kind("Practice", 21, 44, " ParsePracticeRec() Error: ", ParsePracticeRec, &T::practice),
        make_kind("Submitter", 30, 35, " ParseSubmitterRec() Error: ", ParseSubmitterRec, &T::submitter),
        make_kind("BProvider", 33, 54, " ParseBProviderRec()   Error: ", ParseBProviderRec, &T::bprovider),
        make_kind("Insurance", 33, 68, " ParseInsuranceRec()   Error: ", parse_insurance, &T::insurance),
        make_kind("CalcPref", 12, 15, " ParseCalcPrefRec()  Error: ", ParseCalcPrefRec, &T::calcpref),
        make_kind("BreakPref", 25, 25, " ParseBreakPrefRec()   Error: ", ParseBreakPrefRec, &T::breakpref),
        make_kind("Patient", 50, 53, " ParsePatientRec()  Error: ", ParsePatientRec, &T::patient),
        make_kind("Subscriber", 65, 67, " ParseSubscriber()  Error: ", ParseSubscriberRec, &T::subscriber),
        make_kind("Charge", 102, 150, " ParseChargeRec() Error: ", ParseChargeRec, &G::charge, {{53, "01/15/2026"}}),
        make_kind("Ambulance", 22, 36, " ParseAmbulanceRec() Error: ", ParseAmbulanceRec, &G::ambulance),
        make_kind("Chiropractor", 18, 18, " ParseChiropractorRec() Error: ", ParseChiropractorRec,
                  &G::chiropractor),
        make_kind("SProvider", 32, 46, " ParseSProviderRec() Error: ", ParseSProviderRec, &G::sprovider),
        make_kind("OProvider", 40, 56, " ParseOProviderRec() Error: ", ParseOProviderRec, &G::oprovider,
                  {{39, "1"}}),
        make_kind("Referral", 38, 54, " ParseReferralRec() Error: ", ParseReferralRec, &G::referral, {{37, "1"}}),
        make_kind("OReferral", 40, 56, " ParseOReferralRec()  Error: ", ParseOReferralRec, &G::oreferral,
                  {{39, "1"}}),
        make_kind("Facility", 18, 31, " ParseFacilityRec() Error: ", ParseFacilityRec, &G::facility)};
    // The first other-insurance slot is an array element, not a member.
    Kind oins{"OInsurance", 78, 89, " ParseOInsuranceRec() Error: ", {},
              [](RecordsRun& s, const std::string& r) {
                bool flag = false;
                return ParseOInsuranceRec(s, r, s.records.this_group().oins[0], flag);
              },
              [](RecordsRun& s) -> std::span<const std::string> { return s.records.this_group().oins[0].f; }};
    k.push_back(std::move(oins));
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
