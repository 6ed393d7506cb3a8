// Payer slots of a detail line: access, the Medicare-ahead question and
// summing lines into a claim.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "collections/recorder.h"
#include "frame/fault.h"
#include "klv/collections.h"

namespace klv {
namespace {

// Money::parse turns decimal text into a Money amount, so the expected values below read as the
// figures they compare against.
Money m(const char* text) { return Money::parse(text); }

// Sets every field to a non-default value, so a test can see each field cleared, kept or merged;
// the adjustment string holds one group of four: group, reason, amount, units.
InsInfo filled_slot() {
  InsInfo s;
  s.bUsed = true;
  s.bBillingInsurance = true;
  s.gsZRTInsuranceCategoryCd = "MCR";
  s.sMedigap = "Y";
  s.sCrossOver = "C";
  s.curAmtPayerPaid = m("10");
  s.curAmtAllowed = m("20");
  s.curAmtDeductible = m("3");
  s.curAmtInsWriteOff = m("4");
  s.curAmtCoIns = m("5");
  s.sLastPaymentDate = "12/31/2016";
  s.sPaymentAdjCodes = "PR|1|10|0";
  return s;
}

// EmptyMe returns 0 and resets both flags, all five strings and all five amounts.
TEST(InsInfo, EmptyMeClearsEveryField) {
  InsInfo s = filled_slot();
  EXPECT_EQ(s.EmptyMe(), 0);
  EXPECT_FALSE(s.bUsed);
  EXPECT_FALSE(s.bBillingInsurance);
  // The joined text is empty only if each of the five strings is empty, so one check covers them
  // all.
  EXPECT_EQ(s.gsZRTInsuranceCategoryCd + s.sMedigap + s.sCrossOver + s.sLastPaymentDate +
                s.sPaymentAdjCodes,
            "");
  for (Money a : {s.curAmtPayerPaid, s.curAmtAllowed, s.curAmtDeductible, s.curAmtInsWriteOff,
                  s.curAmtCoIns})
    EXPECT_TRUE(a.is_zero());
}

// GetInsInfo hands back a reference: a write through it persists, the const overload reaches the
// same object, and different slot numbers reach different objects.
TEST(InsInfoArray, GetInsInfoReturnsTheSlotItself) {
  InsInfoArray a;
  a.GetInsInfo(3).sMedigap = "Y";
  EXPECT_EQ(a.GetInsInfo(3).sMedigap, "Y");
  const InsInfoArray& c = a;
  EXPECT_EQ(&c.GetInsInfo(3), &a.GetInsInfo(3));
  EXPECT_NE(&a.GetInsInfo(1), &a.GetInsInfo(4));
}

// Valid slots are 1 to 4; 0, 5, -1 and the int16 maximum each raise Fault 9 "Subscript out of
// range" from both the mutable and the const overload.
TEST(InsInfoArray, SlotsOutsideOneToFourAreSubscriptErrors) {
  InsInfoArray a;
  const InsInfoArray& c = a;
  for (std::int16_t n : {0, 5, -1, 32767}) {
    SCOPED_TRACE(n);
    try {
      a.GetInsInfo(n);
      ADD_FAILURE() << "no fault";
    } catch (const Fault& f) {
      EXPECT_EQ(f.number(), 9);
      EXPECT_EQ(f.description(), "Subscript out of range");
    }
    EXPECT_THROW(c.GetInsInfo(n), Fault);
  }
}

// Empty_Me clears the slots and the array-level patient amounts but keeps the channel given at
// construction: a later out-of-range IsPreviousInsuranceMedicare call still delivers exactly one
// message.
TEST(InsInfoArray, EmptyMeClearsSlotsAndPatientAmountsButKeepsTheChannel) {
  test::Recorder r;
  InsInfoArray a(r.channel());
  a.GetInsInfo(2) = filled_slot();
  a.curAmtPatientPaid = m("7");
  a.curAmtPatWriteOff = m("8");
  a.Empty_Me();
  EXPECT_FALSE(a.GetInsInfo(2).bUsed);
  EXPECT_EQ(a.GetInsInfo(2).sPaymentAdjCodes, "");
  EXPECT_TRUE(a.curAmtPatientPaid.is_zero());
  EXPECT_TRUE(a.curAmtPatWriteOff.is_zero());
  a.IsPreviousInsuranceMedicare(9);
  EXPECT_EQ(r.messages.size(), 1u);
}

// categories gives the category code of slots 1 to 4 in order; message is the expected text for an
// out-of-range n.
struct MedicareCase {
  const char* name;
  std::array<const char*, 4> categories;
  std::int16_t n;
  bool expected;
  const char* message;  // the out-of-bounds text, or nullptr
};

class PreviousInsuranceMedicare : public ::testing::TestWithParam<MedicareCase> {};

// Each slot's category code is set before slot n is asked about; a message of type 3 is expected
// only when n is out of range.
TEST_P(PreviousInsuranceMedicare, Answers) {
  const MedicareCase& c = GetParam();
  test::Recorder r;
  InsInfoArray a(r.channel());
  for (std::int16_t i = 1; i <= 4; ++i) a.GetInsInfo(i).gsZRTInsuranceCategoryCd = c.categories[i - 1];
  EXPECT_EQ(a.IsPreviousInsuranceMedicare(c.n), c.expected);
  if (c.message) {
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].first, 3);
    EXPECT_EQ(r.messages[0].second, c.message);
  } else {
    EXPECT_TRUE(r.messages.empty());
  }
}

