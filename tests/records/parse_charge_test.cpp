// The Charge record: the ICD-10 field-count window and its log lines,
// approvals, option codes, field 63, the third key item, extra modifiers,
// the description swap, narrative suppression, the this-followed reset and
// the code-set decision.
#include <gtest/gtest.h>

#include "records/records_fixture.h"

namespace klv::test {
namespace {

// A charge of n fields dated 01/15/2026, with the fields in `set` replaced.
std::string charge(std::size_t n, std::map<std::size_t, std::string> set = {}) {
  // emplace leaves an entry the caller already gave untouched, so a test that sets field 53 itself
  // keeps its own date. For example, "12/29/1899" in BothDatedBeforeDayZero survives, and the
  // default only fills records that name no date.
  set.emplace(53, "01/15/2026");
  return rec(n, set);
}

// r is a reference into the state's current group, so every assertion reads the same ChargeRecord
// that ParseChargeRec just wrote. parse returns the parser's status: 0 when the record was taken
// and 3 when it failed and a fault was queued.
class ChargeTest : public ParseTest {
 protected:
  // The base class is built before this member, so s already exists when the reference is bound.
  ChargeRecord& r = s.records.this_group().charge;
  std::int16_t parse(const std::string& record) { return ParseChargeRec(s, record, r); }
};

// Same binding as ChargeTest, on the fixture that also collects the log, for tests that check
// log_lines().
class LoggedChargeTest : public LoggedParseTest {
 protected:
  ChargeRecord& r = s.records.this_group().charge;
};

// ---- the ICD-10 field-count window ----------------------------------------------

struct Window {
  // Number of fields in the record; rec fills each field i with "F" followed by i.
  std::size_t count;
  // Whether fields 129 and 139 are expected to hold their "F" values rather than stay empty.
  bool icd10_read;
};

class IcdWindow : public LoggedChargeTest, public ::testing::WithParamInterface<Window> {};

// The window is inclusive at both ends: 129 fields lack index 129, and 181 fields exceed 180, so
// only 130 to 180 read the ICD-10 fields.
TEST_P(IcdWindow, ReadsTheIcd10FieldsOnlyFromRecordsOf130To180Fields) {
  const Window& w = GetParam();
  ASSERT_EQ(ParseChargeRec(s, charge(w.count), r), 0);
  EXPECT_EQ(r[129], w.icd10_read ? "F129" : "");
  EXPECT_EQ(r[139], w.icd10_read ? "F139" : "");
  // Field 149 only exists from 150 fields on; it is read whatever the window says, even at 181 and
  // 200.
  if (w.count >= 150) {
    EXPECT_EQ(r[149], "F149");  // 140 to 149 do not depend on the window
  }
  // Each count writes exactly one of the two log lines.
  const std::vector<std::string> log = log_lines();
  if (w.icd10_read) {
    EXPECT_TRUE(has_line(log, "parsing ICD10's because I have field 129 and less than 180 fields"));
  } else {
    // The ubound line carries the last index, not the count; 102 fields log "ubound is  101", with
    // two spaces as written.
    EXPECT_TRUE(has_run(log, {"blanking ICD10's because I have field 129 but more than 180 fields, or dont have 129",
                              "ubound is  " + std::to_string(w.count - 1)}));
  }
}

// 102 and 129 fall below the window, 181 and 200 above it; 140, 150 and 180 lie inside. The name
// generator turns each case into a test name such as "150Fields".
INSTANTIATE_TEST_SUITE_P(Records, IcdWindow,
                         ::testing::Values(Window{102, false}, Window{129, false}, Window{140, true},
                                           Window{150, true}, Window{180, true}, Window{181, false},
                                           Window{200, false}),
                         [](const auto& info) { return std::to_string(info.param.count) + "Fields"; });

// ---- copy-time conversions ---------------------------------------------------------

TEST_F(ChargeTest, ApprovalsBeginningWithNoneAreEmptied) {
  // Only the full four-letter prefix NONE empties an approval. "NON" is too short and "NONX"
  // differs in its fourth letter, so both are kept as sent.
  for (const auto& [sent, kept] : std::vector<std::pair<std::string, std::string>>{
           {"NONE", ""}, {"NONE123", ""}, {"NON", "NON"}, {"NONX", "NONX"}, {"A123", "A123"}}) {
    ASSERT_EQ(parse(charge(102, {{61, sent}, {62, sent}})), 0);
    EXPECT_EQ(r.PrimaryApproval(), kept) << sent;
    EXPECT_EQ(r.SecondaryApproval(), kept) << sent;
  }
}

// Each tilde-separated code ends up between two tildes, so a search for "~CODE~" matches only
// whole codes. An empty field still becomes "~~".
TEST_F(ChargeTest, OptionCodesAreWrappedInTildes) {
  ASSERT_EQ(parse(charge(102, {{71, "EPSDT~DI01"}})), 0);
  EXPECT_EQ(r.OptionCodes(), "~EPSDT~DI01~");
  EXPECT_NE(r.OptionCodes().find("~EPSDT~"), std::string::npos);
  EXPECT_NE(r.OptionCodes().find("~DI01~"), std::string::npos);
  ASSERT_EQ(parse(charge(102, {{71, ""}})), 0);
  EXPECT_EQ(r.OptionCodes(), "~~");
}

// "0" and "0.00" both count as zero, and an empty field stays empty. Field 123 gets the same
// values but is never changed, which the check on it proves.
TEST_F(ChargeTest, ZeroDrugQuantitiesAreEmptied) {
  for (const auto& [sent, kept] : std::vector<std::pair<std::string, std::string>>{
           {"0", ""}, {"0.00", ""}, {"", ""}, {"5", "5"}, {"1.5", "1.5"}}) {
    ASSERT_EQ(parse(charge(150, {{122, sent}, {123, sent}, {124, sent}})), 0);
    EXPECT_EQ(r[122], kept) << sent;
    EXPECT_EQ(r[123], sent) << sent;  // only 122 and 124 are tested
    EXPECT_EQ(r[124], kept) << sent;
  }
}

// The part before the slash is trimmed and left-padded with zeros to four characters, and the part
// after it, trimmed, goes to Code63Tail. " 7 / X " gives "0007" and "X". "12345" is already longer
// than four and is kept whole, and an empty field pads to "0000".
TEST_F(ChargeTest, Field63IsSplitAtItsSlashAndPaddedToFourDigits) {
  struct Case {
    const char* sent;
    const char* code;
    const char* tail;
  };
  for (const Case& c : {Case{"12/AB", "0012", "AB"}, Case{"12345", "12345", ""}, Case{" 7 / X ", "0007", "X"},
                        Case{"", "0000", ""}}) {
    ASSERT_EQ(parse(charge(102, {{63, c.sent}})), 0);
    EXPECT_EQ(r.Code63(), c.code) << c.sent;
    EXPECT_EQ(r.Code63Tail, c.tail) << c.sent;
  }
}

TEST_F(ChargeTest, KeyItem3IsTheThirdCommaSeparatedItemOfField0) {
  for (const auto& [key, item] : std::vector<std::pair<std::string, std::string>>{
           {"A,B,C,D", "C"}, {"A,B,C", "C"}, {"A,B", ""}, {"ABC", ""}, {"A,,C", "C"}, {",,X,", "X"}, {"A,B,", ""}}) {
    // Seeding "OLD" shows that each parse overwrites KeyItem3, even with an empty string when the
    // key has no third item.
    r.KeyItem3 = "OLD";
    ASSERT_EQ(parse(charge(102, {{0, key}})), 0);
    // Empty items still count as positions: ",,X," gives "X", while "A,B," has an empty third
    // item.
    EXPECT_EQ(r.KeyItem3, item) << key;
  }
}

// ---- extra modifiers -----------------------------------------------------------------

struct Modifiers {
  std::string extra;                   // field 84
  std::array<std::string, 4> sent;     // fields 13, 16, 19, 116
  std::array<std::string, 4> result;   // Modifier1 to Modifier4
  std::array<std::string, 3> left;     // ExtraModifier1 to ExtraModifier3 afterwards
};

// Field 84 is split on spaces, with runs of spaces skipped. Only its first three pieces are handed
// out, each to the next empty slot among Modifier1 to Modifier4. Pieces that find no slot go to
// ExtraModifier1 onward.
class ExtraModifiers : public ChargeTest, public ::testing::WithParamInterface<Modifiers> {};

TEST_P(ExtraModifiers, FillOnlyTheEmptyModifierSlotsInOrder) {
  const Modifiers& m = GetParam();
  // 150 fields so that field 116, Modifier4, exists.
  ASSERT_EQ(parse(charge(150, {{84, m.extra}, {13, m.sent[0]}, {16, m.sent[1]}, {19, m.sent[2]}, {116, m.sent[3]}})), 0);
  EXPECT_EQ((std::array<std::string, 4>{r.Modifier1(), r.Modifier2(), r.Modifier3(), r.Modifier4()}), m.result);
  EXPECT_EQ((std::array<std::string, 3>{r.ExtraModifier1, r.ExtraModifier2, r.ExtraModifier3}), m.left);
  EXPECT_EQ(r.ExtraModifiers(), m.extra);  // field 84 itself is kept
}

INSTANTIATE_TEST_SUITE_P(
    Records, ExtraModifiers,
    ::testing::Values(
        // Four pieces, Modifier1 filled: the first three go to Modifier2 to Modifier4.
        Modifiers{"AA BB CC DD", {"25", "", "", ""}, {"25", "AA", "BB", "CC"}, {"", "", ""}},
        Modifiers{"AA", {"", "", "", ""}, {"AA", "", "", ""}, {"", "", ""}},
        Modifiers{" AA  BB", {"", "XX", "", ""}, {"AA", "XX", "BB", ""}, {"", "", ""}},
        Modifiers{"AA BB CC", {"M1", "M2", "M3", "M4"}, {"M1", "M2", "M3", "M4"}, {"AA", "BB", "CC"}},
        Modifiers{"AA BB CC", {"M1", "", "M3", "M4"}, {"M1", "AA", "M3", "M4"}, {"BB", "CC", ""}},
        Modifiers{"", {"", "", "", ""}, {"", "", "", ""}, {"", "", ""}}));

// At 102 fields there is no field 116. The pieces "AA", "BB" and "CC" fill Modifier1 to Modifier3,
// and "DD" is never used.
TEST_F(ChargeTest, AnOlderLayoutWithoutModifier4StillHandsOutThree) {
  ASSERT_EQ(parse(charge(102, {{84, "AA BB CC DD"}, {13, ""}, {16, ""}, {19, ""}})), 0);
  EXPECT_EQ(r.Modifier1(), "AA");
  EXPECT_EQ(r.Modifier3(), "CC");
  EXPECT_EQ(r.Modifier4(), "");  // the field is absent: it takes nothing beyond the third piece
}

// ---- description and narrative -----------------------------------------------------------

TEST_F(ChargeTest, ADescriptionBeginningWithBpTakesField126) {
  // A description starting with "BP" followed by a colon is replaced by field 126, and 126 is then
  // emptied.
  ASSERT_EQ(parse(charge(150, {{7, "BP:XYZ"}, {126, "REAL DESC"}})), 0);
  EXPECT_EQ(r[7], "REAL DESC");
  EXPECT_EQ(r[126], "");
  // "XBP:" does not start with the prefix, so field 126 stays. Field 7 is still cleaned of
  // punctuation like any description.
  ASSERT_EQ(parse(charge(150, {{7, "XBP:"}, {126, "OTHER"}})), 0);
  EXPECT_EQ(r[7], "XBP");  // cleaned of its colon
  EXPECT_EQ(r[126], "OTHER");
}

// With flag 128 set to "1", a narrative (field 72) that contains the description is dropped. Flag
// "0" keeps it even when equal. An empty description never counts as contained, so "TEXT"
// survives.
TEST_F(ChargeTest, Flag128DropsANarrativeThatRepeatsTheDescription) {
  struct Case {
    const char* flag;
    const char* description;
    const char* narrative;
    const char* kept;
  };
  for (const Case& c : {Case{"1", "DESC", "SEE DESC HERE", ""}, Case{"1", "DESC", "OTHER", "OTHER"},
                        Case{"0", "DESC", "DESC", "DESC"}, Case{"1", "", "TEXT", "TEXT"}}) {
    ASSERT_EQ(parse(charge(150, {{128, c.flag}, {7, c.description}, {72, c.narrative}})), 0);
    EXPECT_EQ(r.Narrative(), c.kept) << c.flag << " " << c.description << " " << c.narrative;
  }
}

// Both parts of the mark are reset on every charge, and the reset is logged.
TEST_F(LoggedChargeTest, EveryChargeClearsTheThisFollowedMark) {
  s.records.gbThisFollowed = true;
  s.records.gsThisFollowed = "X";
  ASSERT_EQ(ParseChargeRec(s, charge(102), r), 0);
  EXPECT_FALSE(s.records.gbThisFollowed);
  EXPECT_EQ(s.records.gsThisFollowed, "");
  EXPECT_TRUE(has_line(log_lines(), "** ParseChargeRec  This-followed is now false"));
}

// 101 fields fall one short of the 102 a charge needs. Fields up to 100 are copied, and 71 is
// already wrapped as "~EM~". Field 7 stays "lower Desc" without clean-up. Field 101 and
// DiagVersion keep their old values because the failure comes before them.
TEST_F(ChargeTest, AFailedChargeKeepsWhatItCopiedAndIsNotCleaned) {
  r.DiagVersion = "OLD";
  r[101] = "OLD";
  ASSERT_EQ(parse(rec(101, {{7, "lower Desc"}, {71, "EM"}})), 3);
  EXPECT_EQ(queued(s), std::vector<std::string>{fault_message(" ParseChargeRec() Error: ", " 9 Subscript out of range")});
  EXPECT_EQ(r[100], "F100");
  EXPECT_EQ(r.OptionCodes(), "~EM~");
  EXPECT_EQ(r[7], "lower Desc");
  EXPECT_EQ(r[101], "OLD");
  EXPECT_EQ(r.DiagVersion, "OLD");
}

// ---- the code-set decision -------------------------------------------------------------------

// Fields that blank every diagnosis code of both sets.
std::map<std::size_t, std::string> no_codes() {
  // The ICD-9 code fields 28, 31, 34, 37 and 40 and the ICD-10 code fields 129 to 137, step 2.
  // Without blanking them, rec's "F" values would count as codes of both sets.
  std::map<std::size_t, std::string> set;
  for (std::size_t f : {28, 31, 34, 37, 40, 129, 131, 133, 135, 137}) set[f] = "";
  return set;
}

// One code-set case: the expected DiagVersion, the five codes and their companions, the ICD-10
// extra field 139, and a log line that is checked only when it is not empty.
struct CodeSet {
  std::string name;
  std::map<std::size_t, std::string> set;  // on top of no_codes()
  std::string version;
  std::array<std::string, 5> codes;
  std::array<std::string, 5> companions;
  std::string extra;
  std::string log_line;
};

class IcdVersion : public LoggedChargeTest, public ::testing::WithParamInterface<CodeSet> {};

TEST_P(IcdVersion, ChoosesTheCodeSetAndFillsTheDiagnoses) {
  const CodeSet& c = GetParam();
  std::map<std::size_t, std::string> set = no_codes();
  // Plain assignment, not emplace, so a case can put back a code that no_codes blanked.
  for (const auto& [i, v] : c.set) set[i] = v;
  ASSERT_EQ(ParseChargeRec(s, charge(150, set), r), 0);
  EXPECT_EQ(r.DiagVersion, c.version);
  EXPECT_EQ(r.DiagCode, c.codes);
  EXPECT_EQ(r.DiagCompanion, c.companions);
  EXPECT_EQ(r.DiagExtraIcd10, c.extra);
  if (!c.log_line.empty()) {
    EXPECT_TRUE(has_line(log_lines(), c.log_line));
  }
}

// ICD-9 companions come from 29, 32, 35, 38 and 41, and ICD-10 companions from 130 to 138. In
// OnlyIcd9 the empty slots 3 to 5 keep rec's F35 to F41. The OnlyIcd10 log line really repeats
// "Diags:".
INSTANTIATE_TEST_SUITE_P(
    Records, IcdVersion,
    ::testing::Values(
        CodeSet{"OnlyIcd9",
                {{28, "250.00"}, {29, "1"}, {31, "401.9"}, {32, "2"}},
                "9",
                {"250.00", "401.9", "", "", ""},
                {"1", "2", "F35", "F38", "F41"},
                "",
                ">> Diags:  Didn't Have ICD10s"},
        CodeSet{"OnlyIcd10",
                {{129, "E11.9"}, {130, "1"}, {137, "I10"}, {138, "5"}, {139, "EXTRA"}},
                "10",
                {"E11.9", "", "", "", "I10"},
                {"1", "F132", "F134", "F136", "5"},
                "EXTRA",
                ">> Diags:  Diags:  Didn't Have ICD9s"},
        // Without a readiness table every dated charge is ICD-10 ...
        CodeSet{"BothDated", {{28, "250.00"}, {129, "E11.9"}}, "10", {"E11.9", "", "", "", ""},
                {"F130", "F132", "F134", "F136", "F138"}, "F139", ""},
        CodeSet{"NeitherDated", {}, "10", {"", "", "", "", ""}, {"F130", "F132", "F134", "F136", "F138"}, "F139", ""},
        // ... unless it is dated before the readiness date (day 0, 12/30/1899).
        CodeSet{"BothDatedBeforeDayZero", {{28, "250.00"}, {29, "1"}, {129, "E11.9"}, {53, "12/29/1899"}}, "9",
                {"250.00", "", "", "", ""}, {"1", "F32", "F35", "F38", "F41"}, "", ""},
        // Empty ICD-9 slots are closed up, their values moving with the codes.
        CodeSet{"Icd9SlotsCompacted",
                {{28, ""}, {29, ""}, {30, ""}, {31, "A1"}, {32, "1"}, {33, "X"}, {34, ""}, {37, ""}, {40, "A5"}, {41, "5"}},
                "9",
                {"A1", "A5", "", "", ""},
                {"1", "5", "", "", ""},
                "",
                ""}),
    [](const auto& info) { return info.param.name; });

// A slot is a code with the two fields after it. C3, P3 and Z3 move from 34 to 36 into 28 to 30,
// C5 and P5 into the second slot, and every field left behind is emptied.
TEST_F(ChargeTest, CompactingMovesTheWholeSlot) {
  ASSERT_EQ(parse(charge(102, {{28, ""}, {29, "P0"}, {30, "Z0"}, {31, ""}, {34, "C3"}, {35, "P3"}, {36, "Z3"},
                               {37, ""}, {40, "C5"}, {41, "P5"}})),
            0);
  const std::vector<std::string> slots{r[28], r[29], r[30], r[31], r[32], r[33], r[34], r[35],
                                       r[36], r[37], r[38], r[39], r[40], r[41]};
  EXPECT_EQ(slots, (std::vector<std::string>{"C3", "P3", "Z3", "C5", "P5", "", "", "", "", "", "", "", "", ""}));
}

// rec fills fields 28 and 129, so both sets have codes and the date must decide. An empty date
// cannot be compared and yields a Type mismatch fault.
TEST_F(ChargeTest, AnUndecidedChargeWithoutADateFails) {
  ASSERT_EQ(parse(rec(150, {{53, ""}})), 3);  // codes of both sets
  EXPECT_EQ(queued(s), std::vector<std::string>{fault_message(" ParseChargeRec() Error: ", " 13 Type mismatch")});
}

// With only ICD-9 codes present, the empty date is never looked at.
TEST_F(ChargeTest, AChargeWithOneCodeSetNeedsNoDate) {
  ASSERT_EQ(parse(rec(102, {{53, ""}})), 0);  // no ICD-10 fields in 102 fields
  EXPECT_EQ(r.DiagVersion, "9");
}

}  // namespace
}  // namespace klv::test
