// The 837 Professional (005010X222A1) as the checker reads it: every loop
// with its segments in the guide's order, every segment with its usage,
// maximum use and syntax notes, every element with its usage, data type,
// length and codes. Each loop is defined once; loop 2300 is placed under both
// 2000B (situational) and 2000C (required).
//
// Reading the table: seg(id, name, usage, max use, syntax notes, elements);
// el(position, name, usage, type, min, max, codes); comp(position, name,
// usage, components); place(loop, usage, repeat). Usage R required, S
// situational; an element position the table leaves out is not used. A
// repeat or maximum use of 0 means no limit. Codes are the guide's code list,
// "ext:NAME" an external list (code_lists.cpp).
//
// Two places follow the 005010 standard where the outline shows an older
// form: ISA11 is the repetition separator, and ST03 carries the
// implementation convention 005010X222A1.
#include "check/guide.h"

namespace klv::check::detail {
namespace {

// LOOP 1000A Submitter Name
const Loop& loop_1000A() {
  // The function-local static is built on the first call, which comes from loop_transaction_set's
  // initializer. Later calls return the same object, so the address place() stores stays valid for
  // the whole run. seg parses "P0809 C1110" into {P, {8, 9}} and {C, {11, 10}}. NM101 ({"41"}) and
  // NM102 ({"1", "2"}) are required coded ID elements in positions 1 to 3, so both become
  // qualifiers. NM103 is AN and does not qualify. last_position comes out as 9.
  static const Loop loop{"1000A", "Submitter Name", {
      seg("NM1", "Submitter Name", R, 1, "P0809 C1110", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "41"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1 2"),
          el(3, "Submitter Last or Organization Name", R, AN, 1, 60),
          el(4, "Submitter First Name", S, AN, 1, 35),
          el(5, "Submitter Middle Name", S, AN, 1, 25),
          el(8, "Identification Code Qualifier", R, ID, 1, 2, "46"),
          el(9, "Submitter Identifier", R, AN, 2, 80),
      }),
      seg("PER", "Submitter EDI Contact Information", R, 2, "P0304 P0506 P0708", {
          el(1, "Contact Function Code", R, ID, 2, 2, "IC"),
          el(2, "Submitter Contact Name", S, AN, 1, 60),
          el(3, "Communication Number Qualifier", R, ID, 2, 2, "ED EM FX TE"),
          el(4, "Communication Number", R, AN, 1, 256),
          el(5, "Communication Number Qualifier", S, ID, 2, 2, "ED EM EX FX TE"),
          el(6, "Communication Number", S, AN, 1, 256),
          el(7, "Communication Number Qualifier", S, ID, 2, 2, "ED EM EX FX TE"),
          el(8, "Communication Number", S, AN, 1, 256),
      }),
  }};
  // The caller gets a reference to the static itself, never a copy. The transaction set places it
  // as required with repeat 1, ahead of 1000B.
  return loop;
}

// LOOP 1000B Receiver Name
const Loop& loop_1000B() {
  // NM101 carries {"40"} where 1000A has {"41"}. NM102's {"2"} also lies inside 1000A's {"1",
  // "2"}, so of the two qualifiers only NM101 separates this NM1 from the submitter's. With no
  // NM104 to NM107 listed, last_position is again 9.
  static const Loop loop{"1000B", "Receiver Name", {
      seg("NM1", "Receiver Name", R, 1, "P0809 C1110", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "40"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "2"),
          el(3, "Receiver Name", R, AN, 1, 60),
          el(8, "Identification Code Qualifier", R, ID, 1, 2, "46"),
          el(9, "Receiver Primary Identifier", R, AN, 2, 80),
      }),
  }};
  // Same static reference as the other loops. This loop has a single child, the NM1 that also
  // opens it, and is placed as required with repeat 1.
  return loop;
}

// LOOP 2010AA Billing Provider Name
const Loop& loop_2010AA() {
  // The two REF definitions share an id, so their qualifier lists must tell them apart: REF01
  // takes {"EI", "SY"} in the first and {"0B", "1G"} in the second, with no code in common.
  // "E0207" becomes {E, {2, 7}}, at most one of N402 and N407. "C0605" makes N406 depend on N405.
  // N402 is written without codes here, so its Element.codes stays empty, while N404 loads the
  // "country" list through external_codes.
  static const Loop loop{"2010AA", "Billing Provider Name", {
      seg("NM1", "Billing Provider Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "85"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1 2"),
          el(3, "Billing Provider Last or Organizational Name", R, AN, 1, 60),
          el(4, "Billing Provider First Name", S, AN, 1, 35),
          el(5, "Billing Provider Middle Name or Initial", S, AN, 1, 25),
          el(7, "Billing Provider Name Suffix", S, AN, 1, 10),
          el(8, "Identification Code Qualifier", S, ID, 1, 2, "XX"),
          el(9, "Billing Provider Identifier", S, AN, 2, 80),
      }),
      seg("N3", "Billing Provider Address", R, 1, "", {
          el(1, "Billing Provider Address Line", R, AN, 1, 55),
          el(2, "Billing Provider Address Line", S, AN, 1, 55),
      }),
      seg("N4", "Billing Provider City, State, ZIP Code", R, 1, "E0207 C0605 C0704", {
          el(1, "Billing Provider City Name", R, AN, 2, 30),
          el(2, "Billing Provider State or Province Code", S, ID, 2, 2),
          el(3, "Billing Provider Postal Zone or ZIP Code", S, ID, 3, 15),
          el(4, "Country Code", S, ID, 2, 3, "ext:country"),
          el(7, "Country Subdivision Code", S, ID, 1, 3),
      }),
      seg("REF", "Billing Provider Tax Identification", R, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "EI SY"),
          el(2, "Billing Provider Tax Identification Number", R, AN, 1, 50),
      }),
      seg("REF", "Billing Provider UPIN/License Information", S, 2, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "0B 1G"),
          el(2, "Billing Provider License and/or UPIN Information", R, AN, 1, 50),
      }),
      seg("PER", "Billing Provider Contact Information", S, 2, "P0304 P0506 P0708", {
          el(1, "Contact Function Code", R, ID, 2, 2, "IC"),
          el(2, "Billing Provider Contact Name", S, AN, 1, 60),
          el(3, "Communication Number Qualifier", R, ID, 2, 2, "EM FX TE"),
          el(4, "Communication Number", R, AN, 1, 256),
          el(5, "Communication Number Qualifier", S, ID, 2, 2, "EM EX FX TE"),
          el(6, "Communication Number", S, AN, 1, 256),
          el(7, "Communication Number Qualifier", S, ID, 2, 2, "EM EX FX TE"),
          el(8, "Communication Number", S, AN, 1, 256),
      }),
  }};
  // PER's three P notes pair 3 with 4, 5 with 6 and 7 with 8, and last_position is 8. The loop is
  // placed as required with repeat 1, first among 2000A's child loops.
  return loop;
}

// LOOP 2010AB Pay-to Address Name
const Loop& loop_2010AB() {
  // The NM1 lists only NM101 and NM102, so its last_position is 2, even though its syntax notes
  // name positions up to 12. N402 uses "ext:states": el asks external_codes("states"), asserts the
  // answer is non-empty and sorts it, once, while this static is built. NM101 {"87"} is what
  // separates this NM1 from 2010AA's {"85"} and 2010AC's {"PE"}.
  static const Loop loop{"2010AB", "Pay-to Address Name", {
      seg("NM1", "Pay-to Address Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "87"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1 2"),
      }),
      seg("N3", "Pay-to Address - ADDRESS", R, 1, "", {
          el(1, "Pay-To Address Line", R, AN, 1, 55),
          el(2, "Pay-To Address Line", S, AN, 1, 55),
      }),
      seg("N4", "Pay-To Address City, State, ZIP Code", R, 1, "E0207 C0605 C0704", {
          el(1, "Pay-to Address City Name", R, AN, 2, 30),
          el(2, "Pay-to Address State Code", S, ID, 2, 2, "ext:states"),
          el(3, "Pay-to Address Postal Zone or ZIP Code", S, ID, 3, 15),
          el(4, "Country Code", S, ID, 2, 3, "ext:country"),
          el(7, "Country Subdivision Code", S, ID, 1, 3),
      }),
  }};
  // Returned for place() in loop_2000A, where it is situational with repeat 1, between 2010AA and
  // 2010AC.
  return loop;
}

// LOOP 2010AC Pay-To Plan Name
const Loop& loop_2010AC() {
  // NM108 is required and coded ({"PI", "XV"}) but sits at position 8, so only NM101 and NM102
  // become qualifiers. The two REFs are listed with the situational one first and the required one
  // second. Their REF01 lists, {"2U", "FY", "NF"} and {"EI"}, do not overlap. As in 2010AA, this
  // N4 gives N402 no code list.
  static const Loop loop{"2010AC", "Pay-To Plan Name", {
      seg("NM1", "Pay-To Plan Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "PE"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "2"),
          el(3, "Pay-To Plan Organizational Name", R, AN, 1, 60),
          el(8, "Identification Code Qualifier", R, ID, 1, 2, "PI XV"),
          el(9, "Pay-To Plan Primary Identifier", R, AN, 2, 80),
      }),
      seg("N3", "Pay-to Plan Address", R, 1, "", {
          el(1, "Pay-To Plan Address Line", R, AN, 1, 55),
          el(2, "Pay-To Plan Address Line", S, AN, 1, 55),
      }),
      seg("N4", "Pay-To Plan City, State, ZIP Code", R, 1, "E0207 C0605 C0704", {
          el(1, "Pay-To Plan City Name", R, AN, 2, 30),
          el(2, "Pay-To Plan State or Province Code", S, ID, 2, 2),
          el(3, "Pay-To Plan Postal Zone or ZIP Code", S, ID, 3, 15),
          el(4, "Country Code", S, ID, 2, 3, "ext:country"),
          el(7, "Country Subdivision Code", S, ID, 1, 3),
      }),
      seg("REF", "Pay-to Plan Secondary Identification", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "2U FY NF"),
          el(2, "Pay-to Plan Secondary Identifier", R, AN, 1, 50),
      }),
      seg("REF", "Pay-To Plan Tax Identification Number", R, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "EI"),
          el(2, "Pay-To Plan Tax Identification Number", R, AN, 1, 50),
      }),
  }};
  // Placed as situational with repeat 1, last among 2000A's name loops and before the unlimited
  // 2000B.
  return loop;
}

// LOOP 2010BA Subscriber Name
const Loop& loop_2010BA() {
  // DMG01's name matches "Date Time Period Format Qualifier" exactly, so el sets is_date_qualifier
  // on it. DMG01 ({"D8"}) and DMG03 ({"F", "M", "U"}) both become qualifiers, and DMG02 (AN) does
  // not. "P0102 P1011 C1105" yields {P, {1, 2}}, {P, {10, 11}} and {C, {11, 5}}. The SY REF sets
  // nine_digits on REF02 and leaves its codes empty. REF01 {"SY"} against {"Y4"} separates the two
  // REFs. PER03 accepts only {"TE"} and PER05 only {"EX"}.
  static const Loop loop{"2010BA", "Subscriber Name", {
      seg("NM1", "Subscriber Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "IL"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1 2"),
          el(3, "Subscriber Last Name", R, AN, 1, 60),
          el(4, "Subscriber First Name", S, AN, 1, 35),
          el(5, "Subscriber Middle Name or Initial", S, AN, 1, 25),
          el(7, "Subscriber Name Suffix", S, AN, 1, 10),
          el(8, "Identification Code Qualifier", R, ID, 1, 2, "II MI"),
          el(9, "Subscriber Primary Identifier", R, AN, 2, 80),
      }),
      seg("N3", "Subscriber Address", S, 1, "", {
          el(1, "Subscriber Address Line", R, AN, 1, 55),
          el(2, "Subscriber Address Line", S, AN, 1, 55),
      }),
      seg("N4", "Subscriber City, State, ZIP Code", S, 1, "E0207 C0605 C0704", {
          el(1, "Subscriber City Name", R, AN, 2, 30),
          el(2, "Subscriber State Code", S, ID, 2, 2, "ext:states"),
          el(3, "Subscriber Postal Zone or ZIP Code", S, ID, 3, 15),
          el(4, "Country Code", S, ID, 2, 3, "ext:country"),
          el(7, "Country Subdivision Code", S, ID, 1, 3),
      }),
      seg("DMG", "Subscriber Demographic Information", S, 1, "P0102 P1011 C1105", {
          el(1, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(2, "Subscriber Birth Date", R, AN, 1, 35),
          el(3, "Subscriber Gender Code", R, ID, 1, 1, "F M U"),
      }),
      seg("REF", "Subscriber Secondary Identification", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "SY"),
          el(2, "Subscriber Supplemental Identifier", R, AN, 1, 50, "pattern:nine-digits"),
      }),
      seg("REF", "Property and Casualty Claim Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "Y4"),
          el(2, "Property Casualty Claim Number", R, AN, 1, 50),
      }),
      seg("PER", "Property and Casualty Subscriber Contact Information", S, 1, "P0304 P0506 P0708", {
          el(1, "Contact Function Code", R, ID, 2, 2, "IC"),
          el(2, "Name", S, AN, 1, 60),
          el(3, "Communication Number Qualifier", R, ID, 2, 2, "TE"),
          el(4, "Communication Number", R, AN, 1, 256),
          el(5, "Communication Number Qualifier", S, ID, 2, 2, "EX"),
          el(6, "Communication Number", S, AN, 1, 256),
      }),
  }};
  // Reached from loop_2000B's initializer, which places it as required with repeat 1, ahead of
  // 2010BB.
  return loop;
}

