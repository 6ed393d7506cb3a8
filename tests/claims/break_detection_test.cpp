// Break detection: every charge criterion on and off and in its order, the
// month test, the field-120 stop, the 50-line limit and the top records.
#include <gtest/gtest.h>

#include "claim_run.h"

namespace klv::test {
namespace {

using Setup = void (*)(RunState&);

// One row per charge-break criterion. The rows of kCriteria must follow the order in which
// CheckChargeBreak tests them, because the ordering test pairs each row with the next and expects
// only the earlier row's line. Rows that share a number are variants of one criterion with
// different log lines.
struct Criterion {
  int number;        // position in the order of the criteria
  const char* line;  // logged when it breaks
  Setup enable;      // the switch that arms it (nullptr: always armed)
  // Null only in the break-on-each-charge row, where the switch alone is the criterion and there
  // is nothing to compare.
  Setup differ;      // makes the new charge differ in what it compares
};

// The This side holds the charge being read and the Last side the charge already on the claim;
// CheckChargeBreak compares the two.
ChargeRecord& now(RunState& s) { return s.records.this_group().charge; }
ChargeRecord& last(RunState& s) { return s.records.last_group().charge; }
// Sets field n of the Last side's break-preference record to "1", which is how most rows arm their
// criterion.
void flag(RunState& s, std::size_t n) { s.records.last_top.breakpref[n] = "1"; }

// Rows are listed in checking order, and numbers 5 and 20 have no row. The two rows numbered 4
// differ only in the form of field 53: a full date in another month logs the "**" line, and the
// bare "2" logs the "*" line. The servicing-provider row is armed through calculation-preference
// field 7 rather than a break flag. The secondary-approval row is armed through field 70 on both
// charges.
const Criterion kCriteria[] = {
    {0, "CheckChargeBreak = True because breaking on each charge", [](RunState& s) { flag(s, 24); },
     nullptr},
    {1, "CheckChargeBreak = true because Detail Lines >  50", nullptr,
     [](RunState& s) {
       // Capacity 50 with 51 entries: position 0 is not a detail line, since GetNextDetailIndex
       // starts at 1. Positions 1 to 50 are all used, so the new charge would be the claim's 51st
       // line.
       s.claims.detail_capacity = 50;
       s.claims.DETAILArray.resize(51);
       for (int i = 1; i <= 50; ++i) s.claims.DETAILArray[static_cast<std::size_t>(i)].used = "Y";
     }},
    {2, "CheckChargeBreak = true because Diagnosis Causes Overflow", nullptr,
     [](RunState& s) {
       // Fills gDiagArray positions 1 to 12 with distinct codes, then gives the charge's second
       // diagnosis a code not among them; the test expects the claim to have no room for it.
       for (int i = 1; i <= 12; ++i) s.claims.gDiagArray[static_cast<std::size_t>(i)].code = "D" + std::to_string(i);
       now(s).DiagCode[1] = "NEW";
     }},
    {3, "CheckChargeBreak = True because Encounter Changed", [](RunState& s) { flag(s, 11); },
     [](RunState& s) { now(s)[45] = "E2"; }},
    {4, "CheckChargeBreak = True because Month changed **", [](RunState& s) { flag(s, 23); },
     [](RunState& s) { now(s)[53] = "02/15/2026"; }},
    {4, "CheckChargeBreak = True because Month changed *", [](RunState& s) { flag(s, 23); },
     [](RunState& s) { now(s)[53] = "2"; }},
    {6, "CheckChargeBreak = True because One of the 4 insurances changed", nullptr,
     [](RunState& s) { s.records.this_group().oins[3][1] = "PAYER"; }},
    {7, "CheckChargeBreak = True because Case ID changed", [](RunState& s) { flag(s, 4); },
     [](RunState& s) { now(s)[9] = "CASE2"; }},
    {8, "CheckChargeBreak = True because Referral Changed", [](RunState& s) { flag(s, 5); },
     [](RunState& s) { s.records.this_group().referral[1] = "REF2"; }},
    {9, "CheckChargeBreak = True because Facility Changed", [](RunState& s) { flag(s, 6); },
     [](RunState& s) { s.records.this_group().facility[1] = "FAC2"; }},
    {10, "CheckChargeBreak = True because Servicing Provider changed",
     [](RunState& s) { s.records.last_top.calcpref[7] = "2"; },
     [](RunState& s) { s.records.this_group().sprovider[1] = "SP2"; }},
    {11, "CheckChargeBreak = True because Insurance Action Changed", [](RunState& s) { flag(s, 7); },
     [](RunState& s) { now(s)[69] = "A2"; }},
    {12, "CheckChargeBreak = True because Primary Approval # changed", nullptr,
     [](RunState& s) { now(s)[61] = "PA2"; }},
    {12, "CheckChargeBreak = True because Secondary Approval # changed",
     [](RunState& s) {
       // Field 70 is set equal on both sides, so it is not itself a difference. With "2", the
       // secondary approval in field 62 is the one compared; by default it is field 61, as
       // ApprovalOfTheOtherInsuranceIsNotCompared shows.
       now(s)[70] = "2";
       last(s)[70] = "2";
     },
     [](RunState& s) { now(s)[62] = "SA2"; }},
    {13, "CheckChargeBreak = True because TOS BillingCode changed", [](RunState& s) { flag(s, 9); },
     [](RunState& s) { now(s)[22] = "5"; }},
    {14, "CheckChargeBreak = True because POS Code changed", [](RunState& s) { flag(s, 10); },
     [](RunState& s) { now(s)[25] = "21"; }},
    {15, "CheckChargeBreak = True because Procedure CPT4 Code changed", [](RunState& s) { flag(s, 12); },
     [](RunState& s) { now(s)[6] = "99214"; }},
    {16, "CheckChargeBreak = True because a Modifier Billing Code changed",
     [](RunState& s) { flag(s, 13); }, [](RunState& s) { now(s)[116] = "59"; }},
    {17, "CheckChargeBreak = True because a Diagnosis Code set changed from ICD10 to ICD9", nullptr,
     [](RunState& s) { now(s).DiagVersion = "9"; }},
    {18, "CheckChargeBreak = True because the Primary Diagnosis changed", [](RunState& s) { flag(s, 14); },
     [](RunState& s) { now(s).DiagCode[0] = "J20.9"; }},
    {19, "CheckChargeBreak = True because One of the Diagnosis changed", [](RunState& s) { flag(s, 15); },
     [](RunState& s) { now(s).DiagCode[3] = "R05"; }},
    {21, "CheckChargeBreak = True because the Onset Type or Date changed", [](RunState& s) { flag(s, 16); },
     [](RunState& s) { now(s)[48] = "431"; }},
    {22, "CheckChargeBreak = True because Admission Date changed", [](RunState& s) { flag(s, 17); },
     [](RunState& s) { now(s)[51] = "01/02/2026"; }},
    {23, "CheckChargeBreak = True because Discharge Date changed", [](RunState& s) { flag(s, 18); },
     [](RunState& s) { now(s)[52] = "01/09/2026"; }},
    {24, "CheckChargeBreak = True because SendOPReport changed", [](RunState& s) { flag(s, 19); },
     [](RunState& s) { now(s)[58] = "Y"; }},
    {25, "CheckChargeBreak = True because AnesthesiaTimeUnit changed", [](RunState& s) { flag(s, 20); },
     [](RunState& s) { now(s)[57] = "15"; }},
    {26, "CheckChargeBreak = True because Anethesia Type changed", [](RunState& s) { flag(s, 21); },
     [](RunState& s) { now(s)[46] = "G"; }},
    {27, "CheckChargeBreak = True because CapitatedService changed", [](RunState& s) { flag(s, 22); },
     [](RunState& s) { now(s)[59] = "Y"; }},
};

// Two equal charges on the This and Last sides, nothing switched on.
void equal_charges(ClaimRun& run) {
  // charge() opens a fresh charge on the This side. Copying the whole This group over the Last
  // group makes every compared field equal, so whatever a test changes afterwards is the only
  // difference. No top records are set.
  run.charge();
  run.s.records.last_group() = run.s.records.this_group();
}

struct Outcome {
  bool broke;
  std::vector<std::string> reasons;  // every "CheckChargeBreak = ..." line
};

// Reasons are compared as a whole vector, so a test that expects one line also proves that no
// other reason was logged.
Outcome check(ClaimRun& run) {
  const bool broke = CheckChargeBreak(run.s);
  return {broke, lines_with(run.log(), {"CheckChargeBreak = "})};
}

// Used in SCOPED_TRACE, so a failing iteration reports which criterion it was.
std::string name_of(const Criterion& c) { return "criterion " + std::to_string(c.number) + ": " + c.line; }

// Each criterion, armed and given its difference on otherwise equal charges, must break and log
// exactly its own line.
TEST(CheckChargeBreak, EachCriterionBreaksWithItsLineWhenArmedAndDifferent) {
  for (const Criterion& c : kCriteria) {
    SCOPED_TRACE(name_of(c));
    ClaimRun run;
    equal_charges(run);
    if (c.enable) c.enable(run.s);
    if (c.differ) c.differ(run.s);
    const Outcome o = check(run);
    EXPECT_TRUE(o.broke);
    EXPECT_EQ(o.reasons, std::vector<std::string>{c.line});
  }
}

TEST(CheckChargeBreak, EachCriterionIsQuietWhenOff) {
  for (const Criterion& c : kCriteria) {
    SCOPED_TRACE(name_of(c));
    ClaimRun run;
    equal_charges(run);
    // Off: a switched criterion sees its difference without its switch;
    // the others (and the switch that is a criterion by itself) see nothing.
    if (c.enable && c.differ) c.differ(run.s);
    const Outcome o = check(run);
    EXPECT_FALSE(o.broke);
    EXPECT_TRUE(o.reasons.empty());
  }
}

// Two adjacent rows are both armed and made to differ, and only the earlier row's line may appear,
// so CheckChargeBreak must stop at the first criterion that holds. For example, the encounter row
// (3) and the month row after it both hold, yet only the encounter line is logged.
TEST(CheckChargeBreak, TheEarlierCriterionDecidesWhenTwoHold) {
  for (std::size_t i = 0; i + 1 < std::size(kCriteria); ++i) {
    const Criterion& first = kCriteria[i];
    const Criterion& second = kCriteria[i + 1];
    if (first.number == second.number) continue;  // two variants of one criterion
    SCOPED_TRACE(name_of(first) + " before " + name_of(second));
    ClaimRun run;
    equal_charges(run);
    for (const Criterion* c : {&first, &second}) {
      if (c->enable) c->enable(run.s);
      if (c->differ) c->differ(run.s);
    }
    const Outcome o = check(run);
    EXPECT_TRUE(o.broke);
    EXPECT_EQ(o.reasons, std::vector<std::string>{first.line});
  }
}

TEST(CheckChargeBreak, ApprovalOfTheOtherInsuranceIsNotCompared) {
  ClaimRun run;
  equal_charges(run);
  now(run.s)[62] = "SA2";  // billing the first insurance: its primary approval counts
  EXPECT_FALSE(CheckChargeBreak(run.s));
  // With field 70 at "3" on both sides, field 62 is made equal again so that only field 61
  // differs; that difference is not compared either, so there is no break.
  now(run.s)[70] = last(run.s)[70] = "3";
  now(run.s)[62] = last(run.s)[62];
  now(run.s)[61] = "PA2";
  EXPECT_FALSE(CheckChargeBreak(run.s));
}

TEST(CheckChargeBreak, CodeSetChangeFromNineIsLoggedAtEveryLevel) {
  ClaimRun run;
  equal_charges(run);
  // The reverse of the criterion-17 row: This keeps "10" from charge() while Last is "9", and the
  // log line names this direction.
  last(run.s).DiagVersion = "9";
  run.s.host.giLogLevel = 1;  // progress lines off
  EXPECT_TRUE(CheckChargeBreak(run.s));
  const auto lines = run.log();
  // The reason line is present while the progress line is not, so this reason is logged even at
  // level 1.
  EXPECT_TRUE(contains(lines, "CheckChargeBreak = True because a Diagnosis Code set changed from ICD9 to ICD10"));
  EXPECT_FALSE(contains(lines, "CheckChargeBreak()"));
}

TEST(CheckChargeBreak, CodeSetChangeIsNotLoggedWithLoggingOff) {
  ClaimRun run;
  equal_charges(run);
  now(run.s).DiagVersion = "9";
  run.s.host.giLogLevel = 0;  // the log file may stay open at level 0
  EXPECT_TRUE(CheckChargeBreak(run.s));
  // Level 0 suppresses the reason line even though the log may be open.
  EXPECT_TRUE(lines_with(run.log(), {"Diagnosis Code set"}).empty());
}

TEST(CheckChargeBreak, FifthDiagnosisDoesNotCountWithFourPerCharge) {
  ClaimRun run;
  equal_charges(run);
  // Arms the one-of-the-diagnoses criterion, and index 4 is the fifth slot. The criterion-19 row
  // breaks on index 3, so with four diagnoses per charge, index 3 is the last one compared and
  // index 4 is ignored.
  flag(run.s, 15);
  now(run.s).DiagCode[4] = "Z00.00";
  EXPECT_FALSE(CheckChargeBreak(run.s));
}

TEST(CheckChargeBreak, MonthTestWithBothDatesEmptyStopsTheLaterCriteria) {
  ClaimRun run;
  equal_charges(run);
  flag(run.s, 23);
  flag(run.s, 12);
  // With field 53 empty on both charges and only the procedure different, there is no break even
  // though the procedure criterion (15) is armed. So the month test ends the checks when both
  // dates are empty.
  now(run.s)[53].clear();
  last(run.s)[53].clear();
  now(run.s).ProcedureCode() = "99214";
  EXPECT_FALSE(CheckChargeBreak(run.s));
  flag(run.s, 24);  // the criteria before the month test still apply
  EXPECT_TRUE(CheckChargeBreak(run.s));
}

TEST(CheckChargeBreak, SameMonthGoesOnWithTheLaterCriteria) {
  ClaimRun run;
  equal_charges(run);
  flag(run.s, 23);
  flag(run.s, 12);
  // Field 53 changes within the month of the Last side's date, so the month test lets the checks
  // go on and the procedure criterion decides, logging only its own line.
  now(run.s)[53] = "01/31/2026";
  now(run.s).ProcedureCode() = "99214";
  EXPECT_TRUE(CheckChargeBreak(run.s));
  EXPECT_EQ(lines_with(run.log(), {"CheckChargeBreak = "}),
            std::vector<std::string>{"CheckChargeBreak = True because Procedure CPT4 Code changed"});
}

TEST(CheckChargeBreak, FieldOneTwentyKeepsTheChargeOnItsClaimButNotPastFiftyLines) {
  // Runs once with field 120 set on the This side and once with it set on the Last side.
  for (ChargeRecord& (*side)(RunState&) : {now, last}) {
    ClaimRun run;
    equal_charges(run);
    side(run.s)[120] = "1";
    // Arms the place-of-service criterion (row 14) and makes it hold; with field 120 at "1", the
    // charge still stays on its claim.
    flag(run.s, 10);
    now(run.s)[25] = "21";
    EXPECT_FALSE(CheckChargeBreak(run.s));
    // Row 1's difference fills positions 1 to 50, and the line limit breaks despite field 120.
    kCriteria[1].differ(run.s);  // the claim already has 50 lines
    EXPECT_TRUE(CheckChargeBreak(run.s));
  }
}

// Positions start at 1. ClaimRun's DETAILArray has 21 entries (0 to 20), so with every entry used
// the result is one past the last, 21, and that value is logged.
TEST(GetNextDetailIndex, FirstFreePositionOrOnePastTheLast) {
  ClaimRun run;
  EXPECT_EQ(GetNextDetailIndex(run.s), 1);
  run.s.claims.DETAILArray[1].used = "Y";
  run.s.claims.DETAILArray[2].used = "Y";
  EXPECT_EQ(GetNextDetailIndex(run.s), 3);
  for (auto& line : run.s.claims.DETAILArray) line.used = "Y";
  EXPECT_EQ(GetNextDetailIndex(run.s), 21);
  EXPECT_TRUE(contains(run.log(), "GetNextDetailIndex  index =  21"));
}

// ---- CheckBreak: the top records -----------------------------------------------

struct TopChange {
  const char* line;
  // Returns field 0 of one top record, which is set once that record has been received.
  std::string& (*marker)(TopRecords&);
};

// The six top records whose arrival breaks a claim. The calculation and break preferences are left
// out; PreferenceRecordsAloneNeverBreak shows they never break alone.
const TopChange kTopChanges[] = {
    {"** CheckBreak saw that Practice changed", [](TopRecords& t) -> std::string& { return t.practice[0]; }},
    {"** CheckBreak saw that Submitter changed", [](TopRecords& t) -> std::string& { return t.submitter[0]; }},
    {"** CheckBreak saw that BProvider changed", [](TopRecords& t) -> std::string& { return t.bprovider[0]; }},
    {"** CheckBreak saw that Insurance changed", [](TopRecords& t) -> std::string& { return t.insurance[0]; }},
    {"** CheckBreak saw that Patient changed", [](TopRecords& t) -> std::string& { return t.patient[0]; }},
    {"** CheckBreak saw that Subscriber changed", [](TopRecords& t) -> std::string& { return t.subscriber[0]; }},
};

// A single received top record on the This side, with equal charges and no switch, must still lead
// to the charge check. That check reports a charge break and the claim is written, taking
// glTotalClaims to 1. lines_among drops every other log line, so the six lines must each appear
// once, in this order.
TEST(CheckBreak, EveryTopRecordAloneBreaksAndWritesTheClaim) {
  for (const TopChange& change : kTopChanges) {
    SCOPED_TRACE(change.line);
    ClaimRun run;
    equal_charges(run);
    change.marker(run.s.records.this_top) = "RECEIVED";
    EXPECT_EQ(CheckBreak(run.s), 0);
    const auto lines = run.log();
    const std::vector<std::string> expected{
        "CheckBreak()",
        change.line,
        " -- Checking Charge even though there's a top level break...",
        "CheckChargeBreak()",
        "CheckBreak() Thinks there is a charge break",
        "WriteClaim()",
    };
    EXPECT_EQ(lines_among(lines, expected), expected);
    EXPECT_EQ(run.s.host.glTotalClaims, 1);
  }
}

// Only field 0 of both preference records is set. The charge is checked, no break is found and no
// claim is written.
TEST(CheckBreak, PreferenceRecordsAloneNeverBreak) {
  ClaimRun run;
  equal_charges(run);
  run.s.records.this_top.calcpref[0] = "CALC";
  run.s.records.this_top.breakpref[0] = "BREAK";
  EXPECT_EQ(CheckBreak(run.s), 0);
  const auto lines = run.log();
  EXPECT_TRUE(contains(lines, " -- Checking Charge to see if that causes a break..."));
  EXPECT_FALSE(contains(lines, "CheckBreak() Thinks there is a charge break"));
  EXPECT_EQ(run.s.host.glTotalClaims, 0);
}

// No top records are set at all; the break-on-each-charge switch alone makes CheckBreak write the
// claim.
TEST(CheckBreak, ChargeBreakWithoutTopRecordsWritesTheClaim) {
  ClaimRun run;
  equal_charges(run);
  flag(run.s, 24);
  EXPECT_EQ(CheckBreak(run.s), 0);
  EXPECT_TRUE(contains(run.log(), "CheckBreak() Thinks there is a charge break"));
  EXPECT_EQ(run.s.host.glTotalClaims, 1);
}

struct ProviderIdCase {
  const char* billing_option;  // CalcPref field 6
  std::size_t changed_field;   // Insurance field that differs
  bool need_new_provider;
};

TEST(CheckBreak, InsuranceWithAnotherProviderIdNeedsANewProviderLoopAfterTheClaim) {
  // Under option "1" and under an empty option, a change in field 18 needs a new provider loop
  // while field 17 does not. Under "0" and "3", a change in field 17 does. Under "4", field 18
  // does not.
  const ProviderIdCase cases[] = {
      {"1", 18, true}, {"1", 17, false}, {"", 18, true},
      {"0", 17, true}, {"3", 17, true},  {"4", 18, false},
  };
  for (const ProviderIdCase& c : cases) {
    SCOPED_TRACE(std::string("option ") + c.billing_option + " field " + std::to_string(c.changed_field));
    ClaimRun run;
    equal_charges(run);
    run.s.records.last_top.calcpref[6] = c.billing_option;
    // The This insurance record copies the Last one, is marked received, and then differs only in
    // the field under test.
    run.s.records.this_top.insurance = run.s.records.last_top.insurance;
    run.s.records.this_top.insurance[0] = "INSURANCE";
    run.s.records.this_top.insurance[c.changed_field] = "OTHER";
    // The claim is written at once; its clean-up consumes the flag and asks
    // for a new billing-provider loop before the next claim.
    EXPECT_EQ(CheckBreak(run.s), 0);
    // When the flag was set, clean-up logs its clearing and turns it into NeedNewProvider; either
    // way the flag is false afterwards.
    EXPECT_EQ(contains(run.log(), "Clean_Up: mbNeedNewProviderAfterThisClaim set to False"),
              c.need_new_provider);
    EXPECT_EQ(run.s.claims.NeedNewProvider, c.need_new_provider);
    EXPECT_FALSE(run.s.claims.mbNeedNewProviderAfterThisClaim);
  }
}

}  // namespace
}  // namespace klv::test
