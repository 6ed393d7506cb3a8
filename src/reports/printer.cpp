// The report's printing routines (line buffer, page breaks, headings on every
// new page), the all-or-nothing output file the printers write through, and
// the printer that mirrors the report into two documents.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <string>

#include "frame/frame.h"
#include "reports/printer.h"

namespace klv::reports {

// ---- printing routines -------------------------------------------------------

PrintJob::PrintJob(ReportsRun& s, Printer& printer, int line_width, std::int16_t report_number,
                   Headings headings)
    : s_(s),
      printer_(printer),
      line_width_(std::max(line_width, 1)),
      report_number_(report_number),
      headings_(std::move(headings)) {
  // The buffer starts as line_width_ blanks, and line_width_ is at least 1, so column 1 always
  // fits.
  reset_buffer();
}

void PrintJob::InitializePrinter() {
  try {
    const PageGeometry& g = printer_.geometry();
    // A zero resolution would divide by zero just below, so it is reported as a bad call under
    // this routine's caption.
    if (g.dpi_x <= 0 || g.dpi_y <= 0) throw Fault::invalid_call();
    offset_x_in_ = g.offset_x_px / g.dpi_x;
    offset_y_in_ = g.offset_y_px / g.dpi_y;
    line_height_ = printer_.text_height("H");
    // A line taller than the print area could never fit on a page; the negated test also rejects a
    // NaN height.
    if (!(line_height_ > 0) || line_height_ > g.printable_height()) throw Fault::invalid_call();
    printer_ready_ = true;
  } catch (const std::exception& e) {
    queue_fault(s_, " InitializePrinter() Error:", e);
    throw ReportAborted{};
  }
}

void PrintJob::PrintLine(bool allow_new_page) {
  // A copy is needed because new_page and the headings refill buffer_ before the line is drawn.
  const std::string line = buffer_;
  PrintLine(line, allow_new_page);
}

void PrintJob::PrintLine(std::string_view line, bool allow_new_page) {
  try {
    // The first line of the document opens its first page, headings first.
    if (page_number_ == 0) new_page(true);
    // Example: a 612-point page with 18-pixel margins at 72 dpi leaves 576 points; with 10-point
    // lines, a line at y_ 570 would end at 580, so a new page starts first.
    if (allow_new_page && y_ + line_height_ > printer_.geometry().printable_height())
      new_page(true);
    printer_.draw_text(y_, line);
    y_ += line_height_;
    reset_buffer();
  } catch (const ReportAborted&) {
    // The headings' fault was already queued, so it passes on without a second message.
    throw;
  } catch (const std::exception& e) {
    queue_fault(s_, " PrintLine() Error:", e);
    throw ReportAborted{};
  }
}

void PrintJob::put(int column, std::string_view text) {
  if (column < 1) column = 1;
  const auto start = static_cast<std::size_t>(column - 1);
  // Columns past the line width are dropped, and text is cut at the buffer end, so the buffer
  // length never changes.
  if (start >= buffer_.size()) return;
  const std::size_t n = std::min(text.size(), buffer_.size() - start);
  buffer_.replace(start, n, text.substr(0, n));
}

void PrintJob::put_right(int last_column, std::string_view text) {
  const int start = last_column - static_cast<int>(text.size()) + 1;
  // Example: "12345" ending at column 10 starts at 6. Twelve characters ending at 10 give start
  // -1, so the first two are dropped and the rest still ends at column 10.
  put(start, start < 1 ? text.substr(static_cast<std::size_t>(1 - start)) : text);
}

void PrintJob::print_rule(int width, char c) {
  PrintLine(std::string(static_cast<std::size_t>(std::max(width, 0)), c), true);
}

void PrintJob::print_blank_lines(int count) {
  for (int i = 0; i < count; ++i) PrintLine(std::string_view{}, true);
}

std::int32_t PrintJob::lines_left() const {
  if (!(line_height_ > 0)) return 0;
  const double left = (printer_.geometry().printable_height() - y_) / line_height_;
  // The epsilon keeps an exact fit such as 2.9999999 lines counted as 3.
  return left > 0 ? static_cast<std::int32_t>(std::floor(left + 1e-9)) : 0;
}

void PrintJob::move_to_foot(int n) {
  // Example: 576 points high with 10-point lines and n 2 gives y_ 553.5. A page too short for that
  // puts the position at the top.
  y_ = printer_.geometry().printable_height() - (std::max(n, 0) + 0.25) * line_height_;
  if (y_ < 0) y_ = 0;
}

void PrintJob::new_page(bool headings) {
  // The first page is the document's own, so only later pages ask the printer for a page break.
  if (page_number_ > 0) printer_.new_page();
  if (page_number_ == INT32_MAX) throw Fault::overflow();
  ++page_number_;
  y_ = 0;
  reset_buffer();
  // The headings print through PrintLine with y_ already back at the top and page_number_ already
  // counted.
  if (headings && headings_) headings_(*this);
}

// ---- all-or-nothing file -------------------------------------------------------

AtomicFile::AtomicFile(std::filesystem::path final_path) : final_(std::move(final_path)) {
  // A fresh name beside the final one (same file system, so rename is
  // atomic), created with the usual permissions under the process umask.
  static std::atomic<unsigned> counter{0};
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp_ = final_.string() + ".part-" + std::to_string(getpid()) + "-" +
            std::to_string(counter.fetch_add(1));
    // O_EXCL fails with EEXIST on a name already in use, which moves on to the next counter value;
    // any other error stops at once.
    fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    temp_.clear();
    throw Fault::path_access();
  }
  file_ = fdopen(fd, "wb");
  // On failure the descriptor is closed and the empty temporary removed, so nothing is left
  // behind.
  if (!file_) {
    ::close(fd);
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
    temp_.clear();
    throw Fault::path_access();
  }
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::write(std::string_view bytes) {
  if (!file_) throw Fault::path_access();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    throw Fault::path_access();
}

void AtomicFile::commit() {
  if (!file_) throw Fault::path_access();
  std::FILE* f = file_;
  // Cleared first, so a later discard or the destructor never closes the stream a second time.
  file_ = nullptr;
  // Each step runs even after an earlier one failed, so the stream is always closed; any failure
  // removes the temporary.
  bool ok = std::fflush(f) == 0 && !std::ferror(f);
  ok = fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;  // closed once, whatever happened before
  std::error_code ec;
  // Renaming only after the sync means the final name holds either what was there before or the
  // complete new file.
  if (ok) std::filesystem::rename(temp_, final_, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp_, ec);
    temp_.clear();
    throw Fault::path_access();
  }
  temp_.clear();
}

