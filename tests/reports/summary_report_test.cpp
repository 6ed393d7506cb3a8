// The summary report end to end: golden text reports of small 837 files, the
// PDF read back as text, and the report's messages.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "reports/reports.h"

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

// Geometry of the PDF: a quarter-inch margin, "Courier New" 8 points (0.6 em
// advance) and its line height (ascent + descent of the metric-compatible
// font, 1.1328 em).
constexpr double kMargin = 18;
constexpr double kAdvance = 4.8;
constexpr double kPitch = 9.0625;

// The PDF holds the same lines on the same pages as the text report: word by
// word through `pdftotext -layout`, and column by column from the word
// positions.
void expect_pdf_matches_text(const std::filesystem::path& dir, int pages) {
  const std::string txt = read_file(summary_txt(dir));
  std::vector<std::string> want, got;
  for (const std::string& l : lines_of(txt)) want.push_back(words_of(l));
  for (const std::string& l : lines_of(pdf_text(summary_pdf(dir)))) got.push_back(words_of(l));
  if (!got.empty() && got.back() == "\f") got.pop_back();  // pdftotext ends every page with one
  EXPECT_EQ(got, want);
  EXPECT_EQ(lines_of(pdf_text_by_position(summary_pdf(dir), kMargin, kAdvance, kPitch)), lines_of(txt));
  EXPECT_EQ(pdf_pages(summary_pdf(dir)), pages);
}

TEST(SummaryReport, PdfReadsBackAsTheTextReport) {
  TempDir dir;
  run_report(dir, read_file(report_data("two_providers.837")));
  expect_pdf_matches_text(dir.path(), 1);
}

TEST(SummaryReport, LongBatchBreaksPagesAndReprintsHeadings) {
  TempDir dir;
  EXPECT_TRUE(run_report(dir, read_file(report_data("long_batch.837"))).empty());
  expect_golden(summary_txt(dir.path()), "long_batch.txt");
  const std::string txt = read_file(summary_txt(dir.path()));
  EXPECT_EQ(std::count(txt.begin(), txt.end(), '\f'), 3);
  // Every page opens with the headings and numbers itself.
  for (const char* page : {"Page:  1", "Page:  2", "Page:  3", "Page:  4"})
    EXPECT_NE(txt.find(page), std::string::npos);
  EXPECT_EQ(txt.find(" ** TEST **"), std::string::npos);
  expect_pdf_matches_text(dir.path(), 4);
}

TEST(SummaryReport, TestInterchangeMarksEveryPage) {
  std::string file = read_file(report_data("long_batch.837"));
  ASSERT_EQ(file.substr(101, 3), "*P*");
  file[102] = 'T';  // ISA15
  TempDir dir;
  run_report(dir, file);
  const std::string txt = read_file(summary_txt(dir.path()));
  std::size_t marks = 0;
  for (std::size_t at = txt.find("(ANSI 5010) ** TEST **"); at != std::string::npos;
       at = txt.find("(ANSI 5010) ** TEST **", at + 1))
    ++marks;
  EXPECT_EQ(marks, 4u);
}

TEST(SummaryReport, FileBrokenIntoLinesReadsLikeOneLine) {
  std::string one_line = read_file(report_data("two_providers.837"));
  std::erase(one_line, '\r');
  std::erase(one_line, '\n');
  TempDir a, b;
  run_report(a, one_line);
  run_report(b, read_file(report_data("two_providers.837")));
  EXPECT_EQ(read_file(summary_txt(a.path())), read_file(summary_txt(b.path())));
}

// A small interchange from its segments, one per line.
std::string interchange(std::initializer_list<std::string> body, char usage = 'P') {
  std::string isa = "ISA*00*          *00*          *ZZ*SUB            *ZZ*77034          *260131*1015*^*00501*000000042*0*";
  isa += usage;
  isa += "*:~\n";
  std::string out = isa + "GS*HC*SUB*77034*20260131*1015*420001*X*005010X222A1~\n";
  for (const std::string& seg : body) out += seg + "~\n";
  return out + "GE*1*420001~\nIEA*1*000000042~\n";
}

// The lines of the text report after the five heading lines.
std::vector<std::string> body_lines(const std::filesystem::path& dir) {
  std::vector<std::string> lines = lines_of(read_file(summary_txt(dir)));
  lines.erase(lines.begin(), lines.begin() + std::min<std::size_t>(5, lines.size()));
  return lines;
}

TEST(SummaryReport, SectionWithoutClaimsStillPrintsItsTotals) {
  TempDir dir;
  EXPECT_TRUE(run_report(dir, interchange({"ST*837*420001*005010X222A1", "HL*1**20*1",
                                           "NM1*85*2*EMPTY CLINIC*****XX*1", "SE*4*420001"}))
                  .empty());
  const std::vector<std::string> body = body_lines(dir.path());
  ASSERT_GE(body.size(), 2u);
  EXPECT_EQ(body[0], std::string(155, '='));
  EXPECT_EQ(body[1], "Totals for Provider: EMPTY CLINIC  Claims:  0  Charges:  0   Amount: $0.00   "
                     "Batch Control #: 420001");
}

