// Writes a realistic batch of N charges for klv837p: one practice, its
// submitter, billing provider, insurance and preferences, then patients with
// claims of 1 to 60 charges, some with a secondary payer's other insurance,
// drug codes in the narrative or a drug list, and extended data.
//
//   gen_batch N [SEED] > batch.txt
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// The state must never become zero, since xorshift maps zero to zero. Without a seed, this fixed
// start gives the same batch on every run.
std::uint64_t rng_state = 88172645463325252ULL;
std::uint64_t next_random() {  // xorshift64: the same batch for the same seed
  rng_state ^= rng_state << 13;
  rng_state ^= rng_state >> 7;
  rng_state ^= rng_state << 17;
  return rng_state;
}
// Inclusive on both ends: pick(1, 60) is 1 + r % 60, a value from 1 to 60.
int pick(int lo, int hi) { return lo + static_cast<int>(next_random() % static_cast<std::uint64_t>(hi - lo + 1)); }

// A record of n fields joined by "//"; unset fields are the host's "." placeholder.
std::string rec(std::size_t n, std::initializer_list<std::pair<std::size_t, std::string>> set) {
  // Every index in `set` must be below n, since f[i] is not bounds-checked. A later pair for the
  // same index wins. For example, rec(3, {{1, "X"}}) gives ".//X//.".
  std::vector<std::string> f(n, ".");
  for (const auto& [i, v] : set) f[i] = v;
  std::string r;
  for (std::size_t i = 0; i < n; ++i) {
    if (i) r += "//";
    r += f[i];
  }
  return r;
}

// Counts every emitted record from 1 and fills key field 1. The type lands in key field 10, where
// the batch reader looks for it.
long control = 0;
void emit(const char* type, const std::string& body) {
  ++control;
  std::printf("B//%ld//0//4711//0//0//0//0//0//0//%s\t%s\n", control, type, body.c_str());
}

