// What every record kind shares: short records fail with the kind's caption,
// optional groups are read exactly from their count thresholds on, and the
// common conversions and the punctuation clean-up reach the right fields.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "records/record_kinds.h"
#include "records/records_fixture.h"

namespace klv::test {
namespace {

// The kind's base values fill only fields the caller left unset, so a test's explicit entries win.
std::string with_base(const Kind& k, std::size_t n, std::map<std::size_t, std::string> set = {}) {
  for (const auto& [i, v] : k.base) set.emplace(i, v);
  return rec(n, set);
}

// ---- short, exact and overlong records ----------------------------------------

class EveryKind : public ParseTest, public ::testing::WithParamInterface<std::string> {};

// One field short of k.mandatory gives status 3 and a single fault under the kind's own caption.
TEST_P(EveryKind, ARecordShortOfTheMandatoryFieldsFailsWithItsCaption) {
  const Kind& k = kind(GetParam());
  EXPECT_EQ(k.parse(s, with_base(k, k.mandatory - 1)), 3);
  EXPECT_EQ(queued(s), std::vector<std::string>{fault_message(k.caption, " 9 Subscript out of range")});
}

TEST_P(EveryKind, ARecordOfExactlyTheMandatoryFieldsParses) {
  const Kind& k = kind(GetParam());
  EXPECT_EQ(k.parse(s, with_base(k, k.mandatory)), 0);
  EXPECT_TRUE(queued(s).empty());
}

// 32768 is one past the largest signed 16-bit value, 32767. A record of that length fails with
// Overflow before any field is judged.
TEST_P(EveryKind, ARecordLongerThanASixteenBitPositionReachesIsAnOverflow) {
  const Kind& k = kind(GetParam());
  EXPECT_EQ(k.parse(s, std::string(32768, 'A')), 3);
  EXPECT_EQ(queued(s), std::vector<std::string>{fault_message(k.caption, " 6 Overflow")});
}

// The first parse leaves "F" followed by i in every member, from 0 to total minus 1.
TEST_P(EveryKind, AFailedParseKeepsTheFieldsAlreadyCopiedAndTouchesNoOthers) {
  const Kind& k = kind(GetParam());
  // Fill every member, then fail on the last mandatory field.
  ASSERT_EQ(k.parse(s, with_base(k, k.total)), 0);
  ASSERT_EQ(k.parse(s, with_base(k, k.mandatory - 1, {{0, "NEW"}})), 3);
  std::span<const std::string> f = k.fields(s);
  // A record too short for its gating field fails before copying anything.
  const bool gated = k.base.contains(k.mandatory - 1);
  EXPECT_EQ(f[0], gated ? "F0" : "NEW");
  // The last member lies beyond the short record and keeps the first parse's value.
  EXPECT_EQ(f[k.total - 1], "F" + std::to_string(k.total - 1));
}

INSTANTIATE_TEST_SUITE_P(Records, EveryKind, ::testing::ValuesIn(kind_names()),
                         [](const auto& info) { return info.param; });

// An empty record parses, because this kind has no mandatory fields. Its caption has two spaces
// before "Error".
TEST_F(ParseTest, AnExtendedDataRecordFailsOnlyOnAnOverflow) {
  ExtDataRecord r;
  EXPECT_EQ(ParseExtDataRec(s, "", r), 0);
  EXPECT_EQ(ParseExtDataRec(s, std::string(32768, 'A'), r), 3);
  EXPECT_EQ(queued(s), std::vector<std::string>{fault_message(" ParseExtDataRec()  Error: ", " 6 Overflow")});
}

// ---- optional groups at their thresholds ---------------------------------------

struct GroupEdge {
  std::string kind;
  // Fields in the record; 34 fields means indices 0 to 33.
  std::size_t count;  // fields in the record
  // 0 for success. For 3 only the queued fault is checked, since the fields are then partly
  // copied.
  std::int16_t rc;
  std::map<std::size_t, std::string> present = {};      // fields read from the record
  // Inclusive index ranges, from and to.
  std::vector<std::pair<std::size_t, std::size_t>> empty = {};  // runs left empty
  // Fields missing from the record that the parser fills with a fixed value instead.
  std::map<std::size_t, std::string> defaults = {};     // fields given a default
};

// Lets gtest print a failing case as, for example, "Practice of 27 fields" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const GroupEdge& e) {
  return os << e.kind << " of " << e.count << " fields";
}

class GroupEdges : public ParseTest, public ::testing::WithParamInterface<GroupEdge> {};

TEST_P(GroupEdges, ReadsAGroupOnlyWhenTheRecordReachesIt) {
  const GroupEdge& e = GetParam();
  const Kind& k = kind(e.kind);
  ASSERT_EQ(k.parse(s, with_base(k, e.count)), e.rc);
  if (e.rc == 3) {
    EXPECT_EQ(queued(s), std::vector<std::string>{fault_message(k.caption, " 9 Subscript out of range")});
    return;
  }
  std::span<const std::string> f = k.fields(s);
  // Each group is checked on its own, so a case can list present fields, empty runs and defaults
  // together.
  for (const auto& [i, v] : e.present) EXPECT_EQ(f[i], v) << "field " << i;
  for (const auto& [i, v] : e.defaults) EXPECT_EQ(f[i], v) << "field " << i;
  for (const auto& [from, to] : e.empty)
    for (std::size_t i = from; i <= to; ++i) EXPECT_EQ(f[i], "") << "field " << i;
}

// A group's fields arrive together or not at all. Practice reads 26 to 33 as one group, so 27
// fields, which reach 26 but not 33, fail. Charge 181 empties 129 to 139 but keeps 149. CalcPref
// gives "0" to each of 12 to 14 the record lacks.
INSTANTIATE_TEST_SUITE_P(
    Records, GroupEdges,
    ::testing::Values(
        GroupEdge{"Practice", 21, 0, {{20, "F20"}}, {{21, 43}}},
        GroupEdge{"Practice", 22, 0, {{21, "F21"}}, {{22, 43}}},
        GroupEdge{"Practice", 25, 0, {{24, "F24"}}, {{25, 43}}},
        GroupEdge{"Practice", 26, 0, {{25, "F25"}}, {{26, 43}}},
        GroupEdge{"Practice", 27, 3},  // 26 to 33 come together
        GroupEdge{"Practice", 34, 0, {{33, "F33"}}, {{34, 43}}},
        GroupEdge{"Practice", 35, 3},
        GroupEdge{"Practice", 44, 0, {{43, "F43"}}},
        GroupEdge{"Submitter", 30, 0, {{29, "F29"}}, {{30, 34}}},
        GroupEdge{"Submitter", 31, 3},
        GroupEdge{"Submitter", 32, 0, {{31, "F31"}}, {{32, 34}}},
        GroupEdge{"Submitter", 33, 3},
        GroupEdge{"Submitter", 35, 0, {{34, "F34"}}},
        GroupEdge{"BProvider", 33, 0, {}, {{33, 53}}},
        GroupEdge{"BProvider", 34, 0, {{33, "F33"}}, {{34, 53}}},
        GroupEdge{"BProvider", 35, 0, {{34, "F34"}}, {{35, 53}}},
        GroupEdge{"BProvider", 36, 0, {{35, "F35"}}, {{36, 53}}},
        GroupEdge{"BProvider", 37, 3},
        GroupEdge{"BProvider", 44, 0, {{43, "F43"}}, {{44, 53}}},
        GroupEdge{"BProvider", 45, 3},
        GroupEdge{"BProvider", 54, 0, {{53, "F53"}}},
        GroupEdge{"Insurance", 33, 0, {{32, "F32"}}, {{33, 67}}},
        GroupEdge{"Insurance", 34, 3},
        GroupEdge{"Insurance", 35, 0, {{34, "F34"}}, {{35, 67}}},
        GroupEdge{"Insurance", 36, 0, {{35, "F35"}}, {{36, 67}}},
        GroupEdge{"Insurance", 37, 0, {{36, "F36"}}, {{37, 67}}},
        GroupEdge{"Insurance", 38, 0, {{37, "F37"}}, {{38, 67}}},
        GroupEdge{"Insurance", 39, 3},
        GroupEdge{"Insurance", 68, 0, {{67, "F67"}}},
        GroupEdge{"CalcPref", 12, 0, {}, {}, {{12, "0"}, {13, "0"}, {14, "0"}}},
        GroupEdge{"CalcPref", 13, 0, {{12, "F12"}}, {}, {{13, "0"}, {14, "0"}}},
        GroupEdge{"CalcPref", 14, 0, {{13, "F13"}}, {}, {{14, "0"}}},
        GroupEdge{"CalcPref", 15, 0, {{14, "F14"}}},
        GroupEdge{"BreakPref", 25, 0, {{24, "F24"}}},
        GroupEdge{"Patient", 50, 0, {{49, "F49"}}, {{50, 52}}},
        GroupEdge{"Patient", 51, 0, {{50, "F50"}}, {{51, 52}}},
        GroupEdge{"Patient", 52, 3},
        GroupEdge{"Patient", 53, 0, {{52, "F52"}}},
        GroupEdge{"Subscriber", 65, 0, {{64, "F64"}}, {{65, 66}}},
        GroupEdge{"Subscriber", 66, 3},
        GroupEdge{"Subscriber", 67, 0, {{66, "F66"}}},
        // Without its own field, Modifier4 (116) takes the extra modifier of field 84.
        GroupEdge{"Charge", 102, 0, {{101, "F101"}, {116, "F84"}}, {{102, 115}, {117, 118}, {120, 149}}, {{119, "0"}}},
        GroupEdge{"Charge", 103, 0, {{102, "F102"}, {116, "F84"}}, {{103, 115}, {117, 118}, {120, 149}}, {{119, "0"}}},
        GroupEdge{"Charge", 104, 3},  // 103 to 117 come together
        GroupEdge{"Charge", 117, 3},
        GroupEdge{"Charge", 118, 0, {{117, "F117"}}, {{118, 118}, {120, 149}}, {{119, "0"}}},
        GroupEdge{"Charge", 119, 0, {{118, "F118"}}, {{120, 149}}, {{119, "0"}}},
        GroupEdge{"Charge", 120, 0, {{119, "F119"}}, {{120, 149}}},
        GroupEdge{"Charge", 121, 3},
        GroupEdge{"Charge", 122, 0, {{121, "F121"}}, {{122, 149}}},
        GroupEdge{"Charge", 123, 3},  // last field index 122, 123 or 124: fails at 125
        GroupEdge{"Charge", 124, 3},
        GroupEdge{"Charge", 125, 3},
        GroupEdge{"Charge", 126, 0, {{125, "F125"}}, {{126, 149}}},
        GroupEdge{"Charge", 127, 3},
        GroupEdge{"Charge", 128, 0, {{127, "F127"}}, {{128, 149}}},
        GroupEdge{"Charge", 129, 0, {{128, "F128"}}, {{129, 149}}},
        GroupEdge{"Charge", 130, 3},  // the ICD-10 fields come together
        GroupEdge{"Charge", 139, 3},
        GroupEdge{"Charge", 140, 0, {{129, "F129"}, {139, "F139"}}, {{140, 149}}},
        GroupEdge{"Charge", 141, 3},
        GroupEdge{"Charge", 150, 0, {{139, "F139"}, {149, "F149"}}},
        GroupEdge{"Charge", 180, 0, {{139, "F139"}, {149, "F149"}}},
        GroupEdge{"Charge", 181, 0, {{149, "F149"}}, {{129, 139}}},
        GroupEdge{"Ambulance", 22, 0, {{21, "F21"}}, {{22, 35}}},
        GroupEdge{"Ambulance", 23, 0, {{22, "F22"}}, {{23, 35}}},
        GroupEdge{"Ambulance", 24, 0, {{22, "F22"}, {23, "F23"}}, {{24, 35}}},
        GroupEdge{"Ambulance", 25, 3},
        GroupEdge{"Ambulance", 36, 0, {{35, "F35"}}},
        GroupEdge{"Chiropractor", 18, 0, {{17, "F17"}}},
        GroupEdge{"SProvider", 32, 0, {{31, "F31"}}, {{32, 45}}},
        GroupEdge{"SProvider", 33, 0, {{32, "F32"}}, {{33, 45}}},
        GroupEdge{"SProvider", 34, 0, {{33, "F33"}}, {{34, 45}}},
        GroupEdge{"SProvider", 35, 0, {{34, "F34"}}, {{35, 45}}},
        GroupEdge{"SProvider", 36, 0, {{35, "F35"}}, {{36, 45}}},
        GroupEdge{"SProvider", 37, 3},
        GroupEdge{"SProvider", 46, 0, {{45, "F45"}}},
        GroupEdge{"OProvider", 40, 0, {{38, "F38"}}, {{40, 55}}},
        GroupEdge{"OProvider", 41, 0, {{40, "F40"}}, {{41, 55}}},
        GroupEdge{"OProvider", 42, 0, {{41, "F41"}}, {{42, 55}}},
        GroupEdge{"OProvider", 43, 3},
        GroupEdge{"OProvider", 45, 0, {{44, "F44"}}, {{45, 55}}},
        GroupEdge{"OProvider", 46, 0, {{45, "F45"}}, {{46, 55}}},
        GroupEdge{"OProvider", 47, 3},
        GroupEdge{"OProvider", 56, 0, {{55, "F55"}}},
        GroupEdge{"Referral", 38, 0, {{36, "F36"}}, {{38, 53}}},
        GroupEdge{"Referral", 39, 0, {{38, "F38"}}, {{39, 53}}},
        GroupEdge{"Referral", 40, 0, {{39, "F39"}}, {{40, 53}}},
        GroupEdge{"Referral", 41, 3},
        GroupEdge{"Referral", 43, 0, {{42, "F42"}}, {{43, 53}}},
        GroupEdge{"Referral", 44, 0, {{43, "F43"}}, {{44, 53}}},
        GroupEdge{"Referral", 45, 3},
        GroupEdge{"Referral", 54, 0, {{53, "F53"}}},
        GroupEdge{"OReferral", 40, 0, {{38, "F38"}}, {{40, 55}}},
        GroupEdge{"OReferral", 43, 3},
        GroupEdge{"OReferral", 56, 0, {{55, "F55"}}},
        GroupEdge{"Facility", 18, 0, {{17, "F17"}}, {{18, 30}}},
        GroupEdge{"Facility", 19, 0, {{18, "F18"}}, {{19, 30}}},
        GroupEdge{"Facility", 20, 3},
        GroupEdge{"Facility", 21, 0, {{19, "F19"}, {20, "F20"}}, {{21, 30}}},
        GroupEdge{"Facility", 22, 3},
        GroupEdge{"Facility", 31, 0, {{30, "F30"}}},
        GroupEdge{"OInsurance", 78, 0, {{77, "F77"}}, {{78, 88}}},
        GroupEdge{"OInsurance", 79, 0, {{78, "F78"}}, {{79, 88}}},
        GroupEdge{"OInsurance", 80, 3},
        GroupEdge{"OInsurance", 89, 0, {{88, "F88"}}}));

// ---- gender -------------------------------------------------------------------

struct GenderField {
  std::string kind;
  // Index of the one-letter gender code.
  std::size_t code;
  std::size_t text;  // 0: the kind has no gender text
};

// Every gender field is tried with every code in the second list.
class Gender : public ParseTest,
               public ::testing::WithParamInterface<std::tuple<GenderField, std::string>> {};

// Only uppercase "F" and "M" survive. "", "X" and lowercase "m" become "U", and a text field
// becomes "UNKNOWN".
TEST_P(Gender, OnlyFAndMAreKept) {
  const auto& [g, code] = GetParam();
  const Kind& k = kind(g.kind);
  std::map<std::size_t, std::string> set{{g.code, code}};
  if (g.text) set[g.text] = "MALE";
  ASSERT_EQ(k.parse(s, with_base(k, k.total, set)), 0);
  std::span<const std::string> f = k.fields(s);
  const bool kept = code == "F" || code == "M";
  EXPECT_EQ(f[g.code], kept ? code : "U");
  if (g.text) {
    EXPECT_EQ(f[g.text], kept ? "MALE" : "UNKNOWN");
  }
  // No text field changes beside the code.
  EXPECT_EQ(f[g.code + 1], g.text ? f[g.text] : "F" + std::to_string(g.code + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Records, Gender,
    ::testing::Combine(::testing::Values(GenderField{"BProvider", 8, 9}, GenderField{"Patient", 10, 11},
                                         GenderField{"Subscriber", 25, 26}, GenderField{"SProvider", 9, 10},
                                         GenderField{"OProvider", 9, 10}, GenderField{"Referral", 9, 10},
                                         GenderField{"OReferral", 9, 10}, GenderField{"OInsurance", 26, 0}),
                       ::testing::Values("F", "M", "", "X", "m")));

// ---- always-empty, NPI and country fields ---------------------------------------

TEST_F(ParseTest, TheAlwaysEmptyFieldIsEmptiedWhateverTheHostSent) {
  // Each kind has one field that is always emptied. These same indices appear among the converted
  // fields of the clean-up cases below.
  for (const auto& [name, field] : std::vector<std::pair<std::string, std::size_t>>{
           {"Practice", 15}, {"BProvider", 26}, {"SProvider", 27}, {"OProvider", 33}, {"Referral", 31},
           {"OReferral", 33}}) {
    const Kind& k = kind(name);
    ASSERT_EQ(k.parse(s, with_base(k, k.total, {{field, "VALUE"}})), 0) << name;
    EXPECT_EQ(k.fields(s)[field], "") << name;
  }
}

// A kind and the index of its NPI field.
struct NpiField {
  std::string kind;
  std::size_t field;
};

// Not a ParseTest: each case builds its own state through make_state, because the cut-off depends
// on the state's current date, not on any date in the record.
class NpiStartDate : public ::testing::TestWithParam<std::tuple<NpiField, LocalDateTime>> {};

TEST_P(NpiStartDate, NpisAreEmptiedBeforeTheFirstOfJanuary2007) {
  const auto& [npi, today] = GetParam();
  auto state = make_state(today);
  const Kind& k = kind(npi.kind);
  ASSERT_EQ(k.parse(*state, with_base(k, k.total, {{npi.field, "1234567893"}})), 0);
  // The cut-off is exclusive: 12/31/2006 blanks the NPI, while 01/01/2007 and later keep it.
  const bool before = today.date < std::chrono::year_month_day{std::chrono::year{2007}, std::chrono::January,
                                                               std::chrono::day{1}};
  EXPECT_EQ(k.fields(*state)[npi.field], before ? "" : "1234567893");
  if (npi.kind == "Practice") {
    // Practice also keeps a copy of its NPI, which follows the same rule.
    EXPECT_EQ(state->records.this_top.practice.PracticeNPICopy, before ? "" : "1234567893");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, NpiStartDate,
    ::testing::Combine(::testing::Values(NpiField{"Practice", 24}, NpiField{"BProvider", 27},
                                         NpiField{"SProvider", 34}, NpiField{"OProvider", 41},
                                         NpiField{"Referral", 39}, NpiField{"OReferral", 41},
                                         NpiField{"Facility", 18}),
                       ::testing::Values(on(2006, 12, 31), on(2007, 1, 1), on(2026, 1, 31))));

// The match is exact and case-sensitive. "CANADA" and "2.0" both become "CA", "US" becomes empty,
// and lowercase "canada" is kept as sent.
TEST_F(ParseTest, CountryFieldsAreNormalizedExactly) {
  const std::vector<std::pair<std::string, std::size_t>> countries{
      {"Practice", 25},  {"Practice", 32},  {"BProvider", 35},  {"BProvider", 42}, {"Insurance", 37},
      {"Patient", 51},   {"Patient", 52},   {"Subscriber", 65}, {"Subscriber", 66}, {"Ambulance", 29},
      {"Ambulance", 35}, {"SProvider", 35}, {"OProvider", 45},  {"Referral", 43},   {"OReferral", 45},
      {"Facility", 19},  {"OInsurance", 77}, {"OInsurance", 78}};
  for (const auto& [name, field] : countries)
    for (const auto& [sent, kept] : std::vector<std::pair<std::string, std::string>>{
             {"CANADA", "CA"}, {"US", ""}, {"2.0", "CA"}, {"canada", "canada"}}) {
      const Kind& k = kind(name);
      ASSERT_EQ(k.parse(s, with_base(k, k.total, {{field, sent}})), 0) << name;
      EXPECT_EQ(k.fields(s)[field], kept) << name << " field " << field << " " << sent;
    }
}

// ---- punctuation clean-up ----------------------------------------------------------

struct Cleaned {
  // The fields whose "ab.C" becomes ".C".
  std::string kind;
  std::set<std::size_t> cleaned;
  std::set<std::size_t> converted = {};  // fields another rule changes: not looked at here
};

class PunctuationCleanUp : public ParseTest, public ::testing::WithParamInterface<Cleaned> {};

// Every field except the base ones is sent as "ab.C". Cleaned fields must come back as ".C" and
// all others unchanged, which shows the clean-up reaches exactly the listed fields.
TEST_P(PunctuationCleanUp, CleansExactlyTheKindsNameAndAddressFields) {
  const Cleaned& c = GetParam();
  const Kind& k = kind(c.kind);
  std::map<std::size_t, std::string> set = k.base;
  for (std::size_t i = 0; i < k.total; ++i) set.emplace(i, "ab.C");
  ASSERT_EQ(k.parse(s, rec(k.total, set)), 0);
  std::span<const std::string> f = k.fields(s);
  for (std::size_t i = 0; i < k.total; ++i) {
    // Base fields carry the kind's own values, and converted fields are changed by other rules, so
    // neither can be compared with "ab.C".
    if (k.base.contains(i) || c.converted.contains(i)) continue;
    EXPECT_EQ(f[i], c.cleaned.contains(i) ? ".C" : "ab.C") << c.kind << " field " << i;
  }
}

// Inclusive range plus extras; run(13, 20, {2, 3, 4, 5}) gives 2 to 5 and 13 to 20.
std::set<std::size_t> run(std::size_t from, std::size_t to, std::set<std::size_t> more = {}) {
  for (std::size_t i = from; i <= to; ++i) more.insert(i);
  return more;
}

// BreakPref cleans no field. The converted sets name the gender, always-empty and other
// rule-changed fields, so the plain comparison skips them.
INSTANTIATE_TEST_SUITE_P(
    Records, PunctuationCleanUp,
    ::testing::Values(
        Cleaned{"Practice", run(13, 20, {2, 3, 4, 5}), {15}},
        Cleaned{"Submitter", {1, 3, 4, 5, 10, 18}},
        Cleaned{"BProvider", run(24, 32, {2, 3, 5, 10, 11, 12}), {8, 9, 26}},
        Cleaned{"Insurance", run(21, 32, {2, 3, 4, 5, 6, 17, 18})},
        Cleaned{"CalcPref", {9}},
        Cleaned{"BreakPref", {}},
        Cleaned{"Patient", {2, 3, 4, 6, 7, 19, 20, 21, 22, 31, 32, 33, 36, 37, 38}, {10, 11}},
        Cleaned{"Subscriber", {4, 5, 6, 17, 18, 19, 21, 22, 34, 35, 36, 37, 46, 47, 48, 51, 52, 53}, {25, 26}},
        // 71 is wrapped in tildes, 122 and 124 emptied as zero; 84 spreads into
        // the modifiers only where they are empty.
        Cleaned{"Charge", {7, 61, 62, 84, 85, 86, 87, 89}, {71, 122, 124}},
        Cleaned{"SProvider", run(25, 31, {2, 3, 4, 6, 11, 12, 13}), {9, 10, 27}},
        Cleaned{"OProvider", run(31, 37, {2, 3, 4, 6, 11, 12, 13}), {9, 10, 33}},
        Cleaned{"Referral", run(29, 35, {2, 3, 4, 6, 11, 12, 13}), {9, 10, 31}},
        Cleaned{"OReferral", run(31, 37, {2, 3, 4, 6, 11, 12, 13}), {9, 10, 33}},
        Cleaned{"Facility", {2, 3, 4, 5, 6, 14, 15, 16, 17}},
        Cleaned{"OInsurance", run(66, 69, {2, 3, 4, 5, 6, 16, 17, 18, 20, 25, 32, 33, 34, 41, 42, 43, 51, 54, 55, 56, 71}),
                {26, 76}},
        Cleaned{"Ambulance", run(15, 21, run(2, 13))},
        Cleaned{"Chiropractor", run(1, 17)}),
    [](const auto& info) { return info.param.kind; });

}  // namespace
}  // namespace klv::test
