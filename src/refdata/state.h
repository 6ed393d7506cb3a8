// Reference-data state: the database connection and the NPI legacy and
// ICD-10 readiness tables loaded from it.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace klv {

namespace odbc {
class Connection;
}

// Closes and frees a connection; defined beside the ODBC layer so that the
// state needs no ODBC headers.
struct ConnectionCloser {
  void operator()(odbc::Connection* c) const noexcept;
};
using ConnectionPtr = std::unique_ptr<odbc::Connection, ConnectionCloser>;

// One cut-off after which legacy (non-NPI) provider ids are no longer sent.
struct NpiLegacyEntry {
  std::string type;   // "00" global, "01" billing form, "02" payer organization prefix, "03" insurance
  std::string value;  // upper-cased
  std::chrono::year_month_day date;
};

// The date from which a payer accepts ICD-10 codes.
struct ReadinessEntry {
  std::string level_type;  // "1" global, "2" payer organization prefix, "3" insurance
  std::string level_code;  // upper-cased
  std::chrono::year_month_day date;
};

struct RefDataState {
  bool gbDBConnectionIsGood = false;
  // "[ZRT_TABLES]." or empty: the schema owner placed before every table name.
  std::string owner_prefix;
  // The shared connection, open from the "CONNECTIONSTRING" message on.
  ConnectionPtr connection;
  // The credentials, kept apart from the connection string so that nothing
  // that shows the connection string can show them.
  std::string db_user;
  std::string db_password;

  std::vector<NpiLegacyEntry> npi_legacy;
  std::vector<ReadinessEntry> readiness;

  // Set per claim by the NPI legacy lookup: legacy (non-NPI) provider ids are
  // no longer sent (no REF*G2, no REF*1G).
  bool legacy_ids_suppressed = true;

  // The last readiness lookup: its date and the insurance code it was made
  // for ("?" before the first lookup).
  std::chrono::year_month_day icd10_ready_date{std::chrono::year{1899}, std::chrono::month{12},
                                               std::chrono::day{30}};
  std::string icd10_ready_insurance = "?";
};

}  // namespace klv