// LOOP 2010BB Payer Name
const Loop& loop_2010BB() {
  // NM102 allows only {"2"}. The REFs allow three uses and two uses, and REF01 {"2U", "EI", "FY",
  // "NF"} shares no code with {"G2", "LU"}, so the first element matches a REF to its definition.
  // Each el call with "ext:states" asks external_codes again, so every N4 that names it holds its
  // own sorted vector.
  static const Loop loop{"2010BB", "Payer Name", {
      seg("NM1", "Payer Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "PR"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "2"),
          el(3, "Payer Name", R, AN, 1, 60),
          el(8, "Identification Code Qualifier", R, ID, 1, 2, "PI XV"),
          el(9, "Payer Identifier", R, AN, 2, 80),
      }),
      seg("N3", "Payer Address", S, 1, "", {
          el(1, "Payer Address Line", R, AN, 1, 55),
          el(2, "Payer Address Line", S, AN, 1, 55),
      }),
      seg("N4", "Payer City, State, ZIP Code", S, 1, "E0207 C0605 C0704", {
          el(1, "Payer City Name", R, AN, 2, 30),
          el(2, "Payer State or Province Code", S, ID, 2, 2, "ext:states"),
          el(3, "Payer Postal Zone or ZIP Code", S, ID, 3, 15),
          el(4, "Country Code", S, ID, 2, 3, "ext:country"),
          el(7, "Country Subdivision Code", S, ID, 1, 3),
      }),
      seg("REF", "Payer Secondary Identification", S, 3, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "2U EI FY NF"),
          el(2, "Payer Secondary Identifier", R, AN, 1, 50),
      }),
      seg("REF", "Billing Provider Secondary Identification", S, 2, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "G2 LU"),
          el(2, "Billing Provider Secondary Identifier", R, AN, 1, 50),
      }),
  }};
  // Second of 2000B's required name loops. The address returned here is the one the Node in 2000B
  // keeps.
  return loop;
}

// LOOP 2310A Referring Provider Name
const Loop& loop_2310A() {
  // NM101 takes {"DN", "P3"}, stored sorted, and NM102 takes only {"1"}. NM108 and NM109 are
  // situational, so the NM1 still has exactly two qualifiers. REF allows three uses, and its one
  // REF01 list {"0B", "1G", "G2"} is the only REF definition in the loop.
  static const Loop loop{"2310A", "Referring Provider Name", {
      seg("NM1", "Referring Provider Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "DN P3"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1"),
          el(3, "Referring Provider Last Name", R, AN, 1, 60),
          el(4, "Referring Provider First Name", S, AN, 1, 35),
          el(5, "Referring Provider Middle Name or Initial", S, AN, 1, 25),
          el(7, "Referring Provider Name Suffix", S, AN, 1, 10),
          el(8, "Identification Code Qualifier", S, ID, 1, 2, "XX"),
          el(9, "Referring Provider Identifier", S, AN, 2, 80),
      }),
      seg("REF", "Referring Provider Secondary Identification", S, 3, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "0B 1G G2"),
          el(2, "Referring Provider Secondary Identifier", R, AN, 1, 50),
      }),
  }};
  // Reachable only through loop_2300, which places it as situational with repeat 2, the only 2310
  // loop allowed twice.
  return loop;
}

// LOOP 2310B Rendering Provider Name
const Loop& loop_2310B() {
  // PRV01 {"PE"} and PRV02 {"PXC"} are both required coded elements in positions 1 to 3, so PRV
  // has two qualifiers and PRV03 (AN) adds none. "P0203" becomes {P, {2, 3}}. 2420A repeats this
  // PRV text, but as its own Segment built by a separate seg call. REF allows four uses, with
  // REF01 {"0B", "1G", "G2", "LU"}.
  static const Loop loop{"2310B", "Rendering Provider Name", {
      seg("NM1", "Rendering Provider Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "82"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1 2"),
          el(3, "Rendering Provider Last or Organization Name", R, AN, 1, 60),
          el(4, "Rendering Provider First Name", S, AN, 1, 35),
          el(5, "Rendering Provider Middle Name or Initial", S, AN, 1, 25),
          el(7, "Rendering Provider Name Suffix", S, AN, 1, 10),
          el(8, "Identification Code Qualifier", S, ID, 1, 2, "XX"),
          el(9, "Rendering Provider Identifier", S, AN, 2, 80),
      }),
      seg("PRV", "Rendering Provider Specialty Information", S, 1, "P0203", {
          el(1, "Provider Code", R, ID, 1, 3, "PE"),
          el(2, "Reference Identification Qualifier", R, ID, 2, 3, "PXC"),
          el(3, "Provider Taxonomy Code", R, AN, 1, 50),
      }),
      seg("REF", "Rendering Provider Secondary Identification", S, 4, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "0B 1G G2 LU"),
          el(2, "Rendering Provider Secondary Identifier", R, AN, 1, 50),
      }),
  }};
  // Placed in 2300 as situational with repeat 1, after 2310A.
  return loop;
}

// LOOP 2310C Service Facility Location Name
const Loop& loop_2310C() {
  // In this loop N3 and N4 are required. REF01 {"0B", "G2", "LU"} is the only REF qualifier. The
  // PER takes only {"TE"} at PER03 and {"EX"} at PER05 and lists no PER07 or PER08, so its
  // last_position is 6, while its syntax string still yields the {P, {7, 8}} note.
  static const Loop loop{"2310C", "Service Facility Location Name", {
      seg("NM1", "Service Facility Location Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "77"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "2"),
          el(3, "Laboratory or Facility Name", R, AN, 1, 60),
          el(8, "Identification Code Qualifier", S, ID, 1, 2, "XX"),
          el(9, "Laboratory or Facility Primary Identifier", S, AN, 2, 80),
      }),
      seg("N3", "Service Facility Location Address", R, 1, "", {
          el(1, "Laboratory or Facility Address Line", R, AN, 1, 55),
          el(2, "Laboratory or Facility Address Line", S, AN, 1, 55),
      }),
      seg("N4", "Service Facility Location City, State, ZIP Code", R, 1, "E0207 C0605 C0704", {
          el(1, "Laboratory or Facility City Name", R, AN, 2, 30),
          el(2, "Laboratory or Facility State or Province Code", S, ID, 2, 2, "ext:states"),
          el(3, "Laboratory or Facility Postal Zone or ZIP Code", S, ID, 3, 15),
          el(4, "Country Code", S, ID, 2, 3, "ext:country"),
          el(7, "Country Subdivision Code", S, ID, 1, 3),
      }),
      seg("REF", "Service Facility Location Secondary Identification", S, 3, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "0B G2 LU"),
          el(2, "Laboratory or Facility Secondary Identifier", R, AN, 1, 50),
      }),
      seg("PER", "Service Facility Contact Information", S, 1, "P0304 P0506 P0708", {
          el(1, "Contact Function Code", R, ID, 2, 2, "IC"),
          el(2, "Name", S, AN, 1, 60),
          el(3, "Communication Number Qualifier", R, ID, 2, 2, "TE"),
          el(4, "Communication Number", R, AN, 1, 256),
          el(5, "Communication Number Qualifier", S, ID, 2, 2, "EX"),
          el(6, "Communication Number", S, AN, 1, 256),
      }),
  }};
  // Placed in 2300 as situational with repeat 1. Its address is fixed once the static exists.
  return loop;
}

// LOOP 2310D Supervising Provider Name
const Loop& loop_2310D() {
  // NM101 {"DQ"} and NM102 {"1"} are the NM1 qualifiers, and the REF allows four uses. 2420D
  // defines the same NM1 text, but its REF adds the composite REF04 and allows twenty uses.
  static const Loop loop{"2310D", "Supervising Provider Name", {
      seg("NM1", "Supervising Provider Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "DQ"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1"),
          el(3, "Supervising Provider Last Name", R, AN, 1, 60),
          el(4, "Supervising Provider First Name", S, AN, 1, 35),
          el(5, "Supervising Provider Middle Name or Initial", S, AN, 1, 25),
          el(7, "Supervising Provider Name Suffix", S, AN, 1, 10),
          el(8, "Identification Code Qualifier", S, ID, 1, 2, "XX"),
          el(9, "Supervising Provider Identifier", S, AN, 2, 80),
      }),
      seg("REF", "Supervising Provider Secondary Identification", S, 4, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "0B 1G G2 LU"),
          el(2, "Supervising Provider Secondary Identifier", R, AN, 1, 50),
      }),
  }};
  // Placed in 2300 as situational with repeat 1, just before the two ambulance location loops.
  return loop;
}

// The segments of an ambulance pick-up location, the same in 2310E (claim) and 2420G (line).
std::vector<Node> ambulance_pick_up_location() {
  // Returns a fresh vector on every call, and each call runs seg again. So 2310E and 2420G hold
  // separate Segment objects built from the same text, and an edit here changes both loops. The
  // NM1 lists only NM101 {"PW"} and NM102 {"2"}, which gives last_position 2 and two qualifiers.
  // N402 here carries no code list.
  return {
      seg("NM1", "Ambulance Pick-up Location", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "PW"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "2"),
      }),
      seg("N3", "Ambulance Pick-up Location Address", R, 1, "", {
          el(1, "Ambulance Pick-up Address Line", R, AN, 1, 55),
          el(2, "Ambulance Pick-up Address Line", S, AN, 1, 55),
      }),
      seg("N4", "Ambulance Pick-up Location City, State, ZIP Code", R, 1, "E0207 C0605 C0704", {
          el(1, "Ambulance Pick-up City Name", R, AN, 2, 30),
          el(2, "Ambulance Pick-up State or Province Code", S, ID, 2, 2),
          el(3, "Ambulance Pick-up Postal Zone or ZIP Code", S, ID, 3, 15),
          el(4, "Country Code", S, ID, 2, 3, "ext:country"),
          el(7, "Country Subdivision Code", S, ID, 1, 3),
      }),
  };
}

// LOOP 2310E Ambulance Pick-up Location
const Loop& loop_2310E() {
  // The vector from the helper initializes children directly, so its first node, the NM1, is what
  // opening_segment returns for this loop.
  static const Loop loop{"2310E", "Ambulance Pick-up Location", ambulance_pick_up_location()};
  // Placed in 2300 as situational with repeat 1.
  return loop;
}

// The segments of an ambulance drop-off location, the same in 2310F (claim) and 2420H (line).
std::vector<Node> ambulance_drop_off_location() {
  // As with the pick-up helper, each call builds new Segment objects. NM103 is listed as
  // situational, so this NM1's last_position is 3 rather than 2. Both take NM102 {"2"}, so NM101
  // {"45"} is what separates it from the pick-up NM1 {"PW"}.
  return {
      seg("NM1", "Ambulance Drop-off Location", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "45"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "2"),
          el(3, "Ambulance Drop-off Location", S, AN, 1, 60),
      }),
      seg("N3", "Ambulance Drop-off Location Address", R, 1, "", {
          el(1, "Ambulance Drop-off Address Line", R, AN, 1, 55),
          el(2, "Ambulance Drop-off Address Line", S, AN, 1, 55),
      }),
      seg("N4", "Ambulance Drop-off Location City, State, ZIP Code", R, 1, "E0207 C0605 C0704", {
          el(1, "Ambulance Drop-off City Name", R, AN, 2, 30),
          el(2, "Ambulance Drop-off State or Province Code", S, ID, 2, 2),
          el(3, "Ambulance Drop-off Postal Zone or ZIP Code", S, ID, 3, 15),
          el(4, "Country Code", S, ID, 2, 3, "ext:country"),
          el(7, "Country Subdivision Code", S, ID, 1, 3),
      }),
  };
}

// LOOP 2310F Ambulance Drop-off Location
const Loop& loop_2310F() {
  // Built once from the drop-off helper. 2420H calls the helper separately and gets its own
  // Segment objects.
  static const Loop loop{"2310F", "Ambulance Drop-off Location", ambulance_drop_off_location()};
  // Placed in 2300 as situational with repeat 1, the last 2310 loop before 2320.
  return loop;
}

