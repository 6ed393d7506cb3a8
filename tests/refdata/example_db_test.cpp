// The bundled sample reference database (examples/reference-db.sql) through
// the driver stack the example uses: every table the component reads is
// there under its owner, and each lookup finds what the script promises.
#include "refdata/reference_db.h"

namespace klv::test {
namespace {

using ::testing::IsEmpty;

class ExampleDatabase : public ReferenceDbTest {
 protected:
  // The test folder lasts for the whole process, so example.db is removed before the script runs
  // on a fresh file and the example's DSN klv_example is opened.
  void SetUp() override {
    ReferenceDbTest::SetUp();
    std::filesystem::remove(odbc_folder() / "example.db");
    run_sql("example.db", read_file(std::filesystem::path(KLV_SOURCE_DIR) / "examples/reference-db.sql"));
    open_database(s(), "klv_example");
  }
};

// The tables are found under the ZRT_TABLES owner. The database supplies legacy rows, and no data
// file line appears in the report.
TEST_F(ExampleDatabase, OpensUnderTheOwnerAndLoadsBothTables) {
  EXPECT_THAT(queued(), IsEmpty());
  EXPECT_TRUE(s().ref.gbDBConnectionIsGood);
  EXPECT_EQ(s().ref.owner_prefix, "[ZRT_TABLES].");
  EXPECT_EQ(s().ref.npi_legacy.size(), 4u);
  EXPECT_EQ(s().ref.readiness.size(), 3u);
  EXPECT_EQ(s().host.gsReadinessLogText,
            "** Opening NPILegacy From DB\r\n  RecordCount = 4\r\n"
            "InsuranceReadiness table is in the db schema\r\n"
            ">> Global ICD10 Readiness Date figured is: 10/01/2015\r\n");
}

// GAMCD1 and GAMCD2 give different alternate NPIs. The legacy IDs are suppressed only for GAMCD1,
// whose cut-off has passed by the fixed date, and GAMCD2's readiness date comes from the script's
// rows.
TEST_F(ExampleDatabase, LookupsFindTheSampleRows) {
  EXPECT_EQ(FetchAlternatePracticeNPIFromDB(s(), "PRAC1", "PROV1", "GAMCD1"), "1555123458");
  EXPECT_EQ(FetchAlternatePracticeNPIFromDB(s(), "PRAC1", "PROV1", "GAMCD2"), "1666000116");
  PracticeRecord p;
  p[1] = "PRAC1";
  EXPECT_TRUE(FetchOriginalPracticeAddress(s(), p));
  EXPECT_EQ(p[2], "SUNRISE FAMILY PRACTICE PC");
  EXPECT_EQ(p[6], "GA");
  FetchNPILegacyDates(s(), "GAMCD0", "GAMCD2", {std::chrono::year{1900}, std::chrono::month{1}, std::chrono::day{1}});
  EXPECT_FALSE(s().ref.legacy_ids_suppressed);
  FetchNPILegacyDates(s(), "GAMCD0", "GAMCD1", {std::chrono::year{1900}, std::chrono::month{1}, std::chrono::day{1}});
  EXPECT_TRUE(s().ref.legacy_ids_suppressed);
  EXPECT_EQ(FetchInsICD10ReadyDate(s(), "GAMCD0", "GAMCD2"),
            (std::chrono::year_month_day{std::chrono::year{2016}, std::chrono::month{1}, std::chrono::day{1}}));
  EXPECT_THAT(queued(), IsEmpty());
}

}  // namespace
}  // namespace klv::test
