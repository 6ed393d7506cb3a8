// Service lines not built yet.
#include "x12/x12.h"

namespace klv {

std::int16_t Do_SV1_Record(RunState&, std::int16_t) { return 0; }

}  // namespace klv
