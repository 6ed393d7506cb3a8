// klv837p check: runs the 837 checker over files and prints what it finds.
#include "cli/check_command.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "check/check.h"

namespace klv::cli {
namespace {

constexpr const char* kCheckAbout =
    "Check 837P files against the 005010X222A1 implementation guide: envelopes and "
    "control counts, loops and segments in order, the HL hierarchy, elements (usage, "
    "type, length, codes, syntax notes) and the edits payers run (claim totals, "
    "diagnosis pointers, NPI check digits, dates ...). Prints each problem on a line, "
    "then a summary. Exit status: 0 clean, 1 problems found, 2 a file cannot be read.";

std::string plural(std::uint64_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

int check_files(const std::vector<std::string>& paths) {
  int status = 0;
  check::Summary total;
  int files = 0;
  for (const std::string& path : paths) {
    const auto sum = check::check_file(path, [&](const check::Problem& p) {
      std::cout << path << ": " << check::describe(p) << '\n';
    });
    if (!sum) {
      std::cerr << "klv837p: cannot read " << path << "\n";
      status = 2;
      continue;
    }
    ++files;
    total.claims += sum->claims;
    total.segments += sum->segments;
    total.problems += sum->problems;
    if (sum->problems > 0 && status == 0) status = 1;
  }
  std::cout << "checked " << plural(static_cast<std::uint64_t>(files), "file") << ": "
            << plural(total.claims, "claim") << ", " << plural(total.segments, "segment") << ", "
            << plural(total.problems, "problem") << '\n';
  return status;
}

}  // namespace

Command add_check_command(CLI::App& app, std::vector<std::string>& files) {
  CLI::App* check = app.add_subcommand("check", kCheckAbout);
  check->add_option("FILE", files, "837 files to check")->required();
  check->footer("See docs/checker.md.");
  return {check, [&files] { return check_files(files); }};
}

std::string check_after_run(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const auto sum = check::check_file(path, nullptr);
  if (!sum) return "check: " + name + " was not written";
  return "check: " + name + ": " + plural(sum->claims, "claim") + ", " + plural(sum->segments, "segment") +
         ", " +
         (sum->problems == 0 ? std::string("no problems")
                             : plural(sum->problems, "problem") + " (klv837p check lists them)");
}

}  // namespace klv::cli
