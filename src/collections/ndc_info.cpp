// NDCInfo and NDCInfoArray: the up to three drug entries (code, unit price,
// quantity, unit of measure, prescription number) of one detail line, filled
// from the charge's drug list.
#include <iterator>

#include "collections/collections_internal.h"
#include "frame/frame.h"

namespace klv {

namespace {

std::size_t entry_index(std::int16_t n) {
  if (n < 1 || n > 3) throw Fault::subscript();
  return static_cast<std::size_t>(n - 1);
}

// Item values in order; values past the fifth are ignored.
void fill_entry(NDCInfo& entry, std::string_view item) {
  std::string* const fields[] = {&entry.sNDCCode, &entry.sUnitPrice, &entry.sQuantity,
                                 &entry.sMeasurement, &entry.sPrescriptionNr};
  detail::for_each_item(item, '-', [&](std::size_t k, std::string_view value) {
    fields[k]->assign(value);
    return k + 1 < std::size(fields);
  });
}

}  // namespace

int NDCInfo::EmptyMe() {
  sNDCCode.clear();
  sUnitPrice.clear();
  sQuantity.clear();
  sMeasurement.clear();
  sPrescriptionNr.clear();
  return 0;
}

void NDCInfoArray::Empty_Me() {
  for (NDCInfo& entry : entries_) entry.EmptyMe();
}

NDCInfo& NDCInfoArray::GetNDCInfo(std::int16_t n) { return entries_[entry_index(n)]; }

const NDCInfo& NDCInfoArray::GetNDCInfo(std::int16_t n) const { return entries_[entry_index(n)]; }

int NDCInfoArray::Fill_Me(const std::string& str) {
  // Three items at most, so there is always an entry for a non-empty one.
  std::size_t next = 0;
  detail::for_each_item(str, ';', [&](std::size_t k, std::string_view item) {
    if (!item.empty()) fill_entry(entries_[next++], item);
    return k + 1 < entries_.size();
  });
  return 0;
}

}  // namespace klv
