// Detail line filling: copied fields and derived flags, drug codes from the
// narrative, units per payer, payer amounts and the custom-form loop 2440.
#include <gtest/gtest.h>

#include "claim_run.h"
#include "x12/x12.h"

namespace klv::test {
namespace {

// A charge on the Last side, as DealWithLastGroup sees it.
ChargeRecord& last_charge(ClaimRun& run) {
  // Builds a charge on the This side and copies it to the Last group, which FillDetailArrayElement
  // reads. The copy empties the This group, so callers set fields through the returned reference
  // and never before the copy.
  run.charge();
  CopyThisGroupToLast(run.s);
  return run.s.records.last_group().charge;
}

// The procedure code and from date are not set here: they come from the charge ClaimRun builds.
// Amounts are read from the numbered fields 43, 64, 65, 100 and 67 and parsed as Money.
TEST(FillDetailArrayElement, CopiesTheChargeAndPointsIntoTheDiagnosisTable) {
  ClaimRun run;
  ChargeRecord& c = last_charge(run);
  c.Modifier1() = "25";
  c.Modifier4() = "59";
  c[43] = "125.50";
  c[64] = "80";
  c[65] = "60.25";
  c[100] = "5";
  c[67] = "10";
  c.Units() = "2.5";
  c[7] = "OFFICE VISIT";
  c.SuppressNarrativeFlag() = "1";
  // R05 sits at table entry 1 and J10.1 at entry 2, so the pointers come out 2, 0, 1, 0, 0. An
  // empty code gives 0, and so does Z99, which is absent from the table.
  c.DiagCode = {"J10.1", "", "R05", "Z99", ""};
  run.s.claims.gDiagArray[1].code = "R05";
  run.s.claims.gDiagArray[2].code = "J10.1";
  DetailLine line;
  ASSERT_EQ(FillDetailArrayElement(run.s, line), 0);
  EXPECT_EQ(line.procedure, "99213");
  // Modifiers 1 and 4 keep their own slots, and the unset middle slots stay empty instead of
  // closing up.
  EXPECT_EQ(line.modifiers, (std::array<std::string, 4>{"25", "", "", "59"}));
  // "125.50" and "125.5" parse to the same amount.
  EXPECT_EQ(line.charge, Money::parse("125.5"));
  EXPECT_EQ(line.allowed, Money::parse("80"));
  EXPECT_EQ(line.payer_paid, Money::parse("60.25"));
  EXPECT_EQ(line.deductible, Money::parse("5"));
  EXPECT_EQ(line.patient_paid, Money::parse("10"));
  EXPECT_FLOAT_EQ(line.units, 2.5f);
  EXPECT_EQ(line.from_date, "01/15/2026");
  EXPECT_EQ(line.description, "OFFICE VISIT");
  EXPECT_EQ(line.description_flag, "1");
  EXPECT_EQ(line.diag_pointers, (std::array<std::int16_t, 5>{2, 0, 1, 0, 0}));
  // With no option codes set, the line still holds the two bounding tildes.
  EXPECT_EQ(line.option_codes, "~~");
}

// What the line cannot carry is kept on it for the claim's warnings.
TEST(FillDetailArrayElement, KeepsWhatTheLineCannotCarry) {
  ClaimRun run;
  ChargeRecord& c = last_charge(run);
  // As the parser leaves a charge whose four modifiers were filled and whose
  // field 84 holds five pieces: three read, none handed out.
  c.ExtraModifiers() = " 59  XU XS  GT 76";
  // Only three of field 84's five pieces were read into ExtraModifier1-3. The line keeps them
  // joined by spaces, and keeps the two unread pieces separately.
  c.ExtraModifier1 = "59";
  c.ExtraModifier2 = "XU";
  c.ExtraModifier3 = "XS";
  run.s.records.last_group().form_text_dropped = "PART D;PART E";
  DetailLine line;
  ASSERT_EQ(FillDetailArrayElement(run.s, line), 0);
  EXPECT_EQ(line.modifiers_left_over, "59 XU XS");
  EXPECT_EQ(line.extra_modifiers_past_third, "GT 76");
  EXPECT_EQ(line.form_text_dropped, "PART D;PART E");

  // clear() empties these warning fields as well, so a reused line cannot carry an earlier
  // charge's leftovers.
  line.clear();
  EXPECT_EQ(line.modifiers_left_over, "");
  EXPECT_EQ(line.extra_modifiers_past_third, "");
  EXPECT_EQ(line.form_text_dropped, "");
}

// Each flag is expected as "Y" or "N" for the given option codes.
struct ProgramCase {
  const char* options;
  const char* emergency;
  const char* chap;
  const char* epsdt;
  const char* family_planning;
};

// EM and FP set their flags only as whole pieces, since EMX and FPX set nothing, while CHAPA and
// EPSDTB still set chap and epsdt. A tilde-separated list can set several flags at once.
TEST(FillDetailArrayElement, SpecialProgramFlagsFromTheOptionCodes) {
  const ProgramCase cases[] = {
      {"EM", "Y", "N", "N", "N"},        {"EMX", "N", "N", "N", "N"},
      {"CHAPA", "N", "Y", "N", "N"},     {"EPSDTB", "N", "N", "Y", "N"},
      {"FP", "N", "N", "N", "Y"},        {"FPX", "N", "N", "N", "N"},
      {"~EPSDT~FP~EM~", "Y", "N", "Y", "Y"}, {"", "N", "N", "N", "N"},
  };
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.options);
    ClaimRun run;
    last_charge(run).OptionCodes() = c.options;
    DetailLine line;
    ASSERT_EQ(FillDetailArrayElement(run.s, line), 0);
    EXPECT_EQ(line.emergency, c.emergency);
    EXPECT_EQ(line.chap, c.chap);
    EXPECT_EQ(line.epsdt, c.epsdt);
    EXPECT_EQ(line.family_planning, c.family_planning);
    // The note piece is the raw options wrapped in one more pair of tildes, even when empty or
    // already tilde-bounded.
    EXPECT_EQ(line.claim_note_piece, "~" + std::string(c.options) + "~");
  }
}

