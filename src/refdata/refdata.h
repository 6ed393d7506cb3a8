// Reference data from the host's database: the connection, the address of
// record, the alternate practice NPI, and the NPI legacy and ICD-10 readiness
// date tables.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "frame/frame.h"
#include "refdata/state.h"

namespace klv {

// The part of a run the reference data may touch: the frame and their own
// state. A run's whole state builds on it.
struct RefDataRun : Frame {
  using Frame::Frame;

  RefDataState ref;
};

// Handles the "CONNECTIONSTRING" message: the data source name the host gave.
// The connection string is "DSN=" + data_source with the user name and
// password of the settings KLV_DB_UID and KLV_DB_PWD (environment; the
// shipped defaults otherwise), which are kept apart and never logged or
// queued. An empty name means no database at all; a name holding ";", "{"
// or "}" (it would add attributes to the connection string) is refused with
// a type-3 message and no database is used. Otherwise the connection is
// opened under the owner "[ZRT_TABLES]." and, when that does not work, once
// more without an owner; a working connection loads the NPI legacy and
// ICD-10 readiness tables, and their load report is left in
// s.host.gsReadinessLogText for the log header.
void open_database(RefDataRun& s, const std::string& data_source);
// Closes the connection when the formatter goes away.
void close_database(RefDataRun& s) noexcept;

// True when the database has a table of that name (sys.tables). False with a
// type-3 message on a database error.
bool DoesTableExistInSchema(RefDataRun& s, const std::string& table_name);

// A practice's registered name and address, upper-cased, Null as empty.
struct PracticeAddress {
  std::string name, address1, address2, city, state, zip;
};

// The registered name and address of the practice of that in-house code in
// found; no row leaves found empty. True without database work (found empty)
// when no database is used; false with a type-3 message on a database error.
bool FetchPracticeAddressOfRecord(RefDataRun& s, const std::string& practice_code,
                                  std::optional<PracticeAddress>& found);
// The alternate NPI for this practice, provider and insurance: a row for this
// billing form (the format id) wins over one for any form, and a row for this
// insurance over one for any insurance. Empty when there is none, when no
// database is used, and (with a type-3 message) on a database error.
std::string FetchAlternatePracticeNPIFromDB(RefDataRun& s, const std::string& practice_code,
                                            const std::string& provider_code,
                                            const std::string& insurance_code);

// Looks up the NPI legacy cut-off for a new insurance and sets the
// legacy-identifier suppression flag (s.ref.legacy_ids_suppressed): true
// when the most specific cut-off (insurance, payer organization prefix,
// billing form, then the standard 2008-05-23) is on or before today.
void FetchNPILegacyDates(RefDataRun& s, const std::string& payer_org, const std::string& insurance_code,
                         std::chrono::year_month_day bill_form_default);

// The date from which this payer accepts ICD-10 codes (cached per insurance
// code). With no table loaded it is the zero date, 1899-12-30.
std::chrono::year_month_day FetchInsICD10ReadyDate(RefDataRun& s, const std::string& payer_org,
                                                   const std::string& insurance_code);

}  // namespace klv
