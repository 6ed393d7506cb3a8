// FormatRecord's frame: counting, the first-record rule, the files it opens,
// the test-claims window and the fault path.
#include <gtest/gtest.h>

#include "component/component.h"
#include "support/test_support.h"

namespace klv {
namespace {

using test::key;
using test::messages;
using test::read_file;

// Every test gets a fresh temp folder and a formatter that has already been given its output
// folder (message 1) and its file name (message 2). The folder must come first, because message 2
// is refused without it.
class FormatRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f = test::make_formatter();
    f->HereIsAMessage("1", dir.str());
    f->HereIsAMessage("2", "out.837");
  }
  test::TempDir dir;
  std::unique_ptr<Format_Class> f;
};

TEST_F(FormatRecordTest, PracticeFirstOpensTheFilesAndEndsClean) {
  test::write_file(dir.path() / "out.837", "old claims");
  // A practice record as the first record returns 0. After it, the host state shows log level 2
  // and interchange control number 123.
  EXPECT_EQ(f->FormatRecord(key("1000"), test::record(25)), 0);
  EXPECT_EQ(f->GetAMessage(1), "END");
  EXPECT_EQ(f->state().host.giLogLevel, 2);
  EXPECT_EQ(f->state().x12.interchange_control_number, 123);
  EXPECT_EQ(f->ProcessEndOfFile(), 0);
  EXPECT_EQ(read_file(dir.path() / "out.837"), "");  // the old file is gone
  const std::string log = read_file(dir.path() / "KLV_ZAZAR_P5_Format.Log");
  // Each record is logged as a quoted, comma-separated line: the record number with its leading
  // blank, then the key.
  EXPECT_NE(log.find("\" 1\",\"" + key("1000") + "\",\""), std::string::npos);
  EXPECT_NE(log.find("\"FormatRecord()\"\r\n"), std::string::npos);
  EXPECT_TRUE(log.ends_with("\"***\"\r\n")) << log;
}

TEST_F(FormatRecordTest, FirstRecordOfAnotherTypeStopsTheBatch) {
  // Type 2000 as the first record is fatal: result 3 and two queued messages, the second telling
  // the user to call support.
  EXPECT_EQ(f->FormatRecord(key("2000"), "X"), 3);
  EXPECT_EQ(messages(*f), (std::vector<std::string>{
                              " 3//1st Record was not Practice Info (type:1000)//",
                              " 3//Please call support for help//"}));
}

TEST_F(FormatRecordTest, WithoutAFileNameNothingIsProcessed) {
  auto g = test::make_formatter();
  g->HereIsAMessage("1", dir.str());
  // Without message 2 the record is still counted (glRecordsCounted is 1), but the call returns 1
  // with a single message and no log file is created.
  EXPECT_EQ(g->FormatRecord(key("1000"), "X"), 1);
  EXPECT_EQ(messages(*g).size(), 1u);
  EXPECT_EQ(g->state().host.glRecordsCounted, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "KLV_ZAZAR_P5_Format.Log"));
}

TEST_F(FormatRecordTest, AShortKeyIsAFaultWithTheRecordLocator) {
  EXPECT_EQ(f->FormatRecord(key("1000"), test::record(25)), 0);
  // A key with only three fields is fault 9. msErrorMsg locates the record by its number, 2, and
  // shows the key with each // turned into " /".
  EXPECT_EQ(f->FormatRecord("A//B//C", "X"), 3);
  EXPECT_EQ(messages(*f),
            (std::vector<std::string>{" 3//KLV_ZAZAR_P5_Format.Dll Had a problem in FormatRecord() "
                                      "Error: 9 Subscript out of range//"}));
  EXPECT_EQ(f->msErrorMsg, "Record#  2 Record Key: A /B /C");
}

