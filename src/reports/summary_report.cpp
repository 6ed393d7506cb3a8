// The summary report (message "9", report 1): the finished 837 file is read
// back segment by segment and printed as one line per service line, grouped by
// transaction set (one billing provider each) with provider and file totals.
// It is drawn as a PDF in the output folder, with a text copy beside it, and
// sent to the printer the host chose when CUPS knows it.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "frame/frame.h"
#include "records/records.h"
#include "reports/printer.h"
#include "reports/reports.h"
#include "x12/x12.h"

namespace klv {
namespace {

using reports::PrintJob;
using reports::ReportAborted;

constexpr const char* kSummaryTitle = " Prof. Electronic Billing Report (ANSI 5010)";
constexpr const char* kTestMarker = " ** TEST **";
constexpr int kLineWidth = 155;

std::string offered_no_report(std::int64_t number) {
  return "Doesn't offer a report with Number: " + vb_str(number);
}

// Runs one report section: a fault inside it is queued with the section's
// caption and ends the report.
template <class F>
void section(ReportsRun& s, std::string_view caption, F&& body) {
  try {
    body();
  } catch (const ReportAborted&) {
    throw;
  } catch (const std::exception& e) {
    queue_fault(s, caption, e);
    throw ReportAborted{};
  }
}

// The elements of one segment read back, numbered as in the 837 layout:
// el(0) is the segment id, el(1) its first element.
class Segment {
 public:
  explicit Segment(const std::vector<std::string>& elements) : e_(elements) {}
  const std::string& el(std::size_t n) const {
    static const std::string kEmpty;
    return n + 1 < e_.size() ? e_[n + 1] : kEmpty;
  }
  const std::string& id() const { return el(0); }

