// The claim being written (mClaim) and its detail lines (the elements of
// DETAILArray): what claim assembly fills and the claim loops write.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "klv/collections.h"
#include "klv/money.h"
#include "records/records.h"

namespace klv {

// One service line of the claim being built, self-contained: everything the
// service-line loop writes is copied here when the charge joins the claim.
struct DetailLine {
  std::string used;            // "Y" when the position holds a line of the claim
  std::string line_control;    // REF*6R value, 17 characters
  std::string claim_note_piece;  // the line's wrapped option codes, appended to the claim note

  std::string option_codes;    // OptionCodes wrapped in "~" once more
  std::string narrative;       // after drug codes were taken out
  std::string from_date, to_date, start_time, end_time;
  std::string pos;             // line place of service
  std::string tos;             // TosBillingCode
  std::string procedure;
  std::array<std::string, 4> modifiers;
  std::string code63;
  std::string description_flag;  // SuppressNarrativeFlag: "1" puts the description in SV101-7
  std::string description;       // Charge field 7
  std::string xray_date;         // Charge field 91
  std::string lab_marker;        // Charge field 76: "LAB" writes REF*X4
  std::string lab_key, lab_clia;  // a line-level lab record (no record kind fills it yet)
  std::string drug_code, drug_quantity, drug_unit, prescription_nr;  // Charge 8, 122, 123, 125
  std::array<std::string, 4> narrative_drug_codes;  // 1 to 3 used
  // The quantity and unit written right behind each narrative drug code
  // ("NDC 00002143380 2 ML"), as found; empty when none follows.
  std::array<std::string, 4> narrative_drug_quantities, narrative_drug_units;
  // Data of the charge that no segment can carry, named in a warning when
  // the line is written: extra modifiers that found no free modifier
  // position, pieces of the extra-modifier field past the third, and
  // CMS-849 narrative parts past the third.
  std::string modifiers_left_over, extra_modifiers_past_third, form_text_dropped;

  std::array<std::string, 5> diag_codes;
  std::array<std::int16_t, 5> diag_pointers{};  // 1..12 in the claim's table, 0 none

  Money allowed, charge, payer_paid, deductible, patient_paid;
  float units = 0;

  std::string emergency = "N", chap = "N", epsdt = "N", family_planning = "N";

  ReferralRecord referral;
  OProviderRecord oprovider;
  AmbulanceRecord ambulance;
  ChiropractorRecord chiropractor;
  std::array<std::string, 5> ext_lists;  // first charge-level extended-data list of groups 1-5
  std::array<OInsuranceRecord, 4> payers;  // the claim's other-insurance records
  InsInfoArray ins;
  NDCInfoArray ndc;
  CCFormInfoArray forms;  // the charge's custom-form answers, written as loop 2440

  // Back to the state of a new line, in place: the strings and collections
  // keep their storage for the next claim's lines. Every member above must
  // be reset here.
  void clear() {
    for (std::string* m :
         {&used, &line_control, &claim_note_piece, &option_codes, &narrative, &from_date, &to_date,
          &start_time, &end_time, &pos, &tos, &procedure, &code63, &description_flag, &description,
          &xray_date, &lab_marker, &lab_key, &lab_clia, &drug_code, &drug_quantity, &drug_unit,
          &prescription_nr, &modifiers_left_over, &extra_modifiers_past_third, &form_text_dropped})
      m->clear();
    for (auto* list : {&modifiers, &narrative_drug_codes, &narrative_drug_quantities,
                       &narrative_drug_units})
      for (std::string& m : *list) m.clear();
    for (std::string& d : diag_codes) d.clear();
    for (std::string& e : ext_lists) e.clear();
    diag_pointers.fill(0);
    allowed = charge = payer_paid = deductible = patient_paid = Money{};
    units = 0;
    emergency = chap = epsdt = family_planning = "N";
    referral.clear();
    oprovider.clear();
    ambulance.clear();
    chiropractor.clear();
    for (OInsuranceRecord& p : payers) p.clear();
    ins = InsInfoArray{};
    ndc.Empty_Me();
    forms.Empty_Me();
  }
};

// mClaim: the claim being written, its totals and the values the claim
// header derives.
struct ClaimRecord {
  Money total_charge;
  Money patient_paid_total;
  std::string note;  // the claim option tokens: the wrapped option codes of its lines
  InsInfoArray ins;  // the claim's payer amounts, summed over its lines

  std::string place_of_service;
  std::string related_causes;
  std::string accident_date;
  std::string admission_date, discharge_date;
  std::string prior_authorization;
  std::array<std::string, 12> diagnoses;
  std::string assignment;           // CLM07
  std::string benefits_assignment;  // CLM08

  void clear() { *this = ClaimRecord{}; }
};

}  // namespace klv
