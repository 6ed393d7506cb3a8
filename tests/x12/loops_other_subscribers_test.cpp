// Loops 2320, 2330A and 2330B: the claim's other insurances.
#include "x12/loops_fixture.h"

namespace klv::test {
namespace {

using Segments = std::vector<std::string>;

// Exercises WriteOtherInsurances, which writes one 2320 loop with its 2330A subscriber and 2330B
// payer for each other-insurance slot the claim uses and does not bill. A slot is filled in two
// places: use_slot fills one of the group's four oins records and marks the matching InsInfo used.
// written runs the writer, fails the test on any return other than 0, and reads the file back
// once.
class OtherSubscribersTest : public LoopsTest {
 protected:
  void SetUp() override {
    LoopsTest::SetUp();
    charge().BillingInsIndex() = "1";
  }

  // Fills other-insurance slot n (1 to 4) and marks it wanted in the claim's
  // insurance collection.
  void use_slot(std::int16_t n, const std::string& payer_name, bool billed = false) {
    // Slots run from 1 to 4, while oins is indexed from 0.
    OInsuranceRecord& o = group().oins[static_cast<std::size_t>(n - 1)];
    set_fields(o, {{0, "O" + std::to_string(n)}, {2, "P" + std::to_string(n)}, {3, payer_name},
                   {4, "M" + std::to_string(n)}, {5, "A"}, {6, "G" + std::to_string(n)},
                   {10, "1"}, {11, "1"}, {14, "SLF"}, {17, "JO"}, {18, "DOE"}, {52, "HMO"}});
    InsInfo& info = claim().ins.GetInsInfo(n);
    info.bUsed = true;
    info.bBillingInsurance = billed;
  }