TEST_F(FormatRecordTest, AKeyOverTheLengthLimitIsAnOverflow) {
  EXPECT_EQ(f->FormatRecord(key("1000"), test::record(25)), 0);
  // A 40000-character key is reported as error 6, Overflow, with result 3.
  EXPECT_EQ(f->FormatRecord(std::string(40000, 'K'), "X"), 3);
  EXPECT_EQ(messages(*f).at(0),
            " 3//KLV_ZAZAR_P5_Format.Dll Had a problem in FormatRecord() Error: 6 Overflow//");
}

TEST_F(FormatRecordTest, UnknownAndIgnoredTypesAreAccepted) {
  EXPECT_EQ(f->FormatRecord(key("1000"), test::record(25)), 0);
  // Type 7777 is not a known type: it still returns 0, and the log notes the unknown case.
  EXPECT_EQ(f->FormatRecord(key("7777"), "X"), 0);
  f->ProcessEndOfFile();
  const std::string log = read_file(dir.path() / "KLV_ZAZAR_P5_Format.Log");
  EXPECT_NE(log.find("\"FormatRecord() - Didn't know the case type\""), std::string::npos);
}

TEST_F(FormatRecordTest, CustomFormAnswersJoinTheCurrentCharge) {
  EXPECT_EQ(f->FormatRecord(key("1000"), test::record(25)), 0);
  // Both 6340 answers join the forms of the current group. The first reads back with question
  // number 5 even though its body holds only the form and the question name.
  EXPECT_EQ(f->FormatRecord(key("6340"), "A//CMS-846//LYMPHEDEMA//Y"), 0);
  EXPECT_EQ(f->FormatRecord(key("6340"), "A//CMS-846//CHRONICVENOUS//N"), 0);
  const CCFormInfoArray& forms = f->state().records.this_group().forms;
  ASSERT_EQ(forms.used_count(), 2);
  EXPECT_EQ(forms.GetCustomFormInfo(1).sQuestionNumber, "5");
  EXPECT_EQ(forms.GetCustomFormInfo(2).sAnswerValue, "N");
  // A 6340 record with two fields is refused with result 1, not 3, so the batch goes on. It queues
  // error 9 and adds no form, so the used count stays 2.
  EXPECT_EQ(f->FormatRecord(key("6340"), "A//CMS-846"), 1);  // too short: refused, batch goes on
  EXPECT_EQ(messages(*f).at(0),
            " 3//KLV_ZAZAR_P5_Format.Dll ParseCustomFormRec() Error:  9 Subscript out of range//");
  EXPECT_EQ(forms.used_count(), 2);
}

TEST_F(FormatRecordTest, TestWindowIgnoresRecordsOnceItsClaimsAreCounted) {
  // The window 1//1 marks only claim 1 as a test claim. Setting giclaims_counted to 1 by hand
  // fills the window, so the next record is only logged as ignored and never reaches the type
  // dispatch (no "Didn't know the case type" line).
  f->HereIsAMessage("6", "1//1");
  EXPECT_EQ(f->FormatRecord(key("1000"), test::record(25)), 0);
  f->state().host.giclaims_counted = 1;
  EXPECT_EQ(f->FormatRecord(key("7777"), "X"), 0);
  f->ProcessEndOfFile();
  const std::string log = read_file(dir.path() / "KLV_ZAZAR_P5_Format.Log");
  EXPECT_NE(log.find("\"...ignoring, we already have testclaims_ending=  1 claims_counted=  1\""),
            std::string::npos);
  EXPECT_EQ(log.find("Didn't know the case type"), std::string::npos);
}

TEST(FormatRecordFiles, AFolderThatCannotBeWrittenStopsTheBatch) {
  auto f = test::make_formatter();
  // The folder does not exist, so opening the output at the first record fails with error 75 and
  // result 3, and that failure is the only message.
  f->HereIsAMessage("1", "/nonexistent-folder/deeper");
  f->HereIsAMessage("2", "out.837");
  EXPECT_EQ(f->FormatRecord(key("1000"), "X"), 3);
  EXPECT_EQ(messages(*f),
            (std::vector<std::string>{
                " 3//KLV_ZAZAR_P5_Format.Dll OpenASCIIout()  Error:  75 Path/File access error//"}));
}

}  // namespace
}  // namespace klv
