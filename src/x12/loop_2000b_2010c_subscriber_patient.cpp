// Loops 2000B (subscriber level), 2010BA (subscriber name), 2010BB (payer
// name), 2000C and 2010CA (patient), the code tables they share with the
// other-subscriber loops, and the segment helpers the loops share (namespace
// loops: addresses, dates, references, identifiers).
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "frame/frame.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

// ---- helpers shared by the loops --------------------------------------------

namespace loops {

// Converts the host date with DateToCCYYMMDD and passes the result through element; callers trim
// it and treat an empty result as no date.
std::string date8(std::string host_date) { return element(DateToCCYYMMDD(host_date)); }

// An empty country, "1.0" and "USA" count as domestic, and any other non-empty value is foreign;
// for example, "CAN" gives true.
bool foreign_country(std::string_view country) {
  return !country.empty() && country != "1.0" && country != "USA";
}

// The second address line is appended only when with_line2 is set, so a one-line address ends
// without a trailing separator.
std::string n3_segment(std::string_view line1, std::string_view line2, bool with_line2) {
  std::string seg = "N3*";
  seg += line1;
  if (with_line2) {
    seg += '*';
    seg += line2;
  }
  return seg;
}

std::string n4_segment(std::string_view city, std::string_view state, std::string_view zip,
                       std::string_view country) {
  std::string seg = "N4*" + std::string(city) + "*" + std::string(state) + "*" + std::string(zip);
  // The country goes out as the fourth N4 element only when it is foreign; for example, Atlanta,
  // GA, 30301, USA gives N4*Atlanta*GA*30301.
  if (foreign_country(country)) {
    seg += '*';
    seg += country;
  }
  return seg;
}

// A non-zero cut_to shortens each line with element(v, cut_to), while zero trims the element
// instead; a blank first line suppresses N3 entirely, and a blank second line drops its element.
void put_n3(SegmentRun& run, std::string_view line1, std::string_view line2, std::size_t cut_to) {
  auto prepare = [cut_to](std::string_view v) {
    return cut_to ? element(v, cut_to) : trim(element(v));
  };
  const std::string first = prepare(line1);
  if (first.empty()) return;
  const std::string second = prepare(line2);
  run.put(n3_segment(first, second, !second.empty()));
}

// Writes an N4 on every call, even when all parts are blank; put_address is what skips N3 and N4
// together for a blank street.
void put_n4(SegmentRun& run, std::string_view city, std::string_view state, std::string_view zip,
            std::string_view country) {
  run.put(n4_segment(trim(element(city)), trim(element(state)), trim(element(zip)),
                     trim(element(country))));
}

void put_address(SegmentRun& run, std::string_view line1, std::string_view line2,
                 std::size_t cut_to, std::string_view city, std::string_view state,
                 std::string_view zip, std::string_view country) {
  // Checks the street line here so that N3 and N4 are either both written or both skipped.
  if (trim(element(line1)).empty()) return;
  put_n3(run, line1, line2, cut_to);
  put_n4(run, city, state, zip, country);
}

// Reads a location at offsets from first: the name, then two street lines, city, state and
// country, with the ZIP at its own index; for example, first 30 and zip 23 read a[30] to a[35] and
// a[23].
void put_ambulance_location(SegmentRun& run, const AmbulanceRecord& a, std::string_view entity,
                            std::size_t first, std::size_t zip) {
  const std::string name = element(a[first], 60);
  if (name.empty()) return;
  run.put("NM1*" + std::string(entity) + "*2*" + name);
  put_n3(run, a[first + 1], a[first + 2], 50);
  put_n4(run, a[first + 3], a[first + 4], a[zip], a[first + 5]);
}

// Writes nothing when the date does not convert, so no DTP goes out with an empty date.
void put_date(SegmentRun& run, std::string_view qualifier, const std::string& host_date) {
  const std::string d = trim(date8(host_date));
  if (!d.empty()) run.put("DTP*" + std::string(qualifier) + "*D8*" + d);
}

void put_ref(SegmentRun& run, std::string_view qualifier, std::string_view value) {
  const std::string v = trim(element(value));
  if (!v.empty()) run.put("REF*" + std::string(qualifier) + "*" + v);
}

// The order of the table decides the result, not the token's position in the string; for example,
// "~MC14~MC10~" gives "12" in MedicareSecondaryPayerType because ~MC10~ comes first in its table.
std::string first_token_code(std::string_view tokens, std::initializer_list<TokenCode> table) {
  for (const TokenCode& t : table)
    if (tokens.find(t.token) != std::string_view::npos) return std::string(t.code);
  return {};
}

// Returns a ready "*qualifier*value" suffix that callers append to an NM1; a blank id returns
// nothing, so the segment ends without a qualifier.
std::string id_pair(std::string_view qualifier, std::string_view id) {
  const std::string v = trim(element(id));
  return v.empty() ? std::string() : "*" + std::string(qualifier) + "*" + v;
}

// A blank payer id becomes "00000".
std::string other_payer_id(const OInsuranceRecord& payer) {
  const std::string id = trim(element(payer[2]));
  return id.empty() ? std::string("00000") : id;
}

// Formats to four decimals, then strips trailing zeros and the dot: 12.5 becomes "12.5000" and
// then "12.5", 3.0 becomes "3", and -0.00001 becomes "-0", which is returned as "0"; an infinite
// or NaN value throws an overflow fault.
std::string decimal_text(double value) {
  if (!std::isfinite(value)) throw Fault::overflow();
  std::string t = fmt::format("{:.4f}", value);
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  return t == "-0" ? "0" : t;
}

double payer_sequence(const WriterRun& s) {
  return val(s.records.last_group().charge.f[70]);  // BillingInsIndex
}

// Any value outside 1 to 4, NaN included because its comparisons fail, gives 0, which
// PayerResponsibilityCode turns into "U"; 2.4 rounds to 2.
std::int32_t billed_payer_position(const WriterRun& s) {
  const double sequence = payer_sequence(s);
  if (!(sequence >= 1 && sequence <= 4)) return 0;
  return static_cast<std::int32_t>(std::nearbyint(sequence));
}

// A street line and a city are always required.
bool address_complete(std::string_view line1, std::string_view city, std::string_view state,
                      std::string_view zip, std::string_view country) {
  const auto given = [](std::string_view v) { return !trim(element(v)).empty(); };
  if (!given(line1) || !given(city)) return false;
  // The guide asks for the state and ZIP of a US or Canadian address; a
  // foreign address names its country instead.
  return foreign_country(trim(element(country))) || (given(state) && given(zip));
}

}  // namespace loops

