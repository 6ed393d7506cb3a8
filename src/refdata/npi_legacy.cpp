// The NPI legacy table: cut-off dates after which legacy (non-NPI) provider
// ids are no longer sent, per insurance, payer organization prefix, billing
// form or globally. Loaded from the database, or from the data file
// IBILL_CFG_NPICMS.DAT beside the component when the database has no rows;
// looked up whenever a claim starts with a new insurance.
#include <algorithm>
#include <fstream>
#include <vector>

#include "frame/frame.h"
#include "refdata/refdata.h"
#include "refdata/refdata_private.h"

namespace klv {
namespace refdata {
namespace {

constexpr const char* kDataFileName = "IBILL_CFG_NPICMS.DAT";

// The standard cut-off, used when no entry says otherwise.
constexpr std::chrono::year_month_day kStandardDate{std::chrono::year{2008}, std::chrono::month{5},
                                                    std::chrono::day{23}};

void report_line(RefDataRun& s, std::string_view line) {
  s.host.gsReadinessLogText += line;
  s.host.gsReadinessLogText += kReportLineEnd;
}

// The comma-separated fields of one line of the data file. A field may be
// enclosed in double quotes (commas inside stay) or, for a date, in "#";
// blanks around an unenclosed field are dropped.
std::vector<std::string> sequential_fields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t pos = 0;
  for (;;) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    std::string field;
    if (pos < line.size() && (line[pos] == '"' || line[pos] == '#')) {
      const char close = line[pos++];
      const std::size_t end = line.find(close, pos);
      field = line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
      pos = end == std::string_view::npos ? line.size() : end + 1;
      pos = std::min(line.find(',', pos), line.size());  // anything up to the comma is dropped
    } else {
      const std::size_t end = std::min(line.find(',', pos), line.size());
      field = line.substr(pos, end - pos);
      while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
      pos = end;
    }
    fields.push_back(std::move(field));
    if (pos >= line.size()) break;
    ++pos;  // the comma
  }
  return fields;
}

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Reads the data file into the table. Blank lines are skipped; blank lines
// at the end are noted in the report.
void load_data_file(RefDataRun& s) {
  const std::filesystem::path file = s.id.directory / kDataFileName;
  report_line(s, "** Opening NPIlegacy_File: " + file.string());
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    report_line(s, "  File Not Found");
    return;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Fault::path_access();
  std::string line;
  std::size_t count = 0;
  bool blank_at_end = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    blank_at_end = blank(line);
    if (blank_at_end) continue;
    std::vector<std::string> f = sequential_fields(line);
    if (f.size() < 3) throw Fault(62, "Input past end of file");
    s.ref.npi_legacy.push_back({f[0], upper(f[1]), to_date(f[2])});
    ++count;
  }
  if (in.bad()) throw Fault::path_access();
  report_line(s, "  RecordCount = " + std::to_string(count) +
                     (blank_at_end ? " (extra blank line found at end)" : ""));
}

}  // namespace

void LoadNPILegacyDateArray(RefDataRun& s) {
  s.host.gsReadinessLogText.clear();
  s.ref.npi_legacy.clear();
  try {
    report_line(s, "** Opening NPILegacy From DB");
    odbc::Statement q(shared_connection(s), "SELECT NPILEG_Type, NPILEG_Value, NPILEG_Date FROM " +
                                                s.ref.owner_prefix +
                                                "IBill_NpiLegacy Order by NPILEG_Type, NPILEG_Value" +
                                                " ");
    q.execute();
    while (q.fetch())
      s.ref.npi_legacy.push_back({upper(q.text("NPILEG_Type")), upper(q.text("NPILEG_Value")),
                                  to_date(q.column("NPILEG_Date"))});
    report_line(s, "  RecordCount = " + std::to_string(s.ref.npi_legacy.size()));
    if (s.ref.npi_legacy.empty()) load_data_file(s);
  } catch (const std::exception& e) {
    report_fault(s, 3, " LoadNPILegacyDateArray  Error:", e);
  }
}

}  // namespace refdata

void FetchNPILegacyDates(RefDataRun& s, const std::string& payer_org, const std::string& insurance_code,
                         std::chrono::year_month_day bill_form_default) {
  using refdata::date_text;
  try {
    auto standard = refdata::kStandardDate;
    auto bill_form = bill_form_default;
    auto payer = refdata::kNotSet;
    auto insurance = refdata::kNotSet;
    const std::string format_id = s.id.format_id();
    for (const NpiLegacyEntry& e : s.ref.npi_legacy) {
      if (e.type.empty()) break;
      if (e.type == "00") {
        standard = e.date;
      } else if (e.type == "01" && e.value == format_id) {
        bill_form = e.date;
      } else if (e.type == "02" && payer_org.starts_with(e.value)) {
        payer = e.date;
      } else if (e.type == "03" && e.value == insurance_code) {
        insurance = e.date;
        break;
      }
    }
    WriteToLog(s, "PayorOrg,InsIHCode,StopDt: " + payer_org + "," + insurance_code + "," +
                      date_text(bill_form_default));
    WriteToLog(s, " >> NPI DATES   g_NPILegacy_InsuranceIHCodeDate: " + date_text(insurance));
    WriteToLog(s, " >> NPI DATES   g_NPILegacy_PayorOrgDate: " + date_text(payer));
    WriteToLog(s, " >> NPI DATES   g_NPILegacy_BillFormDate: " + date_text(bill_form));
    WriteToLog(s, " >> NPI DATES   g_NPILegacy_StandardDate: " + date_text(standard));

    const auto [cut_off, source] =
        refdata::is_set(insurance) ? std::pair{insurance, "InsuranceIHCodeDate"}
        : refdata::is_set(payer)   ? std::pair{payer, "PayorOrgDate"}
        : refdata::is_set(bill_form) ? std::pair{bill_form, "BillFormDate"}
                                     : std::pair{standard, "StandardDate"};
    s.ref.legacy_ids_suppressed = cut_off <= today(s);
    WriteToLog(s, std::string(">> NPILegacyDate Bailing on ") + source +
                      "  datepassed = " + vb_bool(s.ref.legacy_ids_suppressed));
  } catch (const std::exception& e) {
    refdata::report_fault(s, 3, " FetchNPILegacyDates  Error:", e);
  }
}

}  // namespace klv
