// Cutting the host's keys and records into fields.
#include "records/records.h"

namespace klv {

namespace {
constexpr std::size_t kMax16 = 32767;  // positions and field counts are 16-bit
}

void SplitFields(std::string_view source, std::vector<std::string>& fields,
                 std::string_view separator) {
  if (separator.empty()) return;
  if (source.size() > kMax16) throw Fault::overflow();
  fields.assign(1, std::string{});
  if (source.empty()) return;
  fields.clear();
  std::size_t start = 0;
  while (start < source.size()) {
    const std::size_t hit = source.find(separator, start);
    std::string_view piece = hit == std::string_view::npos ? source.substr(start)
                                                           : source.substr(start, hit - start);
    if (fields.size() >= kMax16) throw Fault::overflow();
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
