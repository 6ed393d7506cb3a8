// Bad input never crashes the formatter or breaks the file's structure:
// records of every kind, cut short, overlong, or full of separators,
// placeholders, lower case and odd bytes, in a deterministic stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "check/check.h"
#include "component/component.h"
#include "support/known_structure_faults.h"
#include "support/test_support.h"

namespace klv {
namespace {

const char* const kTypes[] = {"1000", "1050", "2000", "3000", "3100", "3101", "4000", "5000",
                              "5010", "6000", "6010", "6022", "6050", "6060", "6100", "6110",
                              "6120", "6130", "6200", "6310", "6320", "6330", "6340", "6990"};

std::string random_field(std::mt19937& rng) {
  static const std::string pieces[] = {
      ".",  "..", "1",   "0",     "Y",         "SLF", "MCR", "01/05/2026", "2/30/2026",
      "*~", ":^", "abc", "NONE",  "12.50",     "-3",  "1e9", "A1//",       "CO|45|10|0",
      "~",  " ",  "99999999999999999999", "\xE7\xFF", "NDC 123 ", "CMS-849", "NARRATIVE"};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  return pieces[pick(rng)];
}

// One batch: a Practice record, then up to 400 random records until the
// formatter stops it with 3, then the end of input. Returns the records fed.
int run_garbage_batch(std::mt19937& rng) {
  test::TempDir dir;
  auto f = test::make_formatter();
  f->HereIsAMessage("1", dir.str());
  f->HereIsAMessage("2", "out.837");
  EXPECT_EQ(f->FormatRecord(test::key("1000"), test::record(44)), 0);
  std::uniform_int_distribution<std::size_t> type(0, std::size(kTypes) - 1);
  std::uniform_int_distribution<int> length(0, 200);
  int fed = 0;
  for (; fed < 400; ++fed) {
    std::string body;
    const int n = length(rng);
    for (int k = 0; k < n; ++k) body += (k ? "//" : "") + random_field(rng);
    const std::int16_t rc = f->FormatRecord(test::key(kTypes[type(rng)]), body);
    EXPECT_TRUE(rc == 0 || rc == 1 || rc == 3) << rc;
    if (rc == 3) break;  // a claim that cannot be written stops the batch, as a host would
  }
  const std::int16_t end = f->ProcessEndOfFile();
  EXPECT_TRUE(end == 0 || end == 1 || end == 3);
  // Whatever was written is made of whole segments: no line ends, and a
  // file under its final name is a closed interchange; anything else keeps
  // its partial name.
  const std::string out = test::read_file(dir.path() / "out.837");
  const std::string partial = test::read_file(dir.path() / "out.837.partial");
  EXPECT_EQ(out.find('\n'), std::string::npos);
  EXPECT_EQ(partial.find('\n'), std::string::npos);
  if (!out.empty()) {
    EXPECT_TRUE(out.ends_with('~'));
    EXPECT_TRUE(partial.empty());
    // A file under its final name passes the checker's envelope and
    // structure rules, but for the faults known today.
    const std::string broken = test::unknown_structure_faults(dir.path() / "out.837");
    EXPECT_EQ(broken, "");
  }
  return fed;
}

TEST(Robustness, GarbageRecordsOfEveryKindNeverCrash) {
  std::mt19937 rng(20260131);
  int fed = 0;
  for (int batch = 0; batch < 150; ++batch) fed += run_garbage_batch(rng);
  EXPECT_GT(fed, 2000);  // the stream really reached deep into the batches
}

}  // namespace
}  // namespace klv
