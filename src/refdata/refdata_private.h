// What the reference-data sources share: the connection to the host's
// database, the fault report, and the text and date conversions applied to
// values read from the database and the NPI legacy data file.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "refdata/refdata.h"
#include "refdata/odbc.h"

namespace klv::refdata {

// Both the login and every statement are limited to two minutes.
inline constexpr std::chrono::seconds kCommandTimeout{120};

// Line end of the load report left for the log header.
inline constexpr std::string_view kReportLineEnd = "\r\n";

// 1899-12-30: the zero date, the readiness date when no table is loaded.
inline constexpr std::chrono::year_month_day kZeroDate{std::chrono::year{1899}, std::chrono::month{12},
                                                       std::chrono::day{30}};
// 1900-01-01: "not set".
inline constexpr std::chrono::year_month_day kNotSet{std::chrono::year{1900}, std::chrono::month{1},
                                                     std::chrono::day{1}};

// A date that means something: after the "not set" date.
inline bool is_set(std::chrono::year_month_day d) { return d > kNotSet; }

// Opens a new connection with the connection string and the credentials.
// Throws DbError.
ConnectionPtr connect(const RefDataRun& s);

// The shared connection; Fault 3709 when it is not open.
odbc::Connection& shared_connection(RefDataRun& s);

// Queues (type, component file & caption & " n" & " " & description), with
// the database credentials blotted out of the description.
void report_fault(RefDataRun& s, std::int16_t type, std::string_view caption, const std::exception& e);

using klv::upper;

// A database or data-file date: "YYYY-MM-DD" or "M/D/YYYY", either with an
// optional time of day behind it. Null is Fault 94 (Invalid use of Null),
// anything else that is not a date Fault 13 (Type mismatch).
std::chrono::year_month_day to_date(const std::optional<std::string>& value);

// "MM/DD/YYYY": a date in the log and the load report.
std::string date_text(std::chrono::year_month_day d);

// The table loads run right after the connection has been opened.
void LoadNPILegacyDateArray(RefDataRun& s);
void LoadInsReadinessTableArray(RefDataRun& s);

}  // namespace klv::refdata
