// Reference data from the host's database: the connection, the address of
// record, the alternate practice NPI, and the NPI legacy and ICD-10 readiness
// date tables.
#pragma once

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

}  // namespace klv
