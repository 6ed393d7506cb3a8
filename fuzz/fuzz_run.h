// What both fuzzers share: a fresh folder per input, removed afterwards, and
// a formatter named like the shipped component on a fixed clock, writing
// into it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "klv/format_class.h"

namespace klv::fuzz {

class RunFolder {
 public:
  RunFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "klv-fuzz-XXXXXX").string();
    if (!mkdtemp(templ.data())) abort();
    path_ = templ;
  }
  ~RunFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A formatter writing `file` into folder, dated 2026-01-31 10:15:00.
inline std::unique_ptr<Format_Class> formatter(const RunFolder& folder, const std::string& file) {
  FormatOptions o;
  o.component_file = std::filesystem::path(KLV_BINARY_DIR) / "KLV_ZAZAR_P5_Format.so";
  LocalDateTime at;
  at.date = std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{1},
                                        std::chrono::day{31}};
  at.hour = 10;
  at.minute = 15;
  o.clock = fixed_clock(at);
  auto f = std::make_unique<Format_Class>(std::move(o));
  f->HereIsAMessage("1", folder.path().string());
  f->HereIsAMessage("2", file);
  return f;
}

}  // namespace klv::fuzz
