// The report's printing routines over a small text page, the all-or-nothing
// report file, the PDF printer's page and font, and the text conversion for
// drawing.
#include <gtest/gtest.h>

#include "reports/printer.h"
#include "reports/report_test_support.h"

namespace klv {
namespace {

using namespace klv::test;
using reports::PageGeometry;
using reports::PrintJob;

// A page of ten lines of ten points.
PageGeometry ten_line_page() {
  PageGeometry g;
  g.page_width = 200;
  g.page_height = 136;  // 100 points printable inside two 18-point margins
  g.line_height = 10;
  return g;
}

struct SmallJob {
  TempDir dir;
  std::unique_ptr<RunState> s = make_state();
  std::unique_ptr<reports::Printer> printer =
      reports::make_text_printer(dir.path() / "page.txt", ten_line_page());
  int headings_printed = 0;
  PrintJob job{*s, *printer, 12, 1, [this](PrintJob& j) {
                 ++headings_printed;
                 j.put(1, "HEAD");
                 j.put_right(12, "P" + std::to_string(j.page_number()));
                 j.PrintLine(false);
                 j.print_rule(12, '-');
               }};
  SmallJob() { job.InitializePrinter(); }
  std::string finish() {
    printer->end_document();
    return read_file(dir.path() / "page.txt");
  }
};

TEST(PrintJob, BreaksPagesAndReprintsHeadings) {
  SmallJob t;
  for (int i = 1; i <= 10; ++i) t.job.PrintLine("line " + std::to_string(i), true);
  EXPECT_EQ(t.headings_printed, 2);
  EXPECT_EQ(t.job.page_number(), 2);
  EXPECT_EQ(t.finish(),
            "HEAD      P1\n------------\nline 1\nline 2\nline 3\nline 4\nline 5\nline 6\nline 7\nline 8\n"
            "\fHEAD      P2\n------------\nline 9\nline 10\n");
}

TEST(PrintJob, LinesWithoutPageBreakStayOnThePage) {
  SmallJob t;
  for (int i = 1; i <= 10; ++i) t.job.PrintLine("x", false);
  EXPECT_EQ(t.job.page_number(), 1);
  EXPECT_EQ(t.job.lines_left(), 0);
}

TEST(PrintJob, LinesLeftRulesBlankLinesAndFoot) {
  SmallJob t;
  EXPECT_EQ(t.job.lines_left(), 10);  // nothing printed yet
  t.job.PrintLine("a", true);         // opens page 1: two heading lines, then "a"
  EXPECT_EQ(t.job.lines_left(), 7);
  t.job.print_blank_lines(-3);
  EXPECT_EQ(t.job.lines_left(), 7);
  t.job.print_blank_lines(2);
  EXPECT_EQ(t.job.lines_left(), 5);
  t.job.move_to_foot(1);  // one line and a quarter above the bottom
  EXPECT_EQ(t.job.lines_left(), 1);
  t.job.print_rule(5, '=');
  EXPECT_EQ(t.finish(), "HEAD      P1\n------------\na\n\n\n\n\n\n\n=====\n");
}

TEST(PrintJob, LineBufferPlacesTextAndCutsAtTheWidth) {
  SmallJob t;
  t.job.PrintLine("", true);
  t.job.put(3, "abc");
  t.job.put(10, "wxyz");     // cut at column 12
  t.job.put_right(6, "QR");  // ends at column 6
  t.job.put(0, "<");         // columns before the first count as the first
  t.job.PrintLine(true);
  t.job.put_right(2, "1234");  // would start before column 1: its tail
  t.job.PrintLine(true);
  EXPECT_EQ(t.finish(), "HEAD      P1\n------------\n\n< abQR   wxy\n34\n");
}

TEST(PrintJob, InitializePrinterMeasuresTheMarginsInInches) {
  SmallJob t;
  EXPECT_TRUE(t.job.printer_ready());
  EXPECT_DOUBLE_EQ(t.job.offset_x_in(), 0.25);
  EXPECT_DOUBLE_EQ(t.job.offset_y_in(), 0.25);
}

TEST(PdfPrinter, LandscapeLetterInCourierEightPoints) {
  TempDir dir;
  auto pdf = reports::make_pdf_printer(dir.path() / "r.pdf", "r.pdf", "T", fixed_time());
  const PageGeometry& g = pdf->geometry();
  EXPECT_EQ(g.page_width, 792);
  EXPECT_EQ(g.page_height, 612);
  EXPECT_DOUBLE_EQ(g.offset_x_in(), 0.25);
  // Ascent plus descent of the Courier New metrics: 2320/2048 of 8 points.
  EXPECT_NEAR(pdf->text_height("H"), 9.0625, 1e-3);
  EXPECT_EQ(static_cast<int>(g.printable_height() / g.line_height), 63);
  pdf->draw_text(0, "x");
  // Until the document ends, nothing has the final name.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "r.pdf"));
  pdf->end_document();
  EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"r.pdf"});
  EXPECT_EQ(pdf_pages(dir.path() / "r.pdf"), 1);
}

TEST(PdfPrinter, DroppedDocumentLeavesNothing) {
  TempDir dir;
  {
    auto pdf = reports::make_pdf_printer(dir.path() / "r.pdf", "r.pdf", "T", fixed_time());
    pdf->draw_text(0, "half a report");
    pdf->new_page();
  }  // destroyed without end_document
  EXPECT_TRUE(files_in(dir.path()).empty());
}

TEST(AtomicFile, CommitReplacesAndDiscardLeavesNothing) {
  TempDir dir;
  const auto path = dir.path() / "r.txt";
  write_file(path, "old");
  {
    reports::AtomicFile f(path);
    f.write("new half");
  }
  EXPECT_EQ(read_file(path), "old");
  EXPECT_EQ(files_in(dir.path()).size(), 1u);
  reports::AtomicFile f(path);
  f.write("new");
  f.commit();
  EXPECT_EQ(read_file(path), "new");
  EXPECT_EQ(files_in(dir.path()).size(), 1u);
  EXPECT_THROW(f.write("late"), Fault);
}

TEST(AtomicFile, MissingFolderIsAPathFault) {
  TempDir dir;
  try {
    reports::AtomicFile f(dir.path() / "no" / "r.txt");
    FAIL() << "opened";
  } catch (const Fault& e) {
    EXPECT_EQ(e.number(), 75);
  }
}

TEST(Cp1252ToUtf8, HostBytesDrawAsTheirCharacters) {
  EXPECT_EQ(reports::cp1252_to_utf8("A\x80\xe9\x93" "b\x81"), "A\u20ac\u00e9\u201cb?");
  EXPECT_EQ(reports::cp1252_to_utf8("a\tb\x7f"), "a b ");
}

}  // namespace
}  // namespace klv
