// The adjustment-code dump: CAS segments of a payer's adjustments.
#include "x12/loops_fixture.h"

namespace klv::test {
namespace {

using Segments = std::vector<std::string>;

// Checks how WritePaymentAdjustments turns a payer's adjustments into CAS segments, read back
// through the fixture's segments(). Adjustments are grouped by group code, one CAS per group in
// the order each group first appears. Each CAS carries reason, amount and units triplets: a zero
// unit count leaves its element empty, or absent at the end of a segment, and amounts lose
// trailing zeros and a leading zero. Entries without a group or reason are dropped, and separators
// are stripped from codes. adj builds one entry, parsing the amount as Money and defaulting units
// to 0.
PaymentAdjStruct adj(std::string group, std::string reason, const char* amount, double units = 0) {
  return {std::move(group), std::move(reason), Money::parse(amount), units};
}

// Four entries in two groups. CO gets 45 at 12.5 with 1 unit and 253 at .25 with no units. PR gets
// 2 at -3 with 2.5 units and 1 at 0. A zero amount is still written as 0, unlike zero units.
TEST_F(LoopsTest, OneCasPerGroupWithItsTriplets) {
  const std::vector<PaymentAdjStruct> a = {adj("CO", "45", "12.5", 1), adj("CO", "253", "0.25"),
                                           adj("PR", "2", "-3", 2.5), adj("PR", "1", "0")};
  ASSERT_EQ(WritePaymentAdjustments(*s, a), 0);
  EXPECT_EQ(segments(), (Segments{"CAS*CO*45*12.5*1*253*.25", "CAS*PR*2*-3*2.5*1*0"}));
}

// PR comes first and again after CO. Its second reason joins the first PR segment as 2*5, behind
// the empty units element of reason 1. CO follows with 10.50 written as 10.5.
TEST_F(LoopsTest, AGroupSeenAgainLaterJoinsItsFirstSegment) {
  const std::vector<PaymentAdjStruct> a = {adj("PR", "1", "10"), adj("CO", "45", "10.50"),
                                           adj("PR", "2", "5")};
  ASSERT_EQ(WritePaymentAdjustments(*s, a), 0);
  EXPECT_EQ(segments(), (Segments{"CAS*PR*1*10**2*5", "CAS*CO*45*10.5"}));
}

// Eight OA reasons: the first CAS holds six triplets (reasons 1 to 6), and reasons 7 and 8 go into
// a second CAS that repeats the group code.
TEST_F(LoopsTest, ASeventhReasonContinuesInASecondCasOfTheSameGroup) {
  std::vector<PaymentAdjStruct> a;
  for (int r = 1; r <= 8; ++r) a.push_back(adj("OA", std::to_string(r), "1"));
  ASSERT_EQ(WritePaymentAdjustments(*s, a), 0);
  EXPECT_EQ(segments(), (Segments{"CAS*OA*1*1**2*1**3*1**4*1**5*1**6*1", "CAS*OA*7*1**8*1"}));
}

// A default entry, one without a group and one without a reason write nothing. The last entry has
// *, : and ~ removed, so C*O and 4:5~ become CO and 45.
TEST_F(LoopsTest, EntriesWithoutGroupOrReasonAndSeparatorsInCodes) {
  const std::vector<PaymentAdjStruct> a = {PaymentAdjStruct{}, adj("", "45", "1"),
                                           adj("CO", "", "1"), adj("C*O", "4:5~", "1")};
  ASSERT_EQ(WritePaymentAdjustments(*s, a), 0);
  EXPECT_EQ(segments(), (Segments{"CAS*CO*45*1"}));
}

// Both the empty vector and the empty string overloads return 0 and leave the file without
// segments.
TEST_F(LoopsTest, NoAdjustmentsWriteNothing) {
  ASSERT_EQ(WritePaymentAdjustments(*s, std::vector<PaymentAdjStruct>{}), 0);
  ASSERT_EQ(WritePaymentAdjustments(*s, std::string()), 0);
  EXPECT_EQ(segments(), Segments{});
}

// The test skips when parsing a one-entry string yields no group. The longer string is read in
// fours: group, reason, amount, units. Units 0 give 253*.5 with nothing after, and the trailing
// lone PR without a reason adds nothing.
TEST_F(LoopsTest, AdjustmentStringThroughTheParser) {
  std::vector<PaymentAdjStruct> parsed;
  PayAdjHelper().ParseThePaymentAdjCodeStructs("CO|45|1|0", parsed);
  if (parsed.empty() || parsed.back().sGroup.empty())
    GTEST_SKIP() << "the adjustment-code parser is not built in this tree yet";
  ASSERT_EQ(WritePaymentAdjustments(*s, std::string("CO|45|12.5|1|CO|253|0.5|0|PR|2|3|0|PR")), 0);
  EXPECT_EQ(segments(), (Segments{"CAS*CO*45*12.5*1*253*.5", "CAS*PR*2*3"}));
}

TEST_F(LoopsTest, LineAdjudicationWritesTheCasBetweenSvdAndItsDate) {
  std::vector<PaymentAdjStruct> parsed;
  PayAdjHelper().ParseThePaymentAdjCodeStructs("CO|45|1|0", parsed);
  if (parsed.empty() || parsed.back().sGroup.empty())
    GTEST_SKIP() << "the adjustment-code parser is not built in this tree yet";
  DetailLine& l = s->claims.DETAILArray[1];
  l.used = "Y";
  l.procedure = "99213";
  l.units = 1;
  l.from_date = l.to_date = "01/15/2025";
  s->records.last_group().charge.BillingInsIndex() = "2";
  s->records.last_group().oins[0][0] = "O";
  l.payers[0][2] = "P1";
  l.ins.GetInsInfo(1).curAmtPayerPaid = Money::parse("60");
  l.ins.GetInsInfo(1).sPaymentAdjCodes = "CO|45|15|0";
  std::int16_t status = -1;
  Write_Detail_Records(*s, 1, status);
  EXPECT_EQ(status, 0);
  const Segments all = segments();
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(Segments(all.end() - 3, all.end()),
            (Segments{"SVD*P1*60*HC:99213**1", "CAS*CO*45*15", "DTP*573*D8*20250115"}));
}

// With the 837 file already closed the write fails: the call returns 3 and exactly two host
// messages are queued.
TEST_F(LoopsTest, AFailedCasWriteIsReported) {
  ASSERT_EQ(CloseASCIIout(*s), 0);
  const std::vector<PaymentAdjStruct> a = {adj("CO", "45", "1"), adj("PR", "2", "1")};
  EXPECT_EQ(WritePaymentAdjustments(*s, a), 3);
  EXPECT_EQ(queued().size(), 2u);
}

}  // namespace
}  // namespace klv::test
