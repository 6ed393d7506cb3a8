// A run state with its 837 file and detailed log open in a temporary folder,
// and helpers to read back what the writers produced.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/component.h"
#include "support/test_support.h"
#include "x12/x12.h"

namespace klv::test {

class WriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s_ = make_state();
    s_->host.gsOutputPath = dir_.str();
    s_->host.gsASCIIFilename = (dir_.path() / "claims.837").string();
    s_->host.giLogLevel = 2;
    OpenLog(*s_);
    ASSERT_EQ(OpenASCIIout(*s_), 0);
  }

  RunState& s() { return *s_; }

  // The whole 837 file (closes it).
  std::string output() {
    CloseASCIIout(*s_);
    return read_file(s_->host.gsASCIIFilename);
  }

  // The file's segments without their "~" (closes it).
  std::vector<std::string> segments() {
    std::vector<std::string> out;
    const std::string text = output();
    std::size_t pos = 0;
    for (std::size_t end; (end = text.find('~', pos)) != std::string::npos; pos = end + 1)
      out.push_back(text.substr(pos, end - pos));
    EXPECT_EQ(pos, text.size()) << "bytes after the last terminator";
    return out;
  }

  // The log file (closes it).
  std::string log() {
    CloseLog(*s_);
    return read_file(log_path(*s_));
  }

  // The queued messages as the host reads them.
  std::vector<std::string> queued() {
    std::vector<std::string> out;
    for (std::int32_t i = 1;; ++i) {
      std::string m = s_->host.queue.GetAMessage(i);
      if (m == "END") return out;
      out.push_back(std::move(m));
    }
  }

  // A log line as written: the item in double quotes, CR LF.
  static std::string line(const std::string& text) { return "\"" + text + "\"\r\n"; }

 private:
  TempDir dir_;
  std::unique_ptr<RunState> s_;
};

}  // namespace klv::test
