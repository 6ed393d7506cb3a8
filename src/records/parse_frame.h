// The frame every record parser shares: the record's fields as the host sent
// them, the copy of the mandatory fields and of the optional groups behind
// their count thresholds, the conversions that several kinds have in common
// (gender, always-empty field, NPI start date, country codes), the grid log
// and the punctuation clean-up. Private to the records folder.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/frame.h"
#include "records/records.h"

namespace klv::detail {

// Character positions and field counts of the host's texts are 16-bit.
inline constexpr std::size_t kMax16 = 32767;

// Throws Fault 6 (Overflow) when a 16-bit position cannot reach the end of text.
void require_16bit_length(std::string_view text);

// NPIs are sent only from this date on; before it every NPI field is emptied.
inline constexpr std::chrono::year_month_day kNpiStartDate{
    std::chrono::year{2007}, std::chrono::January, std::chrono::day{1}};

// Marks "no such field" in a RecordLayout.
inline constexpr std::size_t kNoField = static_cast<std::size_t>(-1);

// SplitFields without copying: the fields are views into source, which
// must outlive them. separator must not be empty.
void split_views(std::string_view source, std::vector<std::string_view>& fields,
                 std::string_view separator);

// One input record cut at "//". The fields are views into the record text,
// which must outlive this object (a parser's own argument does).
class RecordFields {
 public:
  explicit RecordFields(std::string_view sRec);
  // Index of the last field: what every optional group's threshold is tested on.
  std::size_t last_index() const { return fields_.size() - 1; }
  // Field i; Fault 9 (Subscript out of range) when the record does not reach it.
  std::string_view at(std::size_t i) const;

 private:
  std::vector<std::string_view> fields_;
};

// Fields first..last, read when the record's last field index exceeds
// `after`, else all set to `absent`. Once the threshold is passed every field
// of the group is required: a record that stops inside a group fails.
struct OptionalGroup {
  std::size_t first;
  std::size_t last;
  std::size_t after;
  std::string_view absent = {};
};

// An inclusive run of field numbers.
struct FieldRun {
  std::size_t first;
  std::size_t last;
};

// What the frame does for one record kind.
struct RecordLayout {
  std::size_t mandatory_last;                   // fields 0..mandatory_last are required
  std::span<const OptionalGroup> groups = {};   // in field order, behind the mandatory part
  std::span<const std::size_t> countries = {};  // converted with CountryCode
  std::span<const FieldRun> cleaned = {};       // punctuation clean-up at the end
  std::size_t gender_code = kNoField;           // not "F"/"M" becomes "U" ...
  std::size_t gender_text = kNoField;           // ... and this text "UNKNOWN"
  std::size_t always_empty = kNoField;          // read, then emptied
  std::size_t npi = kNoField;                   // emptied before the NPI start date
};

// Called right after member i got its value (and the layout's conversions),
// so a kind's own conversions also run in field order.
using FieldHook = std::function<void(std::size_t)>;

// Copies the mandatory fields and the optional groups of `layout` into
// members (member N = field N), converting each field as soon as it is set.
// A missing field throws Fault 9 and leaves the members behind it untouched.
void read_record(const RecordsRun& s, const RecordFields& in, std::span<std::string> members,
                 const RecordLayout& layout, const FieldHook& hook = {});

// Sets members run.first..run.last: from the record when `present`, else to
// `absent`; conversions as in read_record.
void read_run(const RecordsRun& s, const RecordFields& in, std::span<std::string> members,
              const RecordLayout& layout, FieldRun run, bool present, std::string_view absent,
              const FieldHook& hook = {});

// The gender rule: a code that is neither "F" nor "M" becomes "U", and the
// gender text (when the kind has one) "UNKNOWN".
void fix_gender(std::string& code, std::string* text);

// Empties npi when today is before the NPI start date.
void apply_npi_start_date(const RecordsRun& s, std::string& npi);

// Cleans the listed members of punctuation (standard keep list).
void DealWithPunctuation(std::span<std::string> members, std::span<const FieldRun> cleaned);

// The fields of one grid of fifteen identifier columns: "Field 01", then
// "Field 02" to "Field 05" from field02 on, "Field 06" to "Field 15" from
// field06 on.
struct GridColumns {
  std::size_t field01;
  std::size_t field02;
  std::size_t field06;
};

// One 80-character grid line: caption in columns 1-20, value from column 25.
std::string grid_line(std::string_view caption, std::string_view value);

// Logs the fifteen lines of one grid, captions prefix + "Field 01" ...
void log_grid_lines(RecordsRun& s, std::string_view prefix, std::span<const std::string> members,
                    GridColumns grid);

// An empty line, the heading, the fifteen grid lines and an empty line.
void log_grid(RecordsRun& s, std::string_view heading, std::span<const std::string> members,
              GridColumns grid);

// A kind whose parse is the frame alone: log its name, split, take the
// record only when its gating field (if any) is "1", read the layout, log
// the grid (if any), clean up.
struct RecordKind {
  std::string_view log_name;
  std::string_view caption;  // of the fault message
  RecordLayout layout;
  std::size_t gate = kNoField;
  std::string_view grid_heading = {};  // empty: no grid log
  GridColumns grid = {0, 0, 0};
};

// Parses sRec into members as `kind` says; 0, or 3 with the fault queued.
std::int16_t parse_record(RecordsRun& s, const std::string& sRec, std::span<std::string> members,
                          const RecordKind& kind);

// Runs a parser's body under its fault trap: any exception queues
// file + caption + number + description and gives 3.
template <class Body>
std::int16_t run_parser(RecordsRun& s, std::string_view caption, Body&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    return queue_fault(s, caption, e);
  }
}

// The charge's code-set decision: compacts the ICD-9 slots, chooses "9",
// "10" or (undecided, by the payer's ICD-10 readiness date) and fills the
// charge's diagnosis output members.
void SetChargeIcdVersion(RecordsRun& s, ChargeRecord& r);

}  // namespace klv::detail
