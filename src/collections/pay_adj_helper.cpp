// PayAdjHelper: reads adjustment-code strings "GROUP|REASON|AMOUNT|UNITS|..."
// and merges one into a running total, the form the payer slots keep and the
// CAS writers read. The total is ordered by group code so that every group
// ends up in one run (one CAS segment).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "collections/collections_internal.h"
#include "frame/frame.h"

namespace klv {

namespace {

// A unit count that does not fit a double is the classic Overflow.
double checked_units(double units) {
  if (!std::isfinite(units)) throw Fault::overflow();
  return units;
}

// The complete groups of four of an adjustment-code string, or one cleared
// element when there is none.
void parse_groups(std::string_view codes, std::vector<PaymentAdjStruct>& groups) {
  groups.clear();
  PaymentAdjStruct g;
  detail::for_each_item(codes, '|', [&](std::size_t k, std::string_view item) {
    switch (k % 4) {
      case 0: g.sGroup.assign(item); break;
      case 1: g.sReason.assign(item); break;
      case 2: g.curAmount = Money::parse(item); break;
      default:
        g.dfUnit = checked_units(val(item));
        groups.push_back(g);
        break;
    }
    return true;
  });
  if (groups.empty()) groups.emplace_back();
}

// Units as plain decimal text with at most 15 significant digits, the
// precision a double carries reliably: 12.5, 3, 0, 0.3 (not
// 0.30000000000000004 after adding 0.1 and 0.2), never an exponent.
std::string unit_text(double units) {
  if (units == 0) return "0";
  const std::string sci = fmt::format("{:.14e}", units);  // -d.dddddddddddddde+XX
  const bool negative = sci[0] == '-';
  const std::size_t lead = negative ? 1 : 0;
  const std::size_t e_pos = sci.find('e');
  std::string digits = sci.substr(lead, 1) + sci.substr(lead + 2, e_pos - lead - 2);
  const long exponent = std::strtol(sci.c_str() + e_pos + 1, nullptr, 10);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const long point = exponent + 1;  // digits before the decimal point
  const auto n = static_cast<long>(digits.size());
  std::string text = negative ? "-" : "";
  if (point <= 0) {
    text += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (point >= n) {
    text += digits + std::string(static_cast<std::size_t>(point - n), '0');
  } else {
    text += digits.substr(0, static_cast<std::size_t>(point)) + "." +
            digits.substr(static_cast<std::size_t>(point));
  }
  return text;
}

// Adds the detail groups into the total groups: equal group/reason pairs are
// summed, other pairs appended in their order.
void merge_groups(std::vector<PaymentAdjStruct>& total,
                  const std::vector<PaymentAdjStruct>& detail) {
  for (const PaymentAdjStruct& d : detail) {
    auto same = std::find_if(total.begin(), total.end(), [&](const PaymentAdjStruct& t) {
      return t.sGroup == d.sGroup && t.sReason == d.sReason;
    });
    if (same == total.end()) {
      total.push_back(d);
    } else {
      same->curAmount += d.curAmount;
      same->dfUnit = checked_units(same->dfUnit + d.dfUnit);
    }
  }
}

std::string join_groups(const std::vector<PaymentAdjStruct>& groups) {
  std::string text;
  for (const PaymentAdjStruct& g : groups) {
    if (g.sGroup.empty()) continue;
    if (!text.empty()) text += '|';
    text += g.sGroup + '|' + g.sReason + '|' + g.curAmount.to_string() + '|' + unit_text(g.dfUnit);
  }
  return text;
}

}  // namespace

namespace detail {

int add_payment_adj_codes(const HostChannel& channel, std::string& sTot,
                          const std::string& sDetailIns) {
  if (channel.log) channel.log("AddThePaymentAdjCodes()");
  if (sDetailIns.empty()) return 0;
  try {
    // Both are read before sTot changes: sDetailIns may be sTot itself.
    std::vector<PaymentAdjStruct> detail_groups;
    std::vector<PaymentAdjStruct> total_groups;
    parse_groups(sDetailIns, detail_groups);
    parse_groups(sTot, total_groups);
    merge_groups(total_groups, detail_groups);
    // By group alone: equal groups keep their order of first appearance
    // (the total's own pairs, then the new ones).
    detail::stable_sort_small(total_groups.begin(), total_groups.end(),
                              [](const PaymentAdjStruct& a, const PaymentAdjStruct& b) {
                                return a.sGroup < b.sGroup;
                              });
    sTot = join_groups(total_groups);
    return 0;
  } catch (const std::exception& e) {
    const Fault f = fault_from(e);
    if (channel.message)
      channel.message(3, " AddThePaymentAdjCodes() " + std::to_string(f.number()) + " " +
                             f.description());
    return 3;
  }
}

}  // namespace detail

PayAdjHelper::PayAdjHelper(HostChannel channel) : channel_(std::move(channel)) {}

void PayAdjHelper::ParseThePaymentAdjCodeStructs(const std::string& sAdjCodes,
                                                 std::vector<PaymentAdjStruct>& aStructs) const {
  parse_groups(sAdjCodes, aStructs);
}

int PayAdjHelper::AddThePaymentAdjCodes(std::string& sTot, const std::string& sDetailIns) const {
  return detail::add_payment_adj_codes(channel_, sTot, sDetailIns);
}

}  // namespace klv
