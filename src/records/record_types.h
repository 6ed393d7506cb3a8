// The record structures: one per input record kind. Member N holds field N of
// the host's record (fields numbered from 0); a kind may add derived members
// behind its fields. Empty text is the absent value.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "frame/frame.h"
#include "klv/collections.h"

namespace klv {

template <std::size_t N>
struct Fields {
  static constexpr std::size_t kFieldCount = N;
  std::array<std::string, N> f{};

  // A field number the kind does not define is a programming error reported
  // as the run-time fault it would be (9, Subscript out of range).
  std::string& operator[](std::size_t i) {
    if (i >= N) throw Fault::subscript();
    return f[i];
  }
  const std::string& operator[](std::size_t i) const {
    if (i >= N) throw Fault::subscript();
    return f[i];
  }
  void clear_fields() {
    for (auto& s : f) s.clear();
  }
};

struct PracticeRecord : Fields<44> {
  std::string PracticeNPICopy;
  // The practice's own values, saved when the address of record replaces them.
  std::string SavedName, SavedAddress1, SavedAddress2, SavedCity, SavedState, SavedZip,
      SavedCountry;
  std::string& PracticeNPI() { return f[24]; }
  void clear() {
    clear_fields();
    for (std::string* m : {&PracticeNPICopy, &SavedName, &SavedAddress1, &SavedAddress2, &SavedCity,
                           &SavedState, &SavedZip, &SavedCountry})
      m->clear();
  }
};

struct SubmitterRecord : Fields<35> {
  void clear() { clear_fields(); }
};

struct BProviderRecord : Fields<54> {
  std::string BProviderIdTail;
  std::string& BProviderNPI() { return f[27]; }
  void clear() {
    clear_fields();
    BProviderIdTail.clear();
  }
};

struct InsuranceRecord : Fields<68> {
  std::string ProviderIdTail;
  void clear() {
    clear_fields();
    ProviderIdTail.clear();
  }
};

struct CalcPrefRecord : Fields<15> {
  void clear() { clear_fields(); }
};

struct BreakPrefRecord : Fields<25> {
  void clear() { clear_fields(); }
};

struct PatientRecord : Fields<53> {
  void clear() { clear_fields(); }
};

struct SubscriberRecord : Fields<67> {
  void clear() { clear_fields(); }
};

struct ExtDataRecord {
  std::string ExtKey;
  std::string ExtData;  // "~CODE1value~CODE2value~"
  void clear() { ExtKey.clear(); ExtData.clear(); }
};

struct ChargeRecord : Fields<150> {
  std::string ExtraModifier1, ExtraModifier2, ExtraModifier3;  // from field 84
  std::string Code63Tail;  // field 63 behind its "/"
  std::string KeyItem3;    // third comma-separated item of field 0
  std::string DiagVersion;  // "9", "10" or "?"
  std::array<std::string, 5> DiagCode;       // Diag1Code .. Diag5Code
  std::array<std::string, 5> DiagCompanion;  // Diag1Companion .. Diag5Companion
  std::string DiagExtraIcd10;                // the extra ICD-10 field (139) when ICD-10 is chosen

  std::string& ProcedureCode() { return f[6]; }
  std::string& CaseId() { return f[9]; }
  std::string& Modifier1() { return f[13]; }
  std::string& Modifier2() { return f[16]; }
  std::string& Modifier3() { return f[19]; }
  std::string& Modifier4() { return f[116]; }
  std::string& TosBillingCode() { return f[22]; }
  std::string& PosCode() { return f[25]; }
  std::string& Units() { return f[42]; }
  std::string& Encounter() { return f[45]; }
  std::string& AnesthesiaType() { return f[46]; }
  std::string& OnsetType() { return f[48]; }
  std::string& OnsetDate() { return f[50]; }
  std::string& AdmissionDate() { return f[51]; }
  std::string& DischargeDate() { return f[52]; }
  std::string& FromDate() { return f[53]; }
  std::string& StartTime() { return f[54]; }
  std::string& ToDate() { return f[55]; }
  std::string& EndTime() { return f[56]; }
  std::string& AnesthesiaTimeUnit() { return f[57]; }
  std::string& SendOPReport() { return f[58]; }
  std::string& CapitatedService() { return f[59]; }
  std::string& PrimaryApproval() { return f[61]; }
  std::string& SecondaryApproval() { return f[62]; }
  std::string& Code63() { return f[63]; }
  std::string& InsuranceAction() { return f[69]; }
  std::string& BillingInsIndex() { return f[70]; }
  std::string& OptionCodes() { return f[71]; }
  std::string& Narrative() { return f[72]; }
  std::string& ExtraModifiers() { return f[84]; }
  std::string& ClaimFrequency() { return f[98]; }
  std::string& SuppressNarrativeFlag() { return f[128]; }

  // Empties every member in place: the strings keep their storage for the
  // next charge.
  void clear() {
    clear_fields();
    for (std::string* m : {&ExtraModifier1, &ExtraModifier2, &ExtraModifier3, &Code63Tail, &KeyItem3,
                           &DiagVersion, &DiagExtraIcd10})
      m->clear();
    for (auto& d : DiagCode) d.clear();
    for (auto& d : DiagCompanion) d.clear();
  }
};

struct AmbulanceRecord : Fields<36> {
  void clear() { clear_fields(); }
};
struct ChiropractorRecord : Fields<18> {
  void clear() { clear_fields(); }
};
struct SProviderRecord : Fields<46> {
  void clear() { clear_fields(); }
};
struct OProviderRecord : Fields<56> {
  void clear() { clear_fields(); }
};
struct ReferralRecord : Fields<54> {
  void clear() { clear_fields(); }
};
struct OReferralRecord : Fields<56> {
  void clear() { clear_fields(); }
};
struct FacilityRecord : Fields<31> {
  void clear() { clear_fields(); }
};
struct OInsuranceRecord : Fields<89> {
  void clear() { clear_fields(); }
};

// The top-level records in force: one set for "This" (being received) and
// one for "Last" (the claim being built).
struct TopRecords {
  PracticeRecord practice;
  SubmitterRecord submitter;
  BProviderRecord bprovider;
  InsuranceRecord insurance;
  CalcPrefRecord calcpref;
  BreakPrefRecord breakpref;
  PatientRecord patient;
  SubscriberRecord subscriber;
  std::array<ExtDataRecord, 5> ext;  // "5010", "5012", "5014", "5016", "5018"
};

// One charge and the records attached to it.
struct ChargeGroup {
  ChargeRecord charge;
  // "6020", "6022", "6024", "6026", "6028", "6010", "6012", "6014", "6016", "6018"
  std::array<ExtDataRecord, 10> ext;
  AmbulanceRecord ambulance;
  ChiropractorRecord chiropractor;
  SProviderRecord sprovider;
  OProviderRecord oprovider;
  ReferralRecord referral;
  OReferralRecord oreferral;
  FacilityRecord facility;
  std::array<OInsuranceRecord, 4> oins;
  CCFormInfoArray forms;
  // CMS-849 narrative parts past the third, which the form cannot carry
  // (";"-separated), kept so that the claim's warning can name them.
  std::string form_text_dropped;
};

}  // namespace klv
