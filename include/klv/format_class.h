// Format_Class: the claim formatter a billing host drives.
//
// A host creates one object per batch, configures it with HereIsAMessage,
// hands it the batch's records one FormatRecord call at a time (the Practice
// record first), then calls ProcessEndOfFile and ProcessFormattedRecords.
// After every call it reads the queued messages with GetAMessage(1),
// GetAMessage(2), ... until one returns "END"; each of HereIsAMessage,
// FormatRecord, ProcessEndOfFile and ProcessFormattedRecords empties the
// queue when it starts.
//
// Result codes: 0 done; 1 done with messages queued (or a record was refused
// but the batch can go on); 3 fatal, the host stops the batch.
//
// One object formats one batch; objects are independent of each other and
// may be used on different threads, one thread per object.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "klv/clock.h"

namespace klv {

struct RunState;

struct FormatOptions {
  // The component file whose base name gives the format id, the log name and
  // the fault prefix, and whose directory holds the NPI legacy data file.
  // Empty: the path of the loaded library itself.
  std::filesystem::path component_file;
  // Source of every "today" and "now". Empty: the system's local time.
  Clock clock;
};

class Format_Class {
 public:
  Format_Class();
  explicit Format_Class(FormatOptions options);
  ~Format_Class();
  Format_Class(const Format_Class&) = delete;
  Format_Class& operator=(const Format_Class&) = delete;

  // The queued message at 1-based position lIndex as " <type>//<text>//",
  // or "END" past the last one. Reading does not remove it.
  std::string GetAMessage(std::int32_t lIndex);

  // Configuration, queries and commands by key ("1" output folder, "2" file
  // name, "3" host failure, "5" log level, "6" test-claims window, "7"
  // printer, "8" report list, "9" print a report, "BCM-1", "VER",
  // "CONNECTIONSTRING", "BATCHROWID", "KELVRUSER", "HOW_MANY_CLAIMS").
  // Returns the highest type among the messages now queued, 0 when none.
  std::int16_t HereIsAMessage(const std::string& sMsgNr, const std::string& sMsg);

  // One input record: its key ("//"-separated, field 10 the record type) and
  // its body. Returns 0, 1 or 3 (see above).
  std::int16_t FormatRecord(const std::string& strKey, const std::string& sRec);

  // Writes the pending claim and the open trailers, closes the 837 file and
  // the log. Returns 0, 1 or 3.
  std::int16_t ProcessEndOfFile();

  // Returns 1 when the output file name was never set or messages are
  // queued, else 0.
  std::int16_t ProcessFormattedRecords();

  // Writes the SV1 segment of detail line iIndex of the claim being written.
  // Returns the write result (0 or 3).
  std::int16_t Do_SV1_Record(std::int16_t iIndex);

  // After a FormatRecord fault: which record failed ("Record# n Record Key: ...").
  std::string msErrorMsg;

  // For tests and tools inside this library.
  RunState& state() { return *state_; }

 private:
  std::unique_ptr<RunState> state_;
};

}  // namespace klv
