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

}  // namespace

void SplitFields(std::string_view source, std::vector<std::string>& fields,
                 std::string_view separator) {
  if (separator.empty()) return;
  detail::require_16bit_length(source);
  fields.clear();
  if (source.empty()) {
    fields.emplace_back();
    return;
  }
  // Count the fields first: one allocation for the list, however long.
  std::size_t count = 1;
  for (std::size_t p = source.find(separator); p != std::string_view::npos;
       p = source.find(separator, p + separator.size()))
    ++count;
  if (source.ends_with(separator)) --count;  // a final separator adds no field
  if (count > detail::kMax16) throw Fault::overflow();
  fields.reserve(count);
  std::size_t start = 0;
  while (start < source.size()) {
    const std::size_t hit = source.find(separator, start);
    const std::string_view piece = hit == std::string_view::npos ? source.substr(start)
                                                                 : source.substr(start, hit - start);
    fields.emplace_back(clean_field(piece));
    if (hit == std::string_view::npos) break;
    start = hit + separator.size();
  }
}

}  // namespace klv
