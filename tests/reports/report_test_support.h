// Helpers shared by the report tests: the data folder, running a report
// through the host messages, the report files and the PDF read back as text.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace klv::test {

inline std::filesystem::path report_data(const std::string& name) {
  return std::filesystem::path(KLV_SOURCE_DIR) / "tests" / "reports" / "data" / name;
}

inline std::filesystem::path summary_pdf(const std::filesystem::path& dir) {
  return dir / "KLV_ZAZAR_P5_Format_Summary.pdf";
}
inline std::filesystem::path summary_txt(const std::filesystem::path& dir) {
  return dir / "KLV_ZAZAR_P5_Format_Summary.txt";
}

// Writes `content` into dir as the 837 file, points a fresh formatter at it
// and sends message "9" with `number`; returns the queued messages.
inline std::vector<std::string> run_report(const TempDir& dir, const std::string& content,
                                           const std::string& number = "1") {
  write_file(dir.path() / "claims.837", content);
  auto f = make_formatter();
  f->HereIsAMessage("1", dir.str());
  f->HereIsAMessage("2", "claims.837");
  f->HereIsAMessage("9", number);
  return messages(*f);
}

// Standard output of a command.
inline std::string command_output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  if (!pipe) return out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
  return out;
}

// `pdftotext -layout` of a PDF, and `pdfinfo`'s page count.
inline std::string pdf_text(const std::filesystem::path& pdf) {
  return command_output("pdftotext -layout '" + pdf.string() + "' -");
}
inline int pdf_pages(const std::filesystem::path& pdf) {
  const std::string info = command_output("pdfinfo '" + pdf.string() + "'");
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// Text split at line feeds (a final empty piece dropped), trailing blanks removed.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    out.push_back(line);
    start = end + 1;
  }
  return out;
}

// The names of the files in a folder, sorted.
inline std::vector<std::string> files_in(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace klv::test
