// The writer's state: envelope control numbers, the transaction segment
// counter, hierarchical-level numbers and the billing-provider summary of the
// open transaction set.
#pragma once

#include <cstdint>
#include <string>

namespace klv {

// Who bills in the open transaction set, as SetUpBATCH chose it.
struct BillingProviderSummary {
  bool uses_bprovider = false;
  std::string last_or_org_name;
  std::string first_name;
  std::string address1;
  std::string address2;
  std::string city;
  std::string state;
  std::string zip;
  std::string npi;
  std::string insurance_provider_number;
  std::string tax_id;
  std::string id1, id2, id3;  // further identifiers carried for later loops
  std::string tax_id_qualifier;
  std::string tax_id_value;
};

struct WriterState {
  std::int16_t interchange_control_number = 0;  // key field 3 of the first record
  bool interchange_written = false;             // ISA is written once per run
  std::string run_date;                         // "yyyymmdd", taken when ISA is built
  std::string run_time;                         // "Hhmm"
  std::int32_t group_sequence = 0;              // groups opened in the interchange
  std::int32_t set_sequence = 0;                // sets opened in the current group
  std::int32_t claims_in_set = 0;
  std::int16_t service_line_count = 0;          // service lines of the current claim
  std::int32_t segment_count = 0;               // ST to SE of the open set
  std::int32_t hl_counter = 0;
  std::int32_t parent_hl = 0;
  std::int32_t subscriber_hl = 0;
  bool zero_suppression = true;                 // the amount rule of WriteASCIIOUT
  bool claim_closed = true;
  std::string billing_source_option;            // CalcPref field 6 as logged with ST
  BillingProviderSummary billing;
};

}  // namespace klv
