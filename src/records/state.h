// The two generations of input records: This (being received) and Last (the
// charge most recently completed and the top records of the claim being
// built), with the "followed" values carried between them.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "records/record_types.h"

namespace klv {

struct RecordState {
  TopRecords this_top;
  TopRecords last_top;

  ChargeGroup& this_group() { return *this_group_; }  // g_ThisGroup
  const ChargeGroup& this_group() const { return *this_group_; }
  ChargeGroup& last_group() { return *last_group_; }  // g_LastGroup
  const ChargeGroup& last_group() const { return *last_group_; }
  // The This group becomes the Last group and the old Last group's storage
  // is reused for the next charge: no record is copied.
  void swap_groups() noexcept { std::swap(this_group_, last_group_); }

  std::string gsThisFollowed;
  bool gbThisFollowed = false;
  std::string gsLastFollowed;
  bool gbLastFollowed = false;

 private:
  std::unique_ptr<ChargeGroup> this_group_ = std::make_unique<ChargeGroup>();
  std::unique_ptr<ChargeGroup> last_group_ = std::make_unique<ChargeGroup>();
};

}  // namespace klv
