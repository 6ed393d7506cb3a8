// The header loops of a transaction set, written by SetUpBATCH after ST and
// BHT: 1000A submitter name and contact, 1000B receiver name, 2000A billing
// provider level with its specialty, 2010AA billing provider name, address
// and tax id, and 2010AB pay-to address.
//
// Who bills is chosen per transaction set from the billing-provider option of
// the calculation preferences: even means the practice (an organization), odd
// the separate billing provider (a person). The choice is kept in
// s.x12.billing for the claim-level loops. Values come from the Last top
// records, the ones in force for the claim being written.
#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/frame.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

// Submitter fields.
constexpr std::size_t kSubmitterName = 1, kSenderId = 2, kContactName = 3, kReceiverName = 4,
                      kReceiverId = 6, kContactAreaCode = 11, kContactPhone = 12;

// Practice fields.
constexpr std::size_t kPracName = 2, kPracAddress1 = 3, kPracIds = 8, kPracTaxId = 13,
                      kPracNpi = 24, kPracCountry = 25, kPracPayTo = 27, kPracPayToCountry = 32;

// BProvider fields.
constexpr std::size_t kProvFirst = 2, kProvLast = 3, kProvMiddle = 4, kProvSuffix = 5, kProvSsn = 7,
                      kProvAddress1 = 10, kProvIds = 15, kProvEin = 24, kProvNpi = 27,
                      kProvTaxonomy = 33, kProvCountry = 35, kProvPayTo = 37, kProvPayToCountry = 42;

// Insurance fields: the practice's and the provider's numbers at the payer,
// and the practice SSN that replaces the tax id.
constexpr std::size_t kInsPracNumber = 17, kInsProvNumber = 18, kInsSsnOverride = 28;

// The pay-to address block: line 1, line 2, city, state, ZIP at first..first+4.
struct PayTo {
  std::string address1, address2, city, state, zip, country;
};

template <typename Record>
PayTo pay_to(const Record& r, std::size_t first, std::size_t country) {
  return {r[first], r[first + 1], r[first + 2], r[first + 3], r[first + 4], r[country]};
}

// N3 of an address, the values made safe but kept as given: line 2 goes in
// whenever the record has one.
std::string n3(const std::string& address1, const std::string& address2) {
  return loops::n3_segment(element(address1), element(address2), !address2.empty());
}

std::int16_t write_pay_to(WriterRun& s) {
  const TopRecords& last = s.records.last_top;
  const bool bprovider = s.x12.billing.uses_bprovider;
  const PayTo p = bprovider ? pay_to(last.bprovider, kProvPayTo, kProvPayToCountry)
                            : pay_to(last.practice, kPracPayTo, kPracPayToCountry);
  // A line 1 of nothing but blanks and bytes no element may carry would
  // leave the loop without its required N3: no pay-to address was given.
  if (trim(element(p.address1)).empty()) return 0;
  // A pay-to address without its city, state or ZIP cannot make the N4 the
  // loop requires; the loop is left out and the host told.
  if (!loops::address_complete(p.address1, p.city, p.state, p.zip, p.country)) {
    const std::string text = "The pay-to address " + trim(element(p.address1)) +
                             " has no complete city, state and ZIP: no pay-to address loop (2010AB)"
                             " sent; payment goes to the billing provider's address";
    write_log_items(s, {"WARNING", text});
    queue_message(s, 1, text);
    return 0;
  }
  if (const std::int16_t rc = write_segment(s, bprovider ? "NM1*87*1" : "NM1*87*2"); rc != 0) return rc;
  if (const std::int16_t rc = write_segment(s, n3(p.address1, p.address2)); rc != 0) return rc;
  // Unlike the billing provider's, the pay-to ZIP has no default.
  return write_segment(s, loops::n4_segment(element(p.city), element(p.state), element(p.zip),
                                            element(p.country)));
}

// The address block (line 1, line 2, city, state, ZIP at address..address+4)
// and the three identifiers (at ids..ids+2) of the record that bills.
template <typename Record>
void take_address_and_ids(BillingProviderSummary& b, const Record& r, std::size_t address,
                          std::size_t ids) {
  b.address1 = r[address];
  b.address2 = r[address + 1];
  b.city = r[address + 2];
  b.state = r[address + 3];
  b.zip = r[address + 4];
  b.id1 = r[ids];
  b.id2 = r[ids + 1];
  b.id3 = r[ids + 2];
}

std::string billing_provider_name(const WriterRun& s) {
  const BillingProviderSummary& b = s.x12.billing;
  const TopRecords& last = s.records.last_top;
  std::string seg;
  std::string npi;
  if (b.uses_bprovider) {
    seg = "NM1*85*1*" + element(b.last_or_org_name, 35) + "*" + element(b.first_name, 25) + "*" +
          element(last.bprovider[kProvMiddle], 1) + "**" + element(last.bprovider[kProvSuffix], 10) +
          "*";
    npi = b.npi;
  } else {
    seg = "NM1*85*2*" + element(b.last_or_org_name, 35) + "*****";
    npi = last.practice[kPracNpi];
  }
  if (!npi.empty()) seg += "XX*" + element(npi);
  return seg;
}

// The country of the record that bills.
const std::string& billing_country(const WriterRun& s) {
  const TopRecords& last = s.records.last_top;
  return s.x12.billing.uses_bprovider ? last.bprovider[kProvCountry] : last.practice[kPracCountry];
}

