// klv837p's checker commands: `klv837p check FILE...` and the check that
// follows `klv837p run`.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"

namespace klv::cli {

// `klv837p check FILE...`: prints every problem, one a line, then a summary;
// the command returns 0 when every file is clean, 1 when a file has
// problems, 2 when a file cannot be read.
Command add_check_command(CLI::App& app, std::vector<std::string>& files);

// Checks the 837 file `run` has just written: the one-line summary
// "check: NAME: C claims, S segments, no problems".
std::string check_after_run(const std::string& path);

}  // namespace klv::cli
