// What an element may hold in the 837: only characters of the guide's basic
// and extended character sets (the printable ASCII bytes; control bytes such
// as a CR or LF inside a host value, and bytes from 0x80 up, never reach the
// file), and at most the guide's maximum length for its alphanumeric
// elements. Every segment passes through FitSegmentToGuide on its way out.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/frame.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

// The maximum length of an alphanumeric element (component 0) or of a
// component of a composite element, by segment id; sorted by segment id.
// Control numbers and hierarchical numbers are not listed: they are made
// here, never taken from the host.
struct ElementLimit {
  std::string_view segment;
  std::uint8_t element;
  std::uint8_t component;
  std::uint16_t max;
};

constexpr ElementLimit kLimits[] = {
    {"CLM", 1, 0, 38}, {"CLM", 5, 1, 2}, {"CN1", 4, 0, 50}, {"CN1", 6, 0, 30}, {"CR1", 9, 0, 80},
    {"CR1", 10, 0, 80}, {"CR2", 10, 0, 80}, {"CR2", 11, 0, 80}, {"DMG", 2, 0, 35},
    {"DTP", 3, 0, 35}, {"FRM", 1, 0, 20}, {"FRM", 3, 0, 50}, {"GS", 2, 0, 15}, {"GS", 3, 0, 15},
    {"HCP", 4, 0, 50}, {"HCP", 6, 0, 50}, {"HCP", 10, 0, 48}, {"HI", 1, 2, 30}, {"HI", 2, 2, 30},
    {"HI", 3, 2, 30}, {"HI", 4, 2, 30}, {"HI", 5, 2, 30}, {"HI", 6, 2, 30}, {"HI", 7, 2, 30},
    {"HI", 8, 2, 30}, {"HI", 9, 2, 30}, {"HI", 10, 2, 30}, {"HI", 11, 2, 30}, {"HI", 12, 2, 30},
    {"K3", 1, 0, 80}, {"LIN", 3, 0, 48}, {"LQ", 2, 0, 30}, {"MOA", 3, 0, 50}, {"MOA", 4, 0, 50},
    {"MOA", 5, 0, 50}, {"MOA", 6, 0, 50}, {"MOA", 7, 0, 50}, {"N3", 1, 0, 55}, {"N3", 2, 0, 55},
    {"N4", 1, 0, 30}, {"NM1", 3, 0, 60}, {"NM1", 4, 0, 35}, {"NM1", 5, 0, 25}, {"NM1", 7, 0, 10},
    {"NM1", 9, 0, 80}, {"NTE", 2, 0, 80}, {"PAT", 6, 0, 35}, {"PER", 2, 0, 60},
    {"PER", 4, 0, 256}, {"PER", 6, 0, 256}, {"PER", 8, 0, 256}, {"PRV", 3, 0, 50},
    {"PS1", 1, 0, 50}, {"PWK", 6, 0, 80}, {"REF", 2, 0, 50}, {"REF", 4, 2, 50}, {"SBR", 3, 0, 50},
    {"SBR", 4, 0, 60}, {"SV1", 1, 2, 48}, {"SV1", 1, 3, 2}, {"SV1", 1, 4, 2}, {"SV1", 1, 5, 2},
    {"SV1", 1, 6, 2}, {"SV1", 1, 7, 80}, {"SV1", 5, 0, 2}, {"SV5", 1, 2, 48}, {"SVD", 1, 0, 80},
    {"SVD", 3, 2, 48}, {"SVD", 3, 3, 2}, {"SVD", 3, 4, 2}, {"SVD", 3, 5, 2}, {"SVD", 3, 6, 2},
    {"SVD", 3, 7, 80}
};

// Codes of one or two characters are never cut: a cut code is another code.
constexpr std::uint16_t kLongestCode = 2;

std::span<const ElementLimit> limits_of(std::string_view segment_id) {
  const auto [first, last] = std::equal_range(
      std::begin(kLimits), std::end(kLimits), ElementLimit{segment_id, 0, 0, 0},
      [](const ElementLimit& a, const ElementLimit& b) { return a.segment < b.segment; });
  return {first, last};
}

const ElementLimit* limit_of(std::span<const ElementLimit> limits, std::size_t element,
                             std::size_t component) {
  for (const ElementLimit& l : limits)
    if (l.element == element && l.component == component) return &l;
  return nullptr;
}