// LOOP 2330A Other Subscriber Name
const Loop& loop_2330A() {
  // Its NM1 matches 2010BA's, with NM101 {"IL"} and NM108 {"II", "MI"}, but the two loops sit
  // under different parents, 2000B and 2320. The SY REF again sets nine_digits on REF02 and leaves
  // its codes empty. N402 loads "ext:states" and N404 loads "ext:country" through el.
  static const Loop loop{"2330A", "Other Subscriber Name", {
      seg("NM1", "Other Subscriber Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "IL"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1 2"),
          el(3, "Other Insured Last Name", R, AN, 1, 60),
          el(4, "Other Insured First Name", S, AN, 1, 35),
          el(5, "Other Insured Middle Name", S, AN, 1, 25),
          el(7, "Other Insured Name Suffix", S, AN, 1, 10),
          el(8, "Identification Code Qualifier", R, ID, 1, 2, "II MI"),
          el(9, "Other Insured Identifier", R, AN, 2, 80),
      }),
      seg("N3", "Other Subscriber Address", S, 1, "", {
          el(1, "Other Subscriber Address Line", R, AN, 1, 55),
          el(2, "Other Insured Address Line", S, AN, 1, 55),
      }),
      seg("N4", "Other Subscriber City, State, ZIP Code", S, 1, "E0207 C0605 C0704", {
          el(1, "Other Subscriber City Name", R, AN, 2, 30),
          el(2, "Other Subscriber State or Province Code", S, ID, 2, 2, "ext:states"),
          el(3, "Other Subscriber Postal Zone or ZIP Code", S, ID, 3, 15),
          el(4, "Country Code", S, ID, 2, 3, "ext:country"),
          el(7, "Country Subdivision Code", S, ID, 1, 3),
      }),
      seg("REF", "Other Subscriber Secondary Identification", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "SY"),
          el(2, "Other Insured Additional Identifier", R, AN, 1, 50, "pattern:nine-digits"),
      }),
  }};
  // Placed as required with repeat 1, the first child loop of 2320, right after MOA.
  return loop;
}

// LOOP 2330B Other Payer Name
const Loop& loop_2330B() {
  // DTP01 {"573"} and DTP02 {"D8"} are both qualifiers. DTP02's name marks it with
  // is_date_qualifier as the format qualifier for DTP03. Five REF definitions follow, with REF01
  // lists {"2U", "EI", "FY", "NF"}, {"G1"}, {"9F"}, {"T4"} and {"F8"}. No code appears in two of
  // them. The first REF allows two uses and the rest allow one. NM108 {"PI", "XV"} is at position
  // 8 and is not a qualifier.
  static const Loop loop{"2330B", "Other Payer Name", {
      seg("NM1", "Other Payer Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "PR"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "2"),
          el(3, "Other Payer Organization Name", R, AN, 1, 60),
          el(8, "Identification Code Qualifier", R, ID, 1, 2, "PI XV"),
          el(9, "Other Payer Primary Identifier", R, AN, 2, 80),
      }),
      seg("N3", "Other Payer Address", S, 1, "", {
          el(1, "Other Payer Address Line", R, AN, 1, 55),
          el(2, "Other Payer Address Line", S, AN, 1, 55),
      }),
      seg("N4", "Other Payer City, State, ZIP Code", S, 1, "E0207 C0605 C0704", {
          el(1, "Other Payer City Name", R, AN, 2, 30),
          el(2, "Other Payer State or Province Code", S, ID, 2, 2, "ext:states"),
          el(3, "Other Payer Postal Zone or ZIP Code", S, ID, 3, 15),
          el(4, "Country Code", S, ID, 2, 3, "ext:country"),
          el(7, "Country Subdivision Code", S, ID, 1, 3),
      }),
      seg("DTP", "Claim Check or Remittance Date", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "573"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Adjudication or Payment Date", R, AN, 1, 35),
      }),
      seg("REF", "Other Payer Secondary Identifier", S, 2, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "2U EI FY NF"),
          el(2, "Other Payer Secondary Identifier", R, AN, 1, 50),
      }),
      seg("REF", "Other Payer Prior Authorization Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "G1"),
          el(2, "Other Payer Prior Authorization Number", R, AN, 1, 50),
      }),
      seg("REF", "Other Payer Referral Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "9F"),
          el(2, "Other Payer Prior Authorization or Referral Number", R, AN, 1, 50),
      }),
      seg("REF", "Other Payer Claim Adjustment Indicator", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "T4"),
          el(2, "Other Payer Claim Adjustment Indicator", R, AN, 1, 50),
      }),
      seg("REF", "Other Payer Claim Control Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "F8"),
          el(2, "Other Payer's Claim Control Number", R, AN, 1, 50),
      }),
  }};
  // Placed as required with repeat 1 in 2320, after 2330A.
  return loop;
}

// LOOP 2330C Other Payer Referring Provider
const Loop& loop_2330C() {
  // Only NM101 and NM102 are listed, so last_position is 2. The REF is required with up to three
  // uses, where 2310A's REF is situational. REF01 {"0B", "1G", "G2"} is its one qualifier. NM101
  // {"DN", "P3"} is the same as in 2310A, but this loop is placed only under 2320.
  static const Loop loop{"2330C", "Other Payer Referring Provider", {
      seg("NM1", "Other Payer Referring Provider", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "DN P3"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1"),
      }),
      seg("REF", "Other Payer Referring Provider Secondary Identification", R, 3, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "0B 1G G2"),
          el(2, "Other Payer Referring Provider Identifier", R, AN, 1, 50),
      }),
  }};
  // Placed in 2320 as situational with repeat 2.
  return loop;
}

// LOOP 2330D Other Payer Rendering Provider
const Loop& loop_2330D() {
  // NM101 {"82"} and NM102 {"1", "2"} qualify the NM1. The required REF takes REF01 {"0B", "1G",
  // "G2", "LU"} and up to three uses.
  static const Loop loop{"2330D", "Other Payer Rendering Provider", {
      seg("NM1", "Other Payer Rendering Provider", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "82"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1 2"),
      }),
      seg("REF", "Other Payer Rendering Provider Secondary Identification", R, 3, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "0B 1G G2 LU"),
          el(2, "Other Payer Rendering Provider Secondary Identifier", R, AN, 1, 50),
      }),
  }};
  // Placed in 2320 as situational with repeat 1.
  return loop;
}

// LOOP 2330E Other Payer Service Facility Location
const Loop& loop_2330E() {
  // NM101 {"77"} with NM102 {"2"}. REF01 has no "1G", unlike 2330D, which leaves {"0B", "G2",
  // "LU"}.
  static const Loop loop{"2330E", "Other Payer Service Facility Location", {
      seg("NM1", "Other Payer Service Facility Location", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "77"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "2"),
      }),
      seg("REF", "Other Payer Service Facility Location Secondary Identification", R, 3, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "0B G2 LU"),
          el(2, "Other Payer Service Facility Location Secondary Identifier", R, AN, 1, 50),
      }),
  }};
  // Placed in 2320 as situational with repeat 1.
  return loop;
}

// LOOP 2330F Other Payer Supervising Provider
const Loop& loop_2330F() {
  // NM101 {"DQ"} and NM102 {"1"}. The required REF allows up to three uses, with REF01 {"0B",
  // "1G", "G2", "LU"}.
  static const Loop loop{"2330F", "Other Payer Supervising Provider", {
      seg("NM1", "Other Payer Supervising Provider", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "DQ"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1"),
      }),
      seg("REF", "Other Payer Supervising Provider Secondary Identification", R, 3, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "0B 1G G2 LU"),
          el(2, "Other Payer Supervising Provider Identifier", R, AN, 1, 50),
      }),
  }};
  // Placed in 2320 as situational with repeat 1.
  return loop;
}

// LOOP 2330G Other Payer Billing Provider
const Loop& loop_2330G() {
  // NM101 {"85"}. The REF is required, allows two uses and takes REF01 {"G2", "LU"}.
  static const Loop loop{"2330G", "Other Payer Billing Provider", {
      seg("NM1", "Other Payer Billing Provider", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "85"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1 2"),
      }),
      seg("REF", "Other Payer Billing Provider Secondary Identification", R, 2, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "G2 LU"),
          el(2, "Other Payer Billing Provider Identifier", R, AN, 1, 50),
      }),
  }};
  // Placed last of the seven child loops of 2320, as situational with repeat 1.
  return loop;
}

// LOOP 2320 Other Subscriber Information
const Loop& loop_2320() {
  // SBR01 and SBR02 are both required and coded here, so this SBR has two qualifiers, where
  // 2000B's situational SBR02 leaves one. CAS's fifteen notes come in threes: "L050607" becomes
  // {L, {5, 6, 7}}, so CAS05 needs CAS06 or CAS07, and "C0605" makes CAS06 require CAS05.
  // last_position is 19. CAS01 is the only CAS qualifier, since CAS02 lists no codes. The three
  // AMTs are told apart by AMT01: {"D"}, {"A8"}, {"EAF"}. OI starts at OI03, whose {"N", "W", "Y"}
  // makes it a qualifier at position 3.
  static const Loop loop{"2320", "Other Subscriber Information", {
      seg("SBR", "Other Subscriber Information", R, 1, "", {
          el(1, "Payer Responsibility Sequence Number Code", R, ID, 1, 1, "A B C D E F G H P S T U"),
          el(2, "Individual Relationship Code", R, ID, 2, 2, "01 18 19 20 21 39 40 53 G8"),
          el(3, "Insured Group or Policy Number", S, AN, 1, 50),
          el(4, "Other Insured Group Name", S, AN, 1, 60),
          el(5, "Insurance Type Code", S, ID, 1, 3, "12 13 14 15 16 41 42 43 47"),
          el(9, "Claim Filing Indicator Code", S, ID, 1, 2, "11 12 13 14 15 16 17 AM BL CH CI DS FI HM LM MA MB MC OF TV VA WC ZZ"),
      }),
      seg("CAS", "Claim Level Adjustments", S, 5, "L050607 C0605 C0705 L080910 C0908 C1008 L111213 C1211 C1311 L141516 C1514 C1614 L171819 C1817 C1917", {
          el(1, "Claim Adjustment Group Code", R, ID, 1, 2, "CO CR OA PI PR"),
          el(2, "Adjustment Reason Code", R, ID, 1, 5),
          el(3, "Adjustment Amount", R, Real, 1, 18),
          el(4, "Adjustment Quantity", S, Real, 1, 15),
          el(5, "Adjustment Reason Code", S, ID, 1, 5),
          el(6, "Adjustment Amount", S, Real, 1, 18),
          el(7, "Adjustment Quantity", S, Real, 1, 15),
          el(8, "Adjustment Reason Code", S, ID, 1, 5),
          el(9, "Adjustment Amount", S, Real, 1, 18),
          el(10, "Adjustment Quantity", S, Real, 1, 15),
          el(11, "Adjustment Reason Code", S, ID, 1, 5),
          el(12, "Adjustment Amount", S, Real, 1, 18),
          el(13, "Adjustment Quantity", S, Real, 1, 15),
          el(14, "Adjustment Reason Code", S, ID, 1, 5),
          el(15, "Adjustment Amount", S, Real, 1, 18),
          el(16, "Adjustment Quantity", S, Real, 1, 15),
          el(17, "Adjustment Reason Code", S, ID, 1, 5),
          el(18, "Adjustment Amount", S, Real, 1, 18),
          el(19, "Adjustment Quantity", S, Real, 1, 15),
      }),
      seg("AMT", "Coordination of Benefits (COB) Payer Paid Amount", S, 1, "", {
          el(1, "Amount Qualifier Code", R, ID, 1, 3, "D"),
          el(2, "Payer Paid Amount", R, Real, 1, 18),
      }),
      seg("AMT", "Coordination of Benefits (COB) Total Non-Covered Amount", S, 1, "", {
          el(1, "Amount Qualifier Code", R, ID, 1, 3, "A8"),
          el(2, "Non-Covered Charge Amount", R, Real, 1, 18),
      }),
      seg("AMT", "Remaining Patient Liability", S, 1, "", {
          el(1, "Amount Qualifier Code", R, ID, 1, 3, "EAF"),
          el(2, "Remaining Patient Liability", R, Real, 1, 18),
      }),
      seg("OI", "Other Insurance Coverage Information", R, 1, "", {
          el(3, "Benefits Assignment Certification Indicator", R, ID, 1, 1, "N W Y"),
          el(4, "Patient Signature Source Code", S, ID, 1, 1, "P"),
          el(6, "Release of Information Code", R, ID, 1, 1, "I Y"),
      }),
      seg("MOA", "Outpatient Adjudication Information", S, 1, "", {
          el(1, "Reimbursement Rate", S, Real, 1, 10),
          el(2, "HCPCS Payable Amount", S, Real, 1, 18),
          el(3, "Claim Payment Remark Code", S, AN, 1, 50, "ext:remark_code"),
          el(4, "Claim Payment Remark Code", S, AN, 1, 50, "ext:remark_code"),
          el(5, "Claim Payment Remark Code", S, AN, 1, 50, "ext:remark_code"),
          el(6, "Claim Payment Remark Code", S, AN, 1, 50, "ext:remark_code"),
          el(7, "Claim Payment Remark Code", S, AN, 1, 50, "ext:remark_code"),
          el(8, "End Stage Renal Disease Payment Amount", S, Real, 1, 18),
          el(9, "Non-Payable Professional Component Billed Amount", S, Real, 1, 18),
      }),
      place(loop_2330A(), R, 1),
      place(loop_2330B(), R, 1),
      place(loop_2330C(), S, 2),
      place(loop_2330D(), S, 1),
      place(loop_2330E(), S, 1),
      place(loop_2330F(), S, 1),
      place(loop_2330G(), S, 1),
  }};
  // MOA, listed just above, has no required elements, so it has no qualifiers. Each of its five
  // remark code elements calls external_codes("remark_code") separately. The seven child loops
  // follow in table order: 2330A and 2330B are required with repeat 1, 2330C is situational with
  // repeat 2, and the rest are situational with repeat 1.
  return loop;
}

