// Loop 2300, claim information: completes the claim record (mClaim) from the
// claim's charge, the diagnosis table and the preferences, then writes CLM,
// the claim dates, PWK, AMT, the claim references, CR1, CR2, CRC, HI and the
// claim-level provider loops.
#include <algorithm>
#include <vector>

#include "frame/frame.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

using loops::SegmentRun;

// The claim record's derived values, from the claim's charge.
void complete_claim(WriterRun& s) {
  ClaimRecord& c = s.claims.mClaim;
  ChargeRecord& ch = s.records.last_group().charge;

  c.place_of_service = ch.PosCode();
  const std::string& onset = ch.OnsetType();
  c.related_causes = onset == "MTR" ? "AA" : onset == "ACC" ? "OA" : onset == "EMP" ? "EM" : "";
  c.accident_date = c.related_causes.empty() ? "" : ch.OnsetDate();

  if (c.place_of_service == "21" || c.place_of_service == "22") {
    c.admission_date = ch.AdmissionDate();
    c.discharge_date = ch.DischargeDate();
    if (c.admission_date.empty() || c.discharge_date.empty())
      c.admission_date = c.discharge_date = ch.FromDate();
  } else {
    c.admission_date.clear();
    c.discharge_date.clear();
  }

  c.prior_authorization = ch.BillingInsIndex() != "1" ? ch.SecondaryApproval() : ch.PrimaryApproval();
  for (std::size_t k = 0; k < c.diagnoses.size(); ++k)
    c.diagnoses[k] = SquashDot(s.claims.gDiagArray[k + 1].code);  // periods go on output

  const std::string& option = s.records.last_top.calcpref[1];
  if (option == "1") {
    c.assignment = "A";
  } else if (option == "2" || option == "3") {
    c.assignment = "C";
  } else if (option == "0") {
    const std::string& action = ch.InsuranceAction();
    c.assignment = (action == "Y" || action == "C") ? "A" : (action == "N" || action == "H") ? "C" : "";
  } else {
    c.assignment.clear();
  }
  c.benefits_assignment = s.records.last_top.subscriber[10] == "1" ? "Y" : "N";
}

std::string ext_value(const WriterRun& s, std::string_view code) {
  std::string v;
  const int group = code.empty() ? 0 : code[0] - '0';
  if (!GetExtDataValue(s, group, code, v)) v.clear();
  return trim(element(v));
}

std::string claim_frequency(const std::string& f) {
  if (f == "V") return "8";
  if (f == "A") return "7";
  return "1";
}

// PWK02 from the charge's attachment tokens; empty when none applies.
std::string attachment_transmission(std::string_view charge_tokens) {
  return loops::first_token_code(charge_tokens, {{"~DI01~", "BM"}, {"~DI02~", "FX"},
                                                 {"~DI03~", "AA"}, {"~DI04~", "EL"},
                                                 {"~DI05~", "EM"}});
}

// Data the payer needs and the claim does not carry: the claim is written
// as it is, and the host hears about it before the file goes out.
void warn_what_the_claim_lacks(WriterRun& s) {
  const ClaimRecord& c = s.claims.mClaim;
  ChargeRecord& ch = s.records.last_group().charge;
  if (c.assignment.empty())
    warn_claim(s, "no assignment code (insurance action or calculation preference 1): CLM07 empty");
  const bool accident = c.related_causes == "AA" || c.related_causes == "OA";
  if (accident && trim(loops::date8(ch.OnsetDate())).empty())
    warn_claim(s, "accident related causes (" + c.related_causes +
                      ") without an accident date: DTP*439 missing");
  const std::string frequency = claim_frequency(ch.ClaimFrequency());
  if (frequency != "1" && trim(element(ch[99])).empty())
    warn_claim(s, std::string(frequency == "7" ? "replacement" : "void") + " claim (frequency " +
                      frequency + ") without the payer's claim number: REF*F8 missing");
  const std::string pwk02 = attachment_transmission(ch.OptionCodes());
  if (!pwk02.empty() && pwk02 != "AA" && ext_value(s, "20002").empty())
    warn_claim(s, "attachment sent by " + pwk02 +
                      " without an attachment control number (extended data 20002): PWK06 missing");
  if (trim(element(c.diagnoses[0])).empty())
    warn_claim(s, "no diagnosis: HI and the service lines' diagnosis pointers (SV107) missing");
}