// The line is reused across charges, so every record slot is rewritten. A record the charge lacks
// is blanked rather than left from the previous charge.
TEST(FillDetailArrayElement, RecordsTravelWithTheLineOnlyWhenTheChargeHadThem) {
  ClaimRun run;
  last_charge(run);
  ChargeGroup& g = run.s.records.last_group();
  g.oprovider[0] = "OPROVIDER";
  g.oprovider[23] = "PSP";
  // Field 0 is the record's key. With it empty, the ambulance record counts as absent, so even its
  // field 1 is not copied.
  g.ambulance[1] = "no key: not a record";
  g.oins[1][0] = "OINS2";
  g.oins[1][2] = "PAYER2";
  g.ext[1].ExtData = "~20004CLIA~";
  g.forms.GetCustomFormInfo(1).sChargeCustomForm = "CMS-849";
  DetailLine line;
  line.referral[0] = "FROM AN EARLIER CHARGE";
  line.ambulance[0] = "FROM AN EARLIER CHARGE";
  ASSERT_EQ(FillDetailArrayElement(run.s, line), 0);
  EXPECT_EQ(line.referral[0], "");
  EXPECT_EQ(line.oprovider[23], "PSP");
  EXPECT_EQ(line.ambulance[0], "");
  EXPECT_EQ(line.ambulance[1], "");
  EXPECT_EQ(line.payers[1][2], "PAYER2");
  EXPECT_EQ(line.ext_lists[1], "~20004CLIA~");
  EXPECT_EQ(line.forms.GetCustomFormInfo(1).sChargeCustomForm, "CMS-849");
}

struct NarrativeCase {
  const char* narrative;
  const char* remaining;
  // Slot 0 stays empty, and found codes fill slots 1 to 3 in order of appearance.
  std::array<std::string, 4> codes;
  // The quantity and unit found behind each code, as written.
  std::array<std::string, 4> quantities{}, units{};
};

TEST(ExtractNDCFromNarrative, MovesUpToThreeCodesOutWithTheirQuantitiesAndUnits) {
  // Each "NDC " and the code after it are cut out of the narrative. A number and a word right
  // behind the code stay in the text but are also recorded as quantity and unit. Examples: "2.5ML"
  // splits into 2.5 and ML, "two ML" and ". ML" give nothing, a fourth NDC is left in place, and a
  // bare "NDC " is still cut.
  const NarrativeCase cases[] = {
      {"Inj NDC 00002143380 2 ml", "Inj 2 ml", {"", "00002143380", "", ""}, {"", "2", "", ""},
       {"", "ml", "", ""}},
      {"NDC 1 NDC 2 NDC 3 NDC 4 end", "NDC 4 end", {"", "1", "2", "3"}},
      {"NDC 11 2.5ML NDC 22 1 UN NDC 33 3", "2.5ML 1 UN 3", {"", "11", "22", "33"},
       {"", "2.5", "1", "3"}, {"", "ML", "UN", ""}},
      {"Inj NDC 00002143380", "Inj ", {"", "00002143380", "", ""}},
      {"Inj NDC 00002143380 two ML", "Inj two ML", {"", "00002143380", "", ""}},
      {"Inj NDC 00002143380 . ML", "Inj . ML", {"", "00002143380", "", ""}},
      {"Inj NDC 00002143380 4 BOX of 10", "Inj 4 BOX of 10", {"", "00002143380", "", ""},
       {"", "4", "", ""}, {"", "BOX", "", ""}},
      {"Inj NDC ", "Inj ", {"", "", "", ""}},
      {"no drug here", "no drug here", {"", "", "", ""}},
  };
  for (const NarrativeCase& c : cases) {
    SCOPED_TRACE(c.narrative);
    ClaimRun run;
    DetailLine line;
    line.narrative = c.narrative;
    // Returns 0 whether or not any code was found.
    ASSERT_EQ(ExtractNDCFromNarrative(run.s, line), 0);
    EXPECT_EQ(line.narrative, c.remaining);
    EXPECT_EQ(line.narrative_drug_codes, c.codes);
    EXPECT_EQ(line.narrative_drug_quantities, c.quantities);
    EXPECT_EQ(line.narrative_drug_units, c.units);
  }
}

