// Detail line filling: when a charge joins the claim, everything its service
// line will need is copied into its DETAILArray entry, so that the line can
// be written later, after other charges have replaced the Last group: the
// charge's fields and amounts, its diagnosis pointers, special-program
// flags, drug codes, the records that came with it and its payer amounts.
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "claims/claims.h"
#include "frame/frame.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

// The billed payer's slot (1 to 4) of a charge's billing-insurance index,
// read as a number; nullopt when it is outside 1 to 4.
std::optional<std::int16_t> billing_slot(const std::string& index) {
  const double b = val(index);
  if (!(b >= 1 && b <= 4)) return std::nullopt;
  return static_cast<std::int16_t>(std::nearbyint(b));
}

// A record travels with the line only when the charge had one.
template <class Record>
void copy_when_keyed(const Record& from, Record& to) {
  if (from.f[0].empty()) {
    to.clear();
  } else {
    to = from;
  }
}

void copy_charge_fields(ChargeRecord& c, DetailLine& line) {
  line.option_codes = "~" + c.OptionCodes() + "~";
  line.claim_note_piece = line.option_codes;
  line.narrative = c.Narrative();
  line.from_date = c.FromDate();
  line.to_date = c.ToDate();
  line.start_time = c.StartTime();
  line.end_time = c.EndTime();
  line.pos = c.PosCode();
  line.tos = c.TosBillingCode();
  line.procedure = c.ProcedureCode();
  line.modifiers = {c.Modifier1(), c.Modifier2(), c.Modifier3(), c.Modifier4()};
  line.code63 = c.Code63();
  line.description_flag = c.SuppressNarrativeFlag();
  line.description = c[7];
  line.xray_date = c[91];
  line.lab_marker = c[76];
  line.drug_code = c[8];
  line.drug_quantity = c[122];
  line.drug_unit = c[123];
  line.prescription_nr = c[125];
  line.diag_codes = c.DiagCode;
  line.allowed = Money::parse(c[64]);
  line.charge = Money::parse(c[43]);
  line.payer_paid = Money::parse(c[65]);
  line.deductible = Money::parse(c[100]);
  line.patient_paid = Money::parse(c[67]);
  line.units = static_cast<float>(val(c.Units()));
}

// Extra modifiers that no segment carries: those left after the empty
// modifier positions took theirs, and the pieces of field 84 past the third,
// which are never read into an extra modifier.
void note_modifiers_not_sent(ChargeRecord& c, DetailLine& line) {
  line.modifiers_left_over.clear();
  line.extra_modifiers_past_third.clear();
  for (const std::string* m : {&c.ExtraModifier1, &c.ExtraModifier2, &c.ExtraModifier3})
    if (!m->empty()) line.modifiers_left_over += (line.modifiers_left_over.empty() ? "" : " ") + *m;
  const std::string pieces = trim(c.ExtraModifiers());
  std::size_t read = 0, pos = 0;
  while (pos < pieces.size()) {
    const std::size_t end = std::min(pieces.find(' ', pos), pieces.size());
    if (end > pos && ++read > 3) {
      std::string& past = line.extra_modifiers_past_third;
      past += (past.empty() ? "" : " ") + pieces.substr(pos, end - pos);
    }
    pos = end + 1;
  }
}

// The option codes wrapped in "~" once more, so that a code at either end
// is found as "~CODE~" too.
void set_special_programs(DetailLine& line) {
  const std::string& wrapped = line.option_codes;
  const auto has = [&wrapped](std::string_view token) {
    return wrapped.find(token) != std::string::npos ? "Y" : "N";
  };
  line.emergency = has("~EM~");
  line.chap = has("~CHAP");
  line.epsdt = has("~EPSDT");
  line.family_planning = has("~FP~");
}

void copy_attached_records(const ChargeGroup& g, DetailLine& line) {
  copy_when_keyed(g.referral, line.referral);
  copy_when_keyed(g.oprovider, line.oprovider);
  copy_when_keyed(g.ambulance, line.ambulance);
  copy_when_keyed(g.chiropractor, line.chiropractor);
  // No record kind carries a line-level lab yet.
  line.lab_key.clear();
  line.lab_clia.clear();
  // The first charge-level list of each group ("6020" ... "6028").
  for (std::size_t n = 0; n < line.ext_lists.size(); ++n) line.ext_lists[n] = g.ext[n].ExtData;
  // A payer slot without its key is never read from the line: only the
  // keyed ones need their fields.
  for (std::size_t i = 0; i < line.payers.size(); ++i) copy_when_keyed(g.oins[i], line.payers[i]);
  line.forms = g.forms;
  line.form_text_dropped = g.form_text_dropped;
}

// "20017": units per payer, "u1*u2*u3*u4". The billed payer's number, when
// present and not 0, replaces the line's units.
void apply_units_per_payer(const ClaimsRun& s, ChargeRecord& c, DetailLine& line) {
  std::string per_payer;
  if (!GetExtDataValue(s, 2, "20017", per_payer)) return;
  const std::optional<std::int16_t> slot = billing_slot(c.BillingInsIndex());
  if (!slot) return;
  std::size_t start = 0;
  for (std::int16_t position = 1;; ++position) {
    const std::size_t end = per_payer.find('*', start);
    if (position == *slot) {
      const double units = val(std::string_view(per_payer).substr(start, end - start));
      if (units != 0) line.units = static_cast<float>(units);
      return;
    }
    if (end == std::string::npos || position == 4) return;
    start = end + 1;
  }
}

