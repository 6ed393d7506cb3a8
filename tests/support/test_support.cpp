/*
 * Implements the shared test helpers: a fixed clock and component identity, a temporary folder,
 * file and shell plumbing, and builders of host-style input text. make_formatter and make_state
 * both point at the built component under KLV_BINARY_DIR and run on a fixed clock, so dated output
 * repeats from run to run. run_command needs an existing folder, such as a TempDir's, to capture
 * the streams.
 */
#include "support/test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace klv::test {

LocalDateTime fixed_time() { return *parse_local_date_time("2026-01-31T10:15:00"); }

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "klv-test-XXXXXX").string();
  // mkdtemp fills in the trailing XXXXXX in place, which is why the template is a mutable string
  // and the path is read back from it.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ec);
}

std::unique_ptr<Format_Class> make_formatter(LocalDateTime at) {
  FormatOptions o;
  o.component_file = std::filesystem::path(KLV_BINARY_DIR) / "KLV_ZAZAR_P5_Format.so";
  o.clock = fixed_clock(at);
  return std::make_unique<Format_Class>(std::move(o));
}

std::unique_ptr<RunState> make_state(LocalDateTime at) {
  return std::make_unique<RunState>(
      identity_from_path(std::filesystem::path(KLV_BINARY_DIR) / "KLV_ZAZAR_P5_Format.so"),
      fixed_clock(at));
}

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_file(const std::filesystem::path& p, const std::string& content) {
  std::ofstream out(p, std::ios::binary);
  out << content;
}

CommandResult run_command(const std::string& command, const std::filesystem::path& scratch) {
  const std::filesystem::path out = scratch / "command.stdout";
  const std::filesystem::path err = scratch / "command.stderr";
  // The parentheses make both redirections apply to the whole command, even one joined with ; or
  // &&.
  const std::string line = "(" + command + ") >'" + out.string() + "' 2>'" + err.string() + "'";
  const int rc = std::system(line.c_str());
  // A command that did not exit normally, such as one ended by a signal, reports -1 rather than a
  // status.
  CommandResult r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, read_file(out), read_file(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}

std::vector<std::string> messages(Format_Class& f) {
  std::vector<std::string> out;
  for (std::int32_t i = 1;; ++i) {
    std::string m = f.GetAMessage(i);
    if (m == "END") break;
    out.push_back(std::move(m));
  }
  return out;
}

std::string record(std::size_t n, std::initializer_list<std::pair<std::size_t, std::string>> set) {
  std::vector<std::string> f(n);
  for (std::size_t i = 0; i < n; ++i) f[i] = "F" + std::to_string(i);
  // at() throws for an index of n or more; record(3, {{1, "X"}}) gives "F0//X//F2".
  for (const auto& [i, v] : set) f.at(i) = v;
  std::string r;
  for (std::size_t i = 0; i < n; ++i) r += (i ? "//" : "") + f[i];
  return r;
}

std::string key(const std::string& type, const std::string& control) {
  // The control value lands in field 3 and the type in field 10; every other field holds a
  // placeholder.
  return "K0//K1//K2//" + control + "//K4//K5//K6//K7//K8//K9//" + type;
}

}  // namespace klv::test
