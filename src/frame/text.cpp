// Text helpers several folders share: trimming, cutting to a length and
// upper case.
#include <algorithm>

#include "frame/frame.h"

namespace klv {

std::string trim(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

std::string rtrim(std::string_view s) {
  const std::size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string{} : std::string(s.substr(0, e + 1));
}

std::string cut(std::string_view s, std::size_t n) { return trim(s.substr(0, std::min(n, s.size()))); }

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace klv