// ---- code tables -----------------------------------------------------------

std::string RelationshipCode(std::string_view r) {
  // Applied in order; a later match overrides an earlier one.
  std::string code = "21";
  // Every test runs and the last match wins; for example, "HUS" gives "01" and nothing later
  // changes it.
  if (r == "HUS" || r == "WIF") code = "01";
  if (r == "STP") code = "17";
  if (r == "SLF") code = "18";
  // This is a substring search, so "SO" first matches "~SON~" and gets "19" before the "SO" test
  // sets "29"; an empty r also matches here and is set back to "21" further down.
  if (std::string_view("~SON~DAU~CNR~EMM~FOS~GC~AC~").find(r) != std::string_view::npos) code = "19";
  if (r == "MTH") code = "32";
  if (r == "FTH") code = "33";
  if (r == "EE") code = "20";
  if (r == "SO") code = "29";
  if (r == "OD") code = "39";
  if (r == "CD") code = "40";
  if (r == "LP") code = "53";
  if (r.empty()) code = "21";
  if (r == "OTH") code = "G8";
  return code;
}

namespace {

// Any code outside the allowed list falls back to "21"; for example, "SLF" maps to "18", which the
// patient list does not allow, so it becomes "21".
std::string narrowed(std::string code, std::initializer_list<std::string_view> allowed) {
  return std::find(allowed.begin(), allowed.end(), code) != allowed.end() ? code : "21";
}

}  // namespace

std::string PatientRelationshipCode(std::string_view r) {
  return narrowed(RelationshipCode(r), {"01", "19", "20", "21", "39", "40", "G8"});
}

std::string OtherSubscriberRelationshipCode(std::string_view r) {
  return narrowed(RelationshipCode(r), {"01", "18", "19", "20", "21", "39", "40", "53", "G8"});
}

