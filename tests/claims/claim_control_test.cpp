// Claim writing control: detail lines and their control numbers, the growth
// of DETAILArray, claims split at their limits, the order of the envelope
// writers, the clean-up after a claim and the end of input.
#include <gtest/gtest.h>

#include "claim_run.h"

namespace klv::test {
namespace {

struct ControlTextCase {
  const char* practice;
  std::int64_t counter;
  double number;
  double sequence;
  const char* insurance;
  const char* expected;
};

TEST(LineControlText, KnownInputs) {
  const ControlTextCase cases[] = {
      {"pr", 1, 1, 1, "gamcd", "0001000011PRGAMCD"},
      {"", 36, 46655, 35, "", "001000ZZZZ0000000"},
      {"x", 1679615, 60466175, 36, "ab", "ZZZZZZZZZ1X AB   "},  // 36 has two digits: cut to one
      {"ABC", 1679616, 60466176, 0, "abcdefg", "1000100000ABABCDE"},  // longer pieces are cut
      {"pr", 7, 12.7, -3, "i", "00070000C3PRI    "},  // whole numbers, no sign
  };
  for (const ControlTextCase& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string text = LineControlText(c.practice, c.counter, c.number, c.sequence, c.insurance);
    EXPECT_EQ(text.size(), 17u);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(LineControlText, ANumberThatIsNotFiniteIsAnOverflow) {
  try {
    LineControlText("pr", 1, val("1e999"), 1, "");
    FAIL() << "no fault";
  } catch (const Fault& f) {
    EXPECT_EQ(f.number(), 6);
  }
}

TEST(DealWithLastGroup, FillsTheNextLineAndTheClaimTotals) {
  ClaimRun run;
  run.top_records();
  ChargeRecord& first = run.charge();
  first.OptionCodes() = "EM";
  first[67] = "10";
  ASSERT_EQ(run.end_charge(), 0);
  ChargeRecord& second = run.charge();
  second[1] = "37";
  second[43] = "125.5";
  second.OptionCodes() = "EPSDT";
  ASSERT_EQ(run.end_charge(), 0);
  ClaimState& c = run.s.claims;
  EXPECT_EQ(c.DETAILArray[1].line_control, "0001000011PRGAMCD");
  EXPECT_EQ(c.DETAILArray[2].line_control, "0002000111PRGAMCD");
  EXPECT_EQ(c.mClaim.total_charge, Money::parse("200.5"));
  EXPECT_EQ(c.mClaim.patient_paid_total, Money::parse("10"));
  EXPECT_EQ(c.mClaim.note, "~EM~~EPSDT~");
  const std::vector<std::string> expected{
      "DealWithLastGroup()",          "Do_Detail_Stuff:",        "Before FillDetailArrayElement",
      "After FillDetailArrayElement", "Calc_Insurances",         "Before FillDetailInsInfo",
      "After FillDetailInsInfo",      "Add_To_Claim_Totals:",
  };
  const auto lines = run.log();
  const auto from = std::find(lines.rbegin(), lines.rend(), "DealWithLastGroup()").base() - 1;
  EXPECT_EQ(lines_among(std::vector<std::string>(from, lines.end()), expected), expected);

  // Writing the claim logs each line and ends its totals.
  EXPECT_EQ(WriteClaim(run.s), 0);
  const auto written = lines_with(run.log(), {">> Procedure: "});
  EXPECT_EQ(written, (std::vector<std::string>{">> Procedure: 99213 000075.00", ">> Procedure: 99213 000125.50"}));
  EXPECT_EQ(c.mClaim.total_charge, Money{});
  EXPECT_EQ(c.mClaim.note, "");
  EXPECT_EQ(c.DETAILArray[1].used, "");
  EXPECT_EQ(c.gDiagArray[1].code, "");
}

TEST(DealWithLastGroup, TwentyOneChargesGrowTheLinesToTwentyFiveForGood) {
  ClaimRun run;
  run.top_records();
  for (int i = 0; i < 21; ++i) ASSERT_EQ(run.charge_with({"A1"}), 0);
  EXPECT_EQ(run.s.claims.detail_capacity, 25);
  EXPECT_EQ(run.s.claims.DETAILArray.size(), 26u);
  EXPECT_EQ(run.s.claims.DETAILArray[21].used, "Y");
  EXPECT_EQ(count_of(run.log(), "Redim_DETAILArray()"), 1);
  run.s.records.this_top.patient[0] = "PATIENT 2";
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  EXPECT_EQ(run.s.host.glTotalClaims, 1);
  EXPECT_EQ(run.s.claims.detail_capacity, 25);
  EXPECT_EQ(run.s.claims.DETAILArray.size(), 26u);
  EXPECT_EQ(run.s.claims.DETAILArray[2].used, "");
  EXPECT_EQ(GetNextDetailIndex(run.s), 2);
}

// Lines of each written claim, from the ">> Procedure: " log lines.
std::vector<int> lines_per_claim(const std::vector<std::string>& log) {
  std::vector<int> claims;
  for (const std::string& line : log) {
    if (line.rfind(">> Writing Claim for: ", 0) == 0) claims.push_back(0);
    if (line.rfind(">> Procedure: ", 0) == 0) ++claims.back();
  }
  return claims;
}

TEST(WriteClaim, TheFiftyFirstChargeStartsANewClaim) {
  ClaimRun run;
  run.top_records();
  for (int i = 0; i < 60; ++i) ASSERT_EQ(run.charge_with({"A1"}), 0) << "charge " << i + 1;
  EXPECT_EQ(run.s.host.glTotalClaims, 1);
  EXPECT_EQ(count_of(run.log(), "CheckChargeBreak = true because Detail Lines >  50"), 1);
  EXPECT_EQ(ProcessEndOfFile(run.s), 0);
  EXPECT_EQ(run.s.host.glTotalClaims, 2);
  EXPECT_EQ(lines_per_claim(run.log()), (std::vector<int>{50, 10}));
}

TEST(WriteClaim, TheFirstChargeNeverBreaks) {
  ClaimRun run;
  run.top_records();
  run.s.records.last_top.breakpref[24] = "1";  // break on each charge
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  const auto lines = run.log();
  EXPECT_TRUE(contains(lines, "1st Charge, not calling CheckBreak()"));
  EXPECT_FALSE(contains(lines, "CheckBreak()"));
  EXPECT_EQ(run.s.host.glTotalClaims, 0);
}

TEST(WriteClaim, ANewPatientRecordAloneBreaks) {
  ClaimRun run;
  run.top_records();
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  run.s.records.this_top.patient[0] = "PATIENT 2";
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  EXPECT_EQ(run.s.host.glTotalClaims, 1);
  EXPECT_TRUE(contains(run.log(), "** CheckBreak saw that Patient changed"));
}

TEST(WriteClaim, ABillingIndexOutsideOneToFourStopsTheBatch) {
  for (const char* index : {"5", "0", "", "-1", "4.6", "X"}) {
    SCOPED_TRACE(std::string("index '") + index + "'");
    ClaimRun run;
    run.top_records();
    run.s.records.last_group.oins[0][0] = "OINS";
    run.charge().BillingInsIndex() = index;
    EXPECT_EQ(run.end_charge(), 3);
    const std::string shown = std::string(index) == "-1" ? "-1" : std::string(index) == "4.6" ? "4.6"
                              : std::string(index) == "5" ? "5" : "0";
    EXPECT_EQ(run.messages(),
              std::vector<std::string>{" 3//ERROR: Billing Ins Index was not between 1-4 (" + shown + ")//"});
  }
  ClaimRun run;
  run.top_records();
  run.charge().BillingInsIndex() = "4";
  EXPECT_EQ(run.end_charge(), 0);
}

// The lines that show the envelope writers and the claims, in order.
std::vector<std::string> envelope_trace(const std::vector<std::string>& log) {
  return lines_with(log, {"kickedoff", "placeholder", ">> Writing Claim", ">> Procedure"});
}

const std::vector<std::string> kPracticeChain{
    "WriteBatchTrailer() kickedoff from CheckOtherRecs()  NeedNewPractice",
    "placeholder WriteBatchTrailer",
    "WriteGroupTrailer() kickedoff from CheckOtherRecs()  NeedNewPractice",
    "placeholder WriteGroupTrailer",
    "SetupSUBMITTER() kickedoff from CheckOtherRecs()  NeedNewPractice",
    "placeholder SetUpSUBMITTER",
    "SetupGROUP() kickedoff from CheckOtherRecs()  NeedNewPractice",
    "placeholder SetUpGROUP",
};
const std::vector<std::string> kProviderChain{
    "WriteClaimTrailer() kickedoff from CheckOtherRecs()  NeedNewProvider",
    "placeholder WriteClaimTrailer",
    "WriteBatchTrailer() kickedoff from CheckOtherRecs()  NeedNewProvider",
    "placeholder WriteBatchTrailer",
    "SetUpBATCH() kickedoff from CheckOtherRecs()  NeedNewProvider",
    "placeholder SetUpBATCH",
};
const std::vector<std::string> kClaimTrailer{"placeholder WriteClaimTrailer"};
const std::vector<std::string> kFileTrailers{"placeholder WriteBatchTrailer", "placeholder WriteGroupTrailer",
                                             "placeholder WriteFileTrailer"};

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(WriteClaim, TwoBillingProvidersInOnePractice) {
  ClaimRun run;
  run.top_records();
  ASSERT_EQ(run.charge_with({"A1"}), 0);  // a1
  ASSERT_EQ(run.charge_with({"A1"}), 0);  // a2
  run.s.records.this_top.bprovider[0] = "PROVIDER B";
  ASSERT_EQ(run.charge_with({"A1"}), 0);  // b1
  EXPECT_EQ(ProcessEndOfFile(run.s), 0);
  const std::vector<std::string> claim_a{">> Writing Claim for: DOE, JANE", ">> Procedure: 99213 000075.00",
                                         ">> Procedure: 99213 000075.00"};
  const std::vector<std::string> claim_b{">> Writing Claim for: DOE, JANE", ">> Procedure: 99213 000075.00"};
  EXPECT_EQ(envelope_trace(run.log()),
            concat({kPracticeChain, kProviderChain, claim_a, kClaimTrailer, kProviderChain, claim_b,
                    kClaimTrailer, kFileTrailers}));
}

TEST(WriteClaim, AChangeOfPracticeClosesTheGroupAndOpensAnother) {
  ClaimRun run;
  run.top_records();
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  run.top_records();  // a new practice with its provider, insurance, patient ...
  run.s.records.this_top.practice[1] = "p2";
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  EXPECT_EQ(ProcessEndOfFile(run.s), 0);
  const std::vector<std::string> claim{">> Writing Claim for: DOE, JANE", ">> Procedure: 99213 000075.00"};
  EXPECT_EQ(envelope_trace(run.log()),
            concat({kPracticeChain, kProviderChain, claim, kClaimTrailer, kPracticeChain, kProviderChain,
                    claim, kClaimTrailer, kFileTrailers}));
}

TEST(WriteClaim, ANewPracticeAloneStillOpensATransactionSet) {
  ClaimRun run;
  run.top_records();
  run.s.records.this_top.bprovider[0].clear();  // no billing-provider record at all
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  EXPECT_EQ(ProcessEndOfFile(run.s), 0);
  const std::vector<std::string> claim{">> Writing Claim for: DOE, JANE", ">> Procedure: 99213 000075.00"};
  EXPECT_EQ(envelope_trace(run.log()), concat({kPracticeChain, kProviderChain, claim, kClaimTrailer, kFileTrailers}));
}

TEST(WriteClaim, CleanUpAfterAnInsuranceThatNeedsANewProvider) {
  ClaimRun run;
  run.top_records();
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  run.s.claims.mbNeedNewProviderAfterThisClaim = true;
  run.s.claims.NeedNewPatient = false;
  EXPECT_EQ(WriteClaim(run.s), 0);
  const ClaimState& c = run.s.claims;
  EXPECT_FALSE(c.NeedNewPractice);
  EXPECT_FALSE(c.NeedNewSubmitter);
  EXPECT_TRUE(c.NeedNewProvider);
  EXPECT_TRUE(c.NeedNewInsurance);
  EXPECT_TRUE(c.NeedNewPatient);
  EXPECT_TRUE(c.NeedNewSubscriber);
  EXPECT_FALSE(c.mbNeedNewProviderAfterThisClaim);
  const std::vector<std::string> expected{
      "Clean_Up: setting gbneednewprovider (submitter) to true because mbNeedNewProviderAfterThisClaim is true",
      "Clean_Up: mbNeedNewProviderAfterThisClaim set to False",
      "EmptyLastGroup()",
      "gDiagArray and DETAILArray are now Empty",
  };
  EXPECT_EQ(lines_among(run.log(), expected), expected);
}

TEST(WriteClaim, AnOrdinaryClaimClearsTheFlagsButNotNeedNewPatient) {
  ClaimRun run;
  run.top_records();
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  EXPECT_EQ(WriteClaim(run.s), 0);
  const ClaimState& c = run.s.claims;
  EXPECT_FALSE(c.NeedNewPractice || c.NeedNewSubmitter || c.NeedNewProvider || c.NeedNewInsurance ||
               c.NeedNewSubscriber);
  EXPECT_TRUE(c.NeedNewPatient);
  EXPECT_EQ(run.s.x12.claims_in_set, 1);
  EXPECT_FALSE(run.s.x12.claim_closed);
}

TEST(ProcessEndOfFile, NothingIsWrittenWithoutChargesOrAfterAFatalError) {
  for (bool fatal : {false, true}) {
    SCOPED_TRACE(fatal ? "fatal" : "no charges");
    ClaimRun run;
    run.top_records();
    if (fatal) {
      ASSERT_EQ(run.charge_with({"A1"}), 0);
      run.s.host.gbThereWasAFatalError = true;
    }
    EXPECT_EQ(ProcessEndOfFile(run.s), 0);
    EXPECT_FALSE(run.s.host.log.is_open());
    EXPECT_EQ(run.s.host.giLogLevel, 0);
    const auto lines = run.log();
    EXPECT_TRUE(contains(lines, "VC++ says there was a Fatal Error (or zero records)"));
    EXPECT_TRUE(contains(lines, std::string("gbThereWasAFatalError = ") + (fatal ? "True" : "False")));
    EXPECT_FALSE(contains(lines, "WriteClaim()"));
    EXPECT_EQ(run.output(), "");
  }
}

TEST(ProcessEndOfFile, WritesThePendingClaimAndClosesTheFiles) {
  ClaimRun run;
  run.top_records();
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  EXPECT_EQ(ProcessEndOfFile(run.s), 0);
  EXPECT_FALSE(run.s.host.out.is_open());
  EXPECT_FALSE(run.s.host.log.is_open());
  EXPECT_EQ(run.s.host.glTotalClaims, 1);
}

TEST(ProcessEndOfFile, AFaultWhileWritingIsFatalAndKeptWithItsMessage) {
  ClaimRun run;
  run.top_records();
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  // A claim whose lines run past the end of the table: a fault in WriteClaim.
  for (auto& line : run.s.claims.DETAILArray) line.used = "Y";
  run.s.claims.detail_capacity = 30;
  EXPECT_EQ(ProcessEndOfFile(run.s), 3);
  const auto msgs = run.messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_NE(msgs[0].find("WriteClaim() Error:  9 Subscript out of range"), std::string::npos) << msgs[0];
  EXPECT_TRUE(run.s.host.out.is_open());  // left as it is after a failure
  EXPECT_TRUE(contains(run.log(), "ProcessEndOfFile:  Had extra messages in error array"));
}

}  // namespace
}  // namespace klv::test
