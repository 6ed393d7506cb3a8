// Reference-data state: the database connection and the NPI legacy and
// ICD-10 readiness tables loaded from it.
#pragma once

namespace klv {

struct RefDataState {
  bool gbDBConnectionIsGood = false;
};

}  // namespace klv
