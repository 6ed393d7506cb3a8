// The host's keyed messages and the queue they leave behind.
#include <gtest/gtest.h>

#include "component/component.h"
#include "support/test_support.h"

namespace klv {
namespace {

using test::messages;

// Each of these replies returns 1. VER gives the component version, HOW_MANY_CLAIMS gives 0 on a
// fresh object, and message 8 gives Summary.
TEST(HostMessages, VersionAndClaimCountReplies) {
  auto f = test::make_formatter();
  EXPECT_EQ(f->HereIsAMessage("VER", ""), 1);
  EXPECT_EQ(messages(*f), (std::vector<std::string>{" 1//" + component_version() + "//"}));
  EXPECT_EQ(f->HereIsAMessage("HOW_MANY_CLAIMS", ""), 1);
  EXPECT_EQ(messages(*f), (std::vector<std::string>{" 1//TOTALCLAIMS//0//"}));
  EXPECT_EQ(f->HereIsAMessage("8", ""), 1);
  EXPECT_EQ(messages(*f), (std::vector<std::string>{" 1//Summary//"}));
}

// BCM-1 queues 15 capability lines, each with a four-digit code. 0005 carries the version and 0010
// the payer description; from index 4 on, code 0020 lines give a field number followed by five
// labels.
TEST(HostMessages, CapabilitiesComeInOrderAndGrowTheQueue) {
  auto f = test::make_formatter();
  EXPECT_EQ(f->HereIsAMessage("BCM-1", "."), 1);
  const auto m = messages(*f);
  ASSERT_EQ(m.size(), 15u);
  EXPECT_EQ(m[0], " 1//BCM//0005//" + component_version() + "//");
  EXPECT_EQ(m[1], " 1//BCM//0010//E~Georgia Medicaid Prof.837 (ANSI 5010 A1)~0~0~A//");
  EXPECT_EQ(m[4], " 1//BCM//0020//1603~Billing Code~Field 2~Field 3~Field 4~Field 5//");
  EXPECT_EQ(m[5], " 1//BCM//0020//1630~Billing ID~Field 2~Field 3~Field 4~Field 5//");
  EXPECT_EQ(m[14], " 1//BCM//0020//1613~Billing Code~Field 2~Field 3~Field 4~Field 5//");
}

TEST(HostMessages, EveryCallEmptiesTheQueueFirst) {
  auto f = test::make_formatter();
  f->HereIsAMessage("VER", "");
  // BATCHROWID returns 0 and empties the queue first, so the VER reply left from before is gone
  // and GetAMessage(1) reads END.
  EXPECT_EQ(f->HereIsAMessage("BATCHROWID", "77"), 0);
  EXPECT_EQ(f->GetAMessage(1), "END");
  f->HereIsAMessage("VER", "");
  // ProcessFormattedRecords likewise drops the earlier VER reply and leaves only its own message
  // about the missing file name.
  EXPECT_EQ(f->ProcessFormattedRecords(), 1);  // no file name: its message replaces the reply
  EXPECT_EQ(messages(*f).size(), 1u);
}

TEST(HostMessages, FileNameNeedsTheFolderFirst) {
  auto f = test::make_formatter();
  // Message 2 without the folder fails with 3 and the name is not kept: ProcessFormattedRecords
  // still reports that no file name was set.
  EXPECT_EQ(f->HereIsAMessage("2", "out.837"), 3);
  EXPECT_EQ(messages(*f), (std::vector<std::string>{
                              " 3//Output Path was not set. KLV_ZAZAR_P5_Format.Dll doesn't know "
                              "where to read/write files//"}));
  EXPECT_EQ(f->ProcessFormattedRecords(), 1);
  EXPECT_EQ(messages(*f), (std::vector<std::string>{
                              " 3//ASCII file name and path were not set. KLV_ZAZAR_P5_Format.Dll "
                              "doesn't know what file to read/write.//"}));
  EXPECT_EQ(f->HereIsAMessage("1", "/tmp/x"), 0);
  EXPECT_EQ(f->HereIsAMessage("2", "out.837"), 0);
  // The stored file name is the folder and the given name joined with a slash.
  EXPECT_EQ(f->state().host.gsASCIIFilename, "/tmp/x/out.837");
  EXPECT_EQ(f->ProcessFormattedRecords(), 0);
}

// One value of the test-claims message, with the mode, start and end it must leave in the host
// state.
struct WindowCase {
  std::string value;
  bool mode;
  int start, end;
};

TEST(HostMessages, TestClaimsWindow) {
  const WindowCase cases[] = {
      {"0//0", false, 0, 0}, {"//5", true, 1, 5}, {"2//7", true, 2, 7}, {"3//.", false, 3, 0}};
  for (const auto& c : cases) {
    auto f = test::make_formatter();
    EXPECT_EQ(f->HereIsAMessage("6", c.value), 0) << c.value;
    const HostState& h = f->state().host;
    EXPECT_EQ(h.gbTestClaimsMode, c.mode) << c.value;
    EXPECT_EQ(h.giTestClaims_Starting, c.start) << c.value;
    EXPECT_EQ(h.giTestClaims_Ending, c.end) << c.value;
  }
}

TEST(HostMessages, TestClaimsWindowWithoutItsEndIsAFault) {
  // A value without an end, or one whose start is 40000, fails with result 3 and exactly one
  // HereIsAMessage error.
  for (const std::string value : {"5", "5//", "40000//2"}) {
    auto f = test::make_formatter();
    EXPECT_EQ(f->HereIsAMessage("6", value), 3) << value;
    const auto m = messages(*f);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].starts_with(" 3//KLV_ZAZAR_P5_Format.Dll  HereIsAMessage()  Error: ")) << m[0];
  }
}

TEST(HostMessages, HostFailureFlag) {
  auto f = test::make_formatter();
  // Only an upper-case Y sets the fatal-error flag; the lower-case y after it clears it.
  f->HereIsAMessage("3", "Y");
  EXPECT_TRUE(f->state().host.gbThereWasAFatalError);
  f->HereIsAMessage("3", "y");
  EXPECT_FALSE(f->state().host.gbThereWasAFatalError);
}

TEST(HostMessages, UnknownReportNumber) {
  test::TempDir dir;
  auto f = test::make_formatter();
  f->HereIsAMessage("1", dir.str());
  // Report 2 is not offered: the call returns 3 with a message naming the number, while report 0
  // is accepted with 0.
  EXPECT_EQ(f->HereIsAMessage("9", "2"), 3);
  EXPECT_EQ(messages(*f),
            (std::vector<std::string>{" 3//Doesn't offer a report with Number:  2//"}));
  EXPECT_EQ(f->HereIsAMessage("9", "0"), 0);
}

// Settings made on one formatter do not carry over to a new one: its path and file name are "?",
// test mode is off, no records are counted, and its queue is empty.
TEST(HostMessages, SecondObjectStartsFromTheResetState) {
  auto a = test::make_formatter();
  a->HereIsAMessage("1", "/tmp");
  a->HereIsAMessage("6", "1//2");
  auto b = test::make_formatter();
  EXPECT_EQ(b->state().host.gsOutputPath, "?");
  EXPECT_EQ(b->state().host.gsASCIIFilename, "?");
  EXPECT_FALSE(b->state().host.gbTestClaimsMode);
  EXPECT_EQ(b->state().host.glRecordsCounted, 0);
  EXPECT_EQ(b->GetAMessage(1), "END");
}

}  // namespace
}  // namespace klv
