// The interchange, group and transaction set envelopes.
#include <algorithm>

#include "writer_fixture.h"

namespace klv::test {
namespace {

// Fixture with interchange control number 123 and the submitter and practice fields that the
// envelopes and header loops read.
class EnvelopeTest : public WriterTest {
 protected:
  void SetUp() override {
    WriterTest::SetUp();
    s().x12.interchange_control_number = 123;
    SubmitterRecord& sub = s().records.last_top.submitter;
    sub[1] = "SUBMITTER NAME";
    sub[2] = "SENDER";
    sub[3] = "CONTACT";
    sub[4] = "GEORGIA HEALTH PARTNERSHIP";
    sub[6] = "77034";
    sub[9] = "Y";
    sub[12] = "5551234";
    PracticeRecord& p = s().records.last_top.practice;
    p[2] = "PRACTICE";
    p[3] = "1 MAIN ST";
    p[5] = "ATLANTA";
    p[6] = "GA";
    p[7] = "30301";
    p[13] = "581234567";
  }

  // ISA, GS and a transaction set with its header loops and one claim.
  void open_set() {
    ASSERT_EQ(SetUpSUBMITTER(s()), 0);
    ASSERT_EQ(SetUpGROUP(s()), 0);
    ASSERT_EQ(SetUpBATCH(s()), 0);
    // Counting one claim is what makes WriteBatchTrailer write SE; with none it leaves SE out, as
    // SetWithoutClaimsGetsNoTrailerButTheGroupIsClosed shows.
    ++s().x12.claims_in_set;
  }

  static std::vector<std::string> starting_with(const std::vector<std::string>& segs,
                                                const std::string& id) {
    std::vector<std::string> out;
    for (const auto& seg : segs)
      if (seg.starts_with(id + "*")) out.push_back(seg);
    return out;
  }
};

// The 20-character sender is cut to 15 and the receiver 77034 padded to 15, so the segment stays
// 105 characters without its terminator; ISA09 takes the fixed clock as 260131, while run_date
// keeps the eight-digit form that GS04 also carries.
TEST_F(EnvelopeTest, IsaIsFixedWidth) {
  s().records.last_top.submitter[2] = "ABCDEFGHIJKLMNOPQRST";
  ASSERT_EQ(SetUpSUBMITTER(s()), 0);
  const std::vector<std::string> segs = segments();
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0],
            "ISA*00*          *00*          *ZZ*ABCDEFGHIJKLMNO*ZZ*77034          *260131*1015*^*"
            "00501*000000123*1*P*:");
  EXPECT_EQ(segs[0].size(), 105u);
  EXPECT_EQ(s().x12.run_date, "20260131");
  EXPECT_EQ(s().x12.run_time, "1015");
}

// Each case gets its own state and file so that the 106-byte ISA is the whole output; offset 100
// is ISA14 and 102 is ISA15. Only an exact "Y" asks for an acknowledgment, so "y" and "" give 0,
// and test mode alone turns the usage to T.
TEST_F(EnvelopeTest, IsaAcknowledgmentAndUsage) {
  struct Case {
    const char* ack;
    bool test_mode;
    char isa14, isa15;
  };
  for (const Case& c : {Case{"Y", false, '1', 'P'}, Case{"N", true, '0', 'T'}, Case{"", false, '0', 'P'},
                        Case{"y", false, '0', 'P'}}) {
    auto st = make_state();
    TempDir dir;
    st->host.gsASCIIFilename = (dir.path() / "a.837").string();
    ASSERT_EQ(OpenASCIIout(*st), 0);
    st->records.last_top.submitter[9] = c.ack;
    st->host.gbTestClaimsMode = c.test_mode;
    ASSERT_EQ(SetUpSUBMITTER(*st), 0);
    ASSERT_EQ(CloseASCIIout(*st), 0);
    const std::string isa = read_file(st->host.gsASCIIFilename);
    ASSERT_EQ(isa.size(), 106u);
    EXPECT_EQ(isa[100], c.isa14) << c.ack;
    EXPECT_EQ(isa[102], c.isa15) << c.test_mode;
    EXPECT_EQ(isa.substr(103), "*:~");
  }
}

