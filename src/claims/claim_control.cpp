// Claim writing control: adds each completed charge to the claim being built
// as a detail line, and decides when and in which order the claim, its
// service lines and the envelopes around it are written.
#include <algorithm>
#include <array>
#include <cmath>

#include "claims/claims.h"
#include "claims/claims_private.h"
#include "frame/frame.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

using Writer = std::int16_t (*)(ClaimsRun&);

struct ChainStep {
  std::string_view line;  // logged before the writer runs
  Writer writer;
};

// Runs the writers in order; the first 3 stops the chain.
template <std::size_t N>
std::int16_t run_chain(ClaimsRun& s, const std::array<ChainStep, N>& steps) {
  for (const ChainStep& step : steps) {
    WriteToLog(s, step.line);
    if (step.writer(s) == 3) return 3;
  }
  return 0;
}

// base-36 digits of a whole number, left-padded with "0" to width.
std::string base36(double value, int width) {
  if (!std::isfinite(value)) throw Fault::overflow();
  std::string digits;
  base_conversion(std::trunc(std::fabs(value)), 36, width, digits);
  return digits;
}

// "000000.00": how the log shows a line's charge.
std::string procedure_amount(Money amount) {
  std::string text = amount.to_fixed(2);
  const bool negative = text.front() == '-';
  if (negative) text.erase(0, 1);
  const std::size_t whole = text.find('.');
  if (whole < 6) text.insert(0, 6 - whole, '0');
  return negative ? "-" + text : text;
}

// The claim's loops before its service lines, stopping at the first 3.
std::int16_t write_claim_loops(ClaimsRun& s) {
  WarnAboutBillingProvider(s);
  if (WriteSubscriber(s) == 3 || WriteSubscriberName(s) == 3 || WritePayer(s) == 3) return 3;
  if (patient_level_follows(s) && WritePatient(s) == 3) return 3;
  if (WriteClaimHeader(s) == 3 || WriteOtherInsurances(s) == 3) return 3;
  return 0;
}

std::int16_t write_service_lines(ClaimsRun& s) {
  ClaimState& c = s.claims;
  for (std::int16_t pos = 1; pos <= c.detail_capacity; ++pos) {
    const DetailLine& line = c.DETAILArray.at(static_cast<std::size_t>(pos));
    if (line.used != "Y") break;
    WriteToLog(s, ">> Procedure: " + line.procedure + " " + procedure_amount(line.charge));
    std::int16_t status = 0;
    Write_Detail_Records(s, pos, status);
    if (status == 3) return 3;
  }
  return 0;
}

std::int16_t clean_up_after_claim(ClaimsRun& s) {
  ClaimState& c = s.claims;
  c.NeedNewPractice = false;
  c.NeedNewSubmitter = false;
  c.NeedNewProvider = false;
  c.NeedNewInsurance = false;
  c.NeedNewSubscriber = false;
  if (c.mbNeedNewProviderAfterThisClaim) {
    c.NeedNewSubmitter = false;
    c.NeedNewPractice = false;
    c.NeedNewProvider = true;
    WriteToLog(s,
               "Clean_Up: setting gbneednewprovider (submitter) to true because "
               "mbNeedNewProviderAfterThisClaim is true");
    c.NeedNewInsurance = true;
    c.NeedNewPatient = true;
    c.NeedNewSubscriber = true;
    c.mbNeedNewProviderAfterThisClaim = false;
    WriteToLog(s, "Clean_Up: mbNeedNewProviderAfterThisClaim set to False");
  }
  EmptyLastGroup(s);
  EmptyDiagnosisArray(s);
  if (Redim_DETAILArray(s, false) == 3) return 3;
  // The claim's totals, note and payer amounts end with it, also when no
  // service line was written and the trailer had nothing to clear.
  c.mClaim.clear();
  WriteToLog(s, "gDiagArray and DETAILArray are now Empty");
  return 0;
}

