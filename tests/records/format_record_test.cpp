// A record that fails to parse through the host's entry point: FormatRecord
// reports it and lets the batch go on.
#include <gtest/gtest.h>

#include "klv/format_class.h"
#include "records/records_fixture.h"

namespace klv::test {
namespace {

TEST(FormatRecordParsing, AShortRecordIsReportedAndTheNextRecordIsStillProcessed) {
  TempDir dir;
  auto f = make_formatter();
  ASSERT_EQ(f->HereIsAMessage("1", dir.str()), 0);
  ASSERT_EQ(f->HereIsAMessage("2", "claims.837"), 0);
  ASSERT_EQ(f->FormatRecord(key("1000"), rec(44)), 0);

  EXPECT_EQ(f->FormatRecord(key("1050"), rec(20)), 1);
  EXPECT_EQ(messages(*f),
            std::vector<std::string>{fault_message(" ParseSubmitterRec() Error: ", " 9 Subscript out of range")});

  EXPECT_EQ(f->FormatRecord(key("2000"), rec(54, {{3, "DOE"}})), 0);
  EXPECT_TRUE(messages(*f).empty());
  EXPECT_EQ(f->state().records.this_top.bprovider[3], "DOE");
}

}  // namespace
}  // namespace klv::test
