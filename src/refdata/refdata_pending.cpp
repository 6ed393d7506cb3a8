// Reference data not built yet: no database work is done.
#include "refdata/refdata.h"

namespace klv {

// A non-empty data source becomes "DSN=" plus its name, and an empty one leaves the connection
// string empty; nothing is opened or checked.
void open_database(RunState& s, const std::string& data_source) {
  s.host.gsConnectionString = data_source.empty() ? "" : "DSN=" + data_source;
}
void close_database(RunState&) noexcept {}
bool FetchOriginalPracticeAddress(RunState&, PracticeRecord&) { return true; }
std::string FetchAlternatePracticeNPIFromDB(RunState&, const std::string&, const std::string&,
                                            const std::string&) {
  return {};
}

// Whatever the ids and the date, the claim is marked so that legacy provider ids are not sent.
void FetchNPILegacyDates(RunState& s, const std::string&, const std::string&,
                         std::chrono::year_month_day) {
  s.ref.legacy_ids_suppressed = true;
}

// Always the 1899-12-30 zero date, whatever the payer and insurance.
std::chrono::year_month_day FetchInsICD10ReadyDate(RunState&, const std::string&, const std::string&) {
  return std::chrono::year_month_day{std::chrono::year{1899}, std::chrono::month{12}, std::chrono::day{30}};
}

}  // namespace klv
