// WriteASCIIOUT, element cleaning and the 837 reader.
#include <sstream>

#include "writer_fixture.h"

namespace klv::test {
namespace {

// One table row: the segment as passed to WriteASCIIOUT (no terminator), the zero_suppression
// setting, the exact file bytes expected, and segment_count after the write.
struct WriteCase {
  const char* name;
  const char* segment;
  bool zero_suppression;
  const char* written;        // bytes in the file
  std::int32_t counter_after;  // the counter starts at 5
};

class WriteASCIIOUTTable : public WriterTest, public ::testing::WithParamInterface<WriteCase> {};

// Checks run in this order because output() closes the 837 file. The empty queue shows that a
// successful write reports nothing to the host.
TEST_P(WriteASCIIOUTTable, WritesCleanedSegmentAndKeepsTheCount) {
  const WriteCase& c = GetParam();
  s().x12.segment_count = 5;
  s().x12.zero_suppression = c.zero_suppression;
  EXPECT_EQ(WriteASCIIOUT(s(), c.segment), 0);
  EXPECT_EQ(s().x12.segment_count, c.counter_after);
  EXPECT_EQ(output(), c.written);
  EXPECT_TRUE(queued().empty());
}

// Trailing separators and trailing blanks are removed. A segment left with only its ID writes
// nothing: the counter drops from 5 to 4, but GE, IEA and GS keep it. With zero_suppression on, an
// element starting "0." loses the zero, so "CAS*CO*45*0.50**0.25" becomes "CAS*CO*45*.50**.25".
// Elements after ':', a bare "0", amounts of one or more, and runs with the rule off are left
// alone.
INSTANTIATE_TEST_SUITE_P(
    Segments, WriteASCIIOUTTable,
    ::testing::Values(
        WriteCase{"TrailingSeparatorsRemoved", "NM1*85*2*NAME*****", true, "NM1*85*2*NAME~", 5},
        WriteCase{"BlanksBeforeRemovedSeparatorsKept", "N3*12 MAIN ST  **", true, "N3*12 MAIN ST  ~", 5},
        WriteCase{"TrailingBlanksTrimmed", "N3*12 MAIN ST  ", true, "N3*12 MAIN ST~", 5},
        WriteCase{"CollapsedSegmentGivesItsCountBack", "REF***", true, "", 4},
        WriteCase{"CollapsedGroupTrailerKeepsCount", "GE**", true, "", 5},
        WriteCase{"CollapsedInterchangeTrailerKeepsCount", "IEA*", true, "", 5},
        WriteCase{"CollapsedGroupHeaderKeepsCount", "GS", true, "", 5},
        WriteCase{"ClaimTotalZero", "CLM*ACC1*0.00***11:B:1", true, "CLM*ACC1*.00***11:B:1~", 5},
        WriteCase{"AmountBelowOne", "AMT*F5*0.50", true, "AMT*F5*.50~", 5},
        WriteCase{"ServiceLineCharge", "SV1*HC:99213*0.75*UN*1", true, "SV1*HC:99213*.75*UN*1~", 5},
        WriteCase{"EveryAmountOfTheSegment", "CAS*CO*45*0.50**0.25", true, "CAS*CO*45*.50**.25~", 5},
        WriteCase{"AmountAboveOneUntouched", "SV1*HC:99213*10.00*UN*1", true,
                  "SV1*HC:99213*10.00*UN*1~", 5},
        WriteCase{"ZeroAfterComponentSeparatorUntouched", "SV1*HC:0.5*0.75", true, "SV1*HC:0.5*.75~", 5},
        WriteCase{"ZeroWithoutPointUntouched", "AMT*F5*0", true, "AMT*F5*0~", 5},
        WriteCase{"RuleOff", "AMT*F5*0.50", false, "AMT*F5*0.50~", 5}),
    [](const auto& info) { return std::string(info.param.name); });

// write_segment refuses a segment that is only its ID plus a separator. It returns 0, logs two
// consecutive quoted CR LF lines naming the record type, and leaves the counter at 0.
TEST_F(WriterTest, RefusedSegmentIsLogged) {
  EXPECT_EQ(write_segment(s(), "REF*"), 0);
  EXPECT_EQ(s().x12.segment_count, 0);
  const std::string text = log();
  EXPECT_NE(text.find(line("#### NOT WRITING OUTPUT REC -- NOTHING BUT RECORD TYPE ####") +
                      line("   rec is: REF")),
            std::string::npos);
}

// Closing the file first forces the write to fail with code 3. Two messages are queued: the fault
// and the data. The data already has its trailing separators removed, so "NAME**" is reported as
// "NAME".
TEST_F(WriterTest, FailedWriteQueuesTheFaultAndTheSegment) {
  CloseASCIIout(s());
  EXPECT_EQ(WriteASCIIOUT(s(), "NM1*41*2*NAME**"), 3);
  const std::vector<std::string> m = queued();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], " 3//KLV_ZAZAR_P5_Format.Dll WriteASCIIOUT()  75 Path/File access error//");
  EXPECT_EQ(m[1], " 3//The Data was: NM1*41*2*NAME//");
}

