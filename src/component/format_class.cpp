// Format_Class: lifecycle and the host's keyed messages.
#include "klv/format_class.h"

#include <cmath>

#include "claims/claims.h"
#include "component/component.h"
#include "component/component.h"
#include "records/records.h"
#include "refdata/refdata.h"
#include "reports/reports.h"
#include "x12/x12.h"

namespace klv {

namespace {

// Answers the "BCM-1" key: it queues the component version as a type-1 message first, then each
// fixed capability line in table order.
void queue_capabilities(RunState& s) {
  static constexpr const char* kCapabilities[] = {
      "BCM//0010//E~Georgia Medicaid Prof.837 (ANSI 5010 A1)~0~0~A",
      "BCM//0011//~NOBILLINGPOBOX~",
      "BCM//0011//~VOIDADJ~",
      "BCM//0020//1603~Billing Code~Field 2~Field 3~Field 4~Field 5",
      "BCM//0020//1630~Billing ID~Field 2~Field 3~Field 4~Field 5",
      "BCM//0020//1604~Billing ID~CLIA #~FDA Certification #~Field 4~Field 5",
      "BCM//0020//1605~Payor Org#~Field 2~Field 3~Field 4~Field 5",
      "BCM//0020//1606~Billing Code~Field 2~Field 3~Field 4~Field 5",
      "BCM//0020//1608~Billing Code~Field 2~Field 3~Field 4~Field 5",
      "BCM//0020//1609~Billing ID~Default Clia#~Field 3~Field 4~Practice SSN",
      ("BCM//0020//1610~Billing Code (CPT4)~Extra Modifiers~Field 3~Field 4~Mammography "
       "Procedure? (Y/N)"),
      "BCM//0020//1611~Billing ID~Field 2~Field 3~Field 4~Field 5",
      "BCM//0020//1612~Billing ID~Field 2~Field 3~Field 4~Field 5",
      "BCM//0020//1613~Billing Code~Field 2~Field 3~Field 4~Field 5",
  };
  queue_message(s, 1, "BCM//0005//" + component_version());
  for (const char* text : kCapabilities) queue_message(s, 1, text);
}

// sMsg is "start//end". "3//7" gives the window 3..7 in test mode, "//5" gives 1..5, and "4//"
// leaves the end at 0, which turns test mode off. Both bounds are reset to 0 first, so no earlier
// window carries over.
void set_test_window(RunState& s, const std::string& sMsg) {
  s.host.giTestClaims_Starting = 0;
  s.host.giTestClaims_Ending = 0;
  std::vector<std::string> parts;
  SplitFields(sMsg, parts, "//");
  if (!parts[0].empty()) s.host.giTestClaims_Starting = to_int16(val(parts[0]));
  // The end is required: a window without it is a bad argument.
  if (parts.size() < 2) throw Fault::subscript();
  if (!parts[1].empty()) s.host.giTestClaims_Ending = to_int16(val(parts[1]));
  if (s.host.giTestClaims_Ending == 0) {
    s.host.gbTestClaimsMode = false;
  } else {
    s.host.gbTestClaimsMode = true;
    if (s.host.giTestClaims_Starting == 0) s.host.giTestClaims_Starting = 1;
  }
}

}  // namespace

// Keys "1" to "6", CONNECTIONSTRING and BATCHROWID return directly. Key "7" and every other key,
// known or not, return the highest message type in the queue. The queue is not emptied here, so
// messages queued earlier still count.
std::int16_t here_is_a_message(RunState& s, const std::string& key, const std::string& msg) {
  if (key == "1") {
    s.host.gsOutputPath = msg;
    return 0;
  }
  if (key == "2") {
    // The filename is joined onto the output path, so key "1" has to come first; without a path
    // this returns 3.
    if (!HaveOutputPath(s)) return 3;
    s.host.gsASCIIFilename = (std::filesystem::path(s.host.gsOutputPath) / msg).string();
    return 0;
  }
  if (key == "3") {
    s.host.gbThereWasAFatalError = msg == "Y";
    return 0;
  }
  if (key == "4") return 0;  // print offsets: nothing depends on them
  if (key == "5") {
    // Only "1" or "2" opens the log and writes the connection state into it; any other text turns
    // logging off.
    if (msg == "1" || msg == "2") {
      s.host.giLogLevel = msg == "1" ? 1 : 2;
      OpenLog(s);
      WriteToLog(s, " >>>>> gbDBConnectionIsGood = " + vb_bool(s.ref.gbDBConnectionIsGood));
    } else {
      s.host.giLogLevel = 0;
    }
    return 0;
  }
  if (key == "6") {
    set_test_window(s, msg);
    return 0;
  }
  if (key == "7") {
    s.host.gsPrinterName = msg;
    if (!msg.empty()) select_printer(s, msg);
    return s.host.queue.highest_type();  // 1 when the name matched no printer
  }
  if (key == "CONNECTIONSTRING") {
    open_database(s, msg);
    return 0;
  }
  if (key == "BATCHROWID") {
    s.host.gsBatchRowId = msg;
    return 0;
  }
  if (key == "8") {
    queue_message(s, 1, "Summary");
  } else if (key == "9") {
    // The log is deleted before the report runs, and the report is given msg read as a number.
    DeleteLog(s);
    Do_Elec_Report(s, to_int16(val(msg)));
  } else if (key == "BCM-1") {
    queue_capabilities(s);
  } else if (key == "KELVRUSER") {
    s.host.gsUserName = msg;
  } else if (key == "VER") {
    queue_message(s, 1, component_version());
  } else if (key == "HOW_MANY_CLAIMS") {
    queue_message(s, 1, "TOTALCLAIMS//" + std::to_string(s.host.glTotalClaims) + "//");
  }
  return s.host.queue.highest_type();
}

Format_Class::Format_Class() : Format_Class(FormatOptions{}) {}

// An empty component_file takes the running component's own identity, and an empty clock falls
// back to the system clock, so a caller can pin the time through FormatOptions.
Format_Class::Format_Class(FormatOptions options) {
  ComponentIdentity id = options.component_file.empty() ? own_identity()
                                                        : identity_from_path(options.component_file);
  Clock clock = options.clock ? std::move(options.clock) : system_clock();
  state_ = std::make_unique<RunState>(std::move(id), std::move(clock));
}

Format_Class::~Format_Class() {
  if (state_) close_database(*state_);
}

std::string Format_Class::GetAMessage(std::int32_t lIndex) {
  return state_->host.queue.GetAMessage(lIndex);
}

// The queue is emptied first, so GetAMessage sees only this call's messages. Any std::exception is
// turned into a queued fault message, and queue_fault's result goes back to the host.
std::int16_t Format_Class::HereIsAMessage(const std::string& sMsgNr, const std::string& sMsg) {
  RunState& s = *state_;
  s.host.queue.ClearMessageArray();
  try {
    return here_is_a_message(s, sMsgNr, sMsg);
  } catch (const std::exception& e) {
    return queue_fault(s, "  HereIsAMessage()  Error: ", e);
  }
}

std::int16_t Format_Class::FormatRecord(const std::string& strKey, const std::string& sRec) {
  return format_record(*state_, strKey, sRec, msErrorMsg);
}

std::int16_t Format_Class::ProcessEndOfFile() {
  RunState& s = *state_;
  s.host.queue.ClearMessageArray();
  try {
    return klv::ProcessEndOfFile(s);
  } catch (const std::exception& e) {
    return queue_fault(s, " Had a problem in ProcessEndOfFile()  Error: ", e);
  }
}

// Returns 1 when no ASCII filename is set, or when the queue is not empty at this point; otherwise
// it returns 0.
std::int16_t Format_Class::ProcessFormattedRecords() {
  RunState& s = *state_;
  s.host.queue.ClearMessageArray();
  try {
    WriteToLog(s, "ProcessFormattedRecords()");
    if (!HaveASCIIFilenm(s)) return 1;
    if (!s.host.queue.empty()) {
      WriteToLog(s, "ProcessFormattedRecords:  Had extra messages in error array");
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, "ProcessFormattedRecords()  Error: ", e);
  }
}

std::int16_t Format_Class::Do_SV1_Record(std::int16_t iIndex) {
  return klv::Do_SV1_Record(*state_, iIndex);
}

}  // namespace klv
