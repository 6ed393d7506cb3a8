// The end summary on standard output, as text and as JSON, for a golden
// batch: its counts agree with the reviewed 837, and it names the files the
// run wrote (and only those).
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "cli/cli_run.h"

namespace klv {
namespace {

namespace fs = std::filesystem;
using test::run_klv837p;

// The elapsed time is the one thing that changes from run to run.
std::string without_elapsed(const std::string& text) {
  return std::regex_replace(text, std::regex(R"(\d+\.\d\d s)"), "T s");
}

// Segments of the reviewed 837 (one per line) whose id is `id`.
long segments(const std::string& golden, const std::string& id) {
  std::istringstream in(test::read_file(fs::path(KLV_SOURCE_DIR) / "tests/golden" / golden / "expected.837"));
  long n = 0;
  for (std::string line; std::getline(in, line);) n += line.starts_with(id + "*");
  return n;
}

class Summary : public ::testing::Test {
 protected:
  void SetUp() override {
    test::write_file(dir_.path() / "batch.txt", test::read_file(test::golden_batch("claim_segments")));
  }
  test::TempDir dir_;
};

TEST_F(Summary, TextNamesTheCountsAndTheFilesWritten) {
  ASSERT_EQ(segments("claim_segments", "CLM"), 2);
  ASSERT_EQ(segments("claim_segments", "SV1"), 4);
  ASSERT_EQ(segments("claim_segments", "ST"), 1);
  const test::CliRun r = run_klv837p("run batch.txt --out out --now 2026-01-31T10:15:00", dir_.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(without_elapsed(r.out),
            "batch.txt: 2 claims, 4 charges, total charge 395, 1 transaction set, 0 warnings, 0 errors, "
            "status 0, T s\n"
            "  wrote out/batch.837\n"
            "  wrote out/KLV_ZAZAR_P5_Format.Log\n");
}

TEST_F(Summary, FilesTheRunDidNotWriteAreNotNamed) {
  // With --report the log is deleted first; the report's files are new.
  const test::CliRun r = run_klv837p("run batch.txt --out out --report", dir_.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  wrote out/batch.837\n"
                       "  wrote out/KLV_ZAZAR_P5_Format_Summary.pdf\n"
                       "  wrote out/KLV_ZAZAR_P5_Format_Summary.txt\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find(".Log"), std::string::npos) << r.out;
}

TEST_F(Summary, JsonIsOneObjectWithTheSameCounts) {
  const test::CliRun r = run_klv837p("run batch.txt --out out --json", dir_.path());
  EXPECT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["batches"].size(), 1u);
  const nlohmann::json& b = j["batches"][0];
  EXPECT_EQ(b["batch"], "batch.txt");
  EXPECT_EQ(b["folder"], "out");
  EXPECT_EQ(b["status"], 0);
  EXPECT_EQ(b["claims"], 2);
  EXPECT_EQ(b["charges"], 4);
  EXPECT_EQ(b["total_charge"], "395");
  EXPECT_EQ(b["transaction_sets"], 1);
  EXPECT_EQ(b["warnings"], 0);
  EXPECT_EQ(b["errors"], 0);
  EXPECT_EQ(b["refused_lines"], 0);
  EXPECT_EQ(b["files"], nlohmann::json({"out/batch.837", "out/KLV_ZAZAR_P5_Format.Log"}));
  EXPECT_GE(b["elapsed_seconds"].get<double>(), 0.0);
  const nlohmann::json& t = j["total"];
  EXPECT_EQ(t["batches"], 1);
  EXPECT_EQ(t["claims"], 2);
  EXPECT_EQ(t["total_charge"], "395");
  EXPECT_EQ(t["status"], 0);
}

TEST_F(Summary, QuietPrintsNothingButErrors) {
  const std::string batch = test::read_file(test::golden_batch("claim_segments"));
  test::write_file(dir_.path() / "batch.txt", batch + "no tab on this line\n");
  const long line = std::count(batch.begin(), batch.end(), '\n') + 1;
  const test::CliRun r = run_klv837p("run batch.txt --out out --quiet", dir_.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "klv837p: batch.txt line " + std::to_string(line) +
                       ": not a record (no TAB between the key and the body); the line was refused\n");
}

}  // namespace
}  // namespace klv
