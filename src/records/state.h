// The two generations of input records: This (being received) and Last (the
// charge most recently completed and the top records of the claim being
// built), with the "followed" values carried between them.
#pragma once

#include <string>

#include "records/record_types.h"

namespace klv {

struct RecordState {
  TopRecords this_top;
  TopRecords last_top;
  ChargeGroup this_group;  // g_ThisGroup
  ChargeGroup last_group;  // g_LastGroup

  std::string gsThisFollowed;
  bool gbThisFollowed = false;
  std::string gsLastFollowed;
  bool gbLastFollowed = false;
};

}  // namespace klv