// Zero-pads to two digits for dates and cents: 7 gives "07", 12 gives "12".
std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_batch N [SEED]\n");
    return 2;
  }
  // A non-number gives 0 charges, which leaves only the practice-level records.
  const long charges = std::atol(argv[1]);
  // The multiplication spreads a small seed over all 64 bits before it is mixed into the state.
  if (argc > 2) rng_state ^= std::strtoull(argv[2], nullptr, 10) * 0x9E3779B97F4A7C15ULL;

  // The practice, submitter, billing provider, insurance and preference records come once, before
  // any patient.
  emit("1000", rec(44, {{0, "P"}, {1, "SF"}, {2, "SUNRISE FAMILY PRACTICE"}, {3, "100 MAIN ST"},
                        {5, "ATLANTA"}, {6, "GA"}, {7, "303011234"}, {13, "581234567"},
                        {24, "1234567893"}, {25, "USA"}}));
  emit("1050", rec(35, {{0, "S"}, {1, "SUNRISE BILLING"}, {2, "SUNRISE01"}, {3, "JANE DOE"},
                        {4, "GEORGIA MEDICAID"}, {6, "77034"}, {9, "N"}, {11, "404"},
                        {12, "5550100"}}));
  emit("2000", rec(54, {{0, "B"}, {1, "DRSMITH"}, {2, "JOHN"}, {3, "SMITH"}, {8, "M"}, {9, "MALE"},
                        {10, "100 MAIN ST"}, {12, "ATLANTA"}, {13, "GA"}, {14, "30301"},
                        {24, "581234567"}, {27, "1987654328"}, {33, "207Q00000X"}}));
  emit("3000", rec(68, {{0, "I"}, {1, "GAMCD"}, {2, "GAMCD0"}, {3, "GEORGIA MEDICAID"},
                        {4, "PO BOX 1000"}, {6, "TUCKER"}, {17, "000123456A"}, {18, "000654321B"},
                        {19, "MCD"}, {25, "11D1234567"}}));
  emit("3100", rec(15, {{0, "C"}, {1, "1"}, {6, "0"}, {7, "0"}, {13, "0"}}));
  emit("3101", rec(25, {{0, "K"}}));

  long written = 0;
  int patient = 0;
  // The inner loop also stops at `charges`, so the last claim may be cut short. With N = 10 and a
  // drawn claim size of 25, the batch holds a single claim of 10 charges.
  while (written < charges) {
    ++patient;
    const std::string account = "A" + std::to_string(100000 + patient);
    // One patient in four is a dependent, with the relationship SON; the rest are SLF.
    const bool dependent = pick(0, 3) == 0;
    emit("4000", rec(53, {{0, "PT"}, {1, account}, {3, "PAT" + std::to_string(patient % 997)},
                          {4, "LAST" + std::to_string(patient % 991)}, {8, "04/15/1980"},
                          {10, pick(0, 1) ? "F" : "M"}, {31, "12 ELM ST"}, {33, "DECATUR"},
                          {34, "GA"}, {35, "30030"}}));
    emit("5000", rec(67, {{0, "SB"}, {4, "MBR" + std::to_string(patient)}, {6, "GRP1"}, {10, "1"},
                          {11, "1"}, {15, dependent ? "SON" : "SLF"}, {18, "SUB"},
                          {19, "HOLDER" + std::to_string(patient % 983)}, {23, "02/01/1975"},
                          {25, "F"}, {46, "12 ELM ST"}, {48, "DECATUR"}, {49, "GA"}, {50, "30030"}}));
    // One claim in five has a secondary payer. Each of its charges then carries field 70 "2" and a
    // 6310 record.
    const bool secondary = pick(0, 4) == 0;
    const int claim_charges = pick(1, 60);
    for (int c = 0; c < claim_charges && written < charges; ++c, ++written) {
      const int day = pick(1, 28);
      const std::string date = "01/" + two(day) + "/2026";
      // A value of 0 (one charge in ten) puts the drug code in the narrative. A value of 1 adds a
      // 6022 drug-list record instead.
      const int drug = pick(0, 9);
      std::string narrative = drug == 0 ? "INJ NDC 00002143380 2 ML" : ".";
      // The amount is built from two picks: 135 and 7 give "135.07".
      emit("6000", rec(150, {{0, "C" + std::to_string(written)}, {1, std::to_string(written % 60000)},
                             {3, std::to_string(c % 36)}, {6, pick(0, 1) ? "99213" : "J1100"},
                             {13, pick(0, 3) ? "." : "25"}, {22, "1"}, {25, "11"},
                             {42, std::to_string(pick(1, 3))},
                             {43, std::to_string(pick(20, 400)) + "." + two(pick(0, 99))},
                             {53, date}, {55, date}, {69, "Y"}, {70, secondary ? "2" : "1"},
                             {71, pick(0, 5) ? "." : "EPSDT"}, {72, narrative},
                             {129, "J0" + std::to_string(pick(0, 3))}, {130, "1"},
                             {131, pick(0, 1) ? "E119" : "."}, {132, "2"}}));
      if (drug == 1)
        emit("6022", "X//20010//00002143380-12.50-2-UN-RX" + std::to_string(written % 1000));
      if (secondary)
        emit("6310", rec(89, {{0, "O"}, {2, "BCBS1"}, {3, "BLUE CROSS"}, {4, "XYZ" + std::to_string(patient)},
                              {10, "1"}, {11, "1"}, {14, "SLF"}, {17, "SUB"}, {18, "HOLDER"},
                              {21, "50"}, {22, "40"}, {26, "F"}, {52, "BCS"},
                              {75, date}, {76, "CO|45|10|0|PR|2|5|0"}}));
      // A 6990 record closes every charge.
      emit("6990", ".");
    }
  }
  // The picks run in a fixed order, so adding a pick shifts every later value drawn for the same
  // seed.
  return 0;
}
