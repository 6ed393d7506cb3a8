// The HL hierarchy of a transaction set: HL01 numbers the levels 1, 2, 3 ...
// in order; HL02 names the open level above (a subscriber's billing
// provider, a patient's subscriber); HL04 says 1 exactly when the next HL
// is a child of this one.
#include "check/check_private.h"

namespace klv::check::detail {

void HierarchyRules::on_segment(const RawSegment& seg, std::string_view loop, Reporter& r) {
  const std::string_view id = seg.id();
  if (id == "ST") {
    next_id_ = 1;
    billing_id_.clear();
    subscriber_id_.clear();
    pending_id_.clear();
    return;
  }
  if (id == "SE") {
    close_pending(false, r);
    return;
  }
  if (id != "HL") return;
  const std::string_view hl01 = seg.element(1), hl02 = seg.element(2), hl03 = seg.element(3);
  if (hl01 != std::to_string(next_id_))
    r.report(Family::structure, "HL01", "HL01 \"" + std::string(hl01.substr(0, 12)) + "\" is out of sequence: expected " + std::to_string(next_id_));
  ++next_id_;
  close_pending(!pending_id_.empty() && hl02 == pending_id_, r);
  if (hl03 == "20") {
    billing_id_.assign(hl01);
    subscriber_id_.clear();
  } else if (hl03 == "22" || hl03 == "23") {
    const std::string& parent = hl03 == "22" ? billing_id_ : subscriber_id_;
    if (hl02 != parent)
      r.report(Family::structure, "HL02",
               "HL02 \"" + std::string(hl02.substr(0, 12)) + "\" is not the open " +
                   (hl03 == "22" ? "billing provider level" : "subscriber level") +
                   (parent.empty() ? std::string(" (none is open)") : " (HL01 " + parent + ")"));
    if (hl03 == "22") subscriber_id_.assign(hl01);
  }
  pending_id_.assign(hl01);
  pending_hl04_.assign(seg.element(4));
  pending_segment_ = seg.number;
  pending_offset_ = seg.offset;
  pending_loop_ = loop;
}

// The last HL's HL04 against whether the HL that follows is its child.
void HierarchyRules::close_pending(bool has_child, Reporter& r) {
  if (pending_id_.empty()) return;
  if (pending_hl04_ == "1" && !has_child)
    r.report_at(pending_segment_, pending_offset_, "HL", pending_loop_, Family::structure, "HL04",
                "HL04 says 1 (a child level follows) but the next level is not a child of HL " + pending_id_);
  if (pending_hl04_ == "0" && has_child)
    r.report_at(pending_segment_, pending_offset_, "HL", pending_loop_, Family::structure, "HL04",
                "HL04 says 0 (no child level) but the next level is a child of HL " + pending_id_);
  pending_id_.clear();
}

}  // namespace klv::check::detail
