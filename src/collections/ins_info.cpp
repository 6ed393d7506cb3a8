// InsInfo and InsInfoArray: what each of a detail line's four payers did with
// the line, and the sums of those over a claim (AddToMe).
#include <string>

#include "collections/collections_internal.h"
#include "frame/frame.h"

namespace klv {

namespace {

std::size_t slot_index(std::int16_t n) {
  if (n < 1 || n > 4) throw Fault::subscript();
  return static_cast<std::size_t>(n - 1);
}

}  // namespace

int InsInfo::EmptyMe() {
  // Clearing keeps the texts' storage for the next line.
  bUsed = false;
  bBillingInsurance = false;
  gsZRTInsuranceCategoryCd.clear();
  sMedigap.clear();
  sCrossOver.clear();
  curAmtPayerPaid = Money{};
  curAmtAllowed = Money{};
  curAmtDeductible = Money{};
  curAmtInsWriteOff = Money{};
  curAmtCoIns = Money{};
  sLastPaymentDate.clear();
  sPaymentAdjCodes.clear();
  return 0;
}

InsInfoArray::InsInfoArray(HostChannel channel) : channel_(std::move(channel)) {}

void InsInfoArray::Empty_Me() {
  for (InsInfo& slot : slots_) slot.EmptyMe();
  curAmtPatWriteOff = Money{};
  curAmtPatientPaid = Money{};
}

InsInfo& InsInfoArray::GetInsInfo(std::int16_t n) { return slots_[slot_index(n)]; }

const InsInfo& InsInfoArray::GetInsInfo(std::int16_t n) const { return slots_[slot_index(n)]; }

bool InsInfoArray::IsPreviousInsuranceMedicare(std::int16_t n) const {
  if (n == 1) return false;
  if (n < 1 || n > 4) {
    if (channel_.message)
      channel_.message(3, "IsPreviousInsuranceMedicare index (" + std::to_string(n) +
                              ") is out of bounds");
    return false;
  }
  return GetInsInfo(n).gsZRTInsuranceCategoryCd != "MCR" &&
         GetInsInfo(static_cast<std::int16_t>(n - 1)).gsZRTInsuranceCategoryCd == "MCR";
}

int InsInfoArray::AddToMe(const InsInfoArray& obj) {
  // Every sum is worked out first, so that an overflow changes nothing.
  struct SlotSums {
    Money paid, allowed, deductible, write_off, co_ins;
  };
  std::array<SlotSums, 4> sums{};
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const InsInfo& from = obj.slots_[i];
    if (!from.bUsed) continue;
    const InsInfo& to = slots_[i];
    sums[i] = {to.curAmtPayerPaid + from.curAmtPayerPaid, to.curAmtAllowed + from.curAmtAllowed,
               to.curAmtDeductible + from.curAmtDeductible,
               to.curAmtInsWriteOff + from.curAmtInsWriteOff, to.curAmtCoIns + from.curAmtCoIns};
  }
  const Money pat_write_off = curAmtPatWriteOff + obj.curAmtPatWriteOff;
  const Money patient_paid = curAmtPatientPaid + obj.curAmtPatientPaid;

  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const InsInfo& from = obj.slots_[i];
    if (!from.bUsed) continue;
    InsInfo& to = slots_[i];
    to.bUsed = from.bUsed;
    to.bBillingInsurance = from.bBillingInsurance;
    to.gsZRTInsuranceCategoryCd = from.gsZRTInsuranceCategoryCd;
    to.sMedigap = from.sMedigap;
    to.sCrossOver = from.sCrossOver;
    to.curAmtPayerPaid = sums[i].paid;
    to.curAmtAllowed = sums[i].allowed;
    to.curAmtDeductible = sums[i].deductible;
    to.curAmtInsWriteOff = sums[i].write_off;
    to.curAmtCoIns = sums[i].co_ins;
    // MM/DD/YYYY texts compared character by character, as the host's
    // collection always has: the later month wins over the later year.
    if (to.sLastPaymentDate < from.sLastPaymentDate) to.sLastPaymentDate = from.sLastPaymentDate;
    detail::add_payment_adj_codes(channel_, to.sPaymentAdjCodes, from.sPaymentAdjCodes);
  }
  curAmtPatWriteOff = pat_write_off;
  curAmtPatientPaid = patient_paid;
  return 0;
}

}  // namespace klv