// The size check pins the literal at 105 bytes. Output equal to input plus "~" shows that the
// "0.12345" sender element keeps its zero and its padding blanks in ISA.
TEST_F(WriterTest, IsaIsNotShortenedByTheAmountRule) {
  const std::string isa =
      "ISA*00*          *00*          *ZZ*0.12345        *ZZ*77034          *260131*1015*^*00501*"
      "000000123*0*P*:";
  ASSERT_EQ(isa.size(), 105u);
  EXPECT_EQ(WriteASCIIOUT(s(), isa), 0);
  EXPECT_EQ(output(), isa + "~");
}

// All four separators '*', ':', '^' and '~' are dropped wherever they appear. Blanks and points
// stay, and an input of only separators becomes empty.
TEST(Element, RemovesEverySeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"12 MAIN ST*STE 4", "12 MAIN STSTE 4"},
      {"A:B^C~D", "ABCD"},
      {"PLAIN TEXT 1.5", "PLAIN TEXT 1.5"},
      {"*:^~", ""},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(element(in), out) << in;
}

// Separators are removed before the cut, then blanks are trimmed. " AB*CDEF " cleans to " ABCDEF
// ", is cut to " ABC", then trims to "ABC". A limit longer than the text only cleans.
TEST(Element, CutsAfterCleaning) {
  EXPECT_EQ(element(" AB*CDEF ", 4), "ABC");
  EXPECT_EQ(element("ABC  DEF", 5), "ABC");
  EXPECT_EQ(element("A*B", 60), "AB");
}

// ---- reader -------------------------------------------------------------------

std::vector<std::vector<std::string>> read_all(const std::string& file) {
  std::istringstream in(file);
  std::vector<std::vector<std::string>> out;
  // The same buffer is refilled on each read, and push_back keeps a copy of each segment.
  std::vector<std::string> el;
  while (ReadNextANSIRecord(in, el)) out.push_back(el);
  return out;
}

// CR LF after each terminator is skipped, so both layouts give identical element lists. Elements
// are 1-based, and the empty elements between "NAME" and "XX" stay as "".
TEST(Reader, LineBrokenFileReadsLikeTheOneLineFile) {
  const std::string one_line = "ST*837*1230001*005010X222A1~NM1*85*2*NAME*****XX*1234567893~SE*3*1230001~";
  const std::string lines =
      "ST*837*1230001*005010X222A1~\r\nNM1*85*2*NAME*****XX*1234567893~\r\nSE*3*1230001~\r\n";
  const auto a = read_all(one_line);
  const auto b = read_all(lines);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a[1][1], "NM1");
  EXPECT_EQ(a[1][2], "85");
  EXPECT_EQ(a[1][5], "");
  EXPECT_EQ(a[1][9], "XX");
  EXPECT_EQ(a[1][10], "1234567893");
  EXPECT_EQ(a[2][3], "1230001");
  EXPECT_EQ(a[0][0], "");  // position 0 is unused
}

