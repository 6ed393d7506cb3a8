// The example hosts (examples/host.c through dlopen, examples/host.py through
// ctypes) drive the component through its C interface exactly as klv837p
// drives it: the same batch gives the same 837 file and log, byte for byte.
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace klv {
namespace {

constexpr const char* kNow = "2026-01-31T10:15:00";

const std::string kSampleBatch = std::string(KLV_SOURCE_DIR) + "/examples/sample-batch.txt";

struct Host {
  const char* name;
  std::string command;  // everything before the host's own arguments
};

std::vector<Host> example_hosts() {
  return {{"host.c", KLV_HOST_C},
          {"host.py", std::string(KLV_PYTHON) + " " + KLV_SOURCE_DIR + "/examples/host.py"}};
}

// Sanitized builds: python3 can load the component only with the sanitizer
// runtime preloaded, and its own allocations are no leaks of ours.
std::string python_environment() {
  return KLV_SANITIZER_RUNTIME[0]
             ? std::string("LD_PRELOAD=") + KLV_SANITIZER_RUNTIME + " ASAN_OPTIONS=detect_leaks=0 "
             : std::string();
}

test::CommandResult run_host(const Host& host, const std::string& args, const test::TempDir& dir) {
  const std::string env = std::string(host.name) == "host.py" ? python_environment() : "";
  return test::run_command(env + host.command + " " + args, dir.path());
}

// Runs klv837p and every example host on one batch, each into its own
// folder, and compares what they wrote.
void expect_hosts_match_klv837p(const std::string& batch, const std::string& file_name) {
  test::TempDir ref;
  const test::CommandResult cli = test::run_command(
      std::string(KLV_CLI) + " run " + batch + " --out " + ref.str() + " --now " + kNow,
      ref.path());
  const std::string expected_837 = test::read_file(ref.path() / file_name);
  const std::string expected_log = test::read_file(ref.path() / "KLV_ZAZAR_P5_Format.Log");
  ASSERT_FALSE(expected_log.empty()) << cli.err;

  std::string first_stderr;
  for (const Host& host : example_hosts()) {
    SCOPED_TRACE(host.name);
    test::TempDir out;
    const test::CommandResult r = run_host(
        host, std::string(KLV_COMPONENT) + " " + batch + " " + out.str() + " " + kNow, out);
    EXPECT_EQ(r.status, cli.status) << r.err;
    EXPECT_EQ(r.out,
              "component ZAZAR_P5 " KLV_VERSION "\nresult " + std::to_string(cli.status) + "\n");
    EXPECT_EQ(test::read_file(out.path() / file_name), expected_837);
    EXPECT_EQ(test::read_file(out.path() / "KLV_ZAZAR_P5_Format.Log"), expected_log);
    if (first_stderr.empty()) first_stderr = r.err;
    EXPECT_EQ(r.err, first_stderr) << "both hosts print the same queued messages";
  }
}

TEST(ExampleHosts, SampleBatchGivesKlv837psFileAndLog) {
  expect_hosts_match_klv837p(kSampleBatch, "sample-batch.837");
}

TEST(ExampleHosts, FatalFirstRecordStopsTheBatchLikeKlv837p) {
  test::TempDir dir;
  const auto batch = dir.path() / "fatal.txt";
  test::write_file(batch, "K0//K1//K2//123//K4//K5//K6//K7//K8//K9//2000\tX\n");
  expect_hosts_match_klv837p(batch.string(), "fatal.837");
}

TEST(ExampleHosts, UsageAndLoadErrorsExitTwo) {
  const std::string lib = KLV_COMPONENT;
  const struct {
    std::string args;
    std::string says;
  } cases[] = {
      {"", "usage: host"},
      {"/nonexistent/KLV_ZAZAR_P5_Format.so " + kSampleBatch + " out", "KLV_ZAZAR_P5_Format.so"},
      {lib + " /nonexistent/batch.txt out", "cannot open batch file /nonexistent/batch.txt"},
      {lib + " " + kSampleBatch + " out yesterday", "YYYY-MM-DDTHH:MM:SS"},
  };
  for (const Host& host : example_hosts()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(host.name) + " " + c.args);
      test::TempDir dir;
      const test::CommandResult r = run_host(host, c.args, dir);
      EXPECT_EQ(r.status, 2);
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
  }
}

}  // namespace
}  // namespace klv