// The separators * and : are removed before padding, so "SEND*ER:1" becomes SENDER1 and ISA06
// stays 15 wide.
TEST_F(EnvelopeTest, SeparatorsInIdsDoNotShiftTheIsa) {
  s().records.last_top.submitter[2] = "SEND*ER:1";
  ASSERT_EQ(SetUpSUBMITTER(s()), 0);
  const std::string isa = segments().at(0);
  EXPECT_EQ(isa.size(), 105u);
  EXPECT_EQ(isa.substr(35, 15), "SENDER1        ");
}

// The group and set control number 1230001 joins interchange number 123 with the group sequence,
// as the second group's 1230002 shows; SE, GE and IEA are the last three segments, so SE sits at
// size - 3.
TEST_F(EnvelopeTest, ControlNumbersOfOneSet) {
  open_set();
  ASSERT_EQ(WriteBatchTrailer(s()), 0);
  ASSERT_EQ(WriteGroupTrailer(s()), 0);
  ASSERT_EQ(WriteFileTrailer(s()), 0);
  const std::vector<std::string> segs = segments();
  EXPECT_EQ(segs.front().substr(90, 9), "000000123");
  EXPECT_EQ(segs[1], "GS*HC*SENDER*77034*20260131*1015*1230001*X*005010X222A1");
  EXPECT_EQ(segs[2], "ST*837*1230001*005010X222A1");
  EXPECT_EQ(segs[3], "BHT*0019*00*123*20260131*101500*CH");
  EXPECT_TRUE(segs[segs.size() - 3].ends_with("*1230001")) << segs[segs.size() - 3];  // SE02
  EXPECT_EQ(segs[segs.size() - 2], "GE*1*1230001");
  EXPECT_EQ(segs.back(), "IEA*1*000000123");
}

// Submitter fields 7 and 8, once trimmed, take the place of the interchange ids in GS02 and GS03.
TEST_F(EnvelopeTest, ApplicationCodesReplaceTheInterchangeIds) {
  SubmitterRecord& sub = s().records.last_top.submitter;
  sub[7] = "  APPSENDER ";
  sub[8] = "APPRECV";
  ASSERT_EQ(SetUpSUBMITTER(s()), 0);
  ASSERT_EQ(SetUpGROUP(s()), 0);
  EXPECT_EQ(segments().at(1), "GS*HC*APPSENDER*APPRECV*20260131*1015*1230001*X*005010X222A1");
}

