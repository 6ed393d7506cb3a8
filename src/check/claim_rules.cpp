// The edits payers run that the guide's grammar cannot express, kept over
// one claim at a time: the claim total against its lines, diagnosis
// pointers against the claim's HI codes, line numbering, the NPI check
// digit, the billing provider's nine-digit ZIP, PWK attachment numbers, the
// replacement claim's REF*F8, the accident date, one payer per SBR01, the
// 5,000-claim limit of a transaction set, and each other payer's paid
// amount plus adjustments against the line charge.
#include <algorithm>
#include <string>

#include "check/check_private.h"

namespace klv::check::detail {
namespace {

// This is compared only at exact equality with the 5,001st claim, so a set that goes over the
// limit is reported once.
constexpr std::uint64_t kMaxClaimsPerSet = 5000;
constexpr int kMaxDiagnoses = 12;

// Amounts are fixed point in ten-thousandths, and trailing zeros of the fraction are dropped. For
// example 123450 gives "12" and then frac "3450", trimmed to "345", so "12.345"; 1200000 gives
// "120"; and -5 gives "-0.0005".
std::string amount_text(std::int64_t v) {
  std::string sign = v < 0 ? "-" : "";
  const std::uint64_t a = v < 0 ? static_cast<std::uint64_t>(-v) : static_cast<std::uint64_t>(v);
  std::string s = sign + std::to_string(a / 10000);
  std::string frac = std::to_string(10000 + a % 10000).substr(1);
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  return frac.empty() ? s : s + "." + frac;
}

// An empty or malformed amount counts as 0, so it still takes part in the totals instead of
// stopping them.
std::int64_t amount_or_zero(std::string_view v) {
  std::int64_t a = 0;
  return parse_amount(v, a) ? a : 0;
}

}  // namespace

// Reads an optional minus, digits and at most one point into ten-thousandths. For example "12.5"
// gives whole 12 and frac 5, padded to 5000, so 125000. Fraction digits after the fourth are
// dropped, not rounded. A second point, a 17th digit, "-" alone or "." alone all fail.
bool parse_amount(std::string_view text, std::int64_t& out) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  std::int64_t whole = 0, frac = 0;
  int frac_digits = 0, digits = 0;
  bool point = false;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9' || digits > 15) return false;
    ++digits;
    if (!point) whole = whole * 10 + (c - '0');
    else if (frac_digits < 4) {
      frac = frac * 10 + (c - '0');
      ++frac_digits;
    }
  }
  if (digits == 0) return false;
  for (; frac_digits < 4; ++frac_digits) frac *= 10;
  out = (whole * 10000 + frac) * (negative ? -1 : 1);
  return true;
}

