// Shared helpers for the tests: temporary folders, formatters on a fixed
// clock, reading files and draining the message queue.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "component/run_state.h"
#include "klv/format_class.h"

namespace klv::test {

// 2026-01-31 10:15:00, the clock of every test unless it says otherwise.
LocalDateTime fixed_time();

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// A formatter named like the shipped component, on the fixed clock.
std::unique_ptr<Format_Class> make_formatter(LocalDateTime at = fixed_time());

// A bare RunState with the shipped identity and the fixed clock.
std::unique_ptr<RunState> make_state(LocalDateTime at = fixed_time());

std::string read_file(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const std::string& content);

// A shell command's exit status (-1 when it did not exit) and what it wrote.
struct CommandResult {
  int status;
  std::string out;
  std::string err;
};

// Runs `command` with sh; its standard output and error go through files in
// `scratch`, which must exist.
CommandResult run_command(const std::string& command, const std::filesystem::path& scratch);

// Every queued message, as GetAMessage returns it, up to "END".
std::vector<std::string> messages(Format_Class& f);

// A record of n fields "F0//F1//...", with chosen fields set.
std::string record(std::size_t n, std::initializer_list<std::pair<std::size_t, std::string>> set = {});

// A key of 11 fields with record type `type` and key field 3 `control`.
std::string key(const std::string& type, const std::string& control = "123");

}  // namespace klv::test
