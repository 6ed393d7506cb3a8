// Record kinds whose parsers are not built yet: accepted, nothing parsed.
#include "records/records.h"

namespace klv {

// Every stub ignores its arguments and returns 0, the parsers' "done" code. A caller therefore
// sees success while the record keeps whatever it held before; nothing is cleared.
std::int16_t ParsePracticeRec(RunState&, const std::string&, PracticeRecord&) { return 0; }
std::int16_t ParseSubmitterRec(RunState&, const std::string&, SubmitterRecord&) { return 0; }
std::int16_t ParseBProviderRec(RunState&, const std::string&, BProviderRecord&) { return 0; }
// flag is left untouched as well.
std::int16_t ParseInsuranceRec(RunState&, const std::string&, InsuranceRecord&, bool&) { return 0; }
std::int16_t ParseCalcPrefRec(RunState&, const std::string&, CalcPrefRecord&) { return 0; }
std::int16_t ParseBreakPrefRec(RunState&, const std::string&, BreakPrefRecord&) { return 0; }
std::int16_t ParsePatientRec(RunState&, const std::string&, PatientRecord&) { return 0; }
std::int16_t ParseSubscriberRec(RunState&, const std::string&, SubscriberRecord&) { return 0; }
std::int16_t ParseExtDataRec(RunState&, const std::string&, ExtDataRecord&) { return 0; }
std::int16_t ParseChargeRec(RunState&, const std::string&, ChargeRecord&) { return 0; }
std::int16_t ParseAmbulanceRec(RunState&, const std::string&, AmbulanceRecord&) { return 0; }
std::int16_t ParseChiropractorRec(RunState&, const std::string&, ChiropractorRecord&) { return 0; }
// These take RunState&, not the RecordsRun& of records.h and parse_providers.cpp, so they are
// separate overloads. Each call binds to whichever matches its argument's type best.
std::int16_t ParseSProviderRec(RunState&, const std::string&, SProviderRecord&) { return 0; }
std::int16_t ParseOProviderRec(RunState&, const std::string&, OProviderRecord&) { return 0; }
std::int16_t ParseReferralRec(RunState&, const std::string&, ReferralRecord&) { return 0; }
std::int16_t ParseOReferralRec(RunState&, const std::string&, OReferralRecord&) { return 0; }
std::int16_t ParseFacilityRec(RunState&, const std::string&, FacilityRecord&) { return 0; }
std::int16_t ParseOInsuranceRec(RunState&, const std::string&, OInsuranceRecord&, bool&) { return 0; }

}  // namespace klv
