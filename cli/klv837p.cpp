// klv837p: a command-line billing host. It drives the component exactly as a
// billing host does: the configuration messages, one FormatRecord per batch
// record, ProcessEndOfFile, ProcessFormattedRecords, "HOW_MANY_CLAIMS" and,
// on request, the summary report. Every queued message goes to standard
// error as the host reads it; the exit status is the highest result.
//
// This file holds the command table: each subcommand adds its options to the
// parser and says what it does; a new subcommand is one more entry.
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/check_command.h"
#include "cli/cli.h"

namespace {

constexpr const char* kAbout =
    "klv837p formats billing batch files into ANSI X12 837 Professional files "
    "(005010X222A1), with a log and a summary report.";

constexpr const char* kFooter =
    "A batch file holds one record per line: the record key, a TAB, the record body;\n"
    "LF or CRLF line ends; blank lines and lines beginning with # are skipped.\n"
    "\n"
    "Exit status: 0 done; 1 done with messages (a record refused, a warning, a\n"
    "report or printer or database that failed, a batch with no records); 2 the\n"
    "run was refused before any record was read (usage, a batch list or output\n"
    "folder that cannot be used); 3 fatal (the formatter stopped, or a batch\n"
    "file could not be read to its end). With several batches, the worst one's.\n"
    "See docs/cli.md.";

// A parse error names what was wrong and exits 2; help and version go to
// standard output and exit 0. A first word that is no command is named.
int parse_failed(const CLI::App& app, const CLI::ParseError& e, int argc, char** argv) {
  if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
  std::cerr << "klv837p: ";
  if (app.get_subcommands().empty() && argc > 1 && argv[1][0] != '-')
    std::cerr << "there is no command " << argv[1] << "\n";
  else
    std::cerr << e.what() << "\n";
  std::cerr << "Run 'klv837p --help' for the usage.\n";
  return klv::cli::kRefused;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{kAbout, "klv837p"};
  app.footer(kFooter);
  app.set_help_flag("-h,--help", "Print this help and exit");
  app.set_version_flag("--version", std::function<std::string()>(klv::cli::version_text),
                       "Print the version and exit");
  app.require_subcommand(1);

  klv::cli::RunOptions run_options;
  std::vector<std::string> check_files;
  const klv::cli::Command commands[] = {
      klv::cli::add_run_command(app, run_options),
      klv::cli::add_check_command(app, check_files),
      klv::cli::add_help_command(app),
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return parse_failed(app, e, argc, argv);
  }
  for (const auto& c : commands)
    if (c.app->parsed()) return c.run();
  return klv::cli::kRefused;
}
