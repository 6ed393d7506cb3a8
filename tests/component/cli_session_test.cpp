// klv837p as a billing host drives it: a batch file in, exit status, messages
// on standard error, the log and the 837 file out.
#include <sys/wait.h>

#include <cstdio>
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace klv {
namespace {

struct CliRun {
  int status;
  std::string err;
};

// Runs the CLI through the shell with standard error sent to a file in the temp folder. It returns
// the exit code, or -1 when the child did not exit normally (killed by a signal, say), together
// with everything it wrote to standard error.
CliRun run_cli(const std::string& args, const test::TempDir& dir) {
  const std::string err_file = (dir.path() / "stderr.txt").string();
  const std::string cmd = std::string(KLV_CLI) + " " + args + " 2>" + err_file;
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, test::read_file(err_file)};
}

// One practice record: key fields joined by //, with the type 1000 in the last one, then a tab,
// then the body fields, ending in CRLF.
const std::string kPractice =
    "K0//K1//K2//123//K4//K5//K6//K7//K8//K9//1000\tP//PRAC1//SUNRISE FAMILY PRACTICE//100 MAIN "
    "ST//.//ATLANTA//GA//30301//.//.//.//.//.//581234567//.//.//.//.//.//.//.\r\n";

TEST(Cli, PracticeOnlyBatchEndsWithTheLogTrailerAndResultZero) {
  test::TempDir dir;
  // A comment line and a blank line come before the practice record; the zero status below shows
  // both are passed over.
  test::write_file(dir.path() / "batch.txt", "# one practice\n\n" + kPractice);
  // --now fixes the clock, so the Opened and Closed stamps in the log can be compared exactly.
  const CliRun r = run_cli("run " + (dir.path() / "batch.txt").string() + " --out " + dir.str() +
                            " --now 2026-01-31T10:15:00",
                        dir);
  EXPECT_EQ(r.status, 0) << r.err;
  // Standard error holds the claim-count reply, then the note that no 837 file was written.
  EXPECT_EQ(r.err, " 1//TOTALCLAIMS//0//\ncheck: batch.837 was not written\n");
  // No claim, no interchange: nothing stands under the 837's name.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "batch.837"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "batch.837.partial"));
  const std::string log = test::read_file(dir.path() / "KLV_ZAZAR_P5_Format.Log");
  EXPECT_TRUE(log.starts_with("\"***\"\r\n\"*** Opened on: Saturday, January 31, 2026 10:15:00\""));
  EXPECT_NE(log.find("\"ZAZAR_P5 "), std::string::npos);
  EXPECT_TRUE(log.ends_with("\"*** Closed on: Saturday, January 31, 2026 10:15:00\"\r\n\"***\"\r\n"));
}

TEST(Cli, FirstRecordOfAnotherTypeExitsThreeWithBothMessages) {
  test::TempDir dir;
  // The first record has type 2000, so the rule that a batch starts with practice info stops it.
  test::write_file(dir.path() / "batch.txt",
                   "K0//K1//K2//123//K4//K5//K6//K7//K8//K9//2000\tX\n" + kPractice);
  const CliRun r = run_cli("run " + (dir.path() / "batch.txt").string() + " --out " + dir.str(), dir);
  // The fatal result of FormatRecord becomes exit status 3.
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find(" 3//1st Record was not Practice Info (type:1000)//\n"
                       " 3//Please call support for help//\n"),
            std::string::npos)
      << r.err;
  const std::string log = test::read_file(dir.path() / "KLV_ZAZAR_P5_Format.Log");
  // Even after a fatal result, the log ends with its closing trailer.
  EXPECT_TRUE(log.ends_with("\"***\"\r\n")) << "the log is closed after a fatal result";
}

TEST(Cli, UsageErrorsExitTwo) {
  test::TempDir dir;
  // Each of these calls is a usage error: the first has no --out folder, the second names a batch
  // file that does not exist, and the third passes a --now that is not a time.
  EXPECT_EQ(run_cli("run missing.txt", dir).status, 2);
  EXPECT_EQ(run_cli("run missing.txt --out " + dir.str(), dir).status, 2);
  EXPECT_EQ(run_cli("run missing.txt --out x --now yesterday", dir).status, 2);
}

}  // namespace
}  // namespace klv
