// Loop 2300: the claim record, CLM, dates, PWK, AMT, REF, CR1, CR2, CRC and HI.
#include <functional>

#include "x12/loops_fixture.h"

namespace klv::test {
namespace {

using Segments = std::vector<std::string>;

// Drives WriteClaimHeader, which writes loop 2300 of the 837, and checks its CLM, DTP, PWK, AMT,
// REF, CR1, CR2, CRC and HI segments. It also checks what the writer stores back into the claim
// record, logs and queues for the host. ClaimTest's SetUp builds a baseline claim: account ACCT-1,
// place of service 11, billing insurance 1, total 150 and two diagnoses. Each test then changes
// only the fields it is about, and table-driven tests call SetUp again per case to get a fresh
// state and a fresh open file. written, middle and segments_with_id close the 837 file, so each
// can read it only once after a SetUp.
class ClaimTest : public LoopsTest {
 protected:
  // The fixture's SetUp must run first: it replaces the whole RunState with make_state() and opens
  // a new 837 file, which is what lets loops call SetUp per case.
  void SetUp() override {
    LoopsTest::SetUp();
    top().patient[1] = "ACCT-1";
    top().practice[6] = "GA";
    set_fields(top().subscriber, {{10, "1"}, {11, "1"}});
    top().calcpref[1] = "1";
    top().calcpref[7] = "0";  // no rendering-provider loop in these tests
    charge().PosCode() = "11";
    charge().BillingInsIndex() = "1";
    charge().OptionCodes() = "~~";
    claim().total_charge = Money::parse("150");
    // The dotted codes come out in HI without their dots, 250.00 as BK:25000 and 401.9 as BF:4019.
    // The first code takes qualifier BK and the others BF.
    s->claims.gDiagArray[1].code = "250.00";
    s->claims.gDiagArray[2].code = "401.9";
  }

  // Any return other than 0 fails the test, but the segments are still read, so a later comparison
  // also shows what was written.
  std::vector<std::string> written() {
    EXPECT_EQ(WriteClaimHeader(*s), 0);
    return segments();
  }