void add_to_claim_totals(ClaimsRun& s, const DetailLine& line) {
  ClaimRecord& claim = s.claims.mClaim;
  claim.ins.set_channel(collection_channel(s));
  claim.ins.AddToMe(line.ins);
  claim.total_charge += line.charge;
  claim.patient_paid_total += line.patient_paid;
  if (!s.records.last_group().charge.OptionCodes().empty()) claim.note += line.claim_note_piece;
}

}  // namespace

std::string LineControlText(const std::string& practice_id, std::int64_t line_counter,
                            double charge_number, double charge_sequence,
                            const std::string& insurance_id) {
  std::string text(17, ' ');
  // Each piece overwrites at most its own positions.
  const auto place = [&text](std::size_t at, std::size_t width, const std::string& piece) {
    text.replace(at, std::min(width, piece.size()), piece, 0, width);
  };
  place(0, 4, base36(static_cast<double>(line_counter), 4));
  place(4, 5, base36(charge_number, 5));
  place(9, 1, base36(charge_sequence, 1));
  place(10, 2, practice_id.empty() ? "00" : upper(practice_id));
  place(12, 5, insurance_id.empty() ? "00000" : upper(insurance_id));
  return text;
}

std::int16_t Redim_DETAILArray(ClaimsRun& s, bool bPreserve) {
  return detail::status_boundary(s, " Redim_DETAILArray() Error: ", [&]() -> std::int16_t {
    WriteToLog(s, "Redim_DETAILArray()");
    ClaimState& c = s.claims;
    if (!bPreserve) {
      // Lines are used from position 1 without gaps and the others were
      // never touched since the last emptying: clearing the used ones
      // empties the array.
      for (DetailLine& line : c.DETAILArray) {
        if (line.used != "Y") continue;
        line.clear();
      }
    }
    c.DETAILArray.resize(static_cast<std::size_t>(c.detail_capacity) + 1);
    return 0;
  });
}

std::int16_t DealWithLastGroup(ClaimsRun& s) {
  return detail::status_boundary(s, " DealWithLastGroup() Error: ", [&]() -> std::int16_t {
    WriteToLog(s, "DealWithLastGroup()");
    AddToDiagnosisArray(s, kDiagnosesPerCharge);
    WriteToLog(s, "Do_Detail_Stuff:");
    ClaimState& c = s.claims;
    const std::int16_t i = GetNextDetailIndex(s);
    if (i > c.detail_capacity) {
      c.detail_capacity += kDetailGrowth;
      if (Redim_DETAILArray(s, true) == 3) return 3;
    }
    DetailLine& line = c.DETAILArray.at(static_cast<std::size_t>(i));
    line.used = "Y";

    ++c.line_counter;
    ChargeRecord& charge = s.records.last_group().charge;
    line.line_control = LineControlText(s.records.last_top.practice[1], c.line_counter,
                                        val(charge[1]), val(charge[3]),
                                        s.records.last_top.insurance[1]);

    WriteToLog(s, "Before FillDetailArrayElement");
    const std::int16_t filled = FillDetailArrayElement(s, line);
    WriteToLog(s, "After FillDetailArrayElement");
    if (filled == 3) return 3;

    WriteToLog(s, "Calc_Insurances");
    WriteToLog(s, "Before FillDetailInsInfo");
    const std::int16_t insured = FillDetailInsInfo(s, line);
    WriteToLog(s, "After FillDetailInsInfo");
    if (insured == 3) return 3;

    WriteToLog(s, "Add_To_Claim_Totals:");
    add_to_claim_totals(s, line);
    return insured;
  });
}

