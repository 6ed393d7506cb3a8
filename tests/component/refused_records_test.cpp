// Refused and missing records never let a charge go out under another
// record's data: the charges that depend on a refused top-level record, a
// charge whose own record was refused and a charge the batch cut off are each
// named to the host and not billed, and the envelope stays whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "component/batch_records.h"
#include "support/test_support.h"

namespace klv {
namespace {

using namespace test::batch;

struct BatchRun {
  std::vector<std::string> messages;  // every message of the batch, in order
  int worst = 0;                      // the highest result of the batch
  std::string x12;                    // the 837 file under its final name ("" when absent)
};

BatchRun run_batch(const std::vector<Record>& records) {
  test::TempDir dir;
  auto f = test::make_formatter();
  f->HereIsAMessage("1", dir.str());
  f->HereIsAMessage("2", "out.837");
  BatchRun run;
  const auto collect = [&](int rc) {
    run.worst = std::max(run.worst, rc);
    for (const std::string& m : test::messages(*f)) run.messages.push_back(m);
  };
  for (const Record& r : records) collect(f->FormatRecord(test::key(r.type), r.body));
  collect(f->ProcessEndOfFile());
  run.x12 = test::read_file(dir.path() / "out.837");
  return run;
}

// CLM01 of every claim in the file, in order.
std::vector<std::string> claims_of(const std::string& x12) {
  std::vector<std::string> out;
  for (std::size_t at = x12.find("~CLM*"); at != std::string::npos; at = x12.find("~CLM*", at + 1))
    out.push_back(x12.substr(at + 5, x12.find('*', at + 5) - at - 5));
  return out;
}

std::size_t count(const std::string& x12, const std::string& segment_start) {
  std::size_t n = x12.starts_with(segment_start) ? 1 : 0;
  for (std::size_t at = x12.find("~" + segment_start); at != std::string::npos;
       at = x12.find("~" + segment_start, at + 1))
    ++n;
  return n;
}

bool has_message(const BatchRun& run, const std::string& text) {
  return std::any_of(run.messages.begin(), run.messages.end(),
                     [&](const std::string& m) { return m == text; });
}

struct RefusedCase {
  const char* name;
  std::vector<Record> more;             // records after the batch start
  std::vector<std::string> claims;      // CLM01 of the claims written
  std::vector<std::string> told;        // messages the host must have read
};

std::vector<Record> with(std::vector<Record> records) {
  std::vector<Record> all = batch_start();
  all.insert(all.end(), records.begin(), records.end());
  return all;
}

// The batch with the records of c after its start: the claims written, the
// messages the host read, never a success, and a whole envelope.
void expect_outcome(const RefusedCase& c) {
  SCOPED_TRACE(c.name);
  const BatchRun run = run_batch(with(c.more));
  EXPECT_EQ(claims_of(run.x12), c.claims);
  for (const std::string& text : c.told) EXPECT_TRUE(has_message(run, text)) << text;
  EXPECT_GE(run.worst, 1);  // never a success
  // The envelope is whole: one ISA first, a GE for every GS, IEA last.
  EXPECT_TRUE(run.x12.starts_with("ISA*"));
  EXPECT_EQ(count(run.x12, "ISA*"), 1u);
  EXPECT_EQ(count(run.x12, "GS*"), count(run.x12, "GE*"));
  EXPECT_EQ(run.x12.substr(run.x12.rfind('~', run.x12.size() - 2) + 1, 4), "IEA*");
}

TEST(RefusedRecords, DependentChargesAreNamedAndNeverBilledUnderAnotherRecord) {
  const RefusedCase cases[] = {
      {"refused patient: the next patient's charge waits",
       {kShortPatient, charge("2", "36415"), kEndOfCharge},
       {"A1001"},
       {" 1//Charge not billed (record 12, account B2002, 01/05/2026, 36415): records it depends "
        "on were refused: Patient (record 11)//",
        " 1//1 charge of this batch was not billed//"}},
      {"patient without its presence marker",
       {patient("B2002", "."), charge("2", "36415"), kEndOfCharge},
       {"A1001"},
       {" 3//Patient record refused (record 11): its presence marker (field 0) is empty//",
        " 1//Charge not billed (record 12, account B2002, 01/05/2026, 36415): records it depends "
        "on were refused: Patient (record 11)//"}},
      {"refused subscriber",
       {patient("B2002"), {"5000", "SB//.//."}, charge("2", "36415"), kEndOfCharge},
       {"A1001"},
       {" 1//Charge not billed (record 13, account B2002, 01/05/2026, 36415): records it depends "
        "on were refused: Subscriber (record 12)//"}},
      {"an accepted patient releases the charges after it",
       {kShortPatient, charge("2", "36415"), kEndOfCharge, patient("C3003"), subscriber("MBR3003"),
        charge("3", "99214"), kEndOfCharge},
       {"A1001", "C3003"},
       {" 1//1 charge of this batch was not billed//"}},
      {"refused second practice: one interchange, nothing billed after it",
       {{"1000", "P//XX"}, patient("B2002"), charge("2", "36415"), kEndOfCharge},
       {"A1001"},
       {" 1//Charge not billed (record 13, account B2002, 01/05/2026, 36415): records it depends "
        "on were refused: Practice (record 11)//"}},
  };
  for (const RefusedCase& c : cases) expect_outcome(c);
}

// A charge the batch does not complete, or whose own record is missing or
// refused, is named and not billed; the charges around it are.
TEST(MissingInput, IncompleteChargesAreNamedAndNeverDroppedSilently) {
  const RefusedCase cases[] = {
      {"refused charge record",
       {{"6000", "C2//2"}, kEndOfCharge},
       {"A1001"},
       {" 1//Charge not billed (record 11, account A1001): its Charge record was refused//"}},
      {"end of charge without a charge",
       {kEndOfCharge},
       {"A1001"},
       {" 1//End of charge (record 11) without a Charge record (6000): nothing billed//"}},
      {"a charge cut off by the next charge",
       {charge("2", "36415"), charge("3", "99214"), kEndOfCharge},
       {"A1001"},
       {" 1//Charge not billed (record 11, account A1001, 01/05/2026, 36415): a new Charge record "
        "(record 12) came before its end-of-charge record (6990)//"}},
      {"a batch that ends inside a charge",
       {charge("2", "36415")},
       {"A1001"},
       {" 1//Charge not billed (record 11, account A1001, 01/05/2026, 36415): the batch ended "
        "before its end-of-charge record (6990)//",
        " 1//1 charge of this batch was not billed//"}},
  };
  for (const RefusedCase& c : cases) expect_outcome(c);
}

TEST(RefusedRecords, AFirstPracticeWithoutItsMarkerBillsNothing) {
  for (const std::vector<Record>& records :
       {std::vector<Record>{practice("."), patient("A1001"), subscriber("M"), charge("1", "99213"),
                            kEndOfCharge},
        std::vector<Record>{{"1000", "P"}, patient("A1001"), subscriber("M"), charge("1", "99213"),
                            kEndOfCharge}}) {
    const BatchRun run = run_batch(records);
    EXPECT_EQ(run.x12, "");  // no segment at all, and no file under the final name
    EXPECT_TRUE(has_message(run, " 1//1 charge of this batch was not billed//"));
    EXPECT_GE(run.worst, 1);
  }
}

}  // namespace
}  // namespace klv
