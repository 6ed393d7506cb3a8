// The formatter's entry points: a run's whole state (RunState) and the
// operations behind Format_Class's public ones. Only the command-line host and
// the tests include this folder.
#pragma once

#include <cstdint>
#include <string>

#include "component/run_state.h"
#include "frame/frame.h"

namespace klv {

// Opens the log with the reference database's connection state in its header.
inline void OpenLog(RunState& s) { OpenLog(s, s.ref.gbDBConnectionIsGood); }

// HereIsAMessage without emptying the queue first and without its trap.
std::int16_t here_is_a_message(RunState& s, const std::string& key, const std::string& msg);

// FormatRecord with its trap; sets msErrorMsg on a fault.
std::int16_t format_record(RunState& s, const std::string& strKey, const std::string& sRec,
                           std::string& msErrorMsg);

}  // namespace klv
