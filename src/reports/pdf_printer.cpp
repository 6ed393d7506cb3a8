// The PDF printer: the summary report on landscape Letter pages in
// "Courier New" 8 points (fontconfig gives its metric-compatible font), drawn
// with pango on a cairo PDF surface. The document is streamed into a
// temporary file and renamed into place only when it is complete.
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <fmt/format.h>

#include "frame/frame.h"
#include "reports/printer.h"

namespace klv::reports {
namespace {

// The report font; the alternatives keep it fixed-pitch where the first
// family is not installed.
constexpr const char* kFont = "Courier New,Liberation Mono,monospace 8";

// A printer's unprintable margin: a quarter inch at 72 pixels per inch, so
// the PDF lays out like the printed page.
constexpr double kOffsetPx = 18;
constexpr double kDpi = 72;

cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
  std::FILE* f = static_cast<std::FILE*>(closure);
  if (length > 0 && std::fwrite(data, 1, length, f) != length) return CAIRO_STATUS_WRITE_ERROR;
  return CAIRO_STATUS_SUCCESS;
}

Fault drawing_fault(cairo_status_t status) {
  if (status == CAIRO_STATUS_WRITE_ERROR) return Fault::path_access();
  if (status == CAIRO_STATUS_NO_MEMORY) return Fault{7, "Out of memory"};
  return Fault{5, std::string("Invalid procedure call or argument: ") + cairo_status_to_string(status)};
}

class PdfPrinter final : public Printer {
 public:
  PdfPrinter(const std::filesystem::path& final_path, std::string device_name,
             const std::string& title, const LocalDateTime& created)
      : file_(final_path), device_name_(std::move(device_name)) {
    try {
      open(title, created);
    } catch (...) {
      release();
      throw;
    }
  }

  ~PdfPrinter() override {
    release();
    file_.discard();
  }

  std::string device_name() const override { return device_name_; }
  const PageGeometry& geometry() const override { return geometry_; }

  double text_height(std::string_view sample) override {
    ensure_open();
    const std::string text = cp1252_to_utf8(sample);
    pango_layout_set_text(layout_, text.c_str(), static_cast<int>(text.size()));
    PangoRectangle logical{};
    pango_layout_get_extents(layout_, nullptr, &logical);
    return static_cast<double>(logical.height) / PANGO_SCALE;
  }

  void draw_text(double y, std::string_view line) override {
    ensure_open();
    const std::string text = cp1252_to_utf8(line);
    if (text.find_first_not_of(' ') == std::string::npos) return;  // nothing to ink
    pango_layout_set_text(layout_, text.c_str(), static_cast<int>(text.size()));
    cairo_move_to(cr_, geometry_.offset_x_px / kDpi * 72, geometry_.offset_y_px / kDpi * 72 + y);
    pango_cairo_show_layout(cr_, layout_);
    check(cairo_status(cr_));
  }

  void new_page() override {
    ensure_open();
    cairo_show_page(cr_);
    check(cairo_status(cr_));
  }

  void end_document() override {
    ensure_open();
    cairo_surface_t* surface = surface_;
    cairo_surface_reference(surface);
    release();
    // Finishing writes the last page and the trailer through the stream.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    check(status);
    file_.commit();
  }

  void abort_document() noexcept override {
    release();
    file_.discard();
  }

 private:
  void open(const std::string& title, const LocalDateTime& created) {
    geometry_.offset_x_px = kOffsetPx;
    geometry_.offset_y_px = kOffsetPx;
    geometry_.dpi_x = kDpi;
    geometry_.dpi_y = kDpi;
    surface_ = cairo_pdf_surface_create_for_stream(write_to_file, file_.stream(),
                                                   geometry_.page_width, geometry_.page_height);
    check(cairo_surface_status(surface_));
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "KLV_ZAZAR_P5_Format");
    // The run's own clock, so the same batch gives the same document.
    const std::string date = fmt::format(
        "{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(created.date.year()),
        static_cast<unsigned>(created.date.month()), static_cast<unsigned>(created.date.day()),
        created.hour, created.minute, created.second);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
    cr_ = cairo_create(surface_);
    check(cairo_status(cr_));

    // Pango lays text out for a 72-dpi device with unrounded glyph positions;
    // anything else makes a 155-column line wider than the page allows.
    context_ = pango_cairo_create_context(cr_);
    pango_cairo_context_set_resolution(context_, kDpi);
    pango_context_set_round_glyph_positions(context_, FALSE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    layout_ = pango_layout_new(context_);
    PangoFontDescription* font = pango_font_description_from_string(kFont);
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);
    geometry_.line_height = text_height("H");
  }

  // Drawing after the document was ended or dropped is a caller's error.
  void ensure_open() const {
    if (!cr_) throw Fault::invalid_call();
  }

  static void check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) throw drawing_fault(status);
  }

  void release() noexcept {
    if (layout_) g_object_unref(layout_);
    if (context_) g_object_unref(context_);
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    layout_ = nullptr;
    context_ = nullptr;
    cr_ = nullptr;
    surface_ = nullptr;
  }

  AtomicFile file_;
  std::string device_name_;
  PageGeometry geometry_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  PangoContext* context_ = nullptr;
  PangoLayout* layout_ = nullptr;
};

}  // namespace

std::unique_ptr<Printer> make_pdf_printer(const std::filesystem::path& final_path,
                                          const std::string& device_name, const std::string& title,
                                          const LocalDateTime& created) {
  return std::make_unique<PdfPrinter>(final_path, device_name, title, created);
}

}  // namespace klv::reports
