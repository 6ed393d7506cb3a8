// The Charge record ("6000"): one service line with its procedure, modifiers,
// dates, diagnoses, approvals, amounts, option codes and per-payer grid.
// Every charge starts a new current group; the records that follow attach to
// it until its "6990".
#include <array>
#include <utility>

#include "records/parse_frame.h"

namespace klv {

namespace {

using detail::FieldRun;
using detail::OptionalGroup;
using detail::RecordLayout;

// Fields 0 to 101 are required; the later ones came with newer hosts.
constexpr OptionalGroup kChargeGroups[] = {
    {102, 102, 101}, {103, 117, 102}, {118, 118, 117}, {119, 119, 118, "0"},
    {120, 121, 119}, {122, 125, 121}, {126, 127, 125}, {128, 128, 127}};
constexpr FieldRun kChargeCleaned[] = {{7, 7}, {61, 62}, {84, 87}, {89, 89}};
constexpr RecordLayout kCharge{
    .mandatory_last = 101, .groups = kChargeGroups, .cleaned = kChargeCleaned};

// The ICD-10 fields are read only from records of 130 to 180 fields: a longer
// record comes from a host layout in which these positions mean something else.
constexpr FieldRun kIcd10Fields{129, 139};
constexpr std::size_t kIcd10LastIndexFrom = 129, kIcd10LastIndexBelow = 180;
constexpr FieldRun kChargeGridTail{140, 149};

// Copy-time conversions of the charge's own fields.
void convert_charge_field(ChargeRecord& r, std::size_t i) {
  switch (i) {
    case 61:
    case 62:
      if (r[i].starts_with("NONE")) r[i].clear();  // "NONE" means no approval
      break;
    case 71:
      r[i] = "~" + r[i] + "~";  // option codes are searched as "~CODE~"
      break;
    case 125:  // fields 122 to 125 are in: a zero in 122 (drug quantity) or 124 means none
      for (const std::size_t zero_tested : {122, 124})
        if (val(r[zero_tested]) == 0) r[zero_tested].clear();
      break;
    default:
      break;
  }
}

void read_icd10_fields(RecordsRun& s, const detail::RecordFields& in, ChargeRecord& r) {
  const std::size_t last = in.last_index();
  const bool present = last >= kIcd10LastIndexFrom && last < kIcd10LastIndexBelow;
  if (present) {
    WriteToLog(s, "parsing ICD10's because I have field 129 and less than 180 fields");
  } else {
    WriteToLog(s, "blanking ICD10's because I have field 129 but more than 180 fields, or dont have 129");
    WriteToLog(s, "ubound is " + vb_str(static_cast<std::int64_t>(last)));
  }
  detail::read_run(s, in, r.f, kCharge, kIcd10Fields, present, {});
}

// The third comma-separated item of field 0, or empty.
std::string key_item3(const std::string& key) {
  const std::size_t first = key.find(',');
  if (first == std::string::npos) return {};
  const std::size_t second = key.find(',', first + 1);
  if (second == std::string::npos) return {};
  const std::size_t third = key.find(',', second + 1);
  return key.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
}

// Field 84 holds up to three extra modifiers separated by blanks; each empty
// modifier slot takes the next one that is left. Pieces beyond the third stay
// only in field 84.
void hand_out_extra_modifiers(ChargeRecord& r) {
  std::array<std::string*, 3> extra{&r.ExtraModifier1, &r.ExtraModifier2, &r.ExtraModifier3};
  for (std::string* slot : extra) slot->clear();
  const std::string pieces = trim(r.ExtraModifiers());
  std::size_t filled = 0, pos = 0;
  while (filled < extra.size() && pos < pieces.size()) {
    const std::size_t blank = pieces.find(' ', pos);
    const std::size_t end = blank == std::string::npos ? pieces.size() : blank;
    if (end > pos) *extra[filled++] = pieces.substr(pos, end - pos);
    pos = end + 1;
  }
  for (std::string* modifier : {&r.Modifier1(), &r.Modifier2(), &r.Modifier3(), &r.Modifier4()}) {
    if (!modifier->empty()) continue;
    *modifier = std::exchange(r.ExtraModifier1, std::exchange(r.ExtraModifier2,
                                                              std::exchange(r.ExtraModifier3, "")));
  }
}

}  // namespace

std::int16_t ParseChargeRec(RecordsRun& s, const std::string& sRec, ChargeRecord& r) {
  return detail::run_parser(s, " ParseChargeRec() Error: ", [&]() -> std::int16_t {
    WriteToLog(s, "ParseChargeRec()");
    s.records.gbThisFollowed = false;
    s.records.gsThisFollowed.clear();
    WriteToLog(s, "** ParseChargeRec  This-followed is now false");

    const detail::RecordFields in(sRec);
    const detail::FieldHook convert = [&r](std::size_t i) { convert_charge_field(r, i); };
    detail::read_record(s, in, r.f, kCharge, convert);
    read_icd10_fields(s, in, r);
    detail::read_run(s, in, r.f, kCharge, kChargeGridTail, in.last_index() > 139, {});
    detail::log_grid(s, "=== Charge Procedure Grid Values ===", r.f, {6, 84, 140});

    r.KeyItem3 = key_item3(r[0]);
    SplitAtChar(r.Code63(), '/', r.Code63(), r.Code63Tail);
    r.Code63() = PadString(r.Code63(), 4, '0', false);
    detail::SetChargeIcdVersion(s, r);

    hand_out_extra_modifiers(r);
    // "BP:" in the description means field 126 holds the real one.
    if (r[7].starts_with("BP:")) r[7] = std::exchange(r[126], "");
    detail::DealWithPunctuation(r.f, kCharge.cleaned);

    // With flag 128 the description goes out in SV1; a narrative that repeats
    // it is dropped.
    if (r.SuppressNarrativeFlag() == "1" &&
        StripMidStringFromWholeString(r[7], r.Narrative()) != r.Narrative())
      r.Narrative().clear();
    return 0;
  });
}

}  // namespace klv