  // The segments of the claim other than CLM and HI.
  std::vector<std::string> middle() {
    Segments all = written();
    Segments out;
    for (auto& seg : all)
      if (seg.rfind("CLM*", 0) != 0 && seg.rfind("HI*", 0) != 0) out.push_back(seg);
    return out;
  }
};

// CLM05 is 11:B:1, from place of service 11 and the default frequency 1. The diagnoses are also
// stored undotted in the claim record, and unused slots stay empty.
TEST_F(ClaimTest, PlainClaim) {
  EXPECT_EQ(written(), (Segments{"CLM*ACCT-1*150***11:B:1*Y*A*Y*Y", "HI*BK:25000*BF:4019"}));
  EXPECT_EQ(claim().diagnoses[0], "25000");
  EXPECT_EQ(claim().diagnoses[1], "4019");
  EXPECT_EQ(claim().diagnoses[2], "");
  EXPECT_EQ(claim().place_of_service, "11");
}

// CLM02 is formatted like every amount here: 10.50 becomes 10.5 and 0.5 becomes .5, zero stays 0
// and a minus sign is kept.
TEST_F(ClaimTest, ClaimTotals) {
  const std::pair<std::string, std::string> cases[] = {
      {"0", "CLM*ACCT-1*0***11:B:1*Y*A*Y*Y"},
      {"0.5", "CLM*ACCT-1*.5***11:B:1*Y*A*Y*Y"},
      {"10.50", "CLM*ACCT-1*10.5***11:B:1*Y*A*Y*Y"},
      {"-3.25", "CLM*ACCT-1*-3.25***11:B:1*Y*A*Y*Y"},
  };
  for (const auto& [total, clm] : cases) {
    SetUp();
    claim().total_charge = Money::parse(total);
    ASSERT_EQ(WriteClaimHeader(*s), 0);
    EXPECT_EQ(segments_with_id("CLM"), (Segments{clm})) << total;
  }
}

// Option 1 gives A, and options 2 and 3 give C whatever the action. Under option 0 the action
// decides: Y or C gives A, N or H gives C, X leaves CLM07 empty. Option 9 always leaves it empty.
// With subscriber fields 10 and 11 at 0, CLM08 and CLM09 become N and I.
TEST_F(ClaimTest, AssignmentCodes) {
  struct Case {
    std::string option, action, clm07;
  };
  const Case cases[] = {
      {"1", "N", "A"}, {"2", "Y", "C"}, {"3", "", "C"}, {"0", "Y", "A"}, {"0", "C", "A"},
      {"0", "N", "C"}, {"0", "H", "C"}, {"0", "X", ""}, {"9", "Y", ""},
  };
  for (const auto& c : cases) {
    SetUp();
    top().calcpref[1] = c.option;
    charge().InsuranceAction() = c.action;
    top().subscriber[10] = "0";
    top().subscriber[11] = "0";
    ASSERT_EQ(WriteClaimHeader(*s), 0);
    EXPECT_EQ(claim().assignment, c.clm07);
    EXPECT_EQ(segments_with_id("CLM"),
              (Segments{"CLM*ACCT-1*150***11:B:1*Y*" + c.clm07 + "*N*I"}))
        << c.option << c.action;
  }
}

// Frequency V gives 8 and A gives 7 in CLM05-3. Claim-note tokens fill CLM12: ~HCP~ gives 02,
// ~X~SAEN~ gives 09 and ~PDBL~ gives 05, while ~EPSDT~ and ~EPSDTB~~HCP~ give none. MCD tokens in
// the charge option codes fill CLM20, eleven separators after CLM09; for example ~MCD-15~ gives
// 11.
TEST_F(ClaimTest, FrequencySpecialProgramAndDelayReason) {
  struct Case {
    std::string frequency, claim_tokens, charge_tokens, clm;
  };
  const Case cases[] = {
      {"V", "", "~~", "CLM*ACCT-1*150***11:B:8*Y*A*Y*Y"},
      {"A", "", "~~", "CLM*ACCT-1*150***11:B:7*Y*A*Y*Y"},
      {"", "~EPSDT~", "~~", "CLM*ACCT-1*150***11:B:1*Y*A*Y*Y"},
      {"", "~EPSDTB~~HCP~", "~~", "CLM*ACCT-1*150***11:B:1*Y*A*Y*Y"},
      {"", "~HCP~", "~~", "CLM*ACCT-1*150***11:B:1*Y*A*Y*Y***02"},
      {"", "~X~SAEN~", "~~", "CLM*ACCT-1*150***11:B:1*Y*A*Y*Y***09"},
      {"", "", "~MCD-15~", "CLM*ACCT-1*150***11:B:1*Y*A*Y*Y***********11"},
      {"", "~PDBL~", "~MCD3~", "CLM*ACCT-1*150***11:B:1*Y*A*Y*Y***05********8"},
      {"", "", "~MCD-1~", "CLM*ACCT-1*150***11:B:1*Y*A*Y*Y***********1"},
  };
  for (const auto& c : cases) {
    SetUp();
    charge().ClaimFrequency() = c.frequency;
    claim().note = c.claim_tokens;
    charge().OptionCodes() = c.charge_tokens;
    ASSERT_EQ(WriteClaimHeader(*s), 0);
    EXPECT_EQ(segments_with_id("CLM"), (Segments{c.clm})) << c.claim_tokens << c.charge_tokens;
  }
}

// Onset type MTR sets CLM11 to AA with the practice's state GA as its fourth component. AA and the
// onset date are stored in the claim record, and DTP 439 then 431 are written, both from the one
// onset date.
TEST_F(ClaimTest, MotorVehicleAccidentWritesStateAndBothAccidentDates) {
  charge().OnsetType() = "MTR";
  charge().OnsetDate() = "05/06/2025";
  Segments all = written();
  EXPECT_EQ(all[0], "CLM*ACCT-1*150***11:B:1*Y*A*Y*Y**AA:::GA");
  EXPECT_EQ(Segments(all.begin() + 1, all.end() - 1),
            (Segments{"DTP*439*D8*20250506", "DTP*431*D8*20250506"}));
  EXPECT_EQ(claim().related_causes, "AA");
  EXPECT_EQ(claim().accident_date, "05/06/2025");
}

// The state FL from the group's extended data wins over the practice's GA from SetUp. With no
// onset date neither DTP is written, leaving only CLM and HI.
TEST_F(ClaimTest, AccidentStateFromExtendedDataAndAccidentWithoutDate) {
  charge().OnsetType() = "MTR";
  group().ext[1].ExtData = "~20003FL~";  // group 2, second charge-level list
  Segments all = written();
  EXPECT_EQ(all[0], "CLM*ACCT-1*150***11:B:1*Y*A*Y*Y**AA:::FL");
  // No date: no DTP that would be missing its date element.
  EXPECT_EQ(all.size(), 2u);
}

// ACC gives OA with DTP 431 before 439, and EMP gives EM with only 431. LMP sets no related cause
// but writes 431 and 484. The accident date is stored only when a related cause is.
TEST_F(ClaimTest, OtherRelatedCauses) {
  struct Case {
    std::string type, clm11;
    Segments dates;
  };
  const Case cases[] = {
      {"ACC", "OA", {"DTP*431*D8*20250506", "DTP*439*D8*20250506"}},
      {"EMP", "EM", {"DTP*431*D8*20250506"}},
      {"LMP", "", {"DTP*431*D8*20250506", "DTP*484*D8*20250506"}},
  };
  for (const auto& c : cases) {
    SetUp();
    charge().OnsetType() = c.type;
    charge().OnsetDate() = "05/06/2025";
    ASSERT_EQ(WriteClaimHeader(*s), 0);
    EXPECT_EQ(claim().related_causes, c.clm11);
    EXPECT_EQ(claim().accident_date, c.clm11.empty() ? "" : "05/06/2025");
    EXPECT_EQ(segments_with_id("DTP"), c.dates) << c.type;
  }
}

// Fills every date source at once to pin the DTP order. The chiropractor fields 1, 15 and 2 give
// 454, 453 and 455, and extended data gives 471. Then come the disability range 314 with 297, then
// 296, admission 435, discharge 096, and finally 090 and 091 from extended data.
TEST_F(ClaimTest, AllClaimDatesInOrder) {
  set_fields(group().chiropractor, {{0, "C"}, {1, "01/01/2025"}, {2, "01/02/2025"}, {15, "01/03/2025"}});
  charge().ProcedureCode() = "V2020";
  // Fields 77 and 78 together form the range 20250201-20250202 in DTP 314, field 77 alone also
  // gives 297, and field 80 gives 296.
  charge()[77] = "02/01/2025";
  charge()[78] = "02/02/2025";
  charge()[80] = "02/03/2025";
  charge().AdmissionDate() = "03/01/2025";
  charge().DischargeDate() = "03/02/2025";
  // Each entry is a five-digit prefix followed by a date. Their DTPs land at different points: 471
  // after the chiropractic dates, and 090 and 091 at the very end.
  group().ext[5].ExtData = "~1000604/01/2025~1000904/02/2025~1001004/03/2025~";
  EXPECT_EQ(middle(), (Segments{"DTP*454*D8*20250101", "DTP*453*D8*20250103",
                                "DTP*455*D8*20250102", "DTP*471*D8*20250401",
                                "DTP*314*RD8*20250201-20250202",
                                "DTP*297*D8*20250201", "DTP*296*D8*20250203",
                                "DTP*435*D8*20250301", "DTP*096*D8*20250302",
                                "DTP*090*D8*20250402", "DTP*091*D8*20250403"}));
}

// Start and end make one RD8 range in DTP 314 only together. A start alone gives 360 and an end
// alone gives 361, and a present start always adds 297.
TEST_F(ClaimTest, DisabilityDatesMakeOneRangeOnlyWhenBothAreGiven) {
  struct Case {
    std::string start, end;
    Segments dates;
  };
  const Case cases[] = {
      {"02/01/2025", "02/20/2025", {"DTP*314*RD8*20250201-20250220", "DTP*297*D8*20250201"}},
      {"02/01/2025", "", {"DTP*360*D8*20250201", "DTP*297*D8*20250201"}},
      {"", "02/20/2025", {"DTP*361*D8*20250220"}},
      {"", "", {}},
  };
  for (const auto& c : cases) {
    SetUp();
    charge()[77] = c.start;
    charge()[78] = c.end;
    ASSERT_EQ(WriteClaimHeader(*s), 0);
    EXPECT_EQ(segments_with_id("DTP"), c.dates) << c.start << "/" << c.end;
  }
}

// Chiropractor field 0 is not C and the procedure is 99213. Only field 2's DTP 455 is written;
// field 1's 454 and the extended-data 471 are not.
TEST_F(ClaimTest, ChiropracticDatesNeedTheRecordForTheInitialTreatmentOnly) {
  set_fields(group().chiropractor, {{1, "01/01/2025"}, {2, "01/02/2025"}});
  charge().ProcedureCode() = "99213";
  group().ext[5].ExtData = "~1000604/01/2025~";
  EXPECT_EQ(middle(), (Segments{"DTP*455*D8*20250102"}));
}

// Places of service 21 and 22 store admission and discharge in the claim record. With 22 and no
// discharge, both stored dates fall back to the charge's from date 01/15/2025. Place 11 stores
// neither.
TEST_F(ClaimTest, AdmissionAndDischargeOfTheClaimRecord) {
  struct Case {
    std::string pos, admission, discharge, want_admission, want_discharge;
  };
  const Case cases[] = {
      {"21", "03/01/2025", "03/05/2025", "03/01/2025", "03/05/2025"},
      {"22", "03/01/2025", "", "01/15/2025", "01/15/2025"},
      {"11", "03/01/2025", "03/05/2025", "", ""},
  };
  for (const auto& c : cases) {
    SetUp();
    charge().PosCode() = c.pos;
    charge().FromDate() = "01/15/2025";
    charge().AdmissionDate() = c.admission;
    charge().DischargeDate() = c.discharge;
    ASSERT_EQ(WriteClaimHeader(*s), 0);
    EXPECT_EQ(claim().admission_date, c.want_admission) << c.pos;
    EXPECT_EQ(claim().discharge_date, c.want_discharge) << c.pos;
    // The DTPs always come from the charge itself.
    Segments dtp{"DTP*435*D8*20250301"};
    if (!c.discharge.empty()) dtp.push_back("DTP*096*D8*20250305");
    EXPECT_EQ(segments_with_id("DTP"), dtp) << c.pos;
  }
}

// DI02 writes PWK with transmission FX, and the extended-data entry ATT*1 becomes control number
// ATT1 once * is stripped. SAEM gives REF*4N*4. Facility field 15 appears as REF*EW only because
// charge field 87 is YES; the next test sets NO and gets none. Charge fields 61 and 99 give REF G1
// and F8, the last with its spaces trimmed, and the G1 value is also stored as
// prior_authorization.
TEST_F(ClaimTest, AttachmentPatientPaidAndReferences) {
  charge().OptionCodes() = "~DI02~SAEM~";
  group().ext[1].ExtData = "~20002ATT*1~20000REF:1S~";
  claim().patient_paid_total = Money::parse("12.50");
  group().facility[15] = "MAMMO-1";
  charge()[87] = "YES";
  charge()[61] = "PRIOR-1";
  charge()[99] = "  ORIG-9  ";
  // REF*1S is no claim reference in this guide: it stays in the log.
  open_log();
  EXPECT_EQ(middle(), (Segments{"PWK*OZ*FX***AC*ATT1", "AMT*F5*12.5", "REF*4N*4",
                                "REF*EW*MAMMO-1", "REF*G1*PRIOR-1", "REF*F8*ORIG-9"}));
  EXPECT_EQ(claim().prior_authorization, "PRIOR-1");
  EXPECT_NE(log_text().find("\"NOTE\",\"Claim ACCT-1: REF*1S REF1S not written"), std::string::npos);
  EXPECT_EQ(queued(), Segments{});
}

// AMT*F5 carries what the patient paid on all the claim's lines, whatever
// the last charge says.
TEST_F(ClaimTest, PatientPaidAmounts) {
  // A zero or empty amount writes no AMT. Other amounts are trimmed like CLM02, so 0.5 gives .5,
  // and charge field 67 set to 99 does not show up.
  const std::pair<std::string, Segments> cases[] = {
      {"0.00", {}},
      {"", {}},
      {"0.5", {"AMT*F5*.5"}},
      {"10.50", {"AMT*F5*10.5"}},
      {"-4", {"AMT*F5*-4"}},
  };
  for (const auto& [amount, amt] : cases) {
    SetUp();
    claim().patient_paid_total = Money::parse(amount);
    charge()[67] = "99";
    ASSERT_EQ(WriteClaimHeader(*s), 0);
    EXPECT_EQ(segments_with_id("AMT"), amt) << amount;
  }
}

// Billing index 2 selects the secondary approval S-2 for REF*G1 instead of P-1. Field 87 NO keeps
// the facility's REF*EW out, and DI01 gives PWK transmission BM with no control number.
TEST_F(ClaimTest, PriorAuthorizationFollowsTheBilledPayer) {
  charge().PrimaryApproval() = "P-1";
  charge().SecondaryApproval() = "S-2";
  charge().BillingInsIndex() = "2";
  charge()[87] = "NO";
  group().facility[15] = "MAMMO-1";
  charge().OptionCodes() = "~DI01~";
  EXPECT_EQ(middle(), (Segments{"PWK*OZ*BM", "REF*G1*S-2"}));
}

TEST_F(ClaimTest, AmbulanceTransport) {
  // Field 11 gives the weight 150 with unit LB, field 16 gives B in CR1-04, and field 12 gives the
  // miles, 12.50 written as 12.5. Fields 14 and 15 supply the two description texts. Flags in
  // fields 2, 4 and 7 give condition codes 01, 12 and 06 in one CRC*07*Y.
  set_fields(group().ambulance, {{0, "A"}, {2, "1"}, {4, "1"}, {7, "1"}, {11, "150"}, {12, "12.50"},
                                 {13, "X"}, {14, "RETURN HOME"}, {15, "UNABLE TO SIT"}, {16, "B"}});
  EXPECT_EQ(middle(), (Segments{"CR1*LB*150**B*DH*12.5***RETURN HOME*UNABLE TO SIT",
                                "CRC*07*Y*01*12*06"}));
}

TEST_F(ClaimTest, AmbulanceWithoutConditionsOrWeight) {
  // A weight of 0 leaves CR1-01 and CR1-02 empty, and empty miles are written as 0. With no flags
  // set, no CRC follows.
  set_fields(group().ambulance, {{0, "A"}, {11, "0"}, {12, ""}, {13, ""}, {14, "R"}, {16, "A"}});
  EXPECT_EQ(middle(), (Segments{"CR1****A*DH*0"}));

  SetUp();
  // Field 16 B with no other ambulance data writes neither CR1 nor CRC.
  set_fields(group().ambulance, {{0, "A"}, {16, "B"}});
  EXPECT_EQ(middle(), (Segments{}));
}

// Nine flags give eight codes. The first CRC carries five codes after 07*Y and the rest go into a
// second CRC*07*Y. Six flags split into five and one the same way, and neither case queues a
// warning.
TEST_F(ClaimTest, AmbulanceCertificationContinuesAfterFiveCodes) {
  set_fields(group().ambulance, {{0, "A"}});
  for (std::size_t f = 2; f <= 10; ++f) group().ambulance[f] = "1";
  ASSERT_EQ(WriteClaimHeader(*s), 0);
  EXPECT_EQ(segments_with_id("CRC"), (Segments{"CRC*07*Y*01*12*04*05*06", "CRC*07*Y*07*08*09"}));

  SetUp();
  set_fields(group().ambulance, {{0, "A"}, {4, "1"}, {5, "1"}, {6, "1"}, {7, "1"}, {8, "1"}, {9, "1"}});
  ASSERT_EQ(WriteClaimHeader(*s), 0);
  EXPECT_EQ(segments_with_id("CRC"), (Segments{"CRC*07*Y*12*04*05*06*07", "CRC*07*Y*08"}));
  EXPECT_EQ(queued(), Segments{});
}

TEST_F(ClaimTest, ChiropracticCondition) {
  // The * is stripped, leaving 79 a, bc and 90 d (171 characters). These are cut into two
  // 80-character elements, 79 a plus b and then c plus 79 d. The last 11 d are dropped, and the
  // CR2 code from field 3 sits before them.
  const std::string description = std::string(79, 'a') + "*bc" + std::string(90, 'd');
  set_fields(group().chiropractor, {{0, "C"}, {3, "M"}, {4, description}});
  EXPECT_EQ(middle(), (Segments{"CR2********M**" + std::string(79, 'a') + "b*c" +
                                std::string(79, 'd')}));

  SetUp();
  // An empty description leaves CR2 ending at the code, with no trailing separators.
  set_fields(group().chiropractor, {{0, "C"}, {3, "A"}, {4, ""}});
  EXPECT_EQ(middle(), (Segments{"CR2********A"}));
}

// ~ILABHP~ writes its own CRC*75*Y*IH, while the EPSDT and CHAP tokens share one CRC*ZZ. ~EPSDTU~
// alone gives N*NU and ~EPSDTX~ gives nothing. ~CHAPA~EPSDT~CHAPG~EPSDTB~ shows four tokens
// producing three codes in token order.
TEST_F(ClaimTest, EpsdtAndChapReferrals) {
  const std::pair<std::string, Segments> cases[] = {
      {"~EPSDT~", {"CRC*ZZ*Y*S2"}},
      {"~ILABHP~", {"CRC*75*Y*IH"}},
      {"~CHAPA~", {"CRC*ZZ*Y*AV"}},
      {"~EPSDTU~", {"CRC*ZZ*N*NU"}},
      {"~EPSDTT~CHAPB~", {"CRC*ZZ*Y*S2*ST"}},
      {"~ILABHP~EPSDTV~CHAPG~", {"CRC*75*Y*IH", "CRC*ZZ*Y*AV*ST"}},
      {"~CHAPA~EPSDT~CHAPG~EPSDTB~", {"CRC*ZZ*Y*AV*S2*ST"}},
      {"~EPSDTX~", {}},
  };
  for (const auto& [tokens, crc] : cases) {
    SetUp();
    charge().OptionCodes() = tokens;
    ASSERT_EQ(WriteClaimHeader(*s), 0);
    EXPECT_EQ(segments_with_id("CRC"), crc) << tokens;
  }
}

// ICD-10 uses qualifiers ABK and ABF. The empty slot 5 is skipped, so D6 follows D4 and eleven
// codes share one HI. The note token MCD-AC adds HI*BG:AC. Under version 9 the dot and trailing
// colon go: V70.0: becomes V700.
TEST_F(ClaimTest, DiagnosisCodesIcd9AndIcd10AndCondition) {
  for (std::size_t k = 1; k <= 12; ++k) s->claims.gDiagArray[k].code = "D" + std::to_string(k);
  s->claims.gDiagArray[5].code.clear();
  charge().DiagVersion = "10";
  claim().note = "~MCD-AC~";
  Segments all = written();
  EXPECT_EQ(Segments(all.end() - 2, all.end()),
            (Segments{"HI*ABK:D1*ABF:D2*ABF:D3*ABF:D4*ABF:D6*ABF:D7*ABF:D8*ABF:D9*ABF:D10*ABF:D11*ABF:D12",
                      "HI*BG:AC"}));

  SetUp();
  charge().DiagVersion = "9";
  s->claims.gDiagArray[1].code = "V70.0:";
  s->claims.gDiagArray[2].code.clear();
  ASSERT_EQ(WriteClaimHeader(*s), 0);
  EXPECT_EQ(segments_with_id("HI"), (Segments{"HI*BK:V700"}));
}

// With both diagnoses cleared no HI is written at all, rather than an HI without elements.
TEST_F(ClaimTest, ChargeWithoutDiagnosesWritesNoEmptyHi) {
  s->claims.gDiagArray[1].code.clear();
  s->claims.gDiagArray[2].code.clear();
  EXPECT_EQ(written(), (Segments{"CLM*ACCT-1*150***11:B:1*Y*A*Y*Y"}));
}

// Separators are stripped from every value: AC*CT:1~ becomes ACCT1, AUTH:7 becomes AUTH7, F8*X
// becomes F8X and G^A becomes GA. Place of service 1:1 still ends up as 11.
TEST_F(ClaimTest, SeparatorsInClaimValuesAreRemoved) {
  top().patient[1] = "AC*CT:1~";
  charge().PosCode() = "1:1";
  charge().OnsetType() = "MTR";
  charge().OnsetDate() = "05/06/2025";
  group().ext[1].ExtData = "~20003G^A~";
  charge()[99] = "F8*X";
  charge()[61] = "AUTH:7";
  EXPECT_EQ(written(), (Segments{"CLM*ACCT1*150***11:B:1*Y*A*Y*Y**AA:::GA",
                                  "DTP*439*D8*20250506", "DTP*431*D8*20250506", "REF*G1*AUTH7",
                                  "REF*F8*F8X",
                                  "HI*BK:25000*BF:4019"}));
}

TEST_F(ClaimTest, LogsItsEntryAndAMissingDiagnosis) {
  // open_log sets log level 2, which is needed for the entry marker and the missing-diagnosis note
  // to be written.
  open_log();
  s->claims.gDiagArray[1].code.clear();
  ASSERT_EQ(WriteClaimHeader(*s), 0);
  const std::string log = log_text();
  EXPECT_NE(log.find("\"@@ WriteClaimHeader()\""), std::string::npos);
  EXPECT_NE(log.find("\"No diagnosis on the claim: HI not written\""), std::string::npos);
}

// Claims the payer will reject, or that lost data on the way, are still
// written; the host hears of each one with the claim's name and the reason.
TEST_F(ClaimTest, WarnsAboutWhatTheClaimLacksOrLeavesOut) {
  struct Case {
    const char* name;
    std::function<void()> change;
    Segments warnings;
  };
  const auto warning = [](const std::string& reason) { return " 1//Claim ACCT-1: " + reason + "//"; };
  const Case cases[] = {
      {"complete claim", []  {}, {}},
      {"no assignment code", [this] { top().calcpref[1] = "9"; },
       {warning("no assignment code (insurance action or calculation preference 1): CLM07 empty")}},
      {"auto accident without a date", [this] { charge().OnsetType() = "MTR"; },
       {warning("accident related causes (AA) without an accident date: DTP*439 missing")}},
      {"other accident without a date", [this] { charge().OnsetType() = "ACC"; },
       {warning("accident related causes (OA) without an accident date: DTP*439 missing")}},
      {"employment needs no accident date", [this] { charge().OnsetType() = "EMP"; }, {}},
      {"replacement without the payer's claim number",
       [this] {
         charge().ClaimFrequency() = "A";
         // Two spaces count as no payer claim number, since charge field 99 is trimmed, as the
         // REF*F8 test shows.
         charge()[99] = "  ";
       },
       {warning("replacement claim (frequency 7) without the payer's claim number: REF*F8 missing")}},
      {"void without the payer's claim number", [this] { charge().ClaimFrequency() = "V"; },
       {warning("void claim (frequency 8) without the payer's claim number: REF*F8 missing")}},
      {"void with the payer's claim number",
       [this] {
         charge().ClaimFrequency() = "V";
         charge()[99] = "ORIG-9";
       },
       {}},
      {"attachment by mail without a control number", [this] { charge().OptionCodes() = "~DI01~"; },
       {warning("attachment sent by BM without an attachment control number (extended data 20002): PWK06 missing")}},
      {"attachment available on request needs no number",
       [this] { charge().OptionCodes() = "~DI03~"; }, {}},
      {"no diagnosis",
       [this] {
         s->claims.gDiagArray[1].code.clear();
         s->claims.gDiagArray[2].code.clear();
       },
       {warning("no diagnosis: HI and the service lines' diagnosis pointers (SV107) missing")}},
      {"special program 07", [this] { claim().note = "~ASCA~"; },
       {warning("special program code 07 is not a valid CLM12 code: CLM12 left empty")}},
      {"special program 08", [this] { claim().note = "~ASCC~"; },
       {warning("special program code 08 is not a valid CLM12 code: CLM12 left empty")}},
      {"EPSDT referral given and not given", [this] { charge().OptionCodes() = "~EPSDTU~CHAPA~"; },
       {warning("EPSDT referral codes and EPSDTU (no referral) on one claim: NU not sent")}},
  };
  // SetUp per case restores the complete baseline, which queues nothing, so every queued line
  // comes from that case's change alone.
  for (const auto& c : cases) {
    SetUp();
    c.change();
    ASSERT_EQ(WriteClaimHeader(*s), 0) << c.name;
    EXPECT_EQ(queued(), c.warnings) << c.name;
  }
}

// ~ASCC~ still leaves CLM12 empty. With EPSDTU and CHAPA on one claim the NU code is dropped, and
// only AV is sent.
TEST_F(ClaimTest, SpecialProgramsOfAnOlderGuideLeaveClm12Empty) {
  claim().note = "~ASCC~";
  ASSERT_EQ(WriteClaimHeader(*s), 0);
  EXPECT_EQ(segments_with_id("CLM"), (Segments{"CLM*ACCT-1*150***11:B:1*Y*A*Y*Y"}));

  SetUp();
  charge().OptionCodes() = "~EPSDTU~CHAPA~";
  ASSERT_EQ(WriteClaimHeader(*s), 0);
  EXPECT_EQ(segments_with_id("CRC"), (Segments{"CRC*ZZ*Y*AV"}));
}

// The closed file makes the CLM write fail: 3 is returned, and the second of the two queued
// messages quotes the failed segment.
TEST_F(ClaimTest, AFailedWriteEndsTheClaimLoop) {
  ASSERT_EQ(CloseASCIIout(*s), 0);
  EXPECT_EQ(WriteClaimHeader(*s), 3);
  const Segments q = queued();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_NE(q[1].find("The Data was: CLM*ACCT-1"), std::string::npos);
}

// Ambulance miles of 1e30 cannot be formatted as an amount. The call returns 3 and queues exactly
// one error naming Overflow.
TEST_F(ClaimTest, AnAmountTooLargeIsAFaultNotACrash) {
  set_fields(group().ambulance, {{0, "A"}, {2, "1"}, {12, "1e30"}});
  EXPECT_EQ(WriteClaimHeader(*s), 3);
  const Segments q = queued();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_NE(q[0].find(" WriteClaimHeader() Error:  6 Overflow"), std::string::npos) << q[0];
}

}  // namespace
}  // namespace klv::test
