// Collection classes not built yet: empty placeholders so the component links.
#include "component/fault.h"
#include "klv/collections.h"

namespace klv {

PayAdjHelper::PayAdjHelper(HostChannel channel) : channel_(std::move(channel)) {}
void PayAdjHelper::ParseThePaymentAdjCodeStructs(const std::string&,
                                                 std::vector<PaymentAdjStruct>& a) const {
  a.assign(1, PaymentAdjStruct{});
}
int PayAdjHelper::AddThePaymentAdjCodes(std::string&, const std::string&) const { return 0; }

int InsInfo::EmptyMe() {
  *this = InsInfo{};
  return 0;
}
InsInfoArray::InsInfoArray(HostChannel channel) : channel_(std::move(channel)) {}
void InsInfoArray::Empty_Me() {}
InsInfo& InsInfoArray::GetInsInfo(std::int16_t n) {
  if (n < 1 || n > 4) throw Fault::subscript();
  return slots_[static_cast<std::size_t>(n)];
}
const InsInfo& InsInfoArray::GetInsInfo(std::int16_t n) const {
  if (n < 1 || n > 4) throw Fault::subscript();
  return slots_[static_cast<std::size_t>(n)];
}
bool InsInfoArray::IsPreviousInsuranceMedicare(std::int16_t) const { return false; }
int InsInfoArray::AddToMe(const InsInfoArray&) { return 0; }

int NDCInfo::EmptyMe() {
  *this = NDCInfo{};
  return 0;
}
void NDCInfoArray::Empty_Me() {}
NDCInfo& NDCInfoArray::GetNDCInfo(std::int16_t n) {
  if (n < 1 || n > 3) throw Fault::subscript();
  return entries_[static_cast<std::size_t>(n)];
}
const NDCInfo& NDCInfoArray::GetNDCInfo(std::int16_t n) const {
  if (n < 1 || n > 3) throw Fault::subscript();
  return entries_[static_cast<std::size_t>(n)];
}
int NDCInfoArray::Fill_Me(const std::string&) { return 0; }

int CCFormInfo::EmptyMe() {
  *this = CCFormInfo{};
  return 0;
}
int CCFormInfo::DetermineQuestionNumber() { return 0; }

CCFormInfoArray::CCFormInfoArray() : entries_(kCapacity + 1) {}
void CCFormInfoArray::Empty_Me() { entries_.assign(kCapacity + 1, CCFormInfo{}); }
CCFormInfo& CCFormInfoArray::GetCustomFormInfo(std::int16_t i) {
  if (i < 1 || i > kCapacity) throw Fault::subscript();
  return entries_[static_cast<std::size_t>(i)];
}
const CCFormInfo& CCFormInfoArray::GetCustomFormInfo(std::int16_t i) const {
  if (i < 1 || i > kCapacity) throw Fault::subscript();
  return entries_[static_cast<std::size_t>(i)];
}
void CCFormInfoArray::AddTail(const CCFormInfo&) {}
void CCFormInfoArray::SortArray() {}
int CCFormInfoArray::used_count() const { return 0; }

}  // namespace klv
