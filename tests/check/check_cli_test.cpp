// The checker for users: `klv837p check FILE...` and klv_check_file in the C
// interface.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "check/check_fixture.h"
#include "klv/c_api.h"
#include "support/test_support.h"

namespace klv::check {
namespace {

// What one CLI run left behind: the exit status, and stdout and stderr merged in the order they
// were written.
struct CliRun {
  int status;
  std::string out;
};

// Runs the KLV_CLI binary through the shell as "check" plus args, which go in unquoted, so several
// files can be passed separated by spaces and an empty args means no file at all. Output lands in
// stdout.txt in the temp dir, which each call overwrites, then is read back. The status is -1 when
// the process did not exit normally, for example when a signal killed it.
CliRun run_check(const std::string& args, const klv::test::TempDir& dir) {
  const std::string out_file = (dir.path() / "stdout.txt").string();
  const std::string cmd = std::string(KLV_CLI) + " check " + args + " >" + out_file + " 2>&1";
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, klv::test::read_file(out_file)};
}

class CheckCommand : public ::testing::Test {
 protected:
  // Every test gets two files: the fixture as it is, and a copy whose CLM02 becomes 88 while its
  // lines still sum to 87.5. The 14 replaced characters are exactly "CLM*A3001*87.5", so only that
  // amount changes.
  void SetUp() override {
    clean_ = (dir_.path() / "clean.837").string();
    faulty_ = (dir_.path() / "faulty.837").string();
    klv::test::write_file(clean_, test::clean_file());
    std::string bad = test::clean_file();
    bad.replace(bad.find("CLM*A3001*87.5"), 14, "CLM*A3001*88");
    klv::test::write_file(faulty_, bad);
  }
  klv::test::TempDir dir_;
  std::string clean_, faulty_;
};

TEST_F(CheckCommand, HelpExitsZero) {
  const CliRun r = run_check("--help", dir_);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("usage: klv837p check FILE...")) << r.out;
}

// The exit status is 0 when the file is clean and 1 when any file has problems. A missing file, a
// folder or no file at all gives 2, even when another file named with it is clean. Totals add up
// over files: two fixtures give 2 claims and 100 segments, and only the faulty file prints a line.
TEST_F(CheckCommand, ExitStatusSaysCleanProblemsOrUnreadable) {
  const CliRun clean = run_check(clean_, dir_);
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "checked 1 file: 1 claim, 50 segments, 0 problems\n");

  const CliRun faulty = run_check(faulty_ + " " + clean_, dir_);
  EXPECT_EQ(faulty.status, 1);
  EXPECT_EQ(faulty.out, faulty_ + ": segment 21 at byte 649, CLM in loop 2300, CLM02: claim total 88 is not the sum of "
                                  "its lines' SV102 (87.5) (claim A3001)\n"
                                  "checked 2 files: 2 claims, 100 segments, 1 problem\n");

  EXPECT_EQ(run_check(clean_ + " " + (dir_.path() / "missing.837").string(), dir_).status, 2);
  EXPECT_EQ(run_check(dir_.str(), dir_).status, 2) << "a folder is not a file";
  EXPECT_EQ(run_check("", dir_).status, 2);
}

// After writing its file, "run" checks it and reports to stderr. Each run overwrites err.txt, so
// the second look sees only the --no-check run.
TEST_F(CheckCommand, RunChecksItsFileUnlessToldNotTo) {
  const std::string batch = std::string(KLV_SOURCE_DIR) + "/tests/golden/subscriber_is_patient/batch.txt";
  const std::string run = std::string(KLV_CLI) + " run " + batch + " --out " + dir_.str() +
                          " --file run.837 --now 2026-01-31T10:15:00 2>" + (dir_.path() / "err.txt").string();
  ASSERT_EQ(std::system(run.c_str()), 0);
  EXPECT_TRUE(klv::test::read_file(dir_.path() / "err.txt")
                  .ends_with("check: run.837: 1 claim, 34 segments, no problems\n"));
  ASSERT_EQ(std::system((run + " --no-check").c_str()), 0);
  EXPECT_EQ(klv::test::read_file(dir_.path() / "err.txt").find("check:"), std::string::npos);
}

// The C function returns 0 for clean, 1 for problems, and -1 for a null path or an unreadable
// file. The clean call adds nothing to lines, so the one entry comes from the first faulty call. A
// null callback still gets the count.
TEST_F(CheckCommand, TheCFunctionCountsAndHandsOverEachProblem) {
  std::vector<std::string> lines;
  // The lambda captures nothing, so it converts to the C callback type. The user pointer carries
  // the vector it appends to.
  const auto collect = [](const klv_check_problem* p, void* user) {
    auto* out = static_cast<std::vector<std::string>*>(user);
    out->push_back(std::string(p->segment_id) + "|" + p->loop + "|" + p->element + "|" + p->claim + "|" +
                   std::to_string(p->segment));
  };
  EXPECT_EQ(klv_check_file(clean_.c_str(), collect, &lines), 0);
  EXPECT_EQ(klv_check_file(faulty_.c_str(), collect, &lines), 1);
  EXPECT_EQ(lines, std::vector<std::string>{"CLM|2300|CLM02|A3001|21"});
  EXPECT_EQ(klv_check_file(faulty_.c_str(), nullptr, nullptr), 1);
  EXPECT_EQ(klv_check_file(nullptr, collect, &lines), -1);
  EXPECT_EQ(klv_check_file((dir_.path() / "missing.837").c_str(), collect, &lines), -1);
}

}  // namespace
}  // namespace klv::check
