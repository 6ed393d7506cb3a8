// Places each segment in the guide's loops. The open loops form a stack;
// a segment is looked for in the innermost loop from the current place on,
// then in each enclosing loop, as a segment of that loop or as the segment
// that opens one of its child loops. Segments with the same id are told
// apart by their qualifiers (NM101, HL03, REF01, DTP01 ...). Leaving a loop
// or skipping ahead reports the required segments and loops passed over.
#include <algorithm>

#include "check/check_private.h"

namespace klv::check::detail {
namespace {

// Strictness of a match: every qualifier, the first qualifier, the id alone.
constexpr int kStrict = 0, kFirstQualifier = 1, kIdOnly = 2;

bool matches(const Segment& rule, const RawSegment& seg, int strictness, char component_sep) {
  if (rule.key != seg.key) return false;
  if (strictness == kIdOnly) return true;
  const std::size_t n = strictness == kStrict ? rule.qualifiers.size() : std::min<std::size_t>(1, rule.qualifiers.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Qualifier& q = rule.qualifiers[i];
    std::string_view value = seg.element(static_cast<std::size_t>(q.position));
    if (q.first_component) value = component(value, component_sep, 1);
    if (!std::binary_search(q.element->codes.begin(), q.element->codes.end(), value)) return false;
  }
  return true;
}

std::string shown(const RawSegment& seg) {
  std::string s(seg.id().substr(0, 8));
  if (seg.elements.size() > 1 && !seg.elements[1].empty()) s += "*" + std::string(seg.elements[1].substr(0, 12));
  return s;
}

}  // namespace

StructureWalker::StructureWalker() {
  frames_.resize(1);
  frames_[0].loop = &guide();
  frames_[0].counts.assign(guide().children.size(), 0);
}

std::string_view StructureWalker::loop_id() const {
  return depth_ == 0 ? std::string_view() : frames_[depth_].loop->id;
}

// Where the search in a loop starts: at the current place, or earlier when
// the current segment shares its id with the segments before it (the
// guide's DTP, REF, NM1 ... at one position come in any order of their
// qualifiers).
std::size_t StructureWalker::first_candidate(const Frame& f, std::size_t depth) const {
  const auto& children = f.loop->children;
  const std::size_t floor = depth > 0 ? 1 : 0;
  std::size_t i = std::max(f.index, floor);
  const Node& here = children[f.index];
  if (!here.segment) return i;
  while (i > floor && children[i - 1].segment && children[i - 1].segment->key == here.segment->key) --i;
  return i;
}

bool StructureWalker::find(const RawSegment& seg, int strictness, Match& m) const {
  for (std::size_t d = depth_;; --d) {
    const Frame& f = frames_[d];
    const auto& children = f.loop->children;
    // A loop's opening segment seen again starts a new repeat of the loop, found in its parent.
    for (std::size_t i = first_candidate(f, d); i < children.size(); ++i) {
      const Node& n = children[i];
      const bool hit = n.segment ? matches(*n.segment, seg, strictness, component_)
                                 : strictness != kIdOnly && matches(opening_segment(*n.loop), seg, strictness, component_);
      if (hit) {
        m = {d, i};
        return true;
      }
    }
    if (d == 0 || strictness == kIdOnly) return false;
  }
}

const Segment* StructureWalker::place(const RawSegment& seg, Reporter& r) {
  Match m;
  bool found = false;
  for (int strictness = kStrict; strictness <= kIdOnly && !found; ++strictness) found = find(seg, strictness, m);
  if (!found) {
    r.report(Family::structure, "",
             "\"" + shown(seg) + "\" has no place here: the guide has no such segment at this point of the loop");
    return nullptr;
  }
  pop_to(m.depth, r);
  Frame& f = frames_[depth_];
  const Node& n = f.loop->children[m.index];
  // Required places passed over; those sharing the new segment's id may still come.
  std::size_t run = m.index;
  while (n.segment && run > 0 && f.loop->children[run - 1].segment &&
         f.loop->children[run - 1].segment->key == n.segment->key)
    --run;
  report_missing(f, f.index + 1, run, r);
  f.index = std::max(f.index, m.index);
  if (n.segment && !matches(*n.segment, seg, kFirstQualifier, component_)) {
    // Placed by its id alone: its qualifier is wrong, which the element rules report.
    return n.segment.get();
  }
  f.index = m.index;
  const int count = f.counts[m.index] = std::max(f.counts[m.index], 0) + 1;
  if (n.segment) {
    if (n.repeat > 0 && count == n.repeat + 1)
      r.report(Family::structure, "",
               std::string(n.segment->name) + " used more than the " + std::to_string(n.repeat) +
                   " time(s) the guide allows");
    return n.segment.get();
  }
  if (n.repeat > 0 && count == n.repeat + 1)
    r.report_at(seg.number, seg.offset, seg.id(), n.loop->id, Family::structure, "",
                "loop " + std::string(n.loop->id) + " (" + std::string(n.loop->name) + ") repeats more than the " +
                    std::to_string(n.repeat) + " time(s) the guide allows");
  push(*n.loop);
  return &opening_segment(*n.loop);
}

void StructureWalker::push(const Loop& loop) {
  ++depth_;
  if (frames_.size() <= depth_) frames_.resize(depth_ + 1);
  Frame& f = frames_[depth_];
  f.loop = &loop;
  f.index = 0;
  f.counts.assign(loop.children.size(), 0);
  f.counts[0] = 1;
}

void StructureWalker::pop_to(std::size_t depth, Reporter& r) {
  for (; depth_ > depth; --depth_) {
    Frame& f = frames_[depth_];
    report_missing(f, 1, f.loop->children.size(), r);
  }
}

// Reports each required place in [from, to) not yet seen, once: a place
// reported is marked -1.
void StructureWalker::report_missing(Frame& f, std::size_t from, std::size_t to, Reporter& r) {
  const RawSegment* at = r.segment();
  for (std::size_t i = from; i < to; ++i) {
    const Node& n = f.loop->children[i];
    if (n.usage != Usage::required || f.counts[i] != 0) continue;
    f.counts[i] = -1;
    const std::string_view id = n.segment ? n.segment->id : opening_segment(*n.loop).id;
    const std::string_view loop = n.segment ? f.loop->id : n.loop->id;
    const std::string what = n.segment ? "required segment " + std::string(id) + " (" + std::string(n.segment->name) + ")"
                                       : "required loop " + std::string(n.loop->id) + " (" + std::string(n.loop->name) + ")";
    r.report_at(at ? at->number : 0, at ? at->offset : 0, id, loop, Family::structure, "",
                what + " is missing");
  }
}

void StructureWalker::finish(Reporter& r) {
  pop_to(0, r);
  report_missing(frames_[0], 0, frames_[0].loop->children.size(), r);
}

}  // namespace klv::check::detail
