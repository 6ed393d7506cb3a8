// The host's printer choice against CUPS. The tests point libcups at a
// scheduler socket that does not exist, so they never depend on a local
// CUPS: no destination matches and a send is refused.
#include <gtest/gtest.h>

#include <cstdlib>

#include "reports/reports.h"
#include "reports/report_test_support.h"

namespace klv {
namespace {

using namespace klv::test;

// Set before main runs, before libcups reads its settings.
const bool kNoScheduler = [] {
  setenv("CUPS_SERVER", "/nonexistent/klv-report-tests/cups.sock", 1);
  return true;
}();

TEST(SelectPrinter, UnknownPrinterKeepsReportsInTheFolderAndSaysSo) {
  ASSERT_TRUE(kNoScheduler);
  auto f = make_formatter();
  EXPECT_EQ(f->HereIsAMessage("7", "Front Desk LaserJet"), 1);
  EXPECT_EQ(messages(*f), std::vector<std::string>{
                              " 1//Printer Front Desk LaserJet matched no printer destination; "
                              "reports stay in the output folder//"});
  EXPECT_EQ(f->HereIsAMessage("7", ""), 0) << "no printer named, nothing to say";

  auto s = make_state();
  select_printer(*s, "Front Desk LaserJet");
  EXPECT_EQ(s->report.printer, "");
}

TEST(SelectPrinter, EarlierChoiceStaysWhenTheNameMatchesNothing) {
  auto s = make_state();
  s->report.printer = "Office";
  select_printer(*s, "Nowhere");
  select_printer(*s, "");
  EXPECT_EQ(s->report.printer, "Office");
}

TEST(SelectPrinter, RefusedPrintJobKeepsTheReportAndSaysWhere) {
  TempDir dir;
  auto s = make_state();
  s->host.gsOutputPath = dir.str();
  s->host.gsASCIIFilename = (dir.path() / "claims.837").string();
  write_file(s->host.gsASCIIFilename, read_file(report_data("two_providers.837")));
  s->report.printer = "Office";
  EXPECT_EQ(Do_Elec_Report(*s, 1), 1);
  const std::string m = s->host.queue.GetAMessage(1);
  EXPECT_EQ(m.rfind(" 1//The Summary report was not sent to printer Office (CUPS did not answer: ", 0), 0u)
      << m;
  EXPECT_NE(m.find("); it is in " + summary_pdf(dir.path()).string()), std::string::npos) << m;
  EXPECT_EQ(s->host.queue.GetAMessage(2), "END");
  EXPECT_EQ(pdf_pages(summary_pdf(dir.path())), 1);
  EXPECT_TRUE(std::filesystem::exists(summary_txt(dir.path())));
}

}  // namespace
}  // namespace klv
