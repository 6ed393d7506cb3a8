// The charge-level records of ambulance transports ("6050": conditions,
// transport details, pick-up and drop-off locations) and of chiropractic
// treatment ("6060": treatment and x-ray dates, condition).
#include "records/parse_frame.h"

namespace klv {

namespace {

using detail::FieldRun;
using detail::OptionalGroup;
using detail::RecordLayout;

constexpr OptionalGroup kAmbulanceGroups[] = {{22, 22, 21}, {23, 23, 22}, {24, 35, 23}};
constexpr std::size_t kAmbulanceCountries[] = {29, 35};
// The pick-up and drop-off locations (22 to 35) go out as sent.
constexpr FieldRun kAmbulanceCleaned[] = {{2, 13}, {15, 21}};
constexpr RecordLayout kAmbulance{.mandatory_last = 21,
                                  .groups = kAmbulanceGroups,
                                  .countries = kAmbulanceCountries,
                                  .cleaned = kAmbulanceCleaned};

constexpr FieldRun kChiropractorCleaned[] = {{1, 17}};
constexpr RecordLayout kChiropractor{.mandatory_last = 17, .cleaned = kChiropractorCleaned};

}  // namespace

std::int16_t ParseAmbulanceRec(RunState& s, const std::string& sRec, AmbulanceRecord& r) {
  return detail::run_parser(s, " ParseAmbulanceRec() Error: ", [&]() -> std::int16_t {
    WriteToLog(s, "ParseAmbulanceRec()");
    detail::read_record(s, detail::RecordFields(sRec), r.f, kAmbulance);
    detail::DealWithPunctuation(r.f, kAmbulance.cleaned);
    return 0;
  });
}

std::int16_t ParseChiropractorRec(RunState& s, const std::string& sRec, ChiropractorRecord& r) {
  return detail::run_parser(s, " ParseChiropractorRec() Error: ", [&]() -> std::int16_t {
    WriteToLog(s, "ParseChiropractorRec()");
    detail::read_record(s, detail::RecordFields(sRec), r.f, kChiropractor);
    detail::DealWithPunctuation(r.f, kChiropractor.cleaned);
    return 0;
  });
}

}  // namespace klv
