// klv837p check: runs the 837 checker over files and prints what it finds.
#include "cli/check_command.h"

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "check/check.h"

namespace klv::cli {
namespace {

// The usage text goes to stdout for --help (exit 0) and to stderr when no file is given (exit 2).
constexpr const char* kCheckUsage =
    "usage: klv837p check FILE...\n"
    "\n"
    "Checks each 837 Professional file against the 005010X222A1 implementation guide:\n"
    "envelopes and control counts, loops and segments in order, the HL hierarchy,\n"
    "elements (usage, type, length, codes, syntax notes) and the edits payers run\n"
    "(claim totals, diagnosis pointers, NPI check digits, dates ...). Prints each\n"
    "problem on a line (file, segment position, segment, loop, element, rule, claim),\n"
    "then a summary.\n"
    "Exit status: 0 clean, 1 problems found, 2 a file cannot be read or usage error.\n";

// Only 1 takes the singular: 0 gives "0 problems", 1 gives "1 problem".
std::string plural(std::uint64_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

// argv starts at the first file; the loop below treats argv[0] as a path.
int run_check_command(int argc, char** argv) {
  if (argc >= 1 && (std::string(argv[0]) == "--help" || std::string(argv[0]) == "-h")) {
    std::cout << kCheckUsage;
    return 0;
  }
  if (argc < 1) {
    std::cerr << kCheckUsage;
    return 2;
  }
  // Once a file cannot be read, the status stays 2. A file with problems sets 1 only while the
  // status is 0. So clean, then unreadable, then faulty files end with 2.
  int status = 0;
  check::Summary total;
  int files = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string path = argv[i];
    // Each problem is printed as the checker finds it, prefixed with the file's path.
    const auto sum = check::check_file(path, [&](const check::Problem& p) {
      std::cout << path << ": " << check::describe(p) << '\n';
    });
    if (!sum) {
      std::cerr << "klv837p: cannot read " << path << "\n";
      status = 2;
      continue;
    }
    // Files that cannot be read are left out of the count and the totals.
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

// With no callback, the checker only counts. A file that cannot be read is reported as not
// written.
void check_after_run(const std::string& path, std::ostream& out) {
  const std::string name = std::filesystem::path(path).filename().string();
  const auto sum = check::check_file(path, nullptr);
  if (!sum) {
    out << "check: " << name << " was not written\n";
    return;
  }
  out << "check: " << name << ": " << plural(sum->claims, "claim") << ", " << plural(sum->segments, "segment")
      << ", " << (sum->problems == 0 ? std::string("no problems") : plural(sum->problems, "problem") + " (klv837p check lists them)")
      << '\n';
}

}  // namespace klv::cli