std::string delay_reason(std::string_view charge_tokens) {
  return loops::first_token_code(
      charge_tokens,
      {{"~MCD-1~", "1"},   {"~MCD-2~", "2"},   {"~MCD-3~", "3"},   {"~MCD-4~", "4"},
       {"~MCD-5~", "5"},   {"~MCD-6~", "6"},   {"~MCD-7~", "7"},   {"~MCD-8~", "8"},
       {"~MCD-9~", "9"},   {"~MCD-10~", "10"}, {"~MCD-11~", "11"}, {"~MCD-15~", "11"},
       {"~MCD1~", "2"},    {"~MCD2~", "7"},    {"~MCD3~", "8"},    {"~MCD4~", "9"},
       {"~MCD5~", "10"},   {"~MCD6~", "11"},   {"~MCD7~", "11"}});
}

void put_clm(SegmentRun& run, WriterRun& s) {
  const ClaimRecord& c = s.claims.mClaim;
  ChargeRecord& ch = s.records.last_group().charge;

  std::string clm11 = c.related_causes;
  if (clm11 == "AA") {
    std::string state = ext_value(s, "20003");
    if (state.empty()) state = trim(element(s.records.last_top.practice[6]));
    clm11 = "AA:::" + state;
  }
  std::string clm12 = loops::first_token_code(
      c.note, {{"~EPSDT", "01"}, {"~HCP~", "02"}, {"~PDBL~", "05"}, {"~ASCA~", "07"},
               {"~ASCC~", "08"}, {"~SAEN~", "09"}});
  if (clm12 == "01") clm12.clear();  // EPSDT goes out in CRC, not as CLM12
  if (clm12 == "07" || clm12 == "08") {
    // Codes of an older guide: a payer rejects the claim for them.
    warn_claim(s, "special program code " + clm12 + " is not a valid CLM12 code: CLM12 left empty");
    clm12.clear();
  }
  const std::string delay = delay_reason(ch.OptionCodes());

  run.put("CLM*" + element(s.records.last_top.patient[1]) + "*" + c.total_charge.to_string() +
          "***" + element(c.place_of_service) + ":B:" + claim_frequency(ch.ClaimFrequency()) +
          "*Y*" + c.assignment + "*" + c.benefits_assignment + "*" +
          (s.records.last_top.subscriber[11] == "1" ? "Y" : "I") + "**" + clm11 + "*" + clm12 +
          (delay.empty() ? "" : std::string(8, '*') + delay));
}

// Both disability dates make one range; a single one keeps its own qualifier.
void put_disability_dates(SegmentRun& run, const std::string& from, const std::string& to) {
  const std::string first = trim(loops::date8(from));
  const std::string last = trim(loops::date8(to));
  if (!first.empty() && !last.empty()) {
    run.put("DTP*314*RD8*" + first + "-" + last);
    return;
  }
  loops::put_date(run, "360", from);
  loops::put_date(run, "361", to);
}

void put_dates(SegmentRun& run, WriterRun& s) {
  ChargeRecord& ch = s.records.last_group().charge;
  const ChiropractorRecord& chiro = s.records.last_group().chiropractor;
  const std::string& onset = ch.OnsetType();
  const std::string& onset_date = ch.OnsetDate();

  if (!chiro[0].empty()) loops::put_date(run, "454", chiro[1]);
  // An accident date is due with CLM11 "AA"; without one, a DTP with no
  // date would break the segment, so none is written.
  if (s.claims.mClaim.related_causes == "AA") loops::put_date(run, "439", onset_date);
  loops::put_date(run, "431", onset_date);
  loops::put_date(run, "453", chiro[15]);
  if (onset == "ACC") loops::put_date(run, "439", onset_date);
  if (onset == "LMP") loops::put_date(run, "484", onset_date);
  loops::put_date(run, "455", chiro[2]);
  const char first = ch.ProcedureCode().empty() ? '\0' : ch.ProcedureCode()[0];
  if (first == 'V' || first == 'Y') loops::put_date(run, "471", ext_value(s, "10006"));
  put_disability_dates(run, ch[77], ch[78]);
  loops::put_date(run, "297", ch[77]);  // last worked: the disability start date
  loops::put_date(run, "296", ch[80]);
  loops::put_date(run, "435", ch.AdmissionDate());
  loops::put_date(run, "096", ch.DischargeDate());
  loops::put_date(run, "090", ext_value(s, "10009"));
  loops::put_date(run, "091", ext_value(s, "10010"));
}

