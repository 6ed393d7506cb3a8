// Loop 2400: LX, SV1, the line dates and references, the drug loop 2410, the
// ambulance locations 2420G/H and the line adjudication loop 2430.
#include "x12/loops_fixture.h"

namespace klv::test {
namespace {

using Segments = std::vector<std::string>;

class ServiceLineTest : public LoopsTest {
 protected:
  void SetUp() override {
    LoopsTest::SetUp();
    top().patient[1] = "ACCT-1";
    claim().place_of_service = "11";
    charge().BillingInsIndex() = "1";
    DetailLine& l = line();
    // The whole line is replaced before the defaults are set, so extended lists, drug data,
    // ambulance fields and times left by an earlier case are gone.
    l = DetailLine{};
    l.used = "Y";
    l.procedure = "99213";
    // Only the first of the four modifier slots is filled, so SV101 reads HC:99213:25 with no
    // trailing empty components.
    l.modifiers = {"25", "", "", ""};
    l.charge = Money::parse("75");
    l.units = 1;
    l.pos = "11";
    // There are five pointer slots and 0 means empty; 1 and 2 give SV107 "1:2".
    l.diag_pointers = {1, 2, 0, 0, 0};
    // Equal from and to dates make a single D8 date rather than an RD8 range (see ServiceDates).
    l.from_date = l.to_date = "01/15/2025";
  }

  // Lines are addressed by the same index that Write_Detail_Records and Do_SV1_Record take. These
  // tests use 1 to 3, and treat 0 and 21 as outside the table.
  DetailLine& line(std::size_t i = 1) { return s->claims.DETAILArray[i]; }

  // A warning about service line 1 of the claim, as the host reads it.
  static std::string warning(const std::string& reason) {
    // The account ACCT-1 and the date 01/15/2025 come from SetUp's patient[1] and from_date. A
    // test that changes either would need its own text.
    return " 1//Claim ACCT-1 (01/15/2025): service line 1: " + reason + "//";
  }

  Segments written(std::int16_t index = 1) {
    // Status starts at -1, so a call that never sets it fails the check below instead of passing
    // by chance.
    std::int16_t status = -1;
    Write_Detail_Records(*s, index, status);
    EXPECT_EQ(status, 0);
    return segments();
  }

  // The segments after LX, SV1 and DTP*472.
  Segments after_service_date() {
    // This holds only while the default dates give exactly one DTP*472 after LX and SV1. A test
    // that clears both dates would shift what is dropped.
    Segments all = written();
    EXPECT_GE(all.size(), 3u);
    return Segments(all.begin() + 3, all.end());
  }

