// The host-protocol part of a run's state: configuration from the host's
// messages, counters, the message queue, and the log and output files.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frame/buffered_file.h"
#include "frame/message_queue.h"

namespace klv {

struct HostState {
  std::string gsOutputPath = "?";     // message "1"; "?" = not set
  std::string gsASCIIFilename = "?";  // message "2": full path; "?" = not set
  std::int16_t giLogLevel = 0;        // 0 none, 1 log opened, 2 detailed
  BufferedFile log;
  BufferedFile out;

  std::string gsConnectionString;
  std::string gsBatchRowId;
  std::string gsUserName;
  std::string gsPrinterName;
  std::string gsReadinessLogText;  // left by the readiness-table load for the log header

  bool gbThereWasAFatalError = false;
  bool gbTestClaimsMode = false;
  std::int16_t giTestClaims_Starting = 0;
  std::int16_t giTestClaims_Ending = 0;

  // Counters that grow with the batch are 32-bit so that no valid batch
  // stops on an overflow.
  std::int32_t giclaims_counted = 0;   // claims whose trailer was written
  std::int32_t glRecordsCounted = 0;   // FormatRecord calls
  std::int32_t glTotalClaims = 0;      // claims started by WriteClaim
  std::int32_t giChargesCounted = 0;   // "6990" records received
  bool gbFirstCharge = true;

  std::int16_t first_key_number = 0;       // key field 3 of the first record
  std::string saved_practice_npi;          // Practice field 24 of the last Practice record
  std::array<std::string, 11> key_fields;  // key fields 0 to 10 of the current record

  MessageQueue queue;
};

}  // namespace klv