// FillDetailArrayElement runs the narrative extraction itself, on the charge's Narrative field.
TEST(FillDetailArrayElement, TakesDrugCodesOutOfTheNarrative) {
  ClaimRun run;
  last_charge(run).Narrative() = "Inj NDC 00002143380 2 ml";
  DetailLine line;
  ASSERT_EQ(FillDetailArrayElement(run.s, line), 0);
  EXPECT_EQ(line.narrative, "Inj 2 ml");
  EXPECT_EQ(line.narrative_drug_codes[1], "00002143380");
}

struct UnitsCase {
  const char* per_payer;
  const char* billing_index;
  float units;
};

// Extended key 20017 holds per-payer units separated by '*', and the billed payer's index picks a
// piece. A piece of 0, a missing piece or an empty list falls back to the charge's Units of 2.
// Traces: "0*3" at index 2 gives 3, at index 3 gives 2 (no piece), and "1*2*3*4*5" at index 4
// gives 4.
TEST(FillDetailArrayElement, UnitsOfTheBilledPayer) {
  const UnitsCase cases[] = {
      {"0*3", "1", 2}, {"0*3", "2", 3}, {"0*3", "3", 2}, {"1*2*3*4*5", "4", 4},
      {"7", "1", 7},   {"", "1", 2},    {"0*3", "6", 2},
  };
  for (const UnitsCase& c : cases) {
    SCOPED_TRACE(std::string(c.per_payer) + " index " + c.billing_index);
    ClaimRun run;
    ChargeRecord& charge = last_charge(run);
    charge.Units() = "2";
    charge.BillingInsIndex() = c.billing_index;
    // Extended data is stored as "~" then key then value then "~".
    run.s.records.last_group().ext[1].ExtData = std::string("~20017") + c.per_payer + "~";
    DetailLine line;
    ASSERT_EQ(FillDetailArrayElement(run.s, line), 0);
    EXPECT_FLOAT_EQ(line.units, c.units);
  }
}

// Payer 2 is billed, so its amounts come from the charge fields and its category from the Last
// top's insurance field 19. Payer 1 comes from the first other-insurance record, and payer 3 has
// neither, so it stays unused. A crossover field of "YES" is reduced to "Y".
TEST(FillDetailInsInfo, OtherPayersAndTheBilledPayer) {
  ClaimRun run;
  ChargeRecord& c = last_charge(run);
  c.BillingInsIndex() = "2";
  c[43] = "100";
  c[65] = "40";
  c[64] = "70";
  c[100] = "5";
  c[67] = "12";
  c[68] = "3";
  run.s.records.last_top.insurance[19] = "MC";
  OInsuranceRecord& first = run.s.records.last_group().oins[0];
  first[0] = "OINS1";
  first[52] = "MB";
  first[72] = "MG";
  first[67] = "YES";
  first[22] = "55";
  // An allowed amount of 0 with 55 paid makes the allowed amount fall back to the line charge of
  // 100.
  first[21] = "0";
  first[73] = "7";
  first[23] = "8";
  first[75] = "01/20/2026";
  first[76] = "CO|45|10|1";
  DetailLine line;
  ASSERT_EQ(FillDetailArrayElement(run.s, line), 0);
  ASSERT_EQ(FillDetailInsInfo(run.s, line), 0);
  const InsInfo& p1 = line.ins.GetInsInfo(1);
  EXPECT_TRUE(p1.bUsed);
  EXPECT_FALSE(p1.bBillingInsurance);
  EXPECT_EQ(p1.gsZRTInsuranceCategoryCd, "MB");
  EXPECT_EQ(p1.sMedigap, "MG");
  EXPECT_EQ(p1.sCrossOver, "Y");
  EXPECT_EQ(p1.curAmtPayerPaid, Money::parse("55"));
  EXPECT_EQ(p1.curAmtAllowed, Money::parse("100"));  // paid without an allowed amount
  EXPECT_EQ(p1.curAmtDeductible, Money::parse("7"));
  EXPECT_EQ(p1.curAmtInsWriteOff, Money::parse("8"));
  EXPECT_EQ(p1.sLastPaymentDate, "01/20/2026");
  EXPECT_EQ(p1.sPaymentAdjCodes, "CO|45|10|1");
  const InsInfo& p2 = line.ins.GetInsInfo(2);
  EXPECT_TRUE(p2.bUsed);
  EXPECT_TRUE(p2.bBillingInsurance);
  EXPECT_EQ(p2.curAmtPayerPaid, Money::parse("40"));
  EXPECT_EQ(p2.curAmtAllowed, Money::parse("70"));
  EXPECT_EQ(p2.curAmtDeductible, Money::parse("5"));
  EXPECT_EQ(p2.gsZRTInsuranceCategoryCd, "MC");
  EXPECT_FALSE(line.ins.GetInsInfo(3).bUsed);
  EXPECT_EQ(line.ins.curAmtPatientPaid, Money::parse("12"));
  EXPECT_EQ(line.ins.curAmtPatWriteOff, Money::parse("3"));
}