// One claim with the given service-line segments after LX*1.
std::string one_claim(std::initializer_list<std::string> line) {
  std::initializer_list<std::string> head = {
      "ST*837*420001*005010X222A1", "HL*1**20*1", "NM1*85*2*CLINIC*****XX*1", "HL*2*1*22*0",
      "SBR*T*18*******MC",          "NM1*IL*1*DOE*JANE****MI*P1", "NM1*PR*2*PAYER*****PI*77034",
      "CLM*A1*10***11:B:1*Y*A*Y*Y", "HI*BK:4019", "LX*1"};
  std::string out;
  std::vector<std::string> segs(head);
  segs.insert(segs.end(), line);
  segs.push_back("SE*20*420001");
  for (const std::string& seg : segs) out += seg + "~";
  return out;
}

// Line n of the report body (0: the provider header, 1: the first detail
// line) for one transaction set placed in a small interchange.
std::string body_line_of(const std::string& set837, std::size_t n = 1) {
  TempDir dir;
  std::string file = interchange({});
  file.insert(file.find("GE*"), set837);
  run_report(dir, file);
  const std::vector<std::string> body = body_lines(dir.path());
  return body.size() > n ? body[n] : std::string();
}

TEST(SummaryReport, DetailLineColumns) {
  struct Case {
    std::initializer_list<std::string> line;
    const char* expected;
  };
  const Case cases[] = {
      // Same from and to dates print the from date only; the claim's place of
      // service stands in for an empty SV105.
      {{"SV1*HC:99213*10*UN*1***1", "DTP*472*RD8*20260105-20260105"},
       "A1             DOE, JANE                 P1               010526        99213           11 4019        1         10.00   T    77034"},
      {{"SV1*HC:99213:AA:BB:CC:DD*0.5*UN*0.125*21**1", "DTP*472*RD8*20260105-20260107"},
       "A1             DOE, JANE                 P1               010526-010726 99213 AA,BB,CC  21 4019        0.13       0.50   T    77034"},
      {{"SV1*HC:J3490*-12.5*UN*10***1", "DTP*472*D8*20260105"},
       "A1             DOE, JANE                 P1               010526        J3490           11 4019        10       -12.50   T    77034"},
  };
  for (const Case& c : cases) EXPECT_EQ(body_line_of(one_claim(c.line)), c.expected);
}

TEST(SummaryReport, ProviderNamesLine) {
  const std::string sv1 = "SV1*HC:99213*10*UN*1***1";
  // Rendering and referring, the referring provider alone, names cut to 25.
  EXPECT_EQ(body_line_of(one_claim({"NM1*DN*1*WELBY*MARCUS", "NM1*82*1*JONES*ALICE", sv1}), 2),
            "Rendering Provider:   JONES, ALICE               Referring Provider:   WELBY, MARCUS");
  EXPECT_EQ(body_line_of(one_claim({"NM1*DK*1*WELBY*MARCUS", sv1}), 2),
            "Referring Provider:   WELBY, MARCUS");
  EXPECT_EQ(body_line_of(one_claim({"NM1*82*1*ABCDEFGHIJKLMNOPQRSTUVWXYZ", sv1}), 2),
            "Rendering Provider:   ABCDEFGHIJKLMNOPQRSTUVWXY");
  // No provider names: the next line is the totals rule.
  EXPECT_EQ(body_line_of(one_claim({sv1}), 2), std::string(155, '='));
}

TEST(SummaryReport, MissingFileQueuesTheProbeMessageAndPrintsNothing) {
  TempDir dir;
  auto f = make_formatter();
  f->HereIsAMessage("1", dir.str());
  f->HereIsAMessage("2", "absent.837");
  EXPECT_EQ(f->HereIsAMessage("9", "1"), 3);
  EXPECT_EQ(messages(*f), std::vector<std::string>{
                              " 3//GetBinaryRecLen()  File Not Found: " + (dir.path() / "absent.837").string() + "//"});
  EXPECT_TRUE(files_in(dir.path()).empty());
}

TEST(SummaryReport, ReportNumbers) {
  struct Case {
    const char* number;
    std::vector<std::string> messages;
    bool printed;
  };
  const Case cases[] = {
      {"0", {}, false},
      {"1", {}, true},
      {"2", {" 3//Doesn't offer a report with Number:  2//"}, false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    EXPECT_EQ(run_report(dir, read_file(report_data("two_providers.837")), c.number), c.messages)
        << c.number;
    EXPECT_EQ(std::filesystem::exists(summary_pdf(dir.path())), c.printed) << c.number;
    EXPECT_EQ(std::filesystem::exists(summary_txt(dir.path())), c.printed) << c.number;
  }
}

TEST(SummaryReport, ReportDeletesTheLog) {
  TempDir dir;
  auto f = make_formatter();
  f->HereIsAMessage("1", dir.str());
  f->HereIsAMessage("5", "1");
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "KLV_ZAZAR_P5_Format.Log"));
  f->HereIsAMessage("9", "0");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "KLV_ZAZAR_P5_Format.Log"));
}

// ---- files the report refuses ---------------------------------------------------

