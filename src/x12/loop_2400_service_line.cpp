// Loop 2400, one service line of the claim: LX, SV1, the line dates and
// references, NTE, PS1, the drug loop 2410, the ambulance locations 2420G and
// 2420H, the line adjudication loop 2430 for every payer ahead of the billed
// one, and the custom-form loop 2440.
#include <limits>

#include "component/component.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

using loops::put_ref;
using loops::SegmentRun;

// True when iIndex is a position of DETAILArray: 1 to the claim's capacity.
bool is_detail_index(const RunState& s, std::int16_t iIndex) {
  return iIndex >= 1 && iIndex <= s.claims.detail_capacity &&
         static_cast<std::size_t>(iIndex) < s.claims.DETAILArray.size();
}

// The detail line at iIndex; Fault 9 outside positions 1 to capacity.
DetailLine& detail_line(RunState& s, std::int16_t iIndex) {
  if (!is_detail_index(s, iIndex)) throw Fault::subscript();
  return s.claims.DETAILArray[static_cast<std::size_t>(iIndex)];
}

std::string units_text(float units) { return loops::decimal_text(units); }

// A quantity as the decimal text of its leading number; empty text stays empty.
std::string quantity_text(const std::string& quantity) {
  return trim(quantity).empty() ? std::string() : Money::parse(quantity).to_string();
}

std::string line_ext_value(const DetailLine& line, std::size_t group, std::string_view code) {
  std::string v;
  if (!FindExtValue(line.ext_lists[group - 1], code, v)) v.clear();
  return trim(v);
}

void put_service_date(SegmentRun& run, const DetailLine& line) {
  const std::string from = trim(loops::date8(line.from_date));
  const std::string to = trim(loops::date8(line.to_date));
  // A missing end of the range falls back to the other date; with neither
  // there is no date to send.
  if (!from.empty() && !to.empty() && from != to)
    run.put("DTP*472*RD8*" + from + "-" + to);
  else if (!from.empty() || !to.empty())
    run.put("DTP*472*D8*" + (from.empty() ? to : from));
}

void put_line_dates_and_references(SegmentRun& run, RunState& s, const DetailLine& line) {
  put_service_date(run, line);
  loops::put_date(run, "011", line_ext_value(line, 1, "10011"));

  std::string xray = line.chiropractor[0].empty() ? std::string() : line.chiropractor[2];
  if (xray.empty()) xray = line.xray_date;
  loops::put_date(run, "455", xray);

  put_ref(run, "6R", line.line_control);
  if (line.lab_marker == "LAB")
    put_ref(run, "X4", line.lab_key.empty() ? s.records.last_top.insurance[25] : line.lab_clia);
  const std::string referring_clia = line_ext_value(line, 2, "20004");
  if (!referring_clia.empty() && val(line.tos) == 5) put_ref(run, "F4", referring_clia);

  if (!line.narrative.empty()) {
    const std::string note = element(Strip19FromNarrative(line.narrative), 80);
    if (!note.empty()) run.put("NTE*ADD*" + note);
  }

  const OProviderRecord& other = line.oprovider;
  if (!other[0].empty() && other[23] == "PSP") {
    std::string id = trim(element(other[41]));
    if (id.empty()) id = trim(element(other[31]));
    if (!id.empty()) run.put("PS1*" + id + "*" + line.charge.to_string());
  }
}

// "CTP****" quantity "*" unit, when either is given.
void put_ctp(SegmentRun& run, const std::string& quantity, const std::string& unit) {
  if (quantity.empty() && unit.empty()) return;
  run.put("CTP****" + quantity_text(quantity) + "*" + trim(element(unit)));
}

// Loop 2410 from the first source that has a drug; true when a prescription
// reference was written (or the source is the narrative, which takes none).
bool put_drugs(SegmentRun& run, const DetailLine& line) {
  if (!line.ndc.GetNDCInfo(1).sNDCCode.empty()) {
    bool prescription = false;
    for (std::int16_t k = 1; k <= 3; ++k) {
      const NDCInfo& d = line.ndc.GetNDCInfo(k);
      // Each drug opens its own loop: without a code there is no LIN to
      // carry its price or prescription.
      const std::string code = trim(element(d.sNDCCode));
      if (code.empty()) continue;
      run.put("LIN**N4*" + code);
      put_ctp(run, d.sQuantity, d.sMeasurement);
      const std::string rx = trim(element(d.sPrescriptionNr));
      if (!rx.empty()) {
        run.put("REF*XZ*" + rx);
        prescription = true;
      }
    }
    return prescription;
  }
  if (!line.narrative_drug_codes[1].empty()) {
    for (std::size_t k = 1; k <= 3; ++k) {
      const std::string code = trim(element(line.narrative_drug_codes[k]));
      if (!code.empty()) run.put("LIN**N4*" + code);
    }
    return true;
  }
  const std::string code = trim(element(line.drug_code));
  if (!code.empty()) {
    run.put("LIN**N4*" + code);
    put_ctp(run, line.drug_quantity, line.drug_unit);
  }
  return false;
}

