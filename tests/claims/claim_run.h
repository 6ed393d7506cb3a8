// A run prepared for claim assembly tests: the output file and the detailed
// log are open in a temporary folder, as after a batch's first record, and
// records are put straight into the This side the way the parsers fill it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "claims/claims.h"
#include "component/component.h"
#include "component/component.h"
#include "support/test_support.h"

namespace klv::test {

class ClaimRun {
  std::unique_ptr<TempDir> dir_ = std::make_unique<TempDir>();
  std::unique_ptr<RunState> state_ = make_state();

 public:
  RunState& s = *state_;

  ClaimRun() {
    s.host.gsOutputPath = dir_->str();
    s.host.gsASCIIFilename = (dir_->path() / "claims.837").string();
    EXPECT_EQ(OpenASCIIout(s), 0);
    s.host.giLogLevel = 2;
    OpenLog(s);
    s.host.glRecordsCounted = 1;  // the Practice record was the first
    s.host.first_key_number = 123;  // key field 3 of that record
    s.x12.interchange_control_number = 123;
  }

  // Practice, submitter, billing provider, insurance, preferences, patient
  // and subscriber, all received (field 0 set).
  void top_records() {
    TopRecords& t = s.records.this_top;
    t.practice[0] = "PRACTICE";
    t.practice[1] = "pr";
    t.practice[7] = "303011234";   // a nine-digit ZIP
    t.practice[13] = "581234567";  // the tax id
    t.practice[24] = "1234567893";
    t.submitter[0] = "SUBMITTER";
    t.bprovider[0] = "PROVIDER A";
    t.insurance[0] = "INSURANCE";
    t.insurance[1] = "gamcd";
    t.calcpref[0] = "CALC";
    t.calcpref[1] = "1";  // assignment A: a claim the payer accepts
    t.breakpref[0] = "BREAK";
    t.patient[0] = "PATIENT";
    t.patient[3] = "JANE";
    t.patient[4] = "DOE";
    t.patient[8] = "04/01/1980";
    t.subscriber[0] = "SUBSCRIBER";
    t.subscriber[15] = "SLF";
  }

  // A new charge on the This side ("6000"): one unit of 99213 at 75 on
  // 01/15/2026 with one diagnosis, billing the first insurance.
  ChargeRecord& charge() {
    OpenCharge(s);
    EmptyThisGroup(s);
    ChargeRecord& c = s.records.this_group().charge;
    c[0] = "CHARGE";
    c[1] = "1";
    c[3] = "1";
    c.ProcedureCode() = "99213";
    c[43] = "75";
    c.Units() = "1";
    c.FromDate() = "01/15/2026";
    c.ToDate() = "01/15/2026";
    c.BillingInsIndex() = "1";
    c.DiagVersion = "10";
    c.DiagCode[0] = "J10.1";
    return c;
  }

  // Its "6990" record through FormatRecord.
  std::int16_t end_charge() {
    std::string error;
    return format_record(s, key("6990"), ".", error);
  }

  // A completed charge whose diagnoses are the given codes.
  std::int16_t charge_with(std::initializer_list<std::string> codes) {
    ChargeRecord& c = charge();
    c.DiagCode = {};
    std::size_t k = 0;
    for (const std::string& code : codes) c.DiagCode[k++] = code;
    return end_charge();
  }

  // Every log line so far, the quotes of one-item lines removed. The log is
  // closed to read it and opened again.
  std::vector<std::string> log() {
    const bool was_open = s.host.log.is_open();
    const std::int16_t level = s.host.giLogLevel;
    CloseLog(s);
    std::vector<std::string> lines;
    std::istringstream in(read_file(log_path(s)));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() >= 2 && line.front() == '"' && line.back() == '"' &&
          line.find("\",\"") == std::string::npos)
        line = line.substr(1, line.size() - 2);
      lines.push_back(line);
    }
    if (was_open) {
      s.host.giLogLevel = level;
      OpenLog(s);
    }
    return lines;
  }

  // The 837 file as written (the output file is closed to read it).
  std::string output() {
    CloseASCIIout(s);
    return read_file(s.host.gsASCIIFilename);
  }

  // The queued host messages as GetAMessage returns them.
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (std::int32_t i = 1;; ++i) {
      std::string m = s.host.queue.GetAMessage(i);
      if (m == "END") return out;
      out.push_back(m);
    }
  }
};

// The lines that contain any of the needles, in order.
inline std::vector<std::string> lines_with(const std::vector<std::string>& lines,
                                           std::initializer_list<std::string_view> needles) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    for (std::string_view needle : needles)
      if (line.find(needle) != std::string::npos) {
        out.push_back(line);
        break;
      }
  return out;
}

// The lines equal to one of the given lines, in order.
inline std::vector<std::string> lines_among(const std::vector<std::string>& lines,
                                            const std::vector<std::string>& wanted) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) out.push_back(line);
  return out;
}

inline int count_of(const std::vector<std::string>& lines, std::string_view line) {
  int n = 0;
  for (const std::string& l : lines) n += l == line;
  return n;
}

inline bool contains(const std::vector<std::string>& lines, std::string_view line) {
  return count_of(lines, line) > 0;
}

}  // namespace klv::test
