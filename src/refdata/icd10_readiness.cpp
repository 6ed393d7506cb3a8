// The ICD-10 readiness table: the date from which a payer accepts ICD-10
// codes, per insurance, payer organization prefix or globally. Loaded from
// [dbo].InsuranceReadiness when the database has that table (a global
// 2017-12-31 otherwise); looked up per charge, cached per insurance code.
#include "frame/frame.h"
#include "refdata/refdata.h"
#include "refdata/refdata_private.h"

namespace klv {
namespace refdata {

// The table is emptied and the cache key set to "?" first, so the next FetchInsICD10ReadyDate call
// rescans instead of reusing a date from the old table.
void LoadInsReadinessTableArray(RefDataRun& s) {
  std::string& report = s.host.gsReadinessLogText;
  s.ref.readiness.clear();
  s.ref.icd10_ready_insurance = "?";  // the next lookup reads the new table
  try {
    if (DoesTableExistInSchema(s, "InsuranceReadiness")) {
      report += "InsuranceReadiness table is in the db schema";
      report += kReportLineEnd;
      // Always under the owner dbo, whatever the owner of the other tables.
      odbc::Statement q(shared_connection(s),
                        std::string("SELECT InsuranceLevelTypeID, LevelCode, ICD10ReadinessDate FROM ") +
                            "[dbo].InsuranceReadiness Order by InsuranceLevelTypeID, LevelCode" + " ");
      q.execute();
      while (q.fetch()) {
        s.ref.readiness.push_back({upper(q.text("InsuranceLevelTypeID")), upper(q.text("LevelCode")),
                                   to_date(q.column("ICD10ReadinessDate"))});
        // The first row in InsuranceLevelTypeID order is the one reported as the global date,
        // whatever its type.
        if (s.ref.readiness.size() == 1) {
          report += ">> Global ICD10 Readiness Date figured is: " + date_text(s.ref.readiness[0].date);
          report += kReportLineEnd;
        }
      }
    } else {
      report += "InsuranceReadiness table is not in db schema yet. Defaulting icd10 global date to 12-31-2017";
      report += kReportLineEnd;
      // The fallback is a single type-"1" row, so every lookup then resolves to this global date.
      s.ref.readiness.push_back({"1", "SYSTEM",
                                 std::chrono::year_month_day{std::chrono::year{2017},
                                                             std::chrono::month{12},
                                                             std::chrono::day{31}}});
    }
  } catch (const std::exception& e) {
    // A fault during the fetch leaves the table with the rows read so far.
    report_fault(s, 1, " LoadInsReadinessTableArray  Error:", e);
  }
}

}  // namespace refdata

std::chrono::year_month_day FetchInsICD10ReadyDate(RefDataRun& s, const std::string& payer_org,
                                                   const std::string& insurance_code) {
  using refdata::date_text;
  try {
    // The cache is keyed on the insurance code alone, so a repeat code reuses the previous date
    // even when payer_org differs.
    if (insurance_code == s.ref.icd10_ready_insurance) {
      WriteToLog(s, "ICD10 lookup: (same insurance as last charge)");
    } else {
      auto global = refdata::kZeroDate;
      auto payer = refdata::kZeroDate;
      auto insurance = refdata::kZeroDate;
      // Type "1" rows overwrite global, so the last one wins. Matching type "2" prefixes overwrite
      // payer, so the last in LevelCode order wins. The first exact type "3" match ends the scan.
      // Stored level codes are uppercased, but the arguments are compared as given.
      for (const ReadinessEntry& e : s.ref.readiness) {
        if (e.level_type.empty()) break;
        if (e.level_type == "1") {
          global = e.date;
        } else if (e.level_type == "2" && payer_org.starts_with(e.level_code)) {
          payer = e.date;
        } else if (e.level_type == "3" && e.level_code == insurance_code) {
          insurance = e.date;
          break;
        }
      }
      WriteToLog(s, "PayorOrg, InsIHCode: " + payer_org + "," + insurance_code);
      WriteToLog(s, " >> ICD10 Readiness Dates   ICD10Ready_StandardDate: " + date_text(global));
      WriteToLog(s, " >> ICD10 Readiness Dates   ICD10Ready_PayorOrgDate: " + date_text(payer));
      WriteToLog(s, " >> ICD10 Readiness Dates   g_ICD10Ready_InsIHCodeDate: " + date_text(insurance));
      // The priority is insurance, then payer organization, then global. Global stays kZeroDate
      // when no type-"1" row exists.
      if (refdata::is_set(insurance)) {
        s.ref.icd10_ready_date = insurance;
      } else if (refdata::is_set(payer)) {
        s.ref.icd10_ready_date = payer;
        WriteToLog(s, "got ICD10 readydate from PayorOrg record");
      } else {
        s.ref.icd10_ready_date = global;
        WriteToLog(s, "got ICD10 readydate from global icd10 date");
      }
      // The cache key is updated only after a successful scan. After a fault it keeps its old
      // value, so the next call retries.
      s.ref.icd10_ready_insurance = insurance_code;
    }
    WriteToLog(s, ">> MostCurrent_ICD10 Readiness Date figured is: " + date_text(s.ref.icd10_ready_date));
  } catch (const std::exception& e) {
    refdata::report_fault(s, 3, " FetchInsICD10ReadyDate  Error:", e);
  }
  // After a fault, this returns the date stored by the last successful lookup.
  return s.ref.icd10_ready_date;
}

}  // namespace klv
