// Opening the reference database: no data source, the owner-prefix retry,
// unreachable and refused data sources, and the credentials kept out of the
// log and the host's messages.
#include <stdlib.h>

#include "refdata/reference_db.h"
#include "refdata/refdata_private.h"

namespace klv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The date FetchInsICD10ReadyDate returns when it has nothing to read.
constexpr std::chrono::year_month_day kZeroDate{std::chrono::year{1899}, std::chrono::month{12},
                                                std::chrono::day{30}};

class OpenDatabase : public ReferenceDbTest {};

TEST_F(OpenDatabase, WithoutDataSourceNothingIsLoadedAndLookupsFallBack) {
  // A data file is placed in the component folder so the test can show it is ignored as well.
  write_file(component_dir() / "IBILL_CFG_NPICMS.DAT", "03,INS1,2030-01-01\r\n");
  open_database(s(), "");
  EXPECT_THAT(queued(), IsEmpty());
  EXPECT_FALSE(s().ref.gbDBConnectionIsGood);
  EXPECT_EQ(s().host.gsConnectionString, "");
  EXPECT_THAT(s().ref.npi_legacy, IsEmpty());  // not even from the data file
  EXPECT_THAT(s().ref.readiness, IsEmpty());
  EXPECT_EQ(s().host.gsReadinessLogText, "");

  PracticeRecord practice;
  practice[1] = "P1";
  practice[2] = "OWN NAME";
  // With no database, the address lookup reports success and leaves the practice unchanged.
  EXPECT_TRUE(FetchOriginalPracticeAddress(s(), practice));
  EXPECT_EQ(practice[2], "OWN NAME");
  EXPECT_EQ(practice.SavedName, "");
  EXPECT_EQ(FetchAlternatePracticeNPIFromDB(s(), "P1", "D1", "INS1"), "");
  // The flag is cleared first, so the call below is seen to set it.
  s().ref.legacy_ids_suppressed = false;
  FetchNPILegacyDates(s(), "SKNC0", "INS1", {std::chrono::year{1900}, std::chrono::month{1}, std::chrono::day{1}});
  EXPECT_TRUE(s().ref.legacy_ids_suppressed);  // the standard date 2008-05-23 has passed
  EXPECT_EQ(FetchInsICD10ReadyDate(s(), "SKNC0", "INS1"), kZeroDate);
  EXPECT_THAT(queued(), IsEmpty());
}

TEST_F(OpenDatabase, OwnerPrefixIsTriedFirst) {
  // The owner-prefixed tables exist in this data source, so the first attempt succeeds with no
  // fault.
  open_database(s(), "klv_ref");
  EXPECT_THAT(queued(), IsEmpty());
  EXPECT_TRUE(s().ref.gbDBConnectionIsGood);
  EXPECT_EQ(s().ref.owner_prefix, "[ZRT_TABLES].");
  // The connection string is "DSN=" followed by the name, with no login in it.
  EXPECT_EQ(s().host.gsConnectionString, "DSN=klv_ref");
}

TEST_F(OpenDatabase, DatabaseWithoutOwnerIsOpenedAgainWithoutPrefix) {
  run_sql("noowner.db", R"sql(
    INSERT INTO IBill_NpiLegacy VALUES('03', 'ins1', '2030-01-01');
    INSERT INTO IBill_MultiNPI VALUES('P1', 'D1', '', '', '1111111111');
  )sql");
  open_database(s(), "klv_noowner");
  // The prefixed attempt fails on the missing owner table and queues one fault; the second
  // attempt, without a prefix, then succeeds.
  EXPECT_THAT(queued(), ElementsAre(fault_message(
                            3, " had a problem in OpenInitialDBConnection()  Error: 1 [SQLite]no such "
                               "table: ZRT_TABLES.PRACTICE (1)")));
  EXPECT_TRUE(s().ref.gbDBConnectionIsGood);
  EXPECT_EQ(s().ref.owner_prefix, "");
  ASSERT_EQ(s().ref.npi_legacy.size(), 1u);
  // The insurance stored as "ins1" is held upper-cased.
  EXPECT_EQ(s().ref.npi_legacy[0].value, "INS1");
  EXPECT_EQ(FetchAlternatePracticeNPIFromDB(s(), "P1", "D1", "INS1"), "1111111111");
  EXPECT_THAT(queued(), IsEmpty());
}

struct Unreachable {
  const char* dsn;
  const char* error;  // number and driver message
};

class UnreachableDataSource : public ReferenceDbTest,
                              public ::testing::WithParamInterface<Unreachable> {};

