// TEMPORARY stand-ins, removed when the segment writer, the envelope writers
// and the extended-data lookups are merged into this branch: they let the
// component link so that claim assembly can be exercised. Each envelope
// writer only logs that it was called; WriteASCIIOUT writes the bare segment.
#include "component/component.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

std::int16_t placeholder(RunState& s, std::string_view name) {
  WriteToLog(s, "placeholder " + std::string(name));
  return 0;
}

}  // namespace

std::int16_t WriteASCIIOUT(RunState& s, std::string segment) {
  while (!segment.empty() && segment.back() == '*') segment.pop_back();
  if (segment.find('*') == std::string::npos) return 0;
  try {
    write_output(s, segment + "~");
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, " WriteASCIIOUT() ", e);
  }
}

std::string element(std::string_view value) {
  std::string out;
  for (char c : value)
    if (c != '*' && c != ':' && c != '^' && c != '~') out += c;
  return out;
}

std::int16_t SetUpSUBMITTER(RunState& s) { return placeholder(s, "SetUpSUBMITTER"); }
std::int16_t SetUpGROUP(RunState& s) { return placeholder(s, "SetUpGROUP"); }
std::int16_t SetUpBATCH(RunState& s) { return placeholder(s, "SetUpBATCH"); }
std::int16_t WriteClaimTrailer(RunState& s) { return placeholder(s, "WriteClaimTrailer"); }
std::int16_t WriteBatchTrailer(RunState& s) { return placeholder(s, "WriteBatchTrailer"); }
std::int16_t WriteGroupTrailer(RunState& s) { return placeholder(s, "WriteGroupTrailer"); }
std::int16_t WriteFileTrailer(RunState& s) { return placeholder(s, "WriteFileTrailer"); }

bool FindExtValue(const std::string& list, std::string_view code, std::string& value) {
  value.clear();
  const std::size_t at = list.find("~" + std::string(code));
  if (at == std::string::npos) return false;
  const std::size_t from = at + 1 + code.size();
  value = list.substr(from, list.find('~', from) - from);
  return !value.empty();
}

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