// The answer is true only when slot n-1 holds exactly "MCR" and slot n does not; e.g.
// {"MCA","MCR","MCA",""} with n=3 gives true, and n=1 is always false.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviousInsuranceMedicare,
    ::testing::Values(
        MedicareCase{"FirstSlotNeverHasOneAhead", {"MCR", "MCA", "", ""}, 1, false, nullptr},
        MedicareCase{"FirstSlotEvenAfterMedicare", {"MCA", "MCR", "MCR", "MCR"}, 1, false, nullptr},
        MedicareCase{"MedicareAheadOfOther", {"MCA", "MCR", "MCA", ""}, 3, true, nullptr},
        MedicareCase{"MedicareAheadOfMedicare", {"MCA", "MCR", "MCR", ""}, 3, false, nullptr},
        MedicareCase{"MedicareAheadOfEmptySlot", {"MCR", "", "", ""}, 2, true, nullptr},
        MedicareCase{"OtherAhead", {"MCA", "COM", "", ""}, 2, false, nullptr},
        MedicareCase{"CodeIsExact", {"MCA", "mcr", "MCA", ""}, 3, false, nullptr},
        MedicareCase{"LastSlot", {"", "", "MCR", "COM"}, 4, true, nullptr},
        MedicareCase{"PastTheSlots", {"MCR", "MCR", "MCR", "MCR"}, 5, false,
                     "IsPreviousInsuranceMedicare index (5) is out of bounds"},
        MedicareCase{"Zero", {"MCR", "", "", ""}, 0, false,
                     "IsPreviousInsuranceMedicare index (0) is out of bounds"},
        MedicareCase{"Negative", {"MCR", "", "", ""}, -1, false,
                     "IsPreviousInsuranceMedicare index (-1) is out of bounds"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no channel, an out-of-range index still yields false and does not throw.
TEST(PreviousInsuranceMedicare, OutOfBoundsWithoutAChannelIsFalse) {
  EXPECT_FALSE(InsInfoArray().IsPreviousInsuranceMedicare(5));
}

// A slot with bUsed false in the source is skipped entirely: its amounts, adjustment codes and
// category code never reach the total.
TEST(InsInfoArrayAddToMe, UnusedSlotOfObjLeavesThisSlotAlone) {
  InsInfoArray total;
  total.GetInsInfo(2) = filled_slot();
  InsInfoArray line;
  line.GetInsInfo(2) = filled_slot();
  line.GetInsInfo(2).bUsed = false;
  line.GetInsInfo(2).gsZRTInsuranceCategoryCd = "MCA";
  EXPECT_EQ(total.AddToMe(line), 0);
  EXPECT_EQ(total.GetInsInfo(2).curAmtPayerPaid, m("10"));
  EXPECT_EQ(total.GetInsInfo(2).gsZRTInsuranceCategoryCd, "MCR");
  EXPECT_EQ(total.GetInsInfo(2).sPaymentAdjCodes, "PR|1|10|0");
}

// For a used slot, flags and code strings replace the total's values (even "" over "Y"), while
// amounts add: 10+0.5=10.5, 5+4.0001=9.0001. Adjustment codes merge with CO sorted ahead of PR.
TEST(InsInfoArrayAddToMe, UsedSlotCopiesItsCodesAndAddsItsAmounts) {
  test::Recorder r;
  InsInfoArray total(r.channel());
  total.GetInsInfo(1) = filled_slot();
  total.curAmtPatientPaid = m("1.25");
  InsInfoArray line;
  InsInfo& s = line.GetInsInfo(1);
  s.bUsed = true;
  s.bBillingInsurance = false;
  s.gsZRTInsuranceCategoryCd = "MCA";
  s.sMedigap = "";
  s.sCrossOver = "X";
  s.curAmtPayerPaid = m("0.5");
  s.curAmtAllowed = m("1");
  s.curAmtDeductible = m("2");
  s.curAmtInsWriteOff = m("3");
  s.curAmtCoIns = m("4.0001");
  s.sPaymentAdjCodes = "CO|253|0.25|0";
  line.curAmtPatientPaid = m("2.5");
  line.curAmtPatWriteOff = m("0.75");

  total.AddToMe(line);
  const InsInfo& t = total.GetInsInfo(1);
  EXPECT_TRUE(t.bUsed);
  EXPECT_FALSE(t.bBillingInsurance);
  EXPECT_EQ(t.gsZRTInsuranceCategoryCd, "MCA");
  EXPECT_EQ(t.sMedigap, "");
  EXPECT_EQ(t.sCrossOver, "X");
  EXPECT_EQ(t.curAmtPayerPaid, m("10.5"));
  EXPECT_EQ(t.curAmtAllowed, m("21"));
  EXPECT_EQ(t.curAmtDeductible, m("5"));
  EXPECT_EQ(t.curAmtInsWriteOff, m("7"));
  EXPECT_EQ(t.curAmtCoIns, m("9.0001"));
  EXPECT_EQ(t.sPaymentAdjCodes, "CO|253|0.25|0|PR|1|10|0");
  // Patient amounts belong to the array, not a slot: 1.25+2.5=3.75 and 0+0.75=0.75.
  EXPECT_EQ(total.curAmtPatientPaid, m("3.75"));
  EXPECT_EQ(total.curAmtPatWriteOff, m("0.75"));
  // The log goes through the total's channel; with only slot 1 used in the line, it holds a single
  // entry.
  EXPECT_EQ(r.log, std::vector<std::string>{"AddThePaymentAdjCodes()"});
}

struct DateCase {
  const char* mine;
  const char* theirs;
  const char* kept;
};

class AddToMeLastPaymentDate : public ::testing::TestWithParam<DateCase> {};

// The stored date is kept only if its text is not smaller than the incoming one; the comparison is
// character by character, not by calendar date, and an empty text loses to any date.
TEST_P(AddToMeLastPaymentDate, KeepsTheGreaterText) {
  InsInfoArray total;
  total.GetInsInfo(4).sLastPaymentDate = GetParam().mine;
  InsInfoArray line;
  line.GetInsInfo(4).bUsed = true;
  line.GetInsInfo(4).sLastPaymentDate = GetParam().theirs;
  total.AddToMe(line);
  EXPECT_EQ(total.GetInsInfo(4).sLastPaymentDate, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddToMeLastPaymentDate,
                         ::testing::Values(
                             // Character by character: December wins over a later January.
                             DateCase{"12/31/2016", "01/05/2017", "12/31/2016"},
                             DateCase{"01/05/2017", "12/31/2016", "12/31/2016"},
                             DateCase{"03/01/2017", "03/02/2017", "03/02/2017"},
                             DateCase{"", "01/05/2017", "01/05/2017"},
                             DateCase{"01/05/2017", "", "01/05/2017"}));

// Three lines merged into an empty claim: payer paid 10.10+20.20+0.0001=30.3001, the CO|45 pair
// sums to amount 3 and units 3, patient paid 1+1+1=3, and slot 1 stays unused.
TEST(InsInfoArrayAddToMe, LinesSumIntoAClaim) {
  InsInfoArray claim;
  for (const char* paid : {"10.10", "20.20", "0.0001"}) {
    InsInfoArray line;
    line.GetInsInfo(2).bUsed = true;
    line.GetInsInfo(2).curAmtPayerPaid = m(paid);
    line.GetInsInfo(2).sPaymentAdjCodes = "CO|45|1|1";
    line.curAmtPatientPaid = m("1");
    claim.AddToMe(line);
  }
  EXPECT_EQ(claim.GetInsInfo(2).curAmtPayerPaid, m("30.3001"));
  EXPECT_EQ(claim.GetInsInfo(2).sPaymentAdjCodes, "CO|45|3|3");
  EXPECT_EQ(claim.curAmtPatientPaid, m("3"));
  EXPECT_FALSE(claim.GetInsInfo(1).bUsed);
}

// With source and target the same object, each sum doubles exactly once: 10 to 20, adjustment
// amount 10 to 20, patient paid 2 to 4. The equal dates leave the date unchanged.
TEST(InsInfoArrayAddToMe, AddingToItselfDoubles) {
  InsInfoArray a;
  a.GetInsInfo(3) = filled_slot();
  a.curAmtPatientPaid = m("2");
  a.AddToMe(a);
  EXPECT_EQ(a.GetInsInfo(3).curAmtPayerPaid, m("20"));
  EXPECT_EQ(a.GetInsInfo(3).sPaymentAdjCodes, "PR|1|20|0");
  EXPECT_EQ(a.GetInsInfo(3).sLastPaymentDate, "12/31/2016");
  EXPECT_EQ(a.curAmtPatientPaid, m("4"));
}

// Slot 2's CoIns sits at the largest raw value, so adding 5 overflows and raises Fault 6. Slot 1's
// merge and the patient amounts are not applied, so AddToMe commits nothing when any amount
// overflows.
TEST(InsInfoArrayAddToMe, OverflowChangesNothing) {
  InsInfoArray total;
  total.GetInsInfo(1) = filled_slot();
  total.GetInsInfo(2) = filled_slot();
  total.GetInsInfo(2).curAmtCoIns = Money::from_raw(std::numeric_limits<std::int64_t>::max());
  InsInfoArray line;
  line.GetInsInfo(1) = filled_slot();
  line.GetInsInfo(1).gsZRTInsuranceCategoryCd = "MCA";
  line.GetInsInfo(2) = filled_slot();
  line.curAmtPatientPaid = m("1");
  try {
    total.AddToMe(line);
    ADD_FAILURE() << "no fault";
  } catch (const Fault& f) {
    EXPECT_EQ(f.number(), 6);
  }
  EXPECT_EQ(total.GetInsInfo(1).curAmtPayerPaid, m("10"));
  EXPECT_EQ(total.GetInsInfo(1).gsZRTInsuranceCategoryCd, "MCR");
  EXPECT_TRUE(total.curAmtPatientPaid.is_zero());
}

// The two adjustment amounts sum past the currency range, yet AddToMe returns 0 and still adds
// payer paid (0+1=1). Only the slot's adjustment string is left as it was, and the overflow is
// reported once as a message.
TEST(InsInfoArrayAddToMe, AdjustmentCodeErrorIsReportedAndTheSlotKeepsItsCodes) {
  test::Recorder r;
  InsInfoArray total(r.channel());
  total.GetInsInfo(1).sPaymentAdjCodes = "CO|45|900000000000000|0";
  InsInfoArray line;
  line.GetInsInfo(1).bUsed = true;
  line.GetInsInfo(1).curAmtPayerPaid = m("1");
  line.GetInsInfo(1).sPaymentAdjCodes = "CO|45|900000000000000|0";
  EXPECT_EQ(total.AddToMe(line), 0);
  EXPECT_EQ(total.GetInsInfo(1).sPaymentAdjCodes, "CO|45|900000000000000|0");
  EXPECT_EQ(total.GetInsInfo(1).curAmtPayerPaid, m("1"));
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].second, " AddThePaymentAdjCodes() 6 Overflow");
}

}  // namespace
}  // namespace klv
