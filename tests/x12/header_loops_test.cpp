// Loops 1000A, 1000B, 2000A, 2010AA and 2010AB, written by SetUpBATCH.
#include "writer_fixture.h"

namespace klv::test {
namespace {

// Fixture filling the submitter, practice, billing provider and insurance fields that SetUpBATCH
// reads; the practice and the provider carry different names, addresses and tax ids, so each test
// can tell which source was used.
class HeaderLoopTest : public WriterTest {
 protected:
  void SetUp() override {
    WriterTest::SetUp();
    s().x12.interchange_control_number = 123;
    TopRecords& t = s().records.last_top;
    t.submitter[1] = "BILLING SERVICE";
    t.submitter[2] = "SENDER01";
    t.submitter[3] = "JANE DOE";
    t.submitter[4] = "GEORGIA HEALTH PARTNERSHIP";
    t.submitter[6] = "77034";
    t.submitter[11] = "404";
    t.submitter[12] = "5551234";

    t.practice[2] = "FAMILY CLINIC";
    t.practice[3] = "1 MAIN ST";
    t.practice[5] = "ATLANTA";
    t.practice[6] = "GA";
    t.practice[7] = "30301";
    t.practice[13] = "581234567";
    t.practice[24] = "1234567893";

    t.bprovider[2] = "JOHN";
    t.bprovider[3] = "SMITH";
    t.bprovider[4] = "QUINCY";
    t.bprovider[5] = "JR";
    t.bprovider[7] = "123456789";
    t.bprovider[10] = "9 OAK AVE";
    t.bprovider[11] = "SUITE 2";
    t.bprovider[12] = "MACON";
    t.bprovider[13] = "GA";
    t.bprovider[14] = "31201";
    t.bprovider[24] = "589876543";
    t.bprovider[27] = "1987654328";
    t.bprovider[33] = "207Q00000X";

    t.insurance[17] = "PRAC-NR";
    t.insurance[18] = "PROV-NR";
  }

  // The segments SetUpBATCH writes after ST and BHT.
  std::vector<std::string> header(const std::string& source) {
    // calcpref[6] picks the billing source before SetUpBATCH runs, and the first two segments, ST
    // and BHT, are dropped. EXPECT is used instead of ASSERT because gtest's ASSERT macros only
    // work in functions returning void.
    s().records.last_top.calcpref[6] = source;
    EXPECT_EQ(SetUpBATCH(s()), 0);
    std::vector<std::string> segs = segments();
    EXPECT_GE(segs.size(), 2u);
    if (segs.size() >= 2) segs.erase(segs.begin(), segs.begin() + 2);
    return segs;
  }