// Both the prefixed attempt and the attempt without a prefix fail, so the same driver fault is
// queued twice.
TEST_P(UnreachableDataSource, BothOpensFailAndLookupsReportIt) {
  open_database(s(), GetParam().dsn);
  const std::string failed =
      fault_message(3, std::string(" had a problem in OpenInitialDBConnection()  Error: ") + GetParam().error);
  EXPECT_THAT(queued(), ElementsAre(failed, failed));
  EXPECT_FALSE(s().ref.gbDBConnectionIsGood);
  EXPECT_THAT(s().ref.npi_legacy, IsEmpty());
  EXPECT_THAT(s().ref.readiness, IsEmpty());

  PracticeRecord practice;
  EXPECT_FALSE(FetchOriginalPracticeAddress(s(), practice));
  // The address lookup reports the original driver error again and returns false.
  EXPECT_THAT(queued(), ElementsAre(fault_message(
                            3, std::string(" FetchOriginalPracticeAddress   Error: ") + GetParam().error)));
  EXPECT_EQ(FetchAlternatePracticeNPIFromDB(s(), "P1", "D1", "INS1"), "");
  // The NPI lookup reports an unusable-connection fault of its own rather than the driver's error.
  EXPECT_THAT(queued(),
              ElementsAre(fault_message(3, " FetchAlternatePracticeNPIFromDB   Error: 3709 The connection "
                                           "cannot be used to perform this operation. It is either "
                                           "closed or invalid in this context.")));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, UnreachableDataSource,
    ::testing::Values(Unreachable{"klv_absent", "14 [SQLite]connect failed"},
                      Unreachable{"klv_nosuch", "0 [unixODBC][Driver Manager]Data source name not found "
                                                "and no default driver specified"}));

class RefusedDataSource : public ReferenceDbTest, public ::testing::WithParamInterface<const char*> {};

