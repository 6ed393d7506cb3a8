// Several batches in one run: each formatted by its own formatter into
// DIR/<batch name>/. Formatting them N at a time on threads gives the same
// bytes as one at a time (this test also runs under ThreadSanitizer); the
// exit status is the worst batch's; a bad batch list is refused before
// anything is written, so no batch's output is overwritten by another's.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "cli/cli_run.h"

namespace klv {
namespace {

namespace fs = std::filesystem;
using test::run_klv837p;

// Batch i of the fixture is copied from entry i, so b2 is "refused_records", whose error the
// parallel test looks for.
const char* const kGoldenCases[] = {"claim_segments", "secondary_claim", "refused_records",
                                    "dependent_patient", "report_pages", "breaks_and_limits"};

// getline drops each '\n'; sorting makes the comparison blind to the order in which concurrent
// batches print.
std::vector<std::string> sorted_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The same file names under both folders, each with the same bytes.
void expect_same_files(const fs::path& a, const fs::path& b) {
  // tree yields a map from relative name to bytes; equal sizes plus every name of a found in b
  // with the same bytes means both folders hold exactly the same files.
  const auto in_a = test::tree(a);
  const auto in_b = test::tree(b);
  EXPECT_EQ(in_a.size(), in_b.size()) << a << " and " << b;
  for (const auto& [name, bytes] : in_a) {
    const auto other = in_b.find(name);
    ASSERT_NE(other, in_b.end()) << name << " is not in " << b;
    EXPECT_TRUE(other->second == bytes) << name << " differs between " << a << " and " << b;
  }
}

// The parameter is extra run flags: "" writes logs, "--report" writes the reports.
class SeveralBatches : public ::testing::TestWithParam<const char*> {
 protected:
  // Batches b0.txt, b1.txt, ... copied from the golden cases.
  std::string batches() {
    // Returns "b0.txt b1.txt ... b5.txt " with a trailing space, so callers append flags directly.
    std::string names;
    for (std::size_t i = 0; i < std::size(kGoldenCases); ++i) {
      const std::string name = "b" + std::to_string(i) + ".txt";
      test::write_file(dir_.path() / name, test::read_file(test::golden_batch(kGoldenCases[i])));
      names += name + " ";
    }
    return names;
  }
  test::TempDir dir_;
};

TEST_P(SeveralBatches, InParallelTheFilesAreTheSameAsOneAtATime) {
  // A fixed --now keeps any time written into the files the same in both runs, so they can be
  // compared byte for byte.
  const std::string args = "run " + batches() + "--now 2026-01-31T10:15:00 " + GetParam();
  const test::CliRun one = run_klv837p(args + " --out one --jobs 1", dir_.path());
  const test::CliRun many = run_klv837p(args + " --out many --jobs 6", dir_.path());

  EXPECT_EQ(one.status, 1) << one.err;  // the refused records of one batch
  EXPECT_EQ(many.status, one.status) << many.err;
  // Six batches make 18 files in the output folder without --report and 24 with it.
  EXPECT_EQ(test::tree(dir_.path() / "one").size(),
            std::size(kGoldenCases) * (std::string(GetParam()).empty() ? 3 : 4));
  expect_same_files(dir_.path() / "one", dir_.path() / "many");
  // The same messages, each whole and named by its batch, in any order.
  EXPECT_EQ(sorted_lines(many.err), sorted_lines(one.err));
  EXPECT_NE(many.err.find("b2: 3//KLV_ZAZAR_P5_Format.Dll ParseReferralRec() Error:  9 Subscript out of range//\n"),
            std::string::npos)
      << many.err;
  // One line per batch, in the order given, and a total.
  const std::regex elapsed(R"(\d+\.\d\d s)");
  // Elapsed times become "T s" and the folder prefix is renamed, so each per-batch line and the
  // total must match exactly and in the order given, even with six jobs.
  EXPECT_EQ(std::regex_replace(many.out, elapsed, "T s"),
            std::regex_replace(std::regex_replace(one.out, elapsed, "T s"), std::regex("one/"), "many/"));
  EXPECT_TRUE(many.out.starts_with("b0.txt: 2 claims, 4 charges, total charge 395, ")) << many.out;
  EXPECT_NE(many.out.find("\ntotal: 6 batches, "), std::string::npos) << many.out;
}

// Batches run together with --jobs 3 must write into all/<batch name>/ exactly what each writes
// alone into its own folder.
TEST_P(SeveralBatches, EachBatchIsFormattedAsItWouldBeAlone) {
  const std::string extra = std::string("--now 2026-01-31T10:15:00 ") + GetParam();
  // Called only to write the batch files; the returned list is not used.
  batches();
  const test::CliRun all = run_klv837p("run b0.txt b1.txt b3.txt --out all --jobs 3 " + extra, dir_.path());
  ASSERT_EQ(all.status, 0) << all.err;
  for (const char* b : {"b0", "b1", "b3"}) {
    const std::string solo = std::string("solo-") + b;
    ASSERT_EQ(run_klv837p("run " + std::string(b) + ".txt --out " + solo + " " + extra, dir_.path()).status, 0);
    expect_same_files(dir_.path() / solo, dir_.path() / "all" / b);
  }
}

INSTANTIATE_TEST_SUITE_P(Cli, SeveralBatches, ::testing::Values("", "--report"),
                         [](const auto& info) { return std::string(info.param).empty() ? "Log" : "Report"; });

// A single record of type 2000 stops its batch with status 3; the good batch still succeeds, and
// the run's status is 3.
TEST(SeveralBatches, TheExitStatusIsTheWorstBatchs) {
  test::TempDir dir;
  test::write_file(dir.path() / "good.txt", test::read_file(test::golden_batch("ambulance")));
  test::write_file(dir.path() / "fatal.txt", "K0//K1//K2//1//K4//K5//K6//K7//K8//K9//2000\tX\n");
  const test::CliRun r = run_klv837p("run good.txt fatal.txt --out out", dir.path());
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.out.find("good.txt: 1 claim, 2 charges, total charge 755, 1 transaction set, 0 warnings, "
                       "0 errors, status 0, "),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("fatal.txt: 0 claims, 0 charges, total charge 0, 0 transaction sets, 0 warnings, "
                       "2 errors, status 3, "),
            std::string::npos)
      << r.out;
  // The total line sums the counts of both batches and takes the worst status.
  EXPECT_NE(r.out.find("total: 2 batches, 1 claim, 2 charges, total charge 755, 1 transaction set, 0 warnings, 2 errors, status 3, "),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("klv837p: fatal.txt line 1: the formatter stopped the batch at this record"),
            std::string::npos)
      << r.err;
}

struct BadList {
  const char* name;
  const char* batches;
  const char* error;
};

// Batches clash on their name without folder or extension, because that name becomes the output
// folder.
const BadList kBadLists[] = {
    {"MissingFile", "a.txt nope.txt", "klv837p: cannot open the batch file nope.txt: No such file or directory\n"},
    {"SameBatchTwice", "a.txt b.txt a.txt", "klv837p: the batch file a.txt is named twice\n"},
    {"SameBatchByTwoPaths", "a.txt ./a.txt", "klv837p: the batch file a.txt is named twice (also as ./a.txt)\n"},
    {"SameNameInTwoFolders", "a.txt sub/a.txt",
     "klv837p: the batches a.txt and sub/a.txt have the same name a: both would write into the output "
     "folder out/a; rename one\n"},
    {"SameNameOtherExtension", "a.txt a.dat",
     "klv837p: the batches a.txt and a.dat have the same name a: both would write into the output "
     "folder out/a; rename one\n"},
};

class BadBatchList : public ::testing::TestWithParam<BadList> {};

// Each bad list must end with status 2, no standard output, and an output tree holding only the
// earlier file.
TEST_P(BadBatchList, IsRefusedBeforeAnythingIsWritten) {
  test::TempDir dir;
  const std::string batch = test::read_file(test::golden_batch("ambulance"));
  fs::create_directories(dir.path() / "sub");
  // Every listed name except nope.txt exists, so only the list itself can cause the refusal.
  for (const char* name : {"a.txt", "b.txt", "sub/a.txt", "a.dat"}) test::write_file(dir.path() / name, batch);
  // An earlier run's output stays as it is.
  fs::create_directories(dir.path() / "out/a");
  test::write_file(dir.path() / "out/a/a.837", "earlier output");

  const test::CliRun r = run_klv837p(std::string("run ") + GetParam().batches + " --out out", dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, GetParam().error);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(test::tree(dir.path() / "out"), (std::map<std::string, std::string>{{"a/a.837", "earlier output"}}));
}

INSTANTIATE_TEST_SUITE_P(Cli, BadBatchList, ::testing::ValuesIn(kBadLists),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klv
