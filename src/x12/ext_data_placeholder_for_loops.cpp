// TEMPORARY: extended-data lookups so the claim loops can be built and tested
// before the record parsers are merged. Delete this file when the branch takes
// FindExtValue and GetExtDataValue from main.
#include "records/records.h"

namespace klv {

bool FindExtValue(const std::string& list, std::string_view code, std::string& value) {
  value.clear();
  const std::size_t p = list.find("~" + std::string(code));
  if (p == std::string::npos) return false;
  for (std::size_t i = p + 6; i < list.size() && list[i] != '~'; ++i) value += list[i];
  return !value.empty();
}

bool GetExtDataValue(const RunState& s, int group, std::string_view code, std::string& value) {
  value.clear();
  if (group < 1 || group > 5) return false;
  const auto n = static_cast<std::size_t>(group - 1);
  const auto& ext = s.records.last_group.ext;
  return FindExtValue(ext[n].ExtData, code, value) ||
         FindExtValue(ext[5 + n].ExtData, code, value) ||
         FindExtValue(s.records.last_top.ext[n].ExtData, code, value);
}

}  // namespace klv
