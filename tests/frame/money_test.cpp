// Money: the leading-number rule in, the shortest plain decimal out.
#include "klv/money.h"

#include <gtest/gtest.h>

#include "frame/fault.h"

namespace klv {
namespace {

TEST(Money, ParseAndWrite) {
  const struct {
    const char* in;
    const char* shortest;
    const char* fixed2;
  } cases[] = {
      {"12.50", "12.5", "12.50"},     {"100.00", "100", "100.00"}, {"0.25", "0.25", "0.25"},
      {"-3", "-3", "-3.00"},          {"", "0", "0.00"},           {"abc", "0", "0.00"},
      {"  7.5xyz", "7.5", "7.50"},    {"+.5", "0.5", "0.50"},      {"1.5E2", "150", "150.00"},
      {"1.23456", "1.2346", "1.23"},  {"0.00005", "0", "0.00"},    {"0.00015", "0.0002", "0.00"},
      {"125.5", "125.5", "125.50"},   {"1.2.3", "1.2", "1.20"},    {"-0.004", "-0.004", "0.00"},
  };
  for (const auto& c : cases) {
    const Money m = Money::parse(c.in);
    EXPECT_EQ(m.to_string(), c.shortest) << c.in;
    EXPECT_EQ(m.to_fixed(2), c.fixed2) << c.in;
  }
}

// Ten additions of 0.10 must give exactly "1"; a 20-digit value, and raw INT64_MAX plus 1, must
// both throw Fault rather than wrap.
TEST(Money, AdditionIsExactAndOverflowIsAFault) {
  Money total;
  for (int i = 0; i < 10; ++i) total += Money::parse("0.10");
  EXPECT_EQ(total.to_string(), "1");
  EXPECT_THROW(Money::parse("99999999999999999999"), Fault);
  EXPECT_THROW(Money::from_raw(INT64_MAX) + Money::from_raw(1), Fault);
}

// val skips leading spaces, reads an exponent, stops at the first character that cannot continue
// the number, and gives 0 when there is no number at the start.
TEST(Money, ValReadsTheLeadingNumber) {
  EXPECT_DOUBLE_EQ(val("3"), 3.0);
  EXPECT_DOUBLE_EQ(val(" 2.5 units"), 2.5);
  EXPECT_DOUBLE_EQ(val("x1"), 0.0);
  EXPECT_DOUBLE_EQ(val("-1e1"), -10.0);
}

}  // namespace
}  // namespace klv
