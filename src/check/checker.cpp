// The checker's driver: reads segment after segment, places each in the
// guide's loops and runs the rule families on it, then closes what is open.
#include <fstream>
#include <utility>

#include "check/check_private.h"

namespace klv::check {
namespace {

using namespace detail;

// Turns the reader's fault on this segment into at most one problem, filed under the family it
// concerns; a segment read without fault reports nothing. It reports against the segment context
// the caller has already set.
void report_read_fault(const RawSegment& seg, Reporter& r) {
  switch (seg.fault) {
    case ReadFault::none:
      return;
    case ReadFault::too_long:
      r.report(Family::structure, "",
               "segment longer than " + std::to_string(kMaxSegmentBytes) +
                   " bytes: only its start was read, the rest up to its terminator was skipped");
      return;
    case ReadFault::too_many_elements:
      r.report(Family::element, "",
               "segment holds " + std::to_string(seg.element_count - 1) + " elements, more than " +
                   std::to_string(kMaxElements) + ": only the first " + std::to_string(kMaxElements) +
                   " were read");
      return;
    case ReadFault::unterminated:
      r.report(Family::envelope, "", "the file ends inside this segment: it has no segment terminator");
      return;
  }
}

// Passes each segment through the rule families in a fixed order. They all share one Reporter,
// whose current segment, loop and claim label are attached to every problem they file.
class Checker {
 public:
  explicit Checker(const ProblemSink& sink) : report_(sink) {}

  // The one RawSegment is refilled by every call to next, so reserving its element slots once lets
  // later segments reuse that storage.
  Summary run(std::istream& in) {
    SegmentReader reader(in);
    RawSegment seg;
    seg.elements.reserve(kMaxElements + 1);
    Summary sum;
    while (reader.next(seg)) {
      ++sum.segments;
      on_segment(seg, reader);
    }
    // When at least one segment was read, the last segment becomes the context for the end-of-file
    // reports. Claims finish first: the open claim's totals are reported at its own CLM, and the
    // claim label is then cleared so that the walker's and envelopes' reports carry no claim. An
    // empty input finishes nothing, so it reports no unclosed structure.
    if (sum.segments > 0) {
      report_.at(seg, walker_.loop_id());
      claims_.finish(report_);
      walker_.finish(report_);
      envelopes_.finish(report_);
    }
    // A fatal reader message is filed last and has no segment, so describe prints it as a "file:"
    // line.
    if (!reader.fatal().empty()) report_.report_file(reader.fatal());
    sum.claims = claims_.claims();
    sum.problems = report_.count();
    return sum;
  }

 private:
  void on_segment(const RawSegment& seg, const SegmentReader& reader) {
    const char component = reader.separators().component;
    walker_.set_component_separator(component);
    // The first context uses the loop from before placement, so read faults and the ISA width
    // problem are tied to where the segment was found. The walker may move into a new loop, so the
    // context is set again afterwards for the checks that follow placement.
    report_.at(seg, walker_.loop_id());
    report_read_fault(seg, report_);
    if (seg.id() == "ISA" && reader.isa_width_wrong())
      report_.report(Family::envelope, "", "ISA is not the fixed 106 characters: its fields are not padded to their widths");
    // A null rule means the walker found no guide entry for this segment. Its element checks are
    // then skipped, but the claim, envelope and hierarchy rules still see it.
    const Segment* rule = walker_.place(seg, report_);
    const std::string_view loop = walker_.loop_id();
    report_.at(seg, loop);
    // Claims run before element checks. On a CLM they close the previous claim and set the new
    // CLM01 as the label, so this CLM's element problems already name its own claim.
    claims_.on_segment(seg, loop, component, report_);
    if (rule) check_elements(*rule, seg, component, report_);
    envelopes_.on_segment(seg, report_);
    hierarchy_.on_segment(seg, loop, report_);
  }

  Reporter report_;
  StructureWalker walker_;
  EnvelopeRules envelopes_;
  HierarchyRules hierarchy_;
  ClaimRules claims_;
};

}  // namespace

namespace detail {

// Draws position, ID and loop from the context last set by at. With no segment set, segment 0 is
// used, which describe prints as a file-level problem.
void Reporter::report(Family family, std::string element, std::string rule) {
  report_at(seg_ ? seg_->number : 0, seg_ ? seg_->offset : 0, seg_ ? seg_->id() : std::string_view(), loop_,
            family, std::move(element), std::move(rule));
}

// The segment ID is cut to 8 characters and the current claim label is attached. The count rises
// even when there is no sink, so Summary::problems counts every report.
void Reporter::report_at(std::uint64_t segment, std::uint64_t offset, std::string_view id, std::string_view loop,
                         Family family, std::string element, std::string rule) {
  Problem p;
  p.family = family;
  p.segment = segment;
  p.offset = offset;
  p.segment_id.assign(id.substr(0, 8));
  p.loop.assign(loop);
  p.element = std::move(element);
  p.rule = std::move(rule);
  p.claim = claim_;
  ++count_;
  if (sink_) sink_(p);
}

// A file-level problem has segment 0, no loop and no claim label, whatever the current context is.
void Reporter::report_file(std::string rule) {
  Problem p;
  p.family = Family::envelope;
  p.rule = std::move(rule);
  ++count_;
  if (sink_) sink_(p);
}

// The position is padded to two digits and a component is added after a dash. For example ("SV1",
// 7, 2) gives "SV107-2" and ("HI", 12, 0) gives "HI12".
std::string element_label(std::string_view segment_id, int position, int component) {
  std::string label(segment_id);
  if (position < 10) label += '0';
  label += std::to_string(position);
  if (component > 0) label += '-' + std::to_string(component);
  return label;
}

}  // namespace detail

Summary check_stream(std::istream& in, const ProblemSink& sink) { return Checker(sink).run(in); }

// Returns nullopt when the path is not a regular file (a status error counts as not one), cannot
// be opened, or the stream went bad while it was read. Problems sent to the sink before a bad read
// stay delivered.
std::optional<Summary> check_file(const std::filesystem::path& path, const ProblemSink& sink) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Summary s = check_stream(in, sink);
  if (in.bad()) return std::nullopt;
  return s;
}

// For example: "segment 12 at byte 340, SV1 in loop 2400, SV102: line charge ... (claim A1)".
// Segment 0 gives "file: rule" with only the claim suffix possible.
std::string describe(const Problem& p) {
  std::string line;
  if (p.segment == 0) {
    line = "file: " + p.rule;
  } else {
    line = "segment " + std::to_string(p.segment) + " at byte " + std::to_string(p.offset) + ", " + p.segment_id;
    if (!p.loop.empty()) line += " in loop " + p.loop;
    line += ", " + (p.element.empty() ? std::string() : p.element + ": ") + p.rule;
  }
  if (!p.claim.empty()) line += " (claim " + p.claim + ")";
  return line;
}

}  // namespace klv::check
