// Element rules: every element and component of a placed segment against
// its guide entry (usage, data type, length, codes), elements the guide
// does not use, the segment's syntax notes, and dates behind a D8 or RD8
// qualifier.
#include <algorithm>
#include <string>

#include "check/check_private.h"

namespace klv::check::detail {
namespace {

// Values longer than 40 characters are cut and shown with "..." inside the closing quote.
std::string quoted(std::string_view v) { return "\"" + std::string(v.substr(0, 40)) + (v.size() > 40 ? "...\"" : "\""); }

bool all_digits(std::string_view v) {
  return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digits a numeric value counts toward its length, or -1 when malformed.
int numeric_length(std::string_view v, bool decimal) {
  if (!v.empty() && v.front() == '-') v.remove_prefix(1);
  int digits = 0, points = 0;
  for (char c : v) {
    if (c >= '0' && c <= '9') ++digits;
    else if (c == '.' && decimal) ++points;
    else return -1;
  }
  return digits == 0 || points > 1 ? -1 : digits;
}

bool valid_time(std::string_view v) {
  // Accepts 4, 6, 7 or 8 digits. Only HH, MM and SS are range-checked, and the digits after SS are
  // not. For example "2360" fails on the minutes.
  if (!all_digits(v) || (v.size() != 4 && v.size() != 6 && v.size() != 7 && v.size() != 8)) return false;
  const int hh = (v[0] - '0') * 10 + (v[1] - '0');
  const int mm = (v[2] - '0') * 10 + (v[3] - '0');
  const int ss = v.size() >= 6 ? (v[4] - '0') * 10 + (v[5] - '0') : 0;
  return hh < 24 && mm < 60 && ss < 60;
}

std::string code_hint(const std::vector<std::string_view>& codes) {
  // Lists with more than 12 codes are left out of the message.
  if (codes.size() > 12) return "";
  std::string s = " (";
  for (std::size_t i = 0; i < codes.size(); ++i) s += (i ? " " : "") + std::string(codes[i]);
  return s + ")";
}

// The value's type, or the reason it breaks it.
std::string type_fault(const Element& e, std::string_view v) {
  switch (e.type) {
    case Type::N0:
    case Type::N2:
      return numeric_length(v, false) < 0 ? "is not a whole number" : "";
    case Type::Real:
      return numeric_length(v, true) < 0 ? "is not a decimal number" : "";
    case Type::DT:
      if (v.size() == 8 && valid_date(v)) return "";
      // A six-digit date is read as 20YYMMDD, so "240229" is checked as 20240229.
      if (v.size() == 6 && valid_date("20" + std::string(v))) return "";
      return "is not a valid date";
    case Type::TM:
      return valid_time(v) ? "" : "is not a valid time HHMM[SS]";
    default:
      // Every other type only has to keep each byte within 0x20 to 0x7e.
      for (char c : v) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f) return "holds a byte outside the X12 character set";
      }
      return "";
  }
}

// Where an element sits; its label is built only when a problem names it.
struct Where {
  std::string_view id;
  int position = 0;
  int component = 0;
  std::string label() const { return element_label(id, position, component); }
};

// The checks run in order and each of the first four ends at its own report. Length and the
// nine-digit rule can both report. An empty value reports only when required. ISA is exempt from
// the separator test.
void check_value(const Element& e, std::string_view v, char component_sep, const Where& where, Reporter& r) {
  if (v.empty()) {
    if (e.usage == Usage::required) r.report(Family::element, where.label(), std::string(e.name) + " is required but missing");
    return;
  }
  if (v.find(component_sep) != std::string_view::npos && where.id != "ISA") {
    r.report(Family::element, where.label(), quoted(v) + " holds the component separator but is not a composite");
    return;
  }
  // binary_search requires e.codes to be sorted.
  if (!e.codes.empty() && !std::binary_search(e.codes.begin(), e.codes.end(), v)) {
    r.report(Family::element, where.label(), std::string(e.name) + " " + quoted(v) + " is not a code the guide allows here" + code_hint(e.codes));
    return;
  }
  if (const std::string fault = type_fault(e, v); !fault.empty()) {
    r.report(Family::element, where.label(), std::string(e.name) + " " + quoted(v) + " " + fault);
    return;
  }
  const bool numeric = e.type == Type::N0 || e.type == Type::N2 || e.type == Type::Real;
  // Numeric types count digits only, so "-12.50" as Real has length 4 against min and max.
  const int length = numeric ? numeric_length(v, e.type == Type::Real) : static_cast<int>(v.size());
  if (length < e.min || length > e.max)
    r.report(Family::element, where.label(),
             std::string(e.name) + " " + quoted(v) + " has " + std::to_string(length) + " characters; the guide allows " +
                 std::to_string(e.min) + (e.min == e.max ? "" : " to " + std::to_string(e.max)));
  if (e.nine_digits && !(v.size() == 9 && all_digits(v)))
    r.report(Family::element, where.label(), std::string(e.name) + " " + quoted(v) + " must be nine digits");
}

// Splits the value on the separator, and n ends as the count of components present. For example
// "A:" gives two components, the second empty. Components after the last one present that are
// required are reported by the final loop.
void check_composite(const Element& e, std::string_view value, std::string_view id, char sep, Reporter& r) {
  if (value.empty()) {
    if (e.usage == Usage::required)
      r.report(Family::element, element_label(id, e.position), std::string(e.name) + " is required but missing");
    return;
  }
  int n = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = value.find(sep, start);
    const std::string_view part = value.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    ++n;
    const auto rule = std::find_if(e.components.begin(), e.components.end(), [n](const Element& c) { return c.position == n; });
    if (rule == e.components.end()) {
      // An extra component is reported only when it is non-empty.
      if (!part.empty()) r.report(Family::element, element_label(id, e.position, n), "component not used by the guide here");
    } else {
      check_value(*rule, part, sep, Where{id, e.position, n}, r);
    }
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  for (const Element& c : e.components)
    if (c.position > n && c.usage == Usage::required)
      r.report(Family::element, element_label(id, e.position, c.position), std::string(c.name) + " is required but missing");
}

// Kinds: P means all or none; R means at least one; C means if the first is present, then all; E
// means at most one; L means if the first is present, then at least one more. For example L over
// 1, 2 and 3 with only 1 present gives present 1, which is below 2, so it is broken.
void check_syntax(const Segment& rule, const RawSegment& seg, Reporter& r) {
  for (const SyntaxNote& note : rule.syntax) {
    int present = 0;
    for (int p : note.positions) present += !seg.element(static_cast<std::size_t>(p)).empty();
    const bool first = !seg.element(static_cast<std::size_t>(note.positions.front())).empty();
    const int all = static_cast<int>(note.positions.size());
    const bool broken = (note.kind == 'P' && present > 0 && present < all) || (note.kind == 'R' && present == 0) ||
                        (note.kind == 'C' && first && present < all) || (note.kind == 'E' && present > 1) ||
                        (note.kind == 'L' && first && present < 2);
    if (!broken) continue;
    std::string list;
    for (int p : note.positions) list += (list.empty() ? "" : ", ") + element_label(seg.id(), p);
    // head is the label of the note's first position, the text before the first comma.
    const std::string head = list.substr(0, list.find(','));
    std::string rule_text;
    switch (note.kind) {
      case 'P': rule_text = list + " must be present together"; break;
      case 'R': rule_text = "at least one of " + list + " is required"; break;
      case 'C': rule_text = "when " + head + " is present, so must be the rest of " + list; break;
      case 'E': rule_text = "only one of " + list + " may be present"; break;
      default: rule_text = "when " + head + " is present, one of the rest of " + list + " is required"; break;
    }
    r.report(Family::element, "", rule_text);
  }
}

// D8 (CCYYMMDD) and RD8 (CCYYMMDD-CCYYMMDD, in order) after a format qualifier.
void check_period(std::string_view format, std::string_view value, const Where& where, Reporter& r) {
  if (value.empty()) return;
  if (format == "D8" && !(value.size() == 8 && valid_date(value)))
    r.report(Family::payer, where.label(), quoted(value) + " is not a valid D8 date CCYYMMDD");
  if (format == "RD8") {
    const bool shaped = value.size() == 17 && value[8] == '-' && valid_date(value.substr(0, 8)) && valid_date(value.substr(9));
    if (!shaped) r.report(Family::payer, where.label(), quoted(value) + " is not a valid RD8 range CCYYMMDD-CCYYMMDD");
    else if (value.substr(0, 8) > value.substr(9)) r.report(Family::payer, where.label(), quoted(value) + " ends before it starts");
  }
}

}  // namespace

