// TEMPORARY: loop 2440 writes nothing until the custom-form writer is merged.
// Delete this file when the branch takes DumpTheChargeCustomFormInfo from main.
#include "x12/x12.h"

namespace klv {

std::int16_t DumpTheChargeCustomFormInfo(RunState&) { return 0; }

}  // namespace klv
