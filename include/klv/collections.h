// The public collection classes: a detail line's per-payer amounts (InsInfo,
// InsInfoArray), its drug codes (NDCInfo, NDCInfoArray), a charge's custom-form
// answers (CCFormInfo, CCFormInfoArray) and the adjustment-code merger
// (PayAdjHelper). The component fills them while it builds a claim; a host may
// create and read them too.
//
// Every charge group and every detail line holds one of these and claims are
// copied charge by charge, so they are plain values: copying copies what is
// stored, clearing keeps the storage, and an empty collection owns no heap
// memory.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "klv/money.h"

namespace klv {

// How a collection reports to the formatter that owns it: a host message
// (type 1 or 3) and a detailed-log line. Both may be empty (a host-created
// collection), then nothing is reported.
struct HostChannel {
  std::function<void(std::int16_t type, const std::string& text)> message;
  std::function<void(const std::string& line)> log;
};

// One group of an adjustment-code string "GROUP|REASON|AMOUNT|UNITS|...".
struct PaymentAdjStruct {
  std::string sGroup;
  std::string sReason;
  Money curAmount;
  double dfUnit = 0;
};

// Reads and merges adjustment-code strings: items separated by "|", taken in
// groups of four (group code, reason code, amount, units); items after the
// last complete group are ignored. Amounts are Money (leading-number rule,
// rounded to four decimals); units are doubles (leading-number rule).
class PayAdjHelper {
 public:
  PayAdjHelper() = default;
  explicit PayAdjHelper(HostChannel channel);

  // Parses sAdjCodes into its complete groups of four, in order (index 0 is
  // the first group); a string without a complete group gives one cleared
  // element. Throws Fault 6 (Overflow) for an amount or units that do not fit.
  void ParseThePaymentAdjCodeStructs(const std::string& sAdjCodes,
                                     std::vector<PaymentAdjStruct>& aStructs) const;

  // Merges sDetailIns into the running total sTot: amounts and units of equal
  // group/reason pairs (exact comparison) are summed, new pairs are appended,
  // and the result is ordered by group code (stable: equal groups keep their
  // order of first appearance) and written back as "G|R|AMOUNT|UNITS|..."
  // with the shortest decimal texts (12.5, 3, 0; units to 15 significant
  // digits, so 0.1 + 0.2 gives 0.3) and no trailing "|". An empty
  // sDetailIns leaves sTot as it is. Logs "AddThePaymentAdjCodes()" through
  // the channel's log.
  // Returns 0. On an error (amounts or units, or their sums, that do not
  // fit) queues the type-3 message " AddThePaymentAdjCodes() <number>
  // <description>" through the channel, leaves sTot as it was and returns 3;
  // it never throws a Fault.
  int AddThePaymentAdjCodes(std::string& sTot, const std::string& sDetailIns) const;

 private:
  HostChannel channel_;
};

// One payer slot of a detail line (or of a claim's sums).
class InsInfo {
 public:
  InsInfo() = default;
  // Clears both flags, the five texts and the five amounts. Returns 0.
  int EmptyMe();

  bool bUsed = false;
  bool bBillingInsurance = false;
  std::string gsZRTInsuranceCategoryCd;  // insurance type code: "MCR" Medicare, "MCA" Medicaid, ...
  std::string sMedigap;
  std::string sCrossOver;
  Money curAmtPayerPaid;
  Money curAmtAllowed;
  Money curAmtDeductible;
  Money curAmtInsWriteOff;
  Money curAmtCoIns;
  std::string sLastPaymentDate;  // host date text MM/DD/YYYY
  std::string sPaymentAdjCodes;  // adjustment-code string, see PayAdjHelper
};

// The four payer slots of a detail line plus its patient-side amounts.
// The channel carries the out-of-bounds message of
// IsPreviousInsuranceMedicare and the adjustment-code merge's log line and
// error message; without one they are not reported.
class InsInfoArray {
 public:
  InsInfoArray() = default;
  explicit InsInfoArray(HostChannel channel);

  // Empties slots 1 to 4 and zeroes both patient amounts (keeps the channel).
  void Empty_Me();
  // Slot n (1 to 4) itself; other n throw Fault 9 (Subscript out of range).
  InsInfo& GetInsInfo(std::int16_t n);
  const InsInfo& GetInsInfo(std::int16_t n) const;
  // True when the payer ahead of slot n is Medicare ("MCR") and slot n is not.
  // n = 1 is False. Any other n outside 1 to 4 is False and queues the type-3
  // message "IsPreviousInsuranceMedicare index (n) is out of bounds".
  bool IsPreviousInsuranceMedicare(std::int16_t n) const;
  // Adds obj's used slots and patient amounts into this collection: for each
  // slot used in obj, copies its flags, category, Medigap and crossover
  // indicators, adds its five amounts, keeps the greater last payment date
  // (plain character comparison of the texts, so 12/31/2016 stays ahead of
  // 01/05/2017) and merges its adjustment codes into this slot's (a merge
  // error is reported through the channel and leaves this slot's codes).
  // Slots not used in obj are left alone. obj may be this collection.
  // Returns 0. Throws Fault 6 (Overflow) when an amount sum does not fit;
  // nothing is changed then.
  int AddToMe(const InsInfoArray& obj);