void put_attachments_amounts_references(SegmentRun& run, WriterRun& s) {
  ChargeRecord& ch = s.records.last_group().charge;
  const std::string& tokens = ch.OptionCodes();

  const std::string pwk02 = attachment_transmission(tokens);
  if (!pwk02.empty()) {
    const std::string control = ext_value(s, "20002");
    run.put("PWK*OZ*" + pwk02 + (control.empty() ? "" : "***AC*" + control));
  }

  // What the patient paid on all the claim's lines.
  const Money patient_paid = s.claims.mClaim.patient_paid_total;
  if (!patient_paid.is_zero()) run.put("AMT*F5*" + patient_paid.to_string());

  const std::string ref4n = loops::first_token_code(
      tokens, {{"~SAEJ~", "1"}, {"~SAEK~", "2"}, {"~SAEL~", "3"}, {"~SAEM~", "4"},
               {"~SAEN~", "5"}, {"~SAEP~", "6"}, {"~SAEQ~", "7"}});
  if (!ref4n.empty()) run.put("REF*4N*" + ref4n);

  const std::string mammography = trim(element(s.records.last_group().facility[15]));
  if (!mammography.empty() && !ch[87].empty() && ch[87][0] == 'Y') run.put("REF*EW*" + mammography);

  loops::put_ref(run, "G1", s.claims.mClaim.prior_authorization);
  loops::put_ref(run, "F8", ch[99]);
  // REF*1S is no claim reference of loop 2300 in this version of the guide:
  // the value is kept in the log only.
  if (const std::string ref1s = ext_value(s, "20000"); !ref1s.empty())
    write_log_items(s, {"NOTE", claim_label(s) + ": REF*1S " + ref1s +
                                    " not written (no claim reference in 005010X222A1)"});
}

bool flag_set(const AmbulanceRecord& a, int n) { return a[static_cast<std::size_t>(n) + 1] == "1"; }

// CRC*07: the ambulance condition codes, five to a segment, in at most the
// three segments the guide allows.
void put_ambulance_certification(SegmentRun& run, WriterRun& s, const AmbulanceRecord& amb) {
  std::vector<std::string_view> codes;
  if (flag_set(amb, 1)) codes.push_back("01");
  if (flag_set(amb, 2) || flag_set(amb, 3)) codes.push_back("12");
  static constexpr std::string_view kLater[] = {"04", "05", "06", "07", "08", "09"};
  for (int n = 4; n <= 9; ++n)
    if (flag_set(amb, n)) codes.push_back(kLater[n - 4]);

  constexpr std::size_t kPerSegment = 5, kSegments = 3;
  if (codes.size() > kPerSegment * kSegments) {
    std::string dropped;
    for (std::size_t k = kPerSegment * kSegments; k < codes.size(); ++k)
      dropped += std::string(dropped.empty() ? "" : " ") + std::string(codes[k]);
    warn_claim(s, "ambulance condition codes " + dropped + " not sent: CRC*07 holds fifteen codes");
    codes.resize(kPerSegment * kSegments);
  }
  for (std::size_t first = 0; first < codes.size(); first += kPerSegment) {
    std::string crc = "CRC*07*Y";
    for (std::size_t k = first; k < std::min(codes.size(), first + kPerSegment); ++k)
      crc += "*" + std::string(codes[k]);
    run.put(crc);
  }
}

