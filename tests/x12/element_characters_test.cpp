// What an element may hold: only the printable characters of the guide's
// character sets, and no more than the guide's maximum length.
#include "writer_fixture.h"

namespace klv::test {
namespace {

// One segment handed to the writer, the exact bytes it must put in the file, and a log fragment to
// look for.
struct FitCase {
  const char* name;
  std::string segment;
  std::string written;   // the bytes in the file
  std::string log_line;  // a line the log must hold ("" = the log holds no such line)
};

class FitToGuide : public WriterTest, public ::testing::WithParamInterface<FitCase> {};

// Each case must return 0; an empty log_line is checked by the absence of "cut to" anywhere in the
// log, so no element may have been cut.
TEST_P(FitToGuide, WritesOnlyWhatTheGuideAllows) {
  const FitCase& c = GetParam();
  EXPECT_EQ(WriteASCIIOUT(s(), c.segment), 0);
  EXPECT_EQ(output(), c.written);
  const std::string text = log();
  if (c.log_line.empty()) {
    EXPECT_EQ(text.find("cut to"), std::string::npos) << text;
  } else {
    EXPECT_NE(text.find(c.log_line), std::string::npos) << text;
  }
}

// Ten characters more than the 60 that NM103 allows.
const std::string k70(70, 'N');

// Test names come from each case's name field. BlanksAtTheCutTrimmed shows trimming after the cut:
// 29 C, two blanks and X make 32 characters, the cut to 30 leaves 29 C and a blank, and the blank
// is dropped. ShortCodeKeptWhole shows a too-long code kept and only warned about, and
// ControlNumbersNeverCut leaves a 10-digit ST02 as it is.
INSTANTIATE_TEST_SUITE_P(
    Segments, FitToGuide,
    ::testing::Values(
        FitCase{"ControlAndHighBytesRemoved", "NM1*IL*1*DOE\r\n\x01*JOS\xC9\xFF", "NM1*IL*1*DOE*JOS~",
                "\"Characters the 837 cannot carry were removed from NM1: NM1*IL*1*DOE*JOS\""},
        FitCase{"NameCutToSixty", "NM1*IL*1*" + k70, "NM1*IL*1*" + std::string(60, 'N') + "~",
                "\"NM103 cut to 60 characters, the guide's maximum: " + k70 + " became " +
                    std::string(60, 'N') + "\""},
        FitCase{"GroupSenderCutToFifteen", "GS*HC*ABCDEFGHIJKLMNOPQRST*77034*20260131",
                "GS*HC*ABCDEFGHIJKLMNO*77034*20260131~", "GS02 cut to 15 characters"},
        FitCase{"GroupReceiverCutToFifteen", "GS*HC*SENDER*" + std::string(16, 'R') + "*20260131",
                "GS*HC*SENDER*" + std::string(15, 'R') + "*20260131~", "GS03 cut to 15 characters"},
        FitCase{"PatientControlNumberCutTo38", "CLM*" + std::string(40, 'A') + "*75",
                "CLM*" + std::string(38, 'A') + "*75~", "CLM01 cut to 38 characters"},
        FitCase{"AttachmentControlNumberCutTo80", "PWK*OZ*BM***AC*" + std::string(90, '7'),
                "PWK*OZ*BM***AC*" + std::string(80, '7') + "~", "PWK06 cut to 80 characters"},
        FitCase{"BlanksAtTheCutTrimmed", "N4*" + std::string(29, 'C') + "  X*GA",
                "N4*" + std::string(29, 'C') + "*GA~", "N401 cut to 30 characters"},
        FitCase{"CompositePartCut", "HI*ABK:" + std::string(35, 'J'),
                "HI*ABK:" + std::string(30, 'J') + "~", "HI01-02 cut to 30 characters"},
        FitCase{"ShortCodeKeptWhole", "SV1*HC:99213:GTX*75", "SV1*HC:99213:GTX*75~",
                "\"WARNING\",\"SV101-03 GTX is longer than the 2 characters the guide allows\""},
        FitCase{"WithinTheLimitsUntouched", "NM1*IL*1*" + std::string(60, 'N') + "*JANE",
                "NM1*IL*1*" + std::string(60, 'N') + "*JANE~", ""},
        FitCase{"ControlNumbersNeverCut", "ST*837*1234567890*005010X222A1",
                "ST*837*1234567890*005010X222A1~", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Element, KeepsOnlyPrintableCharactersWithoutSeparators) {
  EXPECT_EQ(element("12 ELM ST\r\nAPT 4"), "12 ELM STAPT 4");
  EXPECT_EQ(element("JOS\xC9 O'NEIL\t*~:^"), "JOS O'NEIL");
  // The explicit length 5 keeps the embedded NUL in the input, and the literal is split so that
  // \x7F does not take the C as another hex digit.
  EXPECT_EQ(element(std::string("A\0B\x7F" "C", 5)), "ABC");
  // The second argument caps the length; the high byte is removed first, so the cut keeps five
  // real characters.
  EXPECT_EQ(element("ABCDEFGH\x80IJ", 5), "ABCDE");  // cut after cleaning
}

// sub[6] has 22 characters and is cut to the 15 of ISA08, while sub[2] loses its CR, LF and high
// byte and is padded with blanks; offsets 35 and 54 are where ISA06 and ISA08 start in the
// fixed-width segment, 106 bytes with its terminator.
TEST_F(WriterTest, IsaIdsAreCleanedPaddedOrCutToFifteen) {
  SubmitterRecord& sub = s().records.last_top.submitter;
  sub[2] = "SEND\r\nER\xE9";
  sub[6] = "RECEIVER-ID-0123456789";
  ASSERT_EQ(SetUpSUBMITTER(s()), 0);
  const std::string isa = output();
  ASSERT_EQ(isa.size(), 106u);
  EXPECT_EQ(isa.substr(35, 15), "SENDER         ");
  EXPECT_EQ(isa.substr(54, 15), "RECEIVER-ID-012");
  EXPECT_NE(log().find("ISA08 cut to 15 characters"), std::string::npos);
}

}  // namespace
}  // namespace klv::test
