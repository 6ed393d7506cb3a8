// Cutting the host's keys and records into fields.
#include "records/parse_frame.h"

namespace klv {

namespace {

// The field as the parsers see it: trailing blanks trimmed, the host's
// placeholders for no value ("." and ".x.", "..") emptied.
std::string_view clean_field(std::string_view piece) {
  const std::size_t end = piece.find_last_not_of(' ');
  piece = end == std::string_view::npos ? std::string_view{} : piece.substr(0, end + 1);
  if (piece == "." || (piece.size() > 1 && piece.front() == '.' && piece.back() == '.')) return {};
  return piece;
}

// The next separator at or after from. Fields are short, so a plain scan
// beats a general substring search here.
std::size_t find_separator(std::string_view source, std::string_view separator, std::size_t from) {
  if (separator.size() != 2) return source.find(separator, from);
  const char first = separator[0], second = separator[1];
  const char* data = source.data();
  for (std::size_t i = from; i + 1 < source.size(); ++i)
    if (data[i] == first && data[i + 1] == second) return i;
  return std::string_view::npos;
}

}  // namespace

namespace detail {

void split_views(std::string_view source, std::vector<std::string_view>& fields,
                 std::string_view separator) {
  require_16bit_length(source);
  fields.clear();
  if (source.empty()) {
    fields.emplace_back();
    return;
  }
  std::size_t start = 0;
  while (start < source.size()) {
    const std::size_t hit = find_separator(source, separator, start);
    const std::string_view piece = hit == std::string_view::npos ? source.substr(start)
                                                                 : source.substr(start, hit - start);
    if (fields.size() == kMax16) throw Fault::overflow();
    fields.push_back(clean_field(piece));
    if (hit == std::string_view::npos) break;
    start = hit + separator.size();
  }
}

}  // namespace detail

void SplitFields(std::string_view source, std::vector<std::string>& fields,
                 std::string_view separator) {
  if (separator.empty()) return;
  std::vector<std::string_view> views;
  detail::split_views(source, views, separator);
  fields.assign(views.begin(), views.end());
}

}  // namespace klv
