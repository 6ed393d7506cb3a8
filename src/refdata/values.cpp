// Conversions of values read from the reference database and the NPI legacy
// data file: upper case, dates in the forms drivers and the file use, and
// dates as the log and the load report show them.
#include <fmt/format.h>

#include "refdata/refdata_private.h"

namespace klv::refdata {

namespace {

// Reads digits from text at pos: at least min, at most max of them.
std::optional<int> digits(std::string_view text, std::size_t& pos, std::size_t min, std::size_t max) {
  int n = 0;
  std::size_t count = 0;
  while (pos < text.size() && count < max && text[pos] >= '0' && text[pos] <= '9') {
    n = n * 10 + (text[pos++] - '0');
    ++count;
  }
  if (count < min) return std::nullopt;
  return n;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

std::optional<std::chrono::year_month_day> parse_date(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::size_t pos = 0;
  std::optional<int> y, m, d;
  if (text.size() >= 5 && text[4] == '-') {  // YYYY-MM-DD, the ODBC form
    y = digits(text, pos, 4, 4);
    if (!expect(text, pos, '-') || !(m = digits(text, pos, 1, 2)) || !expect(text, pos, '-') ||
        !(d = digits(text, pos, 1, 2)))
      return std::nullopt;
  } else {  // M/D/YYYY
    if (!(m = digits(text, pos, 1, 2)) || !expect(text, pos, '/') || !(d = digits(text, pos, 1, 2)) ||
        !expect(text, pos, '/') || !(y = digits(text, pos, 4, 4)))
      return std::nullopt;
  }
  if (pos < text.size() && text[pos] != ' ' && text[pos] != 'T') return std::nullopt;  // a time may follow
  const std::chrono::year_month_day date{std::chrono::year{*y},
                                         std::chrono::month{static_cast<unsigned>(*m)},
                                         std::chrono::day{static_cast<unsigned>(*d)}};
  if (!date.ok()) return std::nullopt;
  return date;
}

}  // namespace

std::chrono::year_month_day to_date(const std::optional<std::string>& value) {
  if (!value) throw Fault(94, "Invalid use of Null");
  const auto date = parse_date(*value);
  if (!date) throw Fault::type_mismatch();
  return *date;
}

std::string date_text(std::chrono::year_month_day d) {
  return fmt::format("{:02}/{:02}/{:04}", static_cast<unsigned>(d.month()),
                     static_cast<unsigned>(d.day()), static_cast<int>(d.year()));
}

}  // namespace klv::refdata
