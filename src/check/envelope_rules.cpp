// Envelope rules: each trailer agrees with its header and counts what it
// closes. IEA01 counts the groups and IEA02 repeats ISA13; GE01 counts the
// transaction sets and GE02 repeats GS06; SE01 counts the segments from ST
// to SE and SE02 repeats ST02.
#include "check/check_private.h"

namespace klv::check::detail {
namespace {

bool parse_count(std::string_view v, std::uint64_t& out) {
  // At most 18 digits, so the value always fits in 64 bits. An empty or non-numeric count makes
  // check_count skip the comparison.
  if (v.empty() || v.size() > 18) return false;
  out = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

void check_count(std::string_view value, std::uint64_t actual, const char* label, const char* what, Reporter& r) {
  std::uint64_t said = 0;
  if (parse_count(value, said) && said != actual)
    r.report(Family::envelope, label,
             std::string(label) + " says " + std::string(value) + " but " + what + " " + std::to_string(actual));
}

void check_same(std::string_view value, const std::string& header, const char* label, const char* header_label, Reporter& r) {
  // Must match the header text exactly, including any padding.
  if (value != header)
    r.report(Family::envelope, label,
             std::string(label) + " \"" + std::string(value.substr(0, 20)) + "\" does not repeat " + header_label + " \"" +
                 header + "\"");
}

}  // namespace

void EnvelopeRules::on_segment(const RawSegment& seg, Reporter& r) {
  const std::string_view id = seg.id();
  // The count runs before the ST branch resets it to 1, and it is still running when SE arrives.
  // For example ST, BHT, SE gives 3.
  if (in_st_) ++segments_;
  if (id == "ISA") {
    in_isa_ = true;
    isa13_.assign(seg.element(13));
    groups_ = 0;
  } else if (id == "GS") {
    in_gs_ = true;
    gs06_.assign(seg.element(6));
    sets_ = 0;
    ++groups_;
  } else if (id == "ST") {
    in_st_ = true;
    st02_.assign(seg.element(2));
    segments_ = 1;
    ++sets_;
  } else if (id == "SE") {
    check_count(seg.element(1), segments_, "SE01", "the transaction set holds (ST to SE)", r);
    check_same(seg.element(2), st02_, "SE02", "ST02", r);
    in_st_ = false;
  } else if (id == "GE") {
    check_count(seg.element(1), sets_, "GE01", "the group holds transaction sets:", r);
    check_same(seg.element(2), gs06_, "GE02", "GS06", r);
    in_gs_ = false;
  } else if (id == "IEA") {
    check_count(seg.element(1), groups_, "IEA01", "the interchange holds functional groups:", r);
    check_same(seg.element(2), isa13_, "IEA02", "ISA13", r);
    in_isa_ = false;
  }
}

void EnvelopeRules::finish(Reporter& r) {
  // Each level still open at the end gets its own report, the innermost first.
  if (in_st_) r.report(Family::envelope, "", "the file ends inside transaction set " + st02_ + ": no SE");
  if (in_gs_) r.report(Family::envelope, "", "the file ends inside functional group " + gs06_ + ": no GE");
  if (in_isa_) r.report(Family::envelope, "", "the file ends inside interchange " + isa13_ + ": no IEA (the file is cut short)");
}

}  // namespace klv::check::detail
