// The checker against small 837 files: a clean secondary claim, then the same
// file with one planted fault per rule (envelopes, structure, the HL
// hierarchy, elements, syntax notes, payer edits), each of which must be
// found and named; then bad input of every kind.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <streambuf>

#include "check/check.h"
#include "check/check_fixture.h"

namespace klv::check {
namespace {

using test::clean_file;
using test::kCleanSegments;

// SE01 recounted after a plant that adds or removes segments.
std::string recount(std::string text) {
  // Rewrites SE01 of the first transaction set only. The range runs from the S of ST through the
  // "~" just before SE, so it counts one "~" per segment from ST up to SE, and the +1 adds SE
  // itself. Inserting one segment into the clean file turns 46 into 47. Text without ST or SE
  // comes back unchanged.
  const std::size_t st = text.find("~ST*"), se = text.find("~SE*");
  if (st == std::string::npos || se == std::string::npos) return text;
  const auto count = std::count(text.begin() + static_cast<long>(st) + 1, text.begin() + static_cast<long>(se) + 1, '~') + 1;
  // The first "*" after SE01 ends the old count. Everything from it on, SE02 included, is kept.
  const std::size_t star = text.find('*', se + 4);
  return text.substr(0, se + 4) + std::to_string(count) + text.substr(star);
}

// Collects the Summary and every problem in the order check_stream reports them. text() prints one
// described problem per line and is "" when none was reported.
struct Result {
  Summary summary;
  std::vector<Problem> problems;
  std::string text() const {
    std::string s;
    for (const Problem& p : problems) s += describe(p) + "\n";
    return s;
  }
};

// check_stream calls the callback once per problem and returns the totals. The tests compare
// summary.problems with the collected list.
Result check_text(const std::string& text) {
  std::istringstream in(text);
  Result r;
  r.summary = check_stream(in, [&](const Problem& p) { r.problems.push_back(p); });
  return r;
}

TEST(Checker, TheCleanFileHasNoProblem) {
  const Result r = check_text(clean_file());
  EXPECT_EQ(r.text(), "");
  EXPECT_EQ(r.summary.segments, std::size(kCleanSegments));
  EXPECT_EQ(r.summary.claims, 1u);
  EXPECT_EQ(r.summary.problems, 0u);
}

// A CR LF after each terminator has to be skipped as line breaking rather than read as segment
// data.
TEST(Checker, AFileBrokenIntoLinesReadsTheSame) {
  std::string lines;
  for (const char* seg : kCleanSegments) lines += std::string(seg) + "~\r\n";
  EXPECT_EQ(check_text(lines).text(), "");
}

// One fault per entry: the first occurrence of find is replaced, then the checker must report a
// problem of this family, with exactly this element and rule words.
struct Plant {
  const char* name;
  const char* find;     // text of the clean file to replace
  const char* replace;  // the fault
  bool keep_count;      // leave SE01 as it is (the fault is the count)
  Family family;
  const char* element;  // the element the problem names ("" for the segment)
  const char* rule;     // words the rule contains
};

// Every find must occur in the clean file, or the test fails at its ASSERT. The SE01 and SE02
// plants keep the count, because a recount would undo or mask the fault. The ISA plant drops one
// padding space from a fixed-width field, and "required segment" deletes a whole segment.
const Plant kPlants[] = {
    // Envelopes.
    {"IEA01", "IEA*1*", "IEA*2*", false, Family::envelope, "IEA01", "functional groups: 1"},
    {"IEA02", "IEA*1*000000103", "IEA*1*000000104", false, Family::envelope, "IEA02", "ISA13"},
    {"GE01", "GE*1*", "GE*3*", false, Family::envelope, "GE01", "transaction sets: 1"},
    {"GE02", "GE*1*1030001", "GE*1*1030002", false, Family::envelope, "GE02", "GS06"},
    {"SE01", "SE*46*", "SE*45*", true, Family::envelope, "SE01", "holds (ST to SE) 46"},
    {"SE02", "SE*46*1030001", "SE*46*1030009", true, Family::envelope, "SE02", "ST02"},
    {"ST03", "ST*837*1030001*005010X222A1", "ST*837*1030001*005010X222", false, Family::element, "ST03", "not a code"},
    {"GS08", "X*005010X222A1~ST", "X*004010X098A1~ST", false, Family::element, "GS08", "not a code"},
    {"ISA width", "SUNRISE01      *", "SUNRISE01     *", false, Family::envelope, "", "fixed 106"},
    // Structure and the HL hierarchy.
    {"required segment", "N3*100 MAIN ST~", "", false, Family::structure, "", "required segment N3"},
    {"out of place", "HI*ABK:E119~", "HI*ABK:E119~XYZ*1~", false, Family::structure, "", "\"XYZ*1\" has no place"},
    {"max use", "PRV*BI*PXC*207Q00000X~", "PRV*BI*PXC*207Q00000X~PRV*BI*PXC*207Q00000X~", false, Family::structure, "", "used more than the 1"},
    {"loop repeat", "NM1*PR*2*GEORGIA HEALTH PARTNERSHIP*****PI*77034~", "NM1*PR*2*GEORGIA HEALTH PARTNERSHIP*****PI*77034~NM1*PR*2*OTHER*****PI*7~", false, Family::structure, "", "loop 2010BB (Payer Name) repeats"},
    {"HL01", "HL*2*1*22*0", "HL*3*1*22*0", false, Family::structure, "HL01", "out of sequence"},
    {"HL02", "HL*2*1*22*0", "HL*2*7*22*0", false, Family::structure, "HL02", "not the open billing provider level"},
    {"HL04", "HL*1**20*1", "HL*1**20*0", false, Family::structure, "HL04", "next level is a child"},
    // Elements.
    {"required element", "*Y*A*Y*Y", "**A*Y*Y", false, Family::element, "CLM06", "required but missing"},
    {"not used", "SBR*S*18*GRP1******MC", "SBR*S*18*GRP1*****X*MC", false, Family::element, "SBR08", "not used"},
    {"type R", "SV1*HC:99214*75*", "SV1*HC:99214*7X5*", false, Family::element, "SV102", "not a decimal number"},
    {"length", "MI*MBR3001", "MI*M", false, Family::element, "NM109", "has 1 characters"},
    {"code", "SBR*S*18*", "SBR*S*19*", false, Family::element, "SBR02", "not a code"},
    {"external code", "N4*DECATUR*GA*30030~DMG", "N4*DECATUR*QQ*30030~DMG", false, Family::element, "N402", "not a code"},
    {"composite", "11:B:1", "11:X:1", false, Family::element, "CLM05-2", "not a code"},
    {"syntax note", "TE*4045550100~", "TE*4045550100*EX~", false, Family::element, "", "PER05, PER06 must be present together"},
    {"date type", "BHT*0019*00*103*20260131", "BHT*0019*00*103*20260231", false, Family::element, "BHT04", "not a valid date"},
    // Payer edits.
    {"claim total", "CLM*A3001*87.5", "CLM*A3001*88", false, Family::payer, "CLM02", "sum of its lines"},
    {"diagnosis pointer", "SV1*HC:99214*75*UN*1***1", "SV1*HC:99214*75*UN*1***1:2", false, Family::payer, "SV107-2", "points past"},
    {"HI code twice", "HI*ABK:E119", "HI*ABK:E119*ABF:E119", false, Family::payer, "HI02-2", "appears twice"},
    {"line numbers", "LX*2", "LX*3", false, Family::payer, "LX01", "expected 2"},
    {"NPI", "XX*1234567893", "XX*1234567890", false, Family::payer, "NM109", "check digit"},
    {"D8 date", "DTP*472*D8*20260106~REF*6R*0001", "DTP*472*D8*20260230~REF*6R*0001", false, Family::payer, "DTP03", "not a valid D8"},
    {"RD8 order", "DTP*472*D8*20260106~REF*6R*0001", "DTP*472*RD8*20260107-20260106~REF*6R*0001", false, Family::payer, "DTP03", "ends before"},
    {"ZIP of 2010AA", "N4*ATLANTA*GA*303011234", "N4*ATLANTA*GA*30301", false, Family::payer, "N403", "nine digits"},
    {"PWK05", "HI*ABK:E119~", "PWK*OZ*BM~HI*ABK:E119~", false, Family::payer, "PWK05", "needs PWK05"},
    {"REF*F8", "11:B:1", "11:B:7", false, Family::payer, "CLM05-3", "REF*F8"},
    {"DTP*439", "*Y*A*Y*Y~", "*Y*A*Y*Y**AA:::GA~", false, Family::payer, "CLM11", "DTP*439"},
    {"SBR01 twice", "SBR*P*18*BCGRP", "SBR*S*18*BCGRP", false, Family::payer, "SBR01", "another payer"},
    {"paid plus adjustments", "CAS*CO*45*10~", "CAS*CO*45*11~", false, Family::payer, "SV102", "paid amount plus adjustments"},
};

class PlantedFault : public ::testing::TestWithParam<Plant> {};

// Other problems may be reported too. Only one needs to match, and segment > 0 requires it to
// carry a position.
TEST_P(PlantedFault, IsFoundAndNamed) {
  const Plant& p = GetParam();
  std::string text = clean_file();
  const std::size_t at = text.find(p.find);
  ASSERT_NE(at, std::string::npos) << p.find;
  text.replace(at, std::string(p.find).size(), p.replace);
  if (!p.keep_count) text = recount(text);
  const Result r = check_text(text);
  const bool found = std::any_of(r.problems.begin(), r.problems.end(), [&](const Problem& q) {
    return q.family == p.family && q.element == p.element && q.rule.find(p.rule) != std::string::npos &&
           q.segment > 0;
  });
  EXPECT_TRUE(found) << r.text();
}

// gtest test names must be identifiers, so each character that is not a letter or digit becomes
// "_". "ISA width" becomes ISA_width and "REF*F8" becomes REF_F8.
INSTANTIATE_TEST_SUITE_P(OnePerRule, PlantedFault, ::testing::ValuesIn(kPlants), [](const auto& info) {
  std::string n = info.param.name;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

// Segment 21 is the CLM when ISA counts as 1. The bad facility code must be the only problem, and
// offset must point at the first byte of that CLM.
TEST(Checker, AProblemNamesPositionSegmentLoopElementAndClaim) {
  std::string text = clean_file();
  text.replace(text.find("11:B:1"), 6, "11:X:1");
  const Result r = check_text(text);
  ASSERT_EQ(r.problems.size(), 1u) << r.text();
  const Problem& p = r.problems[0];
  EXPECT_EQ(p.segment, 21u);
  EXPECT_EQ(text.substr(p.offset, 4), "CLM*");
  EXPECT_EQ(p.segment_id, "CLM");
  EXPECT_EQ(p.loop, "2300");
  EXPECT_EQ(p.element, "CLM05-2");
  EXPECT_EQ(p.claim, "A3001");
  EXPECT_EQ(describe(p), "segment 21 at byte " + std::to_string(p.offset) +
                             ", CLM in loop 2300, CLM05-2: Facility Code Qualifier \"X\" is not a code the guide "
                             "allows here (B) (claim A3001)");
}

// Two DTPs are inserted before HI, and CLM11 gets an accident cause so the DTP*439 is expected.
// Two segments are added, so the text is recounted.
TEST(Checker, SegmentsOfOnePositionComeInAnyOrderOfTheirQualifiers) {
  std::string text = clean_file();
  // Onset (431) after the accident date (439): both are 2300 DTPs of one position.
  text.replace(text.find("HI*ABK"), 0, "DTP*439*D8*20260101~DTP*431*D8*20251230~");
  text.replace(text.find("*Y*A*Y*Y~"), 9, "*Y*A*Y*Y**AA:::GA~");
  EXPECT_EQ(check_text(recount(text)).text(), "");
}

// Copies the claim loop, from CLM up to SE, 5001 times. The limit problem must be reported once,
// not once for each claim past 5,000.
TEST(Checker, MoreThan5000ClaimsInATransactionSet) {
  std::string text = clean_file();
  const std::size_t from = text.find("CLM*"), to = text.find("SE*");
  const std::string claim = text.substr(from, to - from);
  std::string claims;
  for (int i = 0; i < 5001; ++i) claims += claim;
  text.replace(from, to - from, claims);
  const Result r = check_text(recount(text));
  EXPECT_EQ(r.summary.claims, 5001u);
  EXPECT_EQ(std::count_if(r.problems.begin(), r.problems.end(),
                          [](const Problem& p) { return p.rule.find("more than 5,000 claims") != std::string::npos; }),
            1);
}

// ---- bad input --------------------------------------------------------------

struct BadInput {
  const char* name;
  std::string text;
  const char* rule;  // words of a problem that must be reported
};

// When the marker is absent, find gives npos and substr keeps the whole text.
std::string cut_after(const std::string& text, const char* marker) { return text.substr(0, text.find(marker)); }

// The wide case is an ISA followed by a PER with 150 extra elements, past the 100-element limit.
// The truncated case keeps only the first 700 bytes, so the file stops inside a segment with no
// terminator. In the last case a letter follows ISA16 where the terminator should be.
std::vector<BadInput> bad_inputs() {
  const std::string clean = clean_file();
  std::string wide = "ISA*00*          *00*          *ZZ*A              *ZZ*B              *260131*1015*^*00501*000000001*0*P*:~PER";
  for (int i = 0; i < 150; ++i) wide += "*X";
  return {
      {"empty", "", "the file is empty"},
      {"blank lines only", "\r\n\r\n", "the file is empty"},
      {"not X12", "Dear payer, please find our claims attached.\n", "not an X12 interchange"},
      {"a short ISA", "ISA*00*", "not an X12 interchange"},
      {"truncated: no IEA", cut_after(clean, "GE*"), "no IEA"},
      {"truncated inside a segment", cut_after(clean, "0000103~") .substr(0, 700), "no segment terminator"},
      {"a segment over 100 elements", wide + "~IEA*0*000000001~", "more than 100"},
      {"a letter as terminator", "ISA*00*          *00*          *ZZ*A              *ZZ*B              *260131*1015*^*00501*000000001*0*P*:X", "terminator"},
  };
}

// Each case must produce a problem whose text holds its rule words. A crash would end the loop and
// fail the whole test.
TEST(Checker, BadInputIsAClearProblemNeverACrash) {
  for (const BadInput& b : bad_inputs()) {
    const Result r = check_text(b.text);
    EXPECT_NE(r.text().find(b.rule), std::string::npos) << b.name << ":\n" << r.text();
  }
}

// A second interchange uses "|", a line feed and ">" as separators, and both together must check
// clean. This holds only if the separators are read from each ISA rather than fixed for the whole
// file. The CR LF variant then puts a CR before every line feed terminator.
TEST(Checker, EachInterchangeBringsItsOwnSeparators) {
  std::string second = clean_file();
  for (char& c : second) {
    if (c == '*') c = '|';
    else if (c == '~') c = '\n';
    else if (c == ':') c = '>';
  }
  const Result r = check_text(clean_file() + second);
  EXPECT_EQ(r.text(), "");
  EXPECT_EQ(r.summary.claims, 2u);
  // A line feed as terminator, with the lines ended by CR LF.
  std::string crlf;
  for (char c : second) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(check_text(crlf).text(), "");
}

// The fixed seed makes every round repeatable. Each round applies 1 to 8 random edits: overwrite a
// byte, erase up to 40 bytes, insert a copy of up to 60 bytes from elsewhere, or truncate. The
// loop stops once text is empty, because rng() % 0 would divide by zero. The test checks only that
// the summary count matches the problems handed over and that each run ends.
TEST(Checker, RandomlyDamagedFilesNeverCrashOrHang) {
  const std::string clean = clean_file();
  const char bytes[] = {'*', ':', '~', '^', '\n', '\r', '\0', 'A', '9', '-', '.', '\xff'};
  std::mt19937 rng(20260131);
  for (int round = 0; round < 1000; ++round) {
    std::string text = clean;
    const int damages = 1 + static_cast<int>(rng() % 8);
    for (int d = 0; d < damages && !text.empty(); ++d) {
      const std::size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0: text[at] = bytes[rng() % sizeof bytes]; break;
        case 1: text.erase(at, 1 + rng() % 40); break;
        case 2: text.insert(at, text.substr(rng() % text.size(), 1 + rng() % 60)); break;
        default: text.resize(at); break;
      }
    }
    const Result r = check_text(text);
    EXPECT_EQ(r.summary.problems, r.problems.size());
  }
}

// A stream of `size` bytes: an ISA, then one endless segment with no terminator.
class EndlessLine : public std::streambuf {
 public:
  // left_ is the total number of bytes still to deliver. block_ is a 64 KiB run of 'A' that is
  // served over and over, so no buffer of the full size is ever built.
  explicit EndlessLine(std::uint64_t size) : left_(size), block_(1 << 16, 'A') {}

 protected:
  // The first call serves head_ (ISA, then an open NTE) and every later call serves block_. The
  // get area points into these member strings and is cut to left_ on the last chunk, and the
  // stream returns eof once left_ reaches 0.
  int_type underflow() override {
    if (left_ == 0) return traits_type::eof();
    std::string& src = head_done_ ? block_ : head_;
    head_done_ = true;
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(src.size(), left_));
    setg(src.data(), src.data(), src.data() + n);
    left_ -= n;
    return traits_type::to_int_type(src[0]);
  }

 private:
  std::uint64_t left_;
  std::string block_;
  std::string head_ =
      "ISA*00*          *00*          *ZZ*A              *ZZ*B              *260131*1015*^*00501*000000001*0*P*:~NTE*";
  bool head_done_ = false;
};

// One GiB arrives with no terminator after NTE, so there are exactly two segments: the ISA and the
// endless one. The checker must name both the missing terminator and the missing IEA.
TEST(Checker, AGigabyteOnOneLineWithoutTerminatorIsOneProblem) {
  constexpr std::uint64_t kSize = 1ull << 30;
  EndlessLine buf(kSize);
  std::istream in(&buf);
  std::vector<Problem> problems;
  const Summary s = check_stream(in, [&](const Problem& p) { problems.push_back(p); });
  EXPECT_EQ(s.segments, 2u);
  std::string all;
  for (const Problem& p : problems) all += describe(p) + "\n";
  EXPECT_NE(all.find("no segment terminator"), std::string::npos) << all;
  EXPECT_NE(all.find("no IEA"), std::string::npos) << all;
}

}  // namespace
}  // namespace klv::check
