// Builders for the guide table: they split code lists and syntax notes once,
// when the table is first built, so the checker only compares.
#include <algorithm>
#include <cassert>

#include "check/guide.h"

namespace klv::check::detail {
namespace {

// Splits on single spaces and skips empty words, so a leading blank or two blanks in a row add
// nothing: "1  2" gives {"1", "2"} and "" gives none. The views point into text, which must
// outlive them.
std::vector<std::string_view> split_blanks(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    if (blank != 0) words.push_back(text.substr(0, blank));
    if (blank == std::string_view::npos) break;
    text.remove_prefix(blank + 1);
  }
  return words;
}

// "P0809" -> {P, {8, 9}}; "L101112" -> {L, {10, 11, 12}}.
SyntaxNote parse_note(std::string_view note) {
  SyntaxNote n;
  n.kind = note.front();
  // Reads two-digit positions after the kind letter, and a lone trailing digit is ignored. "C1110"
  // gives {C, {11, 10}}: the first listed position is the one the condition starts from.
  for (std::size_t i = 1; i + 1 < note.size(); i += 2) n.positions.push_back((note[i] - '0') * 10 + (note[i + 1] - '0'));
  return n;
}

// A coded, required element (or a composite whose first component is one).
const Element* qualifier_of(const Element& e) {
  if (e.usage != R) return nullptr;
  // A composite qualifies only through its first component, and only when the composite itself is
  // required.
  if (e.type == Type::Composite) return e.components.empty() ? nullptr : qualifier_of(e.components.front());
  return e.type == ID && !e.codes.empty() ? &e : nullptr;
}

}  // namespace

Element el(int position, std::string_view name, Usage usage, Type type, int min, int max,
           std::string_view codes) {
  Element e;
  e.position = position;
  e.name = name;
  e.usage = usage;
  e.type = type;
  e.min = min;
  e.max = max;
  e.is_date_qualifier = name == "Date Time Period Format Qualifier";
  // The nine-digit pattern is a flag, not a code list, so codes stays empty for it.
  if (codes == "pattern:nine-digits") e.nine_digits = true;
  else if (codes.starts_with("ext:")) e.codes = external_codes(codes.substr(4));
  else e.codes = split_blanks(codes);
  // An "ext:" name must resolve to a non-empty list, so an unknown name stops builds that have
  // assert enabled.
  assert(!codes.starts_with("ext:") || !e.codes.empty());
  std::sort(e.codes.begin(), e.codes.end());
  return e;
}

Element comp(int position, std::string_view name, Usage usage, std::vector<Element> components) {
  Element e;
  e.position = position;
  e.name = name;
  e.usage = usage;
  e.type = Type::Composite;
  e.components = std::move(components);
  return e;
}

Node seg(std::string_view id, std::string_view name, Usage usage, int max_use,
         std::string_view syntax, std::vector<Element> elements) {
  auto s = std::make_shared<Segment>();
  s->id = id;
  s->key = segment_key(id);
  s->name = name;
  for (std::string_view note : split_blanks(syntax)) s->syntax.push_back(parse_note(note));
  s->elements = std::move(elements);
  for (const Element& e : s->elements) {
    s->last_position = std::max(s->last_position, e.position);
    // Every element raises last_position, but only positions 1 to 3 can add a qualifier.
    if (e.position > 3) continue;
    // q differs from &e exactly when q is a composite's first component.
    if (const Element* q = qualifier_of(e)) s->qualifiers.push_back({e.position, q != &e, q});
  }
  Node n;
  n.usage = usage;
  n.repeat = max_use;
  n.segment = std::move(s);
  return n;
}

Node place(const Loop& loop, Usage usage, int repeat) {
  Node n;
  n.usage = usage;
  n.repeat = repeat;
  n.loop = &loop;
  return n;
}

const Segment& opening_segment(const Loop& loop) {
  assert(!loop.children.empty());
  const Node& first = loop.children.front();
  // Descends through placed loops until it reaches a segment node. A loop with no children trips
  // the assert.
  return first.segment ? *first.segment : opening_segment(*first.loop);
}

}  // namespace klv::check::detail
