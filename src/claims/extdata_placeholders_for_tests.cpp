// TEMPORARY stand-ins for the extended-data lookups, removed when the record
// parsers (which own them) are merged into this branch: they let the
// component link so that detail line filling can be exercised.
#include "records/records.h"

namespace klv {

bool FindExtValue(const std::string& list, std::string_view code, std::string& value) {
  value.clear();
  const std::size_t at = list.find("~" + std::string(code));
  if (at == std::string::npos) return false;
  const std::size_t from = at + 1 + code.size();
  value = list.substr(from, list.find('~', from) - from);
  return !value.empty();
}

// Group n: its two charge-level lists in the Last group's storage order
// ("6020"+2(n-1), then "6010"+2(n-1)), then its patient-level list.
bool GetExtDataValue(const RunState& s, int group, std::string_view code, std::string& value) {
  value.clear();
  if (group < 1 || group > 5) return false;
  const auto n = static_cast<std::size_t>(group - 1);
  const ChargeGroup& g = s.records.last_group;
  return FindExtValue(g.ext[n].ExtData, code, value) ||
         FindExtValue(g.ext[n + 5].ExtData, code, value) ||
         FindExtValue(s.records.last_top.ext[n].ExtData, code, value);
}

}  // namespace klv
