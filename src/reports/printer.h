// The printer layer of the summary report (private to src/reports).
//
// A Printer is a page device: it knows its name, its page, its unprintable
// margins and resolution, how high a line of text is, and it draws one line of
// text at a vertical position, starts pages and ends the document. The PDF,
// text and mirrored printers implement it.
//
// PrintJob holds the report's printing routines over one Printer: the line
// buffer, the print position, the page count, page breaks with the headings
// reprinted, rules, blank lines and the lines-left test. Page-break logic
// lives only here, never in a printer.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "reports/reports.h"

namespace klv::reports {

// Page size and print area, in points (1/72 inch); offsets in device pixels
// at the printer's resolution, as a printer driver reports them.
struct PageGeometry {
  double page_width = 792;   // landscape Letter, 11 in
  double page_height = 612;  // 8.5 in
  double offset_x_px = 18;   // unprintable left margin
  double offset_y_px = 18;   // unprintable top margin
  double dpi_x = 72;
  double dpi_y = 72;
  double line_height = 10;  // the text height of "H" in the report font

  double offset_x_in() const { return offset_x_px / dpi_x; }
  double offset_y_in() const { return offset_y_px / dpi_y; }
  // The print area leaves the same margin on the far sides.
  double printable_width() const { return page_width - 2 * offset_x_in() * 72; }
  double printable_height() const { return page_height - 2 * offset_y_in() * 72; }
};

class Printer {
 public:
  virtual ~Printer() = default;

  // The device name the report goes to (the CUPS destination, or the file).
  virtual std::string device_name() const = 0;
  virtual const PageGeometry& geometry() const = 0;
  // Height of one line of `sample` in the report font, in points.
  virtual double text_height(std::string_view sample) = 0;
  // Draws one line whose top is `y` points below the top of the print area.
  virtual void draw_text(double y, std::string_view text) = 0;
  virtual void new_page() = 0;
  // Completes the document and puts it in place. Throws Fault on failure.
  virtual void end_document() = 0;
  // Drops everything written so far; nothing is left behind.
  virtual void abort_document() noexcept = 0;
};

// Thrown once a report routine has queued its fault message: the routines
// above it stop without adding messages of their own. Not a std::exception on
// purpose, so the section handlers let it through.
struct ReportAborted {};

// The report's printing routines over one printer.
class PrintJob {
 public:
  using Headings = std::function<void(PrintJob&)>;

  PrintJob(ReportsRun& s, Printer& printer, int line_width, std::int16_t report_number,
           Headings headings);

  // Measures the unprintable margins in inches and marks the printer ready.
  void InitializePrinter();

  // Prints `line` (or the line buffer) as one line; with allow_new_page, a
  // line that would pass the bottom goes on a new page with headings. The
  // line buffer is reset to blanks afterwards.
  void PrintLine(std::string_view line, bool allow_new_page);
  void PrintLine(bool allow_new_page);

  // Places text in the line buffer at a 1-based column, or ending at one;
  // what passes the line width is cut.
  void put(int column, std::string_view text);
  void put_right(int last_column, std::string_view text);

  void print_rule(int width, char c);
  void print_blank_lines(int count);
  // Whole lines of text height left between the print position and the bottom.
  std::int32_t lines_left() const;
  // Print position: n lines and a quarter line above the bottom.
  void move_to_foot(int n);
  // Starts a page (the first page is the document's own); with `headings`,
  // the report headings are printed on it.
  void new_page(bool headings);

  std::int32_t page_number() const { return page_number_; }
  std::int16_t report_number() const { return report_number_; }
  int line_width() const { return line_width_; }
  double offset_x_in() const { return offset_x_in_; }
  double offset_y_in() const { return offset_y_in_; }
  bool printer_ready() const { return printer_ready_; }
  Printer& printer() { return printer_; }

 private:
  void reset_buffer() { buffer_.assign(static_cast<std::size_t>(line_width_), ' '); }

  ReportsRun& s_;
  Printer& printer_;
  int line_width_;
  std::int16_t report_number_;
  Headings headings_;
  std::string buffer_;
  double y_ = 0;
  double line_height_ = 0;
  // Pages are counted in 32 bits: a long batch never stops on an overflow.
  std::int32_t page_number_ = 0;
  double offset_x_in_ = 0;
  double offset_y_in_ = 0;
  bool printer_ready_ = false;
};

// A file written under a temporary name in its final folder and renamed over
// the final name only when complete, so an error never leaves half a file.
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path final_path);  // throws Fault 75
  ~AtomicFile();                                          // discards when not committed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  std::FILE* stream() { return file_; }
  void write(std::string_view bytes);  // throws Fault 75
  void commit();                       // flush, sync, rename; throws Fault 75
  void discard() noexcept;
  const std::filesystem::path& final_path() const { return final_; }

 private:
  std::filesystem::path final_;
  std::filesystem::path temp_;
  std::FILE* file_ = nullptr;
};

// The PDF printer: landscape Letter, "Courier New" 8 points through
// fontconfig (a metric-compatible font), drawn with pango on cairo.
// `title` and `created` go into the document's metadata.
std::unique_ptr<Printer> make_pdf_printer(const std::filesystem::path& final_path,
                                          const std::string& device_name, const std::string& title,
                                          const LocalDateTime& created);

// The text printer: one text line per printed line, blank lines kept, a form
// feed between pages; trailing blanks are dropped. Same page geometry as the
// printer it stands beside.
std::unique_ptr<Printer> make_text_printer(const std::filesystem::path& final_path,
                                           const PageGeometry& geometry);

// Sends every call to two printers; measures and names come from the first.
std::unique_ptr<Printer> make_mirror_printer(Printer& first, Printer& second);

// Host bytes (Windows-1252) as UTF-8 for drawing; control characters become
// blanks.
std::string cp1252_to_utf8(std::string_view text);

// Sends a finished PDF to a CUPS destination ("name" or "name/instance").
// Returns false with the reason when CUPS refuses it or is not running.
bool send_to_cups(const std::string& destination, const std::filesystem::path& pdf,
                  const std::string& title, std::string& error);

}  // namespace klv::reports