// The cut made for the ISA carries into GS02 as well, whereas NM109 of 1000A keeps the full id
// (see NamesAreCutAndTrimmed).
TEST_F(EnvelopeTest, LongSenderIdIsCutToFifteenInIsaAndGs) {
  s().records.last_top.submitter[2] = "ABCDEFGHIJKLMNOPQRST";
  ASSERT_EQ(SetUpSUBMITTER(s()), 0);
  ASSERT_EQ(SetUpGROUP(s()), 0);
  EXPECT_EQ(segments().at(0).substr(35, 15), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(segments().at(1), "GS*HC*ABCDEFGHIJKLMNO*77034*20260131*1015*1230001*X*005010X222A1");
}

// The set and group are closed, ISA and GS set up again, and a new set opened; SetUpSUBMITTER
// writes no second ISA, the new group takes sequence 2 in GS06 and GE02, and IEA01 counts both
// groups.
TEST_F(EnvelopeTest, ChangeOfPracticeOpensASecondGroupInTheSameInterchange) {
  open_set();
  // The chain a change of practice runs, then the provider chain.
  ASSERT_EQ(WriteBatchTrailer(s()), 0);
  ASSERT_EQ(WriteGroupTrailer(s()), 0);
  ASSERT_EQ(SetUpSUBMITTER(s()), 0);
  ASSERT_EQ(SetUpGROUP(s()), 0);
  ASSERT_EQ(WriteClaimTrailer(s()), 0);
  ASSERT_EQ(WriteBatchTrailer(s()), 0);
  ASSERT_EQ(SetUpBATCH(s()), 0);
  ++s().x12.claims_in_set;
  ASSERT_EQ(WriteBatchTrailer(s()), 0);
  ASSERT_EQ(WriteGroupTrailer(s()), 0);
  ASSERT_EQ(WriteFileTrailer(s()), 0);

  const std::vector<std::string> segs = segments();
  EXPECT_EQ(std::count_if(segs.begin(), segs.end(), [](auto& x) { return x.starts_with("ISA*"); }), 1);
  const auto gs = starting_with(segs, "GS");
  ASSERT_EQ(gs.size(), 2u);
  EXPECT_TRUE(gs[0].ends_with("*1230001*X*005010X222A1"));
  EXPECT_TRUE(gs[1].ends_with("*1230002*X*005010X222A1"));
  EXPECT_EQ(starting_with(segs, "GE"), (std::vector<std::string>{"GE*1*1230001", "GE*1*1230002"}));
  EXPECT_EQ(starting_with(segs, "ST").size(), 2u);
  EXPECT_EQ(starting_with(segs, "SE").size(), 2u);
  EXPECT_EQ(segs.back(), "IEA*2*000000123");
}

// REF*** carries nothing but its id and is neither written nor counted, so SE01 equals the
// segments from ST through SE itself; after the trailer both counters are back to 0.
TEST_F(EnvelopeTest, SegmentCountCoversStToSeAndSkipsRefusedSegments) {
  open_set();
  ASSERT_EQ(write_segment(s(), "CLM*ACC1*100***11:B:1"), 0);
  ASSERT_EQ(write_segment(s(), "REF***"), 0);  // refused: nothing but the id
  ASSERT_EQ(write_segment(s(), "NTE*ADD*NOTE"), 0);
  ASSERT_EQ(WriteBatchTrailer(s()), 0);
  EXPECT_EQ(s().x12.segment_count, 0);
  EXPECT_EQ(s().x12.claims_in_set, 0);

  const std::vector<std::string> segs = segments();
  const auto st = std::find_if(segs.begin(), segs.end(), [](auto& x) { return x.starts_with("ST*"); });
  ASSERT_NE(st, segs.end());
  // The distance from ST to the end includes SE, which is the last segment.
  const long in_set = std::distance(st, segs.end());
  EXPECT_EQ(segs.back(), "SE*" + std::to_string(in_set) + "*1230001");
  EXPECT_EQ(std::count_if(segs.begin(), segs.end(), [](auto& x) { return x.starts_with("REF*"); }), 1)
      << "only the tax id REF of the header";
}

// With nothing open every trailer returns 0 and writes nothing; the log must hold the lines below
// in this order with nothing between them, and WriteClaimTrailer logs nothing at all.
TEST_F(EnvelopeTest, TrailersWriteNothingWhenNothingIsOpen) {
  EXPECT_EQ(WriteClaimTrailer(s()), 0);
  EXPECT_EQ(WriteBatchTrailer(s()), 0);
  EXPECT_EQ(WriteGroupTrailer(s()), 0);
  EXPECT_EQ(WriteFileTrailer(s()), 0);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(s().host.giclaims_counted, 0);
  const std::string text = log();
  EXPECT_NE(text.find(line("SE Record not written (no Claims)") + line("WriteGroupTrailer()") +
                      line("GE Record Not Written (No batches)") + line("WriteFileTrailer()") + line("***")),
            std::string::npos);
  EXPECT_EQ(text.find("WriteClaimTrailer()"), std::string::npos);
}

// ST was written but no claim was counted, so SE is left out while GE still closes the group,
// counting one set.
TEST_F(EnvelopeTest, SetWithoutClaimsGetsNoTrailerButTheGroupIsClosed) {
  ASSERT_EQ(SetUpSUBMITTER(s()), 0);
  ASSERT_EQ(SetUpGROUP(s()), 0);
  ASSERT_EQ(SetUpBATCH(s()), 0);
  ASSERT_EQ(WriteBatchTrailer(s()), 0);
  ASSERT_EQ(WriteGroupTrailer(s()), 0);
  const auto segs = segments();
  EXPECT_TRUE(starting_with(segs, "SE").empty());
  EXPECT_EQ(segs.back(), "GE*1*1230001");
}

// The first call counts the open claim and clears its line count, note and charge; the second,
// with no service lines, marks the claim closed without counting it again, and neither call writes
// a segment.
TEST_F(EnvelopeTest, ClaimTrailerCountsAndClearsTheClaim) {
  s().x12.service_line_count = 2;
  s().x12.claim_closed = false;
  s().claims.mClaim.note = "~EPSDT~";
  s().claims.mClaim.total_charge = Money::from_units(125);
  EXPECT_EQ(WriteClaimTrailer(s()), 0);
  EXPECT_EQ(s().host.giclaims_counted, 1);
  EXPECT_EQ(s().x12.service_line_count, 0);
  EXPECT_TRUE(s().x12.claim_closed);
  EXPECT_TRUE(s().claims.mClaim.note.empty());
  EXPECT_TRUE(s().claims.mClaim.total_charge.is_zero());

  s().x12.claim_closed = false;
  EXPECT_EQ(WriteClaimTrailer(s()), 0);  // no service lines: counted once only
  EXPECT_EQ(s().host.giclaims_counted, 1);
  EXPECT_TRUE(s().x12.claim_closed);
  EXPECT_EQ(output(), "");
  EXPECT_NE(log().find(line("WriteClaimTrailer()") + line("giclaims_counted   1") +
                       line("WriteClaimTrailer is Clearing the mClaim Record")),
            std::string::npos);
}

// Each expected text must appear as a whole log line.
TEST_F(EnvelopeTest, LogLinesOfTheEnvelopes) {
  open_set();
  ASSERT_EQ(WriteBatchTrailer(s()), 0);
  ASSERT_EQ(WriteGroupTrailer(s()), 0);
  ASSERT_EQ(WriteFileTrailer(s()), 0);
  const std::string text = log();
  for (const char* expected :
       {"SetupSUBMITTER", "@@ ISA Submitter", "SetupGROUP()", "Setting up GROUP...", "@@ GS Group",
        "SetUpBATCH()", "@@ ST Batch Header  0", "@@ SE Batch Trailer (Transaction Set Trailer)",
        "WriteGroupTrailer()", "@@ GE Group Trailer", "WriteFileTrailer()", "@@ IEA File Trailer"})
    EXPECT_NE(text.find(line(expected)), std::string::npos) << expected;
}

// A negative number is refused before anything is written: the call returns 3, interchange_written
// stays false, and exactly one message is queued.
TEST_F(EnvelopeTest, NegativeControlNumberIsRefused) {
  s().x12.interchange_control_number = -5;
  EXPECT_EQ(SetUpSUBMITTER(s()), 3);
  EXPECT_FALSE(s().x12.interchange_written);
  EXPECT_EQ(output(), "");
  const auto m = queued();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_TRUE(m[0].starts_with(" 3//KLV_ZAZAR_P5_Format.Dll SetUpSUBMITTER() Error:  5 ")) << m[0];
}

// Closing the file makes the next write fail; SetUpBATCH returns 3 at ST, and the queue holds two
// messages, the second quoting the ST it could not write.
TEST_F(EnvelopeTest, FailedWriteStopsTheTransactionHeader) {
  ASSERT_EQ(SetUpSUBMITTER(s()), 0);
  ASSERT_EQ(SetUpGROUP(s()), 0);
  CloseASCIIout(s());
  EXPECT_EQ(SetUpBATCH(s()), 3);
  const auto m = queued();
  ASSERT_EQ(m.size(), 2u) << "only the ST failure is reported";
  EXPECT_EQ(m[1], " 3//The Data was: ST*837*1230001*005010X222A1//");
}

// A trailer whose write fails returns 3 and leaves its counter as it was: claims_in_set,
// set_sequence and group_sequence each stay at 1.
TEST_F(EnvelopeTest, FailedTrailerKeepsItsCounters) {
  open_set();
  CloseASCIIout(s());
  EXPECT_EQ(WriteBatchTrailer(s()), 3);
  EXPECT_EQ(s().x12.claims_in_set, 1);
  EXPECT_EQ(WriteGroupTrailer(s()), 3);
  EXPECT_EQ(s().x12.set_sequence, 1);
  EXPECT_EQ(WriteFileTrailer(s()), 3);
  EXPECT_EQ(s().x12.group_sequence, 1);
}

}  // namespace
}  // namespace klv::test
