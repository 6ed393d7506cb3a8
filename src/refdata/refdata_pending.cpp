// Reference data not built yet: no database work is done.
#include "refdata/refdata.h"

namespace klv {

void open_database(RunState& s, const std::string& data_source) {
  s.host.gsConnectionString = data_source.empty() ? "" : "DSN=" + data_source;
}
void close_database(RunState&) noexcept {}
bool FetchOriginalPracticeAddress(RunState&, PracticeRecord&) { return true; }
std::string FetchAlternatePracticeNPIFromDB(RunState&, const std::string&, const std::string&,
                                            const std::string&) {
  return {};
}

}  // namespace klv