// LOOP 2410 Drug Identification
const Loop& loop_2410() {
  // LIN lists only LIN02 and LIN03, so last_position is 3, while its fourteen P notes pair
  // positions from 4 with 5 up to 30 with 31. LIN02 is its one qualifier. CTP's elements sit at
  // positions 4 and 5, above 3, so CTP has no qualifiers even with the required composite CTP05.
  // "C0902" becomes {C, {9, 2}}. REF01 {"VY", "XZ"} qualifies the REF.
  static const Loop loop{"2410", "Drug Identification", {
      seg("LIN", "Drug Identification", R, 1, "P0405 P0607 P0809 P1011 P1213 P1415 P1617 P1819 P2021 P2223 P2425 P2627 P2829 P3031", {
          el(2, "Product or Service ID Qualifier", R, ID, 2, 2, "EN EO HI N4 ON UK UP"),
          el(3, "National Drug Code or Universal Product Number", R, AN, 1, 48),
      }),
      seg("CTP", "Drug Quantity", R, 1, "P0405 C0607 C0902 C1002 C1103", {
          el(4, "National Drug Unit Count", R, Real, 1, 15),
          comp(5, "Composite Unit of Measure", R, {
              el(1, "Code Qualifier", R, ID, 2, 2, "F2 GR ME ML UN"),
          }),
      }),
      seg("REF", "Prescription or Compound Drug Association Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "VY XZ"),
          el(2, "Prescription Number", R, AN, 1, 50),
      }),
  }};
  // Placed as situational with repeat 1, the first child loop of 2400, after its HCP.
  return loop;
}

// LOOP 2420A Rendering Provider Name
const Loop& loop_2420A() {
  // Same NM1 and PRV text as 2310B, built again by separate seg calls. The REF allows twenty uses
  // and adds the composite REF04. At position 4 that is past the qualifier range, so REF01 {"0B",
  // "1G", "G2", "LU"} stays the REF's only qualifier, and last_position is 4.
  static const Loop loop{"2420A", "Rendering Provider Name", {
      seg("NM1", "Rendering Provider Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "82"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1 2"),
          el(3, "Rendering Provider Last or Organization Name", R, AN, 1, 60),
          el(4, "Rendering Provider First Name", S, AN, 1, 35),
          el(5, "Rendering Provider Middle Name or Initial", S, AN, 1, 25),
          el(7, "Rendering Provider Name Suffix", S, AN, 1, 10),
          el(8, "Identification Code Qualifier", S, ID, 1, 2, "XX"),
          el(9, "Rendering Provider Identifier", S, AN, 2, 80),
      }),
      seg("PRV", "Rendering Provider Specialty Information", S, 1, "P0203", {
          el(1, "Provider Code", R, ID, 1, 3, "PE"),
          el(2, "Reference Identification Qualifier", R, ID, 2, 3, "PXC"),
          el(3, "Provider Taxonomy Code", R, AN, 1, 50),
      }),
      seg("REF", "Rendering Provider Secondary Identification", S, 20, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "0B 1G G2 LU"),
          el(2, "Rendering Provider Secondary Identifier", R, AN, 1, 50),
          comp(4, "Reference Identifier", S, {
              el(1, "Reference Identification Qualifier", R, ID, 2, 3, "2U"),
              el(2, "Other Payer Primary Identifier", R, AN, 1, 50),
          }),
      }),
  }};
  // Placed in 2400 as situational with repeat 1.
  return loop;
}

// LOOP 2420B Purchased Service Provider Name
const Loop& loop_2420B() {
  // The NM1 lists only NM101, NM102, NM108 and NM109, so last_position is 9 and there is no NM103
  // entry. REF01 {"0B", "1G", "G2"} qualifies a REF that also carries the REF04 composite.
  static const Loop loop{"2420B", "Purchased Service Provider Name", {
      seg("NM1", "Purchased Service Provider Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "QB"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1 2"),
          el(8, "Identification Code Qualifier", S, ID, 1, 2, "XX"),
          el(9, "Purchased Service Provider Identifier", S, AN, 2, 80),
      }),
      seg("REF", "Purchased Service Provider Secondary Identification", S, 20, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "0B 1G G2"),
          el(2, "Purchased Service Provider Secondary Identifier", R, AN, 1, 50),
          comp(4, "Reference Identifier", S, {
              el(1, "Reference Identification Qualifier", R, ID, 2, 3, "2U"),
              el(2, "Other Payer Primary Identifier", R, AN, 1, 50),
          }),
      }),
  }};
  // Placed in 2400 as situational with repeat 1.
  return loop;
}

// LOOP 2420C Service Facility Location Name
const Loop& loop_2420C() {
  // Repeats 2310C's NM1, N3 and N4 text with a REF of its own: REF01 narrows to {"G2", "LU"}, with
  // up to three uses, plus REF04. This loop has no PER.
  static const Loop loop{"2420C", "Service Facility Location Name", {
      seg("NM1", "Service Facility Location Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "77"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "2"),
          el(3, "Laboratory or Facility Name", R, AN, 1, 60),
          el(8, "Identification Code Qualifier", S, ID, 1, 2, "XX"),
          el(9, "Laboratory or Facility Primary Identifier", S, AN, 2, 80),
      }),
      seg("N3", "Service Facility Location Address", R, 1, "", {
          el(1, "Laboratory or Facility Address Line", R, AN, 1, 55),
          el(2, "Laboratory or Facility Address Line", S, AN, 1, 55),
      }),
      seg("N4", "Service Facility Location City, State, ZIP Code", R, 1, "E0207 C0605 C0704", {
          el(1, "Laboratory or Facility City Name", R, AN, 2, 30),
          el(2, "Laboratory or Facility State or Province Code", S, ID, 2, 2, "ext:states"),
          el(3, "Laboratory or Facility Postal Zone or ZIP Code", S, ID, 3, 15),
          el(4, "Country Code", S, ID, 2, 3, "ext:country"),
          el(7, "Country Subdivision Code", S, ID, 1, 3),
      }),
      seg("REF", "Service Facility Location Secondary Identification", S, 3, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "G2 LU"),
          el(2, "Service Facility Location Secondary Identifier", R, AN, 1, 50),
          comp(4, "Reference Identifier", S, {
              el(1, "Reference Identification Qualifier", R, ID, 2, 3, "2U"),
              el(2, "Other Payer Primary Identifier", R, AN, 1, 50),
          }),
      }),
  }};
  // Placed in 2400 as situational with repeat 1.
  return loop;
}

// LOOP 2420D Supervising Provider Name
const Loop& loop_2420D() {
  // NM101 {"DQ"} and NM102 {"1"}. The REF allows twenty uses, with REF01 {"0B", "1G", "G2", "LU"}
  // and REF04 whose first component is {"2U"}.
  static const Loop loop{"2420D", "Supervising Provider Name", {
      seg("NM1", "Supervising Provider Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "DQ"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1"),
          el(3, "Supervising Provider Last Name", R, AN, 1, 60),
          el(4, "Supervising Provider First Name", S, AN, 1, 35),
          el(5, "Supervising Provider Middle Name or Initial", S, AN, 1, 25),
          el(7, "Supervising Provider Name Suffix", S, AN, 1, 10),
          el(8, "Identification Code Qualifier", S, ID, 1, 2, "XX"),
          el(9, "Supervising Provider Identifier", S, AN, 2, 80),
      }),
      seg("REF", "Supervising Provider Secondary Identification", S, 20, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "0B 1G G2 LU"),
          el(2, "Supervising Provider Secondary Identifier", R, AN, 1, 50),
          comp(4, "Reference Identifier", S, {
              el(1, "Reference Identification Qualifier", R, ID, 2, 3, "2U"),
              el(2, "Other Payer Primary Identifier", R, AN, 1, 50),
          }),
      }),
  }};
  // Placed in 2400 as situational with repeat 1.
  return loop;
}

// LOOP 2420E Ordering Provider Name
const Loop& loop_2420E() {
  // NM1, situational N3 and N4, REF and a PER with up to eight elements. PER03 allows {"EM", "FX",
  // "TE"}, and PER05 and PER07 allow {"EM", "EX", "FX", "TE"}. PER01 {"IC"} and PER03 are the
  // PER's qualifiers. NM101 is {"DK"}.
  static const Loop loop{"2420E", "Ordering Provider Name", {
      seg("NM1", "Ordering Provider Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "DK"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1"),
          el(3, "Ordering Provider Last Name", R, AN, 1, 60),
          el(4, "Ordering Provider First Name", S, AN, 1, 35),
          el(5, "Ordering Provider Middle Name or Initial", S, AN, 1, 25),
          el(7, "Ordering Provider Name Suffix", S, AN, 1, 10),
          el(8, "Identification Code Qualifier", S, ID, 1, 2, "XX"),
          el(9, "Ordering Provider Identifier", S, AN, 2, 80),
      }),
      seg("N3", "Ordering Provider Address", S, 1, "", {
          el(1, "Ordering Provider Address Line", R, AN, 1, 55),
          el(2, "Ordering Provider Address Line", S, AN, 1, 55),
      }),
      seg("N4", "Ordering Provider City, State, ZIP Code", S, 1, "E0207 C0605 C0704", {
          el(1, "Ordering Provider City Name", R, AN, 2, 30),
          el(2, "Ordering Provider State or Province Code", S, ID, 2, 2, "ext:states"),
          el(3, "Ordering Provider Postal Zone or ZIP Code", S, ID, 3, 15),
          el(4, "Country Code", S, ID, 2, 3, "ext:country"),
          el(7, "Country Subdivision Code", S, ID, 1, 3),
      }),
      seg("REF", "Ordering Provider Secondary Identification", S, 20, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "0B 1G G2"),
          el(2, "Ordering Provider Secondary Identifier", R, AN, 1, 50),
          comp(4, "Reference Identifier", S, {
              el(1, "Reference Identification Qualifier", R, ID, 2, 3, "2U"),
              el(2, "Other Payer Primary Identifier", R, AN, 1, 50),
          }),
      }),
      seg("PER", "Ordering Provider Contact Information", S, 1, "P0304 P0506 P0708", {
          el(1, "Contact Function Code", R, ID, 2, 2, "IC"),
          el(2, "Ordering Provider Contact Name", S, AN, 1, 60),
          el(3, "Communication Number Qualifier", R, ID, 2, 2, "EM FX TE"),
          el(4, "Communication Number", R, AN, 1, 256),
          el(5, "Communication Number Qualifier", S, ID, 2, 2, "EM EX FX TE"),
          el(6, "Communication Number", S, AN, 1, 256),
          el(7, "Communication Number Qualifier", S, ID, 2, 2, "EM EX FX TE"),
          el(8, "Communication Number", S, AN, 1, 256),
      }),
  }};
  // Placed in 2400 as situational with repeat 1.
  return loop;
}

// LOOP 2420F Referring Provider Name
const Loop& loop_2420F() {
  // NM101 {"DN", "P3"}. The REF allows twenty uses, with REF01 {"0B", "1G", "G2"} plus REF04.
  static const Loop loop{"2420F", "Referring Provider Name", {
      seg("NM1", "Referring Provider Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "DN P3"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1"),
          el(3, "Referring Provider Last Name", R, AN, 1, 60),
          el(4, "Referring Provider First Name", S, AN, 1, 35),
          el(5, "Referring Provider Middle Name or Initial", S, AN, 1, 25),
          el(7, "Referring Provider Name Suffix", S, AN, 1, 10),
          el(8, "Identification Code Qualifier", S, ID, 1, 2, "XX"),
          el(9, "Referring Provider Identifier", S, AN, 2, 80),
      }),
      seg("REF", "Referring Provider Secondary Identification", S, 20, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "0B 1G G2"),
          el(2, "Referring Provider Secondary Identifier", R, AN, 1, 50),
          comp(4, "Reference Identifier", S, {
              el(1, "Reference Identification Qualifier", R, ID, 2, 3, "2U"),
              el(2, "Other Payer Primary Identifier", R, AN, 1, 50),
          }),
      }),
  }};
  // Placed in 2400 as situational with repeat 2, the only 2420 loop allowed twice.
  return loop;
}

// LOOP 2420G Ambulance Pick-up Location
const Loop& loop_2420G() {
  // Calls the pick-up helper a second time, so these segments are separate objects from 2310E's
  // even though the definitions match.
  static const Loop loop{"2420G", "Ambulance Pick-up Location", ambulance_pick_up_location()};
  // Placed in 2400 as situational with repeat 1.
  return loop;
}

// LOOP 2420H Ambulance Drop-off Location
const Loop& loop_2420H() {
  // Calls the drop-off helper again, which gives this loop Segment objects separate from 2310F's.
  static const Loop loop{"2420H", "Ambulance Drop-off Location", ambulance_drop_off_location()};
  // Placed in 2400 as situational with repeat 1.
  return loop;
}

