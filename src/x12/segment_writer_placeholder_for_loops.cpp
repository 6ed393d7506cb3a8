// TEMPORARY: minimal segment output so the claim loops can be built and
// tested before the real segment writer is merged. Delete this file when the
// branch takes the segment writer from main.
#include "component/component.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

std::string element(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value)
    if (c != '*' && c != ':' && c != '^' && c != '~') out += c;
  return out;
}

std::int16_t WriteASCIIOUT(RunState& s, std::string segment) {
  try {
    StripTrailing(segment, "*");
    if (segment.find('*') == std::string::npos) {
      WriteToLog(s, "#### NOT WRITING OUTPUT REC -- NOTHING BUT RECORD TYPE ####");
      WriteToLog(s, "   rec is: " + segment);
      if (segment.rfind("ISA", 0) != 0 && segment.rfind("IEA", 0) != 0 &&
          segment.rfind("GS", 0) != 0 && segment.rfind("GE", 0) != 0)
        --s.x12.segment_count;
      return 0;
    }
    if (s.x12.zero_suppression) {
      const std::size_t p = segment.find("0.");
      if (p != std::string::npos && p + 2 < segment.size() && segment[p + 2] >= '0' &&
          segment[p + 2] <= '9') {
        for (std::size_t q; (q = segment.find("*0.")) != std::string::npos;) segment.erase(q + 1, 1);
      }
    }
    write_output(s, segment);
    write_output(s, "~");
    return 0;
  } catch (const std::exception& e) {
    queue_fault(s, " WriteASCIIOUT() ", e);
    queue_message(s, 3, "The Data was: " + segment);
    return 3;
  }
}

}  // namespace klv
