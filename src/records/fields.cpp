// Cutting the host's keys and records into fields.
#include "records/parse_frame.h"

namespace klv {

void SplitFields(std::string_view source, std::vector<std::string>& fields,
                 std::string_view separator) {
  if (separator.empty()) return;
  detail::require_16bit_length(source);
  fields.assign(1, std::string{});
  if (source.empty()) return;
  fields.clear();
  std::size_t start = 0;
  while (start < source.size()) {
    const std::size_t hit = source.find(separator, start);
    std::string_view piece = hit == std::string_view::npos ? source.substr(start)
                                                           : source.substr(start, hit - start);
    if (fields.size() >= detail::kMax16) throw Fault::overflow();
    std::string field = rtrim(piece);
    // "." is the host's placeholder for no value; so is ".x." and "..".
    if (field == "." || (field.size() > 1 && field.front() == '.' && field.back() == '.'))
      field.clear();
    fields.push_back(std::move(field));
    if (hit == std::string_view::npos) break;
    start = hit + separator.size();
  }
}

}  // namespace klv
