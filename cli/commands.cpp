// The subcommands: "run" (format batch files) and "help", with their
// options, and the version text.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "cli/cli.h"
#include "klv/format_class.h"

namespace klv::cli {

namespace {

// "--now" takes the clock every date of the run comes from.
std::string check_now(const std::string& text) {
  // Returns an empty string when the text parses, which CLI11's Validator takes as success; any
  // other text becomes the error message shown for --now.
  if (parse_local_date_time(text)) return {};
  return "wants YYYY-MM-DDTHH:MM:SS, not " + text;
}

// hardware_concurrency may return 0, hence the floor of 1. The count is then capped at the number
// of batches, so 8 cores and 3 batches give 3 threads.
unsigned thread_count(const RunOptions& o, std::size_t batches) {
  unsigned n = o.jobs != 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::min<std::size_t>(n, batches));
}

// The exit status is the highest status of any batch, so one fatal batch (3) makes the whole run
// fatal; an empty list gives kDone.
int worst_status(const std::vector<BatchResult>& results) {
  int worst = kDone;
  for (const auto& r : results) worst = std::max(worst, r.status);
  return worst;
}

// Plans the batches, formats them with a progress line on a terminal, and
// prints the summary. The folder locks are held until the summary is out.
int run_command(RunOptions& o) {
  if (!o.now_text.empty()) o.now = parse_local_date_time(o.now_text);
  Console console(o.quiet, o.json);
  std::optional<BatchPlan> plan = plan_batches(o, console);
  if (!plan) return kRefused;
  // Timing starts after planning, so time spent waiting for a folder lock under --wait is not
  // counted in the elapsed seconds.
  const auto start = std::chrono::steady_clock::now();
  ProgressCounters counters;
  counters.total_bytes = plan->total_bytes;
  std::vector<BatchResult> results;
  {
    // The block ends the progress line before the summary is printed: its destructor joins the
    // drawing thread and erases the line. It draws only on a terminal, and never with --quiet.
    ProgressLine progress(console, counters, !o.quiet && isatty(STDERR_FILENO) != 0);
    results = run_batches(plan->jobs, o, console, counters, thread_count(o, plan->jobs.size()));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // `plan` still holds the folder locks here; they are released on return, after the summary has
  // been flushed.
  if (!o.quiet) print_summary(std::cout, results, seconds, o.json);
  std::cout.flush();
  return worst_status(results);
}

}  // namespace

std::string version_text() {
  Format_Class probe;
  probe.HereIsAMessage("VER", "");
  // Example: " 1//1.0.0//" has 11 characters, and substr(4, 5) drops the four-character prefix and
  // the two-character suffix, leaving "1.0.0". A reply of any other shape is shown as it came.
  std::string version = probe.GetAMessage(1);  // " 1//1.0.0//"
  if (version.size() > 5 && version.starts_with(" 1//") && version.ends_with("//"))
    version = version.substr(4, version.size() - 6);
  const std::string name(kComponentName);
  // Drops four characters in front and seven behind. The 19-character "KLV_ZAZAR_P5_Format" gives
  // substr(4, 8), "ZAZAR_P5"; a name of 11 characters or fewer is used whole.
  const std::string format_id = name.size() > 11 ? name.substr(4, name.size() - 11) : name;
  return "klv837p " + version + "\ncomponent " + name + ".so " + version + ", format id " + format_id;
}

Command add_run_command(CLI::App& app, RunOptions& o) {
  CLI::App* run = app.add_subcommand("run", "Format batch files into 837P files");
  run->add_option("BATCH", o.batches, "Batch files; several go each into DIR/<batch name>/")
      ->required();
  run->add_option("--out", o.out_dir, "Output folder, created when missing")
      ->required()
      ->type_name("DIR");
  run->add_option("--file", o.file_name, "837 file name (default: the batch's name with .837)")
      ->type_name("NAME");
  run->add_option("--dsn", o.dsn, "ODBC data source of the reference database")->type_name("NAME");
  run->add_option("--test-window", o.test_window, "Test claims window")->type_name("START//END");
  run->add_flag("--report", o.report, "Print the summary report (this deletes the log first)");
  // The leading "!" makes CLI11 store false in o.check when --no-check is given, so the check
  // stays on by default.
  run->add_flag("!--no-check", o.check, "Do not check the written 837 file");
  run->add_option("--printer", o.printer, "CUPS printer for the report")->type_name("NAME");
  run->add_option("--now", o.now_text, "Fix the clock, for reproducible output")
      ->type_name("YYYY-MM-DDTHH:MM:SS")
      ->check(CLI::Validator(check_now, "", "TIME"));
  run->add_option("--jobs", o.jobs, "Batches formatted at once (default: one per core)")
      ->type_name("N")
      ->check(CLI::Range(1u, 1024u));
  run->add_flag("--wait", o.wait, "Wait for another run that holds the output folder");
  CLI::Option* quiet = run->add_flag("--quiet", o.quiet, "Print nothing but errors");
  run->add_flag("--json", o.json, "Print the summary as one JSON object")->excludes(quiet);
  // The lambda refers to the options, so they must outlive the Command until its run is called
  // after parsing.
  return {run, [&o] { return run_command(o); }};
}

Command add_help_command(CLI::App& app) {
  CLI::App* help = app.add_subcommand("help", "Print this help and exit");
  // The option fills this string during parsing and the returned lambda reads it later. Sharing it
  // keeps it alive after this function returns.
  auto topic = std::make_shared<std::string>();
  help->add_option("COMMAND", *topic, "A subcommand to explain");
  return {help, [&app, topic]() -> int {
            if (topic->empty()) {
              std::cout << app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
              return kDone;
            }
            const auto subs = app.get_subcommands([&](CLI::App* a) { return a->get_name() == *topic; });
            if (subs.empty()) {
              std::cerr << "klv837p: there is no command " << *topic << "\n";
              return kRefused;
            }
            std::cout << subs.front()->help(app.get_name());
            return kDone;
          }};
}

}  // namespace klv::cli