// Payer slots are filled before the index is checked, so payer 1 is set even though the call
// returns 3 and logs the error.
TEST(FillDetailInsInfo, AnInvalidIndexKeepsTheOtherPayersAndFails) {
  ClaimRun run;
  last_charge(run).BillingInsIndex() = "5";
  run.s.records.last_group().oins[0][0] = "OINS1";
  DetailLine line;
  EXPECT_EQ(FillDetailInsInfo(run.s, line), 3);
  EXPECT_TRUE(line.ins.GetInsInfo(1).bUsed);
  EXPECT_EQ(run.messages(),
            std::vector<std::string>{" 3//ERROR: Billing Ins Index was not between 1-4 (5)//"});
}

// Builds one custom-form answer for the array the dump reads.
CCFormInfo answer(const char* form, const char* question, const char* type, const char* value) {
  CCFormInfo a;
  a.sChargeCustomForm = form;
  a.sQuestionNumber = question;
  a.sQuestionType = type;
  a.sAnswerValue = value;
  return a;
}

TEST(DumpTheChargeCustomFormInfo, OneLqPerFormAndOneFrmPerAnswer) {
  ClaimRun run;
  DetailLine line;
  const CCFormInfo answers[] = {
      answer("CMS-10126", "1", "O", "D"),      answer("CMS-10126", "2", "T", "WALKER"),
      answer("CMS-10126", "X", "D", "20260101"),  // certification date: no FRM
      answer("CMS-846", "3", "D", "20260131"),   answer("CMS-846", "4", "I", "12"),
      answer("CMS-849", "5", "O", "Y"),          answer("CMS-849", "6", "Z", "ignored"),
      answer("CMS-849", "", "T", "no question"),
  };
  // Pre-incremented from 0, so the custom-form slots are 1-based.
  std::int16_t k = 0;
  for (const CCFormInfo& a : answers) line.forms.GetCustomFormInfo(++k) = a;
  // Reset so the count checked below covers only this loop's segments.
  run.s.x12.segment_count = 0;
  ASSERT_EQ(DumpTheChargeCustomFormInfo(run.s, line), 0);
  EXPECT_EQ(run.output(),
            "LQ*UT*10.03~FRM*1*W~FRM*2**WALKER~"
            "LQ*UT*0404~FRM*3***20260131~FRM*4****12~"
            "LQ*UT*849~FRM*5*Y~FRM*6~");
  EXPECT_EQ(run.s.x12.segment_count, 9);
  const std::vector<std::string> expected{"DumpTheChargeCustomFormInfo()", "Going to sort the ccformarray",
                                          "back from sorting the ccformarray"};
  EXPECT_EQ(lines_among(run.log(), expected), expected);
}

TEST(DumpTheChargeCustomFormInfo, AFailedWriteStopsTheLoop) {
  ClaimRun run;
  DetailLine line;
  line.forms.GetCustomFormInfo(1) = answer("CMS-849", "1", "O", "Y");
  // With the output closed, the first write fails. The loop returns 3 at once and leaves an error
  // message.
  CloseASCIIout(run.s);  // nowhere to write
  EXPECT_EQ(DumpTheChargeCustomFormInfo(run.s, line), 3);
  EXPECT_FALSE(run.messages().empty());
}

}  // namespace
}  // namespace klv::test
