// Local date and time as the component sees it, and the clock it reads them from.
//
// Every "today" and "now" of a run (ISA, GS, BHT, the log header and trailer,
// the report date, the NPI start-date test and the legacy cut-offs) comes from
// one Clock, so a host or a test can fix it and get reproducible output.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

namespace klv {

struct LocalDateTime {
  std::chrono::year_month_day date{std::chrono::year{1900}, std::chrono::month{1},
                                   std::chrono::day{1}};
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Returns the current local date and time.
using Clock = std::function<LocalDateTime()>;

// The system's local time (localtime_r).
Clock system_clock();

// Always returns `at`.
Clock fixed_clock(LocalDateTime at);

// Parses "YYYY-MM-DDTHH:MM:SS" (or "YYYY-MM-DD HH:MM:SS"); nullopt when malformed.
std::optional<LocalDateTime> parse_local_date_time(std::string_view text);

}  // namespace klv
