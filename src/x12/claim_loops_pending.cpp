// Claim loops not built yet: nothing is written for them.
#include "x12/x12.h"

namespace klv {

std::int16_t WriteSubscriber(RunState&) { return 0; }
std::int16_t WriteSubscriberName(RunState&) { return 0; }
std::int16_t WritePayer(RunState&) { return 0; }
std::int16_t WritePatient(RunState&) { return 0; }
std::int16_t WriteClaimHeader(RunState&) { return 0; }
std::int16_t WriteOtherInsurances(RunState&) { return 0; }
void Write_Detail_Records(RunState&, std::int16_t, std::int16_t& status) { status = 0; }

}  // namespace klv

namespace klv {
std::int16_t Do_SV1_Record(RunState&, std::int16_t) { return 0; }
}  // namespace klv