// Gregorian leap years: 2000 is a leap year and 1900 is not, so "19000229" fails and "20240229"
// passes.
bool valid_date(std::string_view v) {
  if (v.size() != 8 || !all_digits(v)) return false;
  const int y = std::stoi(std::string(v.substr(0, 4)));
  const int m = (v[4] - '0') * 10 + (v[5] - '0');
  const int d = (v[6] - '0') * 10 + (v[7] - '0');
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || d < 1) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

void check_elements(const Segment& rule, const RawSegment& seg, char component_sep, Reporter& r) {
  const std::string_view id = seg.id();
  auto next_rule = rule.elements.begin();
  // rule.elements must be sorted by position, because next_rule only moves forward. An empty
  // element with no rule is not reported.
  for (std::size_t p = 1; p < seg.elements.size(); ++p) {
    while (next_rule != rule.elements.end() && next_rule->position < static_cast<int>(p)) ++next_rule;
    const bool defined = next_rule != rule.elements.end() && next_rule->position == static_cast<int>(p);
    if (!defined && !seg.elements[p].empty())
      r.report(Family::element, element_label(id, static_cast<int>(p)), "element not used by the guide here");
  }
  // Every guide element is checked, including positions beyond what the segment holds.
  for (const Element& e : rule.elements) {
    const std::string_view value = seg.element(static_cast<std::size_t>(e.position));
    if (e.type == Type::Composite) {
      check_composite(e, value, id, component_sep, r);
      continue;
    }
    check_value(e, value, component_sep, Where{id, e.position, 0}, r);
    // The element after a D8 or RD8 qualifier is checked as the date or range it announces.
    if (e.is_date_qualifier)
      check_period(value, seg.element(static_cast<std::size_t>(e.position) + 1), Where{id, e.position + 1, 0}, r);
  }
  // More than one slot and an empty last one mean a separator just before the terminator. ISA is
  // excluded.
  if (id != "ISA" && seg.elements.size() > 1 && seg.elements.back().empty())
    r.report(Family::element, "", "segment ends with an empty element (a separator before the terminator)");
  check_syntax(rule, seg, r);
}

}  // namespace klv::check::detail
