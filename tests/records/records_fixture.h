// Fixtures for the record parser tests: a run state on the fixed clock, its
// queued messages, an open detailed log to read back, and records built
// from "F<n>" placeholders with chosen fields set.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/component.h"
#include "records/records.h"
#include "support/test_support.h"

namespace klv::test {

// n fields "F0//F1//...", with the fields in `set` replaced.
inline std::string rec(std::size_t n, const std::map<std::size_t, std::string>& set = {}) {
  std::string r;
  for (std::size_t i = 0; i < n; ++i) {
    const auto hit = set.find(i);
    r += (i ? "//" : "") + (hit != set.end() ? hit->second : "F" + std::to_string(i));
  }
  return r;
}

// The queued messages of a run state, as GetAMessage returns them.
inline std::vector<std::string> queued(RunState& s) {
  std::vector<std::string> out;
  for (std::int32_t i = 1;; ++i) {
    std::string m = s.host.queue.GetAMessage(i);
    if (m == "END") return out;
    out.push_back(std::move(m));
  }
}

// The type-3 message a parser queues for a fault.
inline std::string fault_message(const std::string& caption, const std::string& number_and_text) {
  return " 3//KLV_ZAZAR_P5_Format.Dll" + caption + number_and_text + "//";
}

inline LocalDateTime on(int y, unsigned m, unsigned d) {
  LocalDateTime t;
  t.date = std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  return t;
}

class ParseTest : public ::testing::Test {
 protected:
  std::unique_ptr<RunState> state = make_state();
  RunState& s = *state;
};

// A run state whose detailed log is open in a temporary folder.
class LoggedParseTest : public ParseTest {
 protected:
  void SetUp() override {
    s.host.gsOutputPath = dir.str();
    s.host.giLogLevel = 2;
    OpenLog(s);
  }

  // Closes the log and returns its lines, each single item without its quotes.
  std::vector<std::string> log_lines() {
    CloseLog(s);
    const std::string text = read_file(log_path(s));
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      std::string line = text.substr(start, end - start);
      if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
        line = line.substr(1, line.size() - 2);
      lines.push_back(std::move(line));
    }
    return lines;
  }

  TempDir dir;
};

// True when `want` appears in `lines` as consecutive lines.
inline bool has_run(const std::vector<std::string>& lines, const std::vector<std::string>& want) {
  return std::search(lines.begin(), lines.end(), want.begin(), want.end()) != lines.end();
}

inline bool has_line(const std::vector<std::string>& lines, const std::string& want) {
  return std::find(lines.begin(), lines.end(), want) != lines.end();
}

}  // namespace klv::test
