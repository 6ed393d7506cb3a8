// The system clock, fixed clocks, and the date and time texts of the log.
#include <ctime>
#include <string>

#include <fmt/format.h>

#include "frame/frame.h"
#include "frame/version.h"

namespace klv {

// Each call reads the current time and splits it into a local calendar date and time with
// localtime_r.
Clock system_clock() {
  return [] {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDateTime now;
    now.date = std::chrono::year_month_day{std::chrono::year{tm.tm_year + 1900},
                                           std::chrono::month{static_cast<unsigned>(tm.tm_mon + 1)},
                                           std::chrono::day{static_cast<unsigned>(tm.tm_mday)}};
    now.hour = tm.tm_hour;
    now.minute = tm.tm_min;
    now.second = tm.tm_sec;
    return now;
  };
}

// The returned clock ignores real time and gives at on every call.
Clock fixed_clock(LocalDateTime at) {
  return [at] { return at; };
}

// Accepts exactly 19 characters, with 'T' or a space between date and time. Every field must be
// all digits, the date must be a real calendar day (so February 30 fails), the hour at most 23,
// and minutes and seconds at most 59.
std::optional<LocalDateTime> parse_local_date_time(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
      text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // Reads len digits starting at pos into out and returns false at the first non-digit.
  auto num = [&](std::size_t pos, std::size_t len, int& out) {
    out = 0;
    for (std::size_t i = pos; i < pos + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int y, mo, d, h, mi, s;
  if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) ||
      !num(17, 2, s))
    return std::nullopt;
  LocalDateTime t;
  t.date = std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                       std::chrono::day{static_cast<unsigned>(d)}};
  if (!t.date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  t.hour = h;
  t.minute = mi;
  t.second = s;
  return t;
}

LocalDateTime now(const Frame& s) { return s.clock(); }
std::chrono::year_month_day today(const Frame& s) { return s.clock().date; }

std::string long_date(const std::chrono::year_month_day& d) {
  static constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  static constexpr const char* kMonths[] = {"January", "February", "March",     "April",
                                            "May",     "June",     "July",      "August",
                                            "September", "October", "November", "December"};
  // c_encoding gives 0 for Sunday, which matches kDays. Months are 1-based, so 1 is subtracted to
  // index kMonths.
  const std::chrono::weekday wd{std::chrono::sys_days{d}};
  return fmt::format("{}, {} {}, {}", kDays[wd.c_encoding()],
                     kMonths[static_cast<unsigned>(d.month()) - 1],
                     static_cast<unsigned>(d.day()), static_cast<int>(d.year()));
}

// Each field is zero-padded to two digits, so 9:05:03 becomes "09:05:03".
std::string hh_mm_ss(const LocalDateTime& t) {
  return fmt::format("{:02}:{:02}:{:02}", t.hour, t.minute, t.second);
}

// Joins the three version macros as "major.minor.patch".
std::string component_version() {
  return fmt::format("{}.{}.{}", KLV_VERSION_MAJOR, KLV_VERSION_MINOR, KLV_VERSION_PATCH);
}

}  // namespace klv
