// A batch of 5,001 claims for one billing provider, generated here rather than
// stored: a transaction set holds at most 5,000 claims, so the 5,001st claim
// closes SE and opens a second ST in the same functional group, which repeats
// the header loops with the 2000A billing-provider level and counts its own
// segments and hierarchical levels. The summary report shows one batch per
// transaction set.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

#include "support/test_support.h"

namespace klv {
namespace {

namespace fs = std::filesystem;

constexpr int kClaims = 5001;

// The top records and the first charge of the subscriber_is_patient batch,
// then one claim per patient: a Patient record with its own account number,
// the subscriber (the patient herself), the charge and its end.
std::string generated_batch() {
  std::istringstream golden(test::read_file(fs::path(KLV_SOURCE_DIR) /
                                            "tests/golden/subscriber_is_patient/batch.txt"));
  std::string top, patient, subscriber, charge;
  for (std::string line; std::getline(golden, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::string type = line.substr(line.find('\t') - 4, 4);
    if (type == "4000") patient = line;
    else if (type == "5000") subscriber = line;
    else if (type == "6000" && charge.empty()) charge = line;
    else if (type != "6000" && type != "6990") top += line + "\n";
  }
  const std::string end = "K0//K1//K2//101//K4//K5//K6//K7//K8//K9//6990\t.\n";
  const std::size_t account = patient.find("A1001");
  std::string batch = top;
  for (int i = 1; i <= kClaims; ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "N%04d", i);
    std::string p = patient;
    p.replace(account, 5, number);
    batch += p + "\n" + subscriber + "\n" + charge + "\n" + end;
  }
  return batch;
}

std::vector<std::string> split_segments(const std::string& x12) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = x12.find('~', start)) != std::string::npos; start = end + 1)
    out.push_back(x12.substr(start, end - start));
  return out;
}

struct TransactionSet {
  std::vector<std::string> segments;  // ST to SE
  int claims = 0;
};

std::vector<TransactionSet> transaction_sets(const std::vector<std::string>& segments) {
  std::vector<TransactionSet> sets;
  bool open = false;
  for (const std::string& seg : segments) {
    if (seg.starts_with("ST*")) {
      sets.emplace_back();
      open = true;
    }
    if (!open) continue;
    sets.back().segments.push_back(seg);
    sets.back().claims += seg.starts_with("CLM*");
    if (seg.starts_with("SE*")) open = false;
  }
  return sets;
}

// The header of a set: BHT to the first 2000B level.
std::vector<std::string> header_loops(const TransactionSet& set) {
  std::vector<std::string> out;
  for (std::size_t i = 1; i < set.segments.size() && !set.segments[i].starts_with("HL*2*"); ++i)
    out.push_back(set.segments[i]);
  return out;
}

std::vector<std::string> lines_containing(const std::string& text, std::string_view needle) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(needle) != std::string::npos) out.push_back(line);
  return out;
}

TEST(TransactionSetLimit, TheClaimAfterFiveThousandOpensASecondSetInTheSameGroup) {
  test::TempDir out;
  test::write_file(out.path() / "batch.txt", generated_batch());
  const std::string cmd = std::string(KLV_CLI) + " run " + (out.path() / "batch.txt").string() +
                          " --out " + out.str() +
                          " --file claims.837 --now 2026-01-31T10:15:00 --report 2>" +
                          (out.path() / "stderr.txt").string();
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0);
  // The checker reads the split file back and finds it conformant.
  EXPECT_EQ(test::read_file(out.path() / "stderr.txt"),
            " 1//TOTALCLAIMS//5001//\n"
            "check: claims.837: 5001 claims, 65041 segments, no problems\n");

  const std::vector<std::string> segments = split_segments(test::read_file(out.path() / "claims.837"));
  ASSERT_GE(segments.size(), 4u);
  EXPECT_TRUE(segments[1].starts_with("GS*") && segments[1].ends_with("*1010001*X*005010X222A1"))
      << segments[1];
  EXPECT_EQ(segments[segments.size() - 2], "GE*2*1010001");
  EXPECT_EQ(segments.back(), "IEA*1*000000101");
  EXPECT_EQ(std::count_if(segments.begin(), segments.end(),
                          [](const std::string& s) { return s.starts_with("GS*"); }),
            1);

  const std::vector<TransactionSet> sets = transaction_sets(segments);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].claims, 5000);
  EXPECT_EQ(sets[1].claims, 1);
  const char* control[] = {"1010001", "1010002"};
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const std::vector<std::string>& seg = sets[i].segments;
    EXPECT_EQ(seg.front(), std::string("ST*837*") + control[i] + "*005010X222A1");
    EXPECT_EQ(seg.back(), "SE*" + std::to_string(seg.size()) + "*" + control[i]);
  }

  // The second set repeats the header loops, the 2000A level included, and
  // numbers its hierarchical levels from 1 again.
  EXPECT_EQ(header_loops(sets[1]), header_loops(sets[0]));
  const std::vector<std::string> header = header_loops(sets[1]);
  EXPECT_NE(std::find(header.begin(), header.end(), "HL*1**20*1"), header.end());
  EXPECT_NE(std::find(header.begin(), header.end(),
                      "NM1*85*2*SUNRISE FAMILY PRACTICE*****XX*1234567893"),
            header.end());
  EXPECT_EQ(sets[1].segments[header.size() + 1], "HL*2*1*22*0");
  EXPECT_EQ(std::count(sets[0].segments.begin(), sets[0].segments.end(), "HL*5001*1*22*0"), 1);
  EXPECT_NE(std::find(sets[1].segments.begin(), sets[1].segments.end(), "CLM*N5001*75***11:B:1*Y*A*Y*Y"),
            sets[1].segments.end());

  // The report: one batch per transaction set, the file totals over both.
  const std::string report = test::read_file(out.path() / "KLV_ZAZAR_P5_Format_Summary.txt");
  const std::vector<std::string> totals = lines_containing(report, "Totals for Provider: ");
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_NE(totals[0].find("Claims:  5000  Charges:  5000   Amount: $375,000.00   Batch Control #: 1010001"),
            std::string::npos)
      << totals[0];
  EXPECT_NE(totals[1].find("Claims:  1  Charges:  1   Amount: $75.00   Batch Control #: 1010002"),
            std::string::npos)
      << totals[1];
  const std::vector<std::string> file = lines_containing(report, "File Totals: ");
  ASSERT_EQ(file.size(), 1u);
  EXPECT_NE(file[0].find("Claims:  5001  Charges:  5001   Amount: $375,075.00   Batches:  2"),
            std::string::npos)
      << file[0];
}

}  // namespace
}  // namespace klv