// Position 3 gives "T" and position 11 gives "H"; 0 or 12 gives "U".
std::string PayerResponsibilityCode(std::int32_t position) {
  // Primary, secondary, tertiary, then payer responsibility four to eleven.
  static constexpr std::string_view kCodes = "PSTABCDEFGH";
  if (position < 1 || position > static_cast<std::int32_t>(kCodes.size())) return "U";
  return std::string(1, kCodes[static_cast<std::size_t>(position - 1)]);
}

// Any plan type not listed here gives "ZZ".
std::string ClaimFilingIndicator(std::string_view t) {
  if (t == "PPO") return "12";
  if (t == "BCS") return "BL";
  if (t == "CHA" || t == "CHS") return "CH";
  if (t == "CI") return "CI";
  if (t == "HMO") return "HM";
  if (t == "MCA") return "MC";
  if (t == "MCR") return "MB";
  if (t == "WCI") return "WC";
  return "ZZ";
}

std::string MedicareSecondaryPayerType(std::string_view tokens) {
  std::string code = loops::first_token_code(
      tokens, {{"~MC10~", "12"}, {"~MC11~", "13"}, {"~MC13~", "14"}, {"~MC14~", "15"},
               {"~MC15~", "16"}, {"~MC17~", "41"}, {"~MC18~", "42"}, {"~MC16~", "43"}});
  // When no token matches, the code is "47".
  return code.empty() ? "47" : code;
}

// ---- 2000B, 2010BA, 2010BB, 2000C/2010CA ------------------------------------

namespace {

// The birth date for DMG02: the first non-empty of the given host dates as
// CCYYMMDD, "00000000" when all are empty.
std::string birth_date(std::initializer_list<const std::string*> dates) {
  // The order of the pointers sets the priority; the subscriber loop passes its own birth date
  // before the patient's.
  for (const std::string* d : dates) {
    std::string v = trim(loops::date8(*d));
    if (!v.empty()) return v;
  }
  return "00000000";
}

// A blank gender is sent as "U".
std::string gender_or_u(const std::string& g) {
  std::string v = trim(element(g));
  return v.empty() ? "U" : v;
}

// DMG of a subscriber who is the patient (2010BA) or of a patient (2010CA);
// a birth date of 00000000 is sent as the host gave none, and the host hears
// that the payer will reject it.
void put_demographics(loops::SegmentRun& run, WriterRun& s, std::string_view whose,
                      std::initializer_list<const std::string*> dates, const std::string& gender) {
  // Once an earlier write of the run has failed, no DMG is added.
  if (!run.ok()) return;
  const std::string born = birth_date(dates);
  // The warning goes to the host, but the DMG is still written with the zero date.
  if (born == "00000000")
    warn_claim(s, "the " + std::string(whose) + " has no birth date (DMG*D8*00000000 sent)");
  run.put("DMG*D8*" + born + "*" + gender_or_u(gender));
}

}  // namespace

// Any relationship other than "SLF", including an empty one, counts as having a patient level
// below.
bool patient_level_follows(const WriterRun& s) {
  return s.records.last_top.subscriber[15] != "SLF";
}

std::int16_t WriteSubscriber(WriterRun& s) {
  try {
    WriteToLog(s, "@@ Writing Subscriber  LOOP 2000B ");
    const auto& sub = s.records.last_top.subscriber;
    const auto& ins = s.records.last_top.insurance;
    const std::string& relationship = sub[15];
    const std::string& ins_type = ins[19];
    const std::string& sequence_text = s.records.last_group().charge.f[70];

    // The counter is raised before it is used, and the new value is kept in subscriber_hl so that
    // WritePatient can name it as its parent.
    ++s.x12.hl_counter;
    const std::string hl04 = patient_level_follows(s) ? "1" : "0";
    loops::SegmentRun run(s);
    run.put("HL*" + std::to_string(s.x12.hl_counter) + "*" + std::to_string(s.x12.parent_hl) +
            "*22*" + hl04);
    s.x12.subscriber_hl = s.x12.hl_counter;

    // SBR05 is filled only for Medicare when the billed sequence text is not exactly "1".
    const std::string sbr05 = ins_type == "MCR" && sequence_text != "1"
                                  ? MedicareSecondaryPayerType(s.claims.mClaim.note)
                                  : "";
    // Builds SBR01 responsibility, SBR02 "18" only for self, SBR03 from sub[6], SBR05, then three
    // empty elements before SBR09, the filing indicator.
    run.put("SBR*" + PayerResponsibilityCode(loops::billed_payer_position(s)) + "*" +
            (relationship == "SLF" ? "18" : "") + "*" + element(sub[6]) + "**" + sbr05 +
            "****" + ClaimFilingIndicator(ins_type));
    return run.result();
  } catch (const std::exception& e) {
    // Any exception becomes a queued fault and its return code instead of escaping the writer.
    return queue_fault(s, " WriteSubscriber() Error: ", e);
  }
}

