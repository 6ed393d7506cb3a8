// The text printer: the summary report as plain text with the page geometry
// of the printer it stands beside: the same lines on the same pages, blank
// lines kept, a form feed between pages. Kept beside the PDF and read by the
// golden tests. Bytes go out as the host sent them.
#include <cmath>

#include "frame/frame.h"
#include "reports/printer.h"

namespace klv::reports {
namespace {

class TextPrinter final : public Printer {
 public:
  TextPrinter(const std::filesystem::path& final_path, const PageGeometry& geometry)
      : file_(final_path), geometry_(geometry) {
    if (!(geometry_.line_height > 0)) throw Fault::invalid_call();
  }

  std::string device_name() const override { return file_.final_path().filename().string(); }
  const PageGeometry& geometry() const override { return geometry_; }
  double text_height(std::string_view) override { return geometry_.line_height; }

  void draw_text(double y, std::string_view line) override {
    // The row a print position falls on; text cannot go back up a page, so a
    // position above the last row written prints on the next one.
    const double r = std::floor(y / geometry_.line_height + 0.5);
    const std::int64_t row = r > static_cast<double>(rows_) ? static_cast<std::int64_t>(r) : rows_;
    std::string out(static_cast<std::size_t>(row - rows_), '\n');
    const std::size_t end = line.find_last_not_of(' ');
    if (end != std::string_view::npos) out += line.substr(0, end + 1);
    out += '\n';
    file_.write(out);
    rows_ = row + 1;
  }

  void new_page() override {
    file_.write("\f");
    rows_ = 0;
  }

  void end_document() override { file_.commit(); }
  void abort_document() noexcept override { file_.discard(); }

 private:
  AtomicFile file_;
  PageGeometry geometry_;
  std::int64_t rows_ = 0;  // rows written on the current page
};

}  // namespace

std::unique_ptr<Printer> make_text_printer(const std::filesystem::path& final_path,
                                           const PageGeometry& geometry) {
  return std::make_unique<TextPrinter>(final_path, geometry);
}

}  // namespace klv::reports
