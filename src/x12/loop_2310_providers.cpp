// The claim-level provider loops that close loop 2300: 2310A referring
// provider, 2310B rendering provider, 2310C service facility, 2310D
// supervising provider, 2310E and 2310F ambulance pick-up and drop-off.
#include "component/component.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

using loops::clean;
using loops::clean_cut;
using loops::SegmentRun;

// "*XX*" and the NPI as NM108 and NM109; empty when there is no NPI.
std::string npi_pair(const std::string& npi) {
  const std::string v = trim(clean(npi));
  return v.empty() ? std::string() : "*XX*" + v;
}

void put_legacy_ref(SegmentRun& run, const RunState& s, std::string_view qualifier,
                    const std::string& id) {
  if (s.ref.legacy_ids_suppressed) return;
  const std::string v = trim(clean(id));
  if (!v.empty()) run.put("REF*" + std::string(qualifier) + "*" + v);
}

void put_referring(SegmentRun& run, RunState& s) {
  const ReferralRecord& r = s.records.last_group().referral;
  if (r[0].empty()) return;
  std::string nm1 = "NM1*DN*";
  if (r[7] == "1")
    nm1 += "1*" + clean_cut(r[4], 35) + "*" + clean_cut(r[3], 25) + "*" + clean_cut(r[5], 1) + "*";
  else
    nm1 += "2*" + clean_cut(r[4], 35) + "***";
  const std::string npi = trim(clean(r[39]));
  const std::string ein = trim(clean(r[29]));
  const std::string ssn = trim(clean(r[8]));
  if (!npi.empty())
    nm1 += "**XX*" + npi;
  else if (!ein.empty())
    nm1 += "**24*" + ein;
  else if (!ssn.empty())
    nm1 += "**34*" + ssn;
  run.put(nm1);
  put_legacy_ref(run, s, "G2", r[2]);
}

// The rendering provider as the loop sends it.
struct Rendering {
  std::string last, first, middle, suffix, npi, taxonomy, provider_number;
};

void put_rendering(SegmentRun& run, RunState& s) {
  const std::string& option = s.records.last_top.calcpref[7];
  if (option == "0") return;
  const bool bprovider_bills = static_cast<long long>(val(s.records.last_top.calcpref[6])) % 2 != 0;
  const SProviderRecord& sp = s.records.last_group().sprovider;
  const BProviderRecord& bp = s.records.last_top.bprovider;
  const bool use_sprovider = option == "2" && !sp[0].empty();
  if (bprovider_bills && !use_sprovider) return;  // the billing provider renders itself

  const Rendering r = use_sprovider
                          ? Rendering{sp[4], sp[3], sp[5], sp[6], sp[34], sp[33], sp[2]}
                          : Rendering{bp[3], bp[2], bp[4], bp[5], bp[27], bp[33],
                                      s.records.last_top.insurance[18]};
  const std::string npi = npi_pair(r.npi);
  const std::string& bprovider_npi = bp[27];
  if (!bprovider_npi.empty() && !npi.empty() && bprovider_npi == s.records.last_top.practice[24])
    return;

  run.put("NM1*82*1*" + clean_cut(r.last, 35) + "*" + clean_cut(r.first, 25) + "*" +
          clean_cut(r.middle, 1) + "**" + clean_cut(r.suffix, 10) + npi);
  const std::string taxonomy = trim(clean(r.taxonomy));
  if (!taxonomy.empty()) run.put("PRV*PE*PXC*" + taxonomy);
  put_legacy_ref(run, s, "G2", r.provider_number);
}

void put_facility(SegmentRun& run, RunState& s) {
  const FacilityRecord& f = s.records.last_group().facility;
  if (f[0].empty() || s.claims.mClaim.place_of_service == "12") return;
  if (f[4] == s.x12.billing.address1) {
    WriteToLog(s, "Not printing Facility because address 1 is same as NM1*85's");
    return;
  }
  const std::string npi = trim(clean(f[18]));
  run.put("NM1*77*2*" + clean_cut(f[3], 35) + (npi.empty() ? "" : "*****XX*" + npi));
  if (!trim(clean(f[4])).empty()) {
    loops::put_n3(run, f[4], f[5], 0);
    loops::put_n4(run, f[6], f[7], f[8], f[19]);
  }
}

void put_supervising(SegmentRun& run, RunState& s) {
  const OProviderRecord& o = s.records.last_group().oprovider;
  if (o[0].empty() || o[23] != "SPR") return;
  run.put("NM1*DQ*1*" + clean_cut(o[4], 35) + "*" + clean_cut(o[3], 25) + "*" +
          clean_cut(o[5], 1) + "**" + trim(clean(o[6])) + npi_pair(o[41]));
  put_legacy_ref(run, s, "1G", o[2]);
}

void put_ambulance_locations(SegmentRun& run, RunState& s) {
  const AmbulanceRecord& a = s.records.last_group().ambulance;
  if (a[0].empty()) return;
  if (!a[1].empty()) {
    run.put("NM1*PW*2");
    loops::put_n3(run, a[25], a[26], 50);
    loops::put_n4(run, a[27], a[28], a[22], a[29]);
  }
  const std::string drop_off = clean_cut(a[30], 60);
  if (!drop_off.empty()) {
    run.put("NM1*45*2*" + drop_off);
    loops::put_n3(run, a[31], a[32], 50);
    loops::put_n4(run, a[33], a[34], a[23], a[35]);
  }
}

}  // namespace

std::int16_t WriteClaimProviderLoops(RunState& s) {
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
