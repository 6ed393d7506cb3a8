// The log's lines byte for byte, the output file, and the record-length probe.
#include <gtest/gtest.h>

#include "component/component.h"
#include "support/test_support.h"

namespace klv {
namespace {

using test::messages;
using test::read_file;

// Every log starts with these lines. The last one is left open after "ZAZAR_P5 " so that header()
// can append the version and the closing quote.
constexpr const char* kHeader =
    "\"***\"\r\n"
    "\"*** Opened on: Saturday, January 31, 2026 10:15:00\"\r\n"
    "\"***\"\r\n"
    "\"ZAZAR_P5 ";
constexpr const char* kTrailer =
    "\"***\"\r\n"
    "\"*** Closed on: Saturday, January 31, 2026 10:15:00\"\r\n"
    "\"***\"\r\n";

// Builds the whole expected header: the version line, both test-claims bounds (0 on a fresh
// formatter), then any lines the log level adds.
std::string header(const std::string& level2_lines) {
  return std::string(kHeader) + component_version() +
         "\"\r\n"
         "\"giTestClaims_Starting =  0\"\r\n"
         "\"giTestClaims_Ending =  0\"\r\n" +
         level2_lines;
}

TEST(Log, LevelOneOpensOnceAndWritesNoProgressLines) {
  test::TempDir dir;
  auto f = test::make_formatter();
  f->HereIsAMessage("1", dir.str());
  // Level 1 opens the log. The level-2 message after it finds the log already open and writes no
  // second header.
  EXPECT_EQ(f->HereIsAMessage("5", "1"), 0);
  EXPECT_EQ(f->HereIsAMessage("5", "2"), 0);  // already open: no second header
  f->ProcessEndOfFile();
  // At level 1 the log holds only the header, the database-connection line and the three lines
  // ProcessEndOfFile writes before the trailer; no per-record progress lines appear.
  const std::string dsn = "\" >>>>> gbDBConnectionIsGood = False\"\r\n";
  EXPECT_EQ(read_file(dir.path() / "KLV_ZAZAR_P5_Format.Log"),
            header("") + dsn +
                "\"ProcessEndOfFile()\"\r\n"
                "\"gbThereWasAFatalError = False\"\r\n"
                "\"VC++ says there was a Fatal Error (or zero records)\"\r\n" +
                kTrailer);
}

TEST(Log, OtherLevelsOpenNothing) {
  test::TempDir dir;
  auto f = test::make_formatter();
  f->HereIsAMessage("1", dir.str());
  // Level 3 is not accepted: the level drops to 0 and no log file is created.
  f->HereIsAMessage("5", "3");
  EXPECT_EQ(f->state().host.giLogLevel, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "KLV_ZAZAR_P5_Format.Log"));
}

// CloseLog with a level set but no open stream only zeroes the level and queues no message.
TEST(Log, ClosingWithoutAnOpenLogOnlyResetsTheLevel) {
  auto s = test::make_state();
  s->host.giLogLevel = 2;
  CloseLog(*s);
  EXPECT_EQ(s->host.giLogLevel, 0);
  EXPECT_TRUE(s->host.queue.empty());
}

TEST(Log, ItemsAreQuotedAndNumbersCarryTheirBlank) {
  test::TempDir dir;
  auto s = test::make_state();
  s->host.gsOutputPath = dir.str();
  s->host.giLogLevel = 1;
  OpenLog(*s);
  // vb_str(12) gives " 12" with a leading blank. Every item is quoted and separated by commas, and
  // a // inside an item is kept as it is.
  write_log_items(*s, {vb_str(12), "K//1000", "A//B"});
  // WriteToLog writes nothing at level 1; only the line written at level 2 appears in the log.
  WriteToLog(*s, "not at level 1");
  s->host.giLogLevel = 2;
  WriteToLog(*s, "at level 2");
  s->host.log.close();
  const std::string log = read_file(dir.path() / "KLV_ZAZAR_P5_Format.Log");
  EXPECT_TRUE(log.ends_with("\" 12\",\"K//1000\",\"A//B\"\r\n\"at level 2\"\r\n")) << log;
}

// With the default folder, the log path resolves to the file directly under the root directory.
TEST(Log, WithoutAFolderTheLogGoesToTheRoot) {
  auto s = test::make_state();
  EXPECT_EQ(log_path(*s), std::filesystem::path("/KLV_ZAZAR_P5_Format.Log"));
}

// The probe counts the line end in the record length. CRLF after 80 characters gives 82 and LF
// gives 81. With no line end, the expected 80 is returned. A 3-byte file gives 3, and an empty
// file falls back to 80.
TEST(GetBinaryRecLen, CountsTheLineEnd) {
  test::TempDir dir;
  auto s = test::make_state();
  const std::string line(80, 'A');
  struct Case {
    std::string content;
    int expected;
  } cases[] = {{line + "\r\n" + line + "\r\n", 82},
               {line + "\n" + line, 81},
               {line + line, 80},
               {"ABC", 3},
               {"", 80}};
  for (const auto& c : cases) {
    test::write_file(dir.path() / "f", c.content);
    EXPECT_EQ(GetBinaryRecLen(*s, dir.path() / "f", 80), c.expected);
  }
  // An expected length of 0 and a missing file each return -1, and each queues its own message in
  // that order.
  EXPECT_EQ(GetBinaryRecLen(*s, dir.path() / "f", 0), -1);
  EXPECT_EQ(GetBinaryRecLen(*s, dir.path() / "missing", 80), -1);
  EXPECT_EQ(s->host.queue.GetAMessage(1),
            " 3//GetBinaryRecLen() Programmer says record len should be  0//");
  EXPECT_TRUE(s->host.queue.GetAMessage(2).starts_with(" 3//GetBinaryRecLen()  File Not Found: "));
}

}  // namespace
}  // namespace klv
