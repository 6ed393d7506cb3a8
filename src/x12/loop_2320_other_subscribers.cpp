// Loops 2320 (other subscriber information), 2330A (other subscriber name)
// and 2330B (other payer name): one set for each other insurance of the claim
// that is used and is not the one billed.
#include "frame/frame.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

using loops::SegmentRun;

void put_other_insurance(SegmentRun& run, WriterRun& s, std::int16_t slot,
                         const OInsuranceRecord& o, const InsInfo& info) {
  const std::string& type = o[52];
  const std::string sbr05 =
      type == "MCR" && slot != 1 ? MedicareSecondaryPayerType(s.claims.mClaim.note) : "";
  run.put("SBR*" + PayerResponsibilityCode(slot) + "*" + OtherSubscriberRelationshipCode(o[14]) +
          "*" + element(o[6], 50) + "**" + sbr05 + "****" + ClaimFilingIndicator(type));

  // Payers ahead of the billed one report what they paid.
  if (loops::payer_sequence(s) > slot) run.put("AMT*D*" + info.curAmtPayerPaid.to_string());

  run.put(std::string("OI***") + (o[10] == "1" ? "Y" : "N") + "***" + (o[11] == "1" ? "Y" : "I"));

  run.put("NM1*IL*1*" + element(o[18], 35) + "*" + element(o[17], 25) + "*" +
          element(o[19], 25) + "**" + element(o[20], 10) + loops::id_pair("MI", o[4] + o[5]));
  loops::put_address(run, o[41], o[42], 0, o[43], o[44], o[45], o[77]);

  run.put("NM1*PR*2*" + element(o[3], 60) + "*****PI*" + loops::other_payer_id(o));
  loops::put_address(run, o[54], o[55], 0, o[56], o[57], o[58], o[78]);
}

}  // namespace

std::int16_t WriteOtherInsurances(WriterRun& s) {
  try {
    SegmentRun run(s);
    for (std::int16_t slot = 1; slot <= 4 && run.ok(); ++slot) {
      const OInsuranceRecord& o = s.records.last_group().oins[static_cast<std::size_t>(slot - 1)];
      if (o[0].empty()) continue;
      const InsInfo& info = s.claims.mClaim.ins.GetInsInfo(slot);
      // The billed insurance is the claim's own payer (2010BB), not another one.
      if (!info.bUsed || info.bBillingInsurance) continue;
      WriteToLog(s, "@@ Writing Insurances  LOOP 2320 ");
      WriteToLog(s, "We_Want_This_Insurance");
      put_other_insurance(run, s, slot, o, info);
    }
    return run.result();
  } catch (const std::exception& e) {
    return queue_fault(s, " WriteOtherInsurances() Error: ", e);
  }
}

}  // namespace klv
