// The adjustment-code dump: turns a payer's adjustment-code string into CAS
// segments, one per adjustment group with up to six reason/amount/quantity
// triplets each.
#include <algorithm>

#include "frame/frame.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

constexpr std::size_t kTripletsPerCas = 6;

// Reason, amount and quantity of one adjustment; a quantity of 0 stays empty.
std::string triplet(const PaymentAdjStruct& a) {
  return "*" + trim(element(a.sReason)) + "*" + a.curAmount.to_string() + "*" +
         (a.dfUnit == 0 ? std::string() : loops::decimal_text(a.dfUnit));
}

}  // namespace

std::int16_t WritePaymentAdjustments(WriterRun& s, const std::vector<PaymentAdjStruct>& adjustments) {
  try {
    // Groups in the order they first appear, each with its adjustments in order.
    std::vector<std::pair<std::string, std::vector<const PaymentAdjStruct*>>> groups;
    for (const PaymentAdjStruct& a : adjustments) {
      const std::string group = trim(element(a.sGroup));
      if (group.empty() || trim(element(a.sReason)).empty()) continue;
      auto it = std::find_if(groups.begin(), groups.end(),
                             [&group](const auto& g) { return g.first == group; });
      if (it == groups.end()) it = groups.insert(groups.end(), {group, {}});
      it->second.push_back(&a);
    }

    loops::SegmentRun run(s);
    for (const auto& [group, items] : groups) {
      for (std::size_t first = 0; first < items.size() && run.ok(); first += kTripletsPerCas) {
        std::string cas = "CAS*" + group;
        const std::size_t last = std::min(items.size(), first + kTripletsPerCas);
        for (std::size_t k = first; k < last; ++k) cas += triplet(*items[k]);
        run.put(std::move(cas));
      }
    }
    return run.result();
  } catch (const std::exception& e) {
    return queue_fault(s, " WritePaymentAdjustments() Error: ", e);
  }
}

std::int16_t WritePaymentAdjustments(WriterRun& s, const std::string& sAdjCodes) {
  try {
    std::vector<PaymentAdjStruct> adjustments;
    PayAdjHelper().ParseThePaymentAdjCodeStructs(sAdjCodes, adjustments);
    return WritePaymentAdjustments(s, adjustments);
  } catch (const std::exception& e) {
    return queue_fault(s, " WritePaymentAdjustments() Error: ", e);
  }
}

}  // namespace klv
