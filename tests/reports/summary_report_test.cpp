// The summary report end to end: golden text reports of small 837 files, the
// PDF read back as text, and the report's messages.
#include <gtest/gtest.h>

#include <cstdlib>

#include "reports/report_test_support.h"

namespace klv {
namespace {

using namespace klv::test;

// Compares the text report with its golden file; KLV_UPDATE_GOLDEN=1 rewrites it.
void expect_golden(const std::filesystem::path& txt, const std::string& golden) {
  const std::string actual = read_file(txt);
  const std::filesystem::path path = report_data(golden);
  if (const char* update = std::getenv("KLV_UPDATE_GOLDEN"); update && std::string(update) == "1")
    write_file(path, actual);
  EXPECT_EQ(actual, read_file(path)) << "golden file " << path;
}

TEST(SummaryReport, TwoProvidersTestInterchange) {
  TempDir dir;
  EXPECT_TRUE(run_report(dir, read_file(report_data("two_providers.837"))).empty());
  expect_golden(summary_txt(dir.path()), "two_providers.txt");
}

}  // namespace
}  // namespace klv
