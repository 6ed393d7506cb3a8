// Kind-specific behaviour of the top-level, provider, other-insurance and
// extended-data records: grid logs, identifier tails, fall-backs, gating
// fields, the this-followed mark and the extended-data lists.
#include <gtest/gtest.h>

#include "records/parse_frame.h"
#include "records/record_kinds.h"
#include "records/records_fixture.h"

namespace klv::test {
namespace {

using detail::grid_line;

// ---- grid logs -----------------------------------------------------------------------

struct Grid {
  // Name of the record kind, as looked up by kind().
  std::string kind;
  std::string heading;
  // Source field numbers for the grid's three column runs: column 01 comes from field01, columns
  // 02–05 from field02 onward and columns 06–15 from field06 onward.
  std::size_t field01, field02, field06;
};

// Each instance parses one kind into an open detailed log and then reads the log back.
class GridLog : public LoggedParseTest, public ::testing::WithParamInterface<Grid> {};

TEST_P(GridLog, LogsTheFifteenIdentifierColumnsBetweenEmptyLines) {
  const Grid& g = GetParam();
  const Kind& k = kind(g.kind);
  // Starts from the kind's base fields, such as the gate value "1" that the OProvider, Referral
  // and OReferral kinds carry.
  std::map<std::size_t, std::string> set = k.base;
  // Every field left unset holds "F<n>", so each grid value names the field it was taken from.
  ASSERT_EQ(k.parse(s, rec(k.total, set)), 0);
  // The expected run starts with an empty line, then the heading, then column 01.
  std::vector<std::string> want{"", g.heading, grid_line("Field 01", "F" + std::to_string(g.field01))};
  for (std::size_t c = 0; c < 4; ++c)
    want.push_back(grid_line("Field 0" + std::to_string(c + 2), "F" + std::to_string(g.field02 + c)));
  for (std::size_t c = 0; c < 10; ++c) {
    // Zero-pads the column number below 10, so c = 0 gives "06" and c = 9 gives "15"; for Practice
    // this pairs columns 06–15 with F34–F43.
    const std::string column = c + 6 < 10 ? "0" + std::to_string(c + 6) : std::to_string(c + 6);
    want.push_back(grid_line("Field " + column, "F" + std::to_string(g.field06 + c)));
  }
  want.push_back("");
  // has_run needs the lines to be consecutive, so any extra line inside the grid fails the test.
  EXPECT_TRUE(has_run(log_lines(), want));
}

// Each instance is named by its kind, so a failure names the record kind.
INSTANTIATE_TEST_SUITE_P(
    Records, GridLog,
    ::testing::Values(Grid{"Practice", "=== Practice Grid Values ===", 16, 17, 34},
                      Grid{"BProvider", "=== Billing Provider Grid Values ===", 28, 29, 44},
                      Grid{"Charge", "=== Charge Procedure Grid Values ===", 6, 84, 140},
                      Grid{"SProvider", "=== Servicing Provider Grid Values ===", 2, 28, 36},
                      Grid{"OProvider", "=== OProvider Grid Values ===", 2, 34, 46},
                      Grid{"Referral", "=== Referral Grid Values ===", 2, 32, 44},
                      Grid{"OReferral", "=== OReferral Grid Values ===", 2, 34, 46},
                      Grid{"Facility", "=== Facility Grid Values ===", 2, 14, 21}),
    [](const auto& info) { return info.param.kind; });

TEST(GridLine, IsEightyCharactersWithTheValueFromColumnTwentyFive) {
  // The 8-character caption is padded with 16 blanks, which puts the value at column 25, and 3 +
  // 53 characters complete the 80.
  EXPECT_EQ(grid_line("Field 01", "F16"), "Field 01" + std::string(16, ' ') + "F16" + std::string(53, ' '));
  // A caption longer than twenty characters is cut to 20 and still gets 4 blanks, so the value
  // stays at column 25.
  EXPECT_EQ(grid_line("A caption longer than twenty", "V"),
            "A caption longer tha" + std::string(4, ' ') + "V" + std::string(55, ' '));
  // A 60-character value is cut to the 56 columns left after the 24-column caption area.
  EXPECT_EQ(grid_line("Field 01", std::string(60, 'X')), "Field 01" + std::string(16, ' ') + std::string(56, 'X'));
}

// The insurance logs all three grids under one heading, and each caption carries an "Ins ", "Pra "
// or "Prv " prefix.
TEST_F(LoggedParseTest, TheInsuranceLogsItsThreeGridsOfFifteen) {
  const Kind& k = kind("Insurance");
  // No base fields are needed, so all 68 fields carry their "F<n>" placeholder.
  ASSERT_EQ(k.parse(s, rec(68)), 0);
  std::vector<std::string> want{"", "=== Billing Insurance Grid Values ==="};
  const std::vector<std::pair<std::string, std::vector<std::size_t>>> grids{
      {"Ins ", {2, 21, 22, 23, 24, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47}},
      {"Pra ", {17, 25, 26, 27, 28, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57}},
      {"Prv ", {18, 29, 30, 31, 32, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67}}};
  for (const auto& [prefix, fields] : grids)
    for (std::size_t c = 0; c < fields.size(); ++c) {
      // The column numbers start again at 01 for each of the three grids.
      const std::string column = (c + 1 < 10 ? "0" : "") + std::to_string(c + 1);
      want.push_back(grid_line(prefix + "Field " + column, "F" + std::to_string(fields[c])));
    }
  // A single empty line closes all three grids, not one per grid.
  want.push_back("");
  EXPECT_TRUE(has_run(log_lines(), want));
}

// ---- practice, billing provider, insurance ------------------------------------------

TEST_F(ParseTest, APracticeWithAPayToAddressParsesWithoutADatabase) {
  // The record parses both with a pay-to address in field 27 and with that field empty.
  EXPECT_EQ(ParsePracticeRec(s, rec(44, {{27, "1 PAYTO WAY"}}), s.records.this_top.practice), 0);
  EXPECT_EQ(ParsePracticeRec(s, rec(44, {{27, ""}}), s.records.this_top.practice), 0);
  // Neither parse queues a message for the host.
  EXPECT_TRUE(queued(s).empty());
}

TEST_F(LoggedParseTest, TheBillingProviderIdentifierLosesItsTailAfterTheGridLog) {
  BProviderRecord& r = s.records.this_top.bprovider;
  // The identifier in field 28 holds a "/" with blanks on both sides.
  ASSERT_EQ(ParseBProviderRec(s, rec(54, {{28, "ID123 / SFX"}}), r), 0);
  EXPECT_EQ(r[28], "ID123");
  EXPECT_EQ(r.BProviderIdTail, "SFX");
  // The grid still shows the unsplit value, which proves the split happens after logging.
  EXPECT_TRUE(has_line(log_lines(), grid_line("Field 01", "ID123 / SFX")));
  ASSERT_EQ(ParseBProviderRec(s, rec(54, {{28, "ID123"}}), r), 0);
  // Without a "/" the tail is cleared rather than kept from the previous parse.
  EXPECT_EQ(r.BProviderIdTail, "");
}

TEST_F(ParseTest, TheInsuranceSplitsTheProviderNumberAndFillsAnEmptyPayerCode) {
  InsuranceRecord& r = s.records.this_top.insurance;
  bool flag = false;
  // With the flag false, field 18 is split at "/" and the empty field 2 takes the value of field
  // 36.
  ASSERT_EQ(ParseInsuranceRec(s, rec(68, {{18, "PRV1/X"}, {2, ""}, {36, "PAYER36"}}), r, flag), 0);
  EXPECT_EQ(r[18], "PRV1");
  EXPECT_EQ(r.ProviderIdTail, "X");
  EXPECT_EQ(r[2], "PAYER36");
  flag = true;  // the dispatcher's flag keeps field 2 as sent
  ASSERT_EQ(ParseInsuranceRec(s, rec(68, {{2, ""}, {36, "PAYER36"}}), r, flag), 0);
  EXPECT_EQ(r[2], "");
}

TEST_F(ParseTest, TheInsuranceGivesThePracticeItsOwnNpiWhenNoAlternateIsFound) {
  PracticeRecord& practice = s.records.this_top.practice;
  // The practice keeps a copy of its own NPI, and field 24 is set to another value so that the
  // overwrite can be seen.
  practice.PracticeNPICopy = "1111111112";
  practice[24] = "SOMETHING ELSE";
  bool flag = false;
  ASSERT_EQ(ParseInsuranceRec(s, rec(68), s.records.this_top.insurance, flag), 0);
  // With no alternate NPI found for this state, field 24 gets the practice's own NPI copy.
  EXPECT_EQ(practice[24], "1111111112");
}

TEST_F(ParseTest, BreakSwitchesAreKeptAsSent) {
  BreakPrefRecord& r = s.records.this_top.breakpref;
  // Switch values are not normalised: "y", "1" and an empty field pass through as they are.
  ASSERT_EQ(ParseBreakPrefRec(s, rec(25, {{4, "y"}, {5, "1"}, {6, ""}}), r), 0);
  EXPECT_EQ(r[4], "y");
  EXPECT_EQ(r[5], "1");
  EXPECT_EQ(r[6], "");
}

// ---- providers and other insurances ----------------------------------------------------

TEST_F(ParseTest, AProviderRecordWhoseGateIsNotOneLeavesItsStructureAlone) {
  struct Gate {
    std::string kind;
    // The gate field of that kind; only "1" lets the record be stored.
    std::size_t field;
  };
  for (const Gate& g : {Gate{"Referral", 37}, Gate{"OProvider", 39}, Gate{"OReferral", 39}}) {
    const Kind& k = kind(g.kind);
    // A first parse with the gate open stores "BEFORE" in field 3.
    ASSERT_EQ(k.parse(s, rec(k.total, {{g.field, "1"}, {3, "BEFORE"}})), 0);
    // The values "0", empty and "Y" all count as closed gates.
    for (const char* gate : {"0", "", "Y"}) {
      EXPECT_EQ(k.parse(s, rec(k.total, {{g.field, gate}, {3, "AFTER"}})), 0) << g.kind;
      // Field 3 still holds "BEFORE", so a closed gate keeps the whole record out, not just some
      // of its fields.
      EXPECT_EQ(k.fields(s)[3], "BEFORE") << g.kind << " gate " << gate;
    }
  }
  // A record ignored for its gate queues no message.
  EXPECT_TRUE(queued(s).empty());
}

TEST_F(ParseTest, AnOtherInsuranceFillsAnEmptyPayerIdFromField74) {
  OInsuranceRecord& r = s.records.this_group().oins[0];
  bool flag = false;
  // For the other insurance the fall-back for an empty payer id is field 74, not field 36 as for
  // the insurance.
  ASSERT_EQ(ParseOInsuranceRec(s, rec(89, {{2, ""}, {74, "PAYER74"}}), r, flag), 0);
  EXPECT_EQ(r[2], "PAYER74");
  // With the flag set, the empty field 2 stays empty.
  flag = true;
  ASSERT_EQ(ParseOInsuranceRec(s, rec(89, {{2, ""}, {74, "PAYER74"}}), r, flag), 0);
  EXPECT_EQ(r[2], "");
}

TEST_F(LoggedParseTest, AMedicareCrossoverInsuranceMarksTheChargeFollowed) {
  // The charge tail is set so the test can see it copied into gsThisFollowed.
  s.records.this_group().charge.Code63Tail = "TAIL";
  bool flag = false;
  // A field 52 of "MCR" leaves the this-followed mark unset.
  ASSERT_EQ(ParseOInsuranceRec(s, rec(89, {{52, "MCR"}}), s.records.this_group().oins[0], flag), 0);
  EXPECT_FALSE(s.records.gbThisFollowed);
  // The second slot with "MCA" in field 52 sets the mark.
  ASSERT_EQ(ParseOInsuranceRec(s, rec(89, {{52, "MCA"}}), s.records.this_group().oins[1], flag), 0);
  EXPECT_TRUE(s.records.gbThisFollowed);
  EXPECT_EQ(s.records.gsThisFollowed, "TAIL");
  // Setting the mark also writes this line to the detailed log.
  EXPECT_TRUE(has_line(log_lines(), "ParseOIns  This-followed is now True"));
}

// ---- extended data -------------------------------------------------------------------------

TEST_F(ParseTest, AnExtendedDataRecordBecomesACodedList) {
  struct Case {
    const char* record;
    const char* key;
    const char* list;
  };
  // The first field is the key; the fields after it form code/value pairs, each written as "~" +
  // code cut to five characters + value, and the list is closed with "~".
  for (const Case& c : {Case{"K//10011//01/02/2020", "K", "~1001101/02/2020~"},
                        Case{"K//1001199//V", "K", "~10011V~"},  // codes keep five characters
                        Case{"K//10011", "K", "~10011~"},         // a code with no value
                        Case{"K", "K", ""},                       // no field behind the key
                        Case{"K//A//1//B//2", "K", "~A1~B2~"},
                        Case{"K//10011//abc", "K", "~10011abc~"},  // values are not cleaned
                        Case{"", "", ""}}) {
    // Both members start as "OLD", so each case proves that both are overwritten, even with empty
    // text.
    ExtDataRecord r{"OLD", "OLD"};
    ASSERT_EQ(ParseExtDataRec(s, c.record, r), 0) << c.record;
    EXPECT_EQ(r.ExtKey, c.key) << c.record;
    EXPECT_EQ(r.ExtData, c.list) << c.record;
  }
}

TEST(FindExtValue, FindsANonEmptyValueBehindAFiveCharacterCode) {
  struct Case {
    const char* list;
    const char* code;
    bool found;
    const char* value;
  };
  // The search returns the value up to the next "~" after the first match of the code.
  for (const Case& c : {Case{"~10011V1~20001V2~", "20001", true, "V2"},
                        Case{"~10011V1~20001V2~", "10011", true, "V1"},
                        Case{"~10011~", "10011", false, ""},          // code right before "~"
                        Case{"~10011~10011V~", "10011", false, ""},   // the first occurrence counts
                        Case{"~10011V1", "10011", true, "V1"},        // no closing "~"
                        Case{"~10011", "10011", false, ""},
                        Case{"", "10011", false, ""},
                        Case{"~10011V1~", "20001", false, ""},
                        Case{"~ABCDEv~", "abcde", false, ""}}) {       // exact comparison
    // "OLD" shows that a miss clears the value to empty.
    std::string value = "OLD";
    EXPECT_EQ(FindExtValue(c.list, c.code, value), c.found) << c.list << " " << c.code;
    EXPECT_EQ(value, c.value) << c.list << " " << c.code;
  }
}

TEST_F(ParseTest, GetExtDataValueLooksInTheChargeListsThenThePatientList) {
  // The lookup reads the Last side, not the This side.
  ChargeGroup& g = s.records.last_group();
  TopRecords& top = s.records.last_top;
  std::string value;
  // The patient list is the only one filled, so its value is returned.
  top.ext[1].ExtData = "~20001P~";  // "5012"
  EXPECT_TRUE(GetExtDataValue(s, 2, "20001", value));
  EXPECT_EQ(value, "P");
  // A charge list, once it holds the code, wins over the patient list.
  g.ext[6].ExtData = "~20001C6012~";  // "6012"
  EXPECT_TRUE(GetExtDataValue(s, 2, "20001", value));
  EXPECT_EQ(value, "C6012");
  // Charge list 1 is searched before charge list 6.
  g.ext[1].ExtData = "~20001C6022~";  // "6022" comes first in storage order
  EXPECT_TRUE(GetExtDataValue(s, 2, "20001", value));
  EXPECT_EQ(value, "C6022");
  // With 1 as the first argument nothing is found and the value is cleared.
  EXPECT_FALSE(GetExtDataValue(s, 1, "20001", value));
  EXPECT_EQ(value, "");
  // The values 0, 6 and -1 are outside the accepted range and return false.
  for (int outside : {0, 6, -1}) EXPECT_FALSE(GetExtDataValue(s, outside, "20001", value));
}

}  // namespace
}  // namespace klv::test
