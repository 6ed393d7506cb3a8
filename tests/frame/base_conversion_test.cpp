// Whole numbers in bases 2 to 36, zero-padded to a width.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/frame.h"

namespace klv {
namespace {

TEST(BaseConversion, Table) {
  struct Case {
    double value;
    int base, width;
    std::string text;
    bool ok;
  };
  const Case cases[] = {
      {255, 16, 4, "00FF", true},
      {35, 36, 1, "Z", true},
      {0, 36, 3, "000", true},
      {36, 36, 1, "10", true},       // more digits than the width keeps them all
      {5, 2, 0, "101", true},        // width 0 behaves as 1
      {7, 10, 0, "7", true},
      {0, 10, 0, "0", true},
      {1295, 36, 2, "ZZ", true},
      {2.6, 10, 2, "03", true},      // the value is rounded to a whole number
      {12, 10, 60, std::string(48, '0') + "12", true},  // width limited to 50
      {255, 1, 4, "0000", false},
      {255, 37, 3, "000", false},
      {255, 0, 0, "0", false},
      {255, 37, 99, std::string(50, '0'), false},
  };
  for (const Case& c : cases) {
    std::string text = "junk";
    EXPECT_EQ(base_conversion(c.value, c.base, c.width, text), c.ok) << c.value << " " << c.base;
    EXPECT_EQ(text, c.text) << c.value << " base " << c.base << " width " << c.width;
  }
}

TEST(BaseConversion, ValuesWithoutExactDigitsAreFaults) {
  std::string text;
  EXPECT_TRUE(base_conversion(9007199254740991.0, 36, 1, text));  // 2^53 - 1
  EXPECT_EQ(text, "2GOSA7PA2GV");
  for (double v : {9007199254740992.0, 1e300, HUGE_VAL}) {
    try {
      base_conversion(v, 36, 1, text);
      ADD_FAILURE() << v;
    } catch (const Fault& f) {
      EXPECT_EQ(f.number(), 6);
    }
  }
  for (double v : {-1.0, std::nan("")}) {
    try {
      base_conversion(v, 10, 1, text);
      ADD_FAILURE() << v;
    } catch (const Fault& f) {
      EXPECT_EQ(f.number(), 5);
    }
  }
}

}  // namespace
}  // namespace klv