const char* const kCutOff =
    " 3//KLV_ZAZAR_P5_Format.DllSummary_Report_It()  Error:  62 Input past end of file//";

enum class Input { Content, Folder, Fifo };

struct RefusedFile {
  const char* what;
  Input input;
  std::string content;  // the 837 file for Input::Content
};

// What the report refuses: a file that is not a regular file (a FIFO must not
// block it) and an 837 that ends before its IEA. No PDF or text appears under
// the final names, no ".part" file is left, and nothing is sent to the chosen
// printer (which, with no scheduler, would queue a message saying so).
TEST(SummaryReport, RefusedFilesGiveNoReportAndPrintNothing) {
  std::string cut_off = read_file(report_data("two_providers.837"));
  cut_off.resize(cut_off.find("SE*38*"));  // the file ends inside the first provider's last claim
  const RefusedFile cases[] = {
      {"cut off inside a claim", Input::Content, cut_off},
      {"empty", Input::Content, ""},
      {"a set without an interchange", Input::Content, "ST*837*1*005010X222A1~SE*2*1~"},
      {"an interchange never closed", Input::Content, "ISA*00~GS*HC~"},
      {"no segments at all", Input::Content, "garbage without separators"},
      {"a folder", Input::Folder, ""},
      {"a FIFO", Input::Fifo, ""},
  };
  for (const RefusedFile& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    auto s = make_state();
    s->host.gsOutputPath = dir.str();
    s->host.gsASCIIFilename = (dir.path() / "claims.837").string();
    s->report.printer = "Front Desk";
    if (c.input == Input::Content) write_file(s->host.gsASCIIFilename, c.content);
    if (c.input == Input::Folder) std::filesystem::create_directory(s->host.gsASCIIFilename);
    if (c.input == Input::Fifo) {
      ASSERT_EQ(mkfifo(s->host.gsASCIIFilename.c_str(), 0600), 0);
    }
    EXPECT_EQ(Do_Elec_Report(*s, 1), 3);
    const std::string expected =
        c.input == Input::Content
            ? kCutOff
            : " 3//KLV_ZAZAR_P5_Format.DllSummary_Report_It()  Error:  75 Path/File access error "
              "(not a regular file: " + s->host.gsASCIIFilename + ")//";
    EXPECT_EQ(s->host.queue.GetAMessage(1), expected);
    EXPECT_EQ(s->host.queue.GetAMessage(2), "END");
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"claims.837"});
  }
}

TEST(SummaryReport, HandEditedValuesDoNotStopTheReport) {
  // Letters where amounts belong, a short ISA, a CLM without composite, an
  // HI without qualifier, a DTP*472 with a broken range.
  TempDir dir;
  const std::string file =
      "ISA*00*SHORT*260*1~GS*HC~ST*837*9~NM1*85~HL*2*1*22~SBR~NM1*IL~CLM*X*ABC~HI*J069~LX*1~"
      "SV1*HC*ABC*UN*XYZ~DTP*472*RD8*2026~SE*X*Y~GE~IEA~";
  EXPECT_TRUE(run_report(dir, file).empty());
  const std::vector<std::string> body = body_lines(dir.path());
  ASSERT_GE(body.size(), 3u);
  EXPECT_EQ(body[0], "Provider:   (Receiver: )");
  EXPECT_EQ(body[1], "X                                                         2026                                         0          0.00");
}

TEST(SummaryReport, SegmentWithMoreThanOneHundredElementsEndsTheReportCleanly) {
  std::string file = read_file(report_data("two_providers.837"));
  std::string wide = "NTE";
  for (int i = 0; i < 120; ++i) wide += "*X";
  file.insert(file.find("LX*2"), wide + "~");
  TempDir dir;
  EXPECT_EQ(run_report(dir, file),
            std::vector<std::string>{
                " 3//KLV_ZAZAR_P5_Format.DllSummary_Report_It()  Error:  9 Subscript out of range//"});
  // No report, and no half-written file under any name.
  EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"claims.837"});
}

TEST(SummaryReport, UnwritableFolderFailsThePrinterSetUp) {
  TempDir dir;
  auto s = make_state();
  s->host.gsOutputPath = (dir.path() / "missing").string();
  s->host.gsASCIIFilename = (dir.path() / "claims.837").string();
  write_file(s->host.gsASCIIFilename, read_file(report_data("two_providers.837")));
  EXPECT_EQ(Do_Elec_Report(*s, 1), 3);
  EXPECT_EQ(s->host.queue.GetAMessage(1),
            " 3//KLV_ZAZAR_P5_Format.Dll InitializePrinter() Error: 75 Path/File access error//");
  EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"claims.837"});
}

TEST(SummaryReport, NewReportReplacesTheOldOne) {
  TempDir dir;
  run_report(dir, read_file(report_data("long_batch.837")));
  run_report(dir, read_file(report_data("two_providers.837")));
  EXPECT_EQ(pdf_pages(summary_pdf(dir.path())), 1);
  EXPECT_EQ(files_in(dir.path()).size(), 3u);
}

}  // namespace
}  // namespace klv
