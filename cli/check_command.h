// klv837p's checker commands: `klv837p check FILE...` and the check that
// follows `klv837p run`.
#pragma once

#include <iosfwd>
#include <string>

namespace klv::cli {

// `klv837p check FILE...` with the arguments after "check". Prints every
// problem, one a line, then a summary; returns 0 when every file is clean,
// 1 when a file has problems, 2 when a file cannot be read (or on a usage
// error).
int run_check_command(int argc, char** argv);

// Checks the 837 file `run` has just written and prints a one-line summary
// to `out`.
void check_after_run(const std::string& path, std::ostream& out);

}  // namespace klv::cli