  std::string sv1() {
    // Do_SV1_Record is called on its own, without the LX and DTP of a full line. When more or
    // fewer than one segment is written, the count is returned as text, so the mismatch shows in
    // the failure message.
    EXPECT_EQ(Do_SV1_Record(*s, 1), 0);
    const Segments all = segments();
    return all.size() == 1 ? all[0] : "(" + std::to_string(all.size()) + " segments)";
  }
};

TEST_F(ServiceLineTest, PlainLine) {
  // The line counter goes up by one for each line written;
  // IndexOutOfRangeOrUnusedLineWritesNothing shows it stays 0 when nothing is written.
  EXPECT_EQ(written(), (Segments{"LX*1", "SV1*HC:99213:25*75*UN*1***1:2", "DTP*472*D8*20250115"}));
  EXPECT_EQ(s->x12.service_line_count, 1);
}

TEST_F(ServiceLineTest, Sv1Variants) {
  struct Case {
    const char* name;
    void (*change)(DetailLine&);
    std::string sv1;
  };
  // Modifiers keep their positions with empty components between them ("25::59"). The description
  // goes in only when description_flag is "1", after the four modifier components
  // ("99213:::::OFFICE VISIT"). SV105 is written only when the line's place of service differs
  // from the claim's 11. Start and end times switch SV103 to MJ minutes across midnight: 23:30 to
  // 00:15 is 45. A start time alone keeps UN and the units.
  const Case cases[] = {
      {"modifiers 1 and 3", [](DetailLine& l) { l.modifiers = {"25", "", "59", ""}; },
       "SV1*HC:99213:25::59*75*UN*1***1:2"},
      {"description without modifiers",
       [](DetailLine& l) {
         l.modifiers = {"", "", "", ""};
         l.description_flag = "1";
         l.description = "OFFICE VISIT";
       },
       "SV1*HC:99213:::::OFFICE VISIT*75*UN*1***1:2"},
      {"description flag off", [](DetailLine& l) { l.description = "OFFICE VISIT"; },
       "SV1*HC:99213:25*75*UN*1***1:2"},
      {"own place of service", [](DetailLine& l) { l.pos = "22"; }, "SV1*HC:99213:25*75*UN*1*22**1:2"},
      {"start time only", [](DetailLine& l) { l.start_time = "0900"; l.units = 2.5f; },
       "SV1*HC:99213:25*75*UN*2.5***1:2"},
      {"anesthesia minutes", [](DetailLine& l) { l.start_time = "2330"; l.end_time = "0015"; },
       "SV1*HC:99213:25*75*MJ*45***1:2"},
      {"pointer 1 empty", [](DetailLine& l) { l.diag_pointers = {0, 2, 0, 4, 5}; },
       "SV1*HC:99213:25*75*UN*1***2:4"},
      {"no diagnoses", [](DetailLine& l) { l.diag_pointers = {0, 0, 0, 0, 0}; },
       "SV1*HC:99213:25*75*UN*1"},
      {"emergency", [](DetailLine& l) { l.emergency = "Y"; }, "SV1*HC:99213:25*75*UN*1***1:2**Y"},
      {"epsdt", [](DetailLine& l) { l.epsdt = "Y"; }, "SV1*HC:99213:25*75*UN*1***1:2****Y"},
      {"chap and family planning",
       [](DetailLine& l) {
         l.chap = "Y";
         l.family_planning = "Y";
       },
       "SV1*HC:99213:25*75*UN*1***1:2****Y*Y"},
      {"zero charge", [](DetailLine& l) { l.charge = Money(); }, "SV1*HC:99213:25*0*UN*1***1:2"},
      {"half", [](DetailLine& l) { l.charge = Money::parse("0.5"); l.units = 0.5f; },
       "SV1*HC:99213:25*.5*UN*.5***1:2"},
      {"ten fifty", [](DetailLine& l) { l.charge = Money::parse("10.50"); },
       "SV1*HC:99213:25*10.5*UN*1***1:2"},
      {"negative", [](DetailLine& l) { l.charge = Money::parse("-20"); },
       "SV1*HC:99213:25*-20*UN*1***1:2"},
      {"separators", [](DetailLine& l) { l.procedure = "99*213"; l.modifiers = {"2:5", "", "", "~"}; },
       "SV1*HC:99213:25*75*UN*1***1:2"},
  };
  for (const auto& c : cases) {
    SetUp();
    c.change(line());
    // The case name is streamed so that a failure names the row that broke.
    EXPECT_EQ(sv1(), c.sv1) << c.name;
  }
}

// The composite built for SVD differs from SV101: empty modifier slots are skipped (25:59), the
// description is left out even when the flag is on, and a trailing element separator is added
// after it. The call returns 0 on success.
TEST_F(ServiceLineTest, ProcedureCompositeForSvdSkipsEmptyModifiers) {
  line().modifiers = {"25", "", "59", ""};
  line().description_flag = "1";
  line().description = "VISIT";
  std::string text = "SVD*X*";
  EXPECT_EQ(AppendProcedureAndModifiers(*s, 1, text), 0);
  EXPECT_EQ(text, "SVD*X*HC:99213:25:59*");
}

TEST_F(ServiceLineTest, ServiceDates) {
  struct Case {
    std::string from, to;
    Segments dtp;
  };
  // Equal dates, or only one date present, give D8 with the date that is there. Two different
  // dates give an RD8 range, and no date gives no DTP*472 at all.
  const Case cases[] = {
      {"01/15/2025", "01/15/2025", {"DTP*472*D8*20250115"}},
      {"01/15/2025", "01/20/2025", {"DTP*472*RD8*20250115-20250120"}},
      {"01/15/2025", "", {"DTP*472*D8*20250115"}},
      {"", "01/20/2025", {"DTP*472*D8*20250120"}},
      {"", "", {}},
  };
  for (const auto& c : cases) {
    SetUp();
    line().from_date = c.from;
    line().to_date = c.to;
    std::int16_t status = -1;
    Write_Detail_Records(*s, 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(segments_with_id("DTP"), c.dtp) << c.from << "-" << c.to;
  }
}

// Shows the order of the optional line segments after DTP*472: DTP*011 from the first extended
// list, DTP*455, REF*6R, REF*X4, REF*F4 from the second extended list, NTE, then PS1.
TEST_F(ServiceLineTest, LineDatesReferencesNoteAndPurchasedService) {
  DetailLine& l = line();
  l.ext_lists[0] = "~1001101/10/2025~";
  l.ext_lists[1] = "~2000405D0123456~";
  // The chiropractor record's field 2 date wins over the line's own xray_date, so DTP*455 carries
  // 20241201, not 20241101.
  set_fields(l.chiropractor, {{0, "C"}, {2, "12/01/2024"}});
  l.xray_date = "11/01/2024";
  // The line control number is written trimmed of its surrounding spaces.
  l.line_control = " 0001A2B3C4D5E6F ";
  // With lab_marker exactly "LAB" and no lab record key, REF*X4 takes the CLIA number from
  // insurance field 25.
  l.lab_marker = "LAB";
  top().insurance[25] = "11D0654321";
  l.tos = "5";
  // The NTE text loses the "19-" prefix, and ";" becomes a space.
  l.narrative = "19-SEE NOTES;FOLLOW UP";
  // A purchased-service provider (field 23 "PSP") with an empty NPI in field 41 gives PS1 with the
  // other id from field 31 and the line charge.
  set_fields(l.oprovider, {{0, "O"}, {23, "PSP"}, {31, "OTHER-ID"}, {41, ""}});
  l.charge = Money::parse("10.50");
  EXPECT_EQ(after_service_date(),
            (Segments{"DTP*011*D8*20250110", "DTP*455*D8*20241201", "REF*6R*0001A2B3C4D5E6F",
                      "REF*X4*11D0654321", "REF*F4*05D0123456", "NTE*ADD*SEE NOTES FOLLOW UP",
                      "PS1*OTHER-ID*10.5"}));
}

TEST_F(ServiceLineTest, ReferenceConditions) {
  DetailLine& l = line();
  // The comparison with "LAB" is case-sensitive.
  l.xray_date = "11/01/2024";       // no chiropractor record: the line's own date
  l.lab_marker = "lab";             // not "LAB": no REF*X4
  top().insurance[25] = "11D0654321";
  l.ext_lists[1] = "~2000405D0123456~";
  l.tos = "1";                      // REF*F4 only for type of service 5
  // 85 characters are cut to 80 in NTE.
  l.narrative = std::string(85, 'N');
  // Field 23 "SPR" is not "PSP", so no PS1 is written even with an NPI. No line_control also means
  // no REF*6R.
  set_fields(l.oprovider, {{0, "O"}, {23, "SPR"}, {41, "1234567893"}});
  EXPECT_EQ(after_service_date(), (Segments{"DTP*455*D8*20241101", "NTE*ADD*" + std::string(80, 'N')}));
}

// With a lab record key, REF*X4 takes the line's lab_clia. PS1 prefers the NPI in field 41 over
// the id in field 31, and 0.75 is written as .75.
TEST_F(ServiceLineTest, LabRecordCliaAndPurchasedServiceNpi) {
  DetailLine& l = line();
  l.lab_marker = "LAB";
  l.lab_key = "L";
  l.lab_clia = "99D1234567";
  set_fields(l.oprovider, {{0, "O"}, {23, "PSP"}, {31, "OTHER-ID"}, {41, "1234567893"}});
  l.charge = Money::parse("0.75");
  EXPECT_EQ(after_service_date(), (Segments{"REF*X4*99D1234567", "PS1*1234567893*.75"}));
}

// One drug loop 2410 per line, always with its CTP: the first drug of the
// drug list, with its quantity, unit and prescription number.
TEST_F(ServiceLineTest, DrugListSource) {
  DetailLine& l = line();
  NDCInfo& d1 = l.ndc.GetNDCInfo(1);
  d1.sNDCCode = "00002143380";
  d1.sQuantity = "2.50";
  d1.sMeasurement = "ml";
  d1.sPrescriptionNr = "RX1";
  NDCInfo& d2 = l.ndc.GetNDCInfo(2);
  // Entry 2 has no quantity and entry 3 has no unit, yet both are named in the one warning about
  // further drug codes.
  d2.sNDCCode = "00002143381";
  d2.sMeasurement = "UN";
  NDCInfo& d3 = l.ndc.GetNDCInfo(3);
  d3.sNDCCode = "00002143382";
  d3.sQuantity = "1";
  // When the drug list has a first entry, the narrative codes, the single drug code and the line's
  // prescription number are all ignored. REF*XZ takes the entry's own RX1, and "2.50 ml" becomes
  // 2.5 ML.
  l.narrative_drug_codes[1] = "11111111111";
  l.drug_code = "22222222222";
  l.prescription_nr = "RX-LINE";
  EXPECT_EQ(after_service_date(), (Segments{"LIN**N4*00002143380", "CTP****2.5*ML", "REF*XZ*RX1"}));
  EXPECT_EQ(queued(), (Segments{warning("further drug codes 00002143381 00002143382 not sent: a service "
                                        "line carries one drug")}));
}

TEST_F(ServiceLineTest, DrugSourcesFallBackInOrder) {
  struct Case {
    const char* name;
    void (*fill)(DetailLine&);
    Segments expected;
    std::vector<std::string> warnings;
  };
  // Sources are tried in turn: the drug list's first entry, then the narrative codes, then the
  // single drug_code. The first case uses the first non-empty narrative code with its quantity and
  // unit ("cc" gives ML). It writes no REF*XZ and gives no prescription warning, even though both
  // prescription sources are set.
  const Case cases[] = {
      {"narrative codes with the quantity behind the first, never a prescription",
       [](DetailLine& l) {
         l.narrative_drug_codes = {"", "11111111111", "", "33333333333"};
         l.narrative_drug_quantities = {"", "2", "", "1"};
         l.narrative_drug_units = {"", "cc", "", "UN"};
         l.drug_code = "22222222222";
         l.prescription_nr = "RX-LINE";
         l.ext_lists[1] = "~20001RX-EXT~";
       },
       {"LIN**N4*11111111111", "CTP****2*ML"},
       {"further drug codes 33333333333 not sent: a service line carries one drug"}},
      {"a narrative code at the end of the text has no quantity",
       [](DetailLine& l) { l.narrative_drug_codes[1] = "11111111111"; },
       {},
       {"drug 11111111111 not sent: no drug quantity (loop 2410 needs CTP)"}},
      {"list without a first code falls to the single code, here without a unit",
       [](DetailLine& l) {
         // Only entry 2 of the list is filled, so the list has no first code. Its code 44444444444
         // appears in no segment or warning.
         l.ndc.GetNDCInfo(2).sNDCCode = "44444444444";
         l.drug_code = "22222222222";
         l.drug_quantity = "3";
         l.drug_unit = "";
         l.prescription_nr = "RX-LINE";
       },
       {},
       {"drug 22222222222 not sent: no unit of measure (loop 2410 needs CTP)",
        "prescription number RX-LINE not sent: it belongs to a drug loop 2410"}},
      {"single code, prescription from extended data before the charge's",
       [](DetailLine& l) {
         l.drug_code = "22222222222";
         l.drug_quantity = "3.0";
         l.drug_unit = "ea";
         l.prescription_nr = "RX-LINE";
         // The prescription from the second extended list wins over the line's prescription_nr.
         // "3.0" is written as 3, and "ea" becomes UN.
         l.ext_lists[1] = "~20001RX-EXT~";
       },
       {"LIN**N4*22222222222", "CTP****3*UN", "REF*XZ*RX-EXT"},
       {}},
      {"single code without quantity",
       [](DetailLine& l) {
         l.drug_code = "22222222222";
         l.drug_unit = "ML";
         l.ext_lists[1] = "~20001RX-EXT~";
       },
       {},
       {"drug 22222222222 not sent: no drug quantity (loop 2410 needs CTP)",
        "prescription number RX-EXT not sent: it belongs to a drug loop 2410"}},
      {"a quantity of 0 is none",
       [](DetailLine& l) {
         // "0" counts as no quantity, the same as an empty one.
         l.drug_code = "22222222222";
         l.drug_quantity = "0";
         l.drug_unit = "ML";
       },
       {},
       {"drug 22222222222 not sent: no drug quantity (loop 2410 needs CTP)"}},
      {"a unit the guide does not know",
       [](DetailLine& l) {
         l.ndc.GetNDCInfo(1).sNDCCode = "55555555555";
         l.ndc.GetNDCInfo(1).sQuantity = "4";
         l.ndc.GetNDCInfo(1).sMeasurement = "BOX";
       },
       {},
       {"drug 55555555555 not sent: unit BOX is none of F2, GR, ME, ML, UN (loop 2410 needs CTP)"}},
      {"no drug data: the prescription has no loop to go in",
       [](DetailLine& l) { l.prescription_nr = "RX-LINE"; },
       {},
       {"prescription number RX-LINE not sent: it belongs to a drug loop 2410"}},
      {"nothing at all", [](DetailLine&) {}, {}, {}},
  };
  for (const auto& c : cases) {
    SetUp();
    c.fill(line());
    EXPECT_EQ(after_service_date(), c.expected) << c.name;
    Segments warnings;
    // Expected texts go through warning() so each carries the claim and line prefix the host
    // reads.
    for (const std::string& w : c.warnings) warnings.push_back(warning(w));
    EXPECT_EQ(queued(), warnings) << c.name;
  }
}

// CTP05-1 takes the guide's unit codes; the usual spellings are mapped to
// them in any case, and anything else is not guessed at.
TEST_F(ServiceLineTest, DrugUnitsAreNormalizedToTheGuidesCodes) {
  // Matching ignores case and surrounding spaces (" Units "), but not an inner space ("M L"). An
  // empty code means the unit is refused and no loop 2410 is written.
  const std::pair<std::string, std::string> cases[] = {
      {"ML", "ML"},   {"ml", "ML"},     {"CC", "ML"},  {"cc", "ML"},   {"MG", "ME"},
      {"Mg", "ME"},   {"ME", "ME"},     {"G", "GR"},   {"gm", "GR"},   {"GR", "GR"},
      {"grams", "GR"}, {"IU", "F2"},    {"f2", "F2"},  {"EA", "UN"},   {"each", "UN"},
      {"UNIT", "UN"}, {" Units ", "UN"}, {"UN", "UN"}, {"U", ""},      {"MCG", ""},
      {"BOX", ""},    {"M L", ""},
  };
  for (const auto& [written, code] : cases) {
    SetUp();
    line().drug_code = "22222222222";
    line().drug_quantity = "1";
    line().drug_unit = written;
    const Segments expected =
        code.empty() ? Segments{} : Segments{"LIN**N4*22222222222", "CTP****1*" + code};
    EXPECT_EQ(after_service_date(), expected) << written;
  }
}

// Data the line cannot carry, and a line without a diagnosis pointer in a
// claim that has diagnoses, are named to the host; the line is written.
TEST_F(ServiceLineTest, WarnsAboutWhatTheLineLeavesOut) {
  claim().diagnoses[0] = "J101";
  DetailLine& l = line();
  // The claim has a diagnosis but the line has no pointer, so SV107 is left off and the first
  // warning is queued.
  l.diag_pointers = {0, 0, 0, 0, 0};
  // Only the fifth code matters here: the first four are what the pointers can reach.
  l.diag_codes = {"J10.1", "", "", "", "Z99.89"};
  l.modifiers_left_over = "59 XU";
  l.extra_modifiers_past_third = "GT";
  l.form_text_dropped = "PART D;PART E";
  // The line itself is still written in full; the warnings below come in the order the checks run.
  EXPECT_EQ(written(), (Segments{"LX*1", "SV1*HC:99213:25*75*UN*1", "DTP*472*D8*20250115"}));
  EXPECT_EQ(queued(), (Segments{
                          warning("no diagnosis pointer: SV107 missing"),
                          warning("fifth diagnosis Z99.89 not sent: a service line points to four"),
                          warning("extra modifiers 59 XU not sent: SV1 holds four modifiers"),
                          warning("extra modifiers GT not sent: only three extra modifiers are read"),
                          warning("CMS-849 narrative parts past the third not sent: PART D;PART E"),
                      }));

  // A fifth diagnosis that repeats one of the first four loses nothing; a
  // claim without any diagnosis is warned about with its HI, not per line.
  SetUp();
  line().diag_pointers = {0, 0, 0, 0, 0};
  // "J101" counts as a repeat of "J10.1", so the dot is ignored in the comparison. After SetUp the
  // claim has no diagnosis, so the missing pointers raise no warning either.
  line().diag_codes = {"J10.1", "", "", "", "J101"};
  EXPECT_EQ(written().size(), 3u);
  EXPECT_EQ(queued(), Segments{});
}

TEST_F(ServiceLineTest, AmbulanceLocationsOfTheLine) {
  // An empty field 0 lets both ambulance loops be written. The pick-up NM1*PW uses name 24 and N4
  // from 27, 28 and zip 22, with no N3 because field 25 is empty. The drop-off NM1*45 uses name
  // 30, N3 from 31 and 32, and N4 from 33, 34 and zip 23. Fields 29 and 35 appear in no segment.
  set_fields(line().ambulance, {{0, ""}, {22, "30303"}, {23, "31201"}, {24, "HOME"},
                                {25, ""}, {27, "ATLANTA"}, {28, "GA"}, {29, "1.0"},
                                {30, "MERCY"}, {31, "5 OAK ST"}, {32, "WING B"}, {33, "MACON"},
                                {34, "GA"}, {35, "USA"}});
  EXPECT_EQ(after_service_date(),
            (Segments{"NM1*PW*2*HOME", "N4*ATLANTA*GA*30303", "NM1*45*2*MERCY",
                      "N3*5 OAK ST*WING B", "N4*MACON*GA*31201"}));

  SetUp();
  // Field 0 set to "A" suppresses both locations, even with names present.
  set_fields(line().ambulance, {{0, "A"}, {24, "HOME"}, {30, "MERCY"}});
  EXPECT_EQ(after_service_date(), Segments{});
}

class AdjudicationTest : public ServiceLineTest {
 protected:
  void SetUp() override {
    ServiceLineTest::SetUp();
    charge().BillingInsIndex() = "3";
    for (std::size_t i : {0, 1}) {
      group().oins[i][0] = "O";
      line().payers[i][0] = "O";
    }
    line().payers[0][2] = "PAYER1";
    line().payers[0][75] = "02/01/2025";
    line().modifiers = {"25", "", "59", ""};
    line().units = 2;
    line().to_date = "01/16/2025";
    line().ins.GetInsInfo(1).curAmtPayerPaid = Money::parse("40.50");
    line().ins.GetInsInfo(2).curAmtPayerPaid = Money::parse("0.5");
  }
};

TEST_F(AdjudicationTest, PayersAheadOfTheBilledOne) {
  // There is one SVD and one DTP*573 per earlier payer. The id defaults to 00000 and the paid
  // amount comes from ins info i+1. SVD uses the composite without empty modifiers and has the
  // units in SVD05. The date falls back to the line's to_date 01/16/2025.
  EXPECT_EQ(after_service_date(),
            (Segments{"SVD*PAYER1*40.5*HC:99213:25:59**2", "DTP*573*D8*20250201",
                      "SVD*00000*.5*HC:99213:25:59**2", "DTP*573*D8*20250116"}));
}

TEST_F(AdjudicationTest, OnlyClaimLevelPresenceAndTheBilledIndexCount) {
  group().oins[0][0].clear();  // the line's copy alone does not count
  // Only the second payer is left, so its line-level copy of "O" alone did not bring back the
  // first.
  EXPECT_EQ(after_service_date(), (Segments{"SVD*00000*.5*HC:99213:25:59**2", "DTP*573*D8*20250116"}));

  for (const char* index : {"1", "2"}) {
    SetUp();
    charge().BillingInsIndex() = index;
    std::int16_t status = -1;
    Write_Detail_Records(*s, 1, status);
    // Billed as first there is no earlier payer; billed as second there is one.
    EXPECT_EQ(segments_with_id("SVD").size(), std::string(index) == "1" ? 0u : 1u) << index;
  }
}

TEST_F(ServiceLineTest, IndexOutOfRangeOrUnusedLineWritesNothing) {
  for (std::int16_t index : {0, -1, 21, 300}) {
    std::int16_t status = -1;
    Write_Detail_Records(*s, index, status);
    EXPECT_EQ(status, 0) << index;
  }
  // A used flag other than "Y" skips the line: no segments, no count and no warning.
  line(2).used = "N";
  std::int16_t status = -1;
  Write_Detail_Records(*s, 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(segments(), Segments{});
  EXPECT_EQ(s->x12.service_line_count, 0);
  EXPECT_TRUE(queued().empty());
}

TEST_F(ServiceLineTest, LxCarriesTheDetailIndex) {
  line(3) = line(1);
  line(3).procedure = "99214";
  // LX01 is the detail index itself, not a running count of written lines.
  EXPECT_EQ(written(3)[0], "LX*3");
}

TEST_F(ServiceLineTest, Sv1OfAnIndexOutsideTheTableIsAFault) {
  // Return 3 marks a fault, and the queued message names the function and error 9.
  EXPECT_EQ(Do_SV1_Record(*s, 21), 3);
  const Segments q = queued();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_NE(q[0].find(" Do_SV1_Record()  9 Subscript out of range"), std::string::npos) << q[0];
}

TEST_F(ServiceLineTest, AFailedSv1EndsTheLineWithThree) {
  // The output buffer is all but full: the short LX still fits it, the SV1
  // after it makes it go to the full device and fail.
  line().procedure = std::string(40, '9');
  line().xray_date = "11/01/2024";
  // Writing to /dev/full fails, but only once the buffer is flushed. Filling it to 20 bytes short
  // lets LX fit, and the 40-digit procedure in SV1 forces the flush. The xray_date would have
  // added a DTP*455 had writing gone on.
  s->host.out.open("/dev/full", /*append=*/false);
  s->host.out.write(std::string(BufferedFile::kBufferSize - 20, 'x'));
  std::int16_t status = -1;
  Write_Detail_Records(*s, 1, status);
  EXPECT_EQ(status, 3);
  const Segments q = queued();
  ASSERT_EQ(q.size(), 2u);  // nothing after SV1 was attempted
  EXPECT_EQ(q[1].rfind(" 3//The Data was: SV1*HC:999", 0), 0u);
}

TEST_F(ServiceLineTest, AFailedLxWritesNothingElse) {
  // With the output already closed, LX fails first. Its failure queues two messages, and nothing
  // else is attempted.
  ASSERT_EQ(CloseASCIIout(*s), 0);
  std::int16_t status = -1;
  Write_Detail_Records(*s, 1, status);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(queued().size(), 2u);
}

TEST_F(AdjudicationTest, LogLines) {
  open_log();
  std::int16_t status = -1;
  Write_Detail_Records(*s, 1, status);
  EXPECT_EQ(status, 0);
  const std::string log = log_text();
  std::size_t at = 0;
  // Each marker must appear quoted in the log, in this order, each after the previous match;
  // "19-17" is expected twice.
  for (const char* line : {"Write_Detail_Records() iIndex = 1", "Do_SV1", "After Procs", "18",
                           "19-17", "19-17", "19-18"}) {
    at = log.find("\"" + std::string(line) + "\"", at);
    ASSERT_NE(at, std::string::npos) << line;
    ++at;
  }
}

}  // namespace
}  // namespace klv::test