// LOOP 2430 Line Adjudication Information
const Loop& loop_2430() {
  // SVD01 is AN and SVD02 is Real, so the only qualifier comes from the required composite SVD03,
  // through its first component {"ER", "HC", "IV", "WK"}. The Qualifier records position 3 with
  // first_component true. SVD04 is not listed, and last_position is 6. CAS repeats 2320's fifteen
  // notes and code lists, built again. DTP is required here, with DTP01 {"573"}. AMT01 {"EAF"} is
  // the only AMT.
  static const Loop loop{"2430", "Line Adjudication Information", {
      seg("SVD", "Line Adjudication Information", R, 1, "", {
          el(1, "Other Payer Primary Identifier", R, AN, 2, 80),
          el(2, "Service Line Paid Amount", R, Real, 1, 18),
          comp(3, "Composite Medical Procedure Identifier", R, {
              el(1, "Product or Service ID Qualifier", R, ID, 2, 2, "ER HC IV WK"),
              el(2, "Procedure Code", R, AN, 1, 48),
              el(3, "Procedure Modifier", S, AN, 2, 2),
              el(4, "Procedure Modifier", S, AN, 2, 2),
              el(5, "Procedure Modifier", S, AN, 2, 2),
              el(6, "Procedure Modifier", S, AN, 2, 2),
              el(7, "Procedure Code Description", S, AN, 1, 80),
          }),
          el(5, "Paid Service Unit Count", R, Real, 1, 15),
          el(6, "Bundled or Unbundled Line Number", S, N0, 1, 6),
      }),
      seg("CAS", "Line Adjustment", S, 5, "L050607 C0605 C0705 L080910 C0908 C1008 L111213 C1211 C1311 L141516 C1514 C1614 L171819 C1817 C1917", {
          el(1, "Claim Adjustment Group Code", R, ID, 1, 2, "CO CR OA PI PR"),
          el(2, "Adjustment Reason Code", R, ID, 1, 5),
          el(3, "Adjustment Amount", R, Real, 1, 18),
          el(4, "Adjustment Quantity", S, Real, 1, 15),
          el(5, "Adjustment Reason Code", S, ID, 1, 5),
          el(6, "Adjustment Amount", S, Real, 1, 18),
          el(7, "Adjustment Quantity", S, Real, 1, 15),
          el(8, "Adjustment Reason Code", S, ID, 1, 5),
          el(9, "Adjustment Amount", S, Real, 1, 18),
          el(10, "Adjustment Quantity", S, Real, 1, 15),
          el(11, "Adjustment Reason Code", S, ID, 1, 5),
          el(12, "Adjustment Amount", S, Real, 1, 18),
          el(13, "Adjustment Quantity", S, Real, 1, 15),
          el(14, "Adjustment Reason Code", S, ID, 1, 5),
          el(15, "Adjustment Amount", S, Real, 1, 18),
          el(16, "Adjustment Quantity", S, Real, 1, 15),
          el(17, "Adjustment Reason Code", S, ID, 1, 5),
          el(18, "Adjustment Amount", S, Real, 1, 18),
          el(19, "Adjustment Quantity", S, Real, 1, 15),
      }),
      seg("DTP", "Line Check or Remittance Date", R, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "573"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Adjudication or Payment Date", R, AN, 1, 35),
      }),
      seg("AMT", "Remaining Patient Liability", S, 1, "", {
          el(1, "Amount Qualifier Code", R, ID, 1, 3, "EAF"),
          el(2, "Remaining Patient Liability", R, Real, 1, 18),
      }),
  }};
  // Placed in 2400 as situational with repeat 15, the largest limit among 2400's child loops apart
  // from the unlimited 2440.
  return loop;
}

// LOOP 2440 Form Identification Code
const Loop& loop_2440() {
  // "C0102" becomes {C, {1, 2}}, and LQ01 {"AS", "UT"} is the LQ qualifier. FRM allows 99 uses.
  // "R02030405" parses to {R, {2, 3, 4, 5}}, at least one of FRM02 to FRM05. FRM01 is AN and FRM02
  // is situational, so FRM has no qualifiers. The four responses each have their own type: ID with
  // {"N", "W", "Y"}, AN up to 50, DT of exactly 8, and Real up to 6.
  static const Loop loop{"2440", "Form Identification Code", {
      seg("LQ", "Form Identification Code", R, 1, "C0102", {
          el(1, "Code List Qualifier Code", R, ID, 1, 3, "AS UT"),
          el(2, "Form Identifier", R, AN, 1, 30),
      }),
      seg("FRM", "Supporting Documentation", R, 99, "R02030405", {
          el(1, "Question Number/Letter", R, AN, 1, 20),
          el(2, "Question Response", S, ID, 1, 1, "N W Y"),
          el(3, "Question Response", S, AN, 1, 50),
          el(4, "Question Response", S, DT, 8, 8),
          el(5, "Question Response", S, Real, 1, 6),
      }),
  }};
  // Placed last in 2400 with repeat 0, so any number of 2440 loops may follow a service line.
  return loop;
}

// LOOP 2400 Service Line Number
const Loop& loop_2400() {
  // LX01 is N0 without codes, so LX has no qualifiers. SV1's qualifiers are the composite SV101,
  // through its first component, and SV103 {"MJ", "UN"}. SV107's pointer codes are sorted as text,
  // so "1 2 ... 12" is stored as 1, 10, 11, 12, 2, 3, ... 9. Both PWK definitions accept "CT" in
  // PWK01, so PWK02 separates them: {"AA", "BM", "EL", "EM", "FT", "FX"} shares no code with
  // {"AB", "AD", "AF", "AG", "NS"}. The three CRCs differ at CRC01: {"07"}, {"70"}, {"09"}.
  static const Loop loop{"2400", "Service Line Number", {
      seg("LX", "Service Line Number", R, 1, "", {
          el(1, "Assigned Number", R, N0, 1, 6),
      }),
      seg("SV1", "Professional Service", R, 1, "P0304", {
          comp(1, "Composite Medical Procedure Identifier", R, {
              el(1, "Product or Service ID Qualifier", R, ID, 2, 2, "ER HC IV WK"),
              el(2, "Procedure Code", R, AN, 1, 48),
              el(3, "Procedure Modifier 1", S, AN, 2, 2),
              el(4, "Procedure Modifier 2", S, AN, 2, 2),
              el(5, "Procedure Modifier 3", S, AN, 2, 2),
              el(6, "Procedure Modifier 4", S, AN, 2, 2),
              el(7, "Description", S, AN, 1, 80),
          }),
          el(2, "Line Item Charge Amount", R, Real, 1, 18),
          el(3, "Unit or Basis for Measurement Code", R, ID, 2, 2, "MJ UN"),
          el(4, "Service Unit Count", R, Real, 1, 15),
          el(5, "Place of Service Code", S, AN, 1, 2, "ext:pos"),
          comp(7, "Composite Diagnosis Code Pointer", R, {
              el(1, "Diagnosis Code Pointer", R, N0, 1, 2, "1 2 3 4 5 6 7 8 9 10 11 12"),
              el(2, "Diagnosis Code Pointer", S, N0, 1, 2, "1 2 3 4 5 6 7 8 9 10 11 12"),
              el(3, "Diagnosis Code Pointer", S, N0, 1, 2, "1 2 3 4 5 6 7 8 9 10 11 12"),
              el(4, "Diagnosis Code Pointer", S, N0, 1, 2, "1 2 3 4 5 6 7 8 9 10 11 12"),
          }),
          el(9, "Emergency Indicator", S, ID, 1, 1, "Y"),
          el(11, "EPSDT Indicator", S, ID, 1, 1, "Y"),
          el(12, "Family Planning Indicator", S, ID, 1, 1, "Y"),
          el(15, "Co-Pay Status Code", S, ID, 1, 1, "0"),
      }),
      seg("SV5", "Durable Medical Equipment Service", S, 1, "R0405 C0604", {
          comp(1, "Composite Medical Procedure Identifier", R, {
              el(1, "Procedure Identifier", R, ID, 2, 2, "HC"),
              el(2, "Procedure Code", R, AN, 1, 48),
          }),
          el(2, "Unit or Basis for Measurement Code", R, ID, 2, 2, "DA"),
          el(3, "Length of Medical Necessity", R, Real, 1, 15),
          el(4, "DME Rental Price", R, Real, 1, 18),
          el(5, "DME Purchase Price", R, Real, 1, 18),
          el(6, "Rental Unit Price Indicator", R, ID, 1, 1, "1 4 6"),
      }),
      seg("PWK", "Line Supplemental Information", S, 10, "P0506", {
          el(1, "Attachment Report Type Code", R, ID, 2, 2, "03 04 05 06 07 08 09 10 11 13 15 21 A3 A4 AM AS B2 B3 B4 BR BS BT CB CK CT D2 DA DB DG DJ DS EB HC HR I5 IR LA M1 MT NN OB OC OD OE OX OZ P4 P5 PE PN PO PQ PY PZ RB RR RT RX SG V5 XP"),
          el(2, "Attachment Transmission Code", R, ID, 1, 2, "AA BM EL EM FT FX"),
          el(5, "Identification Code Qualifier", S, ID, 1, 2, "AC"),
          el(6, "Attachment Control Number", S, AN, 2, 80),
      }),
      seg("PWK", "Durable Medical Equipment Certificate of Medical Necessity Indicator", S, 1, "P0506", {
          el(1, "Attachment Report Type Code", R, ID, 2, 2, "CT"),
          el(2, "Attachment Transmission Code", R, ID, 1, 2, "AB AD AF AG NS"),
      }),
      seg("CR1", "Ambulance Transport Information", S, 1, "P0102 P0506", {
          el(1, "Unit or Basis for Measurement Code", S, ID, 2, 2, "LB"),
          el(2, "Patient Weight", S, Real, 1, 10),
          el(4, "Ambulance Transport Reason Code", R, ID, 1, 1, "A B C D E"),
          el(5, "Unit or Basis for Measurement Code", R, ID, 2, 2, "DH"),
          el(6, "Transport Distance", R, Real, 1, 15),
          el(9, "Round Trip Purpose Description", S, AN, 1, 80),
          el(10, "Stretcher Purpose Description", S, AN, 1, 80),
      }),
      seg("CR3", "Durable Medical Equipment Certification", S, 1, "P0203", {
          el(1, "Certification Type Code", R, ID, 1, 1, "I R S"),
          el(2, "Unit or Basis for Measurement Code", R, ID, 2, 2, "MO"),
          el(3, "Durable Medical Equipment Duration", R, Real, 1, 15),
      }),
      seg("CRC", "Ambulance Certification", S, 3, "", {
          el(1, "Code Category", R, ID, 2, 2, "07"),
          el(2, "Certification Condition Indicator", R, ID, 1, 1, "N Y"),
          el(3, "Condition Code", R, ID, 2, 3, "01 04 05 06 07 08 09 12"),
          el(4, "Condition Code", S, ID, 2, 3, "01 04 05 06 07 08 09 12"),
          el(5, "Condition Code", S, ID, 2, 3, "01 04 05 06 07 08 09 12"),
          el(6, "Condition Code", S, ID, 2, 3, "01 04 05 06 07 08 09 12"),
          el(7, "Condition Code", S, ID, 2, 3, "01 04 05 06 07 08 09 12"),
      }),
      seg("CRC", "Hospice Employee Indicator", S, 1, "", {
          el(1, "Code Category", R, ID, 2, 2, "70"),
          el(2, "Hospice Employed Provider Indicator", R, ID, 1, 1, "N Y"),
          el(3, "Condition Indicator", R, ID, 2, 3, "65"),
      }),
      seg("CRC", "Condition Indicator/Durable Medical Equipment", S, 1, "", {
          el(1, "Code Category", R, ID, 2, 2, "09"),
          el(2, "Certification Condition Indicator", R, ID, 1, 1, "N Y"),
          el(3, "Condition Indicator", R, ID, 2, 3, "38 ZV"),
          el(4, "Condition Indicator", S, ID, 2, 3, "38 ZV"),
      }),
      seg("DTP", "Date - Service Date", R, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "472"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8 RD8"),
          el(3, "Service Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Prescription Date", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "471"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Prescription Date", R, AN, 1, 35),
      }),
      seg("DTP", "DATE - Certification Revision/Recertification Date", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "607"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Certification Revision or Recertification Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Begin Therapy Date", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "463"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Begin Therapy Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Last Certification Date", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "461"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Last Certification Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Last Seen Date", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "304"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Treatment or Therapy Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Test Date", S, 2, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "738 739"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Test Performed Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Shipped Date", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "011"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Shipped Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Last X-ray Date", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "455"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Last X-Ray Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Initial Treatment Date", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "454"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Initial Treatment Date", R, AN, 1, 35),
      }),
      seg("QTY", "Ambulance Patient Count", S, 1, "E0204 R0204", {
          el(1, "Quantity Qualifier", R, ID, 2, 2, "PT"),
          el(2, "Ambulance Patient Count", R, Real, 1, 15),
      }),
      seg("QTY", "Obstetric Anesthesia Additional Units", S, 1, "E0204 R0204", {
          el(1, "Quantity Qualifier", R, ID, 2, 2, "FL"),
          el(2, "Obstetric Additional Units", R, Real, 1, 15),
      }),
      seg("MEA", "Test Result", S, 5, "R03050608 L050412 L060412 L07030506 E0803 P1112", {
          el(1, "Measurement Reference Identification Code", R, ID, 2, 2, "OG TR"),
          el(2, "Measurement Qualifier", R, ID, 1, 3, "HT R1 R2 R3 R4"),
          el(3, "Test Results", R, Real, 1, 20),
      }),
      seg("CN1", "Contract Information", S, 1, "", {
          el(1, "Contract Type Code", R, ID, 2, 2, "01 02 03 04 05 06 09"),
          el(2, "Contract Amount", S, Real, 1, 18),
          el(3, "Contract Percentage", S, Real, 1, 6),
          el(4, "Contract Code", S, AN, 1, 50),
          el(5, "Terms Discount Percentage", S, Real, 1, 6),
          el(6, "Contract Version Identifier", S, AN, 1, 30),
      }),
      seg("REF", "Repriced Line Item Reference Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "9B"),
          el(2, "Repriced Line Item Reference Number", R, AN, 1, 50),
      }),
      seg("REF", "Adjusted Repriced Line Item Reference Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "9D"),
          el(2, "Adjusted Repriced Line Item Reference Number", R, AN, 1, 50),
      }),
      seg("REF", "Prior Authorization", S, 5, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "G1"),
          el(2, "Prior Authorization or Referral Number", R, AN, 1, 50),
          comp(4, "Reference Identifier", S, {
              el(1, "Reference Identification Qualifier", R, ID, 2, 3, "2U"),
              el(2, "Other Payer Primary Identifier", R, AN, 1, 50),
          }),
      }),
      seg("REF", "Line Item Control Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "6R"),
          el(2, "Line Item Control Number", R, AN, 1, 50),
      }),
      seg("REF", "Mammography Certification Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "EW"),
          el(2, "Mammography Certification Number", R, AN, 1, 50),
      }),
      seg("REF", "Clinical Laboratory Improvement Amendment (CLIA) Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "X4"),
          el(2, "Clinical Laboratory Improvement Amendment Number", R, AN, 1, 50),
      }),
      seg("REF", "Referring Clinical Laboratory Improvement Amendment (CLIA) Facility Identification", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "F4"),
          el(2, "Referring CLIA Number", R, AN, 1, 50),
      }),
      seg("REF", "Immunization Batch Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "BT"),
          el(2, "Immunization Batch Number", R, AN, 1, 50),
      }),
      seg("REF", "Referral Number", S, 5, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "9F"),
          el(2, "Referral Number", R, AN, 1, 50),
          comp(4, "Reference Identifier", S, {
              el(1, "Reference Identification Qualifier", R, ID, 2, 3, "2U"),
              el(2, "Other Payer Primary Identifier", R, AN, 1, 50),
          }),
      }),
      seg("AMT", "Sales Tax Amount", S, 1, "", {
          el(1, "Amount Qualifier Code", R, ID, 1, 3, "T"),
          el(2, "Sales Tax Amount", R, Real, 1, 18),
      }),
      seg("AMT", "Postage Claimed Amount", S, 1, "", {
          el(1, "Amount Qualifier Code", R, ID, 1, 3, "F4"),
          el(2, "Postage Claimed Amount", R, Real, 1, 18),
      }),
      seg("K3", "File Information", S, 10, "", {
          el(1, "Fixed Format Information", R, AN, 1, 80),
      }),
      seg("NTE", "Line Note", S, 1, "", {
          el(1, "Note Reference Code", R, ID, 3, 3, "ADD DCP"),
          el(2, "Line Note Text", R, AN, 1, 80),
      }),
      seg("NTE", "Third Party Organization Notes", S, 1, "", {
          el(1, "Note Reference Code", R, ID, 3, 3, "TPO"),
          el(2, "Line Note Text", R, AN, 1, 80),
      }),
      seg("PS1", "Purchased Service Information", S, 1, "", {
          el(1, "Purchased Service Provider Identifier", R, AN, 1, 50),
          el(2, "Purchased Service Charge Amount", R, Real, 1, 18),
      }),
      seg("HCP", "Line Pricing/Repricing Information", S, 1, "R0113 P0910 P1112", {
          el(1, "Pricing Methodology", R, ID, 2, 2, "00 01 02 03 04 05 06 07 08 09 10 11 12 13 14"),
          el(2, "Repriced Allowed Amount", R, Real, 1, 18),
          el(3, "Repriced Saving Amount", S, Real, 1, 18),
          el(4, "Repricing Organization Identifier", S, AN, 1, 50),
          el(5, "Repricing Per Diem or Flat Rate Amount", S, Real, 1, 9),
          el(6, "Repriced Approved Ambulatory Patient Group Code", S, AN, 1, 50),
          el(7, "Repriced Approved Ambulatory Patient Group Amount", S, Real, 1, 18),
          el(9, "Product or Service ID Qualifier", S, ID, 2, 2, "ER HC IV WK"),
          el(10, "Repriced Approved HCPCS Code", S, AN, 1, 48),
          el(11, "Unit or Basis for Measurement Code", S, ID, 2, 2, "MJ UN"),
          el(12, "Repriced Approved Service Unit Count", S, Real, 1, 15),
          el(13, "Reject Reason Code", S, ID, 2, 2, "T1 T2 T3 T4 T5 T6"),
          el(14, "Policy Compliance Code", S, ID, 1, 2, "1 2 3 4 5"),
          el(15, "Exception Code", S, ID, 1, 2, "1 2 3 4 5 6"),
      }),
      place(loop_2410(), S, 1),
      place(loop_2420A(), S, 1),
      place(loop_2420B(), S, 1),
      place(loop_2420C(), S, 1),
      place(loop_2420D(), S, 1),
      place(loop_2420E(), S, 1),
      place(loop_2420F(), S, 2),
      place(loop_2420G(), S, 1),
      place(loop_2420H(), S, 1),
      place(loop_2430(), S, 15),
      place(loop_2440(), S, 0),
  }};
  // In the initializer just closed, the DTPs each take their own DTP01 codes. The test date
  // accepts {"738", "739"} with two uses, and the required service date takes DTP02 {"D8", "RD8"}.
  // MEA's notes include {R, {3, 5, 6, 8}} and {L, {7, 3, 5, 6}}, though only MEA01 to MEA03 are
  // listed. HCP lists up to HCP15, and its "R0113" becomes {R, {1, 13}}. The two NTEs differ at
  // NTE01: {"ADD", "DCP"} and {"TPO"}.
  return loop;
}

