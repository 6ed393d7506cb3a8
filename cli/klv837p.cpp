// klv837p: a command-line billing host. It drives the component exactly as a
// billing host does: the configuration messages, one FormatRecord per batch
// record, ProcessEndOfFile, ProcessFormattedRecords, "HOW_MANY_CLAIMS" and,
// on request, the summary report. Every queued message goes to standard
// error as the host reads it; the exit status is the highest result.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "klv/format_class.h"

namespace {

constexpr const char* kUsage =
    "usage: klv837p run BATCH --out DIR [--file NAME] [--dsn NAME] [--test-window START//END]\n"
    "                 [--report] [--printer NAME] [--now YYYY-MM-DDTHH:MM:SS] [--no-check]\n"
    "       klv837p check FILE...\n"
    "\n"
    "Formats the batch file BATCH (one record per line: key, TAB, record body;\n"
    "blank lines and lines beginning with # are skipped) into an 837P file in DIR,\n"
    "then checks the file against the implementation guide (--no-check skips it).\n"
    "Exit status: 0 done, 1 done with messages, 3 fatal, 2 usage error.\n";

struct Options {
  std::string batch;
  std::string out_dir;
  std::string file_name;
  std::string dsn;
  std::string test_window;
  std::string printer;
  bool report = false;
  bool check = true;
  std::optional<klv::LocalDateTime> now;
};

// Expects "run" and the batch path as the first two arguments. --report and --no-check take no
// value, and every other option takes the next argument. A missing value or an unknown option
// returns nullopt, and main then prints the usage.
std::optional<Options> parse_args(int argc, char** argv) {
  if (argc < 3 || std::string(argv[1]) != "run") return std::nullopt;
  Options o;
  o.batch = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (a == "--report") {
      o.report = true;
      continue;
    }
    if (a == "--no-check") {
      o.check = false;
      continue;
    }
    if (!(v = value())) return std::nullopt;
    if (a == "--out") o.out_dir = *v;
    else if (a == "--file") o.file_name = *v;
    else if (a == "--dsn") o.dsn = *v;
    else if (a == "--test-window") o.test_window = *v;
    else if (a == "--printer") o.printer = *v;
    else if (a == "--now") {
      o.now = klv::parse_local_date_time(*v);
      if (!o.now) {
        std::cerr << "klv837p: --now wants YYYY-MM-DDTHH:MM:SS, not " << *v << "\n";
        return std::nullopt;
      }
    } else return std::nullopt;
  }
  // An empty --out is refused with the usage.
  if (o.out_dir.empty()) return std::nullopt;
  // The default name is the batch's base name without its last extension: "data/jan.batch" gives
  // "jan.837". With no '/', npos + 1 wraps to 0 and the whole path is used. A name like ".batch"
  // leaves an empty stem and gives "claims.837".
  if (o.file_name.empty()) {
    std::string stem = o.batch.substr(o.batch.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find_last_of('.'));
    o.file_name = (stem.empty() ? std::string("claims") : stem) + ".837";
  }
  return o;
}

// Prints every queued message, one per line, as GetAMessage returns it.
void drain(klv::Format_Class& f) {
  // Messages are fetched by index from 1 until the component answers "END"; each one is printed as
  // it is fetched.
  for (std::int32_t i = 1;; ++i) {
    const std::string m = f.GetAMessage(i);
    if (m == "END") break;
    std::cerr << m << '\n';
  }
}

int send(klv::Format_Class& f, const std::string& key, const std::string& value) {
  const int rc = f.HereIsAMessage(key, value);
  drain(f);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  // check is dispatched before any run parsing and gets only the arguments after "check".
  if (argc >= 2 && std::string(argv[1]) == "check") return klv::cli::run_check_command(argc - 2, argv + 2);
  const std::optional<Options> opt = parse_args(argc, argv);
  if (!opt) {
    std::cerr << kUsage;
    return 2;
  }
  const Options& o = *opt;
  std::ifstream batch(o.batch, std::ios::binary);
  if (!batch) {
    std::cerr << "klv837p: cannot open batch file " << o.batch << "\n";
    return 2;
  }

  klv::FormatOptions fo;
  // With --now, every date the formatter writes comes from this fixed clock.
  if (o.now) fo.clock = klv::fixed_clock(*o.now);
  klv::Format_Class f(std::move(fo));

  // Only the replies to key "2" (the file name) and key "6" (the test window) count toward the
  // result. The other configuration replies are printed, but their codes are dropped.
  int worst = 0;
  send(f, "1", o.out_dir);
  worst = std::max(worst, send(f, "2", o.file_name));
  send(f, "5", "2");
  if (!o.dsn.empty()) send(f, "CONNECTIONSTRING", o.dsn);
  if (!o.test_window.empty()) worst = std::max(worst, send(f, "6", o.test_window));
  if (!o.printer.empty()) send(f, "7", o.printer);

  const bool progress = isatty(STDERR_FILENO) != 0;
  long records = 0;
  std::string line;
  // Reading stops at the first result of 3 or more, so records after a fatal one are never handed
  // to the formatter.
  while (worst < 3 && std::getline(batch, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only empty lines are skipped, so a line of blanks or TABs still goes to the formatter as a
    // record.
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    const std::string key = line.substr(0, tab);
    // A line without a TAB is still handed to FormatRecord, as a key with an empty body.
    const std::string body = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    const int rc = f.FormatRecord(key, body);
    drain(f);
    if (!f.msErrorMsg.empty() && rc == 3) std::cerr << f.msErrorMsg << '\n';
    worst = std::max(worst, rc);
    // records advances only when standard error is a terminal, because && stops short. Every 10000
    // records a carriage return overwrites the previous count.
    if (progress && ++records % 10000 == 0) std::cerr << "\r" << records << " records" << std::flush;
  }
  // Ends the progress line with a newline only when at least one count was drawn.
  if (progress && records >= 10000) std::cerr << "\n";
  if (worst >= 3) send(f, "3", "Y");

  // End-of-file processing runs even after a fatal record, and its results raise the exit status
  // too.
  worst = std::max(worst, static_cast<int>(f.ProcessEndOfFile()));
  drain(f);
  worst = std::max(worst, static_cast<int>(f.ProcessFormattedRecords()));
  drain(f);
  send(f, "HOW_MANY_CLAIMS", "");
  if (o.report && worst < 3) send(f, "9", "1");
  // The check reads the file at out_dir/file_name and prints its line to standard error; it does
  // not change the exit status.
  if (o.check) klv::cli::check_after_run((std::filesystem::path(o.out_dir) / o.file_name).string(), std::cerr);
  return worst;
}