void AtomicFile::discard() noexcept {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
    temp_.clear();
  }
}

// ---- mirror ----------------------------------------------------------------------

namespace {

class MirrorPrinter final : public Printer {
 public:
  MirrorPrinter(Printer& first, Printer& second) : first_(first), second_(second) {}

  std::string device_name() const override { return first_.device_name(); }
  const PageGeometry& geometry() const override { return first_.geometry(); }
  double text_height(std::string_view sample) override { return first_.text_height(sample); }
  void draw_text(double y, std::string_view text) override {
    first_.draw_text(y, text);
    second_.draw_text(y, text);
  }
  void new_page() override {
    first_.new_page();
    second_.new_page();
  }
  void end_document() override {
    try {
      // The second document ends first; if that fails, the first is dropped too, so the first
      // never appears without the second.
      second_.end_document();
    } catch (...) {
      first_.abort_document();
      throw;
    }
    first_.end_document();
  }
  void abort_document() noexcept override {
    first_.abort_document();
    second_.abort_document();
  }

 private:
  Printer& first_;
  Printer& second_;
};

}  // namespace

std::unique_ptr<Printer> make_mirror_printer(Printer& first, Printer& second) {
  return std::make_unique<MirrorPrinter>(first, second);
}

// ---- text conversion -------------------------------------------------------------

std::string cp1252_to_utf8(std::string_view text) {
  // 0x80-0x9F of Windows-1252; 0 marks the five unassigned codes.
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    char32_t cp = b;
    // Control bytes become blanks, a zero in the table becomes '?', and bytes 0xA0 to 0xFF keep
    // their own value as the code point.
    if (b < 0x20 || b == 0x7F) cp = ' ';
    else if (b >= 0x80 && b < 0xA0) cp = kHigh[b - 0x80] ? kHigh[b - 0x80] : U'?';
    // Every code point here is below 0x10000, so three UTF-8 bytes are enough. Example: 0xE9
    // becomes C3 A9.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace klv::reports
