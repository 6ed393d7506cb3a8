// Adjustment-code strings: parsing into groups of four and merging into a
// running total.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collections/recorder.h"
#include "klv/collections.h"

namespace klv {
namespace {

// amount_raw is the Money raw value, which carries four decimals: 12.5 is 125000.
struct ParsedGroup {
  std::string group, reason;
  std::int64_t amount_raw;
  double units;
};

struct ParseCase {
  const char* codes;
  std::vector<ParsedGroup> groups;
};

class ParseAdjCodes : public ::testing::TestWithParam<ParseCase> {};

// out starts with three stale groups, so the check on size shows parsing replaces the vector's
// contents rather than appending.
TEST_P(ParseAdjCodes, GivesTheCompleteGroupsOfFour) {
  const ParseCase& c = GetParam();
  std::vector<PaymentAdjStruct> out(3, PaymentAdjStruct{"OLD", "1", Money::from_units(9), 9});
  PayAdjHelper().ParseThePaymentAdjCodeStructs(c.codes, out);
  ASSERT_EQ(out.size(), c.groups.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out[i].sGroup, c.groups[i].group);
    EXPECT_EQ(out[i].sReason, c.groups[i].reason);
    EXPECT_EQ(out[i].curAmount.raw(), c.groups[i].amount_raw);
    EXPECT_DOUBLE_EQ(out[i].dfUnit, c.groups[i].units);
  }
}

// An empty string, or one with no complete group, yields one all-empty group. A trailing partial
// group is dropped, and 1.23456 rounds to raw 12346. Numbers are read from their leading numeric
// text (" 12.5xyz" gives 12.5), and non-numeric text gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseAdjCodes,
    ::testing::Values(
        ParseCase{"CO|45|12.5|1|PR|2|3|0", {{"CO", "45", 125000, 1}, {"PR", "2", 30000, 0}}},
        ParseCase{"", {{"", "", 0, 0}}},
        ParseCase{"CO|45|10", {{"", "", 0, 0}}},
        ParseCase{"CO|45|10|2|PR", {{"CO", "45", 100000, 2}}},
        ParseCase{"CO|45|1.23456|1", {{"CO", "45", 12346, 1}}},
        ParseCase{"CO|45|abc|x", {{"CO", "45", 0, 0}}},
        ParseCase{"CO|45| 12.5xyz|2.5 units", {{"CO", "45", 125000, 2.5}}},
        ParseCase{"OA|23|-3|-1", {{"OA", "23", -30000, -1}}}));

struct MergeCase {
  const char* name;
  const char* total;
  const char* detail;
  const char* expected;
};

class MergeAdjCodes : public ::testing::TestWithParam<MergeCase> {};

// A successful merge returns 0, and the rebuilt string never ends with a separator.
TEST_P(MergeAdjCodes, SumsPairsAndOrdersByGroup) {
  const MergeCase& c = GetParam();
  std::string total = c.total;
  EXPECT_EQ(PayAdjHelper().AddThePaymentAdjCodes(total, c.detail), 0);
  EXPECT_EQ(total, c.expected);
  if (!total.empty()) {
    EXPECT_NE(total.back(), '|');
  }
}