// A name containing ";", "{" or "}" is refused before any connection is tried.
TEST_P(RefusedDataSource, NameThatWouldAddAttributesIsRefused) {
  open_database(s(), GetParam());
  EXPECT_THAT(queued(), ElementsAre(" 3//KLV_ZAZAR_P5_Format.Dll CONNECTIONSTRING refused: a data "
                                    "source name may not contain \";\", \"{\" or \"}\". No database "
                                    "is used.//"));
  EXPECT_EQ(s().host.gsConnectionString, "");
  EXPECT_FALSE(s().ref.gbDBConnectionIsGood);
  // Neither a connection string nor a connection object is kept.
  EXPECT_EQ(s().ref.connection, nullptr);
  PracticeRecord practice;
  EXPECT_TRUE(FetchOriginalPracticeAddress(s(), practice));  // no database work at all
  EXPECT_THAT(queued(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedDataSource,
                         ::testing::Values("klv_ref;Database=/tmp/other.db", "klv_ref;PWD=x", "{klv_ref}",
                                           "klv_ref}"));

TEST_F(OpenDatabase, NewDataSourceReplacesTheOldOne) {
  run_sql("zrt.db", "INSERT INTO IBill_NpiLegacy VALUES('00', '', '2009-01-01');");
  open_database(s(), "klv_ref");
  ASSERT_EQ(s().ref.npi_legacy.size(), 1u);
  // Reopening with an empty name closes the earlier connection and empties the tables it loaded.
  open_database(s(), "");
  EXPECT_FALSE(s().ref.gbDBConnectionIsGood);
  EXPECT_EQ(s().ref.connection, nullptr);
  EXPECT_THAT(s().ref.npi_legacy, IsEmpty());
  EXPECT_THAT(s().ref.readiness, IsEmpty());
}

// Sets an environment variable for one test.
class ScopedSetting {
 public:
  // The last argument 1 replaces any value that is already set.
  ScopedSetting(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
  // Removes the variable rather than restoring an earlier value, so a later test sees it unset.
  ~ScopedSetting() { unsetenv(name_); }
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
};

TEST_F(OpenDatabase, LoginComesFromTheSettingsWithShippedDefaults) {
  // With neither variable set, the login comes from built-in defaults.
  open_database(s(), "klv_ref");
  EXPECT_EQ(s().ref.db_user, "ZEDUser");
  EXPECT_EQ(s().ref.db_password, "kwr5aa3zpt");
  ScopedSetting user("KLV_DB_UID", "billing");
  ScopedSetting password("KLV_DB_PWD", "p;w}d");
  // The variables are read again on the next open.
  open_database(s(), "klv_ref");
  EXPECT_TRUE(s().ref.gbDBConnectionIsGood);  // quoted in the connection string
  EXPECT_EQ(s().ref.db_user, "billing");
  EXPECT_EQ(s().ref.db_password, "p;w}d");
}

TEST_F(OpenDatabase, DriverMessageThatQuotesTheLoginIsBlotted) {
  // The driver's error quotes the table name "PRACTICE", which is now the password, so it comes
  // out masked.
  ScopedSetting password("KLV_DB_PWD", "PRACTICE");  // a driver message will quote it back
  open_database(s(), "klv_noowner");
  EXPECT_THAT(queued(), ElementsAre(fault_message(
                            3, " had a problem in OpenInitialDBConnection()  Error: 1 [SQLite]no such "
                               "table: ZRT_TABLES.**** (1)")));
}

struct MaskCase {
  const char* user;
  const char* password;
  const char* driver_message;
  const char* shown;  // what the host reads of it
};

// Whatever form the driver quotes the login in: the connection string with
// a braced password holding "}" and ";", the braced form alone or its inside,
// the plain value, or a login attribute of another connection string.
TEST_F(OpenDatabase, EveryFormOfTheLoginIsBlottedFromDriverMessages) {
  // Braced values double each "}", and attribute names match in any case ("pwd=", "Uid="); the
  // last case shows that a PWD value is masked even when it is not the login.
  const MaskCase cases[] = {
      {"billing", "p;w}d", "login failed: DSN=x;UID=billing;PWD={p;w}}d}", "login failed: DSN=x;UID=****;PWD=****"},
      {"billing", "p;w}d", "bad password {p;w}}d}", "bad password ****"},
      {"billing", "p;w}d", "bad password p;w}}d", "bad password ****"},
      {"billing", "p;w}d", "password p;w}d refused for billing", "password **** refused for ****"},
      {"sa", "Secret-Pw-42", "pwd=Secret-Pw-42;Uid=sa;Server=db", "pwd=****;Uid=****;Server=db"},
      {"u7", "x9", "PWD={a}}b;c};DATABASE=ref", "PWD=****;DATABASE=ref"},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.driver_message);
    // The queue is cleared for each case, so ElementsAre sees only this case's fault.
    s().host.queue.ClearMessageArray();
    s().ref.db_user = c.user;
    s().ref.db_password = c.password;
    // The fault is reported directly with a chosen driver message, with no real connection.
    refdata::report_fault(s(), 3, " had a problem in OpenInitialDBConnection()  Error:",
                          Fault{28000, c.driver_message});
    EXPECT_THAT(queued(), ElementsAre(fault_message(
                              3, std::string(" had a problem in OpenInitialDBConnection()  Error: 28000 ") +
                                     c.shown)));
  }
}

// The host's view: "CONNECTIONSTRING", then "5" opens the log with the
// connection state and the tables' load report in its header.
TEST_F(OpenDatabase, LogHeaderShowsConnectionAndLoadReportButNoCredentials) {
  ScopedSetting user("KLV_DB_UID", "klvuser7");
  ScopedSetting password("KLV_DB_PWD", "Secret-Pw-42");
  run_sql("zrt.db", "INSERT INTO IBill_NpiLegacy VALUES('00', '', '2009-01-01');");
  FormatOptions o;
  // The component file sits in the test's component folder, and the clock is fixed.
  o.component_file = component_dir() / "KLV_ZAZAR_P5_Format.so";
  o.clock = fixed_clock(fixed_time());
  Format_Class f(std::move(o));
  EXPECT_EQ(f.HereIsAMessage("1", work_.str()), 0);
  EXPECT_EQ(f.HereIsAMessage("CONNECTIONSTRING", "klv_nosuch"), 0);  // whatever the attempt queued
  std::vector<std::string> seen = messages(f);
  // The failed open queued its two faults, one per attempt.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(f.HereIsAMessage("CONNECTIONSTRING", "klv_ref"), 0);
  // The successful reopen queues nothing.
  EXPECT_THAT(messages(f), IsEmpty());
  EXPECT_EQ(f.HereIsAMessage("5", "2"), 0);
  // The log is closed before it is read, so its contents are complete.
  CloseLog(f.state());
  const std::string log = read_file(log_path(f.state()));

  EXPECT_THAT(log, HasSubstr("\" >>>>> gbDBConnectionIsGood = True\"\r\n"));
  // The load report is one quoted item that spans several CRLF-ended lines.
  EXPECT_THAT(log, HasSubstr("\"** Opening NPILegacy From DB\r\n  RecordCount = 1\r\n"
                             "InsuranceReadiness table is not in db schema yet. Defaulting icd10 "
                             "global date to 12-31-2017\r\n\"\r\n"));
  // Neither credential appears in the log, in the queued faults or in the connection string.
  for (const std::string secret : {"klvuser7", "Secret-Pw-42"}) {
    EXPECT_THAT(log, Not(HasSubstr(secret)));
    for (const std::string& m : seen) EXPECT_THAT(m, Not(HasSubstr(secret)));
    EXPECT_THAT(f.state().host.gsConnectionString, Not(HasSubstr(secret)));
  }
}

}  // namespace
}  // namespace klv::test
