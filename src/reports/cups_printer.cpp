// The host's printer choice (message "7") against CUPS's destinations, and the
// hand-over of a finished report to the chosen one. Without a CUPS scheduler,
// or without a match, reports stay in the output folder and nothing fails.
#include <cups/cups.h>

#include "frame/frame.h"
#include "reports/printer.h"
#include "reports/reports.h"

namespace klv {
namespace {

// "name" or "name/instance": the device name CUPS shows for a destination.
std::string destination_name(const cups_dest_t& dest) {
  std::string name = dest.name ? dest.name : "";
  if (dest.instance && *dest.instance) name += std::string("/") + dest.instance;
  return name;
}

// Splits "name/instance"; the instance is empty for a plain name.
std::pair<std::string, std::string> split_destination(const std::string& destination) {
  const std::size_t slash = destination.find('/');
  if (slash == std::string::npos) return {destination, {}};
  return {destination.substr(0, slash), destination.substr(slash + 1)};
}

}  // namespace

void select_printer(ReportsRun& s, const std::string& name) {
  if (name.empty()) return;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) found = destination_name(dests[i]) == name;
  cupsFreeDests(count, dests);
  // The printer chosen before stays current when the name matches none; the
  // host is told, so that a report it expects on paper is looked for in the
  // output folder.
  if (found) {
    s.report.printer = name;
    WriteToLog(s, "Printer for reports: " + name);
  } else {
    const std::string text =
        "Printer " + name + " matched no printer destination; reports stay in the output folder";
    WriteToLog(s, text);
    queue_message(s, 1, text);
  }
}

namespace reports {

bool send_to_cups(const std::string& destination, const std::filesystem::path& pdf,
                  const std::string& title, std::string& error) {
  const auto [name, instance] = split_destination(destination);
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  cups_dest_t* dest =
      cupsGetDest(name.c_str(), instance.empty() ? nullptr : instance.c_str(), count, dests);
  int job = 0;
  if (dest) {
    job = cupsPrintFile2(CUPS_HTTP_DEFAULT, dest->name, pdf.c_str(), title.c_str(),
                         dest->num_options, dest->options);
  }
  if (job == 0) {
    // Without a scheduler the destination list is empty and the reason is
    // the failed connection; with one, the printer has gone away.
    if (dest) error = cupsLastErrorString();
    else if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
      error = std::string("CUPS did not answer: ") + cupsLastErrorString();
    else error = "the printer is no longer installed";
  }
  cupsFreeDests(count, dests);
  return job != 0;
}

}  // namespace reports
}  // namespace klv
