// Reference-data state: the database connection and the NPI legacy and
// ICD-10 readiness tables loaded from it.
#pragma once

namespace klv {

struct RefDataState {
  bool gbDBConnectionIsGood = false;
  // Set per claim by the NPI legacy lookup: legacy (non-NPI) provider ids are
  // no longer sent (no REF*G2, no REF*1G).
  bool legacy_ids_suppressed = true;
};

}  // namespace klv
