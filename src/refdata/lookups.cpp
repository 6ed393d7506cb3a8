// The connection to the host's reference database and the lookups the
// record parsers make: the practice's address of record, the alternate
// practice NPI and whether a table exists.
//
// Every value goes into the SQL through a "?" parameter marker; the only
// text pasted into a statement is the owner prefix, one of two constants.
#include <cstdlib>

#include "frame/frame.h"
#include "refdata/refdata.h"
#include "refdata/refdata_private.h"

namespace klv {
namespace refdata {
namespace {

constexpr const char* kOwnerPrefix = "[ZRT_TABLES].";

// The settings that hold the database login, and the values they have when
// the environment does not set them.
constexpr const char* kUserSetting = "KLV_DB_UID";
constexpr const char* kPasswordSetting = "KLV_DB_PWD";
constexpr const char* kDefaultUser = "ZEDUser";
constexpr const char* kDefaultPassword = "kwr5aa3zpt";

std::string setting(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v ? v : fallback;
}

// An attribute value of a connection string; braces keep ";" and the like
// inside it from starting a new attribute.
std::string attribute_value(const std::string& v) {
  const bool plain = v.find_first_of(";{}") == std::string::npos &&
                     (v.empty() || (v.front() != ' ' && v.back() != ' '));
  if (plain) return v;
  std::string out = "{";
  for (char c : v) {
    out += c;
    if (c == '}') out += '}';
  }
  return out + "}";
}

// A data source name that would add attributes of its own to the
// connection string.
bool injects_attributes(const std::string& dsn) {
  return dsn.find_first_of(std::string_view(";{}\0", 4)) != std::string::npos;
}

void replace_all(std::string& text, const std::string& what, std::string_view with) {
  if (what.empty()) return;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// Blots the value of every "NAME=value" attribute of a connection string
// quoted in text (NAME compared without regard to case): a braced value up
// to its closing brace ("}}" is a brace inside it), a plain one up to the
// next ";".
void mask_attribute(std::string& text, std::string_view name) {
  for (std::size_t at = 0; at + name.size() < text.size(); ++at) {
    if (text[at + name.size()] != '=' || upper(text.substr(at, name.size())) != name) continue;
    const std::size_t from = at + name.size() + 1;
    std::size_t end = from;
    if (end < text.size() && text[end] == '{') {
      for (++end; end < text.size(); ++end) {
        if (text[end] != '}') continue;
        if (end + 1 < text.size() && text[end + 1] == '}') {
          ++end;
          continue;
        }
        ++end;
        break;
      }
    } else {
      end = std::min(text.find(';', from), text.size());
    }
    text.replace(from, end - from, "****");
  }
}

// Every form in which a login value can come back in a driver's message:
// the connection-string attribute, its braced form (with "}" doubled), the
// inside of that form, and the value itself.
void mask_login_value(std::string& text, const std::string& value) {
  if (value.empty()) return;
  const std::string braced = attribute_value(value);
  replace_all(text, braced, "****");
  if (braced.size() > 2 && braced.front() == '{')
    replace_all(text, braced.substr(1, braced.size() - 2), "****");
  replace_all(text, value, "****");
}

void reset_tables(RefDataRun& s) {
  s.ref.npi_legacy.clear();
  s.ref.readiness.clear();
  s.ref.icd10_ready_date = kZeroDate;
  s.ref.icd10_ready_insurance = "?";
  s.host.gsReadinessLogText.clear();
}

// Opens the shared connection, probes it with the practice table and loads
// the date tables. A failure leaves gbDBConnectionIsGood false.
void OpenInitialDBConnection(RefDataRun& s) {
  try {
    s.ref.connection.reset();
    s.ref.connection = connect(s);
    odbc::Statement probe(*s.ref.connection, "SELECT IH_CODE FROM " + s.ref.owner_prefix + "PRACTICE");
    probe.execute();
    while (probe.fetch()) probe.text("IH_CODE");  // the codes are only read
    s.ref.gbDBConnectionIsGood = true;
  } catch (const std::exception& e) {
    s.ref.connection.reset();
    report_fault(s, 3, " had a problem in OpenInitialDBConnection()  Error:", e);
    return;
  }
  LoadNPILegacyDateArray(s);
  LoadInsReadinessTableArray(s);
}

}  // namespace

// ---- shared with the table loaders -----------------------------------------

ConnectionPtr connect(const RefDataRun& s) {
  const std::string full = s.host.gsConnectionString + ";UID=" + attribute_value(s.ref.db_user) +
                           ";PWD=" + attribute_value(s.ref.db_password);
  return ConnectionPtr(new odbc::Connection(full, kCommandTimeout));
}

odbc::Connection& shared_connection(RefDataRun& s) {
  if (!s.ref.connection)
    throw Fault(3709,
                "The connection cannot be used to perform this operation. It is either closed or "
                "invalid in this context.");
  return *s.ref.connection;
}

void report_fault(RefDataRun& s, std::int16_t type, std::string_view caption, const std::exception& e) {
  const Fault f = fault_from(e);
  std::string description = f.description();
  // A driver may quote the login back (a refused user, say, or the whole
  // connection string); it stays out of host messages.
  mask_attribute(description, "PWD");
  mask_attribute(description, "UID");
  mask_login_value(description, s.ref.db_password);
  mask_login_value(description, s.ref.db_user);
  queue_message(s, type,
                s.id.component_file() + std::string(caption) + vb_str(f.number()) + " " + description);
}

}  // namespace refdata

using namespace refdata;

// ---- the "CONNECTIONSTRING" message ----------------------------------------

void open_database(RefDataRun& s, const std::string& data_source) {
  close_database(s);
  s.ref.gbDBConnectionIsGood = false;
  reset_tables(s);
  s.host.gsConnectionString.clear();
  if (injects_attributes(data_source)) {
    queue_message(s, 3,
                  s.id.component_file() +
                      " CONNECTIONSTRING refused: a data source name may not contain \";\", \"{\" "
                      "or \"}\". No database is used.");
    return;
  }
  if (!data_source.empty()) s.host.gsConnectionString = "DSN=" + data_source;
  s.ref.db_user = setting(kUserSetting, kDefaultUser);
  s.ref.db_password = setting(kPasswordSetting, kDefaultPassword);

  s.ref.owner_prefix = kOwnerPrefix;
  if (!s.host.gsConnectionString.empty()) OpenInitialDBConnection(s);
  if (!s.ref.gbDBConnectionIsGood) {
    s.ref.owner_prefix.clear();
    if (!s.host.gsConnectionString.empty()) OpenInitialDBConnection(s);
  }
}

void close_database(RefDataRun& s) noexcept { s.ref.connection.reset(); }

// ---- lookups ---------------------------------------------------------------

bool DoesTableExistInSchema(RefDataRun& s, const std::string& table_name) {
  try {
    odbc::Statement q(shared_connection(s),
                      "SELECT COUNT(*) AS \"ROWCOUNT\" FROM sys.tables WHERE name = ?");
    q.execute({table_name});
    return q.fetch() && std::strtol(q.text("ROWCOUNT").c_str(), nullptr, 10) > 0;
  } catch (const std::exception& e) {
    report_fault(s, 3, " DoesTableExistInSchema Error:", e);
    return false;
  }
}

bool FetchPracticeAddressOfRecord(RefDataRun& s, const std::string& practice_code,
                                  std::optional<PracticeAddress>& found) {
  found.reset();
  if (s.host.gsConnectionString.empty()) return true;
  try {
    const std::string& owner = s.ref.owner_prefix;
    ConnectionPtr own = connect(s);
    odbc::Statement q(*own, "SELECT Name, Address_Line_1, Address_Line_2, City, State, Zip_Code FROM " +
                                owner + "PRACTICE p Join " + owner +
                                "COMPANY c ON c.Company_ID_Number = p.Company_ID_Number" +
                                " WHERE p.IH_Code = ?");
    q.execute({practice_code});
    if (!q.fetch()) return true;
    found = PracticeAddress{upper(q.text("Name")),  upper(q.text("Address_Line_1")),
                            upper(q.text("Address_Line_2")), upper(q.text("City")),
                            upper(q.text("State")), upper(q.text("Zip_Code"))};
    return true;
  } catch (const std::exception& e) {
    report_fault(s, 3, " FetchOriginalPracticeAddress   Error:", e);
    return false;
  }
}

std::string FetchAlternatePracticeNPIFromDB(RefDataRun& s, const std::string& practice_code,
                                            const std::string& provider_code,
                                            const std::string& insurance_code) {
  if (s.host.gsConnectionString.empty()) return {};
  try {
    // The descending order puts a row for this billing form before one for
    // any form (empty), and one for this insurance before one for any.
    odbc::Statement q(shared_connection(s),
                      "SELECT * From " + s.ref.owner_prefix + "IBill_MultiNPI " +
                          " WHERE Practice_IH_Code = ? " + "AND Provider_IH_Code = ? " +
                          "AND ( Billing_Form = ? OR " + "Billing_Form = '') " +
                          "AND ( Insurance_IH_Code = ? OR " + "Insurance_IH_Code = '') " +
                          "ORDER BY Practice_IH_Code, Provider_IH_Code, Billing_Form DESC, "
                          "Insurance_IH_Code DESC");
    q.execute({practice_code, provider_code, s.id.format_id(), insurance_code});
    return q.fetch() ? q.text("Alternate_NPI") : std::string();
  } catch (const std::exception& e) {
    report_fault(s, 3, " FetchAlternatePracticeNPIFromDB   Error:", e);
    return {};
  }
}

}  // namespace klv
