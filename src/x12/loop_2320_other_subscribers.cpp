// Loops 2320 (other subscriber information), 2330A (other subscriber name)
// and 2330B (other payer name): one set for each other insurance of the claim
// that is used and is not the one billed.
#include "component/component.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

using loops::clean;
using loops::clean_cut;
using loops::SegmentRun;

void put_other_insurance(SegmentRun& run, RunState& s, std::int16_t slot,
                         const OInsuranceRecord& o, const InsInfo& info) {
  const std::string& type = o[52];
  const std::string sbr01 = slot == 1 ? "P" : slot == 2 ? "S" : "T";
  const std::string sbr05 =
      type == "MCR" && slot != 1 ? MedicareSecondaryPayerType(s.claims.mClaim.note) : "";
  run.put("SBR*" + sbr01 + "*" + OtherSubscriberRelationshipCode(o[14]) + "*" +
          clean_cut(o[6], 50) + "**" + sbr05 + "****" + ClaimFilingIndicator(type));

  // Payers ahead of the billed one report what they paid.
  if (loops::payer_sequence(s) > slot) run.put("AMT*D*" + info.curAmtPayerPaid.to_string());

  run.put(std::string("OI***") + (o[10] == "1" ? "Y" : "N") + "***" + (o[11] == "1" ? "Y" : "I"));

  run.put("NM1*IL*1*" + clean_cut(o[18], 35) + "*" + clean_cut(o[17], 25) + "*" +
          clean_cut(o[19], 25) + "**" + clean_cut(o[20], 10) + loops::member_id(o[4], o[5]));
  if (!trim(clean(o[41])).empty()) {
    loops::put_n3(run, o[41], o[42], 0);
    loops::put_n4(run, o[43], o[44], o[45], o[77]);
  }

  std::string payer_id = trim(clean(o[2]));
  if (payer_id.empty()) payer_id = "00000";
  run.put("NM1*PR*2*" + clean_cut(o[3], 60) + "*****PI*" + payer_id);
  if (!trim(clean(o[54])).empty()) {
    loops::put_n3(run, o[54], o[55], 0);
    loops::put_n4(run, o[56], o[57], o[58], o[78]);
  }
}

}  // namespace

std::int16_t WriteOtherInsurances(RunState& s) {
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
