// The lookups the record parsers make: the alternate practice NPI, the
// practice's address of record, and whether a table exists.
#include "refdata/reference_db.h"

namespace klv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Lookups : public ReferenceDbTest {
 protected:
  // Also asserts that opening queued nothing, so later queue checks see only the lookup's own
  // messages.
  void open() {
    open_database(s(), "klv_ref");
    ASSERT_TRUE(s().ref.gbDBConnectionIsGood);
    ASSERT_THAT(queued(), IsEmpty());
  }
};

struct AlternateCase {
  const char* name;
  const char* rows;  // IBill_MultiNPI rows (practice, provider, form, insurance, NPI)
  const char* practice;
  const char* insurance;
  // Expected alternate NPI; empty when no row matches.
  const char* expected;
};

class AlternateNpi : public Lookups, public ::testing::WithParamInterface<AlternateCase> {};

// The provider is always D1 and the form is the component's ZAZAR_P5. An empty form or insurance
// in a row matches any.
TEST_P(AlternateNpi, MostSpecificRowWins) {
  run_sql("zrt.db", std::string("INSERT INTO IBill_MultiNPI VALUES ") + GetParam().rows + ";");
  open();
  EXPECT_EQ(FetchAlternatePracticeNPIFromDB(s(), GetParam().practice, "D1", GetParam().insurance),
            GetParam().expected);
  EXPECT_THAT(queued(), IsEmpty());
}

