// The command-line host's pieces on their own: what a batch line is, reading
// a batch file line by line, counting an 837's segments, the progress text.
#include <gtest/gtest.h>

#include "cli/cli.h"
#include "support/test_support.h"

namespace klv {
namespace {

using cli::BatchLine;

// A line, the kind it is classified as, and the type it reports.
struct LineCase {
  const char* line;
  BatchLine::Kind kind;
  const char* type;
};

// Ten key pieces, each ending in "//"; a record type appended after them becomes the key's last
// piece.
const std::string kKey = "K0//K1//K2//1//K4//K5//K6//K7//K8//K9//";

// Blank, whitespace-only and "#" lines are skipped, and a line without a tab is kNoTab. Any tabbed
// line is a record, even with a short key or an empty type, since refusing those is left to the
// formatter.
TEST(ClassifyLine, SaysWhatEachLineIs) {
  const LineCase cases[] = {
      {"", BatchLine::kSkipped, ""},
      {" \t ", BatchLine::kSkipped, ""},
      {"# a comment\twith a tab", BatchLine::kSkipped, ""},
      {"no tab at all", BatchLine::kNoTab, ""},
      {"K0//K1//1000 P//SF", BatchLine::kNoTab, ""},
      {"K//1000\tshort key: the formatter refuses it", BatchLine::kRecord, ""},
      {"K0//K1//K2//1//K4//K5//K6//K7//K8//K9//\ttrailing separator: no type", BatchLine::kRecord, ""},
  };
  for (const auto& c : cases) {
    const BatchLine l = cli::classify_line(c.line);
    EXPECT_EQ(l.kind, c.kind) << c.line;
    EXPECT_EQ(l.type, c.type) << c.line;
  }
  // For listed types, the key includes the type and the body is everything after the tab.
  for (const char* type : {"1000", "1050", "3101", "5018", "6000", "6028", "6340", "6990"}) {
    const std::string line = kKey + type + "\tX//Y";
    const BatchLine l = cli::classify_line(line);
    EXPECT_EQ(l.kind, BatchLine::kRecord) << type;
    EXPECT_EQ(l.key, kKey + type);
    EXPECT_EQ(l.body, "X//Y");
  }
  // Types not in the list, including wrong lengths, are kUnknownType, even when more text follows
  // the type.
  for (const char* type : {"7777", "100", "10000", "6011", "ABCD"})
    EXPECT_EQ(cli::classify_line(kKey + type + "//extra\tX").kind, BatchLine::kUnknownType) << type;
}

// Reads until next() returns false; callers check failed() to tell an error from the end of the
// file.
std::vector<std::string> read_all(cli::BatchReader& r) {
  std::vector<std::string> lines;
  for (std::string line; r.next(line);) lines.push_back(line);
  return lines;
}

// CR before LF is dropped. Bytes read count everything consumed: 5 + 4 + 1 + 5 = 15.
TEST(BatchReader, ReadsLfAndCrlfLinesAndALastLineWithoutEnd) {
  test::TempDir dir;
  test::write_file(dir.path() / "b.txt", "one\r\ntwo\n\nthree");
  cli::BatchReader r(dir.path() / "b.txt");
  EXPECT_EQ(read_all(r), (std::vector<std::string>{"one", "two", "", "three"}));
  EXPECT_FALSE(r.failed());
  EXPECT_EQ(r.line_number(), 4);
  EXPECT_EQ(r.bytes_read(), 15u);
}

TEST(BatchReader, ALineUpToTheLimitIsReadAndALongerOneIsAnError) {
  test::TempDir dir;
  const std::string longest(cli::BatchReader::kMaxLine, 'x');
  test::write_file(dir.path() / "ok.txt", "a\n" + longest + "\nb\n");
  cli::BatchReader ok(dir.path() / "ok.txt");
  EXPECT_EQ(read_all(ok).size(), 3u);
  EXPECT_FALSE(ok.failed()) << ok.error();

  test::write_file(dir.path() / "long.txt", "a\n" + longest + "x\nb\n");
  cli::BatchReader too_long(dir.path() / "long.txt");
  EXPECT_EQ(read_all(too_long), std::vector<std::string>{"a"});
  EXPECT_TRUE(too_long.failed());
  EXPECT_NE(too_long.error().find("line 2 is longer than 1048576 bytes"), std::string::npos) << too_long.error();
}

// A folder yields no lines and an error naming the system's reason; a missing file likewise fails
// rather than ending quietly.
TEST(BatchReader, AFolderOrAMissingFileIsAnErrorNotAnEnd) {
  test::TempDir dir;
  cli::BatchReader folder(dir.path());
  EXPECT_TRUE(read_all(folder).empty());
  EXPECT_EQ(folder.error(), "cannot read the batch file " + dir.str() + ": Is a directory");
  cli::BatchReader missing(dir.path() / "none.txt");
  EXPECT_TRUE(read_all(missing).empty());
  EXPECT_TRUE(missing.failed());
}

TEST(InterchangeCounts, CountsSetsClaimsLinesAndCharges) {
  test::TempDir dir;
  const std::string isa =
      "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *260131*1015*^*00501*000000001*0*P*:~";
  // The ISA segment has a fixed width, checked here so the fixture stays well formed.
  ASSERT_EQ(isa.size(), 106u);
  test::write_file(dir.path() / "x.837", isa +
                                             "GS*HC*S*R*20260131*1015*1*X*005010X222A1~ST*837*0001*005010X222A1~"
                                             "CLM*A1*100.5***11:B:1*Y*A*Y*Y~SV1*HC:99213*100.5*UN*1***1~"
                                             "CLM*A2*0.25***11:B:1*Y*A*Y*Y~SV1*HC:1*0.2*UN*1***1~SV1*HC:2*0.05*UN*1***1~"
                                             "SE*7*0001~ST*837*0002*005010X222A1~SE*2*0002~GE*2*1~IEA*1*000000001~");
  const cli::InterchangeCounts c = cli::count_interchange(dir.path() / "x.837");
  EXPECT_EQ(c.transaction_sets, 2);
  EXPECT_EQ(c.claims, 2);
  EXPECT_EQ(c.charges, 3);
  // The two claims' amounts, 100.5 and 0.25, sum to 100.75.
  EXPECT_EQ(c.total_charge.to_string(), "100.75");

  test::write_file(dir.path() / "not.837", "hello");
  // A file that is not an 837, or one that is missing, gives zero counts rather than an error.
  EXPECT_EQ(cli::count_interchange(dir.path() / "not.837").claims, 0);
  EXPECT_EQ(cli::count_interchange(dir.path() / "none.837").claims, 0);
}

// Trace: 250 bytes in 2 s is 125 bytes/s, so 750 bytes left take 6 s, shown as "0:06". 300 charges
// over 2 s give 150 charges/s. At 100%, no time left is shown. A total size of 0 drops both the
// percent and the time left. One byte per 60 s leaves 99 bytes, or 99:00, and 1/60 charges/s shows
// as 0.
TEST(ProgressText, ShowsPercentRateAndTimeLeftWhenTheSizeIsKnown) {
  EXPECT_EQ(cli::progress_text(250, 1000, 1200, 300, 2.0), " 25% read, 1200 records, 150 charges/s, 0:06 left");
  EXPECT_EQ(cli::progress_text(1000, 1000, 4000, 900, 3.0), "100% read, 4000 records, 300 charges/s");
  EXPECT_EQ(cli::progress_text(5000, 0, 10, 0, 0.0), "10 records, 0 charges/s");
  EXPECT_EQ(cli::progress_text(1, 100, 1, 1, 60.0), "  1% read, 1 records, 0 charges/s, 99:00 left");
}

}  // namespace
}  // namespace klv
