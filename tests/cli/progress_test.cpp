// The progress line: on a terminal it is drawn on standard error while a
// batch is read and erased at the end; never when standard error is not a
// terminal, and never with --quiet. The batch comes through a pipe that
// pauses, so the run lasts long enough for a redraw; `script` gives it a
// terminal.
#include <gtest/gtest.h>

#include "cli/cli_run.h"

namespace klv {
namespace {

namespace fs = std::filesystem;

// Runs klv837p on the ambulance batch, fed in two parts 0.8 s apart, with
// `flags`; on a terminal when `terminal`. Returns what the terminal (or
// standard error) showed.
std::string run_slowly(const test::TempDir& dir, const std::string& flags, bool terminal) {
  const std::string batch = test::read_file(test::golden_batch("ambulance"));
  const std::size_t half = batch.find("\n", batch.size() / 2) + 1;
  test::write_file(dir.path() / "head.txt", batch.substr(0, half));
  test::write_file(dir.path() / "rest.txt", batch.substr(half));
  const std::string run = "(cat head.txt; sleep 0.8; cat rest.txt) | " + std::string(KLV_CLI) +
                          " run /dev/stdin --out out --file x.837 " + flags;
  const std::string cmd = "cd " + dir.str() + " && " +
                          (terminal ? "script -qec '" + run + "' /dev/null >shown.txt" : run + " 2>shown.txt");
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_NE(test::read_file(dir.path() / "out/x.837").find("~IEA*"), std::string::npos);
  return test::read_file(dir.path() / "shown.txt");
}

TEST(ProgressLine, IsDrawnOnATerminalAndErasedAtTheEnd) {
  test::TempDir dir;
  const std::string shown = run_slowly(dir, "", true);
  const std::size_t drawn = shown.find(" records, ");
  EXPECT_NE(shown.find(" charges/s", drawn), std::string::npos) << shown;
  ASSERT_NE(drawn, std::string::npos) << shown;
  EXPECT_NE(shown.find("\r\033[K", drawn), std::string::npos) << "erased before the next line";
  EXPECT_NE(shown.find("stdin: 1 claim, 2 charges"), std::string::npos) << shown;
}

TEST(ProgressLine, IsNotDrawnWithQuietOrWithoutATerminal) {
  test::TempDir quiet;
  EXPECT_EQ(run_slowly(quiet, "--quiet", true), "");
  test::TempDir piped;
  EXPECT_EQ(run_slowly(piped, "", false),
            " 1//TOTALCLAIMS//1//\ncheck: x.837: 1 claim, 41 segments, no problems\n");
}

}  // namespace
}  // namespace klv
