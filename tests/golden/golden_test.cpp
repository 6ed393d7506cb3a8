// End-to-end golden batches: each folder under tests/golden/ holds a batch
// (batch.txt), optional extra klv837p arguments (args.txt), and the reviewed
// output: the 837 file (expected.837, one segment per line for reading; the
// real file is those lines joined), the log (expected.log), the messages on
// standard error (expected.stderr) and the exit status (expected.status).
// klv837p runs with a fixed clock, so the comparison is byte for byte.
// The checker then reads expected.837: a case whose file carries guide
// violations lists them in expected-check.txt, one a line; a case without
// that file must be clean.
//
// KLV_UPDATE_GOLDEN=1 rewrites the expected files from the actual output;
// read every rewritten file before committing it.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <gtest/gtest.h>

#include "check/check.h"
#include "support/test_support.h"

namespace klv {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> golden_cases() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(KLV_SOURCE_DIR) / "tests/golden"))
    if (e.is_directory() && fs::exists(e.path() / "batch.txt")) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string trim_newlines(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// One segment per line, for reading and for diffs.
std::string segments_per_line(const std::string& x12) {
  std::string out;
  for (char c : x12) {
    out += c;
    if (c == '~') out += '\n';
  }
  return out;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, OutputMatchesTheReviewedFiles) {
  const fs::path src = fs::path(KLV_SOURCE_DIR) / "tests/golden" / GetParam();
  test::TempDir out;
  std::string args;
  if (fs::exists(src / "args.txt")) args = trim_newlines(test::read_file(src / "args.txt"));
  const std::string cmd = std::string(KLV_CLI) + " run " + (src / "batch.txt").string() + " --out " +
                          out.str() + " --file claims.837 --now 2026-01-31T10:15:00 " + args +
                          " 2>" + (out.path() / "stderr.txt").string();
  const int rc = std::system(cmd.c_str());
  const int status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;

  struct Compared {
    const char* expected_name;
    std::string actual;
  };
  // A case without expected.837 is one whose run must leave no 837 at all.
  const bool update = std::getenv("KLV_UPDATE_GOLDEN") != nullptr;
  const bool writes_837 = update ? fs::exists(out.path() / "claims.837") : fs::exists(src / "expected.837");
  EXPECT_EQ(fs::exists(out.path() / "claims.837"), writes_837) << GetParam();
  if (update && !writes_837) fs::remove(src / "expected.837");
  std::vector<Compared> files = {
      {"expected.log", test::read_file(out.path() / "KLV_ZAZAR_P5_Format.Log")},
      {"expected.stderr", test::read_file(out.path() / "stderr.txt")},
      {"expected.status", std::to_string(status) + "\n"},
  };
  if (writes_837)
    files.push_back({"expected.837", segments_per_line(test::read_file(out.path() / "claims.837"))});
  // The 837 stands under its name only when it is whole; no partial file
  // is left behind by a run that ends normally.
  EXPECT_FALSE(fs::exists(out.path() / "claims.837.partial")) << GetParam();
  for (const auto& f : files) {
    if (update) {
      test::write_file(src / f.expected_name, f.actual);
      continue;
    }
    EXPECT_EQ(f.actual, test::read_file(src / f.expected_name)) << GetParam() << "/" << f.expected_name;
  }
  const fs::path report = out.path() / "KLV_ZAZAR_P5_Format_Summary.txt";
  if (fs::exists(src / "expected-report.txt") || (update && fs::exists(report))) {
    if (update)
      test::write_file(src / "expected-report.txt", test::read_file(report));
    else
      EXPECT_EQ(test::read_file(report), test::read_file(src / "expected-report.txt")) << GetParam();
  }
}

// The checker's problems with a golden 837, one a line.
std::string check_problems(const fs::path& file) {
  std::string lines;
  const auto summary =
      check::check_file(file, [&](const check::Problem& p) { lines += check::describe(p) + "\n"; });
  EXPECT_TRUE(summary.has_value()) << file;
  return lines;
}

TEST_P(Golden, ExpectedFilePassesTheChecker) {
  const fs::path src = fs::path(KLV_SOURCE_DIR) / "tests/golden" / GetParam();
  if (!fs::exists(src / "expected.837")) {
    EXPECT_FALSE(fs::exists(src / "expected-check.txt")) << GetParam() << " writes no 837 to check";
    return;
  }
  const std::string actual = check_problems(src / "expected.837");
  const fs::path expected = src / "expected-check.txt";
  if (std::getenv("KLV_UPDATE_GOLDEN") != nullptr) {
    if (actual.empty()) fs::remove(expected);
    else test::write_file(expected, actual);
    return;
  }
  EXPECT_EQ(actual, fs::exists(expected) ? test::read_file(expected) : std::string()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Batches, Golden, ::testing::ValuesIn(golden_cases()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace klv
