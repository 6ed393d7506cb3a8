// A small clean 837 the checker tests plant their faults in.
#pragma once

#include <string>

namespace klv::check::test {

// A secondary claim with two lines adjudicated by the other payer.
inline const char* const kCleanSegments[] = {
    "ISA*00*          *00*          *ZZ*SUNRISE01      *ZZ*77034          *260131*1015*^*00501*000000103*0*P*:",
    "GS*HC*SUNRISE01*77034*20260131*1015*1030001*X*005010X222A1",
    "ST*837*1030001*005010X222A1",
    "BHT*0019*00*103*20260131*101500*CH",
    "NM1*41*2*SUNRISE BILLING*****46*SUNRISE01",
    "PER*IC*JANE DOE*TE*4045550100",
    "NM1*40*2*GEORGIA MEDICAID*****46*77034",
    "HL*1**20*1",
    "PRV*BI*PXC*207Q00000X",
    "NM1*85*2*SUNRISE FAMILY PRACTICE*****XX*1234567893",
    "N3*100 MAIN ST",
    "N4*ATLANTA*GA*303011234",
    "REF*EI*581234567",
    "HL*2*1*22*0",
    "SBR*S*18*GRP1******MC",
    "NM1*IL*1*PARKER*LINDA****MI*MBR3001",
    "N3*12 ELM ST",
    "N4*DECATUR*GA*30030",
    "DMG*D8*19610930*F",
    "NM1*PR*2*GEORGIA HEALTH PARTNERSHIP*****PI*77034",
    "CLM*A3001*87.5***11:B:1*Y*A*Y*Y",
    "HI*ABK:E119",
    "SBR*P*18*BCGRP******BL",
    "AMT*D*67.5",
    "OI***Y***Y",
    "NM1*IL*1*PARKER*LINDA****MI*XYZ3001",
    "N3*12 ELM ST",
    "N4*DECATUR*GA*30030",
    "NM1*PR*2*BLUE CROSS*****PI*BCBS1",
    "N3*PO BOX 105187",
    "N4*ATLANTA*GA*303485187",
    "LX*1",
    "SV1*HC:99214*75*UN*1***1",
    "DTP*472*D8*20260106",
    "REF*6R*0001000010SFGAMCD",
    "SVD*BCBS1*60*HC:99214**1",
    "CAS*CO*45*10",
    "CAS*PR*2*5",
    "DTP*573*D8*20260120",
    "LX*2",
    "SV1*HC:36415*12.5*UN*1***1",
    "DTP*472*D8*20260106",
    "REF*6R*0002000020SFGAMCD",
    "SVD*BCBS1*7.5*HC:36415**1",
    "CAS*CO*45*4.5",
    "CAS*PR*2*.5",
    "DTP*573*D8*20260106",
    "SE*46*1030001",
    "GE*1*1030001",
    "IEA*1*000000103",
};

// Joins the fixture segments into one unbroken string with "~" after every segment, the last one
// included, and no line breaks. Tests find and replace text in this string, so each planted fault
// must match text that really occurs here. The segment count equals the size of kCleanSegments
// (50: ISA, GS, the 46 from ST to SE that SE01 states, GE, IEA). The line-broken variant in
// checker_test builds its own string rather than reusing this one.
inline std::string clean_file() {
  std::string s;
  for (const char* seg : kCleanSegments) s += std::string(seg) + "~";
  return s;
}

}  // namespace klv::check::test