// CRC*75 homebound, then the one EPSDT referral CRC*ZZ of the claim with the
// condition codes of its tokens merged (AV, S2, ST: a referral was given;
// NU: none was). Both kinds at once cannot go in one segment: the referral
// codes are sent and the host is told.
void put_epsdt_referral(SegmentRun& run, WriterRun& s) {
  const std::string& tokens = s.records.last_group().charge.OptionCodes();
  auto has = [&tokens](std::initializer_list<std::string_view> any) {
    for (std::string_view t : any)
      if (tokens.find(t) != std::string::npos) return true;
    return false;
  };
  if (has({"~ILABHP~"})) run.put("CRC*75*Y*IH");

  std::string given;
  if (has({"~EPSDTV~", "~CHAPA~"})) given += "*AV";
  if (has({"~EPSDTB~", "~EPSDT~", "~CHAPC~", "~CHAPB~"})) given += "*S2";
  if (has({"~EPSDTT~", "~CHAPG~"})) given += "*ST";
  const bool none_given = has({"~EPSDTU~"});
  if (!given.empty()) {
    if (none_given)
      warn_claim(s, "EPSDT referral codes and EPSDTU (no referral) on one claim: NU not sent");
    run.put("CRC*ZZ*Y" + given);
  } else if (none_given) {
    run.put("CRC*ZZ*N*NU");
  }
}

void put_ambulance_and_chiropractic(SegmentRun& run, WriterRun& s) {
  const AmbulanceRecord& amb = s.records.last_group().ambulance;
  const ChiropractorRecord& chiro = s.records.last_group().chiropractor;
  const bool ambulance = !amb[0].empty();

  if (ambulance) {
    bool any_condition = amb[16] == "A";
    for (int n = 1; n <= 9; ++n) any_condition = any_condition || flag_set(amb, n);
    if (any_condition) {
      const std::string weight = trim(element(amb[11]));
      const bool has_weight = val(weight) != 0;
      run.put("CR1*" + std::string(has_weight ? "LB*" + weight : "*") + "**" + element(amb[16]) +
              "*DH*" + Money::parse(amb[12]).to_string() + "***" +
              (amb[13] == "X" ? trim(element(amb[14])) : "") + "*" + trim(element(amb[15])));
    }
  }

  const std::string condition = trim(element(chiro[3]));
  if (!chiro[0].empty() && !condition.empty()) {
    const std::string description = element(chiro[4]);
    std::string cr2 = "CR2" + std::string(8, '*') + condition + "**" + cut(description, 80);
    if (description.size() > 80) cr2 += "*" + cut(std::string_view(description).substr(80), 80);
    run.put(cr2);
  }

  if (ambulance) put_ambulance_certification(run, s, amb);
  put_epsdt_referral(run, s);
}

void put_diagnoses(SegmentRun& run, WriterRun& s) {
  const ClaimRecord& c = s.claims.mClaim;
  const bool icd10 = s.records.last_group().charge.DiagVersion == "10";
  const std::string first = trim(element(c.diagnoses[0]));
  // Without a principal diagnosis there is no valid HI: the qualifier alone
  // would leave an empty composite.
  if (first.empty()) {
    WriteToLog(s, "No diagnosis on the claim: HI not written");
  } else {
    std::string hi = std::string("HI*") + (icd10 ? "ABK:" : "BK:") + first;
    for (std::size_t k = 1; k < c.diagnoses.size(); ++k) {
      const std::string d = trim(element(c.diagnoses[k]));
      if (!d.empty()) hi += std::string(icd10 ? "*ABF:" : "*BF:") + d;
    }
    run.put(hi);
  }

  const std::string condition = loops::first_token_code(
      c.note, {{"~MCD-AA~", "AA"}, {"~MCD-AB~", "AB"}, {"~MCD-AC~", "AC"}, {"~MCD-AD~", "AD"},
               {"~MCD-AE~", "AE"}, {"~MCD-AF~", "AF"}, {"~MCD-AG~", "AG"}, {"~MCD-AH~", "AH"},
               {"~MCD-AI~", "AI"}});
  if (!condition.empty()) run.put("HI*BG:" + condition);
}

}  // namespace

std::int16_t WriteClaimHeader(WriterRun& s) {
  try {
    WriteToLog(s, "@@ WriteClaimHeader()");
    complete_claim(s);
    warn_what_the_claim_lacks(s);
    SegmentRun run(s);
    put_clm(run, s);
    put_dates(run, s);
    put_attachments_amounts_references(run, s);
    put_ambulance_and_chiropractic(run, s);
    put_diagnoses(run, s);
    if (!run.ok()) return run.result();
    return WriteClaimProviderLoops(s);
  } catch (const std::exception& e) {
    return queue_fault(s, " WriteClaimHeader() Error: ", e);
  }
}

}  // namespace klv
