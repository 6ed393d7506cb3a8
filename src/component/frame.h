// The frame's own entry points behind Format_Class's public operations.
#pragma once

#include <cstdint>
#include <string>

#include "component/run_state.h"

namespace klv {

// HereIsAMessage without emptying the queue first and without its trap.
std::int16_t here_is_a_message(RunState& s, const std::string& key, const std::string& msg);

// FormatRecord with its trap; sets msErrorMsg on a fault.
std::int16_t format_record(RunState& s, const std::string& strKey, const std::string& sRec,
                           std::string& msErrorMsg);

}  // namespace klv
