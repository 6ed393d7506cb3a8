// The three X12 envelopes: interchange (ISA/IEA), functional group (GS/GE)
// and transaction set (ST/SE with BHT), and the claim trailer that closes a
// claim without writing a segment.
//
// One interchange per run: ISA is written before the first group only. A
// change of practice closes the set and the group and opens a new group in
// the same interchange, so IEA01 counts the groups. Control numbers derive
// from the host's batch number (the interchange control number): ISA13/IEA02
// as nine digits, GS06/GE02 and ST02/SE02 as icn * 10000 + sequence.
#include <fmt/format.h>

#include <limits>
#include <utility>

#include "frame/frame.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

constexpr std::string_view kImplementationGuide = "005010X222A1";
constexpr std::size_t kIsaLength = 105;

// The batch number as the envelopes use it; a negative one cannot be written
// as an X12 control number.
std::int32_t interchange_number(const WriterRun& s) {
  const std::int32_t icn = s.x12.interchange_control_number;
  if (icn < 0)
    throw Fault{5, "Invalid procedure call or argument (negative interchange control number " +
                       std::to_string(icn) + ")"};
  return icn;
}

std::string isa13(const WriterRun& s) { return fmt::format("{:09}", interchange_number(s)); }

// icn * 10000 + sequence, the group and transaction set control numbers.
std::string control_number(const WriterRun& s, std::int32_t sequence) {
  const std::int64_t n = std::int64_t{interchange_number(s)} * 10000 + sequence;
  if (n > std::numeric_limits<std::int32_t>::max()) throw Fault::overflow();
  return std::to_string(n);
}

std::string yyyymmdd(const std::chrono::year_month_day& d) {
  return fmt::format("{:04}{:02}{:02}", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                     static_cast<unsigned>(d.day()));
}

// Places value left-justified in positions first..first+width-1 (1-based) of
// a fixed-width segment, cut when longer.
void place(std::string& segment, std::size_t first, std::size_t width, std::string_view value) {
  segment.replace(first - 1, std::min(width, value.size()), value.substr(0, width));
}

std::string build_isa(const WriterRun& s) {
  const SubmitterRecord& sub = s.records.last_top.submitter;
  std::string isa(kIsaLength, ' ');
  place(isa, 1, 3, "ISA");
  for (std::size_t pos : {4, 7, 18, 21, 32, 35, 51, 54, 70, 77, 82, 84, 90, 100, 102, 104})
    place(isa, pos, 1, "*");
  place(isa, 5, 2, "00");   // no authorization information
  place(isa, 19, 2, "00");  // no security information
  place(isa, 33, 2, "ZZ");
  place(isa, 36, 15, element(sub[2]));
  place(isa, 52, 2, "ZZ");
  place(isa, 55, 15, element(sub[6]));
  place(isa, 71, 6, std::string_view(s.x12.run_date).substr(2));
  place(isa, 78, 4, s.x12.run_time);
  place(isa, 83, 1, "^");
  place(isa, 85, 5, "00501");
  place(isa, 91, 9, isa13(s));
  place(isa, 101, 1, sub[9] == "Y" ? "1" : "0");
  place(isa, 103, 1, s.host.gbTestClaimsMode ? "T" : "P");
  place(isa, 105, 1, ":");
  return isa;
}

// ISA06 and ISA08 are exactly 15 characters: shorter ids are padded with
// blanks, longer ones cut, which the log records.
void log_isa_cuts(WriterRun& s) {
  const SubmitterRecord& sub = s.records.last_top.submitter;
  for (const auto& [name, value] :
       {std::pair{"ISA06", element(sub[2])}, std::pair{"ISA08", element(sub[6])}}) {
    if (value.size() > 15) log_element_cut(s, name, 15, value, value.substr(0, 15));
  }
}

}  // namespace

std::int16_t SetUpSUBMITTER(WriterRun& s) {
  try {
    WriteToLog(s, "SetupSUBMITTER");
    if (s.x12.interchange_written) {
      WriteToLog(s, "ISA not written: the interchange is already open");
      return 0;
    }
    const LocalDateTime t = now(s);
    s.x12.run_date = yyyymmdd(t.date);
    s.x12.run_time = fmt::format("{:02}{:02}", t.hour, t.minute);
    log_isa_cuts(s);
    std::string isa = build_isa(s);
    WriteToLog(s, "@@ ISA Submitter");
    if (const std::int16_t rc = WriteASCIIOUT(s, std::move(isa)); rc != 0) return rc;
    s.x12.interchange_written = true;
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, " SetUpSUBMITTER() Error: ", e);
  }
}

