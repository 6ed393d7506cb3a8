// The console the batch threads share: each line goes out whole under one
// lock, so messages of batches formatted at once never cut each other, and
// a progress line on a terminal is erased before any other line is printed.
#include <cstdio>
#include <string>

#include "cli/cli.h"

namespace klv::cli {

namespace {

// " 1//text//": a warning; " 3//text//": an error.
bool is_warning(std::string_view text) { return text.starts_with(" 1//"); }

void put_line(std::string_view prefix, std::string_view text) {
  std::string line;
  line.reserve(prefix.size() + text.size() + 1);
  line.append(prefix).append(text).push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

Console::Console(bool quiet, bool json) : quiet_(quiet), json_(json) {}

void Console::clear_status() {
  if (!status_shown_) return;
  std::fputs("\r\033[K", stderr);
  status_shown_ = false;
}

void Console::message(std::string_view label, std::string_view text) {
  if (quiet_ && is_warning(text)) return;
  std::lock_guard lock(mutex_);
  clear_status();
  if (label.empty()) {
    put_line("", text);
  } else {
    put_line(std::string(label) + ":", text);
  }
}

void Console::error(std::string_view text) {
  std::lock_guard lock(mutex_);
  clear_status();
  put_line("klv837p: ", text);
}

void Console::note(std::string_view text) {
  if (quiet_) return;
  error(text);
}

void Console::status(std::string_view text) {
  std::lock_guard lock(mutex_);
  clear_status();
  if (text.empty()) return;
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
  status_shown_ = true;
}

}  // namespace klv::cli
