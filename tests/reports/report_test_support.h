// Helpers shared by the report tests: the data folder, running a report
// through the host messages, the report files and the PDF read back as text.
#pragma once

#include <algorithm>
#include <cmath>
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

// Words of one line, blanks between them collapsed: pdftotext -layout keeps
// the words and their order but not every run of blanks.
inline std::string words_of(const std::string& line) {
  std::string out;
  bool blank = true;
  for (char c : line) {
    if (c == ' ') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

inline std::string decode_entities(std::string s) {
  static const std::pair<const char*, char> kEntities[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&#39;", '\''}, {"&amp;", '&'}};
  for (const auto& [name, c] : kEntities) {
    for (std::size_t at = s.find(name); at != std::string::npos; at = s.find(name, at + 1))
      s.replace(at, std::string(name).size(), 1, c);
  }
  return s;
}

// The PDF rebuilt as a text report from the position of every word
// (`pdftotext -bbox`): column = (x - margin) / advance + 1, row = (y - margin)
// / line pitch, pages joined by form feeds. Exact only when every word sits
// on the 155-column grid of the fixed-pitch font.
inline std::string pdf_text_by_position(const std::filesystem::path& pdf, double margin,
                                        double advance, double pitch) {
  const std::string html = command_output("pdftotext -bbox '" + pdf.string() + "' -");
  std::string out;
  std::size_t page_at = 0;
  bool first_page = true;
  while ((page_at = html.find("<page ", page_at)) != std::string::npos) {
    const std::size_t page_end = std::min(html.find("</page>", page_at), html.size());
    std::vector<std::string> rows;
    for (std::size_t w = html.find("<word ", page_at); w < page_end; w = html.find("<word ", w + 1)) {
      auto attr = [&](const char* name) {
        return std::atof(html.c_str() + html.find(name, w) + std::string(name).size() + 2);
      };
      const auto col = static_cast<std::size_t>(std::lround((attr("xMin") - margin) / advance));
      const auto row = static_cast<std::size_t>(std::lround((attr("yMin") - margin) / pitch));
      const std::size_t open = html.find('>', w) + 1;
      const std::string word = decode_entities(html.substr(open, html.find("</word>", open) - open));
      if (rows.size() <= row) rows.resize(row + 1);
      if (rows[row].size() < col + word.size()) rows[row].resize(col + word.size(), ' ');
      rows[row].replace(col, word.size(), word);
    }
    if (!first_page) out += '\f';
    first_page = false;
    for (const std::string& r : rows) out += r + '\n';
    page_at = page_end;
  }
  return out;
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
