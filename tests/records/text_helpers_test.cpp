// Field splitting, punctuation clean-up and the text and date helpers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "records/records.h"

namespace klv {
namespace {

using Fields = std::vector<std::string>;

// Runs f and returns the number of the Fault it throws, or 0 when it returns normally; other
// exceptions pass through.
int fault_number(const std::function<void()>& f) {
  try {
    f();
  } catch (const Fault& e) {
    return e.number();
  }
  return 0;
}

struct SplitCase {
  std::string source;
  std::string separator;
  Fields expected;
};

class SplitFieldsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldsTest, CutsAtTheSeparator) {
  // The list starts with stale entries, which shows that SplitFields replaces them, except in the
  // empty-separator case.
  Fields fields{"OLD", "VALUES"};
  SplitFields(GetParam().source, fields, GetParam().separator);
  EXPECT_EQ(fields, GetParam().expected);
}

// Taken together, the cases show that a field is blanked when, after its trailing blanks are cut,
// it starts and ends with "."; a leading blank prevents this, and a final separator adds no empty
// field while a leading one does.
INSTANTIATE_TEST_SUITE_P(
    Records, SplitFieldsTest,
    ::testing::Values(
        SplitCase{"A//.//B", "//", {"A", "", "B"}},         // "." is the host's "no value"
        SplitCase{"A//..//B", "//", {"A", "", "B"}},        // two full stops
        SplitCase{"A//. .//B", "//", {"A", "", "B"}},       // full stop, blank, full stop
        SplitCase{"A//.X.//B", "//", {"A", "", "B"}},       // full stop, letter, full stop
        SplitCase{"A//.X//B", "//", {"A", ".X", "B"}},      // a leading full stop alone stays
        SplitCase{"A//B//", "//", {"A", "B"}},              // no field behind a final separator
        SplitCase{"A////B", "//", {"A", "", "B"}},          // two separators in a row
        SplitCase{"//A", "//", {"", "A"}},                  // a leading separator
        SplitCase{"  A  //B  ", "//", {"  A", "B"}},        // trailing blanks go, leading stay
        SplitCase{" . //B", "//", {" .", "B"}},             // a blank before the stop keeps it
        SplitCase{"", "//", {""}},                          // an empty record is one empty field
        SplitCase{"ABC", "//", {"ABC"}},                    // no separator: one field
        SplitCase{"A|B|", "|", {"A", "B"}},                 // other separators cut the same way
        SplitCase{"A//B", "", {"OLD", "VALUES"}}));         // no separator: the list is untouched

TEST(SplitFieldsLimits, ThirtyTwoThousandSevenHundredSixtySevenCharactersIsTheLongestRecord) {
  Fields fields;
  SplitFields(std::string(32767, 'A'), fields, "//");
  // A 32767-character record with no separator is accepted as one field.
  EXPECT_EQ(fields.size(), 1u);
  // One more character makes SplitFields throw fault 6.
  EXPECT_EQ(fault_number([] {
              Fields f;
              SplitFields(std::string(32768, 'A'), f, "//");
            }),
            6);
}

TEST(SplitFieldsLimits, ThirtyTwoThousandSevenHundredSixtySevenFieldsFit) {
  Fields fields;
  // A record of 32767 separators gives 32767 fields, not 32768, because no field follows the final
  // separator.
  SplitFields(std::string(32767, '|'), fields, "|");
  EXPECT_EQ(fields.size(), 32767u);
}

struct SquashCase {
  std::string input;
  // Selects the standard keep list of blank, full stop, apostrophe, hyphen, comma and the other
  // marks in the cases.
  bool standard;
  std::string extra_keep;
  // Characters listed here are removed even when a keep list holds them.
  std::string remove;
  std::string expected;
};

class SquashTest : public ::testing::TestWithParam<SquashCase> {};

TEST_P(SquashTest, KeepsCapitalsDigitsAndTheKeepList) {
  const SquashCase& c = GetParam();
  EXPECT_EQ(SquashAllPunctuation(c.input, c.standard, c.extra_keep, c.remove), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SquashTest,
    ::testing::Values(
        // Lower-case letters go; apostrophe, hyphen, comma, blank and full stop stay.
        SquashCase{"O'Brien-Smith, Jr.", true, "", "", "O'B-S, J."},
        SquashCase{"O'BRIEN", true, "", "'", "OBRIEN"},  // removed even though kept
        SquashCase{"12 MAIN ST. (REAR) /\\&_", true, "", "", "12 MAIN ST. (REAR) /\\&_"},
        SquashCase{"A#B$C@D!", true, "", "", "ABCD"},
        SquashCase{"A.B C", false, "", "", "ABC"},      // without the standard list
        SquashCase{"A#B.C", false, "#", "", "A#BC"},    // extra keep characters
        SquashCase{"A-B", true, "", "-", "AB"},
        SquashCase{"\xE7" "A\xC9" "B\x80", true, "", "", "AB"},  // no byte above 127 survives
        SquashCase{"", true, "", "", ""}));

struct DateCase {
  std::string input;
  std::string result;
  // DateToCCYYMMDD takes its input by reference and leaves the digits-only text there.
  std::string written_back;
};

class DateToCCYYMMDDTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateToCCYYMMDDTest, MovesTheYearToTheFront) {
  std::string text = GetParam().input;
  EXPECT_EQ(DateToCCYYMMDD(text), GetParam().result);
  EXPECT_EQ(text, GetParam().written_back);
}

// The digits are kept and everything after the first four moves to the front: "12312017" gives
// "20171231", and "1231201" gives "201" + "1231"; in these cases 5 or 9 digits come back
// unchanged.
INSTANTIATE_TEST_SUITE_P(Records, DateToCCYYMMDDTest,
                         ::testing::Values(DateCase{"12/31/2017", "20171231", "12312017"},
                                           // month-first is assumed: a year-first text turns over too
                                           DateCase{"2017-12-31", "12312017", "20171231"},
                                           DateCase{"12/31/17", "171231", "123117"},
                                           DateCase{"1231201", "2011231", "1231201"},
                                           DateCase{"", "", ""},
                                           DateCase{"12345", "12345", "12345"},
                                           DateCase{"123456789", "123456789", "123456789"}));

TEST(GetMinutes, CountsAcrossMidnight) {
  struct Case {
    const char* start;
    const char* end;
    std::int16_t minutes;
  };
  // Times are HHMM. An end before the start wraps past midnight, so 1015 to 0945 gives 1440 − 30 =
  // 1410 minutes.
  for (const Case& c : {Case{"2330", "0015", 45}, Case{"0900", "0900", 0}, Case{"0900", "1030", 90},
                        Case{"1015", "0945", 1410}, Case{"", "", 0}})
    EXPECT_EQ(GetMinutes(c.start, c.end), c.minutes) << c.start << "-" << c.end;
}

TEST(SplitAtChar, SplitsAtTheFirstSeparatorAndTrims) {
  struct Case {
    const char* text;
    const char* left;
    const char* right;
  };
  // The split happens only at the first "/", so "A/B/C" keeps "B/C" on the right; without a "/"
  // the right side is empty.
  for (const Case& c : {Case{" 123 / A ", "123", "A"}, Case{" 123 ", "123", ""},
                        Case{"A/B/C", "A", "B/C"}, Case{"/X", "", "X"}, Case{"", "", ""}}) {
    // Both outputs start as "?", which shows that each is overwritten, including with empty text.
    std::string left = "?", right = "?";
    SplitAtChar(c.text, '/', left, right);
    EXPECT_EQ(left, c.left) << c.text;
    EXPECT_EQ(right, c.right) << c.text;
  }
}

TEST(SplitAtChar, TheTextMayBeItsOwnLeftPart) {
  std::string field = "  ID123 / SFX", tail;
  // The text may be the same string as the left output, and the split still comes out correct.
  SplitAtChar(field, '/', field, tail);
  EXPECT_EQ(field, "ID123");
  EXPECT_EQ(tail, "SFX");
}

TEST(SplitAtChar, ALongerTextThanASixteenBitPositionReachesIsAnOverflow) {
  EXPECT_EQ(fault_number([] {
              std::string l, r;
              // A 32768-character text throws fault 6, the same limit SplitFields keeps.
              SplitAtChar(std::string(32768, 'A'), '/', l, r);
            }),
            6);
}

TEST(PadString, FillsToTheWidthButNeverCuts) {
  // The last argument pads on the right when true and on the left when false; text longer than the
  // width is returned whole.
  EXPECT_EQ(PadString("12", 4, '0', false), "0012");
  EXPECT_EQ(PadString("12345", 4, '0', false), "12345");
  EXPECT_EQ(PadString("", 3, '0', false), "000");
  EXPECT_EQ(PadString("12", 4, '0', true), "1200");
  EXPECT_EQ(PadSpaces("AB", 4, false), "  AB");
  EXPECT_EQ(PadSpaces("AB", 4, true), "AB  ");
}

TEST(StripTrailing, RemovesEveryTrailingRepetition) {
  struct Case {
    const char* text;
    const char* suffix;
    const char* result;
  };
  // The suffix is removed as often as it repeats; "ABC  " with "X" shows that trailing blanks go
  // as well, and an empty suffix or one longer than the text changes nothing.
  for (const Case& c : {Case{"ABC..", ".", "ABC"}, Case{"HC:99213::::", ":", "HC:99213"},
                        Case{"ABC  ", "X", "ABC"}, Case{"ABC", "", "ABC"}, Case{"AB", "ABC", "AB"},
                        Case{"A. . ", ". ", "A. "}}) {
    std::string text = c.text;
    StripTrailing(text, c.suffix);
    EXPECT_EQ(text, c.result) << c.text;
  }
}

TEST(NarrativeHelpers, StripTheirPieces) {
  // Only a "19-" prefix triggers the strip: it is dropped and the first ";" becomes a blank, while
  // later ones stay.
  EXPECT_EQ(Strip19FromNarrative("19-NOTE;MORE"), "NOTE MORE");
  EXPECT_EQ(Strip19FromNarrative("19-A;B;C"), "A B;C");
  EXPECT_EQ(Strip19FromNarrative("NOTE;MORE"), "NOTE;MORE");
  EXPECT_EQ(SquashDot("250.00"), "25000");
  // The piece is cut out and the blanks on both sides remain, leaving two blanks.
  EXPECT_EQ(StripMidStringFromWholeString("DESC", "SEE DESC HERE"), "SEE  HERE");
  EXPECT_EQ(StripMidStringFromWholeString("X", "ABC"), "ABC");
  EXPECT_EQ(StripMidStringFromWholeString("", "ABC"), "ABC");
  EXPECT_EQ(OnlyDigits("(404) 555-1212"), "4045551212");
}

TEST(CountryCode, NormalizesTheHostsCountryTexts) {
  struct Case {
    const char* country;
    const char* code;
  };
  // Matching is exact: United States forms give an empty code, Canada forms give "CA", and
  // "canada", "USA " and unknown texts pass through unchanged.
  for (const Case& c : {Case{"1.0", ""}, Case{"USA", ""}, Case{"United States", ""}, Case{"US", ""},
                        Case{"2.0", "CA"}, Case{"CANADA", "CA"}, Case{"GERMANY", "DE"},
                        Case{"canada", "canada"}, Case{"USA ", "USA "}, Case{"MX", "MX"}})
    EXPECT_EQ(CountryCode(c.country), c.code) << c.country;
}

}  // namespace
}  // namespace klv