  Segments written() {
    EXPECT_EQ(WriteOtherInsurances(*s), 0);
    return segments();
  }
};

TEST_F(OtherSubscribersTest, OneOtherInsurance) {
  // Slot 2 gives SBR01 S. The member id joins field 4 and field 5, so M2 and A give M2A. Fields 10
  // and 11 at 1 give OI03 and OI06 Y. Subscriber and payer addresses each add N3 and N4, with
  // country field 77 at the end of the subscriber's N4.
  use_slot(2, "AETNA");
  set_fields(group().oins[1], {{41, "1 MAIN ST"}, {42, "APT 3"}, {43, "ATLANTA"}, {44, "GA"},
                               {45, "30303"}, {77, "CA"}, {54, "PO BOX 9"}, {56, "HARTFORD"},
                               {57, "CT"}, {58, "06101"}});
  EXPECT_EQ(written(), (Segments{"SBR*S*18*G2******HM", "OI***Y***Y", "NM1*IL*1*DOE*JO****MI*M2A",
                                 "N3*1 MAIN ST*APT 3", "N4*ATLANTA*GA*30303*CA",
                                 "NM1*PR*2*AETNA*****PI*P2", "N3*PO BOX 9",
                                 "N4*HARTFORD*CT*06101"}));
}

TEST_F(OtherSubscribersTest, SlotNumberGivesSbr01AndEmptySlotsAreSkipped) {
  // SBR01 follows the slot number (1 gives P, 3 gives T), not the count of loops written. The
  // never-filled slot 2 produces nothing.
  use_slot(1, "FIRST");
  use_slot(3, "THIRD");
  ASSERT_EQ(WriteOtherInsurances(*s), 0);
  EXPECT_EQ(segments_with_id("SBR"), (Segments{"SBR*P*18*G1******HM", "SBR*T*18*G3******HM"}));
}

TEST_F(OtherSubscribersTest, OnlyUsedSlotsThatAreNotBilledAreWritten) {
  // Slot 1 is the billed payer and slot 2 is marked unused, so only slot 3's subscriber and payer
  // are written.
  use_slot(1, "BILLED", /*billed=*/true);
  use_slot(2, "UNUSED");
  claim().ins.GetInsInfo(2).bUsed = false;
  use_slot(3, "WANTED");
  ASSERT_EQ(WriteOtherInsurances(*s), 0);
  EXPECT_EQ(segments_with_id("NM1"),
            (Segments{"NM1*IL*1*DOE*JO****MI*M3A", "NM1*PR*2*WANTED*****PI*P3"}));
}

TEST_F(OtherSubscribersTest, PaidAmountOnlyForPayersAheadOfTheBilledOne) {
  // Billing index 3: slots 1 and 2 come before it and get AMT*D. Slot 4 comes after it and gets
  // none, despite its paid amount of 7.
  charge().BillingInsIndex() = "3";
  use_slot(1, "FIRST");
  use_slot(2, "SECOND");
  use_slot(3, "BILLED", /*billed=*/true);
  use_slot(4, "FOURTH");
  claim().ins.GetInsInfo(1).curAmtPayerPaid = Money::parse("0.5");
  claim().ins.GetInsInfo(2).curAmtPayerPaid = Money::parse("100.00");
  claim().ins.GetInsInfo(4).curAmtPayerPaid = Money::parse("7");
  ASSERT_EQ(WriteOtherInsurances(*s), 0);
  EXPECT_EQ(segments_with_id("AMT"), (Segments{"AMT*D*.5", "AMT*D*100"}));
}

TEST_F(OtherSubscribersTest, PaidAmounts) {
  // A slot ahead of the billed one always gets AMT*D, even for 0. Amounts keep their sign and lose
  // trailing zeros and a leading zero: 0.05 becomes .05.
  const std::pair<std::string, std::string> cases[] = {
      {"0", "AMT*D*0"}, {"10.50", "AMT*D*10.5"}, {"-12.25", "AMT*D*-12.25"}, {"0.05", "AMT*D*.05"},
  };
  for (const auto& [amount, amt] : cases) {
    SetUp();
    charge().BillingInsIndex() = "2";
    use_slot(1, "FIRST");
    claim().ins.GetInsInfo(1).curAmtPayerPaid = Money::parse(amount);
    ASSERT_EQ(WriteOtherInsurances(*s), 0);
    EXPECT_EQ(segments_with_id("AMT"), (Segments{amt})) << amount;
  }
}

TEST_F(OtherSubscribersTest, MedicareSecondaryPayerTypeOnSlotsAfterTheFirst) {
  // Payer type MCR becomes MB in SBR09. On slot 2, SBR05 is 47 with note ~EPSDT~ and 41 with note
  // ~MC17~, while slot 1 gets no SBR05.
  use_slot(1, "MEDICARE");
  use_slot(2, "MEDICARE");
  group().oins[0][52] = "MCR";
  group().oins[1][52] = "MCR";
  claim().note = "~EPSDT~";
  ASSERT_EQ(WriteOtherInsurances(*s), 0);
  EXPECT_EQ(segments_with_id("SBR"), (Segments{"SBR*P*18*G1******MB", "SBR*S*18*G2**47****MB"}));

  SetUp();
  use_slot(2, "MEDICARE");
  group().oins[1][52] = "MCR";
  claim().note = "~MC17~";
  ASSERT_EQ(WriteOtherInsurances(*s), 0);
  EXPECT_EQ(segments_with_id("SBR"), (Segments{"SBR*S*18*G2**41****MB"}));
}

TEST_F(OtherSubscribersTest, IndicatorsRelationshipAndPayerIdFallback) {
  // An empty payer id falls back to 00000, and the 55-digit group number is cut to 50 characters.
  // Relationship SO gives SBR02 21 where SLF gave 18. Field 10 at 0 and an empty field 11 give OI
  // N and I.
  use_slot(1, "NO ID PAYER");
  set_fields(group().oins[0], {{2, ""}, {10, "0"}, {11, ""}, {14, "SO"}, {6, std::string(55, '9')}});
  ASSERT_EQ(WriteOtherInsurances(*s), 0);
  EXPECT_EQ(segments(), (Segments{"SBR*P*21*" + std::string(50, '9') + "******HM", "OI***N***I",
                                  "NM1*IL*1*DOE*JO****MI*M1A", "NM1*PR*2*NO ID PAYER*****PI*00000"}));
}

TEST_F(OtherSubscribersTest, SeparatorsInNamesAndAddresses) {
  // The separators *, ~, : and ^ are removed from names and addresses, while case and apostrophes
  // are kept.
  use_slot(1, "BLUE*CROSS~OF:GA");
  set_fields(group().oins[0], {{18, "d'arcy*"}, {17, "^ann"}, {41, "4 ELM*ST"}, {43, "rome"},
                               {44, "G:A"}, {45, "30161"}});
  ASSERT_EQ(WriteOtherInsurances(*s), 0);
  EXPECT_EQ(segments(), (Segments{"SBR*P*18*G1******HM", "OI***Y***Y",
                                  "NM1*IL*1*d'arcy*ann****MI*M1A", "N3*4 ELMST", "N4*rome*GA*30161",
                                  "NM1*PR*2*BLUECROSSOFGA*****PI*P1"}));
}

TEST_F(OtherSubscribersTest, AFailedWriteStopsBeforeTheNextSlot) {
  // The file is closed before two slots are set up: the call returns 3 with two queued messages.
  use_slot(1, "FIRST");
  use_slot(2, "SECOND");
  ASSERT_EQ(CloseASCIIout(*s), 0);
  EXPECT_EQ(WriteOtherInsurances(*s), 3);
  EXPECT_EQ(queued().size(), 2u);
}

TEST_F(OtherSubscribersTest, LogLinesOfAWrittenSlot) {
  // The loop header and the We_Want_This_Insurance line must be adjacent quoted log lines joined
  // by CRLF.
  open_log();
  use_slot(1, "FIRST");
  ASSERT_EQ(WriteOtherInsurances(*s), 0);
  const std::string log = log_text();
  EXPECT_NE(log.find("\"@@ Writing Insurances  LOOP 2320 \"\r\n\"We_Want_This_Insurance\""),
            std::string::npos);
}

}  // namespace
}  // namespace klv::test
