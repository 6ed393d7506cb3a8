// Date, time, padding and narrative helpers shared by the parsers and writers.
#include <cmath>
#include <system_error>

#include "records/parse_frame.h"
#include "records/records.h"

namespace klv {

// The comparisons are exact and case-sensitive, so "Canada" or "usa" come back unchanged. The US
// forms give empty text.
std::string CountryCode(const std::string& country) {
  if (country == "1.0" || country == "USA" || country == "United States" || country == "US")
    return {};
  if (country == "2.0" || country == "CANADA") return "CA";
  if (country == "GERMANY") return "DE";
  return country;
}

// Example: "12/31/2017" becomes "12312017" in text, and the result is "2017" + "1231" =
// "20171231". A 6-character "123117" gives "171231". Other lengths come back only cleaned. text is
// rewritten in every case.
std::string DateToCCYYMMDD(std::string& text) {
  std::string cleaned;
  for (char c : text)
    if (c != '/' && c != '-') cleaned += c;
  text = cleaned;
  if (cleaned.size() >= 6 && cleaned.size() <= 8) return cleaned.substr(4) + cleaned.substr(0, 4);
  return cleaned;
}

namespace {

// Each part must be non-empty and all digits. Calendar checks through ok() reject dates such as
// 02/30.
std::optional<std::chrono::year_month_day> make_date(std::string_view m, std::string_view d,
                                                     std::string_view y) {
  auto num = [](std::string_view t, int& out) {
    if (t.empty()) return false;
    out = 0;
    for (char c : t) {
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c - '0');
    }
    return true;
  };
  int mm, dd, yy;
  if (!num(m, mm) || !num(d, dd) || !num(y, yy)) return std::nullopt;
  // Example: "29" becomes 2029 and "30" becomes 1930. A one-digit year is treated the same way.
  if (y.size() <= 2) yy += yy < 30 ? 2000 : 1900;  // two-digit years as the platform reads them
  const std::chrono::year_month_day ymd{std::chrono::year{yy}, std::chrono::month{static_cast<unsigned>(mm)},
                                        std::chrono::day{static_cast<unsigned>(dd)}};
  if (!ymd.ok()) return std::nullopt;
  return ymd;
}

}  // namespace

// Only the first eight characters are read. Example: "20171231" with bCCYYMMDD gives month "12",
// day "31" and year "2017".
std::optional<std::chrono::year_month_day> StringToDate(const std::string& text, bool bCCYYMMDD) {
  if (text.size() < 8) return std::nullopt;
  std::string_view t = text;
  return bCCYYMMDD ? make_date(t.substr(4, 2), t.substr(6, 2), t.substr(0, 4))
                   : make_date(t.substr(0, 2), t.substr(2, 2), t.substr(4, 4));
}

std::optional<std::chrono::year_month_day> host_date(const std::string& text) {
  const std::size_t a = text.find('/');
  if (a == std::string::npos) return std::nullopt;
  const std::size_t b = text.find('/', a + 1);
  if (b == std::string::npos) return std::nullopt;
  std::string_view t = text;
  // Month and year are trimmed but the day is not, so "1/ 5/17" fails while "1/5/17 " gives
  // 2017-01-05.
  return make_date(trim(t.substr(0, a)), t.substr(a + 1, b - a - 1), trim(t.substr(b + 1)));
}

std::int16_t GetMinutes(const std::string& start, const std::string& end) {
  auto part = [](const std::string& t, std::size_t pos) {
    return static_cast<long>(std::nearbyint(val(t.size() > pos ? std::string_view(t).substr(pos, 2) : "")));
  };
  const long start_hour = part(start, 0), start_min = part(start, 2);
  long end_hour = part(end, 0);
  const long end_min = part(end, 2);
  // Only hours are compared. Example: start "2330", end "0015" gives 0 + 24 = 24, then 1455 − 1410
  // = 45 minutes. Start "1030", end "1010" gives −20, not a midnight crossing.
  if (end_hour < start_hour) end_hour += 24;  // the interval crosses midnight
  const long minutes = end_hour * 60 + end_min - (start_hour * 60 + start_min);
  if (minutes < -32768 || minutes > 32767) throw Fault::overflow();
  return static_cast<std::int16_t>(minutes);
}

void SplitAtChar(const std::string& text, char sep, std::string& left, std::string& right) {
  detail::require_16bit_length(text);  // scanned with a 16-bit position
  // text may be the caller's left or right part itself: work on a copy.
  const std::string source = text;
  const std::size_t p = source.find(sep);
  left = trim(std::string_view(source).substr(0, p));
  // Without the separator, left is the whole trimmed text and right is empty.
  right = p == std::string::npos ? std::string{} : trim(std::string_view(source).substr(p + 1));
}

std::string PadString(const std::string& text, std::int16_t width, char fill, bool bRight) {
  // Text is never cut. A negative width, or text already at least width long, comes back
  // unchanged. Example: "7", 3, '0', left pad gives "007".
  if (width < 0 || text.size() >= static_cast<std::size_t>(width)) return text;
  const std::string pad(static_cast<std::size_t>(width) - text.size(), fill);
  return bRight ? text + pad : pad + text;
}

std::string PadSpaces(const std::string& text, std::int16_t width, bool bRight) {
  return PadString(text, width, ' ', bRight);
}

void StripTrailing(std::string& text, std::string suffix) {
  text = rtrim(text);
  suffix = rtrim(suffix);
  // Repeated endings are all removed: "ABC--" with "-" gives "ABC". An empty suffix after trimming
  // removes nothing.
  while (!suffix.empty() && suffix.size() <= text.size() && text.ends_with(suffix))
    text.erase(text.size() - suffix.size());
}

std::string StripMidStringFromWholeString(const std::string& part, const std::string& whole) {
  // Only the first occurrence of part is removed.
  const std::size_t p = whole.find(part);
  if (p == std::string::npos) return whole;
  return whole.substr(0, p) + whole.substr(p + part.size());
}

std::string Strip19FromNarrative(const std::string& narrative) {
  if (!narrative.starts_with("19-")) return narrative;
  std::string t = narrative.substr(3);
  // Only the first ';' becomes a space. Example: "19-AB;CD;E" gives "AB CD;E".
  if (const std::size_t p = t.find(';'); p != std::string::npos) t[p] = ' ';
  return t;
}

std::string SquashDot(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '.') out += c;
  return out;
}

std::string OnlyDigits(std::string_view value) {
  std::string out;
  for (char c : value)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

void KillFileQuietly(const std::filesystem::path& file) {
  std::error_code ec;
  // The error code absorbs failures, so a missing or locked file neither throws nor reports.
  std::filesystem::remove(file, ec);
}

}  // namespace klv
