// Punctuation clean-up of names and addresses.
#include "records/records.h"

namespace klv {

std::string SquashAllPunctuation(std::string_view input, bool bStandard,
                                 std::string_view sExtraKeep, std::string_view sRemove) {
  std::string keep = bStandard ? " .,-_()/\\'&" : "";
  keep += sExtraKeep;
  std::string out;
  out.reserve(input.size());
  for (const char c : input) {
    if (sRemove.find(c) != std::string_view::npos) continue;
    // Only plain digits and capitals pass besides the keep list: a byte's
    // code (0 to 255) never reads as a negative 16-bit number, so no byte
    // above 127 reaches a name or address of the 837 file.
    const bool kept = keep.find(c) != std::string::npos || (c >= '0' && c <= '9') ||
                      (c >= 'A' && c <= 'Z');
    if (kept) out += c;
  }
  return out;
}

}  // namespace klv
