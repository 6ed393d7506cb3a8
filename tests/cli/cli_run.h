// Running klv837p from the tests: the exit status, standard output and
// standard error of one run, and the golden batches the runs format.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "support/test_support.h"

namespace klv::test {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs "ENV klv837p ARGS" through the shell in `dir`; its output goes to
// files there. ENV sets variables for this run ("NAME=value ...").
inline CliRun run_klv837p(const std::string& args, const std::filesystem::path& dir,
                          const std::string& env = "") {
  const std::filesystem::path out = dir / "stdout.txt";
  const std::filesystem::path err = dir / "stderr.txt";
  const std::string cmd = "cd " + dir.string() + " && " + env + " " + KLV_CLI + " " + args + " >" +
                          out.string() + " 2>" + err.string();
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, read_file(out), read_file(err)};
}

inline std::filesystem::path golden_batch(const std::string& name) {
  return std::filesystem::path(KLV_SOURCE_DIR) / "tests/golden" / name / "batch.txt";
}

// Every file under `dir` (relative path, contents), for comparing two trees.
inline std::map<std::string, std::string> tree(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[std::filesystem::relative(e.path(), dir).string()] = read_file(e.path());
  return files;
}

}  // namespace klv::test