 private:
  const std::vector<std::string>& e_;
};

// Part n (1-based) of a composite element such as "HC:99213:25".
std::string component(std::string_view composite, std::size_t n) {
  std::size_t start = 0;
  for (std::size_t i = 1; i < n; ++i) {
    const std::size_t colon = composite.find(':', start);
    if (colon == std::string_view::npos) return {};
    start = colon + 1;
  }
  const std::size_t end = composite.find(':', start);
  return std::string(composite.substr(start, end == std::string_view::npos ? end : end - start));
}

// "LAST, FIRST", or the last or organization name alone.
std::string person_name(const Segment& nm1) {
  const std::string last = trim(nm1.el(3));
  const std::string first = trim(nm1.el(4));
  return first.empty() ? last : last + ", " + first;
}

// CCYYMMDD as MMDDYY: a from-to range must fit the dates column.
std::string short_date(const std::string& ccyymmdd) {
  if (ccyymmdd.size() != 8) return ccyymmdd;
  return ccyymmdd.substr(4, 4) + ccyymmdd.substr(2, 2);
}

// "##0.##" with the point dropped from whole numbers.
std::string units_text(Money units) {
  std::string t = units.to_fixed(2);
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  return t == "-0" ? "0" : t;
}

// "$###,###,##0.00".
std::string dollars(Money amount) {
  const std::string fixed = amount.to_fixed(2);
  const bool negative = fixed.front() == '-';
  const std::string_view digits = std::string_view(fixed).substr(negative ? 1 : 0);
  const std::size_t whole = digits.find('.');
  std::string out = negative ? "-$" : "$";
  for (std::size_t i = 0; i < whole; ++i) {
    if (i > 0 && (whole - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  out += digits.substr(whole);
  return out;
}

// A number written in the file (the submission number) as plain decimal.
std::string plain_number(const std::string& text) {
  const double v = val(text);
  if (!std::isfinite(v) || std::fabs(v) >= 1e15) return trim(text);
  return std::to_string(std::llround(v));
}

class SummaryReport {
 public:
  SummaryReport(ReportsRun& s, std::string title)
      : s_(s), base_title_(std::move(title)), title_(base_title_), report_time_(now(s)) {}

  // Reads the 837 file and prints every section; returns true when the file
  // held a complete interchange (ISA to IEA).
  bool print(std::istream& in, PrintJob& job) {
    job_ = &job;
    std::vector<std::string> elements;
    std::size_t count = 0;
    while (ReadNextANSIRecord(in, elements, &count)) {
      // A segment wider than the reader's 100 elements is not one this
      // component writes: stop rather than report from a cut segment.
      if (count > kMaxANSIElements) throw Fault::subscript();
      handle(Segment(elements));
    }
    if (in.bad()) throw Fault{57, "Device I/O error"};
    // What a cut-off file read up to is still printed.
    print_pending_detail();
    return seen_interchange_ && !interchange_open_;
  }

  // The five heading lines of every page.
  void Summary_Headings(PrintJob& job) {
    section(s_, "Summary_Headings()  Error: ", [&] {
      const LocalDateTime& t = report_time_;
      job.put(1, fmt::format("Report Date: {:02}/{:02}/{:04} {:02}:{:02}",
                             static_cast<unsigned>(t.date.month()), static_cast<unsigned>(t.date.day()),
                             static_cast<int>(t.date.year()), t.hour, t.minute));
      job.put(centred(title_), title_);
      job.put_right(kLineWidth, "Page: " + vb_str(job.page_number()));
      job.PrintLine(false);
      job.put(1, "Submitter: " + trim(submitter_) + "   Submission#: " + plain_number(submission_));
      job.put(centred("Summary"), "Summary");
      job.put_right(kLineWidth, "Created: " + created_);
      job.PrintLine(false);
      job.PrintLine(std::string_view{}, false);
      static constexpr std::pair<int, const char*> kCaptions[] = {
          {1, "ACCOUNT NUMBER"}, {17, "NAME"},   {42, "POLICY#"}, {59, "SERVICE DATES"},
          {73, "PROC#"},         {79, "MODS"},   {88, "POS DIAG      UNITS"},
          {113, "CHARGE"},       {120, "P/S/T"}, {127, "PAYOR ID"}};
      for (const auto& [column, caption] : kCaptions) job.put(column, caption);
      job.PrintLine(false);
      job.PrintLine(std::string(kLineWidth, '-'), false);
    });
  }

 private:
  static int centred(const std::string& text) {
    const int start = static_cast<int>(std::lround((kLineWidth - static_cast<double>(text.size())) / 2));
    return start < 1 ? 1 : start;
  }

  void handle(const Segment& seg) {
    const std::string& id = seg.id();
    if (id == "ISA") {
      Write_Submitter(seg);
    } else if (id == "GS") {
      receiver_ = seg.el(3);
    } else if (id == "ST") {
      print_pending_detail();  // a set cut off before its SE keeps its last line
      batch_ = Totals{};
      batch_control_.clear();
      provider_.clear();
      header_pending_ = true;
    } else if (id == "REF") {
      if (seg.el(1) == "F8") original_claim_ = seg.el(2);
    } else if (id == "NM1") {
      take_name(seg);
    } else if (id == "HL") {
      at_subscriber_ = seg.el(3) == "22";
    } else if (id == "SBR") {
      if (at_subscriber_) {
        print_pending_detail();
        pst_ = seg.el(1);
        payer_id_.clear();
      }
    } else if (id == "CLM") {
      take_claim(seg);
    } else if (id == "HI") {
      // The principal diagnosis; later HI segments (condition codes) are not
      // diagnoses.
      const std::string qualifier = component(seg.el(1), 1);
      if (diagnosis_.empty() && (qualifier == "ABK" || qualifier == "BK"))
        diagnosis_ = component(seg.el(1), 2);
    } else if (id == "LX") {
      print_pending_detail();
      line_ = ServiceLine{};
      detail_pending_ = true;
    } else if (id == "SV1" || id == "SV6") {
      take_service(seg);
    } else if (id == "DTP") {
      if (seg.el(1) == "472") take_service_dates(seg);
    } else if (id == "SE") {
      Write_Batch_Totals(seg.el(2));
    } else if (id == "IEA") {
      Write_File_Totals();
    }
  }

  void take_name(const Segment& nm1) {
    const std::string& entity = nm1.el(1);
    if (entity == "85") {
      billing_provider_ = person_name(nm1);
      if (provider_.empty()) provider_ = billing_provider_;
    } else if (entity == "IL") {
      // Only the subscriber of the claim; the other subscribers of loop 2330A
      // use the same code.
      if (!at_subscriber_) return;
      patient_ = person_name(nm1);
      policy_ = nm1.el(9);
    } else if (entity == "QC") {
      patient_ = person_name(nm1);
    } else if (entity == "PR") {
      if (at_subscriber_) payer_id_ = nm1.el(9);
    } else if (entity == "82") {
      rendering_ = person_name(nm1);
    } else if (entity == "DN" || entity == "DK") {
      referring_ = person_name(nm1);
    }
  }

  void take_claim(const Segment& clm) {
    // A claim's lines are printed before the next claim's values replace its own.
    print_pending_detail();
    at_subscriber_ = false;
    rendering_.clear();
    referring_.clear();
    original_claim_.clear();
    diagnosis_.clear();
    account_ = clm.el(1);
    claim_place_ = component(clm.el(5), 1);
    frequency_ = component(clm.el(5), 3);
    ++batch_.claims;
  }

  void take_service(const Segment& sv) {
    line_.procedure = component(sv.el(1), 2);
    line_.modifiers.clear();
    for (std::size_t part = 3, taken = 0; part <= 6 && taken < 3; ++part) {
      const std::string m = component(sv.el(1), part);
      if (m.empty()) continue;
      if (taken++ > 0) line_.modifiers += ',';
      line_.modifiers += m;
    }
    line_.charge = Money::parse(sv.el(2));
    line_.units = Money::parse(sv.el(4));
    // An empty SV105 means the claim's place of service.
    line_.place = sv.el(5).empty() ? claim_place_ : sv.el(5);
  }

  void take_service_dates(const Segment& dtp) {
    const std::string& value = dtp.el(3);
    const std::size_t dash = value.find('-');
    if (dtp.el(2) == "RD8" && dash != std::string::npos) {
      line_.from = value.substr(0, dash);
      line_.to = value.substr(dash + 1);
    } else {
      line_.from = line_.to = value;
    }
  }

  // ISA: the interchange's submitter, submission number, test flag and date,
  // then the headings of a new page.
  void Write_Submitter(const Segment& isa) {
    section(s_, "Write_Submitter()  Error: ", [&] {
      submitter_ = isa.el(6);
      submission_ = isa.el(13);
      title_ = base_title_ + (isa.el(15) == "T" ? kTestMarker : "");
      const std::string& d = isa.el(9);  // yymmdd
      auto part = [&](std::size_t pos) { return pos < d.size() ? d.substr(pos, 2) : std::string(); };
      created_ = part(2) + "/" + part(4) + "/20" + part(0);
      seen_interchange_ = true;
      interchange_open_ = true;
      job_->new_page(true);
    });
  }

  void Write_Batch_Header() {
    section(s_, "Write_Batch_Header()  Error: ", [&] {
      job_->PrintLine("Provider: " + provider_ + "  (Receiver: " + receiver_ + ")", true);
      header_pending_ = false;
    });
  }

  void print_pending_detail() {
    if (!detail_pending_) return;
    detail_pending_ = false;
    Write_Detail();
  }

  void Write_Detail() {
    section(s_, "Write_Detail()  Error: ", [&] {
      PrintJob& job = *job_;
      // A service line and the lines that belong to it (its provider header,
      // the provider names, the void or adjustment note) stay on one page.
      const bool names = !rendering_.empty() || !referring_.empty();
      const bool replaces = frequency_ == "8" || frequency_ == "7";
      const int lines = 1 + (header_pending_ ? 1 : 0) + (names ? 1 : 0) + (replaces ? 1 : 0);
      if (job.page_number() > 0 && job.lines_left() < lines) job.new_page(true);
      if (header_pending_) Write_Batch_Header();
      job.put(1, account_);
      job.put(16, patient_);
      job.put(42, policy_);
      std::string dates = short_date(line_.from);
      if (line_.to != line_.from) dates += "-" + short_date(line_.to);
      job.put(59, dates);
      job.put(73, line_.procedure);
      job.put(79, line_.modifiers);
      job.put(89, line_.place);
      job.put(92, diagnosis_);
      job.put(104, units_text(line_.units));
      const std::string charge = line_.charge.to_fixed(2);
      if (charge.size() <= 9) job.put_right(118, charge);  // right-aligned in "#####0.00"
      else job.put(110, charge);
      job.put(122, pst_);
      job.put(127, payer_id_);
      job.PrintLine(true);

      if (names) {
        int column = 1;
        if (!rendering_.empty()) {
          job.put(1, "Rendering Provider: ");
          job.put(23, rendering_.substr(0, 25));
          column = 50;
        }
        if (!referring_.empty()) {
          job.put(column, "Referring Provider:");
          job.put(column + 22, referring_.substr(0, 25));
        }
        job.PrintLine(true);
      }
      if (frequency_ == "8") job.PrintLine("   Voided Claim:  Original Claim# " + original_claim_, true);
      if (frequency_ == "7") job.PrintLine("   Adjusted Claim:  Original Claim# " + original_claim_, true);

      ++batch_.charges;
      batch_.amount += line_.charge;
    });
  }

  void Write_Batch_Totals(const std::string& control_number) {
    print_pending_detail();
    section(s_, "Write_Batch_Totals()  Error: ", [&] {
      batch_control_ = control_number;
      PrintJob& job = *job_;
      if (job.lines_left() < 4) job.new_page(true);
      job.print_rule(kLineWidth, '=');
      job.PrintLine("Totals for Provider: " + provider_ + "  Claims: " + vb_str(batch_.claims) +
                        "  Charges: " + vb_str(batch_.charges) + "   Amount: " +
                        dollars(batch_.amount) + "   Batch Control #: " + batch_control_,
                    true);
      job.print_blank_lines(2);
      file_.claims += batch_.claims;
      file_.charges += batch_.charges;
      file_.amount += batch_.amount;
      ++file_batches_;
      batch_ = Totals{};
    });
  }

  void Write_File_Totals() {
    print_pending_detail();
    section(s_, "Write_File_Totals()  Error: ", [&] {
      PrintJob& job = *job_;
      if (job.lines_left() < 4) job.new_page(true);
      job.print_blank_lines(2);
      job.print_rule(kLineWidth, '=');
      job.PrintLine("File Totals: " + std::string("  Claims: ") + vb_str(file_.claims) +
                        "  Charges: " + vb_str(file_.charges) + "   Amount: " +
                        dollars(file_.amount) + "   Batches: " + vb_str(file_batches_),
                    true);
      interchange_open_ = false;
    });
  }

  // Counts grow with the file, so they are 32-bit: no batch stops on an
  // overflow of the report.
  struct Totals {
    std::int32_t claims = 0;
    std::int32_t charges = 0;
    Money amount;
  };

  struct ServiceLine {
    std::string procedure, modifiers, place, from, to;
    Money charge, units;
  };

  ReportsRun& s_;
  PrintJob* job_ = nullptr;
  const std::string base_title_;
  std::string title_;
  const LocalDateTime report_time_;

  std::string submitter_, submission_, created_, receiver_;
  bool seen_interchange_ = false;
  bool interchange_open_ = false;

  std::string billing_provider_;  // the latest NM1*85
  std::string provider_;          // the provider of the current transaction set
  std::string batch_control_;
  bool header_pending_ = false;
  bool at_subscriber_ = false;
  bool detail_pending_ = false;

  std::string account_, patient_, policy_, diagnosis_, pst_, payer_id_;
  std::string rendering_, referring_, original_claim_, claim_place_, frequency_;
  ServiceLine line_;

  Totals batch_, file_;
  std::int32_t file_batches_ = 0;
};

// Headings for the report being printed.
void Do_Elec_Headings(ReportsRun& s, SummaryReport& report, PrintJob& job) {
  section(s, "Do_Elec_Headings()  Error: ", [&] {
    if (job.report_number() == 1) report.Summary_Headings(job);
    else queue_message(s, 3, offered_no_report(job.report_number()));
  });
}

// The folder the report goes to: the output folder, or the 837 file's own.
std::filesystem::path report_folder(const ReportsRun& s) {
  if (s.host.gsOutputPath != "?" && !s.host.gsOutputPath.empty()) return s.host.gsOutputPath;
  return std::filesystem::path(s.host.gsASCIIFilename).parent_path();
}

std::int16_t Summary_Report_It(ReportsRun& s, const std::string& format_id, const std::string& title) {
  const std::filesystem::path file = s.host.gsASCIIFilename;
  // Only a regular file is read: opening a FIFO or a device would block or
  // never end.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    return queue_fault(s, "Summary_Report_It()  Error: ",
                       Fault{75, "Path/File access error (not a regular file: " + file.string() + ")"});
  }
  if (GetBinaryRecLen(s, file, 1) < 0) return 3;  // its message is queued; nothing is printed
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) return queue_fault(s, "Summary_Report_It()  File Not Found: ", Fault::file_not_found());
    const std::filesystem::path folder = report_folder(s);
    const std::string base = s.id.base_name + "_Summary";
    const std::filesystem::path pdf_path = folder / (base + ".pdf");
    const std::string job_title = trim(format_id + title);

    std::unique_ptr<reports::Printer> pdf, text, both;
    section(s, " InitializePrinter() Error:", [&] {
      const std::string device = s.report.printer.empty() ? pdf_path.filename().string() : s.report.printer;
      pdf = reports::make_pdf_printer(pdf_path, device, job_title, now(s));
      text = reports::make_text_printer(folder / (base + ".txt"), pdf->geometry());
      both = reports::make_mirror_printer(*pdf, *text);
    });

    SummaryReport report(s, title);
    PrintJob job(s, *both, kLineWidth, 1, [&](PrintJob& j) { Do_Elec_Headings(s, report, j); });
    job.InitializePrinter();
    // A file cut off before its IEA (or with no interchange at all) gives no
    // report, so that a partial one is never taken for the whole batch.
    if (!report.print(in, job)) {
      both->abort_document();
      return queue_fault(s, "Summary_Report_It()  Error: ", Fault{62, "Input past end of file"});
    }
    // The report reaches its final names, and then the printer, only once
    // the file has been read whole.
    both->end_document();

    std::int16_t result = 0;
    if (!s.report.printer.empty()) {
      std::string why;
      if (!reports::send_to_cups(s.report.printer, pdf_path, job_title, why)) {
        queue_message(s, 1, "The Summary report was not sent to printer " + s.report.printer + " (" +
                                why + "); it is in " + pdf_path.string());
        result = 1;
      }
    }
    return result;
  } catch (const ReportAborted&) {
    return 3;  // the section that failed queued its message; the printers dropped their files
  } catch (const std::exception& e) {
    return queue_fault(s, "Summary_Report_It()  Error: ", e);
  }
}

}  // namespace

std::int16_t Do_Elec_Report(ReportsRun& s, std::int16_t report_number) {
  try {
    if (report_number == 0) return 0;
    if (report_number == 1) return Summary_Report_It(s, s.id.format_id(), kSummaryTitle);
    queue_message(s, 3, offered_no_report(report_number));
    return 3;
  } catch (const std::exception& e) {
    return queue_fault(s, " Do_Elec_Report() Error:", e);
  }
}

}  // namespace klv
