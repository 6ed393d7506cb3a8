// Loop 2400, one service line of the claim: LX, SV1, the line dates and
// references, NTE, PS1, the drug loop 2410, the ambulance locations 2420G and
// 2420H, the line adjudication loop 2430 for every payer ahead of the billed
// one, and the custom-form loop 2440.
#include <algorithm>
#include <limits>

#include "frame/frame.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

using loops::put_ref;
using loops::SegmentRun;

// True when iIndex is a position of DETAILArray: 1 to the claim's capacity.
bool is_detail_index(const WriterRun& s, std::int16_t iIndex) {
  return iIndex >= 1 && iIndex <= s.claims.detail_capacity &&
         static_cast<std::size_t>(iIndex) < s.claims.DETAILArray.size();
}

// The detail line at iIndex; Fault 9 outside positions 1 to capacity.
DetailLine& detail_line(WriterRun& s, std::int16_t iIndex) {
  if (!is_detail_index(s, iIndex)) throw Fault::subscript();
  return s.claims.DETAILArray[static_cast<std::size_t>(iIndex)];
}

std::string units_text(float units) { return loops::decimal_text(units); }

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

void put_line_dates_and_references(SegmentRun& run, WriterRun& s, const DetailLine& line) {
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

// The unit of measure a drug quantity is given in, as the guide's code
// (CTP05-1): the codes themselves and the usual spellings, in any case.
// Empty when the unit is not one of them.
std::string drug_unit_code(std::string_view unit) {
  struct Spelling {
    std::string_view written, code;
  };
  static constexpr Spelling kUnits[] = {
      {"F2", "F2"}, {"IU", "F2"},   {"GR", "GR"},   {"G", "GR"},     {"GM", "GR"},
      {"GRAM", "GR"}, {"GRAMS", "GR"}, {"ME", "ME"}, {"MG", "ME"},    {"ML", "ML"},
      {"CC", "ML"}, {"UN", "UN"},   {"EA", "UN"},   {"EACH", "UN"},  {"UNIT", "UN"},
      {"UNITS", "UN"},
  };
  const std::string written = upper(trim(unit));
  for (const Spelling& s : kUnits)
    if (written == s.written) return std::string(s.code);
  return {};
}

// The drug a service line sends in loop 2410: the first of the first source
// that has one (the drug list, the narrative codes, the charge's single
// code), with its quantity and unit as given there, and the codes of that
// source that cannot be sent beside it.
struct LineDrug {
  std::string code, quantity, unit, prescription;
  bool from_narrative = false;
  std::string further_codes;
};

void add_further(LineDrug& drug, const std::string& code) {
  const std::string c = trim(element(code));
  if (!c.empty()) drug.further_codes += (drug.further_codes.empty() ? "" : " ") + c;
}

LineDrug line_drug(const DetailLine& line) {
  LineDrug drug;
  const auto take = [&drug](const std::string& code, const std::string& quantity,
                            const std::string& unit) {
    drug.code = code;
    drug.quantity = quantity;
    drug.unit = unit;
  };
  if (const NDCInfo& first = line.ndc.GetNDCInfo(1); !first.sNDCCode.empty()) {
    take(first.sNDCCode, first.sQuantity, first.sMeasurement);
    drug.prescription = first.sPrescriptionNr;
    for (std::int16_t k = 2; k <= 3; ++k) add_further(drug, line.ndc.GetNDCInfo(k).sNDCCode);
  } else if (!line.narrative_drug_codes[1].empty()) {
    take(line.narrative_drug_codes[1], line.narrative_drug_quantities[1], line.narrative_drug_units[1]);
    drug.from_narrative = true;
    for (std::size_t k = 2; k <= 3; ++k) add_further(drug, line.narrative_drug_codes[k]);
  } else {
    take(line.drug_code, line.drug_quantity, line.drug_unit);
  }
  drug.code = trim(element(drug.code));
  drug.prescription = trim(element(drug.prescription));
  // Without a prescription of its own, a drug takes the line's: extended
  // data 20001, else the charge's prescription number. A narrative drug
  // never carries one.
  if (drug.prescription.empty() && !drug.from_narrative) {
    drug.prescription = line_ext_value(line, 2, "20001");
    if (drug.prescription.empty()) drug.prescription = line.prescription_nr;
    drug.prescription = trim(element(drug.prescription));
  }
  return drug;
}

// Loop 2410: LIN, CTP and REF*XZ of the line's drug. The loop needs CTP, so
// a drug without a quantity or a unit the guide knows is not sent, and a
// prescription number goes nowhere without the loop; the host is told of
// everything left out.
void put_drug_loop(SegmentRun& run, WriterRun& s, std::int16_t iIndex, const DetailLine& line) {
  const LineDrug drug = line_drug(line);
  const std::string where = "service line " + std::to_string(iIndex) + ": ";
  const Money quantity = Money::parse(drug.quantity);
  const std::string unit = drug_unit_code(drug.unit);
  bool written = false;
  if (!drug.code.empty()) {
    if (trim(drug.quantity).empty() || quantity <= Money{}) {
      warn_claim(s, where + "drug " + drug.code + " not sent: no drug quantity (loop 2410 needs CTP)");
    } else if (unit.empty()) {
      const std::string given = trim(element(drug.unit));
      warn_claim(s, where + "drug " + drug.code + " not sent: " +
                        (given.empty() ? std::string("no unit of measure")
                                       : "unit " + given + " is none of F2, GR, ME, ML, UN") +
                        " (loop 2410 needs CTP)");
    } else {
      run.put("LIN**N4*" + drug.code);
      run.put("CTP****" + quantity.to_string() + "*" + unit);
      put_ref(run, "XZ", drug.prescription);
      written = true;
    }
  }
  if (!drug.further_codes.empty())
    warn_claim(s, where + "further drug codes " + drug.further_codes +
                      " not sent: a service line carries one drug");
  if (!written && !drug.prescription.empty())
    warn_claim(s, where + "prescription number " + drug.prescription +
                      " not sent: it belongs to a drug loop 2410");
}

// Data of the charge that the line cannot carry, and a line the payer
// rejects for want of a diagnosis pointer while the claim has diagnoses
// (a claim without any is warned about once, with its HI).
void warn_what_the_line_leaves_out(WriterRun& s, std::int16_t iIndex, const DetailLine& line) {
  const std::string where = "service line " + std::to_string(iIndex) + ": ";
  const bool has_pointer = std::any_of(line.diag_pointers.begin(), line.diag_pointers.begin() + 4,
                                       [](std::int16_t p) { return p > 0; });
  if (!has_pointer && !trim(element(s.claims.mClaim.diagnoses[0])).empty())
    warn_claim(s, where + "no diagnosis pointer: SV107 missing");
  const std::string fifth = trim(element(line.diag_codes[4]));
  const bool fifth_is_another =
      std::none_of(line.diag_codes.begin(), line.diag_codes.begin() + 4, [&](const std::string& d) {
        return SquashDot(trim(element(d))) == SquashDot(fifth);
      });
  if (!fifth.empty() && fifth_is_another)
    warn_claim(s, where + "fifth diagnosis " + fifth + " not sent: a service line points to four");
  if (!line.modifiers_left_over.empty())
    warn_claim(s, where + "extra modifiers " + element(line.modifiers_left_over) +
                      " not sent: SV1 holds four modifiers");
  if (!line.extra_modifiers_past_third.empty())
    warn_claim(s, where + "extra modifiers " + element(line.extra_modifiers_past_third) +
                      " not sent: only three extra modifiers are read");
  if (!line.form_text_dropped.empty())
    warn_claim(s, where + "CMS-849 narrative parts past the third not sent: " +
                      element(line.form_text_dropped, 80));
}

void put_adjudications(SegmentRun& run, WriterRun& s, std::int16_t iIndex, const DetailLine& line) {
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

std::int16_t AppendProcedureAndModifiers(WriterRun& s, std::int16_t iIndex, std::string& segment) {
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

std::int16_t Do_SV1_Record(WriterRun& s, std::int16_t iIndex) {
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

void Write_Detail_Records(WriterRun& s, std::int16_t iIndex, std::int16_t& status) {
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

    warn_what_the_line_leaves_out(s, iIndex, line);
    put_line_dates_and_references(run, s, line);
    put_drug_loop(run, s, iIndex, line);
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