// LOOP 2300 Claim Information
const Loop& loop_2300() {
  // CLM01 is AN, CLM02 is Real and there is no CLM03, so CLM has no qualifiers. last_position is
  // 20. CLM05's third component has no code list. CLM20's codes are sorted as text: "1 2 ... 11
  // 15" is stored as 1, 10, 11, 15, 2, 3, ... 9. The sixteen DTPs differ at DTP01. The disability
  // DTP takes {"314", "360", "361"} with DTP02 {"D8", "RD8"}, and the care DTP takes {"090",
  // "091"} with two uses.
  static const Loop loop{"2300", "Claim Information", {
      seg("CLM", "Claim Information", R, 1, "", {
          el(1, "Patient Control Number", R, AN, 1, 38),
          el(2, "Total Claim Charge Amount", R, Real, 1, 18),
          comp(5, "Health Care Service Location Information", R, {
              el(1, "Place of Service Code", R, AN, 1, 2, "ext:pos"),
              el(2, "Facility Code Qualifier", R, ID, 1, 2, "B"),
              el(3, "Claim Frequency Code", R, ID, 1, 1),
          }),
          el(6, "Provider or Supplier Signature Indicator", R, ID, 1, 1, "N Y"),
          el(7, "Assignment or Plan Participation Code", R, ID, 1, 1, "A B C"),
          el(8, "Benefits Assignment Certification Indicator", R, ID, 1, 1, "N W Y"),
          el(9, "Release of Information Code", R, ID, 1, 1, "I Y"),
          el(10, "Patient Signature Source Code", S, ID, 1, 1, "P"),
          comp(11, "Related Causes Information", S, {
              el(1, "Related Causes Code", R, ID, 2, 3, "AA EM OA"),
              el(2, "Related Causes Code", S, ID, 2, 3, "AA EM OA"),
              el(4, "Auto Accident State or Province Code", S, ID, 2, 2, "ext:states"),
              el(5, "Country Code", S, ID, 2, 3, "ext:country"),
          }),
          el(12, "Special Program Indicator", S, ID, 2, 3, "02 03 05 09"),
          el(20, "Delay Reason Code", S, ID, 1, 2, "1 2 3 4 5 6 7 8 9 10 11 15"),
      }),
      seg("DTP", "Date - Onset of Current Illness or Symptom", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "431"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Onset of Current Illness or Injury Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Initial Treatment Date", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "454"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Initial Treatment Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Last Seen Date", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "304"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Last Seen Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Acute Manifestation", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "453"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Acute Manifestation Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Accident", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "439"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Accident Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Last Menstrual Period", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "484"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Last Menstrual Period Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Last X-ray Date", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "455"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Last X-Ray Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Hearing and Vision Prescription Date", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "471"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Prescription Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Disability Dates", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "314 360 361"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8 RD8"),
          el(3, "Disability From Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Last Worked", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "297"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Last Worked Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Authorized Return to Work", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "296"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Work Return Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Admission", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "435"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Related Hospitalization Admission Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Discharge", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "096"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Related Hospitalization Discharge Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Assumed and Relinquished Care Dates", S, 2, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "090 091"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Assumed or Relinquished Care Date", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Property and Casualty Date of First Contact", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "444"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Date Time Period", R, AN, 1, 35),
      }),
      seg("DTP", "Date - Repricer Received Date", S, 1, "", {
          el(1, "Date Time Qualifier", R, ID, 3, 3, "050"),
          el(2, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(3, "Repricer Received Date", R, AN, 1, 35),
      }),
      seg("PWK", "Claim Supplemental Information", S, 10, "P0506", {
          el(1, "Attachment Report Type Code", R, ID, 2, 2, "03 04 05 06 07 08 09 10 11 13 15 21 A3 A4 AM AS B2 B3 B4 BR BS BT CB CK CT D2 DA DB DG DJ DS EB HC HR I5 IR LA M1 MT NN OB OC OD OE OX OZ P4 P5 PE PN PO PQ PY PZ RB RR RT RX SG V5 XP"),
          el(2, "Attachment Transmission Code", R, ID, 1, 2, "AA BM EL EM FT FX"),
          el(5, "Identification Code Qualifier", S, ID, 1, 2, "AC"),
          el(6, "Attachment Control Number", S, AN, 2, 80),
      }),
      seg("CN1", "Contract Information", S, 1, "", {
          el(1, "Contract Type Code", R, ID, 2, 2, "01 02 03 04 05 06 09"),
          el(2, "Contract Amount", S, Real, 1, 18),
          el(3, "Contract Percentage", S, Real, 1, 6),
          el(4, "Contract Code", S, AN, 1, 50),
          el(5, "Terms Discount Percentage", S, Real, 1, 6),
          el(6, "Contract Version Identifier", S, AN, 1, 30),
      }),
      seg("AMT", "Patient Amount Paid", S, 1, "", {
          el(1, "Amount Qualifier Code", R, ID, 1, 3, "F5"),
          el(2, "Patient Amount Paid", R, Real, 1, 18),
      }),
      seg("REF", "Service Authorization Exception Code", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "4N"),
          el(2, "Service Authorization Exception Code", R, AN, 1, 50),
      }),
      seg("REF", "Mandatory Medicare (Section 4081) Crossover Indicator", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "F5"),
          el(2, "Medicare Section 4081 Indicator", R, AN, 1, 50),
      }),
      seg("REF", "Mammography Certification Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "EW"),
          el(2, "Mammography Certification Number", R, AN, 1, 50),
      }),
      seg("REF", "Referral Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "9F"),
          el(2, "Referral Number", R, AN, 1, 50),
      }),
      seg("REF", "Prior Authorization", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "G1"),
          el(2, "Prior Authorization Number", R, AN, 1, 50),
      }),
      seg("REF", "Payer Claim Control Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "F8"),
          el(2, "Payer Claim Control Number", R, AN, 1, 50),
      }),
      seg("REF", "Clinical Laboratory Improvement Amendment (CLIA) Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "X4"),
          el(2, "Clinical Laboratory Improvement Amendment Number", R, AN, 1, 50),
      }),
      seg("REF", "Repriced Claim Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "9A"),
          el(2, "Repriced Claim Reference Number", R, AN, 1, 50),
      }),
      seg("REF", "Adjusted Repriced Claim Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "9C"),
          el(2, "Adjusted Repriced Claim Reference Number", R, AN, 1, 50),
      }),
      seg("REF", "Investigational Device Exemption Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "LX"),
          el(2, "Investigational Device Exemption Identifier", R, AN, 1, 50),
      }),
      seg("REF", "Claim Identifier For Transmission Intermediaries", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "D9"),
          el(2, "Value Added Network Trace Number", R, AN, 1, 50),
      }),
      seg("REF", "Medical Record Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "EA"),
          el(2, "Medical Record Number", R, AN, 1, 50),
      }),
      seg("REF", "Demonstration Project Identifier", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "P4"),
          el(2, "Demonstration Project Identifier", R, AN, 1, 50),
      }),
      seg("REF", "Care Plan Oversight", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "1J"),
          el(2, "Care Plan Oversight Number", R, AN, 1, 50),
      }),
      seg("K3", "File Information", S, 10, "", {
          el(1, "Fixed Format Information", R, AN, 1, 80),
      }),
      seg("NTE", "Claim Note", S, 1, "", {
          el(1, "Note Reference Code", R, ID, 3, 3, "ADD CER DCP DGN TPO"),
          el(2, "Claim Note Text", R, AN, 1, 80),
      }),
      seg("CR1", "Ambulance Transport Information", S, 1, "P0102 P0506", {
          el(1, "Unit or Basis for Measurement Code", S, ID, 2, 2, "LB"),
          el(2, "Patient Weight", S, Real, 1, 10),
          el(4, "Ambulance Transport Reason Code", R, ID, 1, 1, "A B C D E"),
          el(5, "Unit or Basis for Measurement Code", R, ID, 2, 2, "DH"),
          el(6, "Transport Distance", R, Real, 1, 15),
          el(9, "Round Trip Purpose Description", S, AN, 1, 80),
          el(10, "Stretcher Purpose Description", S, AN, 1, 80),
      }),
      seg("CR2", "Spinal Manipulation Service Information", S, 1, "P0102 C0403 P0506", {
          el(8, "Patient Condition Code", R, ID, 1, 1, "A C D E F G M"),
          el(10, "Patient Condition Description", S, AN, 1, 80),
          el(11, "Patient Condition Description", S, AN, 1, 80),
      }),
      seg("CRC", "Ambulance Certification", S, 3, "", {
          el(1, "Code Category", R, ID, 2, 2, "07"),
          el(2, "Certification Condition Indicator", R, ID, 1, 1, "N Y"),
          el(3, "Condition Code", R, ID, 2, 3, "01 04 05 06 07 08 09 12"),
          el(4, "Condition Code", S, ID, 2, 3, "01 04 05 06 07 08 09 12"),
          el(5, "Condition Code", S, ID, 2, 3, "01 04 05 06 07 08 09 12"),
          el(6, "Condition Code", S, ID, 2, 3, "01 04 05 06 07 08 09 12"),
          el(7, "Condition Code", S, ID, 2, 3, "01 04 05 06 07 08 09 12"),
      }),
      seg("CRC", "Patient Condition Information: Vision", S, 3, "", {
          el(1, "Code Category", R, ID, 2, 2, "E1 E2 E3"),
          el(2, "Certification Condition Indicator", R, ID, 1, 1, "N Y"),
          el(3, "Condition Code", R, ID, 2, 3, "L1 L2 L3 L4 L5"),
          el(4, "Condition Code", S, ID, 2, 3, "L1 L2 L3 L4 L5"),
          el(5, "Condition Code", S, ID, 2, 3, "L1 L2 L3 L4 L5"),
          el(6, "Condition Code", S, ID, 2, 3, "L1 L2 L3 L4 L5"),
          el(7, "Condition Code", S, ID, 2, 3, "L1 L2 L3 L4 L5"),
      }),
      seg("CRC", "Homebound Indicator", S, 1, "", {
          el(1, "Code Category", R, ID, 2, 2, "75"),
          el(2, "Certification Condition Indicator", R, ID, 1, 1, "Y"),
          el(3, "Homebound Indicator", R, ID, 2, 3, "IH"),
      }),
      seg("CRC", "EPSDT Referral", S, 1, "", {
          el(1, "Code Qualifier", R, ID, 2, 2, "ZZ"),
          el(2, "Certification Condition Code Applies Indicator", R, ID, 1, 1, "N Y"),
          el(3, "Condition Indicator", R, ID, 2, 3, "AV NU S2 ST"),
          el(4, "Condition Indicator", S, ID, 2, 3, "AV NU S2 ST"),
          el(5, "Condition Indicator", S, ID, 2, 3, "AV NU S2 ST"),
      }),
      seg("HI", "Health Care Diagnosis Code", R, 1, "", {
          comp(1, "Health Care Code Information", R, {
              el(1, "Diagnosis Type Code", R, ID, 1, 3, "ABK BK"),
              el(2, "Diagnosis Code", R, AN, 1, 30),
          }),
          comp(2, "Health Care Code Information", S, {
              el(1, "Diagnosis Type Code", R, ID, 1, 3, "ABF BF"),
              el(2, "Diagnosis Code", R, AN, 1, 30),
          }),
          comp(3, "Health Care Code Information", S, {
              el(1, "Diagnosis Type Code", R, ID, 1, 3, "ABF BF"),
              el(2, "Diagnosis Code", R, AN, 1, 30),
          }),
          comp(4, "Health Care Code Information", S, {
              el(1, "Diagnosis Type Code", R, ID, 1, 3, "ABF BF"),
              el(2, "Diagnosis Code", R, AN, 1, 30),
          }),
          comp(5, "Health Care Code Information", S, {
              el(1, "Diagnosis Type Code", R, ID, 1, 3, "ABF BF"),
              el(2, "Diagnosis Code", R, AN, 1, 30),
          }),
          comp(6, "Health Care Code Information", S, {
              el(1, "Diagnosis Type Code", R, ID, 1, 3, "ABF BF"),
              el(2, "Diagnosis Code", R, AN, 1, 30),
          }),
          comp(7, "Health Care Code Information", S, {
              el(1, "Diagnosis Type Code", R, ID, 1, 3, "ABF BF"),
              el(2, "Diagnosis Code", R, AN, 1, 30),
          }),
          comp(8, "Health Care Code Information", S, {
              el(1, "Diagnosis Type Code", R, ID, 1, 3, "ABF BF"),
              el(2, "Diagnosis Code", R, AN, 1, 30),
          }),
          comp(9, "Health Care Code Information", S, {
              el(1, "Diagnosis Type Code", R, ID, 1, 3, "ABF BF"),
              el(2, "Diagnosis Code", R, AN, 1, 30),
          }),
          comp(10, "Health Care Code Information", S, {
              el(1, "Diagnosis Type Code", R, ID, 1, 3, "ABF BF"),
              el(2, "Diagnosis Code", R, AN, 1, 30),
          }),
          comp(11, "Health Care Code Information", S, {
              el(1, "Diagnosis Type Code", R, ID, 1, 3, "ABF BF"),
              el(2, "Diagnosis Code", R, AN, 1, 30),
          }),
          comp(12, "Health Care Code Information", S, {
              el(1, "Diagnosis Type Code", R, ID, 1, 3, "ABF BF"),
              el(2, "Diagnosis Code", R, AN, 1, 30),
          }),
      }),
      seg("HI", "Anesthesia Related Procedure", S, 1, "", {
          comp(1, "Health Care Code Information", R, {
              el(1, "Code List Qualifier Code", R, ID, 1, 3, "BP"),
              el(2, "Anesthesia Related Surgical Procedure", R, AN, 1, 30),
          }),
          comp(2, "Health Care Code Information", S, {
              el(1, "Code List Qualifier Code", R, ID, 1, 3, "BO"),
              el(2, "Industry Code", R, AN, 1, 30),
          }),
      }),
      seg("HI", "Condition Information", S, 2, "", {
          comp(1, "Health Care Code Information", R, {
              el(1, "Code List Qualifier Code", R, ID, 1, 3, "BG"),
              el(2, "Condition Code", R, AN, 1, 30),
          }),
          comp(2, "Health Care Code Information", S, {
              el(1, "Code List Qualifier Code", R, ID, 1, 3, "BG"),
              el(2, "Condition Code", R, AN, 1, 30),
          }),
          comp(3, "Health Care Code Information", S, {
              el(1, "Code List Qualifier Code", R, ID, 1, 3, "BG"),
              el(2, "Condition Code", R, AN, 1, 30),
          }),
          comp(4, "Health Care Code Information", S, {
              el(1, "Code List Qualifier Code", R, ID, 1, 3, "BG"),
              el(2, "Condition Code", R, AN, 1, 30),
          }),
          comp(5, "Health Care Code Information", S, {
              el(1, "Code List Qualifier Code", R, ID, 1, 3, "BG"),
              el(2, "Condition Code", R, AN, 1, 30),
          }),
          comp(6, "Health Care Code Information", S, {
              el(1, "Code List Qualifier Code", R, ID, 1, 3, "BG"),
              el(2, "Condition Code", R, AN, 1, 30),
          }),
          comp(7, "Health Care Code Information", S, {
              el(1, "Code List Qualifier Code", R, ID, 1, 3, "BG"),
              el(2, "Condition Code", R, AN, 1, 30),
          }),
          comp(8, "Health Care Code Information", S, {
              el(1, "Code List Qualifier Code", R, ID, 1, 3, "BG"),
              el(2, "Condition Code", R, AN, 1, 30),
          }),
          comp(9, "Health Care Code Information", S, {
              el(1, "Code List Qualifier Code", R, ID, 1, 3, "BG"),
              el(2, "Condition Code", R, AN, 1, 30),
          }),
          comp(10, "Health Care Code Information", S, {
              el(1, "Code List Qualifier Code", R, ID, 1, 3, "BG"),
              el(2, "Condition Code", R, AN, 1, 30),
          }),
          comp(11, "Health Care Code Information", S, {
              el(1, "Code List Qualifier Code", R, ID, 1, 3, "BG"),
              el(2, "Condition Code", R, AN, 1, 30),
          }),
          comp(12, "Health Care Code Information", S, {
              el(1, "Code List Qualifier Code", R, ID, 1, 3, "BG"),
              el(2, "Condition Code", R, AN, 1, 30),
          }),
      }),
      seg("HCP", "Claim Pricing/Repricing Information", S, 1, "R0113 P0910 P1112", {
          el(1, "Pricing Methodology", R, ID, 2, 2, "00 01 02 03 04 05 07 08 09 10 11 12 13 14"),
          el(2, "Repriced Allowed Amount", R, Real, 1, 18),
          el(3, "Repriced Saving Amount", S, Real, 1, 18),
          el(4, "Repricing Organization Identifier", S, AN, 1, 50),
          el(5, "Repricing Per Diem or Flat Rate Amount", S, Real, 1, 9),
          el(6, "Repriced Approved Ambulatory Patient Group Code", S, AN, 1, 50),
          el(7, "Repriced Approved Ambulatory Patient Group Amount", S, Real, 1, 18),
          el(13, "Reject Reason Code", S, ID, 2, 2, "T1 T2 T3 T4 T5 T6"),
          el(14, "Policy Compliance Code", S, ID, 1, 2, "1 2 3 4 5"),
          el(15, "Exception Code", S, ID, 1, 2, "1 2 3 4 5 6"),
      }),
      place(loop_2310A(), S, 2),
      place(loop_2310B(), S, 1),
      place(loop_2310C(), S, 1),
      place(loop_2310D(), S, 1),
      place(loop_2310E(), S, 1),
      place(loop_2310F(), S, 1),
      place(loop_2320(), S, 10),
      place(loop_2400(), R, 50),
  }};
  // The three HI definitions above are qualified through their first composite's first component
  // at position 1: {"ABK", "BK"}, {"BP"} and {"BG"}. HI02 onward are situational and add no
  // qualifiers. HCP here lists no HCP09 to HCP12 but keeps the "P0910 P1112" notes. Among the
  // places, 2310A is situational with repeat 2, 2320 has repeat 10, and 2400 is required with
  // repeat 50. 2000B and 2000C both place this same Loop object.
  return loop;
}

