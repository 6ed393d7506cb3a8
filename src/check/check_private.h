// The checker's parts: the segment reader, the problem reporter, the
// structure walker and the rule families that run on each placed segment.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "check/guide.h"

namespace klv::check::detail {

// The longest segment kept whole; the guide's longest is far shorter.
inline constexpr std::size_t kMaxSegmentBytes = 64 * 1024;
// Elements kept per segment (the id is element 0).
inline constexpr std::size_t kMaxElements = 100;

struct Separators {
  char element = '*';
  char component = ':';
  char repetition = '^';
  char segment = '~';
};

// What the reader found wrong with the bytes of a segment.
enum class ReadFault : std::uint8_t { none, too_long, too_many_elements, unterminated };

// One segment as read: views into the reader's buffer, valid until the next read.
struct RawSegment {
  std::uint64_t number = 0;  // position in the file, from 1
  std::uint64_t offset = 0;  // byte offset of its first byte
  std::string_view text;     // without the terminator
  std::vector<std::string_view> elements;  // [0] is the id
  std::size_t element_count = 0;           // elements the segment held, even past kMaxElements
  std::uint32_t key = 0;                   // segment_key(id())
  ReadFault fault = ReadFault::none;

  std::string_view id() const { return elements.empty() ? std::string_view() : elements[0]; }
  std::string_view element(std::size_t position) const {
    return position < elements.size() ? elements[position] : std::string_view();
  }
};

// Splits a composite element into components [1..]; [0] is unused.
void split_components(std::string_view value, char separator, std::vector<std::string_view>& out);
// Component `n` (from 1) of a composite value.
std::string_view component(std::string_view value, char separator, int n);

// Reads segments from a stream with a bounded buffer. The separators are
// taken from each ISA; CR and LF between segments are skipped.
class SegmentReader {
 public:
  explicit SegmentReader(std::istream& in);
  // The next segment; false at the end of the data or on a fatal fault
  // (then fatal() says what).
  bool next(RawSegment& seg);
  const Separators& separators() const { return sep_; }
  const std::string& fatal() const { return fatal_; }
  // Set when the last ISA did not sit at the fixed width of 106 bytes.
  bool isa_width_wrong() const { return isa_width_wrong_; }

 private:
  bool fill(std::size_t wanted);
  bool skip_line_ends();
  bool read_isa(RawSegment& seg);
  bool read_segment(RawSegment& seg);
  void skip_overlong(RawSegment& seg);
  void split(RawSegment& seg);

  std::istream& in_;
  std::string buf_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::uint64_t consumed_ = 0;  // bytes before buf_[0]
  std::uint64_t count_ = 0;
  bool eof_ = false;
  bool isa_width_wrong_ = false;
  Separators sep_;
  std::string fatal_;
};

// The segment being checked, where it sits, and the problems found.
class Reporter {
 public:
  explicit Reporter(const ProblemSink& sink) : sink_(sink) {}
  void at(const RawSegment& seg, std::string_view loop) {
    seg_ = &seg;
    loop_ = loop;
  }
  void set_claim(std::string_view claim) { claim_.assign(claim); }
  // A problem with the current segment (element empty for the whole segment).
  void report(Family family, std::string element, std::string rule);
  // A problem with an earlier segment of the claim (its CLM, its SV1).
  void report_at(std::uint64_t segment, std::uint64_t offset, std::string_view id, std::string_view loop,
                 Family family, std::string element, std::string rule);
  // A problem with the file as a whole.
  void report_file(std::string rule);
  std::uint64_t count() const { return count_; }
  const RawSegment* segment() const { return seg_; }

 private:
  const ProblemSink& sink_;
  const RawSegment* seg_ = nullptr;
  std::string_view loop_;
  std::string claim_;
  std::uint64_t count_ = 0;
};

// "CLM05" or "CLM05-3".
std::string element_label(std::string_view segment_id, int position, int component = 0);

// Places each segment in the guide's loops and reports what is missing,
// repeated too often or out of place.
class StructureWalker {
 public:
  StructureWalker();
  // The guide segment and loop the segment belongs to, or nullptr when it
  // has no place here.
  const Segment* place(const RawSegment& seg, Reporter& r);
  // The id of the innermost open loop ("2300").
  std::string_view loop_id() const;
  // The component separator of the interchange being read.
  void set_component_separator(char c) { component_ = c; }
  // Closes every open loop, reporting what is still missing.
  void finish(Reporter& r);

