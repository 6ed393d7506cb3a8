// Loops 2000B, 2010BA, 2010BB, 2000C/2010CA and their code tables.
#include "x12/loops_fixture.h"

namespace klv::test {
namespace {

using Segments = std::vector<std::string>;

// The input code is followed by what SBR02, PAT01 and the other-subscriber mapping should give for
// it.
struct RelationshipCase {
  std::string input, sbr02, pat01, other;
};

TEST(RelationshipCodes, TableWithLaterRulesWinningAndTheTwoNarrowings) {
  // Matching is case-sensitive ("son" gives 21), and empty or unknown input gives 21. SLF gives 18
  // except in PAT01. STP, MTH, FTH and SO have their own SBR02 but 21 elsewhere. LP gives 53
  // except in PAT01.
  const RelationshipCase cases[] = {
      {"HUS", "01", "01", "01"}, {"WIF", "01", "01", "01"}, {"STP", "17", "21", "21"},
      {"SLF", "18", "21", "18"}, {"SON", "19", "19", "19"}, {"DAU", "19", "19", "19"},
      {"GC", "19", "19", "19"},  {"MTH", "32", "21", "21"}, {"FTH", "33", "21", "21"},
      {"EE", "20", "20", "20"},  {"SO", "29", "21", "21"},  {"OD", "39", "39", "39"},
      {"CD", "40", "40", "40"},  {"LP", "53", "21", "53"},  {"", "21", "21", "21"},
      {"OTH", "G8", "G8", "G8"}, {"XYZ", "21", "21", "21"}, {"son", "21", "21", "21"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RelationshipCode(c.input), c.sbr02) << c.input;
    EXPECT_EQ(PatientRelationshipCode(c.input), c.pat01) << c.input;
    EXPECT_EQ(OtherSubscriberRelationshipCode(c.input), c.other) << c.input;
  }
}

TEST(ClaimFilingIndicator, Table) {
  // Matching is case-sensitive, and anything unlisted, including empty, gives ZZ. CHA and CHS
  // share CH.
  const std::pair<std::string, std::string> cases[] = {
      {"PPO", "12"}, {"BCS", "BL"}, {"CHA", "CH"}, {"CHS", "CH"}, {"CI", "CI"},
      {"HMO", "HM"}, {"MCA", "MC"}, {"MCR", "MB"}, {"WCI", "WC"}, {"FBL", "ZZ"},
      {"GHP", "ZZ"}, {"OTH", "ZZ"}, {"", "ZZ"},    {"mcr", "ZZ"},
  };
  for (const auto& [type, code] : cases) EXPECT_EQ(ClaimFilingIndicator(type), code) << type;
}

TEST(MedicareSecondaryPayerType, FirstTokenInTableOrder) {
  // Tokens are looked up in table order, not in their order in the text: "~MC16~~MC10~" gives 12.
  // A partial token ("~MC1~"), an unlisted one, or none at all gives 47.
  const std::pair<std::string, std::string> cases[] = {
      {"~MC10~", "12"}, {"~MC11~", "13"}, {"~MC13~", "14"},        {"~MC14~", "15"},
      {"~MC15~", "16"}, {"~MC17~", "41"}, {"~MC18~", "42"},        {"~MC16~", "43"},
      {"", "47"},       {"~MC12~", "47"}, {"~MC16~~MC10~", "12"},  {"~X~MC1~", "47"},
  };
  for (const auto& [tokens, code] : cases) EXPECT_EQ(MedicareSecondaryPayerType(tokens), code) << tokens;
}

class SubscriberTest : public LoopsTest {
 protected:
  void SetUp() override {
    LoopsTest::SetUp();
    // Subscriber fields 4 and 5 form the member id, 15 is the relationship, and 18 to 21 the name.
    // Field 23 is the birth date, 25 the gender, and 46 to 50 the address.
    set_fields(top().subscriber, {{4, "123456789"}, {5, "01"}, {6, "GRP-7"}, {15, "SLF"},
                                  {18, "JANE"}, {19, "DOE"}, {20, "Q"}, {21, "JR"},
                                  {23, "02/03/1970"}, {25, "F"}, {46, "1 MAIN ST"},
                                  {47, "APT 2"}, {48, "ATLANTA"}, {49, "GA"}, {50, "30303"}});
    // "MCD" is not in the filing table, so SBR09 is ZZ.
    set_fields(top().insurance, {{19, "MCD"}});
    charge().BillingInsIndex() = "1";
  }
};

TEST_F(SubscriberTest, HlAndSbrOfAPrimaryClaimForTheSubscriberHimself) {
  ASSERT_EQ(WriteSubscriber(*s), 0);
  // WriteSubscriber records its HL number for the patient loop to use as the parent. Here it is 2
  // under parent 1.
  EXPECT_EQ(s->x12.subscriber_hl, 2);
  EXPECT_EQ(segments(), (Segments{"HL*2*1*22*0", "SBR*P*18*GRP-7******ZZ"}));
}

TEST_F(SubscriberTest, Hl04AndSbr01) {
  struct Case {
    std::string ins_type, relationship, sequence, hl, sbr;
  };
  // SBR02 is 18 only for SLF and is otherwise left empty. SBR01 follows the billed sequence.
  const Case cases[] = {
      // HL04 says whether a patient level (2000C) follows, whatever the
      // insurance type.
      {"MCA", "SON", "1", "HL*2*1*22*1", "SBR*P**GRP-7******MC"},
      {"MCA", "SLF", "1", "HL*2*1*22*0", "SBR*P*18*GRP-7******MC"},
      {"HMO", "SON", "2", "HL*2*1*22*1", "SBR*S**GRP-7******HM"},
      {"HMO", "SLF", "3", "HL*2*1*22*0", "SBR*T*18*GRP-7******HM"},
      // The fourth payer is "A"; a sequence is rounded as the billed slot is.
      {"HMO", "SLF", "4", "HL*2*1*22*0", "SBR*A*18*GRP-7******HM"},
      {"HMO", "SLF", "2.4", "HL*2*1*22*0", "SBR*S*18*GRP-7******HM"},
      // Never reached by a claim (the charge stops the batch): unknown.
      {"HMO", "SLF", "X", "HL*2*1*22*0", "SBR*U*18*GRP-7******HM"},
  };
  for (const auto& c : cases) {
    SetUp();
    top().insurance[19] = c.ins_type;
    top().subscriber[15] = c.relationship;
    charge().BillingInsIndex() = c.sequence;
    ASSERT_EQ(WriteSubscriber(*s), 0);
    EXPECT_EQ(segments(), (Segments{c.hl, c.sbr})) << c.ins_type << " " << c.relationship;
  }
}

TEST_F(SubscriberTest, MedicareSecondaryPayerTypeOnlyWhenNotBilledAsPrimary) {
  struct Case {
    std::string sequence, tokens, sbr;
  };
  const Case cases[] = {
      {"2", "~MC14~", "SBR*S*18*GRP-7**15****MB"},
      {"2", "~EPSDT~", "SBR*S*18*GRP-7**47****MB"},
      {"1", "~MC14~", "SBR*P*18*GRP-7******MB"},
  };
  for (const auto& c : cases) {
    SetUp();
    top().insurance[19] = "MCR";
    charge().BillingInsIndex() = c.sequence;
    claim().note = c.tokens;
    ASSERT_EQ(WriteSubscriber(*s), 0);
    EXPECT_EQ(segments_with_id("SBR"), (Segments{c.sbr})) << c.sequence << c.tokens;
  }
}

TEST_F(SubscriberTest, SubscriberNameAddressAndDemographicsWhenSelf) {
  ASSERT_EQ(WriteSubscriberName(*s), 0);
  // The member id joins field 4 and field 5 (123456789 and 01). The address and DMG are written
  // because the subscriber is the patient.
  EXPECT_EQ(segments(), (Segments{"NM1*IL*1*DOE*JANE*Q**JR*MI*12345678901", "N3*1 MAIN ST*APT 2",
                                  "N4*ATLANTA*GA*30303", "DMG*D8*19700203*F"}));
}

TEST_F(SubscriberTest, SubscriberWhoIsNotThePatientGetsOnlyNameAndCity) {
  // For a subscriber who is not the patient, N3 and DMG are left out, and country field 65 is
  // appended to N4.
  top().subscriber[15] = "SON";
  top().subscriber[65] = "CA";
  ASSERT_EQ(WriteSubscriberName(*s), 0);
  EXPECT_EQ(segments(), (Segments{"NM1*IL*1*DOE*JANE*Q**JR*MI*12345678901",
                                  "N4*ATLANTA*GA*30303*CA"}));
}

TEST_F(SubscriberTest, EmptyCityStateAndZipWriteNoN4) {
  top().subscriber[15] = "SON";
  // N4 is written only when at least one of city, state or zip is present.
  for (std::size_t f : {48, 49, 50}) top().subscriber[f].clear();
  ASSERT_EQ(WriteSubscriberName(*s), 0);
  EXPECT_EQ(segments(), (Segments{"NM1*IL*1*DOE*JANE*Q**JR*MI*12345678901"}));
}

TEST_F(SubscriberTest, BirthDateFallsBackToThePatientThenZeros) {
  // With no subscriber birth date, the patient's field 8 is used without a warning. With no
  // gender, DMG03 is U.
  top().subscriber[23].clear();
  top().subscriber[25].clear();
  top().patient[8] = "12/31/2001";
  ASSERT_EQ(WriteSubscriberName(*s), 0);
  EXPECT_EQ(segments_with_id("DMG"), (Segments{"DMG*D8*20011231*U"}));
  EXPECT_EQ(queued(), Segments{});

  // No birth date at all: sent as zeros, and the host is told.
  SetUp();
  top().subscriber[23].clear();
  top().patient[8].clear();
  ASSERT_EQ(WriteSubscriberName(*s), 0);
  EXPECT_EQ(segments_with_id("DMG"), (Segments{"DMG*D8*00000000*F"}));
  ASSERT_EQ(queued().size(), 1u);
  EXPECT_NE(queued()[0].find(": the subscriber has no birth date (DMG*D8*00000000 sent)//"),
            std::string::npos)
      << queued()[0];
}

TEST_F(SubscriberTest, SeparatorsInHostValuesNeverReachTheFile) {
  // "*", "~", ":" and "^" are removed, so a middle name of "^" becomes empty. A trailing "*" in
  // the street goes, an empty second line leaves N3 with one element, and the id "12*34" becomes
  // 1234.
  set_fields(top().subscriber, {{19, "O*Brien~Jr"}, {18, "ann:marie"}, {20, "^"},
                                {46, "12 Elm St. #4*"}, {47, ""}, {48, "Macon:"}, {4, "12*34"},
                                {5, ""}});
  ASSERT_EQ(WriteSubscriberName(*s), 0);
  EXPECT_EQ(segments(), (Segments{"NM1*IL*1*OBrienJr*annmarie***JR*MI*1234",
                                  "N3*12 Elm St. #4", "N4*Macon*GA*30303", "DMG*D8*19700203*F"}));
}

TEST_F(SubscriberTest, NamesAreCutToTheirElementLengths) {
  // The last name is cut to 35 characters and the first name to 24, so the " X" after 24 F's is
  // lost.
  top().subscriber[19] = std::string(40, 'L');
  top().subscriber[18] = std::string(24, 'F') + " X";
  ASSERT_EQ(WriteSubscriberName(*s), 0);
  EXPECT_EQ(segments_with_id("NM1"),
            (Segments{"NM1*IL*1*" + std::string(35, 'L') + "*" + std::string(24, 'F') +
                      "*Q**JR*MI*12345678901"}));
}

TEST_F(SubscriberTest, MissingMemberIdLeavesNoLoneQualifier) {
  top().subscriber[4].clear();
  top().subscriber[5].clear();
  // Without member id parts, NM108 and NM109 are both omitted rather than a qualifier being left
  // alone.
  ASSERT_EQ(WriteSubscriberName(*s), 0);
  EXPECT_EQ(segments_with_id("NM1"), (Segments{"NM1*IL*1*DOE*JANE*Q**JR"}));
}

class PayerTest : public LoopsTest {
 protected:
  void SetUp() override {
    LoopsTest::SetUp();
    // Field 4 and 5 are the payer address lines. Field 17 and 18 are the two provider numbers that
    // calcpref[6] chooses between.
    set_fields(top().insurance, {{4, "PO BOX 1"}, {5, "SUITE 9"}, {17, "PRA-ID"}, {18, "PRV-ID"}});
    s->ref.legacy_ids_suppressed = false;
  }
};

TEST_F(PayerTest, FixedPayerWithAddressAndBillingProviderSecondaryId) {
  // The payer's name, id and city are written from none of the fields set in this fixture. With
  // option "1", REF*G2 takes field 18.
  top().calcpref[6] = "1";
  ASSERT_EQ(WritePayer(*s), 0);
  EXPECT_EQ(segments(), (Segments{"NM1*PR*2*GEORGIA HEALTH PARTNERSHIP*****PI*77034",
                                  "N3*PO BOX 1*SUITE 9", "N4*TUCKER*GA*300855201",
                                  "REF*G2*PRV-ID"}));
}

TEST_F(PayerTest, BillingProviderOptionSelectsTheProviderNumber) {
  // Options 0, 3 and 4 take field 17. Option 2 and an empty option take field 18.
  const std::pair<std::string, std::string> cases[] = {
      {"0", "REF*G2*PRA-ID"}, {"3", "REF*G2*PRA-ID"}, {"4", "REF*G2*PRA-ID"},
      {"2", "REF*G2*PRV-ID"}, {"", "REF*G2*PRV-ID"},
  };
  for (const auto& [option, ref] : cases) {
    SetUp();
    top().calcpref[6] = option;
    ASSERT_EQ(WritePayer(*s), 0);
    EXPECT_EQ(segments_with_id("REF"), (Segments{ref})) << option;
  }
}

TEST_F(PayerTest, NoAddressNoLegacyIdWhenSuppressedAndForeignCountry) {
  // With the first address line empty, neither N3 nor N4 is written. With legacy ids suppressed,
  // REF*G2 is dropped too.
  top().insurance[4].clear();
  s->ref.legacy_ids_suppressed = true;
  ASSERT_EQ(WritePayer(*s), 0);
  EXPECT_EQ(segments(), (Segments{"NM1*PR*2*GEORGIA HEALTH PARTNERSHIP*****PI*77034"}));

  SetUp();
  // Country field 37 is appended to N4. With field 18 cleared, the default option writes no
  // REF*G2.
  top().insurance[37] = "CA";
  top().insurance[18].clear();
  ASSERT_EQ(WritePayer(*s), 0);
  EXPECT_EQ(segments(), (Segments{"NM1*PR*2*GEORGIA HEALTH PARTNERSHIP*****PI*77034",
                                  "N3*PO BOX 1*SUITE 9", "N4*TUCKER*GA*300855201*CA"}));
}

TEST_F(LoopsTest, PatientLoopUnderTheSubscriberLevel) {
  // The patient HL takes the next counter value (4 becomes 5), and its parent is the recorded
  // subscriber HL.
  s->x12.hl_counter = 4;
  s->x12.subscriber_hl = 4;
  top().subscriber[15] = "SO";
  set_fields(top().patient, {{3, "TIM"}, {4, "DOE"}, {5, ""}, {6, "III"}, {8, "07/04/2010"},
                             {10, "M"}, {31, "1 MAIN ST"}, {32, ""}, {33, "ATLANTA"},
                             {34, "GA"}, {35, "303031234"}, {51, "DE"}});
  ASSERT_EQ(WritePatient(*s), 0);
  EXPECT_EQ(s->x12.hl_counter, 5);
  EXPECT_EQ(segments(), (Segments{"HL*5*4*23*0", "PAT*21", "NM1*QC*1*DOE*TIM***III",
                                  "N3*1 MAIN ST", "N4*ATLANTA*GA*303031234*DE",
                                  "DMG*D8*20100704*M"}));
}

TEST_F(LoopsTest, PatientWithoutBirthDateGenderOrAddress) {
  top().subscriber[15] = "DAU";
  // Names keep the case they were given. With no address fields, N3 and N4 are left out. With no
  // birth date, zeros and gender U are sent, and a warning is queued.
  set_fields(top().patient, {{3, "ann"}, {4, "lee-smith"}});
  ASSERT_EQ(WritePatient(*s), 0);
  EXPECT_EQ(segments(), (Segments{"HL*2*0*23*0", "PAT*19", "NM1*QC*1*lee-smith*ann",
                                  "DMG*D8*00000000*U"}));
  ASSERT_EQ(queued().size(), 1u);
  EXPECT_NE(queued()[0].find(": the patient has no birth date (DMG*D8*00000000 sent)//"),
            std::string::npos)
      << queued()[0];
}

TEST_F(LoopsTest, LoopLogLines) {
  open_log();
  ASSERT_EQ(WriteSubscriber(*s), 0);
  ASSERT_EQ(WriteSubscriberName(*s), 0);
  ASSERT_EQ(WritePayer(*s), 0);
  ASSERT_EQ(WritePatient(*s), 0);
  const std::string log = log_text();
  // Each loop writes its own heading to the log.
  for (const char* line : {"\"@@ Writing Subscriber  LOOP 2000B \"",
                           "\"@@ Writing SubscriberName  LOOP 2010BA \"",
                           "\"@@ Writing Payer  LOOP 2010BB \"", "\"@@ PAT  write patient LOOP 2000C\""})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(LoopsTest, AFailedWriteEndsTheLoopWithThree) {
  ASSERT_EQ(CloseASCIIout(*s), 0);
  // After CloseASCIIout, each loop's first segment fails and ends that loop with 3.
  EXPECT_EQ(WriteSubscriber(*s), 3);
  EXPECT_EQ(WritePatient(*s), 3);
  // One failure (two messages) per loop: nothing after the first failed segment.
  EXPECT_EQ(queued().size(), 4u);
}

}  // namespace
}  // namespace klv::test
