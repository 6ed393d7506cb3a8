// Warnings about one claim: what the payer's front end will reject, or data the
// claim could not carry. The claim is still written; the host is told before
// the file goes out, and the log keeps the same line.
#include "frame/frame.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

std::string claim_label(WriterRun& s) {
  const PatientRecord& pat = s.records.last_top.patient;
  std::string name = trim(pat[4]);
  const std::string first = trim(pat[3]);
  if (!first.empty()) name += (name.empty() ? "" : ", ") + first;
  // The first service line's from date, as the host sent it (MM/DD/YYYY).
  const std::string from =
      s.claims.DETAILArray.size() > 1 ? trim(s.claims.DETAILArray[1].from_date) : std::string();
  std::string label = "Claim " + trim(pat[1]);
  std::string details = name;
  if (!from.empty()) details += (details.empty() ? "" : ", ") + from;
  if (!details.empty()) label += " (" + details + ")";
  return label;
}

void warn_claim(WriterRun& s, std::string_view reason) {
  std::string text = claim_label(s) + ": " + std::string(reason);
  write_log_items(s, {"WARNING", text});
  queue_message(s, 1, std::move(text));
}

}  // namespace klv