  static std::string find(const std::vector<std::string>& segs, const std::string& prefix) {
    for (const auto& seg : segs)
      if (seg.starts_with(prefix)) return seg;
    // "(none)" stands for no match, so a missing segment shows up in the comparison itself.
    return "(none)";
  }
};

// Source "2" is even, so the practice bills: NM1*85 is an organisation with the practice NPI,
// while the PRV taxonomy still comes from bprovider[33]. The submitter's area code 404 and number
// 5551234 are joined in PER04.
TEST_F(HeaderLoopTest, PracticeBills) {
  EXPECT_EQ(header("2"), (std::vector<std::string>{
                             "NM1*41*2*BILLING SERVICE*****46*SENDER01",
                             "PER*IC*JANE DOE*TE*4045551234",
                             "NM1*40*2*GEORGIA HEALTH PARTNERSHIP*****46*77034",
                             "HL*1**20*1",
                             "PRV*BI*PXC*207Q00000X",
                             "NM1*85*2*FAMILY CLINIC*****XX*1234567893",
                             "N3*1 MAIN ST",
                             "N4*ATLANTA*GA*30301",
                             "REF*EI*581234567",
                         }));
  EXPECT_EQ(s().x12.hl_counter, 1);
  EXPECT_EQ(s().x12.parent_hl, 1);
  EXPECT_EQ(s().x12.segment_count, 11);  // ST, BHT and the nine above
  EXPECT_FALSE(s().x12.billing.uses_bprovider);
  EXPECT_EQ(s().x12.billing_source_option, "2");
}

// Source "1" is odd, so the billing provider bills as a person: SMITH, JOHN, the initial Q of
// QUINCY and the suffix JR, with both address lines in N3.
TEST_F(HeaderLoopTest, BillingProviderBills) {
  EXPECT_EQ(header("1"), (std::vector<std::string>{
                             "NM1*41*2*BILLING SERVICE*****46*SENDER01",
                             "PER*IC*JANE DOE*TE*4045551234",
                             "NM1*40*2*GEORGIA HEALTH PARTNERSHIP*****46*77034",
                             "HL*1**20*1",
                             "PRV*BI*PXC*207Q00000X",
                             "NM1*85*1*SMITH*JOHN*Q**JR*XX*1987654328",
                             "N3*9 OAK AVE*SUITE 2",
                             "N4*MACON*GA*31201",
                             "REF*EI*589876543",
                         }));
  EXPECT_TRUE(s().x12.billing.uses_bprovider);
}

// Only the parity of the value counts. The trailing blank in "7 " is tolerated, and both the
// non-numeric "X" and the empty value fall on the practice side.
TEST_F(HeaderLoopTest, SourceOptionParity) {
  const std::pair<const char*, bool> cases[] = {{"", false}, {"0", false}, {"2", false}, {"4", false},
                                                {"1", true}, {"3", true},  {"7 ", true}, {"X", false}};
  for (const auto& [value, bprovider] : cases) {
    s().records.last_top.calcpref[6] = value;
    EXPECT_EQ(billing_source_option(s()) % 2 != 0, bprovider) << "'" << value << "'";
  }
}

// insurance[28] overrides the REF with the SY qualifier, while the summary keeps the practice EIN
// as tax_id and only switches its qualifier to 34.
TEST_F(HeaderLoopTest, SsnOverrideReplacesThePracticeTaxId) {
  s().records.last_top.insurance[28] = "111223333";
  EXPECT_EQ(find(header("2"), "REF*"), "REF*SY*111223333");
  EXPECT_EQ(s().x12.billing.tax_id, "581234567");
  EXPECT_EQ(s().x12.billing.tax_id_qualifier, "34");
}

// With no EIN in bprovider[24], the SSN in bprovider[7] is sent under SY and becomes the summary's
// tax id.
TEST_F(HeaderLoopTest, ProviderTaxIdFallsBackToSsn) {
  s().records.last_top.bprovider[24] = "";
  EXPECT_EQ(find(header("1"), "REF*"), "REF*SY*123456789");
  EXPECT_EQ(s().x12.billing.tax_id, "123456789");
}

// With neither id, the REF is left out rather than written empty.
TEST_F(HeaderLoopTest, ProviderWithoutEinOrSsnWritesNoRef) {
  s().records.last_top.bprovider[24] = "";
  s().records.last_top.bprovider[7] = "";
  EXPECT_EQ(find(header("1"), "REF*"), "(none)");
}

// Every claim of a transaction set whose 2010AA the payer will reject is
// named to the host: no tax id, or a US ZIP without its four-digit extension.
TEST_F(HeaderLoopTest, ClaimsUnderABillingProviderWithoutTaxIdOrZipPlusFourAreWarned) {
  const std::string no_tax_id =
      "the billing provider has no tax id (EIN or SSN): 2010AA is sent without REF*EI";
  struct Case {
    std::string source, ein, ssn, zip, country;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"1", "589876543", "", "312011234", "", {}},
      {"1", "589876543", "", "31201-1234", "", {}},
      {"1", "", "123456789", "312011234", "", {}},
      {"1", "", "", "312011234", "", {no_tax_id}},
      {"1", "589876543", "", "31201", "",
       {"the billing provider's ZIP code 31201 has fewer than nine digits (ZIP+4 is required in "
        "2010AA)"}},
      {"1", "", "", "", "",
       {no_tax_id, "the billing provider has no ZIP code (00000 sent; ZIP+4 is required in 2010AA)"}},
      // A foreign address has no ZIP+4.
      {"1", "589876543", "", "K1A 0B1", "CA", {}},
  };
  // Each case restarts the fixture through SetUp and expects one type 1 message per warning,
  // naming account ACC9 and "LEE, ANN" from patient fields 4 and 3. Nine digits pass with or
  // without the hyphen, five digits warn, an empty ZIP warns and goes out as 00000, and a country
  // of CA skips the ZIP check.
  for (const auto& c : cases) {
    SetUp();
    TopRecords& t = s().records.last_top;
    t.bprovider[24] = c.ein;
    t.bprovider[7] = c.ssn;
    t.bprovider[14] = c.zip;
    t.bprovider[35] = c.country;
    t.patient[1] = "ACC9";
    t.patient[3] = "ANN";
    t.patient[4] = "LEE";
    header(c.source);
    WarnAboutBillingProvider(s());
    std::vector<std::string> expected;
    for (const std::string& w : c.warnings) expected.push_back(" 1//Claim ACC9 (LEE, ANN): " + w + "//");
    EXPECT_EQ(queued(), expected) << c.ein << "/" << c.ssn << "/" << c.zip;
  }
}

// An empty number gives ten zeros, dropping the area code in submitter[11] as well.
TEST_F(HeaderLoopTest, EmptyContactNumberWritesZeros) {
  s().records.last_top.submitter[12] = "";
  EXPECT_EQ(find(header("0"), "PER*"), "PER*IC*JANE DOE*TE*0000000000");
}

// Without an NPI the NM1 ends after the name, with no XX qualifier.
TEST_F(HeaderLoopTest, PracticeWithoutNpi) {
  s().records.last_top.practice[24] = "";
  EXPECT_EQ(find(header("0"), "NM1*85*"), "NM1*85*2*FAMILY CLINIC");
}

// 59 S plus " TAIL" makes 64 characters; the cut to 60 leaves 59 S and a blank, and the blank is
// trimmed. The receiver is cut at 35 the same way, leaving 34 R. The 20-character sender id stays
// whole in NM109, unlike in ISA06.
TEST_F(HeaderLoopTest, NamesAreCutAndTrimmed) {
  TopRecords& t = s().records.last_top;
  t.submitter[1] = std::string(59, 'S') + " TAIL";
  t.submitter[4] = std::string(34, 'R') + " TAIL";
  t.submitter[2] = "ABCDEFGHIJKLMNOPQRST";
  const auto segs = header("0");
  EXPECT_EQ(segs[0], "NM1*41*2*" + std::string(59, 'S') + "*****46*ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(segs[2], "NM1*40*2*" + std::string(34, 'R') + "*****46*77034");
}

// Each case writes only loop 2010AA, from a fresh state with the practice summary. CA sends the
// foreign postal code and the country in N404; "USA", "1.0" and "" are all written as domestic,
// and an empty domestic ZIP becomes 00000. The search is framed by ~ on both sides, so the whole
// segment must match.
TEST_F(HeaderLoopTest, CountryOutsideTheUnitedStates) {
  struct Case {
    const char* country;
    const char* zip;
    const char* n4;
  };
  for (const Case& c : {Case{"CA", "M5V 2T6", "N4*TORONTO*ON*M5V 2T6*CA"}, Case{"USA", "", "N4*TORONTO*ON*00000"},
                        Case{"1.0", "30301", "N4*TORONTO*ON*30301"}, Case{"", "30301", "N4*TORONTO*ON*30301"}}) {
    TempDir dir;
    auto st = make_state();
    st->host.gsASCIIFilename = (dir.path() / "c.837").string();
    ASSERT_EQ(OpenASCIIout(*st), 0);
    st->records.last_top.practice[5] = "TORONTO";
    st->records.last_top.practice[6] = "ON";
    st->records.last_top.practice[7] = c.zip;
    st->records.last_top.practice[25] = c.country;
    st->x12.billing = MakeBillingSummary(st->records.last_top, false);
    ASSERT_EQ(WriteBillingProvider(*st), 0);
    ASSERT_EQ(CloseASCIIout(*st), 0);
    const std::string file = read_file(st->host.gsASCIIFilename);
    EXPECT_NE(file.find("~" + std::string(c.n4) + "~"), std::string::npos) << c.country << ": " << file;
  }
}

// Practice fields 27, 29, 30 and 32 give the address, city, state and country; with no ZIP set,
// N403 stays empty rather than 00000, and loop 2010AB is the last three segments.
TEST_F(HeaderLoopTest, PracticePayToAddress) {
  TopRecords& t = s().records.last_top;
  t.practice[27] = "PO BOX 12";
  t.practice[29] = "DECATUR";
  t.practice[30] = "GA";
  t.practice[32] = "CA";
  const auto segs = header("0");
  ASSERT_GE(segs.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(segs.end() - 3, segs.end()),
            (std::vector<std::string>{"NM1*87*2", "N3*PO BOX 12", "N4*DECATUR*GA**CA"}))
      << "no 00000 for an empty pay-to ZIP";
}

// Source "1" takes the pay-to address from bprovider fields 37 to 42: two address lines, city,
// state, ZIP and country, in that order.
TEST_F(HeaderLoopTest, ProviderPayToAddress) {
  TopRecords& t = s().records.last_top;
  t.bprovider[37] = "PO BOX 9";
  t.bprovider[38] = "DEPT 4";
  t.bprovider[39] = "MACON";
  t.bprovider[40] = "GA";
  t.bprovider[41] = "31202";
  t.bprovider[42] = "DE";
  const auto segs = header("1");
  ASSERT_GE(segs.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(segs.end() - 3, segs.end()),
            (std::vector<std::string>{"NM1*87*1", "N3*PO BOX 9*DEPT 4", "N4*MACON*GA*31202*DE"}));
}

// A pay-to address without city, state or ZIP would leave loop 2010AB
// without its required N4: the loop is left out and the host told.
TEST_F(HeaderLoopTest, IncompletePayToAddressIsLeftOutAndSaid) {
  // An address and a state without a city or ZIP leave the loop out and queue a message whose
  // highest type is 1.
  s().records.last_top.practice[27] = "PO BOX 12";
  s().records.last_top.practice[30] = "GA";
  EXPECT_EQ(find(header("0"), "NM1*87*"), "(none)");
  EXPECT_EQ(s().host.queue.highest_type(), 1);
}

// Source "0" reads the practice pay-to fields only.
TEST_F(HeaderLoopTest, NoPayToAddressForTheOtherSource) {
  s().records.last_top.bprovider[37] = "PO BOX 9";  // only the provider has one
  EXPECT_EQ(find(header("0"), "NM1*87*"), "(none)");
}

// *, ~, : and ^ are each removed from host values rather than replaced.
TEST_F(HeaderLoopTest, SeparatorsInHostValuesAreRemoved) {
  TopRecords& t = s().records.last_top;
  t.practice[3] = "12 MAIN ST*STE 4~";
  t.practice[2] = "SMITH:JONES^CLINIC";
  const auto segs = header("0");
  EXPECT_EQ(find(segs, "N3*"), "N3*12 MAIN STSTE 4");
  EXPECT_EQ(find(segs, "NM1*85*"), "NM1*85*2*SMITHJONESCLINIC*****XX*1234567893");
}

// The taxonomy comes from bprovider[33] even when the practice bills, so an empty one drops PRV
// for source "0" too.
TEST_F(HeaderLoopTest, NoSpecialtyWithoutTaxonomy) {
  s().records.last_top.bprovider[33] = "";
  EXPECT_EQ(find(header("0"), "PRV*"), "(none)");
}

// false selects the practice fields and true the provider's: name, address, NPI (empty for the
// practice), insurance field 17 or 18, the EIN under qualifier 24, and extra ids from practice
// fields 8 to 10 or bprovider fields 15 to 17.
TEST_F(HeaderLoopTest, SummaryTakesTheSourceFields) {
  TopRecords& t = s().records.last_top;
  t.practice[8] = "P8";
  t.practice[9] = "P9";
  t.practice[10] = "P10";
  t.bprovider[15] = "B15";
  t.bprovider[16] = "B16";
  t.bprovider[17] = "B17";

  const BillingProviderSummary p = MakeBillingSummary(t, false);
  EXPECT_EQ(p.last_or_org_name, "FAMILY CLINIC");
  EXPECT_EQ(p.first_name, "");
  EXPECT_EQ(p.npi, "");
  EXPECT_EQ(p.insurance_provider_number, "PRAC-NR");
  EXPECT_EQ(p.tax_id_qualifier + "/" + p.tax_id_value, "24/581234567");
  EXPECT_EQ(p.id1 + p.id2 + p.id3, "P8P9P10");

  const BillingProviderSummary b = MakeBillingSummary(t, true);
  EXPECT_EQ(b.last_or_org_name, "SMITH");
  EXPECT_EQ(b.first_name, "JOHN");
  EXPECT_EQ(b.address1 + "|" + b.address2 + "|" + b.city + "|" + b.state + "|" + b.zip,
            "9 OAK AVE|SUITE 2|MACON|GA|31201");
  EXPECT_EQ(b.npi, "1987654328");
  EXPECT_EQ(b.insurance_provider_number, "PROV-NR");
  EXPECT_EQ(b.tax_id_qualifier + "/" + b.tax_id_value, "24/589876543");
  EXPECT_EQ(b.id1 + b.id2 + b.id3, "B15B16B17");
}

// An empty address line causes N3 to be refused, and the segment count stays equal to the segments
// written plus ST and BHT.
TEST_F(HeaderLoopTest, RefusedAddressIsNotCounted) {
  s().records.last_top.practice[3] = "";
  const auto segs = header("0");
  EXPECT_EQ(find(segs, "N3"), "(none)");
  EXPECT_EQ(s().x12.segment_count, static_cast<std::int32_t>(segs.size()) + 2);
}

}  // namespace
}  // namespace klv::test
