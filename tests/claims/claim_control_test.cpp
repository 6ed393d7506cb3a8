// Claim writing control: detail lines and their control numbers, the growth
// of DETAILArray, claims split at their limits, the order of the envelope
// writers, the clean-up after a claim and the end of input.
#include <gtest/gtest.h>

#include "claim_run.h"

namespace klv::test {
namespace {

// One LineControlText input and the 17-character text it must give.
struct ControlTextCase {
  const char* practice;
  std::int64_t counter;
  double number;
  double sequence;
  const char* insurance;
  const char* expected;
};

TEST(LineControlText, KnownInputs) {
  // The text has five pieces: the counter in four base-36 digits, the number in five, the sequence
  // in one, the practice in two and the insurance in five, all upper-cased. For example, counter
  // 36 is "10", padded to "0010". Pieces that are too long keep their leading characters, so 36^4
  // is "10000", cut to "1000". Short text is padded with spaces and empty text with zeros. 12.7 is
  // truncated to 12, "C", and -3 loses its sign.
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
    // "1e999" is beyond the range of a double, so the number is not finite. The call must throw a
    // Fault numbered 6, and FAIL catches a normal return.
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
  // Charge field 1 feeds the number piece of the line control, and field 43 is the charge amount.
  second[1] = "37";
  second[43] = "125.5";
  second.OptionCodes() = "EPSDT";
  ASSERT_EQ(run.end_charge(), 0);
  ClaimState& c = run.s.claims;
  // The counter goes 1 then 2, and charge field 1 becomes the number piece: 1 as "00001" and 37 as
  // "00011" (36 + 1). The insurance piece comes from insurance field 1.
  EXPECT_EQ(c.DETAILArray[1].line_control, "0001000011PRGAMCD");
  EXPECT_EQ(c.DETAILArray[2].line_control, "0002000111PRGAMCD");
  // 75 + 125.5 = 200.5. The patient-paid total of 10 comes only from the first charge's field 67,
  // and each option code is wrapped in tildes.
  EXPECT_EQ(c.mClaim.total_charge, Money::parse("200.5"));
  EXPECT_EQ(c.mClaim.patient_paid_total, Money::parse("10"));
  EXPECT_EQ(c.mClaim.note, "~EM~~EPSDT~");
  const std::vector<std::string> expected{
      "DealWithLastGroup()",          "Do_Detail_Stuff:",        "Before FillDetailArrayElement",
      "After FillDetailArrayElement", "Calc_Insurances",         "Before FillDetailInsInfo",
      "After FillDetailInsInfo",      "Add_To_Claim_Totals:",
  };
  const auto lines = run.log();
  // Searches from the end for the last DealWithLastGroup() line, so only the second charge's steps
  // are checked. base() - 1 turns the reverse position into a forward iterator on that line.
  const auto from = std::find(lines.rbegin(), lines.rend(), "DealWithLastGroup()").base() - 1;
  EXPECT_EQ(lines_among(std::vector<std::string>(from, lines.end()), expected), expected);

  // Writing the claim logs each line and ends its totals.
  EXPECT_EQ(WriteClaim(run.s), 0);
  const auto written = lines_with(run.log(), {">> Procedure: "});
  // Amounts are written with six digits, a point and two decimals: 75 is "000075.00" and 125.5 is
  // "000125.50".
  EXPECT_EQ(written, (std::vector<std::string>{">> Procedure: 99213 000075.00", ">> Procedure: 99213 000125.50"}));
  // Writing the claim empties its totals, note, detail lines and diagnosis table for the next
  // claim.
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
  // Starts a new count at each claim header and adds each procedure line to the current count.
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
  // Each charge after the first checks for a break. The 51st finds 50 lines used, writes the first
  // claim and starts the next claim with its own line. The last 10 charges wait until
  // ProcessEndOfFile writes them, giving 50 and 10.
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
  // The first charge has no earlier charge to compare, so CheckBreak is skipped even with this
  // switch armed.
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
  // A different patient marker on the This side is the only change, so the second charge writes
  // the first claim.
  run.s.records.this_top.patient[0] = "PATIENT 2";
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  EXPECT_EQ(run.s.host.glTotalClaims, 1);
  EXPECT_TRUE(contains(run.log(), "** CheckBreak saw that Patient changed"));
}

TEST(WriteClaim, ABillingIndexOutsideOneToFourStopsTheBatch) {
  // Out-of-range, zero, empty, negative, fractional and non-numeric indices all stop the batch
  // with result 3 and one queued message.
  for (const char* index : {"5", "0", "", "-1", "4.6", "X"}) {
    SCOPED_TRACE(std::string("index '") + index + "'");
    ClaimRun run;
    run.top_records();
    run.s.records.last_group().oins[0][0] = "OINS";
    run.charge().BillingInsIndex() = index;
    EXPECT_EQ(run.end_charge(), 3);
    // The message shows the index as given when it is a number, and 0 when it is empty or not a
    // number.
    const std::string shown = std::string(index) == "-1" ? "-1" : std::string(index) == "4.6" ? "4.6"
                              : std::string(index) == "5" ? "5" : "0";
    EXPECT_EQ(run.messages(),
              std::vector<std::string>{" 3//ERROR: Billing Ins Index was not between 1-4 (" + shown + ")//"});
  }
  // 4 is the upper bound and is accepted.
  ClaimRun run;
  run.top_records();
  run.charge().BillingInsIndex() = "4";
  EXPECT_EQ(run.end_charge(), 0);
}

// The envelope segments of the written file (ISA cut to its id), with the
// claims between them shown as "claim".
std::vector<std::string> envelopes(const std::string& file) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // Splits the file at each '~' segment terminator; text after the last '~' is ignored.
  for (std::size_t end; (end = file.find('~', start)) != std::string::npos; start = end + 1) {
    const std::string segment = file.substr(start, end - start);
    const std::string id = segment.substr(0, segment.find('*'));
    if (id == "ISA") {
      out.push_back("ISA");
    } else if (id == "GS") {
      // The seven characters before the last "*X*" are the group control number. With interchange
      // number 123 from ClaimRun, the first group gives "1230001".
      out.push_back("GS " + segment.substr(segment.rfind("*X*") - 7, 7));
    } else if (id == "ST" || id == "GE" || id == "IEA") {
      out.push_back(segment);
    } else if (id == "SE") {
      // Keeps only SE's last element, its control number, which matches its ST.
      out.push_back("SE " + segment.substr(segment.rfind('*') + 1));
    }
  }
  return out;
}

// The order of the writers as the log shows it: envelope chains and claims.
std::vector<std::string> writer_trace(const std::vector<std::string>& log) {
  // Keeps the writers' lines in log order: chain lines, claim headers, procedure lines, claim
  // trailers and the file trailer.
  return lines_with(log, {"kickedoff", ">> Writing Claim", ">> Procedure", "being called by WriteClaim",
                          "WriteFileTrailer()"});
}

// What a new practice starts: trailers first, then the submitter and group set-up, even before the
// first claim.
const std::vector<std::string> kPracticeChain{
    "WriteBatchTrailer() kickedoff from CheckOtherRecs()  NeedNewPractice",
    "WriteGroupTrailer() kickedoff from CheckOtherRecs()  NeedNewPractice",
    "SetupSUBMITTER() kickedoff from CheckOtherRecs()  NeedNewPractice",
    "SetupGROUP() kickedoff from CheckOtherRecs()  NeedNewPractice",
};
// What a new billing provider starts: the previous claim and batch trailers, then a new batch.
const std::vector<std::string> kProviderChain{
    "WriteClaimTrailer() kickedoff from CheckOtherRecs()  NeedNewProvider",
    "WriteBatchTrailer() kickedoff from CheckOtherRecs()  NeedNewProvider",
    "SetUpBATCH() kickedoff from CheckOtherRecs()  NeedNewProvider",
};
// A claim's own trailer, written after its lines.
const std::vector<std::string> kClaimTrailer{"WriteClaimTrailer() being called by WriteClaim()"};

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Every claim made by charge_with is for the same patient, with one procedure at 75 per line.
std::vector<std::string> claim_of(int lines) {
  std::vector<std::string> out{">> Writing Claim for: DOE, JANE"};
  out.insert(out.end(), static_cast<std::size_t>(lines), ">> Procedure: 99213 000075.00");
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
  // One group holds two transaction sets, 1230001 and 1230002, one per billing provider. GE counts
  // 2 sets, and IEA counts 1 group, with 123 padded to nine digits.
  EXPECT_EQ(envelopes(run.output()),
            (std::vector<std::string>{"ISA", "GS 1230001", "ST*837*1230001*005010X222A1", "SE 1230001",
                                      "ST*837*1230002*005010X222A1", "SE 1230002", "GE*2*1230001",
                                      "IEA*1*000000123"}));
  // The provider chain runs before each provider's claims, while the practice chain runs only
  // once.
  EXPECT_EQ(writer_trace(run.log()),
            concat({kPracticeChain, kProviderChain, claim_of(2), kClaimTrailer, kProviderChain, claim_of(1),
                    kClaimTrailer, {"WriteFileTrailer()"}}));
}

TEST(WriteClaim, AChangeOfPracticeClosesTheGroupAndOpensAnother) {
  ClaimRun run;
  run.top_records();
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  // top_records marks every top record received again, and practice field 1 then changes.
  run.top_records();  // a new practice with its provider, insurance, patient ...
  run.s.records.this_top.practice[1] = "p2";
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  EXPECT_EQ(ProcessEndOfFile(run.s), 0);
  // GE closes the first group and a second group, 1230002, opens. ST numbers restart at 1230001
  // within it, and IEA counts 2 groups.
  EXPECT_EQ(envelopes(run.output()),
            (std::vector<std::string>{"ISA", "GS 1230001", "ST*837*1230001*005010X222A1", "SE 1230001",
                                      "GE*1*1230001", "GS 1230002", "ST*837*1230001*005010X222A1",
                                      "SE 1230001", "GE*1*1230002", "IEA*2*000000123"}));
  EXPECT_EQ(writer_trace(run.log()),
            concat({kPracticeChain, kProviderChain, claim_of(1), kClaimTrailer, kPracticeChain, kProviderChain,
                    claim_of(1), kClaimTrailer, {"WriteFileTrailer()"}}));
}

TEST(WriteClaim, ANewPracticeAloneStillOpensATransactionSet) {
  ClaimRun run;
  run.top_records();
  run.s.records.this_top.bprovider[0].clear();  // no billing-provider record at all
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  EXPECT_EQ(ProcessEndOfFile(run.s), 0);
  // Even without a billing-provider record, a transaction set is opened and closed inside the
  // group.
  EXPECT_EQ(envelopes(run.output()),
            (std::vector<std::string>{"ISA", "GS 1230001", "ST*837*1230001*005010X222A1", "SE 1230001",
                                      "GE*1*1230001", "IEA*1*000000123"}));
}

TEST(WriteClaim, CleanUpAfterAnInsuranceThatNeedsANewProvider) {
  ClaimRun run;
  run.top_records();
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  // The flag is set directly to reach that clean-up branch, and NeedNewPatient is cleared so that
  // clean-up is seen setting it.
  run.s.claims.mbNeedNewProviderAfterThisClaim = true;
  run.s.claims.NeedNewPatient = false;
  EXPECT_EQ(WriteClaim(run.s), 0);
  const ClaimState& c = run.s.claims;
  // Clean-up sets the provider, insurance, patient and subscriber flags, leaves practice and
  // submitter false, and consumes the flag.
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
  // After an ordinary claim every flag is false except NeedNewPatient; the set holds one claim,
  // and the claim trailer has closed it.
  EXPECT_FALSE(c.NeedNewPractice || c.NeedNewSubmitter || c.NeedNewProvider || c.NeedNewInsurance ||
               c.NeedNewSubscriber);
  EXPECT_TRUE(c.NeedNewPatient);
  EXPECT_EQ(run.s.x12.claims_in_set, 1);
  EXPECT_TRUE(run.s.x12.claim_closed);  // by its trailer
}

TEST(ProcessEndOfFile, NothingIsWrittenWithoutChargesOrAfterAFatalError) {
  // Runs once with no charges and once with a pending charge plus the fatal flag.
  for (bool fatal : {false, true}) {
    SCOPED_TRACE(fatal ? "fatal" : "no charges");
    ClaimRun run;
    run.top_records();
    if (fatal) {
      ASSERT_EQ(run.charge_with({"A1"}), 0);
      run.s.host.gbThereWasAFatalError = true;
    }
    EXPECT_EQ(ProcessEndOfFile(run.s), 0);
    // The log is closed and its level set to 0. The output stays empty, without even an
    // interchange header.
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

TEST(ProcessEndOfFile, AFailedWriteIsFatalAndKeptWithItsMessages) {
  ClaimRun run;
  run.top_records();
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  // Closing the output file makes the first write fail. ProcessEndOfFile returns 3, queues a
  // message naming WriteASCIIOUT, logs the error from CheckForOtherRecs and stops before the file
  // trailer.
  run.s.host.out.close();  // the interchange header cannot be written
  EXPECT_EQ(ProcessEndOfFile(run.s), 3);
  const auto msgs = run.messages();
  ASSERT_FALSE(msgs.empty());
  EXPECT_NE(msgs[0].find(" WriteASCIIOUT() "), std::string::npos) << msgs[0];
  const auto lines = run.log();
  EXPECT_TRUE(contains(lines, "WriteClaim Had an Error in CheckForOtherRecs()"));
  EXPECT_TRUE(contains(lines, "ProcessEndOfFile:  Had extra messages in error array"));
  EXPECT_FALSE(contains(lines, "WriteFileTrailer()"));  // the chain stopped
}

TEST(ProcessEndOfFile, AFaultInWriteClaimIsReportedWithItsCaption) {
  ClaimRun run;
  run.top_records();
  ASSERT_EQ(run.charge_with({"A1"}), 0);
  // A claim whose lines run past the end of the table.
  for (auto& line : run.s.claims.DETAILArray) {
    // All 21 entries are marked used, each with a diagnosis pointer, while the capacity says 30.
    // Writing the lines goes past the last entry, and the queued message carries error 9.
    line.used = "Y";
    line.diag_pointers[0] = 1;  // complete lines: no warning before the fault
  }
  run.s.claims.detail_capacity = 30;
  EXPECT_EQ(ProcessEndOfFile(run.s), 3);
  const auto msgs = run.messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_NE(msgs[0].find(" WriteClaim() Error:  9 Subscript out of range"), std::string::npos) << msgs[0];
  // The cut file keeps its partial name, and the host is told where it is.
  EXPECT_NE(msgs[1].find("what was written is in " + partial_path(run.s).string()), std::string::npos)
      << msgs[1];
  // The output file is closed, and only its partial name exists on disk.
  EXPECT_FALSE(run.s.host.out.is_open());
  EXPECT_TRUE(std::filesystem::exists(partial_path(run.s)));
  EXPECT_FALSE(std::filesystem::exists(run.s.host.gsASCIIFilename));
}

}  // namespace
}  // namespace klv::test
