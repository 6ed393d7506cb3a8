// Temporary segment reader for the summary report until the 837 reader of
// src/x12 is merged; it follows the contract in x12/x12.h. Delete this file
// when src/x12 defines ReadNextANSIRecord and ParseANSIRecord.
#include "component/fault.h"
#include "x12/x12.h"

namespace klv {

void ParseANSIRecord(std::string_view text, std::vector<std::string>& elements, char delimiter) {
  elements.assign(101, std::string{});
  std::size_t index = 1;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (index > 100) throw Fault::subscript();  // more elements than the array holds
    const std::size_t next = text.find(delimiter, pos);
    if (next == std::string_view::npos) {
      elements[index] = std::string(text.substr(pos));
      return;
    }
    elements[index++] = std::string(text.substr(pos, next - pos));
    pos = next + 1;
  }
}

bool ReadNextANSIRecord(std::istream& in, std::vector<std::string>& elements) {
  std::string text;
  bool any = false;
  char c = 0;
  while (in.get(c)) {
    any = true;
    if (c == '\r' || c == '\n') continue;
    if (c == '~') {
      text += '*';
      break;
    }
    text += c;
  }
  ParseANSIRecord(text, elements, '*');
  return any;
}

}  // namespace klv