// Round trip through the writer: N4's trailing "**" was stripped, and the element past the last
// one reads back as "".
TEST(Reader, ReadsWhatTheWriterWrote) {
  TempDir dir;
  auto s = make_state();
  s->host.gsASCIIFilename = (dir.path() / "x.837").string();
  ASSERT_EQ(OpenASCIIout(*s), 0);
  ASSERT_EQ(WriteASCIIOUT(*s, "N4*ATLANTA*GA*30301**"), 0);
  ASSERT_EQ(WriteASCIIOUT(*s, "REF*EI*123456789"), 0);
  ASSERT_EQ(CloseASCIIout(*s), 0);
  const auto segs = read_all(read_file(s->host.gsASCIIFilename));
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_EQ(segs[0][4], "30301");
  EXPECT_EQ(segs[0][5], "");
  EXPECT_EQ(segs[1][3], "123456789");
}

// false means no segment was found. A stream holding only a line break counts as empty.
TEST(Reader, EndOfFileWithNothingLeftIsFalse) {
  std::istringstream in("SE*2*1~");
  std::vector<std::string> el;
  EXPECT_TRUE(ReadNextANSIRecord(in, el));
  EXPECT_FALSE(ReadNextANSIRecord(in, el));
  std::istringstream empty("\r\n");
  EXPECT_FALSE(ReadNextANSIRecord(empty, el));
}

// End of input closes a segment just as '~' does.
TEST(Reader, UnterminatedLastSegmentIsStillRead) {
  std::istringstream in("IEA*1*000000123");
  std::vector<std::string> el;
  ASSERT_TRUE(ReadNextANSIRecord(in, el));
  EXPECT_EQ(el[1], "IEA");
  EXPECT_EQ(el[3], "000000123");
}

// The return value is the element count, and a trailing separator adds none ("A*B*" gives 2). The
// vector is always sized kMaxANSIElements + 1, and unfilled positions read "".
TEST(ParseANSIRecord, SplitsIntoOneBasedElements) {
  struct Case {
    const char* text;
    std::size_t count;
    std::vector<std::string> first;  // elements 1..
  };
  const Case cases[] = {
      {"", 0, {"", ""}},
      {"A*B*", 2, {"A", "B", ""}},
      {"A**B", 3, {"A", "", "B"}},
      {"A", 1, {"A", ""}},
      {"*", 1, {"", ""}},
  };
  std::vector<std::string> el;
  for (const Case& c : cases) {
    EXPECT_EQ(ParseANSIRecord(c.text, el, '*'), c.count) << c.text;
    ASSERT_EQ(el.size(), kMaxANSIElements + 1);
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(el[i + 1], c.first[i]) << c.text;
  }
}

// "LX" plus E2..E150 makes 150 elements. Storage stops at kMaxANSIElements, while the returned
// count still gives the full 150.
TEST(ParseANSIRecord, LongSegmentKeepsTheFirstHundredAndReportsItsLength) {
  std::string text = "LX";
  for (int i = 2; i <= 150; ++i) text += "*E" + std::to_string(i);
  std::vector<std::string> el;
  EXPECT_EQ(ParseANSIRecord(text, el, '*'), 150u);
  ASSERT_EQ(el.size(), kMaxANSIElements + 1);
  EXPECT_EQ(el[1], "LX");
  EXPECT_EQ(el[100], "E100");

  // Reading SE next, with count 3, shows that the over-long segment was consumed up to its
  // terminator.
  std::istringstream in(text + "~SE*1*1~");
  std::size_t count = 0;
  ASSERT_TRUE(ReadNextANSIRecord(in, el, &count));
  EXPECT_EQ(count, 150u);
  ASSERT_TRUE(ReadNextANSIRecord(in, el, &count));
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(el[1], "SE");
}

}  // namespace
}  // namespace klv::test
