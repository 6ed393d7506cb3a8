// The implementation guide as data: loops, segments and elements, and the
// builders the table in guide_table.cpp is written with. The builders turn
// the table's text (code lists, syntax notes) into the forms the checker
// tests against, once, when the table is first used.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace klv::check::detail {

enum class Usage : char { required = 'R', situational = 'S' };
inline constexpr Usage R = Usage::required;
inline constexpr Usage S = Usage::situational;

enum class Type : std::uint8_t { ID, AN, N0, N2, Real, DT, TM, Composite };
inline constexpr Type ID = Type::ID;
inline constexpr Type AN = Type::AN;
inline constexpr Type N0 = Type::N0;
inline constexpr Type N2 = Type::N2;
inline constexpr Type Real = Type::Real;
inline constexpr Type DT = Type::DT;
inline constexpr Type TM = Type::TM;

struct Element {
  int position = 0;  // element position, or component position inside a composite
  std::string_view name;
  Usage usage = S;
  Type type = AN;
  int min = 0, max = 0;
  std::vector<std::string_view> codes;  // sorted; empty when the guide gives none
  bool nine_digits = false;             // the value must be exactly nine digits
  bool is_date_qualifier = false;       // a date format qualifier (D8, RD8) for the next element
  std::vector<Element> components;      // a composite's components
};

// A syntax note: P paired, R at least one, C if the first then all others,
// E at most one, L if the first then at least one of the others.
struct SyntaxNote {
  char kind = 'P';
  std::vector<int> positions;
};

// A coded element that tells a segment from others with the same id.
struct Qualifier {
  int position = 0;
  bool first_component = false;  // the element is the first component of a composite
  const Element* element = nullptr;
};

// A segment id packed into a number, for quick comparison.
constexpr std::uint32_t segment_key(std::string_view id) {
  if (id.size() > 4) return 0xffffffffu;
  std::uint32_t key = 0;
  for (char c : id) key = key << 8 | static_cast<unsigned char>(c);
  return key;
}

struct Segment {
  std::string_view id;
  std::uint32_t key = 0;  // segment_key(id)
  std::string_view name;
  std::vector<SyntaxNote> syntax;
  std::vector<Element> elements;  // in position order
  int last_position = 0;          // the highest position the guide uses
  // Required coded elements among the first three (a composite counts with
  // its first component): they tell this segment from others with its id.
  std::vector<Qualifier> qualifiers;
};

struct Loop;

// One place in a loop: a segment or a loop, with its usage and its maximum
// use or repeat (0 for no limit).
struct Node {
  Usage usage = S;
  int repeat = 0;
  std::shared_ptr<const Segment> segment;
  const Loop* loop = nullptr;
};

struct Loop {
  std::string_view id;
  std::string_view name;
  std::vector<Node> children;  // a loop's first child is the segment that opens it
};

// The whole file as a loop holding interchanges.
const Loop& guide();

// The first segment of a loop: the one that opens it.
const Segment& opening_segment(const Loop& loop);

// Builders for the table.
Element el(int position, std::string_view name, Usage usage, Type type, int min, int max,
           std::string_view codes = {});
Element comp(int position, std::string_view name, Usage usage, std::vector<Element> components);
Node seg(std::string_view id, std::string_view name, Usage usage, int max_use,
         std::string_view syntax, std::vector<Element> elements);
Node place(const Loop& loop, Usage usage, int repeat);

// An external code list by name ("states", "country", "pos", ...); empty
// when unknown.
std::vector<std::string_view> external_codes(std::string_view name);

}  // namespace klv::check::detail