std::int16_t WriteSubscriberName(WriterRun& s) {
  try {
    WriteToLog(s, "@@ Writing SubscriberName  LOOP 2010BA ");
    const auto& sub = s.records.last_top.subscriber;
    const bool self = sub[15] == "SLF";
    loops::SegmentRun run(s);
    // The member id joins sub[4] and sub[5] under qualifier MI, and each name part is cut to its
    // element length.
    run.put("NM1*IL*1*" + element(sub[19], 35) + "*" + element(sub[18], 25) + "*" +
            element(sub[20], 25) + "**" + element(sub[21], 10) +
            loops::id_pair("MI", sub[4] + sub[5]));
    // The street and demographics go out only when the subscriber is the patient, but N4 is
    // written in every case.
    if (self) loops::put_n3(run, sub[46], sub[47], 55);
    loops::put_n4(run, sub[48], sub[49], sub[50], sub[65]);
    if (self)
      put_demographics(run, s, "subscriber", {&sub[23], &s.records.last_top.patient[8]}, sub[25]);
    return run.result();
  } catch (const std::exception& e) {
    return queue_fault(s, " WriteSubscriberName() Error: ", e);
  }
}

std::int16_t WritePayer(WriterRun& s) {
  try {
    WriteToLog(s, "@@ Writing Payer  LOOP 2010BB ");
    const auto& ins = s.records.last_top.insurance;
    loops::SegmentRun run(s);
    // The payer's name and id are fixed text.
    run.put("NM1*PR*2*GEORGIA HEALTH PARTNERSHIP*****PI*77034");
    // The payer's mail address is fixed; only a foreign country is taken over.
    loops::put_address(run, ins[4], ins[5], 55, "TUCKER", "GA", "300855201", ins[37]);
    // G2 comes from ins[17] when calculation preference 6 is "0", "3" or "4", and from ins[18]
    // otherwise.
    if (!s.ref.legacy_ids_suppressed) {
      const std::string& option = s.records.last_top.calcpref[6];
      const bool practice_number = option == "0" || option == "3" || option == "4";
      loops::put_ref(run, "G2", practice_number ? ins[17] : ins[18]);
    }
    return run.result();
  } catch (const std::exception& e) {
    return queue_fault(s, " WritePayer() Error: ", e);
  }
}

std::int16_t WritePatient(WriterRun& s) {
  try {
    WriteToLog(s, "@@ PAT  write patient LOOP 2000C");
    const auto& pat = s.records.last_top.patient;
    // The parent is subscriber_hl from WriteSubscriber, so that function must run first; HL04 "0"
    // means no child level follows.
    ++s.x12.hl_counter;
    loops::SegmentRun run(s);
    run.put("HL*" + std::to_string(s.x12.hl_counter) + "*" + std::to_string(s.x12.subscriber_hl) +
            "*23*0");
    // The patient's relationship is taken from the subscriber record and narrowed to the patient
    // codes.
    run.put("PAT*" + PatientRelationshipCode(s.records.last_top.subscriber[15]));
    run.put("NM1*QC*1*" + element(pat[4], 35) + "*" + element(pat[3], 25) + "*" +
            element(pat[5], 25) + "**" + element(pat[6], 10));
    // A cut_to of 0 trims the patient's street lines instead of cutting them to a length.
    loops::put_n3(run, pat[31], pat[32], 0);
    loops::put_n4(run, pat[33], pat[34], pat[35], pat[51]);
    put_demographics(run, s, "patient", {&pat[8]}, pat[10]);
    return run.result();
  } catch (const std::exception& e) {
    return queue_fault(s, " WritePatient() Error: ", e);
  }
}

}  // namespace klv
