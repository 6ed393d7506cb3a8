// A HostChannel that keeps what a collection reports, for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "klv/collections.h"

namespace klv::test {

struct Recorder {
  std::vector<std::pair<std::int16_t, std::string>> messages;
  std::vector<std::string> log;

  HostChannel channel() {
    return {[this](std::int16_t type, const std::string& text) { messages.emplace_back(type, text); },
            [this](const std::string& line) { log.push_back(line); }};
  }
};

}  // namespace klv::test
