// The This and Last generations of records: emptying, copying, the NeedNew
// flags and their log lines, and the "followed" values.
#include <gtest/gtest.h>

#include "claim_run.h"

namespace klv::test {
namespace {

// Field 0 of each record is its presence marker. Emptying blanks only those markers and both key
// and data of each extended slot, and other fields keep their values.
TEST(GroupState, EmptyThisTopBlanksOnlyThePresenceMarkers) {
  ClaimRun run;
  run.top_records();
  TopRecords& t = run.s.records.this_top;
  t.ext[2] = {"5014", "~40000X~"};
  EmptyThisTop(run.s);
  EXPECT_EQ(t.practice[0], "");
  EXPECT_EQ(t.practice[1], "pr");
  EXPECT_EQ(t.subscriber[0], "");
  EXPECT_EQ(t.subscriber[15], "SLF");
  EXPECT_EQ(t.ext[2].ExtKey, "");
  EXPECT_EQ(t.ext[2].ExtData, "");
  EXPECT_TRUE(contains(run.log(), "EmptyThisTop()"));
}

// Each received record raises its NeedNew flag, logged in this fixed order. The This top is
// emptied only after the flags are raised. The calcpref record is copied but raises no flag here.
TEST(GroupState, CopyRaisesAFlagForEveryReceivedRecordAndLogsThemInOrder) {
  ClaimRun run;
  run.top_records();
  CopyThisTopToLast(run.s);
  const ClaimState& c = run.s.claims;
  EXPECT_TRUE(c.NeedNewPractice && c.NeedNewSubmitter && c.NeedNewProvider && c.NeedNewInsurance &&
              c.NeedNewPatient && c.NeedNewSubscriber);
  EXPECT_EQ(run.s.records.last_top.patient[4], "DOE");
  EXPECT_EQ(run.s.records.last_top.calcpref[0], "CALC");
  EXPECT_EQ(run.s.records.this_top.patient[0], "");  // This top emptied
  const std::vector<std::string> expected{
      "CopyThisTopToLast()",   " ** NeedNewPractice", " ** NeedNewSubmitter",
      " ** NeedNewProvider",   " ** NeedNewInsurance", " ** NeedNewPatient",
      " ** NeedNewSubscriber", "EmptyThisTop()",
  };
  const auto lines = run.log();
  EXPECT_EQ(lines_among(lines, expected), expected);
}

TEST(GroupState, RecordsNotReceivedKeepTheirLastValues) {
  ClaimRun run;
  run.top_records();
  CopyThisTopToLast(run.s);
  // Resets the flags so only the second copy's flags are checked.
  run.s.claims = ClaimState{};
  // The patient is not received, so Last keeps "DOE" and NeedNewPatient stays false. The received
  // subscriber is copied whole.
  run.s.records.this_top.patient[4] = "ROE";  // field 0 stays blank: not received
  run.s.records.this_top.subscriber[0] = "SUB2";
  run.s.records.this_top.subscriber[15] = "01";
  CopyThisTopToLast(run.s);
  EXPECT_EQ(run.s.records.last_top.patient[4], "DOE");
  EXPECT_EQ(run.s.records.last_top.subscriber[15], "01");
  EXPECT_FALSE(run.s.claims.NeedNewPatient);
  EXPECT_TRUE(run.s.claims.NeedNewSubscriber);
}

// A received extended slot replaces its Last slot, while a slot not sent keeps its Last data.
TEST(GroupState, PatientLevelExtendedDataIsCopiedWhenReceived) {
  ClaimRun run;
  TopRecords& t = run.s.records.this_top;
  TopRecords& last = run.s.records.last_top;
  last.ext[0] = {"5010", "~10011OLD~"};
  last.ext[4] = {"5018", "~50000KEEP~"};
  t.ext[0] = {"5010", "~10011NEW~"};
  CopyThisTopToLast(run.s);
  EXPECT_EQ(last.ext[0].ExtData, "~10011NEW~");
  EXPECT_EQ(last.ext[4].ExtData, "~50000KEEP~");
}

// Patient-level extended data belong to their patient: a new patient keeps
// only the slots sent with it; the same patient sent again keeps them all.
TEST(GroupState, ANewPatientDropsThePatientLevelExtendedDataItDidNotSend) {
  struct Case {
    const char* name;
    std::string account_before, account_now;
    bool kept;
  };
  // Account numbers are compared ignoring the leading space, so " A1" matches "A1". Two empty
  // account numbers still count as another patient. The slot sent, slot 0, is always replaced, and
  // slot 1 survives only for the same patient.
  const Case cases[] = {
      {"another patient", "A1", "A2", false},
      {"a patient without an account number", "", "", false},
      {"the same patient again", "A1", " A1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClaimRun run;
    TopRecords& t = run.s.records.this_top;
    TopRecords& last = run.s.records.last_top;
    last.patient[1] = c.account_before;
    last.ext[0] = {"5010", "~10011OLD~"};
    last.ext[1] = {"5012", "~20003AL~"};
    t.patient[0] = "PATIENT";
    t.patient[1] = c.account_now;
    t.ext[0] = {"5010", "~10011NEW~"};
    CopyThisTopToLast(run.s);
    EXPECT_EQ(last.ext[0].ExtData, "~10011NEW~");
    EXPECT_EQ(last.ext[1].ExtData, c.kept ? "~20003AL~" : "");
    EXPECT_EQ(last.ext[1].ExtKey, c.kept ? "5012" : "");
  }
}

// The practice record is not received, since its field 0 is blank, yet field 24 reaches Last
// because an insurance record was received.
TEST(GroupState, AnInsuranceCarriesThePracticeNpiInForce) {
  ClaimRun run;
  run.top_records();
  CopyThisTopToLast(run.s);
  run.s.records.this_top.practice[24] = "1999999984";  // not received, but set
  run.s.records.this_top.insurance[0] = "INSURANCE 2";
  CopyThisTopToLast(run.s);
  EXPECT_EQ(run.s.records.last_top.practice[24], "1999999984");
  EXPECT_EQ(run.s.records.last_top.insurance[0], "INSURANCE 2");
}

TEST(GroupState, CopyGroupMovesTheChargeAndItsFollowedValues) {
  ClaimRun run;
  ChargeGroup& last = run.s.records.last_group();
  last.referral[0] = "REFERRAL";
  last.referral[1] = "OLD";
  ChargeRecord& c = run.charge();
  c.ProcedureCode() = "97110";
  run.s.records.gbThisFollowed = true;
  run.s.records.gsThisFollowed = "F";
  run.s.records.this_group().forms.GetCustomFormInfo(1).sChargeCustomForm = "CMS-849";
  CopyThisGroupToLast(run.s);
  // This and Last groups swap, so a fresh reference is taken after the copy.
  ChargeGroup& now_last = run.s.records.last_group();  // the groups trade places
  EXPECT_EQ(now_last.charge.ProcedureCode(), "97110");
  // The referral is cleared because the new charge brought none, even though the old Last group
  // had one.
  EXPECT_EQ(now_last.referral[0], "");  // the new charge had no referral
  EXPECT_EQ(now_last.referral[1], "");
  EXPECT_EQ(now_last.forms.GetCustomFormInfo(1).sChargeCustomForm, "CMS-849");
  // The This-followed values move to the Last side with the charge.
  EXPECT_TRUE(run.s.records.gbLastFollowed);
  EXPECT_EQ(run.s.records.gsLastFollowed, "F");
  EXPECT_EQ(run.s.records.this_group().charge.ProcedureCode(), "");
  EXPECT_EQ(run.s.records.this_group().forms.GetCustomFormInfo(1).sChargeCustomForm, "");
  const std::vector<std::string> expected{
      "CopyThisGroupToLast()",
      "**CopyThisGroupToLast - LastFollowed and This-Followed are both: True",
      "g_ThisGroup Copied to Last",
      "EmptyThisGroup()",
      ">> ClearReferralStruct()   Referral is now empty",
  };
  const auto lines = run.log();
  const auto from = std::find(lines.begin(), lines.end(), expected.front());
  // Ensures five lines exist after the first log entry before slicing, so the slice cannot run
  // past the end.
  ASSERT_GE(lines.end() - from, 5);
  EXPECT_EQ(std::vector<std::string>(from, from + 5), expected);
}

TEST(GroupState, APatientRecordKeepsNeedNewPatientLoggedFromThenOn) {
  ClaimRun run;
  run.top_records();
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  run.s.records.this_top.patient[0] = "PATIENT 2";
  // A new patient on the second charge breaks the claim: the first claim is written and this
  // charge starts the next one.
  ASSERT_EQ(run.charge_with({"A1"}), 0);  // breaks: the first claim is written
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  EXPECT_EQ(run.s.host.glTotalClaims, 1);
  EXPECT_TRUE(run.s.claims.NeedNewPatient);  // writing a claim does not clear it
  // One log line per charge, three in all, although the third charge sent no new patient record.
  EXPECT_EQ(count_of(run.log(), " ** NeedNewPatient"), 3);
}

}  // namespace
}  // namespace klv::test