void put_adjudications(SegmentRun& run, RunState& s, std::int16_t iIndex, const DetailLine& line) {
  WriteToLog(s, "18");
  const double billed = loops::payer_sequence(s);
  for (std::int16_t i = 1; i <= 4 && run.ok(); ++i) {
    const auto slot = static_cast<std::size_t>(i - 1);
    if (s.records.last_group().oins[slot][0].empty() || !(billed > i)) continue;
    const OInsuranceRecord& payer = line.payers[slot];
    const InsInfo& info = line.ins.GetInsInfo(i);

    std::string svd =
        "SVD*" + loops::other_payer_id(payer) + "*" + info.curAmtPayerPaid.to_string() + "*";
    if (AppendProcedureAndModifiers(s, iIndex, svd) == 3) {
      run.fail();
      return;
    }
    if (!run.put(svd + "*" + units_text(line.units))) return;

    if (!info.sPaymentAdjCodes.empty() && WritePaymentAdjustments(s, info.sPaymentAdjCodes) == 3) {
      run.fail();
      return;
    }
    loops::put_date(run, "573", payer[75].empty() ? line.to_date : payer[75]);
    WriteToLog(s, "19-17");
  }
}

}  // namespace

std::int16_t AppendProcedureAndModifiers(RunState& s, std::int16_t iIndex, std::string& segment) {
  try {
    const DetailLine& line = detail_line(s, iIndex);
    std::string composite = "HC:" + element(line.procedure);
    for (const std::string& m : line.modifiers) {
      const std::string v = trim(element(m));
      if (!v.empty()) composite += ":" + v;
    }
    segment += composite + "*";
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, " AppendProcedureAndModifiers() ", e);
  }
}

std::int16_t Do_SV1_Record(RunState& s, std::int16_t iIndex) {
  try {
    WriteToLog(s, "Do_SV1");
    const DetailLine& line = detail_line(s, iIndex);

    // SV101 keeps a position for every modifier, so an empty one stays empty.
    std::string seg = "SV1*HC:" + element(line.procedure);
    for (const std::string& m : line.modifiers) seg += ":" + trim(element(m));
    if (line.description_flag == "1") seg += ":" + element(line.description, 80);
    StripTrailing(seg, ":");
    seg += "*";
    WriteToLog(s, "After Procs");

    seg += line.charge.to_string() + "*";
    if (!line.start_time.empty() && !line.end_time.empty())
      seg += "MJ*" + std::to_string(GetMinutes(line.start_time, line.end_time));
    else
      seg += "UN*" + units_text(line.units);
    seg += "*";
    seg += (line.pos != s.claims.mClaim.place_of_service ? element(line.pos) + "*" : "*");
    seg += "*";

    // SV107: the pointers that are set, joined by ":" (a leading empty
    // component would make the composite invalid).
    std::string pointers;
    for (std::size_t k = 0; k < 4; ++k) {
      const std::int16_t p = line.diag_pointers[k];
      if (p > 0) pointers += (pointers.empty() ? "" : ":") + std::to_string(p);
    }
    seg += pointers;

    seg += "**" + std::string(line.emergency == "Y" ? "Y" : "");
    seg += "**" + std::string(line.chap == "Y" || line.epsdt == "Y" ? "Y" : "");
    seg += "*" + std::string(line.family_planning == "Y" ? "Y" : "") + "*";

    return write_segment(s, std::move(seg));
  } catch (const std::exception& e) {
    return queue_fault(s, " Do_SV1_Record() ", e);
  }
}

void Write_Detail_Records(RunState& s, std::int16_t iIndex, std::int16_t& status) {
  status = 0;
  try {
    WriteToLog(s, "Write_Detail_Records() iIndex = " + std::to_string(iIndex));
    if (!is_detail_index(s, iIndex)) return;
    const DetailLine& line = s.claims.DETAILArray[static_cast<std::size_t>(iIndex)];
    if (line.used != "Y") return;

    if (s.x12.service_line_count == std::numeric_limits<std::int16_t>::max()) throw Fault::overflow();
    ++s.x12.service_line_count;
    SegmentRun run(s);
    if (!run.put("LX*" + std::to_string(iIndex))) {
      status = run.result();
      return;
    }
    // A failed SV1 ends the line like any other segment.
    if (Do_SV1_Record(s, iIndex) == 3) {
      status = 3;
      return;
    }

    put_line_dates_and_references(run, s, line);
    const bool prescription_written = put_drugs(run, line);
    if (!prescription_written) {
      std::string rx = line_ext_value(line, 2, "20001");
      if (rx.empty()) rx = line.prescription_nr;
      put_ref(run, "XZ", rx);
    }
    // The line's ambulance locations are sent only when the line carries no
    // ambulance record of its own (its key is empty).
    if (line.ambulance[0].empty()) {
      loops::put_ambulance_location(run, line.ambulance, "PW", 24, 22);
      loops::put_ambulance_location(run, line.ambulance, "45", 30, 23);
    }
    if (run.ok()) put_adjudications(run, s, iIndex, line);
    if (!run.ok()) {
      status = run.result();
      return;
    }
    WriteToLog(s, "19-18");
    status = DumpTheChargeCustomFormInfo(s, s.claims.DETAILArray[static_cast<std::size_t>(iIndex)]) == 3 ? 3 : 0;
  } catch (const std::exception& e) {
    status = queue_fault(s, " Write_Detail_Records() ", e);
  }
}

}  // namespace klv
