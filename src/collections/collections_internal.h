// Private helpers shared by the collection classes: walking separated items
// and the adjustment-code merge on a borrowed channel.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "klv/collections.h"

namespace klv::detail {

// Calls f(index, item) for each item of text separated by sep, empty items
// included ("a--b" gives "a", "", "b"; "" gives one empty item), until f
// returns false.
template <class F>
void for_each_item(std::string_view text, char sep, F&& f) {
  std::size_t index = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(sep, start);
    const std::string_view item =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!f(index++, item) || end == std::string_view::npos) return;
    start = end + 1;
  }
}

// Sorts [first, last) stably by less, in place and without a buffer: the
// ranges here are short (a hundred entries at most) and sorted once per
// line, so an insertion sort beats std::stable_sort's temporary allocation.
// The order is the one a neighbour-swapping bubble sort leaves.
template <class It, class Less>
void stable_sort_small(It first, It last, Less less) {
  for (It i = first; i != last; ++i) std::rotate(std::upper_bound(first, i, *i, less), i, i + 1);
}

// PayAdjHelper::AddThePaymentAdjCodes reporting through a channel the caller
// keeps, so that merging payer slots does not copy the channel.
int add_payment_adj_codes(const HostChannel& channel, std::string& sTot,
                          const std::string& sDetailIns);

}  // namespace klv::detail
