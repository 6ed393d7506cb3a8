// The host message queue (see message_queue.h).
#include "frame/message_queue.h"

#include <algorithm>

#include "frame/vb_text.h"

namespace klv {

// Every entry is reset to free but the vector keeps its size, so a queue that grew to 30 entries
// stays at 30.
void MessageQueue::ClearMessageArray() {
  const std::size_t n = entries_.size();
  entries_.assign(n, Entry{});
}

// The scan cannot run off the end: reaching it adds 10 free entries first. With 10 used entries, i
// reaches 10, the queue grows to 20, and position 11 is returned.
std::int32_t MessageQueue::GetNextEntryNr() {
  for (std::size_t i = 0;; ++i) {
    if (i == entries_.size()) entries_.resize(entries_.size() + 10);
    if (entries_[i].iType == 0) return static_cast<std::int32_t>(i + 1);
  }
}

void MessageQueue::AddToMessageArray(std::int16_t iType, std::string sText) {
  const auto pos = static_cast<std::size_t>(GetNextEntryNr());
  entries_[pos - 1] = Entry{iType, std::move(sText)};
}

std::string MessageQueue::GetAMessage(std::int32_t lIndex) {
  if (lIndex < 1 || static_cast<std::size_t>(lIndex) > entries_.size()) return "END";
  Entry& e = entries_[static_cast<std::size_t>(lIndex) - 1];
  if (e.iType == 0) return "END";
  // This changes the stored text, so later reads of the same entry see the "//" already there.
  if (e.sText.size() >= 2 && !e.sText.ends_with("//")) e.sText += "//";
  return vb_str(e.iType) + "//" + e.sText;
}

std::int16_t MessageQueue::highest_type() {
  const std::int32_t next = GetNextEntryNr();
  // Only entries before the first free one are scanned, and the result never drops below 1 once
  // anything is queued.
  if (next < 2) return 0;
  std::int16_t top = 1;
  for (std::int32_t i = 1; i < next; ++i)
    top = std::max(top, entries_[static_cast<std::size_t>(i) - 1].iType);
  return top;
}

}  // namespace klv