// LOOP 2010CA Patient Name
const Loop& loop_2010CA() {
  // The NM1 lists nothing past NM107, so last_position is 7 and there is no NM108 or NM109 entry.
  // DMG is required here, unlike 2010BA's, and its name flags DMG01 as a date qualifier. The two
  // REFs differ at REF01: {"Y4"} and {"1W", "SY"}.
  static const Loop loop{"2010CA", "Patient Name", {
      seg("NM1", "Patient Name", R, 1, "P0809 C1110 C1203", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "QC"),
          el(2, "Entity Type Qualifier", R, ID, 1, 1, "1"),
          el(3, "Patient Last Name", R, AN, 1, 60),
          el(4, "Patient First Name", S, AN, 1, 35),
          el(5, "Patient Middle Name or Initial", S, AN, 1, 25),
          el(7, "Patient Name Suffix", S, AN, 1, 10),
      }),
      seg("N3", "Patient Address", R, 1, "", {
          el(1, "Patient Address Line", R, AN, 1, 55),
          el(2, "Patient Address Line", S, AN, 1, 55),
      }),
      seg("N4", "Patient City, State, ZIP Code", R, 1, "E0207 C0605 C0704", {
          el(1, "Patient City Name", R, AN, 2, 30),
          el(2, "Patient State Code", S, ID, 2, 2, "ext:states"),
          el(3, "Patient Postal Zone or ZIP Code", S, ID, 3, 15),
          el(4, "Country Code", S, ID, 2, 3, "ext:country"),
          el(7, "Country Subdivision Code", S, ID, 1, 3),
      }),
      seg("DMG", "Patient Demographic Information", R, 1, "P0102 P1011 C1105", {
          el(1, "Date Time Period Format Qualifier", R, ID, 2, 3, "D8"),
          el(2, "Patient Birth Date", R, AN, 1, 35),
          el(3, "Patient Gender Code", R, ID, 1, 1, "F M U"),
      }),
      seg("REF", "Property and Casualty Claim Number", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "Y4"),
          el(2, "Property Casualty Claim Number", R, AN, 1, 50),
      }),
      seg("REF", "Property and Casualty Patient Identifier", S, 1, "R0203", {
          el(1, "Reference Identification Qualifier", R, ID, 2, 3, "1W SY"),
          el(2, "Property and Casualty Patient Identifier", R, AN, 1, 50),
      }),
      seg("PER", "Property and Casualty Patient Contact Information", S, 1, "P0304 P0506 P0708", {
          el(1, "Contact Function Code", R, ID, 2, 2, "IC"),
          el(2, "Name", S, AN, 1, 60),
          el(3, "Communication Number Qualifier", R, ID, 2, 2, "TE"),
          el(4, "Communication Number", R, AN, 1, 256),
          el(5, "Communication Number Qualifier", S, ID, 2, 2, "EX"),
          el(6, "Communication Number", S, AN, 1, 256),
      }),
  }};
  // Placed as required with repeat 1 in 2000C, before loop 2300.
  return loop;
}