std::int16_t SetUpGROUP(WriterRun& s) {
  try {
    const SubmitterRecord& sub = s.records.last_top.submitter;
    s.x12.parent_hl = 1;
    WriteToLog(s, "SetupGROUP()");
    ++s.x12.group_sequence;
    WriteToLog(s, "Setting up GROUP...");
    const std::string sender = trim(element(sub[7].empty() ? sub[2] : sub[7]));
    const std::string receiver = element(sub[8].empty() ? sub[6] : sub[8]);
    std::string gs = "GS*HC*" + sender + "*" + receiver + "*" + s.x12.run_date + "*" +
                     s.x12.run_time + "*" + control_number(s, s.x12.group_sequence) + "*X*" +
                     std::string(kImplementationGuide);
    WriteToLog(s, "@@ GS Group");
    return WriteASCIIOUT(s, std::move(gs));
  } catch (const std::exception& e) {
    return queue_fault(s, " SetUpGROUP() Error: ", e);
  }
}

std::int16_t SetUpBATCH(WriterRun& s) {
  try {
    WriteToLog(s, "SetUpBATCH()");
    const std::int32_t option = billing_source_option(s);
    s.x12.billing_source_option = std::to_string(option);
    s.x12.billing = MakeBillingSummary(s.records.last_top, option % 2 != 0);

    s.x12.segment_count = 0;
    ++s.x12.set_sequence;
    WriteToLog(s, "@@ ST Batch Header " + vb_str(option));
    const std::string st02 = control_number(s, s.x12.set_sequence);
    if (const std::int16_t rc = write_segment(s, "ST*837*" + st02 + "*" + std::string(kImplementationGuide));
        rc != 0)
      return rc;

    const LocalDateTime t = now(s);
    const std::string bht = "BHT*0019*00*" + std::to_string(interchange_number(s)) + "*" +
                            yyyymmdd(t.date) + "*" +
                            fmt::format("{:02}{:02}{:02}", t.hour, t.minute, t.second) + "*CH";
    if (const std::int16_t rc = write_segment(s, bht); rc != 0) return rc;

    if (const std::int16_t rc = WriteSubmitterReceiver(s); rc != 0) return rc;
    return WriteBillingProvider(s);
  } catch (const std::exception& e) {
    return queue_fault(s, " SetUpBATCH() Error: ", e);
  }
}

std::int16_t WriteClaimTrailer(WriterRun& s) {
  try {
    if (s.x12.service_line_count > 0) {
      WriteToLog(s, "WriteClaimTrailer()");
      ++s.host.giclaims_counted;
      WriteToLog(s, "giclaims_counted  " + vb_str(s.host.giclaims_counted));
      s.x12.service_line_count = 0;
      WriteToLog(s, "WriteClaimTrailer is Clearing the mClaim Record");
      s.claims.mClaim.clear();
    }
    s.x12.claim_closed = true;
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, " WriteClaimTrailer() Error: ", e);
  }
}

std::int16_t WriteBatchTrailer(WriterRun& s) {
  try {
    if (s.x12.claims_in_set < 1) {
      WriteToLog(s, "SE Record not written (no Claims)");
      return 0;
    }
    count_segment(s);  // SE counts itself
    std::string se = "SE*" + std::to_string(s.x12.segment_count) + "*" +
                     control_number(s, s.x12.set_sequence);
    WriteToLog(s, "@@ SE Batch Trailer (Transaction Set Trailer)");
    if (const std::int16_t rc = WriteASCIIOUT(s, std::move(se)); rc != 0) return rc;
    s.x12.segment_count = 0;
    s.x12.claims_in_set = 0;
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, " WriteBatchTrailer() Error: ", e);
  }
}

std::int16_t WriteGroupTrailer(WriterRun& s) {
  try {
    WriteToLog(s, "WriteGroupTrailer()");
    if (s.x12.set_sequence < 1) {
      WriteToLog(s, "GE Record Not Written (No batches)");
      return 0;
    }
    std::string ge = "GE*" + std::to_string(s.x12.set_sequence) + "*" +
                     control_number(s, s.x12.group_sequence);
    WriteToLog(s, "@@ GE Group Trailer");
    if (const std::int16_t rc = WriteASCIIOUT(s, std::move(ge)); rc != 0) return rc;
    s.x12.set_sequence = 0;
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, " WriteGroupTrailer() Error: ", e);
  }
}

std::int16_t WriteFileTrailer(WriterRun& s) {
  try {
    WriteToLog(s, "WriteFileTrailer()");
    if (s.x12.group_sequence < 1) return 0;
    std::string iea = "IEA*" + std::to_string(s.x12.group_sequence) + "*" + isa13(s);
    WriteToLog(s, "@@ IEA File Trailer");
    if (const std::int16_t rc = WriteASCIIOUT(s, std::move(iea)); rc != 0) return rc;
    s.x12.group_sequence = 0;
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, " WriteFileTrailer() Error: ", e);
  }
}

}  // namespace klv
