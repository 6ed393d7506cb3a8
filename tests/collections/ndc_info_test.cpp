// Drug entries of a detail line filled from a drug list.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "frame/fault.h"
#include "klv/collections.h"

namespace klv {
namespace {

using Entry = std::array<std::string, 5>;  // code, price, quantity, unit, prescription

// Gathers the five fields in list order, so a whole entry is compared in one check.
Entry fields(const NDCInfo& e) {
  return {e.sNDCCode, e.sUnitPrice, e.sQuantity, e.sMeasurement, e.sPrescriptionNr};
}

// list is the text given to Fill_Me; entries are the expected contents of entries 1 to 3, with
// missing values as empty strings.
struct FillCase {
  const char* name;
  const char* list;
  std::array<Entry, 3> entries;
};

class FillMe : public ::testing::TestWithParam<FillCase> {};

// Fill_Me returns 0, and entries 1 to 3 are compared with the expectations.
TEST_P(FillMe, FillsTheEntries) {
  NDCInfoArray a;
  EXPECT_EQ(a.Fill_Me(GetParam().list), 0);
  for (std::int16_t n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(fields(a.GetNDCInfo(n)), GetParam().entries[static_cast<std::size_t>(n - 1)]);
  }
}

// Items are split on ';' and values on '-', in the order code, price, quantity, unit,
// prescription. Only the first three items are read, and an empty one among them uses no entry:
// "A;;B;C" fills A and B and drops C.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillMe,
    ::testing::Values(
        FillCase{"TwoItems",
                 "00002143380-12.50-2-UN-RX123;00009737601-3-1-ML",
                 {{{"00002143380", "12.50", "2", "UN", "RX123"},
                   {"00009737601", "3", "1", "ML", ""},
                   {}}}},
        FillCase{"EmptyFirstItemUsesNoEntry",
                 ";00002143380-1-2-UN",
                 {{{"00002143380", "1", "2", "UN", ""}, {}, {}}}},
        FillCase{"FourItemsFillThree", "A;B;C;D", {{{"A", "", "", "", ""}, {"B"}, {"C"}}}},
        FillCase{"OnlyTheFirstThreeItemsAreRead", "A;;B;C", {{{"A"}, {"B"}, {}}}},
        FillCase{"CodeAlone", "00002143380", {{{"00002143380"}, {}, {}}}},
        FillCase{"ValuesPastTheFifthAreIgnored", "A-1-2-UN-RX-extra", {{{"A", "1", "2", "UN", "RX"}, {}, {}}}},
        FillCase{"EmptyValueInTheMiddle", "A--3", {{{"A", "", "3", "", ""}, {}, {}}}},
        FillCase{"EmptyList", "", {{{}, {}, {}}}},
        FillCase{"OnlySeparators", ";;", {{{}, {}, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Fill_Me does not clear first: "X-9" overwrites only code and price of entry 1, keeping quantity
// 2, unit and prescription from before, and entry 2 keeps its contents.
TEST(FillMe, ValuesTheItemDoesNotHaveKeepTheField) {
  NDCInfoArray a;
  a.Fill_Me("A-1-2-UN-RX1;B-5-6-ML-RX2");
  a.Fill_Me("X-9");
  EXPECT_EQ(fields(a.GetNDCInfo(1)), (Entry{"X", "9", "2", "UN", "RX1"}));
  EXPECT_EQ(fields(a.GetNDCInfo(2)), (Entry{"B", "5", "6", "ML", "RX2"}));
}

// Empty_Me resets all five fields of each of the three entries.
TEST(NDCInfoArray, EmptyMeClearsEveryEntry) {
  NDCInfoArray a;
  a.Fill_Me("A-1-2-UN-RX1;B;C");
  a.Empty_Me();
  for (std::int16_t n = 1; n <= 3; ++n) EXPECT_EQ(fields(a.GetNDCInfo(n)), Entry{});
}

// Valid entries are 1 to 3; other numbers raise Fault 9 from both overloads, and the const
// overload reads what the mutable one wrote.
TEST(NDCInfoArray, EntriesOutsideOneToThreeAreSubscriptErrors) {
  NDCInfoArray a;
  const NDCInfoArray& c = a;
  for (std::int16_t n : {0, 4, -1}) {
    SCOPED_TRACE(n);
    try {
      a.GetNDCInfo(n);
      ADD_FAILURE() << "no fault";
    } catch (const Fault& f) {
      EXPECT_EQ(f.number(), 9);
    }
    EXPECT_THROW(c.GetNDCInfo(n), Fault);
  }
  a.GetNDCInfo(3).sNDCCode = "Z";
  EXPECT_EQ(c.GetNDCInfo(3).sNDCCode, "Z");
}

}  // namespace
}  // namespace klv
