// Segment output: every segment of the 837 file passes through WriteASCIIOUT,
// which owns the separators, the transaction segment counter and the amount
// rule. Also the cleaning of host values and the reader that takes a finished
// file apart again for the summary report.
//
// Separators are fixed: "*" between elements, ":" inside composites, "^"
// declared as the repetition separator, "~" after every segment. No line ends
// are written: the interchange is one line of text.
#include <string>

#include "frame/frame.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

bool is_separator(char c) { return c == '*' || c == ':' || c == '^' || c == '~'; }

// Envelope segments are never counted, so a refused one gives nothing back.
bool is_envelope(std::string_view segment) {
  return segment.starts_with("ISA") || segment.starts_with("IEA") || segment.starts_with("GS") ||
         segment.starts_with("GE");
}

}  // namespace

std::string element(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value)
    if (!is_separator(c) && in_character_set(c)) out += c;
  return out;
}

std::string element(std::string_view value, std::size_t max_length) {
  return cut(element(value), max_length);
}

void ANSI_TrimLeadingZeroOnMoney(WriterRun& s, std::string& segment) {
  try {
    const std::size_t first = segment.find("0.");
    if (first == std::string::npos || first + 2 >= segment.size()) return;
    const char next = segment[first + 2];
    if (next < '0' || next > '9') return;
    // Erasing the "0" of "*0." cannot form a new "*0." before the match, so
    // the search goes on from there.
    for (std::size_t p = segment.find("*0."); p != std::string::npos; p = segment.find("*0.", p + 1))
      segment.erase(p + 1, 1);
  } catch (const std::exception& e) {
    queue_fault(s, " ANSI_TrimLeadingZeroOnMoney() ", e);
  }
}

std::int16_t WriteASCIIOUT(WriterRun& s, std::string segment) {
  try {
    StripTrailing(segment, "*");
    if (segment.find('*') == std::string::npos) {
      WriteToLog(s, "#### NOT WRITING OUTPUT REC -- NOTHING BUT RECORD TYPE ####");
      WriteToLog(s, "   rec is: " + segment);
      if (!is_envelope(segment)) --s.x12.segment_count;  // the writer had counted it
      return 0;
    }
    // ISA is fixed-width (its values were made safe and fitted as it was
    // built) and carries no amounts: nothing may shorten it.
    if (!segment.starts_with("ISA")) {
      FitSegmentToGuide(s, segment);
      if (s.x12.zero_suppression) ANSI_TrimLeadingZeroOnMoney(s, segment);
    }
    segment += '~';
    write_output(s, segment);
    return 0;
  } catch (const std::exception& e) {
    if (segment.ends_with('~')) segment.pop_back();
    queue_fault(s, " WriteASCIIOUT() ", e);
    queue_message(s, 3, "The Data was: " + segment);
    return 3;
  }
}

std::int16_t write_segment(WriterRun& s, std::string segment) {
  count_segment(s);
  return WriteASCIIOUT(s, std::move(segment));
}

std::size_t ParseANSIRecord(std::string_view text, std::vector<std::string>& elements,
                            char delimiter) {
  elements.assign(kMaxANSIElements + 1, std::string{});
  std::size_t count = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find(delimiter, pos);
    ++count;
    if (count <= kMaxANSIElements)
      elements[count] = text.substr(pos, end == std::string_view::npos ? end : end - pos);
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return count;
}

bool ReadNextANSIRecord(std::istream& in, std::vector<std::string>& elements,
                        std::size_t* element_count) {
  std::string text;
  char c = 0;
  while (in.get(c)) {
    if (c == '\r' || c == '\n') continue;
    if (c == '~') {
      text += '*';
      break;
    }
    text += c;
  }
  const std::size_t count = ParseANSIRecord(text, elements, '*');
  if (element_count) *element_count = count;
  return !text.empty();
}

}  // namespace klv