// Requires exactly ten ASCII digits before the check runs.
bool valid_npi(std::string_view npi) {
  if (npi.size() != 10 || !std::all_of(npi.begin(), npi.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  // Luhn over "80840" and the NPI: double every second digit from the right.
  const std::string digits = "80840" + std::string(npi);
  int sum = 0;
  bool twice = false;
  // Starting at the rightmost digit (the check digit), every second digit is doubled, and a
  // doubled value above 9 loses 9. For example 7 becomes 14, then 5.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it, twice = !twice) {
    int d = *it - '0';
    if (twice) d = d * 2 > 9 ? d * 2 - 9 : d * 2;
    sum += d;
  }
  return sum % 10 == 0;
}

void ClaimRules::on_segment(const RawSegment& seg, std::string_view loop, char component_sep, Reporter& r) {
  const std::string_view id = seg.id();
  // Each of these segments first closes the open claim, so its totals are checked before anything
  // of the next claim or envelope is counted. ST clears the per-set count only after that close.
  if (id == "CLM" || id == "HL" || id == "SE" || id == "GE" || id == "IEA" || id == "ST" || id == "ISA") end_claim(r);
  if (id == "ST") claims_in_set_ = 0;
  // The subscriber's SBR01 is kept across claims, because each CLM under this HL starts its payer
  // list from it.
  if (id == "SBR" && loop == "2000B") subscriber_sbr01_.assign(seg.element(1));
  // The NPI check runs on every NM1 with the XX qualifier, inside a claim or not.
  if (id == "NM1" && seg.element(8) == "XX" && !valid_npi(seg.element(9)))
    r.report(Family::payer, "NM109", "NPI \"" + std::string(seg.element(9).substr(0, 20)) + "\" fails the NPI check digit");
  if (id == "N4" && loop == "2010AA") {
    const std::string_view zip = seg.element(3);
    if (!zip.empty() && (zip.size() != 9 || !std::all_of(zip.begin(), zip.end(), [](char c) { return c >= '0' && c <= '9'; })))
      r.report(Family::payer, "N403", "the billing provider's ZIP code \"" + std::string(zip.substr(0, 15)) + "\" is not nine digits");
  }
  if (id == "PWK" && !seg.element(2).empty() && seg.element(2) != "AA" && seg.element(1) != "CT" &&
      (seg.element(5).empty() || seg.element(6).empty()))
    r.report(Family::payer, "PWK05", "an attachment sent by " + std::string(seg.element(2).substr(0, 2)) +
                                         " (not AA) needs PWK05 AC and its control number in PWK06");
  if (id == "CLM") on_claim(seg, component_sep, r);
  // Everything below belongs to an open claim, and segments outside one are ignored by these
  // rules.
  if (!in_claim_) return;
  if (id == "REF" && loop == "2300" && seg.element(1) == "F8") has_f8_ = true;
  if (id == "DTP" && loop == "2300" && seg.element(1) == "439") has_439_ = true;
  if (id == "HI") on_diagnoses(seg, component_sep, r);
  if (id == "SBR" && loop == "2320") on_other_subscriber(seg, r);
  // LX first closes the previous service line. Numbers are compared as text, so "01" does not
  // match 1. The expected number always advances, so with 1, 3, 4 both 3 (expected 2) and 4
  // (expected 3) are reported.
  if (id == "LX") {
    end_line(r);
    if (seg.element(1) != std::to_string(next_lx_))
      r.report(Family::payer, "LX01", "service line number \"" + std::string(seg.element(1).substr(0, 6)) + "\" is out of order: expected " + std::to_string(next_lx_));
    ++next_lx_;
  }
  if (id == "SV1") on_service(seg, component_sep, r);
  // Each SVD, even a repeat for the same payer, adds one entry. CAS amounts in 2430 are added to
  // the latest entry.
  if (id == "SVD" && in_line_) paid_.push_back({std::string(seg.element(1)), amount_or_zero(seg.element(2))});
  if (id == "CAS" && loop == "2430" && in_line_ && !paid_.empty())
    for (std::size_t p = 3; p <= 18; p += 3) paid_.back().amount += amount_or_zero(seg.element(p));
}

void ClaimRules::on_claim(const RawSegment& seg, char component_sep, Reporter& r) {
  in_claim_ = true;
  ++claims_;
  clm01_.assign(seg.element(1));
  r.set_claim(clm01_);
  clm02_ = amount_or_zero(seg.element(2));
  line_total_ = 0;
  clm_segment_ = seg.number;
  clm_offset_ = seg.offset;
  // CLM05 component 3 is the frequency code, and 7 or 8 requires REF*F8 before the claim ends.
  const std::string_view frequency = component(seg.element(5), component_sep, 3);
  needs_f8_ = frequency == "7" || frequency == "8";
  has_f8_ = false;
  const std::string_view cause1 = component(seg.element(11), component_sep, 1);
  const std::string_view cause2 = component(seg.element(11), component_sep, 2);
  needs_439_ = cause1 == "AA" || cause1 == "OA" || cause2 == "AA" || cause2 == "OA";
  has_439_ = false;
  diagnoses_ = 0;
  next_lx_ = 1;
  // The claim's payer codes start with the subscriber's, so an other-subscriber SBR01 that repeats
  // it is reported.
  sbr01s_ = subscriber_sbr01_;
  if (++claims_in_set_ == kMaxClaimsPerSet + 1)
    r.report(Family::payer, "", "more than 5,000 claims in one transaction set");
}

// Diagnosis codes (ABK/ABF, BK/BF) give the pointers SV107 may use; no HI
// carries the same code twice.
void ClaimRules::on_diagnoses(const RawSegment& seg, char component_sep, Reporter& r) {
  // Codes are counted toward diagnoses_ only when the first element's qualifier is ABK or BK. The
  // duplicate check looks only within this one HI segment, because codes is local to it.
  const std::string_view first = component(seg.element(1), component_sep, 1);
  const bool diagnoses = first == "ABK" || first == "BK";
  std::vector<std::string_view> codes;
  for (std::size_t p = 1; p < seg.elements.size(); ++p) {
    const std::string_view code = component(seg.elements[p], component_sep, 2);
    if (code.empty()) continue;
    if (std::find(codes.begin(), codes.end(), code) != codes.end())
      r.report(Family::payer, element_label("HI", static_cast<int>(p), 2), "code " + std::string(code.substr(0, 30)) + " appears twice in HI");
    codes.push_back(code);
    if (diagnoses) ++diagnoses_;
  }
}

// Each payer of a claim (the subscriber's and each other subscriber's) has its own SBR01.
void ClaimRules::on_other_subscriber(const RawSegment& seg, Reporter& r) {
  // sbr01s_ is a string of the codes seen so far. For example subscriber "P" and then other "S"
  // give "PS", and a second "S" is found and reported. An empty SBR01 is neither checked nor
  // added.
  const std::string_view sbr01 = seg.element(1);
  if (sbr01.empty()) return;
  if (sbr01s_.find(sbr01) != std::string::npos)
    r.report(Family::payer, "SBR01", "payer responsibility \"" + std::string(sbr01.substr(0, 1)) + "\" is used by another payer of this claim");
  sbr01s_ += sbr01;
}

void ClaimRules::on_service(const RawSegment& seg, char component_sep, Reporter& r) {
  in_line_ = true;
  sv102_ = amount_or_zero(seg.element(2));
  line_total_ += sv102_;
  line_segment_ = seg.number;
  line_offset_ = seg.offset;
  paid_.clear();
  const std::string_view pointers = seg.element(7);
  // SV107 carries up to four pointers, one per component.
  for (int n = 1; n <= 4; ++n) {
    const std::string_view p = component(pointers, component_sep, n);
    if (p.empty()) continue;
    int v = 0;
    // A non-digit, or a fourth digit, makes v 1000, and it stays 1000. That exceeds both limits,
    // so a malformed pointer is always reported. For example "3" with two diagnoses counted is
    // reported too.
    for (char c : p) v = (c >= '0' && c <= '9' && v < 100) ? v * 10 + (c - '0') : 1000;
    if (v > diagnoses_ || v > kMaxDiagnoses)
      r.report(Family::payer, element_label("SV1", 7, n),
               "diagnosis pointer " + std::string(p.substr(0, 4)) + " points past the claim's " + std::to_string(diagnoses_) + " diagnosis code(s)");
  }
}

// Each other payer's SVD02 plus the line's CAS amounts equals the line charge.
void ClaimRules::end_line(Reporter& r) {
  // SVD entries are summed per SVD01 payer, and each payer's sum must equal SV102 exactly in
  // ten-thousandths. For example SV102 100 with SVD02 80 and CAS 20 passes. The report goes to the
  // stored SV1 position, because this runs on a later segment.
  if (!in_line_) return;
  in_line_ = false;
  std::vector<PayerTotal> payers;
  for (const PayerTotal& p : paid_) {
    auto it = std::find_if(payers.begin(), payers.end(), [&](const PayerTotal& q) { return q.payer == p.payer; });
    if (it == payers.end()) payers.push_back(p);
    else it->amount += p.amount;
  }
  for (const PayerTotal& p : payers)
    if (p.amount != sv102_)
      r.report_at(line_segment_, line_offset_, "SV1", "2400", Family::payer, "SV102",
                  "line charge " + amount_text(sv102_) + " is not payer " + p.payer + "'s paid amount plus adjustments (" +
                      amount_text(p.amount) + ")");
  paid_.clear();
}

void ClaimRules::end_claim(Reporter& r) {
  if (!in_claim_) return;
  end_line(r);
  in_claim_ = false;
  // Compares CLM02 with the sum of the claim's SV102 values. An unparsed amount takes part as 0.
  if (clm02_ != line_total_)
    r.report_at(clm_segment_, clm_offset_, "CLM", "2300", Family::payer, "CLM02",
                "claim total " + amount_text(clm02_) + " is not the sum of its lines' SV102 (" + amount_text(line_total_) + ")");
  if (needs_f8_ && !has_f8_)
    r.report_at(clm_segment_, clm_offset_, "CLM", "2300", Family::payer, "CLM05-3",
                "a replacement or void (frequency 7 or 8) needs the payer's claim control number in REF*F8");
  if (needs_439_ && !has_439_)
    r.report_at(clm_segment_, clm_offset_, "CLM", "2300", Family::payer, "CLM11",
                "an accident (CLM11 AA or OA) needs the accident date in DTP*439");
  // Clears the label so that later problems are not tied to the closed claim.
  r.set_claim("");
}

void ClaimRules::finish(Reporter& r) { end_claim(r); }

}  // namespace klv::check::detail