// LOOP 2000C Patient Hierarchical Level
const Loop& loop_2000C() {
  // HL01 and HL02 are AN, so HL03 {"23"} is the HL's only qualifier. HL04 {"0"} is at position 4,
  // past the range. PAT01 is required and coded here, so PAT has one qualifier, and PAT05's name
  // flags it as the date qualifier for PAT06. "P0506 P0708" gives {P, {5, 6}} and {P, {7, 8}}.
  // loop_2300 is placed as required with repeat 100, the same object 2000B places.
  static const Loop loop{"2000C", "Patient Hierarchical Level", {
      seg("HL", "Patient Hierarchical Level", R, 1, "", {
          el(1, "Hierarchical ID Number", R, AN, 1, 12),
          el(2, "Hierarchical Parent ID Number", R, AN, 1, 12),
          el(3, "Hierarchical Level Code", R, ID, 1, 2, "23"),
          el(4, "Hierarchical Child Code", R, ID, 1, 1, "0"),
      }),
      seg("PAT", "Patient Information", R, 1, "P0506 P0708", {
          el(1, "Individual Relationship Code", R, ID, 2, 2, "01 19 20 21 39 40 53 G8"),
          el(5, "Date Time Period Format Qualifier", S, ID, 2, 3, "D8"),
          el(6, "Patient Death Date", S, AN, 1, 35),
          el(7, "Unit or Basis for Measurement Code", S, ID, 2, 2, "01"),
          el(8, "Patient Weight", S, Real, 1, 10),
          el(9, "Pregnancy Indicator", S, ID, 1, 1, "Y"),
      }),
      place(loop_2010CA(), R, 1),
      place(loop_2300(), R, 100),
  }};
  // Placed last in 2000B as situational with repeat 0, so a subscriber level may hold any number
  // of patient levels.
  return loop;
}

// LOOP 2000B Subscriber Hierarchical Level
const Loop& loop_2000B() {
  // HL03 {"22"} is the only HL qualifier. SBR02 {"18"} is situational, so only SBR01 qualifies.
  // This PAT lists only positions 5 to 9, which gives it no qualifiers and last_position 9.
  // loop_2300 is placed as situational with repeat 100, followed by 2000C with repeat 0. The usage
  // lives on each Node, not on the Loop, so the one 2300 object is situational here and required
  // under 2000C.
  static const Loop loop{"2000B", "Subscriber Hierarchical Level", {
      seg("HL", "Subscriber Hierarchical Level", R, 1, "", {
          el(1, "Hierarchical ID Number", R, AN, 1, 12),
          el(2, "Hierarchical Parent ID Number", R, AN, 1, 12),
          el(3, "Hierarchical Level Code", R, ID, 1, 2, "22"),
          el(4, "Hierarchical Child Code", R, ID, 1, 1, "0 1"),
      }),
      seg("SBR", "Subscriber Information", R, 1, "", {
          el(1, "Payer Responsibility Sequence Number Code", R, ID, 1, 1, "A B C D E F G H P S T U"),
          el(2, "Individual Relationship Code", S, ID, 2, 2, "18"),
          el(3, "Subscriber Group or Policy Number", S, AN, 1, 50),
          el(4, "Subscriber Group Name", S, AN, 1, 60),
          el(5, "Insurance Type Code", S, ID, 1, 3, "12 13 14 15 16 41 42 43 47"),
          el(9, "Claim Filing Indicator Code", S, ID, 1, 2, "11 12 13 14 15 16 17 AM BL CH CI DS FI HM LM MA MB MC OF TV VA WC ZZ"),
      }),
      seg("PAT", "Patient Information", S, 1, "P0506 P0708", {
          el(5, "Date Time Period Format Qualifier", S, ID, 2, 3, "D8"),
          el(6, "Patient Death Date", S, AN, 1, 35),
          el(7, "Unit or Basis for Measurement Code", S, ID, 2, 2, "01"),
          el(8, "Patient Weight", S, Real, 1, 10),
          el(9, "Pregnancy Indicator", S, ID, 1, 1, "Y"),
      }),
      place(loop_2010BA(), R, 1),
      place(loop_2010BB(), R, 1),
      place(loop_2300(), S, 100),
      place(loop_2000C(), S, 0),
  }};
  // Placed last in 2000A as required with repeat 0, so there is no upper limit on subscriber
  // levels.
  return loop;
}

// LOOP 2000A Billing Provider Hierarchical Level
const Loop& loop_2000A() {
  // The HL lists no HL02, and HL03 {"20"} is its only qualifier. PRV01 {"BI"} and PRV02 {"PXC"}
  // qualify the PRV. CUR's fourteen notes reach position 21 while only CUR01 and CUR02 are listed,
  // so last_position is 2. CUR02 gets its codes from external_codes("currency"). Being required
  // and coded, it is a qualifier alongside CUR01 {"85"}.
  static const Loop loop{"2000A", "Billing Provider Hierarchical Level", {
      seg("HL", "Billing Provider Hierarchical Level", R, 1, "", {
          el(1, "Hierarchical ID Number", R, AN, 1, 12),
          el(3, "Hierarchical Level Code", R, ID, 1, 2, "20"),
          el(4, "Hierarchical Child Code", R, ID, 1, 1, "1"),
      }),
      seg("PRV", "Billing Provider Specialty Information", S, 1, "P0203", {
          el(1, "Provider Code", R, ID, 1, 3, "BI"),
          el(2, "Reference Identification Qualifier", R, ID, 2, 3, "PXC"),
          el(3, "Provider Taxonomy Code", R, AN, 1, 50),
      }),
      seg("CUR", "Foreign Currency Information", S, 1, "C0807 C0907 L101112 C1110 C1210 L131415 C1413 C1513 L161718 C1716 C1816 L192021 C2019 C2119", {
          el(1, "Entity Identifier Code", R, ID, 2, 3, "85"),
          el(2, "Currency Code", R, ID, 3, 3, "ext:currency"),
      }),
      place(loop_2010AA(), R, 1),
      place(loop_2010AB(), S, 1),
      place(loop_2010AC(), S, 1),
      place(loop_2000B(), R, 0),
  }};
  // Placed in the transaction set as required with repeat 0, between 1000B and SE.
  return loop;
}

// LOOP ST_LOOP Transaction Set Header
const Loop& loop_transaction_set() {
  // ST03 holds a code list but is AN, and qualifier_of only takes ID elements, so ST01 {"837"} is
  // the only ST qualifier. BHT01 and BHT02 qualify the BHT. BHT04 is DT of exactly 8 and BHT05 is
  // TM of 4 to 8. Children follow file order: ST, BHT, the two name loops, any number of 2000A
  // loops, then SE. Only the first child opens the loop, so SE does not.
  static const Loop loop{"ST_LOOP", "Transaction Set Header", {
      seg("ST", "Transaction Set Header", R, 1, "", {
          el(1, "Transaction Set Identifier Code", R, ID, 3, 3, "837"),
          el(2, "Transaction Set Control Number", R, AN, 4, 9),
          el(3, "Implementation Convention Reference", R, AN, 1, 35, "005010X222A1"),
      }),
      seg("BHT", "Beginning of Hierarchical Transaction", R, 1, "", {
          el(1, "Hierarchical Structure Code", R, ID, 4, 4, "0019"),
          el(2, "Transaction Set Purpose Code", R, ID, 2, 2, "00 18"),
          el(3, "Originator Application Transaction Identifier", R, AN, 1, 50),
          el(4, "Transaction Set Creation Date", R, DT, 8, 8),
          el(5, "Transaction Set Creation Time", R, TM, 4, 8),
          el(6, "Claim or Encounter Identifier", R, ID, 2, 2, "CH RP"),
      }),
      place(loop_1000A(), R, 1),
      place(loop_1000B(), R, 1),
      place(loop_2000A(), R, 0),
      seg("SE", "Transaction Set Trailer", R, 1, "", {
          el(1, "Transaction Segment Count", R, N0, 1, 10),
          el(2, "Transaction Set Control Number", R, AN, 4, 9),
      }),
  }};
  // Placed between GS and GE as required with repeat 0.
  return loop;
}

// LOOP GS_LOOP Functional Group Header
const Loop& loop_functional_group() {
  // GS08 is also AN with a code, so GS01 {"HC"} is the only GS qualifier. GS06 and GE02 share type
  // N0 and length 1 to 9. The transaction set is placed as required with repeat 0 between GS and
  // GE.
  static const Loop loop{"GS_LOOP", "Functional Group Header", {
      seg("GS", "Functional Group Header", R, 1, "", {
          el(1, "Functional Identifier Code", R, ID, 2, 2, "HC"),
          el(2, "Application Sender's Code", R, AN, 2, 15),
          el(3, "Application Receiver's Code", R, AN, 2, 15),
          el(4, "Date", R, DT, 8, 8),
          el(5, "Time", R, TM, 4, 8),
          el(6, "Group Control Number", R, N0, 1, 9),
          el(7, "Responsible Agency Code", R, ID, 1, 2, "X"),
          el(8, "Version / Release / Industry Identifier Code", R, AN, 1, 12, "005010X222A1"),
      }),
      place(loop_transaction_set(), R, 0),
      seg("GE", "Functional Group Trailer", R, 1, "", {
          el(1, "Number of Transaction Sets Included", R, N0, 1, 6),
          el(2, "Group Control Number", R, N0, 1, 9),
      }),
  }};
  // Placed between ISA and TA1 as required with repeat 0.
  return loop;
}

// LOOP ISA_LOOP Interchange Control Header
const Loop& loop_interchange() {
  // Every ISA element has a fixed length, with min equal to max. Only ISA01 {"00", "03"} and ISA03
  // {"00", "01"} qualify: ISA02 is AN, and ISA05 and later lie past position 3. ISA09 and TA102
  // are DT of length 6, not 8 as in GS04 and BHT04. TA1 is situational and sits between the
  // functional group place and IEA. TA101 is N0 without codes, so TA1 has no qualifiers.
  static const Loop loop{"ISA_LOOP", "Interchange Control Header", {
      seg("ISA", "Interchange Control Header", R, 1, "", {
          el(1, "Authorization Information Qualifier", R, ID, 2, 2, "00 03"),
          el(2, "Authorization Information", R, AN, 10, 10),
          el(3, "Security Information Qualifier", R, ID, 2, 2, "00 01"),
          el(4, "Security Information", R, AN, 10, 10),
          el(5, "Interchange ID Qualifier", R, ID, 2, 2, "01 14 20 27 28 29 30 33 ZZ"),
          el(6, "Interchange Sender ID", R, AN, 15, 15),
          el(7, "Interchange ID Qualifier", R, ID, 2, 2, "01 14 20 27 28 29 30 33 ZZ"),
          el(8, "Interchange Receiver ID", R, AN, 15, 15),
          el(9, "Interchange Date", R, DT, 6, 6),
          el(10, "Interchange Time", R, TM, 4, 4),
          el(11, "Repetition Separator", R, AN, 1, 1),
          el(12, "Interchange Control Version Number", R, ID, 5, 5, "00501"),
          el(13, "Interchange Control Number", R, N0, 9, 9),
          el(14, "Acknowledgment Requested", R, ID, 1, 1, "0 1"),
          el(15, "Usage Indicator", R, ID, 1, 1, "P T"),
          el(16, "Component Element Separator", R, AN, 1, 1),
      }),
      place(loop_functional_group(), R, 0),
      seg("TA1", "Interchange Acknowledgement", S, 1, "", {
          el(1, "Interchange Control Number", R, N0, 9, 9),
          el(2, "Interchange Date", R, DT, 6, 6),
          el(3, "Interchange Time", R, TM, 4, 4),
          el(4, "Interchange Acknowledgement Code", R, ID, 1, 1, "A E R"),
          el(5, "Interchange Note Code", R, ID, 3, 3, "000 001 002 003 004 005 006 007 008 009 010 011 012 013 014 015 016 017 018 019 020 021 022 023 024 025 026 027 028 029 030 031"),
      }),
      seg("IEA", "Interchange Control Trailer", R, 1, "", {
          el(1, "Number of Included Functional Groups", R, N0, 1, 5),
          el(2, "Interchange Control Number", R, N0, 9, 9),
      }),
  }};
  // The only loop guide() places, as required with repeat 0.
  return loop;
}

}  // namespace

// The whole file: one or more interchanges.
const Loop& guide() {
  // The first call builds the whole tree depth first: this initializer calls loop_interchange,
  // whose initializer calls loop_functional_group, and so on down to the leaf loops, each built
  // once. Placements must not form a cycle, because re-entering a static's initialization while it
  // is running is undefined behaviour. The single child is a place node, so opening_segment on
  // this loop descends to the ISA segment. The interchange is placed as required, with repeat 0
  // for no limit.
  static const Loop file{"FILE", "837 file", {place(loop_interchange(), R, 0)}};
  // The same FILE loop is returned on every call, so references to it and to every loop below it
  // stay valid.
  return file;
}

}  // namespace klv::check::detail
