// The claim's diagnosis table: lookup, the overflow test, the merge and the
// removal of periods.
#include <gtest/gtest.h>

#include "claim_run.h"

namespace klv::test {
namespace {

void store(RunState& s, int count) {
  for (int i = 1; i <= count; ++i) {
    s.claims.gDiagArray[static_cast<std::size_t>(i)] = {"D" + std::to_string(i), "C" + std::to_string(i)};
  }
}

void this_codes(RunState& s, std::array<std::string, 5> codes) {
  s.records.this_group().charge.DiagCode = std::move(codes);
}

struct OverflowCase {
  const char* name;
  int stored;
  std::array<std::string, 5> codes;
  bool overflow;
};

TEST(DiagnosisTable, OverflowCountsOnlyNewNonEmptyCodes) {
  const OverflowCase cases[] = {
      {"11 stored, one new code joins", 11, {"D1", "NEW", "", "", ""}, false},
      {"11 stored, two new codes break", 11, {"NEW1", "NEW2", "", "", ""}, true},
      {"12 stored, known codes join", 12, {"D12", "D1", "D7", "D3", ""}, false},
      {"12 stored, one new code breaks", 12, {"D1", "", "", "NEW", ""}, true},
      {"11 stored, a new code twice counts twice", 11, {"NEW", "NEW", "", "", ""}, true},
      {"a period makes no other code", 11, {"D1", "D.1", "D2.", ".D3", ""}, false},
      {"one new code spelt two ways counts twice", 11, {"N.1", "N1", "", "", ""}, true},
      {"the fifth code does not count", 12, {"", "", "", "", "NEW"}, false},
      {"empty table takes four", 0, {"A", "B", "C", "D", ""}, false},
  };
  for (const OverflowCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClaimRun run;
    store(run.s, c.stored);
    this_codes(run.s, c.codes);
    EXPECT_EQ(DoesDiagnosisCauseOverflow(run.s, kDiagnosesPerCharge), c.overflow);
    EXPECT_EQ(DoesDiagnosisCauseOverflow(run.s, 0), c.overflow);  // below 1: the default count
  }
}

TEST(DiagnosisTable, OverflowLogsItsCounts) {
  ClaimRun run;
  store(run.s, 11);
  this_codes(run.s, {"NEW1", "NEW2", "D3", "", ""});
  EXPECT_TRUE(DoesDiagnosisCauseOverflow(run.s, 4));
  const auto lines = run.log();
  const std::vector<std::string> expected{
      "DoesDiagnosisCauseOverflow()",
      "GetIndexForDiagnosis() D3 index =  3",
      "  iNeed =  2  iOpen =  1",
      "DoesDiagnosisCauseOverFlow = True",
  };
  EXPECT_EQ(lines_among(lines, expected), expected);
}

TEST(DiagnosisTable, MergeKeepsFirstAppearanceOrderWithoutDuplicates) {
  ClaimRun run;
  ChargeRecord& last = run.s.records.last_group().charge;
  last.DiagCode = {"B", "A", "", "B", "Z"};
  last.DiagCompanion = {"cb", "ca", "", "cb2", "cz"};
  AddToDiagnosisArray(run.s, 4);
  last.DiagCode = {"A", "C", "", "", ""};
  last.DiagCompanion = {"ca2", "cc", "", "", ""};
  AddToDiagnosisArray(run.s, 4);
  const auto& t = run.s.claims.gDiagArray;
  EXPECT_EQ(t[1].code, "B");
  EXPECT_EQ(t[1].companion, "cb");
  EXPECT_EQ(t[2].code, "A");
  EXPECT_EQ(t[2].companion, "ca");
  EXPECT_EQ(t[3].code, "C");
  EXPECT_EQ(t[3].companion, "cc");
  EXPECT_EQ(t[4].code, "");  // "Z" is a fifth code: four per charge
  EXPECT_EQ(GetIndexForDiagnosis(run.s, "C"), 3);
  EXPECT_EQ(GetIndexForDiagnosis(run.s, "Z"), 0);
  EXPECT_EQ(GetIndexForDiagnosis(run.s, ""), 0);
  EXPECT_TRUE(contains(run.log(), "AddToDiagnosisArray() iNext =  3 (1 based)"));
}

// The same code with and without its period is one entry and one pointer:
// the first spelling is kept, and the periods go on output.
TEST(DiagnosisTable, CodesAreComparedWithoutTheirPeriods) {
  ClaimRun run;
  ChargeRecord& last = run.s.records.last_group().charge;
  last.DiagCode = {"E11.9", "I10", "E119", "", ""};
  AddToDiagnosisArray(run.s, 4);
  last.DiagCode = {"E1.19", "I.10", "J10.1", "", ""};
  AddToDiagnosisArray(run.s, 4);
  std::vector<std::string> codes;
  for (const DiagnosisEntry& e : run.s.claims.gDiagArray)
    if (!e.code.empty()) codes.push_back(e.code);
  EXPECT_EQ(codes, (std::vector<std::string>{"E11.9", "I10", "J10.1"}));
  EXPECT_EQ(GetIndexForDiagnosis(run.s, "E119"), 1);
  EXPECT_EQ(GetIndexForDiagnosis(run.s, "E.11.9."), 1);
  EXPECT_EQ(GetIndexForDiagnosis(run.s, "J101"), 3);
  EXPECT_EQ(GetIndexForDiagnosis(run.s, "E11"), 0);
  EXPECT_EQ(GetIndexForDiagnosis(run.s, "E11.99"), 0);
  EXPECT_EQ(GetIndexForDiagnosis(run.s, "."), 0);  // never a free entry
}

TEST(DiagnosisTable, MergeDropsWhatDoesNotFit) {
  ClaimRun run;
  store(run.s, 11);
  run.s.records.last_group().charge.DiagCode = {"NEW1", "D4", "NEW2", "", ""};
  AddToDiagnosisArray(run.s, 4);
  EXPECT_EQ(run.s.claims.gDiagArray[12].code, "NEW1");
  EXPECT_EQ(GetIndexForDiagnosis(run.s, "NEW2"), 0);
}

TEST(DiagnosisTable, RemovePeriodsKeepsEverythingElse) {
  EXPECT_EQ(RemovePeriods("J10.1"), "J101");
  EXPECT_EQ(RemovePeriods("..A.b C.."), "Ab C");
  EXPECT_EQ(RemovePeriods(""), "");
}

TEST(DiagnosisTable, ElevenCodesAndTwoNewOnesStartANewClaim) {
  ClaimRun run;
  run.top_records();
  // Three charges of four codes fill eleven positions (one code repeats).
  ASSERT_EQ(run.charge_with({"A1", "A2", "A3", "A4"}), 0);
  ASSERT_EQ(run.charge_with({"B1", "B2", "B3", "A1"}), 0);
  ASSERT_EQ(run.charge_with({"C1", "C2", "C3", "C4"}), 0);
  ASSERT_EQ(run.s.claims.gDiagArray[11].code, "C4");
  // One new code joins: the claim is now full.
  ASSERT_EQ(run.charge_with({"A2", "D1", "", ""}), 0);
  EXPECT_EQ(run.s.host.glTotalClaims, 0);
  EXPECT_EQ(run.s.claims.gDiagArray[12].code, "D1");
  // Every code of every line points into the table: nothing was dropped.
  for (std::size_t i = 1; i <= 4; ++i) {
    const DetailLine& line = run.s.claims.DETAILArray[i];
    for (std::size_t k = 0; k < 4; ++k)
      EXPECT_EQ(line.diag_pointers[k] > 0, !line.diag_codes[k].empty()) << "line " << i << " code " << k;
  }
  EXPECT_EQ(run.s.claims.DETAILArray[4].diag_pointers[1], 12);
  // Two more new codes would not fit: the claim is written first and the
  // charge starts the next one with all its codes.
  ASSERT_EQ(run.charge_with({"E1", "E2", "A1", ""}), 0);
  EXPECT_EQ(run.s.host.glTotalClaims, 1);
  EXPECT_TRUE(contains(run.log(), "CheckChargeBreak = true because Diagnosis Causes Overflow"));
  const auto& line = run.s.claims.DETAILArray[1];
  EXPECT_EQ(line.diag_pointers[0], 1);
  EXPECT_EQ(line.diag_pointers[1], 2);
  EXPECT_EQ(line.diag_pointers[2], 3);
  EXPECT_EQ(run.s.claims.DETAILArray[2].used, "");
}

}  // namespace
}  // namespace klv::test