// The quantity and unit that open text, as in "2 ML", "2.5ML" or "10 mg
// ...": a number, then its unit either glued to it or as the next word.
// Both stay empty when the text does not open with a number; the unit stays
// empty when no word follows. The unit is taken as written.
void read_quantity_and_unit(std::string_view text, std::string& quantity, std::string& unit) {
  quantity.clear();
  unit.clear();
  const auto is_number_char = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
  std::size_t end = 0;
  while (end < text.size() && is_number_char(text[end])) ++end;
  if (text.find_first_of("0123456789") >= end) return;
  quantity = text.substr(0, end);
  std::size_t start = end;
  while (start < text.size() && text[start] == ' ') ++start;
  const std::size_t word_end = std::min(text.find(' ', start), text.size());
  unit = text.substr(start, word_end - start);
}

}  // namespace

HostChannel collection_channel(ClaimsRun& s) {
  return {[&s](std::int16_t type, const std::string& text) { queue_message(s, type, text); },
          [&s](const std::string& line) { WriteToLog(s, line); }};
}

std::int16_t FillDetailArrayElement(ClaimsRun& s, DetailLine& line) {
  try {
    ChargeGroup& g = s.records.last_group();
    line.ins = InsInfoArray(collection_channel(s));
    line.ndc = NDCInfoArray{};
    copy_charge_fields(g.charge, line);
    note_modifiers_not_sent(g.charge, line);
    for (std::size_t k = 0; k < line.diag_codes.size(); ++k)
      line.diag_pointers[k] = GetIndexForDiagnosis(s, line.diag_codes[k]);
    set_special_programs(line);
    copy_attached_records(g, line);
    line.narrative_drug_codes = {};
    line.narrative_drug_quantities = {};
    line.narrative_drug_units = {};
    if (line.narrative.find("NDC ") != std::string::npos && ExtractNDCFromNarrative(s, line) == 3)
      return 3;
    std::string drug_list;
    if (GetExtDataValue(s, 2, "20010", drug_list)) line.ndc.Fill_Me(drug_list);
    apply_units_per_payer(s, g.charge, line);
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, " FillDetailArrayElement() ", e);
  }
}

std::int16_t ExtractNDCFromNarrative(ClaimsRun& s, DetailLine& line) {
  try {
    static constexpr std::string_view kLabel = "NDC ";
    std::string& narrative = line.narrative;
    for (std::size_t slot = 1; slot <= 3; ++slot) {
      const std::size_t label = narrative.find(kLabel);
      if (label == std::string::npos) break;
      const std::size_t code_start = label + kLabel.size();
      const std::size_t space = narrative.find(' ', code_start);
      line.narrative_drug_codes[slot] = trim(std::string_view(narrative).substr(code_start, space - code_start));
      const std::string rest = space == std::string::npos ? std::string() : trim(std::string_view(narrative).substr(space));
      read_quantity_and_unit(rest, line.narrative_drug_quantities[slot], line.narrative_drug_units[slot]);
      narrative = narrative.substr(0, label) + rest;
    }
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, " ExtractNDCFromNarrative() ", e);
  }
}

std::int16_t FillDetailInsInfo(ClaimsRun& s, DetailLine& line) {
  try {
    ChargeGroup& g = s.records.last_group();
    for (std::int16_t i = 1; i <= 4; ++i) {
      const OInsuranceRecord& o = g.oins[static_cast<std::size_t>(i - 1)];
      if (o[0].empty()) continue;
      InsInfo& payer = line.ins.GetInsInfo(i);
      payer.bUsed = true;
      payer.bBillingInsurance = false;
      payer.gsZRTInsuranceCategoryCd = o[52];
      payer.sMedigap = o[72];
      payer.sCrossOver = o[67].substr(0, 1);
      payer.curAmtPayerPaid = Money::parse(o[22]);
      payer.curAmtAllowed = Money::parse(o[21]);
      payer.curAmtDeductible = Money::parse(o[73]);
      payer.curAmtInsWriteOff = Money::parse(o[23]);
      payer.curAmtCoIns = Money{};
      payer.sLastPaymentDate = o[75];
      payer.sPaymentAdjCodes = o[76];
      // A payer that paid without stating an allowed amount allowed the charge.
      if (payer.curAmtAllowed.is_zero() && !payer.curAmtPayerPaid.is_zero())
        payer.curAmtAllowed = line.charge;
    }
    ChargeRecord& c = g.charge;
    const std::optional<std::int16_t> slot = billing_slot(c.BillingInsIndex());
    if (!slot) {
      queue_message(s, 3,
                    "ERROR: Billing Ins Index was not between 1-4 (" +
                        fmt::format("{}", val(c.BillingInsIndex())) + ")");
      return 3;
    }
    line.ins.curAmtPatientPaid = Money::parse(c[67]);
    line.ins.curAmtPatWriteOff = Money::parse(c[68]);
    InsInfo& billed = line.ins.GetInsInfo(*slot);
    billed.curAmtPayerPaid += Money::parse(c[65]);
    billed.curAmtAllowed += Money::parse(c[64]);
    billed.curAmtDeductible += Money::parse(c[100]);
    billed.bUsed = true;
    billed.bBillingInsurance = true;
    billed.sCrossOver.clear();
    billed.sMedigap.clear();
    billed.gsZRTInsuranceCategoryCd = s.records.last_top.insurance[19];
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, " FillDetailInsInfo() ", e);
  }
}

}  // namespace klv