 private:
  struct Frame {
    const Loop* loop = nullptr;
    std::size_t index = 0;
    std::vector<int> counts;
  };
  struct Match {
    std::size_t depth = 0;
    std::size_t index = 0;
  };
  std::size_t first_candidate(const Frame& f, std::size_t depth) const;
  bool find(const RawSegment& seg, int strictness, Match& m) const;
  void pop_to(std::size_t depth, Reporter& r);
  void report_missing(Frame& f, std::size_t from, std::size_t to, Reporter& r);
  void push(const Loop& loop);

  std::vector<Frame> frames_;
  std::size_t depth_ = 0;  // frames_[0 .. depth_] are open
  char component_ = ':';
};

// Element rules: usage, type, length, codes, composites, syntax notes.
void check_elements(const Segment& rule, const RawSegment& seg, char component, Reporter& r);
bool valid_date(std::string_view ccyymmdd);

// Envelope rules: control numbers and counts of ISA/IEA, GS/GE, ST/SE.
class EnvelopeRules {
 public:
  void on_segment(const RawSegment& seg, Reporter& r);
  void finish(Reporter& r);

 private:
  bool in_isa_ = false, in_gs_ = false, in_st_ = false;
  std::string isa13_, gs06_, st02_;
  std::uint64_t groups_ = 0, sets_ = 0, segments_ = 0;
};

// The HL hierarchy: HL01 in sequence, HL02 a real parent of the right
// level, HL04 agreeing with the children that follow.
class HierarchyRules {
 public:
  void on_segment(const RawSegment& seg, std::string_view loop, Reporter& r);

 private:
  void close_pending(bool has_child, Reporter& r);
  std::uint64_t next_id_ = 1;
  std::string billing_id_, subscriber_id_;  // the open 2000A and 2000B
  std::string pending_id_;                  // the last HL, whose HL04 is not yet proven
  std::string pending_hl04_;
  std::uint64_t pending_segment_ = 0, pending_offset_ = 0;
  std::string_view pending_loop_;
};

// The edits payers run beyond the grammar, over one claim at a time.
class ClaimRules {
 public:
  void on_segment(const RawSegment& seg, std::string_view loop, char component, Reporter& r);
  void finish(Reporter& r);
  std::uint64_t claims() const { return claims_; }

 private:
  struct PayerTotal {
    std::string payer;
    std::int64_t amount = 0;  // SVD02 plus the line's CAS amounts, in ten-thousandths
  };
  void end_line(Reporter& r);
  void end_claim(Reporter& r);
  void on_claim(const RawSegment& seg, char component, Reporter& r);
  void on_diagnoses(const RawSegment& seg, char component, Reporter& r);
  void on_service(const RawSegment& seg, char component, Reporter& r);
  void on_other_subscriber(const RawSegment& seg, Reporter& r);

  std::uint64_t claims_ = 0;
  std::uint64_t claims_in_set_ = 0;
  std::string subscriber_sbr01_;  // SBR01 of the open 2000B
  // The open claim.
  bool in_claim_ = false;
  std::string clm01_;
  std::int64_t clm02_ = 0, line_total_ = 0;
  std::uint64_t clm_segment_ = 0, clm_offset_ = 0;
  bool needs_f8_ = false, has_f8_ = false, needs_439_ = false, has_439_ = false;
  int diagnoses_ = 0;
  std::uint64_t next_lx_ = 1;
  std::string sbr01s_;
  // The open service line.
  bool in_line_ = false;
  std::int64_t sv102_ = 0;
  std::uint64_t line_segment_ = 0, line_offset_ = 0;
  std::vector<PayerTotal> paid_;
};

// "12.50" -> 125000 ten-thousandths; false when not a plain decimal.
bool parse_amount(std::string_view text, std::int64_t& out);
// The NPI check digit (Luhn over 80840 and the first nine digits).
bool valid_npi(std::string_view npi);

}  // namespace klv::check::detail
