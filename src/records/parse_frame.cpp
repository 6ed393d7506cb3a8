// The parser frame shared by every record kind (see parse_frame.h).
#include "records/parse_frame.h"

#include <algorithm>
#include <string>

namespace klv::detail {

void require_16bit_length(std::string_view text) {
  // Texts up to 32767 characters pass and anything longer throws, so a 16-bit position can always
  // reach the last character.
  if (text.size() > kMax16) throw Fault::overflow();
}

RecordFields::RecordFields(std::string_view sRec) { split_views(sRec, fields_, "//"); }

std::string_view RecordFields::at(std::size_t i) const {
  // A field the record does not reach throws Fault 9 rather than reading past the split. This is
  // how a record that stops inside the mandatory part or inside an optional group fails.
  if (i >= fields_.size()) throw Fault::subscript();
  return fields_[i];
}

namespace {

// A layout that names a member beyond the record structure throws Fault 9 rather than writing
// outside the span.
std::string& member(std::span<std::string> members, std::size_t i) {
  if (i >= members.size()) throw Fault::subscript();
  return members[i];
}

bool listed(std::span<const std::size_t> fields, std::size_t i) {
  return std::find(fields.begin(), fields.end(), i) != fields.end();
}

// The layout's conversions of field i, right after it was set.
void convert(const RecordsRun& s, std::span<std::string> members, const RecordLayout& layout,
             std::size_t i) {
  // The conversions run in a fixed order: always-empty, NPI date, country code, then gender.
  std::string& value = member(members, i);
  if (i == layout.always_empty) value.clear();
  if (i == layout.npi) apply_npi_start_date(s, value);
  if (listed(layout.countries, i)) value = CountryCode(value);
  // The gender test runs once the gender text (or, without one, the code) is in.
  const std::size_t gender_done =
      layout.gender_text != kNoField ? layout.gender_text : layout.gender_code;
  // The gender rule fires on the later of the two gender fields, so both are already set. For
  // Patient (code 10, text 11) it runs when field 11 arrives.
  if (gender_done != kNoField && i == gender_done)
    fix_gender(member(members, layout.gender_code),
               layout.gender_text != kNoField ? &member(members, layout.gender_text) : nullptr);
}

}  // namespace

void read_run(const RecordsRun& s, const RecordFields& in, std::span<std::string> members,
              const RecordLayout& layout, FieldRun run, bool present, std::string_view absent,
              const FieldHook& hook) {
  for (std::size_t i = run.first; i <= run.last; ++i) {
    std::string& value = member(members, i);
    // An absent group still goes through convert and the hook, so a country field that was never
    // sent is passed to CountryCode as the absent value.
    if (present)
      value = in.at(i);
    else
      value = absent;
    convert(s, members, layout, i);
    if (hook) hook(i);
  }
}

void read_record(const RecordsRun& s, const RecordFields& in, std::span<std::string> members,
                 const RecordLayout& layout, const FieldHook& hook) {
  // The mandatory run is always read from the record. Any missing field in 0..mandatory_last
  // throws, and members behind it keep their old values.
  read_run(s, in, members, layout, {0, layout.mandatory_last}, true, {}, hook);
  for (const OptionalGroup& g : layout.groups)
    read_run(s, in, members, layout, {g.first, g.last}, in.last_index() > g.after, g.absent, hook);
}

void fix_gender(std::string& code, std::string* text) {
  // The comparison is exact, so "f", "m" and an empty code all become "U".
  if (code == "F" || code == "M") return;
  code = "U";
  if (text) *text = "UNKNOWN";
}

void apply_npi_start_date(const RecordsRun& s, std::string& npi) {
  if (kNpiStartDate > today(s)) npi.clear();
}

void DealWithPunctuation(std::span<std::string> members, std::span<const FieldRun> cleaned) {
  for (const FieldRun& run : cleaned)
    for (std::size_t i = run.first; i <= run.last; ++i) {
      std::string& value = member(members, i);
      value = SquashAllPunctuation(value, true, "", "");
    }
}

std::string grid_line(std::string_view caption, std::string_view value) {
  constexpr std::size_t kWidth = 80, kCaptionWidth = 20, kValueColumn = 24;
  // The line starts as 80 blanks, and both replacements keep that length.
  std::string line(kWidth, ' ');
  line.replace(0, std::min(caption.size(), kCaptionWidth), caption.substr(0, kCaptionWidth));
  // The value gets at most 56 characters (80 minus 24), so it never runs past column 80.
  const std::string_view shown = value.substr(0, kWidth - kValueColumn);
  line.replace(kValueColumn, shown.size(), shown);
  return line;
}

void log_grid_lines(RecordsRun& s, std::string_view prefix, std::span<const std::string> members,
                    GridColumns grid) {
  for (std::size_t column = 1; column <= 15; ++column) {
    // Columns map to fields like this, for the Insurance grid {2, 21, 38}: column 1 is field 2,
    // columns 2 to 5 are fields 21 to 24, and columns 6 to 15 are fields 38 to 47.
    const std::size_t field = column == 1   ? grid.field01
                              : column <= 5 ? grid.field02 + (column - 2)
                                            : grid.field06 + (column - 6);
    if (field >= members.size()) throw Fault::subscript();
    const std::string caption =
        std::string(prefix) + "Field " + (column < 10 ? "0" : "") + std::to_string(column);
    WriteToLog(s, grid_line(caption, members[field]));
  }
}

void log_grid(RecordsRun& s, std::string_view heading, std::span<const std::string> members,
              GridColumns grid) {
  WriteToLog(s, "");
  WriteToLog(s, heading);
  log_grid_lines(s, "", members, grid);
  WriteToLog(s, "");
}

std::int16_t parse_record(RecordsRun& s, const std::string& sRec, std::span<std::string> members,
                          const RecordKind& kind) {
  return run_parser(s, kind.caption, [&]() -> std::int16_t {
    WriteToLog(s, kind.log_name);
    const RecordFields in(sRec);
    // A record not meant for this charge leaves the structure as it was.
    if (kind.gate != kNoField && in.at(kind.gate) != "1") return 0;
    read_record(s, in, members, kind.layout);
    // The grid is logged before the punctuation clean-up, so the log shows the values as sent.
    if (!kind.grid_heading.empty()) log_grid(s, kind.grid_heading, members, kind.grid);
    DealWithPunctuation(members, kind.layout.cleaned);
    return 0;
  });
}

}  // namespace klv::detail
