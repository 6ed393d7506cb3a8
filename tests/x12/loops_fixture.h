// Fixture of the claim-loop tests: a RunState writing to a fresh 837 file in
// a temporary folder, and readers for what was written, logged and queued.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "component/component.h"
#include "support/test_support.h"
#include "x12/x12.h"

namespace klv::test {

using FieldValues = std::initializer_list<std::pair<std::size_t, std::string>>;

// Sets the given fields of a record.
template <typename Record>
void set_fields(Record& r, FieldValues values) {
  for (const auto& [i, v] : values) r[i] = v;
}

class LoopsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s = make_state();
    s->host.gsOutputPath = dir.str();
    s->host.gsASCIIFilename = (dir.path() / "claims.837").string();
    ASSERT_EQ(OpenASCIIout(*s), 0);
    s->x12.hl_counter = 1;
    s->x12.parent_hl = 1;
  }

  // Opens the detailed log so that log lines can be checked.
  void open_log() {
    s->host.giLogLevel = 2;
    OpenLog(*s);
  }

  std::string log_text() {
    CloseLog(*s);
    return read_file(log_path(*s));
  }

  // Closes the 837 file and returns its segments without terminators. Every
  // segment written was counted once, and the file ends with a terminator.
  std::vector<std::string> segments() {
    EXPECT_EQ(CloseASCIIout(*s), 0);
    const std::string text = read_file(s->host.gsASCIIFilename);
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t p; (p = text.find('~', start)) != std::string::npos; start = p + 1)
      out.push_back(text.substr(start, p - start));
    EXPECT_EQ(start, text.size()) << "text after the last terminator";
    EXPECT_EQ(static_cast<std::size_t>(s->x12.segment_count), out.size());
    return out;
  }

  // The segments whose id (the text before the first "*") is id.
  std::vector<std::string> segments_with_id(const std::string& id) {
    std::vector<std::string> out;
    for (std::string& seg : segments())
      if (seg.substr(0, seg.find('*')) == id) out.push_back(std::move(seg));
    return out;
  }

  // Every queued host message, as the host reads it.
  std::vector<std::string> queued() {
    std::vector<std::string> out;
    for (std::int32_t i = 1;; ++i) {
      std::string m = s->host.queue.GetAMessage(i);
      if (m == "END") break;
      out.push_back(std::move(m));
    }
    return out;
  }

  TopRecords& top() { return s->records.last_top; }
  ChargeGroup& group() { return s->records.last_group(); }
  ChargeRecord& charge() { return s->records.last_group().charge; }
  ClaimRecord& claim() { return s->claims.mClaim; }

  TempDir dir;
  std::unique_ptr<RunState> s;
};

}  // namespace klv::test
