// The charge-level records of ambulance transports ("6050": conditions,
// transport details, pick-up and drop-off locations) and of chiropractic
// treatment ("6060": treatment and x-ray dates, condition).
#include "records/parse_frame.h"

namespace klv {

namespace {

using detail::FieldRun;
using detail::OptionalGroup;

constexpr OptionalGroup kAmbulanceGroups[] = {{22, 22, 21}, {23, 23, 22}, {24, 35, 23}};
constexpr std::size_t kAmbulanceCountries[] = {29, 35};
// The pick-up and drop-off locations (22 to 35) go out as sent.
constexpr FieldRun kAmbulanceCleaned[] = {{2, 13}, {15, 21}};
constexpr detail::RecordKind kAmbulance{.log_name = "ParseAmbulanceRec()",
                                        .caption = " ParseAmbulanceRec() Error: ",
                                        .layout = {.mandatory_last = 21,
                                                   .groups = kAmbulanceGroups,
                                                   .countries = kAmbulanceCountries,
                                                   .cleaned = kAmbulanceCleaned}};

constexpr FieldRun kChiropractorCleaned[] = {{1, 17}};
constexpr detail::RecordKind kChiropractor{
    .log_name = "ParseChiropractorRec()",
    .caption = " ParseChiropractorRec() Error: ",
    .layout = {.mandatory_last = 17, .cleaned = kChiropractorCleaned}};

}  // namespace

std::int16_t ParseAmbulanceRec(RecordsRun& s, const std::string& sRec, AmbulanceRecord& r) {
  return detail::parse_record(s, sRec, r.f, kAmbulance);
}

std::int16_t ParseChiropractorRec(RecordsRun& s, const std::string& sRec, ChiropractorRecord& r) {
  return detail::parse_record(s, sRec, r.f, kChiropractor);
}

}  // namespace klv