bool has_tax_id(const BillingProviderSummary& b) {
  return !b.tax_id_qualifier.empty() && !b.tax_id_value.empty();
}

std::int16_t write_billing_name_and_address(WriterRun& s) {
  const BillingProviderSummary& b = s.x12.billing;

  if (const std::int16_t rc = write_segment(s, billing_provider_name(s)); rc != 0) return rc;
  if (const std::int16_t rc = write_segment(s, n3(b.address1, b.address2)); rc != 0) return rc;

  // The billing provider's N4 always carries a ZIP: "00000" when there is none.
  const std::string zip = element(b.zip);
  if (const std::int16_t rc =
          write_segment(s, loops::n4_segment(element(b.city), element(b.state),
                                             zip.empty() ? "00000" : zip,
                                             element(billing_country(s))));
      rc != 0)
    return rc;

  if (has_tax_id(b)) {
    const std::string ref = "REF*" + std::string(b.tax_id_qualifier == "34" ? "SY" : "EI") + "*" +
                            element(b.tax_id_value);
    if (const std::int16_t rc = write_segment(s, ref); rc != 0) return rc;
  }
  return 0;
}

}  // namespace

std::int32_t billing_source_option(const WriterRun& s) {
  const double v = std::nearbyint(val(s.records.last_top.calcpref[6]));
  if (!(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()))
    throw Fault::overflow();
  return static_cast<std::int32_t>(v);
}

BillingProviderSummary MakeBillingSummary(const TopRecords& last, bool uses_bprovider) {
  BillingProviderSummary b;
  b.uses_bprovider = uses_bprovider;
  const InsuranceRecord& ins = last.insurance;
  if (uses_bprovider) {
    const BProviderRecord& p = last.bprovider;
    b.last_or_org_name = p[kProvLast];
    b.first_name = p[kProvFirst];
    take_address_and_ids(b, p, kProvAddress1, kProvIds);
    b.npi = p[kProvNpi];
    b.insurance_provider_number = ins[kInsProvNumber];
    b.tax_id = p[kProvEin].empty() ? p[kProvSsn] : p[kProvEin];
    if (!p[kProvEin].empty()) {
      b.tax_id_qualifier = "24";
      b.tax_id_value = p[kProvEin];
    } else if (!p[kProvSsn].empty()) {
      b.tax_id_qualifier = "34";
      b.tax_id_value = p[kProvSsn];
    }
  } else {
    const PracticeRecord& p = last.practice;
    b.last_or_org_name = p[kPracName];
    take_address_and_ids(b, p, kPracAddress1, kPracIds);
    b.insurance_provider_number = ins[kInsPracNumber];
    b.tax_id = p[kPracTaxId];
    if (!ins[kInsSsnOverride].empty()) {
      b.tax_id_qualifier = "34";
      b.tax_id_value = ins[kInsSsnOverride];
    } else {
      b.tax_id_qualifier = "24";
      b.tax_id_value = p[kPracTaxId];
    }
  }
  return b;
}

std::int16_t WriteSubmitterReceiver(WriterRun& s) {
  const SubmitterRecord& sub = s.records.last_top.submitter;
  const std::string phone = sub[kContactPhone].empty()
                                ? std::string("0000000000")
                                : element(sub[kContactAreaCode] + sub[kContactPhone]);
  const std::string segments[] = {
      "NM1*41*2*" + element(sub[kSubmitterName], 60) + "*****46*" + element(sub[kSenderId]),
      "PER*IC*" + element(sub[kContactName], 60) + "*TE*" + phone,
      "NM1*40*2*" + element(sub[kReceiverName], 35) + "*****46*" + element(sub[kReceiverId]),
  };
  for (const std::string& seg : segments)
    if (const std::int16_t rc = write_segment(s, seg); rc != 0) return rc;
  return 0;
}

std::int16_t WriteBillingProvider(WriterRun& s) {
  s.x12.hl_counter = 1;
  if (const std::int16_t rc = write_segment(s, "HL*1**20*1"); rc != 0) return rc;
  s.x12.parent_hl = 1;

  // PRV03 is mandatory in the segment: without a taxonomy code the
  // (situational) specialty segment is left out rather than sent incomplete.
  const std::string taxonomy = element(s.records.last_top.bprovider[kProvTaxonomy]);
  if (!taxonomy.empty())
    if (const std::int16_t rc = write_segment(s, "PRV*BI*PXC*" + taxonomy); rc != 0) return rc;

  if (const std::int16_t rc = write_billing_name_and_address(s); rc != 0) return rc;
  return write_pay_to(s);
}

void WarnAboutBillingProvider(WriterRun& s) {
  const BillingProviderSummary& b = s.x12.billing;
  if (!has_tax_id(b))
    warn_claim(s,
               "the billing provider has no tax id (EIN or SSN): 2010AA is sent without REF*EI");
  if (loops::foreign_country(element(billing_country(s)))) return;
  const std::string zip = trim(element(b.zip));
  if (zip.empty())
    warn_claim(s, "the billing provider has no ZIP code (00000 sent; ZIP+4 is required in 2010AA)");
  else if (std::count_if(zip.begin(), zip.end(), [](char c) { return c >= '0' && c <= '9'; }) < 9)
    warn_claim(s, "the billing provider's ZIP code " + zip +
                      " has fewer than nine digits (ZIP+4 is required in 2010AA)");
}

}  // namespace klv