  void set_channel(HostChannel channel) { channel_ = std::move(channel); }

  Money curAmtPatWriteOff;
  Money curAmtPatientPaid;

 private:
  std::array<InsInfo, 4> slots_{};  // slot n at index n - 1
  HostChannel channel_;
};

// One drug entry of a detail line.
class NDCInfo {
 public:
  // Clears the five fields. Returns 0.
  int EmptyMe();

  std::string sNDCCode;
  std::string sUnitPrice;
  std::string sQuantity;
  std::string sMeasurement;
  std::string sPrescriptionNr;
};

// Up to three drug entries of a detail line.
class NDCInfoArray {
 public:
  NDCInfoArray() = default;
  // Empties entries 1 to 3.
  void Empty_Me();
  // Entry n (1 to 3) itself; other n throw Fault 9.
  NDCInfo& GetNDCInfo(std::int16_t n);
  const NDCInfo& GetNDCInfo(std::int16_t n) const;
  // Fills entries from "CODE-PRICE-QTY-UNIT-RX;CODE-...". Only the first three
  // items are read; an empty item uses no entry; each other item fills the
  // next entry from 1 with its values in order, a value the item does not
  // have leaves the field as it was and values after the fifth are ignored.
  // Returns 0.
  int Fill_Me(const std::string& str);

 private:
  std::array<NDCInfo, 3> entries_{};  // entry n at index n - 1
};

// One answer of a charge custom form ("CMS-849", "CMS-10126", "CMS-846").
class CCFormInfo {
 public:
  // Clears the five texts and iSequence. Returns 0.
  int EmptyMe();
  // Sets sQuestionNumber, sQuestionType and (CMS-846) iSequence from the form
  // and question name. sQuestionNumber is emptied first; a question the form
  // does not know keeps it empty and leaves sQuestionType as it was; another
  // form leaves sQuestionType as it was. Returns 0.
  int DetermineQuestionNumber();

  std::string sChargeCustomForm;
  std::string sQuestionIDName;
  std::string sQuestionType;  // "O" response, "T" text, "D" date, "I" number
  std::string sAnswerValue;
  std::string sQuestionNumber;  // FRM01; "X" is never sent
  std::int16_t iSequence = 0;
};

// The custom-form answers of one charge: entries 1 to 100. An entry is free
// when its form is empty; the used entries are the leading ones.
//
// Only the entries up to the highest one stored or touched since the last
// Empty_Me are held; the others read as free entries. Construction and
// Empty_Me do not allocate, and a copy copies only the entries held. As with
// a std::vector, AddTail, Empty_Me and the non-const GetCustomFormInfo of an
// entry past the ones held may move or destroy the entries: take references
// again after them. To read, prefer the const overload and used_count(),
// which never store anything.
class CCFormInfoArray {
 public:
  static constexpr int kCapacity = 100;

  CCFormInfoArray();
  // Makes every entry free.
  void Empty_Me();
  // Entry i (1 to 100) itself; other i throw Fault 9.
  CCFormInfo& GetCustomFormInfo(std::int16_t i);
  const CCFormInfo& GetCustomFormInfo(std::int16_t i) const;
  // Stores a copy of obj's form, question name and answer in the first free
  // entry k and numbers it (DetermineQuestionNumber; obj's own type, number
  // and sequence are not copied). When every entry is used nothing is stored.
  // A CMS-849 narrative (number "C1") is split at ";" into its non-empty
  // parts (an FRM needs an answer; an empty narrative stays one empty
  // answer): entry k gets the first as C1, entries k+1 and k+2 the second and
  // third as "C2" and "C3" with type "T", later parts are dropped. When fewer
  // free entries follow k than there are pieces, the pieces that fit are
  // stored and the rest dropped: nothing is written past entry 100 and no
  // used entry is overwritten.
  // Returns the number of pieces dropped for lack of a free entry (0 when
  // everything was stored; 1 for a plain answer to a full collection).
  int AddTail(const CCFormInfo& obj);
  // Orders the used entries by form name, then iSequence (stable).
  void SortArray();
  // Number of used (leading) entries.
  int used_count() const;

 private:
  std::vector<CCFormInfo> entries_;  // entry i at index i - 1, up to kCapacity
};

}  // namespace klv
