// The C interface drives the same formatter.
#include "klv/c_api.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

TEST(CApi, MessagesAndRecordsThroughTheCInterface) {
  klv_format* f = klv_format_new_at("2026-01-31T10:15:00");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(klv_format_message(f, "HOW_MANY_CLAIMS", ""), 1);
  char buf[64];
  // The return value 20 is the full length of " 1//TOTALCLAIMS//0//", which fits in the 64-byte
  // buffer together with its terminator.
  EXPECT_EQ(klv_format_get_message(f, 1, buf, sizeof buf), 20u);
  EXPECT_STREQ(buf, " 1//TOTALCLAIMS//0//");
  char tiny[5];
  // A 5-byte buffer takes only the first four characters and the terminator, so the reply is cut
  // to " 1//" instead of running past the buffer.
  klv_format_get_message(f, 1, tiny, sizeof tiny);
  EXPECT_STREQ(tiny, " 1//");
  klv_format_get_message(f, 2, buf, sizeof buf);
  // Index 2 lies past the single queued reply and reads back as END.
  EXPECT_STREQ(buf, "END");
  EXPECT_EQ(klv_format_record(f, "K//1000", "X"), 1);  // no file name yet
  // A null handle here, like a null key below, gets -1 instead of one of the formatter's result
  // codes.
  EXPECT_EQ(klv_format_record(nullptr, "K", "X"), -1);
  EXPECT_EQ(klv_format_message(f, nullptr, ""), -1);
  klv_format_free(f);
  // A time that cannot be parsed gives no handle at all.
  EXPECT_EQ(klv_format_new_at("not a time"), nullptr);
}

TEST(CApi, VersionIsTheOneTheVerMessageReports) {
  klv_format* f = klv_format_new_at("2026-01-31T10:15:00");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(klv_format_message(f, "VER", ""), 1);
  char buf[64];
  klv_format_get_message(f, 1, buf, sizeof buf);
  EXPECT_EQ(std::string(buf), std::string(" 1//") + klv_format_version() + "//");
  EXPECT_STRNE(klv_format_version(), "");
  klv_format_free(f);
}

}  // namespace
