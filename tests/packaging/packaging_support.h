// What the installed tree's and the Debian package's tests share: a run of
// the sample batch by a given klv837p, and the build tree's own run, the
// reference the installed programs must match byte for byte.
#pragma once

#include <string>

#include "support/test_support.h"

namespace klv::test {

constexpr const char* kNow = "2026-01-31T10:15:00";

// Where a tree installed under a prefix keeps the example batch.
inline std::string installed_sample_batch(const std::filesystem::path& prefix) {
  return (prefix / KLV_INSTALL_DOCDIR / "examples/sample-batch.txt").string();
}

struct SampleRun {
  int status;
  std::string file_837;
};

// `klv837p run BATCH --out OUT --now kNow` with the given klv837p.
inline SampleRun sample_run(const std::string& klv837p, const std::string& batch,
                            const TempDir& out) {
  const CommandResult r =
      run_command(klv837p + " run " + batch + " --out " + out.str() + " --now " + kNow, out.path());
  return {r.status, read_file(out.path() / "sample-batch.837")};
}

// The build tree's klv837p on examples/sample-batch.txt.
inline SampleRun build_tree_sample_run() {
  TempDir out;
  return sample_run(KLV_CLI, std::string(KLV_SOURCE_DIR) + "/examples/sample-batch.txt", out);
}

}  // namespace klv::test
