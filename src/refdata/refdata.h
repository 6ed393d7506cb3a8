// Reference data from the host's database: the connection, the address of
// record, the alternate practice NPI, and the NPI legacy and ICD-10 readiness
// date tables.
#pragma once

#include <chrono>
#include <string>

#include "component/run_state.h"
#include "records/record_types.h"

namespace klv {

// Handles the "CONNECTIONSTRING" message: the data source name the host gave.
void open_database(RunState& s, const std::string& data_source);
// Closes the connection when the formatter goes away.
void close_database(RunState& s) noexcept;

// The practice's registered address replaces its own (saved first). False
// with a type-3 message on a database error.
bool FetchOriginalPracticeAddress(RunState& s, PracticeRecord& practice);
// The alternate NPI for this practice, provider and insurance; empty when none.
std::string FetchAlternatePracticeNPIFromDB(RunState& s, const std::string& practice_code,
                                            const std::string& provider_code,
                                            const std::string& insurance_code);

// Looks up the NPI legacy cut-off for a new insurance and sets the
// legacy-identifier suppression flag (s.ref.legacy_ids_suppressed).
void FetchNPILegacyDates(RunState& s, const std::string& payer_org, const std::string& insurance_code,
                         std::chrono::year_month_day bill_form_default);

// The date from which this payer accepts ICD-10 codes (cached per insurance
// code). With no table loaded it is the zero date, 1899-12-30.
std::chrono::year_month_day FetchInsICD10ReadyDate(RunState& s, const std::string& payer_org,
                                                   const std::string& insurance_code);

}  // namespace klv