// A row for another insurance or provider never matches, even when no other row exists. Codes are
// compared as data: a doubled quote stores O'NEIL, which is found, while a code shaped like SQL
// finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, AlternateNpi,
    ::testing::Values(
        AlternateCase{"ThisFormOverAnyForm",
                      "('P1','D1','','','1000000001'), ('P1','D1','ZAZAR_P5','','1000000002')", "P1",
                      "INS1", "1000000002"},
        AlternateCase{"AnyFormWhenThisFormHasNoRow",
                      "('P1','D1','','','1000000001'), ('P1','D1','OTHER_P5','','1000000003')", "P1",
                      "INS1", "1000000001"},
        AlternateCase{"ThisInsuranceOverAnyInsurance",
                      "('P1','D1','ZAZAR_P5','','1000000002'), ('P1','D1','ZAZAR_P5','INS1','1000000004')",
                      "P1", "INS1", "1000000004"},
        AlternateCase{"OtherInsuranceDoesNotCount",
                      "('P1','D1','ZAZAR_P5','INS2','1000000005')", "P1", "INS1", ""},
        AlternateCase{"OtherProviderDoesNotCount", "('P1','D2','','','1000000006')", "P1", "INS1", ""},
        AlternateCase{"QuoteInACodeIsData", "('O''NEIL','D1','','','1000000007')", "O'NEIL", "INS1",
                      "1000000007"},
        AlternateCase{"CodeCannotChangeTheQuery", "('P1','D1','','','1000000001')", "' OR ''='", "INS1",
                      ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing table gives an empty NPI and a type 3 fault that names the owner-qualified table.
TEST_F(Lookups, AlternateNpiOnAMissingTableIsReported) {
  run_sql("zrt.db", "DROP TABLE IBill_MultiNPI;");
  open();
  EXPECT_EQ(FetchAlternatePracticeNPIFromDB(s(), "P1", "D1", "INS1"), "");
  EXPECT_THAT(queued(), ElementsAre(fault_message(3, " FetchAlternatePracticeNPIFromDB   Error: 1 "
                                                     "[SQLite]no such table: ZRT_TABLES.IBill_MultiNPI (1)")));
}

// Slots used: 1 code, 2 name, 3 and 4 address lines, 5 city, 6 state, 7 zip, 25 country. P1 maps
// to company 7 through the PRACTICE row of the shared set-up.
PracticeRecord practice_with_own_address() {
  PracticeRecord p;
  p[1] = "P1";
  p[2] = "OWN NAME";
  p[3] = "1 OWN ST";
  p[4] = "SUITE 9";
  p[5] = "MACON";
  p[6] = "GA";
  p[7] = "31201";
  p[25] = "US";
  return p;
}

// COMPANY values are upper-cased and NULLs become empty. The country, which COMPANY lacks, stays
// as it was, and each replaced own value is kept in its Saved field.
TEST_F(Lookups, AddressOfRecordReplacesThePracticesOwnUpperCasedWithNullsEmpty) {
  run_sql("zrt.db",
          "INSERT INTO COMPANY VALUES(7, 'Sunrise clinic', '12 oak st', NULL, 'atlanta', 'ga', NULL);");
  open();
  PracticeRecord p = practice_with_own_address();
  EXPECT_TRUE(FetchOriginalPracticeAddress(s(), p));
  EXPECT_THAT(queued(), IsEmpty());
  EXPECT_EQ(p[2], "SUNRISE CLINIC");
  EXPECT_EQ(p[3], "12 OAK ST");
  EXPECT_EQ(p[4], "");
  EXPECT_EQ(p[5], "ATLANTA");
  EXPECT_EQ(p[6], "GA");
  EXPECT_EQ(p[7], "");
  EXPECT_EQ(p[25], "US");
  EXPECT_EQ(p.SavedName, "OWN NAME");
  EXPECT_EQ(p.SavedAddress1, "1 OWN ST");
  EXPECT_EQ(p.SavedAddress2, "SUITE 9");
  EXPECT_EQ(p.SavedCity, "MACON");
  EXPECT_EQ(p.SavedState, "GA");
  EXPECT_EQ(p.SavedZip, "31201");
  EXPECT_EQ(p.SavedCountry, "US");
}

// With no COMPANY row the call still returns true, the record is unchanged and the Saved fields
// stay empty.
TEST_F(Lookups, PracticeWithoutAddressOfRecordKeepsItsOwn) {
  open();  // PRACTICE has P1, COMPANY has no row for it
  PracticeRecord p = practice_with_own_address();
  EXPECT_TRUE(FetchOriginalPracticeAddress(s(), p));
  EXPECT_EQ(p[2], "OWN NAME");
  EXPECT_EQ(p.SavedName, "");
  EXPECT_THAT(queued(), IsEmpty());
}

// The table is dropped after open. Because the lookup opens its own connection, it sees the drop:
// it returns false, leaves the record as it was and queues a type 3 fault.
TEST_F(Lookups, AddressOfRecordFailureIsReportedAndLeavesThePractice) {
  open();
  run_sql("zrt.db", "DROP TABLE COMPANY;");  // each lookup opens its own connection
  PracticeRecord p = practice_with_own_address();
  EXPECT_FALSE(FetchOriginalPracticeAddress(s(), p));
  EXPECT_EQ(p[2], "OWN NAME");
  EXPECT_THAT(queued(), ElementsAre(fault_message(3, " FetchOriginalPracticeAddress   Error: 1 "
                                                     "[SQLite]no such table: ZRT_TABLES.COMPANY (1)")));
}

// Existence is read from sys.tables, so an unlisted table counts as absent and a quoted name is
// matched only as data.
TEST_F(Lookups, TableExistence) {
  open();
  EXPECT_TRUE(DoesTableExistInSchema(s(), "IBill_NpiLegacy"));
  EXPECT_FALSE(DoesTableExistInSchema(s(), "InsuranceReadiness"));
  EXPECT_FALSE(DoesTableExistInSchema(s(), "x' OR 'a'='a"));
  EXPECT_THAT(queued(), IsEmpty());
  run_sql("sys.db", "DROP TABLE tables;");
  open_database(s(), "klv_ref");  // a fresh connection sees the change
  // Discards what reopening queued, so the check below sees only the lookup's fault.
  queued();
  EXPECT_FALSE(DoesTableExistInSchema(s(), "IBill_NpiLegacy"));
  EXPECT_THAT(queued(), ElementsAre(fault_message(
                            3, " DoesTableExistInSchema Error: 1 [SQLite]no such table: sys.tables (1)")));
}

}  // namespace
}  // namespace klv::test
