/*
 * Checks the message queue through its public calls: entries are numbered from 1 and read back as
 * the type with a leading space, then "//" and the text, numbers past the last entry read "END",
 * the queue grows when it fills, and clearing restarts the numbering but keeps the grown room.
 */
#include "frame/message_queue.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

TEST(MessageQueue, EmptyQueueReadsEnd) {
  MessageQueue q;
  EXPECT_EQ(q.GetAMessage(1), "END");
  EXPECT_EQ(q.GetAMessage(0), "END");
  EXPECT_EQ(q.highest_type(), 0);
}

TEST(MessageQueue, ElevenMessagesGrowToTwentyAndReadBackInOrder) {
  MessageQueue q;
  for (int i = 1; i <= 11; ++i) q.AddToMessageArray(1, "M" + std::to_string(i));
  EXPECT_EQ(q.capacity(), 20u);
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(q.GetAMessage(i), " 1//M" + std::to_string(i) + "//");
  // Number 12 lies inside the capacity of 20 but past the last entry, and number 21 lies past the
  // capacity; both read "END" rather than failing.
  EXPECT_EQ(q.GetAMessage(12), "END");
  EXPECT_EQ(q.GetAMessage(21), "END");
}

TEST(MessageQueue, ClosingSeparatorIsAddedOnceAndOnlyToLongerTexts) {
  MessageQueue q;
  q.AddToMessageArray(1, "TOTALCLAIMS//12//");
  q.AddToMessageArray(3, "1st Record was not Practice Info (type:1000)");
  q.AddToMessageArray(1, "X");
  EXPECT_EQ(q.GetAMessage(1), " 1//TOTALCLAIMS//12//");
  EXPECT_EQ(q.GetAMessage(2), " 3//1st Record was not Practice Info (type:1000)//");
  // Reading an entry does not remove it, so the same number gives the same text twice.
  EXPECT_EQ(q.GetAMessage(2), " 3//1st Record was not Practice Info (type:1000)//");
  EXPECT_EQ(q.GetAMessage(3), " 1//X");
  // highest_type is the largest type added so far, here 3, not the type of the last message added.
  EXPECT_EQ(q.highest_type(), 3);
}

TEST(MessageQueue, ClearKeepsCapacity) {
  MessageQueue q;
  for (int i = 0; i < 10; ++i) q.AddToMessageArray(1, "x");
  EXPECT_EQ(q.GetNextEntryNr(), 11);  // the full queue grew to make room
  q.ClearMessageArray();
  EXPECT_EQ(q.capacity(), 20u);
  EXPECT_EQ(q.GetNextEntryNr(), 1);
}

}  // namespace
}  // namespace klv
