// The host message queue: 1-based entries of (type, text), type 1 for
// information or replies and 3 for errors; 0 marks a free entry. Created with
// 10 entries, it grows by 10 whenever the last one is in use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace klv {

class MessageQueue {
 public:
  MessageQueue() : entries_(10) {}

  // Recreates the queue with its current number of entries, all free.
  void ClearMessageArray();
  // Position of the first free entry (1 when the queue is empty); grows the
  // queue by 10 when the scan reaches a used last entry.
  std::int32_t GetNextEntryNr();
  void AddToMessageArray(std::int16_t iType, std::string sText);
  // " <type>//<text>" with "//" appended (and stored) to a text of 2 or more
  // characters that does not end in it; "END" for a free or missing entry.
  std::string GetAMessage(std::int32_t lIndex);
  // 0 when empty, else at least 1 and the largest type queued.
  std::int16_t highest_type();

  bool empty() { return GetNextEntryNr() < 2; }
  std::size_t capacity() const { return entries_.size(); }

 private:
  struct Entry {
    std::int16_t iType = 0;
    std::string sText;
  };
  std::vector<Entry> entries_;  // entries_[0] is position 1
};

}  // namespace klv
