// The 837 checker: reads an 837 Professional file as a stream (one line or
// broken into lines; the separators come from each ISA) and checks it against
// 005010X222A1: envelopes and control counts, the guide's loops and segments
// in order, the HL hierarchy, every element's usage, type, length and codes,
// the syntax notes, and the edits payers run that a grammar cannot express
// (claim totals, diagnosis pointers, NPI check digits, dates, ...).
//
// Memory is bounded by one segment and one claim, whatever the file's size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace klv::check {

// What kind of rule a problem breaks.
enum class Family : std::uint8_t {
  envelope,   // ISA/IEA, GS/GE, ST/SE: fixed fields, control numbers and counts
  structure,  // loops and segments in order, usage, repeats, the HL hierarchy
  element,    // element usage, data type, length, codes, composites, syntax notes
  payer,      // the edits payers run beyond the grammar
};

struct Problem {
  Family family = Family::structure;
  std::uint64_t segment = 0;  // the segment's position in the file, from 1 (0: the file itself)
  std::uint64_t offset = 0;   // the byte where that segment starts
  std::string segment_id;     // "CLM"
  std::string loop;           // "2300"
  std::string element;        // "CLM05-3"; empty when the rule is about the whole segment
  std::string rule;           // the rule broken, in plain words
  std::string claim;          // CLM01 of the claim the segment belongs to, or empty
};

struct Summary {
  std::uint64_t segments = 0;
  std::uint64_t claims = 0;
  std::uint64_t problems = 0;
};

using ProblemSink = std::function<void(const Problem&)>;

// Checks the 837 read from `in`, handing every problem to `sink` as it is
// found. Never throws on bad data: data that is not X12 at all is one problem.
Summary check_stream(std::istream& in, const ProblemSink& sink);

// The same for a file; std::nullopt when the file cannot be opened or read.
std::optional<Summary> check_file(const std::filesystem::path& path, const ProblemSink& sink);

// One line: "segment 312 at byte 10234, CLM in loop 2300, CLM05-3: <rule> (claim PCN1)".
std::string describe(const Problem& p);

}  // namespace klv::check