// Pairs with equal group and reason add amount and units, and the result is stably sorted by
// group. An empty detail returns the total untouched, even unsorted. Amounts round half-to-even at
// four decimals (0.00025 to 0.0002), units print without exponent or binary noise (0.1+0.2 gives
// 0.3), and an empty group is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeAdjCodes,
    ::testing::Values(
        MergeCase{"SameGroupAndReasonAdds", "CO|45|12.5|1|PR|2|4|0", "PR|2|3|0",
                  "CO|45|12.5|1|PR|2|7|0"},
        MergeCase{"NewGroupSortsAhead", "PR|1|10|0", "CO|253|0.25|0", "CO|253|0.25|0|PR|1|10|0"},
        MergeCase{"IntoEmptyTotal", "", "CO|45|10|1", "CO|45|10|1"},
        MergeCase{"RepeatedPairInDetailAddsIntoOne", "", "CO|45|10|1|CO|45|5|2", "CO|45|15|3"},
        MergeCase{"EqualReasonsInOtherGroupsStayApart", "", "CO|45|10|0|PR|45|5|0",
                  "CO|45|10|0|PR|45|5|0"},
        MergeCase{"EmptyDetailLeavesUnsortedTotal", "PR|1|1|0|CO|2|2|0", "", "PR|1|1|0|CO|2|2|0"},
        MergeCase{"TrailingIncompleteGroupAddsNothing", "CO|45|10|0", "CO|45|10",
                  "CO|45|10|0"},
        MergeCase{"IncompleteTailAfterAGroupIsDropped", "", "CO|45|10|1|PR|2|5",
                  "CO|45|10|1"},
        MergeCase{"AmountRoundsToFourDecimals", "", "CO|45|1.23456|0", "CO|45|1.2346|0"},
        MergeCase{"HalfAtTheFifthDecimalRoundsToEven", "", "CO|45|0.00015|0|PR|1|0.00025|0",
                  "CO|45|0.0002|0|PR|1|0.0002|0"},
        MergeCase{"UnitsKeepTheirFraction", "CO|1|0|12.25", "CO|1|0|0.25", "CO|1|0|12.5"},
        MergeCase{"UnitSumsCarryNoBinaryNoise", "CO|45|1|0.1", "CO|45|1|0.2", "CO|45|2|0.3"},
        MergeCase{"LargeAndSmallUnitsStayPlain", "", "CO|1|0|1e20|CO|2|0|0.00001",
                  "CO|1|0|100000000000000000000|CO|2|0|0.00001"},
        MergeCase{"SumToZero", "CO|45|5|1", "CO|45|-5|-1", "CO|45|0|0"},
        MergeCase{"NegativeAmount", "", "OA|23|-12.5|-2.5", "OA|23|-12.5|-2.5"},
        MergeCase{"CodesAreCaseSensitive", "co|45|1|0", "CO|45|1|0", "CO|45|1|0|co|45|1|0"},
        MergeCase{"EmptyGroupIsNotWritten", "CO|45|1|0", "|45|5|0", "CO|45|1|0"},
        MergeCase{"OrdersThreeGroups", "PR|1|1|0|CO|2|2|0", "OA|3|3|0",
                  "CO|2|2|0|OA|3|3|0|PR|1|1|0"},
        // Equal groups keep their first appearance: the total's pairs, then
        // the detail's new pairs in order.
        MergeCase{"SortIsStable", "PR|2|1|0|CO|9|1|0|PR|1|1|0", "CO|3|1|0|PR|0|1|0",
                  "CO|9|1|0|CO|3|1|0|PR|2|1|0|PR|1|1|0|PR|0|1|0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each call writes a log line, even one with an empty detail; with no failure, no message is sent
// and 1+1 gives 2.
TEST(MergeAdjCodesReporting, LogsEveryCallEvenWithAnEmptyDetail) {
  test::Recorder r;
  PayAdjHelper h(r.channel());
  std::string total = "CO|45|1|0";
  h.AddThePaymentAdjCodes(total, "");
  h.AddThePaymentAdjCodes(total, "CO|45|1|0");
  EXPECT_EQ(r.log, (std::vector<std::string>{"AddThePaymentAdjCodes()", "AddThePaymentAdjCodes()"}));
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(total, "CO|45|2|0");
}

struct OverflowCase {
  const char* total;
  const char* detail;
};

class MergeAdjCodesOverflow : public ::testing::TestWithParam<OverflowCase> {};

// On overflow the merge returns 3, leaves the total string as it was, and sends one type-3 message
// naming the call and Fault 6.
TEST_P(MergeAdjCodesOverflow, QueuesTheErrorAndKeepsTheTotal) {
  test::Recorder r;
  std::string total = GetParam().total;
  const std::string before = total;
  EXPECT_EQ(PayAdjHelper(r.channel()).AddThePaymentAdjCodes(total, GetParam().detail), 3);
  EXPECT_EQ(total, before);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].first, 3);
  EXPECT_EQ(r.messages[0].second, " AddThePaymentAdjCodes() 6 Overflow");
}

// The last case overflows through units: two finite doubles of 1e308 sum past the largest double.
INSTANTIATE_TEST_SUITE_P(Cases, MergeAdjCodesOverflow,
                         ::testing::Values(
                             // The amount sum passes the currency range.
                             OverflowCase{"PR|1|1|0|CO|45|900000000000000|0",
                                          "CO|45|900000000000000|0"},
                             // An amount or units that do not fit at all.
                             OverflowCase{"PR|1|1|0", "CO|45|1e20|0"},
                             OverflowCase{"PR|1|1|0", "CO|45|1|1e999"},
                             OverflowCase{"CO|45|1|1e308", "CO|45|1|1e308"}));

// Without a channel the failure is still signalled by the return value 3, and the total stays as
// it was.
TEST(MergeAdjCodesOverflow, WithoutAChannelStillKeepsTheTotal) {
  std::string total = "CO|45|900000000000000|0";
  EXPECT_EQ(PayAdjHelper().AddThePaymentAdjCodes(total, total), 3);
  EXPECT_EQ(total, "CO|45|900000000000000|0");
}

// Passing the total as its own detail doubles each pair (1.5 to 3, units 1 to 2), then the sort
// puts CO ahead of PR.
TEST(MergeAdjCodesAliasing, MergingATotalIntoItselfDoublesIt) {
  std::string total = "PR|2|1.5|1|CO|45|2|0";
  PayAdjHelper().AddThePaymentAdjCodes(total, total);
  EXPECT_EQ(total, "CO|45|4|0|PR|2|3|2");
}

}  // namespace
}  // namespace klv
