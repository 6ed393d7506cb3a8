// Records of a small batch for the component's end-to-end tests: the
// shared practice to subscriber records of patient A1001, built field by
// field, with "." (the host's empty field) wherever a field is not given.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace klv::test::batch {

using Fields = std::initializer_list<std::pair<std::size_t, std::string>>;

// A record of n fields, "." (the host's empty field) where none is given.
inline std::string rec(std::size_t n, Fields set) {
  std::vector<std::string> f(n, ".");
  for (const auto& [i, v] : set) f[i] = v;
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += (i ? "//" : "") + f[i];
  return out;
}

struct Record {
  std::string type, body;
};

inline Record practice(const std::string& marker = "P") {
  return {"1000", rec(25, {{0, marker}, {1, "SF"}, {2, "SUNRISE FAMILY PRACTICE"}, {3, "100 MAIN ST"},
                           {5, "ATLANTA"}, {6, "GA"}, {7, "303011234"}, {13, "581234567"},
                           {24, "1234567893"}})};
}
inline Record patient(const std::string& account, const std::string& marker = "PT") {
  return {"4000", rec(50, {{0, marker}, {1, account}, {3, "MARY"}, {4, "JONES"}, {8, "04/15/1980"},
                           {10, "F"}, {31, "12 ELM ST"}, {33, "DECATUR"}, {34, "GA"}, {35, "30030"}})};
}
inline Record subscriber(const std::string& member, const std::string& marker = "SB") {
  return {"5000", rec(65, {{0, marker}, {4, member}, {6, "GRP1"}, {10, "1"}, {11, "1"}, {15, "SLF"},
                           {18, "MARY"}, {19, "JONES"}, {23, "04/15/1980"}, {25, "F"},
                           {46, "12 ELM ST"}, {48, "DECATUR"}, {49, "GA"}, {50, "30030"}})};
}
inline Record charge(const std::string& number, const std::string& procedure) {
  return {"6000", rec(140, {{0, "C" + number}, {1, number}, {3, "0"}, {6, procedure}, {22, "1"},
                            {25, "11"}, {42, "1"}, {43, "75.00"}, {53, "01/05/2026"},
                            {55, "01/05/2026"}, {69, "Y"}, {70, "1"}, {129, "J069"}, {130, "1"}})};
}
inline const Record kEndOfCharge{"6990", "."};
inline const Record kShortPatient{"4000", "PT//B2002"};  // refused: its mandatory fields are missing

// Practice to subscriber of patient A1001, then its charge 1 (99213).
inline std::vector<Record> batch_start() {
  return {practice(),
          {"1050", rec(30, {{0, "S"}, {1, "SUNRISE BILLING"}, {2, "SUNRISE01"}, {4, "GEORGIA MEDICAID"},
                            {6, "77034"}, {9, "N"}})},
          {"2000", rec(34, {{0, "B"}, {1, "DRSMITH"}, {2, "JOHN"}, {3, "SMITH"}, {10, "100 MAIN ST"},
                            {12, "ATLANTA"}, {13, "GA"}, {14, "303011234"}, {24, "581234567"},
                            {27, "1987654328"}, {33, "207Q00000X"}})},
          {"3000", rec(33, {{0, "I"}, {1, "GAMCD"}, {2, "GAMCD0"}, {3, "GEORGIA MEDICAID"}, {19, "MCA"}})},
          {"3100", rec(12, {{0, "C"}, {1, "1"}, {6, "0"}, {7, "0"}})},
          {"3101", rec(25, {{0, "K"}})},
          patient("A1001"),
          subscriber("MBR1001"),
          charge("1", "99213"),
          kEndOfCharge};
}

// A record key of 11 fields with the record type in field 10 and the
// interchange control number 110 in field 3.
inline std::string batch_key(const std::string& type) {
  return "K0//K1//K2//110//K4//K5//K6//K7//K8//K9//" + type;
}

// The records as klv837p reads them: key, TAB, body, one per line.
inline std::string batch_file(const std::vector<Record>& records) {
  std::string out;
  for (const Record& r : records) out += batch_key(r.type) + "\t" + r.body + "\n";
  return out;
}

}  // namespace klv::test::batch
