// The claim-level provider loops that close loop 2300: 2310A referring
// provider, 2310B rendering provider, 2310C service facility, 2310D
// supervising provider, 2310E and 2310F ambulance pick-up and drop-off.
#include "frame/frame.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

using loops::SegmentRun;

// A provider's legacy id at the payer, unless legacy ids are suppressed.
void put_legacy_ref(SegmentRun& run, const WriterRun& s, std::string_view qualifier,
                    const std::string& id) {
  if (!s.ref.legacy_ids_suppressed) loops::put_ref(run, qualifier, id);
}

// 2310A names a person only (NM102 "1") and identifies the referring
// provider by NPI alone: a referral from an organization is left out, and an
// EIN or SSN is never sent in its place.
void put_referring(SegmentRun& run, WriterRun& s) {
  if (!run.ok()) return;  // nothing more after a failed write
  const ReferralRecord& r = s.records.last_group().referral;
  if (r[0].empty()) return;
  if (r[7] != "1") {
    const std::string type = trim(element(r[7]));
    warn_claim(s, "the referral from " + trim(element(r[4])) + " is not from a person (" +
                      (type.empty() ? std::string("no entity type") : "entity type " + type) +
                      "): no referring provider loop (2310A) sent");
    return;
  }
  const std::string npi = loops::id_pair("XX", r[39]);
  if (npi.empty() && !(trim(r[29]).empty() && trim(r[8]).empty()))
    warn_claim(s, "the referring provider " + trim(element(r[4])) +
                      " has no NPI: sent without an identifier (the EIN or SSN is not sent)");
  run.put("NM1*DN*1*" + element(r[4], 35) + "*" + element(r[3], 25) + "*" + element(r[5], 1) +
          "**" + npi);
  put_legacy_ref(run, s, "G2", r[2]);
}

// The rendering provider as the loop sends it.
struct Rendering {
  std::string last, first, middle, suffix, npi, taxonomy, provider_number;
};

void put_rendering(SegmentRun& run, WriterRun& s) {
  const std::string& option = s.records.last_top.calcpref[7];
  if (option == "0") return;
  // The same reading of the billing-provider option as the transaction header.
  const bool bprovider_bills = billing_source_option(s) % 2 != 0;
  const SProviderRecord& sp = s.records.last_group().sprovider;
  const BProviderRecord& bp = s.records.last_top.bprovider;
  const bool use_sprovider = option == "2" && !sp[0].empty();
  if (bprovider_bills && !use_sprovider) return;  // the billing provider renders itself

  const Rendering r = use_sprovider
                          ? Rendering{sp[4], sp[3], sp[5], sp[6], sp[34], sp[33], sp[2]}
                          : Rendering{bp[3], bp[2], bp[4], bp[5], bp[27], bp[33],
                                      s.records.last_top.insurance[18]};
  const std::string npi = loops::id_pair("XX", r.npi);
  const std::string& bprovider_npi = bp[27];
  if (!bprovider_npi.empty() && !npi.empty() && bprovider_npi == s.records.last_top.practice[24])
    return;

  run.put("NM1*82*1*" + element(r.last, 35) + "*" + element(r.first, 25) + "*" +
          element(r.middle, 1) + "**" + element(r.suffix, 10) + npi);
  const std::string taxonomy = trim(element(r.taxonomy));
  if (!taxonomy.empty()) run.put("PRV*PE*PXC*" + taxonomy);
  put_legacy_ref(run, s, "G2", r.provider_number);
}

void put_facility(SegmentRun& run, WriterRun& s) {
  if (!run.ok()) return;  // nothing more after a failed write
  const FacilityRecord& f = s.records.last_group().facility;
  if (f[0].empty() || s.claims.mClaim.place_of_service == "12") return;
  if (f[4] == s.x12.billing.address1) {
    WriteToLog(s, "Not printing Facility because address 1 is same as NM1*85's");
    return;
  }
  if (!loops::address_complete(f[4], f[6], f[7], f[8], f[19])) {
    warn_claim(s, "the service facility " + trim(element(f[3])) +
                      " has no complete address (street, city, state, ZIP): no service facility "
                      "loop (2310C) sent");
    return;
  }
  run.put("NM1*77*2*" + element(f[3], 35) + "****" + loops::id_pair("XX", f[18]));
  loops::put_address(run, f[4], f[5], 0, f[6], f[7], f[8], f[19]);
}

void put_supervising(SegmentRun& run, WriterRun& s) {
  const OProviderRecord& o = s.records.last_group().oprovider;
  if (o[0].empty() || o[23] != "SPR") return;
  run.put("NM1*DQ*1*" + element(o[4], 35) + "*" + element(o[3], 25) + "*" + element(o[5], 1) +
          "**" + trim(element(o[6])) + loops::id_pair("XX", o[41]));
  put_legacy_ref(run, s, "1G", o[2]);
}

// An ambulance location whose address cannot be written completely (its N3
// and N4 are required) is left out, and the host is told.
bool ambulance_address_complete(WriterRun& s, const AmbulanceRecord& a, std::size_t line1,
                                std::size_t zip, std::string_view what) {
  if (loops::address_complete(a[line1], a[line1 + 2], a[line1 + 3], a[zip], a[line1 + 4]))
    return true;
  warn_claim(s, "the ambulance " + std::string(what) +
                    " has no complete address (street, city, state, ZIP): not sent");
  return false;
}

void put_ambulance_locations(SegmentRun& run, WriterRun& s) {
  if (!run.ok()) return;  // nothing more after a failed write
  const AmbulanceRecord& a = s.records.last_group().ambulance;
  if (a[0].empty()) return;
  // The pick-up location goes out, without a name, when field 1 is set; the
  // drop-off location under its name.
  if (!a[1].empty() && ambulance_address_complete(s, a, 25, 22, "pick-up location (2310E)")) {
    run.put("NM1*PW*2");
    loops::put_n3(run, a[25], a[26], 50);
    loops::put_n4(run, a[27], a[28], a[22], a[29]);
  }
  if (!element(a[30], 60).empty() &&
      ambulance_address_complete(s, a, 31, 23, "drop-off location (2310F)"))
    loops::put_ambulance_location(run, a, "45", 30, 23);
}

}  // namespace

std::int16_t WriteClaimProviderLoops(WriterRun& s) {
  try {
    SegmentRun run(s);
    put_referring(run, s);
    put_rendering(run, s);
    put_facility(run, s);
    put_supervising(run, s);
    put_ambulance_locations(run, s);
    return run.result();
  } catch (const std::exception& e) {
    return queue_fault(s, " WriteClaimProviderLoops() Error: ", e);
  }
}

}  // namespace klv
