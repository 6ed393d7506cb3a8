// The NPI legacy and ICD-10 readiness tables: loading from the database and
// the data file, the load report, the lookups and their log lines. Today is
// 2026-01-31 (the tests' fixed clock).
#include "refdata/reference_db.h"

namespace klv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using std::chrono::year_month_day;

year_month_day ymd(int y, unsigned m, unsigned d) {
  return {std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}
// The date the lookups get when the caller has no bill-form date; it is logged as StopDt
// 01/01/1900, and with no matching '01' row the lookup goes on to the standard date.
const year_month_day kNotSet = ymd(1900, 1, 1);

// Report when IBill_NpiLegacy exists but holds no rows; the data file line follows it.
constexpr const char* kDbReport = "** Opening NPILegacy From DB\r\n  RecordCount = 0\r\n";
// Report when sys.tables does not list InsuranceReadiness.
constexpr const char* kNoReadinessReport =
    "InsuranceReadiness table is not in db schema yet. Defaulting icd10 global date to 12-31-2017\r\n";

class DateTables : public ReferenceDbTest {
 protected:
  // Opens DSN klv_ref over the files SetUp has just built; on failure the ASSERT ends only this
  // helper, not the calling test.
  void open() {
    open_database(s(), "klv_ref");
    ASSERT_TRUE(s().ref.gbDBConnectionIsGood);
  }
  // The report line for the NPI legacy data file in the component's folder; that folder's name
  // holds a space and quotes, and the path is appended as is, unquoted.
  std::string data_file_line() const {
    return "** Opening NPIlegacy_File: " + (component_dir() / "IBILL_CFG_NPICMS.DAT").string() + "\r\n";
  }
};

// ---- NPI legacy --------------------------------------------------------------

struct LegacyCase {
  const char* payer_org;
  const char* insurance;
  // Expected value of legacy_ids_suppressed, that is, whether the deciding cut-off is on or before
  // today.
  bool suppressed;
  // Level the log names as deciding: InsuranceIHCodeDate, PayorOrgDate or BillFormDate.
  const char* bailing_on;
};

class NpiLegacyLookup : public DateTables, public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(NpiLegacyLookup, MostSpecificCutOffDecides) {
  // Type '00' is the standard date, '01' a bill form keyed by form name, '02' a payer org and '03'
  // an insurance. Values match without regard to case, and 'sk' matches SKNC0 and SKNY0 but not
  // SXNC0 or S. Only the ZAZAR_P5 form row applies, because the component file is
  // KLV_ZAZAR_P5_Format.
  run_sql("zrt.db", R"sql(INSERT INTO IBill_NpiLegacy VALUES
      ('00', '', '2008-05-23'), ('01', 'ZAZAR_P5', '2025-12-31'), ('01', 'OTHER_P5', '2030-01-01'),
      ('02', 'sk', '2026-06-30'), ('03', 'INS9', '2027-01-01 00:00:00'), ('03', 'ins1', '2026-01-31');)sql");
  open();
  // All six rows load, including the one whose date carries a time of day.
  EXPECT_EQ(s().ref.npi_legacy.size(), 6u);
  open_log();
  const LegacyCase& c = GetParam();
  // The flag starts opposite to the expectation, so the check below proves the lookup wrote it.
  s().ref.legacy_ids_suppressed = !c.suppressed;
  FetchNPILegacyDates(s(), c.payer_org, c.insurance, kNotSet);
  EXPECT_EQ(s().ref.legacy_ids_suppressed, c.suppressed);
  // The bail line has two spaces before datepassed and ends in True or False.
  EXPECT_THAT(log_text(), HasSubstr("\">> NPILegacyDate Bailing on " + std::string(c.bailing_on) +
                                    "  datepassed = " + vb_bool(c.suppressed) + "\"\r\n"));
  EXPECT_THAT(queued(), IsEmpty());
}

// The most specific matching level decides. For example, SKNC0/INSX has no '03' row, so the '02'
// date 2026-06-30 decides; it is still ahead of 2026-01-31, so nothing is suppressed. SXNC0
// matches no '02' row, so the form's 2025-12-31 decides, and since it has passed, the legacy IDs
// are suppressed.
INSTANTIATE_TEST_SUITE_P(
    Entries, NpiLegacyLookup,
    ::testing::Values(LegacyCase{"SKNC0", "INS9", false, "InsuranceIHCodeDate"},  // future cut-off
                      LegacyCase{"SKNC0", "INS1", true, "InsuranceIHCodeDate"},   // today counts as passed
                      LegacyCase{"SKNC0", "INSX", false, "PayorOrgDate"},
                      LegacyCase{"SKNY0", "INSX", false, "PayorOrgDate"},
                      LegacyCase{"SXNC0", "INSX", true, "BillFormDate"},
                      LegacyCase{"S", "INSX", true, "BillFormDate"}));

// Every level's date is logged before the bail line, in the order insurance, payer org, bill form,
// standard. A level with no row logs 01/01/1900, and without a '00' row the standard date is
// 05/23/2008.
TEST_F(DateTables, NpiLegacyLogLines) {
  run_sql("zrt.db", R"sql(INSERT INTO IBill_NpiLegacy VALUES
      ('01', 'ZAZAR_P5', '2025-12-31'), ('02', 'SK', '2026-06-30');)sql");
  open();
  open_log();
  FetchNPILegacyDates(s(), "SKNY0", "INSX", kNotSet);
  EXPECT_THAT(log_text(), HasSubstr("\"PayorOrg,InsIHCode,StopDt: SKNY0,INSX,01/01/1900\"\r\n"
                                    "\" >> NPI DATES   g_NPILegacy_InsuranceIHCodeDate: 01/01/1900\"\r\n"
                                    "\" >> NPI DATES   g_NPILegacy_PayorOrgDate: 06/30/2026\"\r\n"
                                    "\" >> NPI DATES   g_NPILegacy_BillFormDate: 12/31/2025\"\r\n"
                                    "\" >> NPI DATES   g_NPILegacy_StandardDate: 05/23/2008\"\r\n"
                                    "\">> NPILegacyDate Bailing on PayorOrgDate  datepassed = False\"\r\n"));
}

// A '00' row replaces that standard date. With no '01' row for this form, the date passed in
// serves as the bill-form date: 1900-01-01 leaves the decision to the 2030 standard date (not
// passed), while 2020-01-01 decides itself (passed).
TEST_F(DateTables, StandardAndBillFormDefaultDates) {
  run_sql("zrt.db", "INSERT INTO IBill_NpiLegacy VALUES ('00', '', '2030-01-01');");
  open();
  open_log();
  FetchNPILegacyDates(s(), "SKNC0", "INS1", kNotSet);
  EXPECT_FALSE(s().ref.legacy_ids_suppressed);
  FetchNPILegacyDates(s(), "SKNC0", "INS1", ymd(2020, 1, 1));  // the caller's bill-form date
  EXPECT_TRUE(s().ref.legacy_ids_suppressed);
  const std::string log = log_text();
  EXPECT_THAT(log, HasSubstr("Bailing on StandardDate  datepassed = False"));
  EXPECT_THAT(log, HasSubstr("Bailing on BillFormDate  datepassed = True"));
}

struct DataFileCase {
  const char* name;
  const char* content;  // nullptr: no file
  // Expected report line after the data file line.
  const char* count_line;
  // Expected entries in file order, with values upper-cased.
  std::vector<NpiLegacyEntry> entries;
};

class NpiLegacyDataFile : public DateTables, public ::testing::WithParamInterface<DataFileCase> {};

// SetUp leaves IBill_NpiLegacy empty, so the loader goes on to the data file. The report then
// holds the database count, the file line, the file's count and the readiness default, in that
// order.
TEST_P(NpiLegacyDataFile, ReadWhenTheDatabaseHasNoRows) {
  const DataFileCase& c = GetParam();
  if (c.content) write_file(component_dir() / "IBILL_CFG_NPICMS.DAT", c.content);
  open();
  EXPECT_THAT(queued(), IsEmpty());
  EXPECT_EQ(s().host.gsReadinessLogText,
            kDbReport + data_file_line() + c.count_line + "\r\n" + kNoReadinessReport);
  // ASSERT so the loop below never indexes past the loaded entries.
  ASSERT_EQ(s().ref.npi_legacy.size(), c.entries.size());
  for (std::size_t i = 0; i < c.entries.size(); ++i) {
    EXPECT_EQ(s().ref.npi_legacy[i].type, c.entries[i].type);
    EXPECT_EQ(s().ref.npi_legacy[i].value, c.entries[i].value);
    EXPECT_EQ(s().ref.npi_legacy[i].date, c.entries[i].date);
  }
}

// A comma inside quotes stays in the value, and spaces around an unquoted field are trimmed. Dates
// may be #-wrapped, ISO, m/d/yyyy or quoted, and lines may end in CRLF, LF or nothing. An empty
// value field stays empty. A trailing blank line is noted in the count line and not loaded.
INSTANTIATE_TEST_SUITE_P(
    Files, NpiLegacyDataFile,
    ::testing::Values(
        DataFileCase{"QuotedFields",
                     "\"03\",\"ins, 1\",#2027-01-01#\r\n02, sk , 6/30/2026\n\"01\",\"ZAZAR_P5\",\"12/31/2025\"",
                     "  RecordCount = 3",
                     {{"03", "INS, 1", ymd(2027, 1, 1)},
                      {"02", "SK", ymd(2026, 6, 30)},
                      {"01", "ZAZAR_P5", ymd(2025, 12, 31)}}},
        DataFileCase{"BlankLastLine", "00,,2009-01-01\r\n\r\n",
                     "  RecordCount = 1 (extra blank line found at end)", {{"00", "", ymd(2009, 1, 1)}}},
        DataFileCase{"MissingFile", nullptr, "  File Not Found", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// 'soon' is no date, so a type 3 fault with error 13 stops the file at that line. The entry before
// it stays and the one after is lost, while the readiness table still loads its single row.
TEST_F(DateTables, BadDateInTheDataFileKeepsTheEntriesBeforeIt) {
  write_file(component_dir() / "IBILL_CFG_NPICMS.DAT", "00,,2009-01-01\r\n01,ZAZAR_P5,soon\r\n03,INS1,2030-01-01\r\n");
  open();
  EXPECT_THAT(queued(), ElementsAre(fault_message(3, " LoadNPILegacyDateArray  Error: 13 Type mismatch")));
  ASSERT_EQ(s().ref.npi_legacy.size(), 1u);
  EXPECT_EQ(s().ref.npi_legacy[0].date, ymd(2009, 1, 1));
  EXPECT_EQ(s().ref.readiness.size(), 1u);  // the readiness table still loads
}

// A NULL date stops the database read with error 94 at that row. The later row is dropped, and the
// data file's INS2 entry is not added either.
TEST_F(DateTables, NullDateInTheDatabaseKeepsTheRowsBeforeIt) {
  run_sql("zrt.db", R"sql(INSERT INTO IBill_NpiLegacy VALUES
      ('00', '', '2009-01-01'), ('01', 'ZAZAR_P5', NULL), ('03', 'INS1', '2030-01-01');)sql");
  write_file(component_dir() / "IBILL_CFG_NPICMS.DAT", "03,INS2,2030-01-01\r\n");
  open();
  EXPECT_THAT(queued(), ElementsAre(fault_message(3, " LoadNPILegacyDateArray  Error: 94 Invalid use of Null")));
  ASSERT_EQ(s().ref.npi_legacy.size(), 1u);
  EXPECT_EQ(s().ref.npi_legacy[0].type, "00");
}

// Without the table the load faults before any count and the data file is not read, so the report
// goes straight from the opening line to the readiness default.
TEST_F(DateTables, MissingNpiLegacyTableIsReportedAndTheFileNotRead) {
  run_sql("zrt.db", "DROP TABLE IBill_NpiLegacy;");
  write_file(component_dir() / "IBILL_CFG_NPICMS.DAT", "03,INS2,2030-01-01\r\n");
  open();
  EXPECT_THAT(queued(), ElementsAre(fault_message(3, " LoadNPILegacyDateArray  Error: 1 [SQLite]no such "
                                                     "table: ZRT_TABLES.IBill_NpiLegacy (1)")));
  EXPECT_THAT(s().ref.npi_legacy, IsEmpty());
  EXPECT_EQ(s().host.gsReadinessLogText, std::string("** Opening NPILegacy From DB\r\n") + kNoReadinessReport);
}

// ---- ICD-10 readiness --------------------------------------------------------

struct ReadinessCase {
  const char* payer_org;
  const char* insurance;
  year_month_day expected;
  const char* source_line;  // logged when the date is not the insurance's own
};

class ReadinessLookup : public DateTables, public ::testing::WithParamInterface<ReadinessCase> {};

// Level type 1 (SYSTEM) is the global date, 2 a payer org and 3 an insurance; lower-case codes
// still match. No data file is written, so the report shows File Not Found, and the global
// 10/01/2015 is figured at open.
TEST_P(ReadinessLookup, MostSpecificDateWins) {
  readiness_table("(1, 'SYSTEM', '2015-10-01'), (2, 'sk', '2016-01-01'), (3, 'ins1', '2017-05-01')");
  open();
  EXPECT_THAT(queued(), IsEmpty());
  EXPECT_EQ(s().host.gsReadinessLogText,
            std::string(kDbReport) + data_file_line() + "  File Not Found\r\n" +
                "InsuranceReadiness table is in the db schema\r\n"
                ">> Global ICD10 Readiness Date figured is: 10/01/2015\r\n");
  open_log();
  const ReadinessCase& c = GetParam();
  EXPECT_EQ(FetchInsICD10ReadyDate(s(), c.payer_org, c.insurance), c.expected);
  const std::string log = log_text();
  // An empty source_line means the insurance's own row decided, so no source line is checked.
  if (*c.source_line) {
    EXPECT_THAT(log, HasSubstr(std::string("\"") + c.source_line + "\"\r\n"));
  }
  EXPECT_THAT(log, HasSubstr("\">> MostCurrent_ICD10 Readiness Date figured is: "));
}

// INS7 has no row of its own. SKNC0 therefore takes the SK date, and MDCR0, which matches no payer
// org, takes the global one.
INSTANTIATE_TEST_SUITE_P(
    Entries, ReadinessLookup,
    ::testing::Values(ReadinessCase{"SKNC0", "INS1", ymd(2017, 5, 1), ""},
                      ReadinessCase{"SKNC0", "INS7", ymd(2016, 1, 1), "got ICD10 readydate from PayorOrg record"},
                      ReadinessCase{"MDCR0", "INS7", ymd(2015, 10, 1), "got ICD10 readydate from global icd10 date"}));

// The last insurance code is kept in icd10_ready_insurance, which is '?' until the first lookup.
// The second call changes only the payer org, so it returns INS7's cached 2016 date, although
// MDCR0 alone would get 2015, and logs only the cache line. An insurance with no row logs
// 12/30/1899.
TEST_F(DateTables, ReadinessIsCachedPerInsuranceCode) {
  readiness_table("(1, 'SYSTEM', '2015-10-01'), (2, 'SK', '2016-01-01')");
  open();
  EXPECT_EQ(s().ref.icd10_ready_insurance, "?");
  open_log();
  EXPECT_EQ(FetchInsICD10ReadyDate(s(), "SKNC0", "INS7"), ymd(2016, 1, 1));
  EXPECT_EQ(FetchInsICD10ReadyDate(s(), "MDCR0", "INS7"), ymd(2016, 1, 1));  // same insurance: cached
  EXPECT_EQ(FetchInsICD10ReadyDate(s(), "MDCR0", "INS8"), ymd(2015, 10, 1));
  EXPECT_THAT(log_text(),
              HasSubstr("\"PayorOrg, InsIHCode: SKNC0,INS7\"\r\n"
                        "\" >> ICD10 Readiness Dates   ICD10Ready_StandardDate: 10/01/2015\"\r\n"
                        "\" >> ICD10 Readiness Dates   ICD10Ready_PayorOrgDate: 01/01/2016\"\r\n"
                        "\" >> ICD10 Readiness Dates   g_ICD10Ready_InsIHCodeDate: 12/30/1899\"\r\n"
                        "\"got ICD10 readydate from PayorOrg record\"\r\n"
                        "\">> MostCurrent_ICD10 Readiness Date figured is: 01/01/2016\"\r\n"
                        "\"ICD10 lookup: (same insurance as last charge)\"\r\n"
                        "\">> MostCurrent_ICD10 Readiness Date figured is: 01/01/2016\"\r\n"));
}

// Without the table the loader builds one SYSTEM row dated 2017-12-31, and every lookup then
// returns that date.
TEST_F(DateTables, WithoutReadinessTableTheGlobalDateIs20171231) {
  open();
  ASSERT_EQ(s().ref.readiness.size(), 1u);
  EXPECT_EQ(s().ref.readiness[0].level_code, "SYSTEM");
  EXPECT_EQ(FetchInsICD10ReadyDate(s(), "SKNC0", "INS1"), ymd(2017, 12, 31));
}

// Readiness faults are type 1, not 3. The NULL stops the load after SYSTEM, so INS1's row is lost
// and INS1 gets the global 2015-10-01.
TEST_F(DateTables, ReadinessFaultsAreInformationAndKeepTheRowsBeforeThem) {
  readiness_table("(1, 'SYSTEM', '2015-10-01'), (2, 'SK', NULL), (3, 'INS1', '2017-05-01')");
  open();
  EXPECT_THAT(queued(), ElementsAre(fault_message(1, " LoadInsReadinessTableArray  Error: 94 Invalid use of Null")));
  ASSERT_EQ(s().ref.readiness.size(), 1u);
  EXPECT_EQ(FetchInsICD10ReadyDate(s(), "SKNC0", "INS1"), ymd(2015, 10, 1));
}

// The table is listed in sys.tables but absent from dbo.db. The load faults and keeps no rows, not
// even SYSTEM, and a lookup then returns 1899-12-30.
TEST_F(DateTables, ReadinessTableListedButMissing) {
  run_sql("sys.db", "INSERT INTO tables VALUES('InsuranceReadiness');");
  open();
  EXPECT_THAT(queued(), ElementsAre(fault_message(1, " LoadInsReadinessTableArray  Error: 1 [SQLite]no such "
                                                     "table: dbo.InsuranceReadiness (1)")));
  EXPECT_THAT(s().ref.readiness, IsEmpty());
  EXPECT_EQ(FetchInsICD10ReadyDate(s(), "SKNC0", "INS1"), ymd(1899, 12, 30));
}

}  // namespace
}  // namespace klv::test
