// The frame: the services every folder rests on. Host messages and the fault
// path, the log and the 837 output file, the clock, money, the component's
// identity and the text helpers several folders share. The frame's functions
// take the frame's own state (Frame: identity, clock, host messages, log and
// files) and nothing above it.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "frame/fault.h"
#include "frame/host_state.h"
#include "frame/identity.h"
#include "frame/vb_text.h"
#include "klv/clock.h"
#include "klv/money.h"

namespace klv {

// The frame's state: who the component is, its clock, and the host-protocol
// state (messages, log, output file). A run's whole state (RunState) builds
// on it, so every frame function accepts a RunState as well.
struct Frame {
  Frame(ComponentIdentity identity, Clock clk) : id(std::move(identity)), clock(std::move(clk)) {}

  ComponentIdentity id;
  Clock clock;
  HostState host;
};

// ---- host messages -------------------------------------------------------

void queue_message(Frame& s, std::int16_t type, std::string text);

// The common fault path: queues (3, component file & caption & " n" & " " &
// description) and returns 3.
std::int16_t queue_fault(Frame& s, std::string_view caption, const std::exception& e);

// ---- log -----------------------------------------------------------------

// The log file: output folder / base name ".Log"; the root when no folder was
// given.
std::filesystem::path log_path(const Frame& s);

// True when progress lines are written (log open and level above 1).
bool log_detailed(const Frame& s);

// Writes one line of quoted, comma-separated items whenever the log is open,
// whatever the level (header, trailer, raw records, code-set change lines).
void write_log_items(Frame& s, std::initializer_list<std::string_view> items);

// One progress line, only at the detailed level (the classic WriteToLog).
void WriteToLog(Frame& s, std::string_view line);

// Opens the log (appending) and writes its header, which names whether the
// reference database is connected.
void OpenLog(Frame& s, bool db_connection_good);
void CloseLog(Frame& s);
void DeleteLog(Frame& s);

// ---- paths and output file -------------------------------------------------

bool HaveOutputPath(Frame& s);
bool HaveASCIIFilenm(Frame& s);
// The 837 file is written under a temporary name beside its final one: the
// final name with ".partial" appended.
std::filesystem::path partial_path(const Frame& s);
// Deletes any old file of the final name and any partial file, and opens the
// partial file. 0, or 3 with the fault queued.
std::int16_t OpenASCIIout(Frame& s);
// The file is complete: flushes and syncs it and renames it to its final
// name. 0, or 3 with the fault and a message naming the partial file queued.
std::int16_t CloseASCIIout(Frame& s);
// The file is not complete (a fatal run, or no claims): closes it under its
// partial name; an empty one is deleted, otherwise a type-3 message names
// the partial file. Nothing is ever left under the final name.
void AbandonASCIIout(Frame& s);

// Writes raw bytes to the open 837 file; throws Fault 75 when it is closed or
// the write fails.
void write_output(Frame& s, std::string_view bytes);

// Length of one stored record of sFile including its line end (iRecLen,
// +1 or +2); -1 with a type-3 message when the file is missing or iRecLen is
// below 1.
std::int16_t GetBinaryRecLen(Frame& s, const std::filesystem::path& sFile, std::int16_t iRecLen);

// ---- clock ---------------------------------------------------------------

LocalDateTime now(const Frame& s);
std::chrono::year_month_day today(const Frame& s);

// "Saturday, January 31, 2026" and "10:15:00": the log's long date and time.
std::string long_date(const std::chrono::year_month_day& d);
std::string hh_mm_ss(const LocalDateTime& t);

// ---- text ----------------------------------------------------------------

// Blanks trimmed from both ends / the right only (blanks only, as Trim()).
std::string trim(std::string_view s);
std::string rtrim(std::string_view s);
// ASCII upper case; other bytes unchanged (no locale).
std::string upper(std::string text);
// The first n characters, blanks trimmed: how writers "cut to n".
std::string cut(std::string_view s, std::size_t n);

// value (a non-negative whole number) in base 2..36, left-padded with "0" to
// width (limited to 1..50; longer numbers keep all digits); a fraction is
// rounded for the last digit. A base outside 2..36 gives width zeros and
// false. Throws Fault 5 for a negative value or NaN and Fault 6 (Overflow)
// from 2^53 up, where a double no longer holds every whole number.
bool base_conversion(double value, int base, int width, std::string& text);

// Component version, "major.minor.revision".
std::string component_version();

}  // namespace klv