bool composite(std::span<const ElementLimit> limits, std::size_t element) {
  return std::any_of(limits.begin(), limits.end(), [&](const ElementLimit& l) {
    return l.element == element && l.component > 0;
  });
}

// "NM103", "SV101-07": how the guide names an element or component.
std::string element_name(const ElementLimit& l) {
  std::string name =
      std::string(l.segment) + (l.element < 10 ? "0" : "") + std::to_string(l.element);
  if (l.component > 0) name += (l.component < 10 ? "-0" : "-") + std::to_string(l.component);
  return name;
}

// Calls visit(element, component, value) for every value of segment after
// its id, in order; component is 0 for a simple element and 1, 2, ... for
// the parts of a composite one. visit returns false to stop.
template <class Visit>
void for_each_value(std::string_view segment, std::span<const ElementLimit> limits, Visit&& visit) {
  std::size_t at = segment.find('*');
  for (std::size_t e = 1; at != std::string_view::npos; ++e) {
    const std::size_t end = segment.find('*', at + 1);
    const std::string_view value =
        segment.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
    at = end;
    if (!composite(limits, e)) {
      if (!visit(e, std::size_t{0}, value)) return;
      continue;
    }
    std::size_t from = 0;
    for (std::size_t c = 1;; ++c) {
      const std::size_t colon = value.find(':', from);
      if (!visit(e, c, value.substr(from, colon == std::string_view::npos ? colon : colon - from)))
        return;
      if (colon == std::string_view::npos) break;
      from = colon + 1;
    }
  }
}

bool cuttable(const ElementLimit* l, std::string_view value) {
  return l && value.size() > l->max && l->max > kLongestCode;
}

bool over_length(const ElementLimit* l, std::string_view value) {
  return l && value.size() > l->max;
}

// One value checked against its limit: cut and logged when longer (codes
// are kept whole and the claim is warned about).
std::string fitted(WriterRun& s, std::string_view value, const ElementLimit* l) {
  if (!over_length(l, value)) return std::string(value);
  const std::string name = element_name(*l);
  if (!cuttable(l, value)) {
    const std::string why = name + " " + std::string(value) + " is longer than the " +
                            std::to_string(l->max) + " characters the guide allows";
    if (!s.x12.claim_closed) warn_claim(s, why);
    else write_log_items(s, {"WARNING", why});
    return std::string(value);
  }
  std::string cut_value = rtrim(value.substr(0, l->max));
  log_element_cut(s, name, l->max, value, cut_value);
  return cut_value;
}

// The values of segment cut to their maximum lengths (rebuilt only when one
// is too long).
void fit_lengths(WriterRun& s, std::string& segment) {
  const std::string_view id = std::string_view(segment).substr(0, segment.find('*'));
  const std::span<const ElementLimit> limits = limits_of(id);
  if (limits.empty()) return;
  bool over = false;
  for_each_value(segment, limits, [&](std::size_t e, std::size_t c, std::string_view value) {
    over = over_length(limit_of(limits, e, c), value);
    return !over;
  });
  if (!over) return;
  std::string out(id);
  for_each_value(segment, limits, [&](std::size_t e, std::size_t c, std::string_view value) {
    out += c > 1 ? ':' : '*';
    out += fitted(s, value, limit_of(limits, e, c));
    return true;
  });
  segment = std::move(out);
}

}  // namespace

void log_element_cut(WriterRun& s, std::string_view name, std::size_t max, std::string_view was,
                     std::string_view now) {
  write_log_items(s, {std::string(name) + " cut to " + std::to_string(max) +
                      " characters, the guide's maximum: " + std::string(was) + " became " +
                      std::string(now)});
}

bool in_character_set(char c) { return c >= ' ' && c <= '~'; }

void FitSegmentToGuide(WriterRun& s, std::string& segment) {
  const auto outside = [](char c) { return !in_character_set(c); };
  if (std::any_of(segment.begin(), segment.end(), outside)) {
    std::erase_if(segment, outside);
    write_log_items(s, {"Characters the 837 cannot carry were removed from " +
                        segment.substr(0, segment.find('*')) + ": " + segment});
  }
  fit_lengths(s, segment);
}

}  // namespace klv