std::int16_t CheckForOtherRecs(ClaimsRun& s) {
  return detail::status_boundary(s, " CheckForOtherRecs() Error: ", [&]() -> std::int16_t {
    WriteToLog(s, "CheckForOtherRecs()");
    ClaimState& c = s.claims;
    if (c.NeedNewPractice) {
      static constexpr std::array<ChainStep, 4> kPracticeChain{{
          {"WriteBatchTrailer() kickedoff from CheckOtherRecs()  NeedNewPractice", WriteBatchTrailer},
          {"WriteGroupTrailer() kickedoff from CheckOtherRecs()  NeedNewPractice", WriteGroupTrailer},
          {"SetupSUBMITTER() kickedoff from CheckOtherRecs()  NeedNewPractice", SetUpSUBMITTER},
          {"SetupGROUP() kickedoff from CheckOtherRecs()  NeedNewPractice", SetUpGROUP},
      }};
      if (run_chain(s, kPracticeChain) == 3) return 3;
      c.NeedNewPractice = false;
      // A new functional group holds no transaction set yet: open one even
      // when no new billing provider came with the practice.
      c.NeedNewProvider = true;
    }
    if (!c.NeedNewProvider && s.x12.claims_in_set >= kMaxClaimsPerTransactionSet) {
      // A full transaction set is closed; the next one repeats the billing
      // provider's loops in the same functional group.
      WriteToLog(s, "CheckForOtherRecs()  the transaction set holds " +
                        std::to_string(kMaxClaimsPerTransactionSet) + " claims: NeedNewProvider");
      c.NeedNewProvider = true;
    }
    if (c.NeedNewProvider) {
      static constexpr std::array<ChainStep, 3> kProviderChain{{
          {"WriteClaimTrailer() kickedoff from CheckOtherRecs()  NeedNewProvider", WriteClaimTrailer},
          {"WriteBatchTrailer() kickedoff from CheckOtherRecs()  NeedNewProvider", WriteBatchTrailer},
          {"SetUpBATCH() kickedoff from CheckOtherRecs()  NeedNewProvider", SetUpBATCH},
      }};
      if (run_chain(s, kProviderChain) == 3) return 3;
      c.NeedNewProvider = false;
    }
    return 0;
  });
}

std::int16_t WriteClaim(ClaimsRun& s) {
  return detail::status_boundary(s, " WriteClaim() Error: ", [&]() -> std::int16_t {
    WriteToLog(s, "WriteClaim()");
    if (CheckForOtherRecs(s) == 3) {
      WriteToLog(s, "WriteClaim Had an Error in CheckForOtherRecs()");
      return 3;
    }
    ++s.x12.claims_in_set;
    ++s.host.glTotalClaims;
    s.x12.claim_closed = false;
    const PatientRecord& patient = s.records.last_top.patient;
    WriteToLog(s, ">> Writing Claim for: " + patient[4] + ", " + patient[3]);
    if (write_claim_loops(s) == 3 || write_service_lines(s) == 3) return 3;
    WriteToLog(s, "WriteClaimTrailer() being called by WriteClaim()");
    if (WriteClaimTrailer(s) == 3) return 3;
    return clean_up_after_claim(s);
  });
}

std::int16_t ProcessEndOfFile(ClaimsRun& s) {
  s.host.queue.ClearMessageArray();
  WriteToLog(s, "ProcessEndOfFile()");
  WriteToLog(s, "gbThereWasAFatalError = " + vb_bool(s.host.gbThereWasAFatalError));
  ReportChargesNotBilled(s);
  std::int16_t rc = 0;
  if (s.host.gbThereWasAFatalError || s.host.giChargesCounted < 1) {
    WriteToLog(s, "VC++ says there was a Fatal Error (or zero records)");
  } else {
    static constexpr std::array<Writer, 4> kClosing{WriteClaim, WriteBatchTrailer,
                                                    WriteGroupTrailer, WriteFileTrailer};
    for (Writer writer : kClosing) {
      rc = std::max(rc, writer(s));
      if (rc == 3) break;
    }
    // The file takes its final name only once its interchange is closed
    // (IEA written); a failed close is a failure too, never a success.
    const bool closed = s.x12.interchange_written && s.x12.group_sequence == 0;
    if (rc != 3 && closed) rc = std::max(rc, CloseASCIIout(s));
  }
  // Anything else (a fatal run, no claims, a failed write) keeps its partial
  // name, so a cut 837 never stands under the final one.
  AbandonASCIIout(s);
  if (!s.host.queue.empty()) {
    WriteToLog(s, "ProcessEndOfFile:  Had extra messages in error array");
    if (rc == 0) rc = 1;
  }
  CloseLog(s);
  return rc;
}

}  // namespace klv
