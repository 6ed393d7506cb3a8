// The reference databases of the refdata tests, reached through the real
// driver stack: unixODBC, the SQLite ODBC driver and the attach extension.
//
// The first use writes an odbcinst.ini and an odbc.ini (from the templates
// beside this file) into a folder of the test process and points ODBCSYSINI
// and ODBCINI at it, before any ODBC call. Every test then builds its
// databases afresh:
//   ref.db      main database of DSN klv_ref; attaches zrt.db as "ZRT_TABLES",
//               dbo.db as "dbo" and sys.db as "sys"
//   noowner.db  main database of DSN klv_noowner: the ZRT tables in main,
//               dbo.db and sys.db attached
// DSN klv_absent names a database file that does not exist.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "component/component.h"
#include "refdata/refdata.h"
#include "records/records.h"
#include "support/test_support.h"

namespace klv::test {

inline std::string replace_all(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The folder holding the ini files and the databases, set up once per process.
inline const std::filesystem::path& odbc_folder() {
  static TempDir dir;
  static const bool configured = [] {
    const std::filesystem::path templates = std::filesystem::path(KLV_SOURCE_DIR) / "tests/refdata";
    write_file(dir.path() / "odbcinst.ini",
               replace_all(read_file(templates / "odbcinst.ini.in"), "@SQLITE_ODBC_DRIVER@",
                           KLV_SQLITE_ODBC_DRIVER));
    write_file(dir.path() / "odbc.ini",
               replace_all(replace_all(read_file(templates / "odbc.ini.in"), "@DIR@", dir.str()),
                           "@ATTACH_EXT@", KLV_SQLITE_ATTACH_EXT));
    setenv("ODBCSYSINI", dir.str().c_str(), 1);
    setenv("ODBCINI", (dir.path() / "odbc.ini").c_str(), 1);
    return true;
  }();
  (void)configured;
  return dir.path();
}

// Runs SQL on a database file of the test folder, creating it when missing.
inline void run_sql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  const std::string path = (odbc_folder() / file).string();
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + path);
  }
  char* err = nullptr;
  // Test data needs no durability: no journal and no syncs keep set-up fast.
  const std::string script = "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;" + sql;
  const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &err);
  const std::string message = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(file + ": " + message);
}

inline const char* kZrtTables = R"sql(
  CREATE TABLE PRACTICE(IH_Code TEXT, Company_ID_Number INTEGER);
  CREATE TABLE COMPANY(Company_ID_Number INTEGER, Name TEXT, Address_Line_1 TEXT,
                       Address_Line_2 TEXT, City TEXT, State TEXT, Zip_Code TEXT);
  CREATE TABLE IBill_MultiNPI(Practice_IH_Code TEXT, Provider_IH_Code TEXT, Billing_Form TEXT,
                              Insurance_IH_Code TEXT, Alternate_NPI TEXT);
  CREATE TABLE IBill_NpiLegacy(NPILEG_Type TEXT, NPILEG_Value TEXT, NPILEG_Date DATE);
  INSERT INTO PRACTICE VALUES('P1', 7);
)sql";

// A fixture with fresh databases and a RunState whose component lives in
// its own folder (where the NPI legacy data file is looked for).
class ReferenceDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"ref.db", "zrt.db", "dbo.db", "sys.db", "noowner.db"})
      std::filesystem::remove(odbc_folder() / f);
    run_sql("ref.db", R"sql(
      CREATE TABLE klv_attach_schemas(schema_name TEXT, file_name TEXT);
      INSERT INTO klv_attach_schemas VALUES('ZRT_TABLES', 'zrt.db'), ('dbo', 'dbo.db'), ('sys', 'sys.db');
    )sql");
    run_sql("zrt.db", kZrtTables);
    run_sql("dbo.db", "PRAGMA user_version = 1;");
    run_sql("sys.db", R"sql(
      CREATE TABLE tables(name TEXT);
      INSERT INTO tables VALUES('PRACTICE'), ('COMPANY'), ('IBill_MultiNPI'), ('IBill_NpiLegacy');
    )sql");
    run_sql("noowner.db", std::string(R"sql(
      CREATE TABLE klv_attach_schemas(schema_name TEXT, file_name TEXT);
      INSERT INTO klv_attach_schemas VALUES('dbo', 'dbo.db'), ('sys', 'sys.db');
    )sql") + kZrtTables);
    std::filesystem::create_directories(component_dir());
    s_ = std::make_unique<RunState>(identity_from_path(component_dir() / "KLV_ZAZAR_P5_Format.so"),
                                    fixed_clock(fixed_time()));
  }

  std::filesystem::path component_dir() const { return work_.path() / "component dir \"quoted\""; }

  // [dbo].InsuranceReadiness with these rows, listed in sys.tables.
  void readiness_table(const std::string& rows) {
    run_sql("dbo.db",
            "CREATE TABLE InsuranceReadiness(InsuranceLevelTypeID INTEGER, LevelCode TEXT, "
            "ICD10ReadinessDate DATE);" +
                (rows.empty() ? "" : "INSERT INTO InsuranceReadiness VALUES " + rows + ";"));
    run_sql("sys.db", "INSERT INTO tables VALUES('InsuranceReadiness');");
  }

  // The texts queued since the last call, and the queue emptied.
  std::vector<std::string> queued() {
    std::vector<std::string> out;
    for (std::int32_t i = 1;; ++i) {
      std::string m = s_->host.queue.GetAMessage(i);
      if (m == "END") break;
      out.push_back(std::move(m));
    }
    s_->host.queue.ClearMessageArray();
    return out;
  }

  // A detailed log in the work folder; log_text() closes it and reads it.
  void open_log() {
    s_->host.gsOutputPath = work_.str();
    s_->host.giLogLevel = 2;
    OpenLog(*s_);
  }
  std::string log_text() {
    CloseLog(*s_);
    return read_file(log_path(*s_));
  }

  RunState& s() { return *s_; }

  TempDir work_;
  std::unique_ptr<RunState> s_;
};

// The type-3 message of a fault: " 3//" + component file + caption + ...
inline std::string fault_message(int type, const std::string& text) {
  return " " + std::to_string(type) + "//KLV_ZAZAR_P5_Format.Dll" + text + "//";
}

}  // namespace klv::test
