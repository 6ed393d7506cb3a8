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
    // Byte 0xE7 is the one code that reads as -25 when taken signed: kept.
    const bool kept = keep.find(c) != std::string::npos || (c >= '0' && c <= '9') ||
                      (c >= 'A' && c <= 'Z') || static_cast<signed char>(c) == -25;
    if (kept) out += c;
  }
  return out;
}

}  // namespace klv
