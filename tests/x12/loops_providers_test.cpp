// Claim-level provider loops 2310A to 2310F.
#include "x12/loops_fixture.h"

namespace klv::test {
namespace {

using Segments = std::vector<std::string>;

// Tests WriteClaimProviderLoops, which writes the claim-level loops for the referring, rendering
// and supervising providers, the service facility, and ambulance pick-up and drop-off. Each loop
// is written only when its record is present and usable. ProvidersTest's SetUp keeps legacy
// identifiers, lets the practice bill, turns the rendering loop off and sets place of service 11,
// so a test adds only the records it needs. A loop that cannot be written properly is left out and
// the host gets one queued warning naming the claim, which only_warning checks.
class ProvidersTest : public LoopsTest {
 protected:
  void SetUp() override {
    LoopsTest::SetUp();
    // With legacy identifiers kept, REF*G2 and REF*1G appear unless a test suppresses them.
    s->ref.legacy_ids_suppressed = false;
    top().calcpref[6] = "0";  // the practice bills
    top().calcpref[7] = "0";  // no rendering loop unless a test asks for one
    claim().place_of_service = "11";
  }

  Segments written() {
    EXPECT_EQ(WriteClaimProviderLoops(*s), 0);
    return segments();
  }
};

// Without any provider, facility or ambulance record, none of the loops writes a segment.
TEST_F(ProvidersTest, NothingPresentWritesNothing) { EXPECT_EQ(written(), Segments{}); }

// The one queued host message, or "" when none was queued.
std::string only_warning(const Segments& queued) {
  EXPECT_LE(queued.size(), 1u);
  return queued.empty() ? std::string() : queued.front();
}

// Entity type 1 is a person. An NPI in field 39 goes out as XX; without one, NM1 ends after the
// middle initial, with KILDARE giving K. An EIN or SSN never takes the NPI's place, and the host
// is warned only when one was given. Type 2 or an empty type writes no loop and the warning names
// the reason.
TEST_F(ProvidersTest, ReferringProviderIsAPersonWithAnNpiOrNoIdentifier) {
  struct Case {
    std::string entity, npi, ein, ssn;
    Segments written;
    std::string warning;  // what the host is told, "" for nothing
  };
  const Segments with_npi{"NM1*DN*1*WELBY*MARCUS*K***XX*1234567893", "REF*G2*G2-REF"};
  const Segments without_id{"NM1*DN*1*WELBY*MARCUS*K", "REF*G2*G2-REF"};
  const std::string no_npi =
      "the referring provider WELBY has no NPI: sent without an identifier (the EIN or SSN is not "
      "sent)";
  const Case cases[] = {
      {"1", "1234567893", "EIN", "SSN", with_npi, ""},
      {"1", "", "", "", without_id, ""},
      // An EIN or SSN is never sent in NM108/NM109.
      {"1", "", "58-1234567", "", without_id, no_npi},
      {"1", "", "", "123-45-6789", without_id, no_npi},
      // An organization is no referring provider in this loop, NPI or not.
      {"2", "", "58-1234567", "SSN", {},
       "the referral from WELBY is not from a person (entity type 2): no referring provider loop "
       "(2310A) sent"},
      {"2", "1234567893", "", "", {},
       "the referral from WELBY is not from a person (entity type 2): no referring provider loop "
       "(2310A) sent"},
      {"", "", "", "123-45-6789", {},
       "the referral from WELBY is not from a person (no entity type): no referring provider loop "
       "(2310A) sent"},
  };
  for (const auto& c : cases) {
    SetUp();
    set_fields(top().patient, {{1, "ACC1"}, {3, "ANN"}, {4, "LEE"}});
    set_fields(group().referral, {{0, "R"}, {2, "G2-REF"}, {3, "MARCUS"}, {4, "WELBY"},
                                  {5, "KILDARE"}, {7, c.entity}, {8, c.ssn}, {29, c.ein},
                                  {39, c.npi}});
    EXPECT_EQ(written(), c.written) << c.entity << c.npi << c.ein;
    // The warning prefix takes the account from patient field 1 and the name from fields 4 and 3,
    // giving Claim ACC1 (LEE, ANN).
    EXPECT_EQ(only_warning(queued()),
              c.warning.empty() ? "" : " 1//Claim ACC1 (LEE, ANN): " + c.warning + "//")
        << c.entity << c.npi << c.ein;
  }
}

TEST_F(ProvidersTest, LegacyIdentifiersAreSuppressed) {
  // Suppressing legacy identifiers drops REF*G2 and REF*1G. The supervising NM1 then holds only
  // its last and first name.
  s->ref.legacy_ids_suppressed = true;
  set_fields(group().referral, {{0, "R"}, {2, "G2-REF"}, {4, "WELBY"}, {7, "1"}, {39, "1234567893"}});
  set_fields(group().oprovider, {{0, "O"}, {2, "1G-REF"}, {3, "ANN"}, {4, "SUPER"}, {23, "SPR"}});
  EXPECT_EQ(written(), (Segments{"NM1*DN*1*WELBY*****XX*1234567893", "NM1*DQ*1*SUPER*ANN"}));
}

// One row of RenderingProviderChoice: calculation preferences 6 and 7, and whether the group has
// its own rendering record.
struct RenderingCase {
  std::string billing_option, rendering_option;
  bool sprovider;
  Segments expected;
};

// Preference 7 at 1 takes the top-level provider, with insurance field 18 as REF*G2. At 2 it takes
// the group's record, falling back to the top-level one only when preference 6 is 0. Preference 7
// at 0, or preference 6 at 3, writes nothing. The middle initial comes from field 4 (BARNABY gives
// B).
TEST_F(ProvidersTest, RenderingProviderChoice) {
  const Segments bprovider_loop{"NM1*82*1*BLACK*JACK*B**MD*XX*1111111111", "PRV*PE*PXC*207Q00000X",
                                "REF*G2*INS-PRV"};
  const Segments sprovider_loop{"NM1*82*1*GREY*MEREDITH*E**II*XX*2222222222",
                                "PRV*PE*PXC*208000000X", "REF*G2*SP-NUM"};
  const RenderingCase cases[] = {
      {"0", "0", true, {}},
      {"1", "0", true, {}},
      {"0", "1", true, bprovider_loop},
      {"0", "2", false, bprovider_loop},
      {"2", "2", true, sprovider_loop},
      {"1", "2", true, sprovider_loop},
      {"1", "2", false, {}},
      {"3", "1", true, {}},
  };
  for (const auto& c : cases) {
    SetUp();
    top().calcpref[6] = c.billing_option;
    top().calcpref[7] = c.rendering_option;
    set_fields(top().bprovider, {{2, "JACK"}, {3, "BLACK"}, {4, "BARNABY"}, {5, "MD"},
                                 {27, "1111111111"}, {33, "207Q00000X"}});
    top().insurance[18] = "INS-PRV";
    if (c.sprovider)
      set_fields(group().sprovider, {{0, "S"}, {2, "SP-NUM"}, {3, "MEREDITH"}, {4, "GREY"},
                                     {5, "ELLIS"}, {6, "II"}, {33, "208000000X"},
                                     {34, "2222222222"}});
    EXPECT_EQ(written(), c.expected) << c.billing_option << "/" << c.rendering_option << "/"
                                     << c.sprovider;
  }
}

TEST_F(ProvidersTest, RenderingLoopSkippedWhenTheBillingProviderIsThePractice) {
  // When the rendering NPI equals practice field 24 the loop is dropped.
  top().calcpref[7] = "1";
  set_fields(top().bprovider, {{3, "BLACK"}, {27, "1111111111"}, {33, "207Q00000X"}});
  top().practice[24] = "1111111111";
  EXPECT_EQ(written(), Segments{});

  // Without an NPI on the rendering loop the comparison does not apply.
  SetUp();
  // With both NPIs empty the loop is still written, with only the last name and the taxonomy.
  top().calcpref[7] = "1";
  set_fields(top().bprovider, {{3, "BLACK"}, {33, "207Q00000X"}});
  top().practice[24] = "";
  EXPECT_EQ(written(), (Segments{"NM1*82*1*BLACK", "PRV*PE*PXC*207Q00000X"}));
}

// The facility NPI from field 18 goes out as XX. Street fields 4 and 5 fill N3, and city, state,
// ZIP and country field 19 fill N4. The billing address differs, so the loop is written.
TEST_F(ProvidersTest, ServiceFacility) {
  set_fields(group().facility, {{0, "F"}, {3, "GENERAL HOSPITAL"}, {4, "9 CEDAR RD"}, {5, "BLDG 2"},
                                {6, "MACON"}, {7, "GA"}, {8, "31201"}, {18, "3333333333"},
                                {19, "CA"}});
  s->x12.billing.address1 = "1 MAIN ST";
  EXPECT_EQ(written(), (Segments{"NM1*77*2*GENERAL HOSPITAL*****XX*3333333333",
                                 "N3*9 CEDAR RD*BLDG 2", "N4*MACON*GA*31201*CA"}));
}

// A facility needs street, city, state and ZIP, or street and city with a country. A street made
// only of separators counts as empty. Each left-out facility queues one warning naming it, and a
// written one queues none.
TEST_F(ProvidersTest, FacilityIsWrittenOnlyWithAnAddressItsN3AndN4CanCarry) {
  struct Case {
    std::vector<std::pair<std::size_t, std::string>> fields;
    Segments written;
  };
  const std::string left_out =
      " has no complete address (street, city, state, ZIP): no service facility loop (2310C) sent";
  const Case cases[] = {
      // No NPI: the name and address alone.
      {{{4, "9 CEDAR RD"}, {6, "MACON"}, {7, "GA"}, {8, "31201"}},
       {"NM1*77*2*CLINIC", "N3*9 CEDAR RD", "N4*MACON*GA*31201"}},
      // A foreign address names its country instead of a state and ZIP.
      {{{4, "1 RUE X"}, {6, "PARIS"}, {19, "FR"}}, {"NM1*77*2*CLINIC", "N3*1 RUE X", "N4*PARIS***FR"}},
      // Only a name, or an address without street, city, state or ZIP: left out.
      {{}, {}},
      {{{6, "MACON"}, {7, "GA"}, {8, "31201"}}, {}},
      {{{4, "9 CEDAR RD"}, {7, "GA"}, {8, "31201"}}, {}},
      {{{4, "9 CEDAR RD"}, {6, "MACON"}, {8, "31201"}}, {}},
      {{{4, "9 CEDAR RD"}, {6, "MACON"}, {7, "GA"}}, {}},
      {{{4, "*~"}, {6, "MACON"}, {7, "GA"}, {8, "31201"}}, {}},
  };
  for (const auto& c : cases) {
    SetUp();
    set_fields(group().facility, {{0, "F"}, {3, "CLINIC"}});
    for (const auto& [field, value] : c.fields) group().facility[field] = value;
    s->x12.billing.address1 = "1 MAIN ST";
    EXPECT_EQ(written(), c.written);
    const std::string warning = only_warning(queued());
    if (c.written.empty())
      EXPECT_NE(warning.find(": the service facility CLINIC" + left_out + "//"), std::string::npos)
          << warning;
    else
      EXPECT_EQ(warning, "");
  }
}

TEST_F(ProvidersTest, FacilitySkippedAtHomeOrAtTheBillingProvidersAddress) {
  // Place of service 12 drops the facility loop.
  set_fields(group().facility, {{0, "F"}, {3, "CLINIC"}, {4, "9 CEDAR RD"}});
  claim().place_of_service = "12";
  EXPECT_EQ(written(), Segments{});

  SetUp();
  open_log();
  // A street equal to the billing provider's address1 drops the loop and logs the reason.
  set_fields(group().facility, {{0, "F"}, {3, "CLINIC"}, {4, "1 MAIN ST"}});
  s->x12.billing.address1 = "1 MAIN ST";
  EXPECT_EQ(written(), Segments{});
  EXPECT_NE(log_text().find("\"Not printing Facility because address 1 is same as NM1*85's\""),
            std::string::npos);
}

// Only other-provider type SPR writes NM1*DQ, with field 2 as REF*1G; type PSP writes nothing.
TEST_F(ProvidersTest, SupervisingProviderOnlyForTypeSpr) {
  set_fields(group().oprovider, {{0, "O"}, {2, "1G-REF"}, {3, "ANN"}, {4, "SUPER"}, {5, "VERA"},
                                 {6, "SR"}, {23, "SPR"}, {41, "4444444444"}});
  EXPECT_EQ(written(), (Segments{"NM1*DQ*1*SUPER*ANN*V**SR*XX*4444444444", "REF*1G*1G-REF"}));

  SetUp();
  set_fields(group().oprovider, {{0, "O"}, {4, "SUPER"}, {23, "PSP"}});
  EXPECT_EQ(written(), Segments{});
}

TEST_F(ProvidersTest, AmbulancePickUpAndDropOff) {
  // Field 1 marks the pick-up. Its NM1*PW carries no name, and its 52-character street is cut to
  // 50. ZIP field 22 belongs to the pick-up and field 23 to the drop-off, which is named from
  // field 30 and gets country field 35 in its N4.
  set_fields(group().ambulance, {{0, "A"}, {1, "Y"}, {22, "30303"}, {23, "31201"},
                                 {24, "HOME"}, {25, std::string(52, 'P')}, {26, "UNIT 1"},
                                 {27, "ATLANTA"}, {28, "GA"}, {29, ""}, {30, "MERCY HOSPITAL"},
                                 {31, "5 OAK ST"}, {32, ""}, {33, "MACON"}, {34, "GA"},
                                 {35, "DE"}});
  EXPECT_EQ(written(), (Segments{"NM1*PW*2", "N3*" + std::string(50, 'P') + "*UNIT 1",
                                 "N4*ATLANTA*GA*30303", "NM1*45*2*MERCY HOSPITAL", "N3*5 OAK ST",
                                 "N4*MACON*GA*31201*DE"}));
}

TEST_F(ProvidersTest, AmbulanceLocationsNeedTheirIndicatorAndName) {
  // An empty indicator and an empty drop-off name write nothing and queue nothing.
  set_fields(group().ambulance, {{0, "A"}, {1, ""}, {24, "HOME"}, {27, "ATLANTA"}, {30, ""},
                                 {33, "MACON"}});
  EXPECT_EQ(written(), Segments{});

  EXPECT_EQ(queued(), Segments{});

  // A pick-up without street address, or a named drop-off without a ZIP,
  // cannot carry its N3 and N4: left out, and the host is told.
  SetUp();
  // Here the pick-up lacks a street and the drop-off lacks a ZIP (field 23). Both loops are left
  // out, with one warning each in pick-up then drop-off order.
  set_fields(group().ambulance, {{0, "A"}, {1, "1"}, {27, "ATLANTA"}, {28, "GA"}, {22, "30303"},
                                 {30, "MERCY"}, {31, "5 OAK ST"}, {33, "MACON"}, {34, "GA"}});
  EXPECT_EQ(written(), Segments{});
  const Segments q = queued();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_NE(q[0].find(": the ambulance pick-up location (2310E) has no complete address (street, "
                      "city, state, ZIP): not sent//"),
            std::string::npos)
      << q[0];
  EXPECT_NE(q[1].find(": the ambulance drop-off location (2310F) has no complete address"),
            std::string::npos)
      << q[1];
}

TEST_F(ProvidersTest, NamesWithSeparatorsAndLowerCase) {
  // Separators are stripped from names and the NPI, lower case stays, and :q gives middle initial
  // q.
  set_fields(group().referral, {{0, "R"}, {3, "o'neil"}, {4, "smith*jones~"}, {5, ":q"},
                                {7, "1"}, {39, "12345*67893"}});
  EXPECT_EQ(written(), (Segments{"NM1*DN*1*smithjones*o'neil*q***XX*1234567893"}));
}

TEST_F(ProvidersTest, TheLoopsStopAtTheFirstFailedWrite) {
  // The output buffer is full: the referral's NM1 makes it go to the full
  // device and fail; the REF*G2 after it must not be attempted.
  set_fields(group().referral, {{0, "R"}, {2, "G2-REF"}, {4, "WELBY"}, {7, "1"},
                                {39, "1234567893"}});
  set_fields(group().facility, {{0, "F"}, {3, "CLINIC"}, {4, "9 CEDAR RD"}, {6, "MACON"},
                                {7, "GA"}, {8, "31201"}});
  // Writes to /dev/full fail with no space left. Filling the buffer to kBufferSize forces the next
  // segment write to flush there.
  s->host.out.open("/dev/full", /*append=*/false);
  s->host.out.write(std::string(BufferedFile::kBufferSize, 'x'));
  EXPECT_EQ(WriteClaimProviderLoops(*s), 3);
  const Segments q = queued();
  ASSERT_EQ(q.size(), 2u);
  // rfind at 0 checks that the second message starts with the failed referral NM1. The facility
  // loop after it would otherwise add more messages.
  EXPECT_EQ(q[1].rfind(" 3//The Data was: NM1*DN*1*WELBY", 0), 0u);
}

}  // namespace
}  // namespace klv::test
