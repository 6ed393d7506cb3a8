// The public collection classes: a detail line's per-payer amounts (InsInfo,
// InsInfoArray), its drug codes (NDCInfo, NDCInfoArray), a charge's custom-form
// answers (CCFormInfo, CCFormInfoArray) and the adjustment-code merger
// (PayAdjHelper). The component fills them while it builds a claim; a host may
// create and read them too.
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

class PayAdjHelper {
 public:
  PayAdjHelper() = default;
  explicit PayAdjHelper(HostChannel channel);

  // Parses sAdjCodes into complete groups of four; an empty string gives one
  // cleared element.
  void ParseThePaymentAdjCodeStructs(const std::string& sAdjCodes,
                                     std::vector<PaymentAdjStruct>& aStructs) const;

  // Merges sDetailIns into the running total sTot (sums equal group/reason
  // pairs, orders by group); sTot is left as it was on an error. Returns 0.
  int AddThePaymentAdjCodes(std::string& sTot, const std::string& sDetailIns) const;

 private:
  HostChannel channel_;
};

class InsInfo {
 public:
  InsInfo() = default;
  int EmptyMe();

  bool bUsed = false;
  bool bBillingInsurance = false;
  std::string gsZRTInsuranceCategoryCd;
  std::string sMedigap;
  std::string sCrossOver;
  Money curAmtPayerPaid;
  Money curAmtAllowed;
  Money curAmtDeductible;
  Money curAmtInsWriteOff;
  Money curAmtCoIns;
  std::string sLastPaymentDate;
  std::string sPaymentAdjCodes;
};

class InsInfoArray {
 public:
  InsInfoArray() = default;
  explicit InsInfoArray(HostChannel channel);

  void Empty_Me();
  // Slot n (1 to 4) itself; other n throw Fault 9 (Subscript out of range).
  InsInfo& GetInsInfo(std::int16_t n);
  const InsInfo& GetInsInfo(std::int16_t n) const;
  // True when the payer ahead of slot n is Medicare ("MCR") and slot n is not.
  bool IsPreviousInsuranceMedicare(std::int16_t n) const;
  // Adds obj's used slots and patient amounts into this collection. Returns 0.
  int AddToMe(const InsInfoArray& obj);

  void set_channel(HostChannel channel) { channel_ = std::move(channel); }

  Money curAmtPatWriteOff;
  Money curAmtPatientPaid;

 private:
  std::array<InsInfo, 5> slots_{};  // index 0 unused
  HostChannel channel_;
};

class NDCInfo {
 public:
  int EmptyMe();

  std::string sNDCCode;
  std::string sUnitPrice;
  std::string sQuantity;
  std::string sMeasurement;
  std::string sPrescriptionNr;
};

class NDCInfoArray {
 public:
  NDCInfoArray() = default;
  void Empty_Me();
  // Entry n (1 to 3) itself; other n throw Fault 9.
  NDCInfo& GetNDCInfo(std::int16_t n);
  const NDCInfo& GetNDCInfo(std::int16_t n) const;
  // Fills entries from "CODE-PRICE-QTY-UNIT-RX;CODE-...", at most three items.
  int Fill_Me(const std::string& str);

 private:
  std::array<NDCInfo, 4> entries_{};  // index 0 unused
};

class CCFormInfo {
 public:
  int EmptyMe();
  // Sets sQuestionNumber, sQuestionType and (CMS-846) iSequence from the form
  // and question name. Returns 0.
  int DetermineQuestionNumber();

  std::string sChargeCustomForm;
  std::string sQuestionIDName;
  std::string sQuestionType;
  std::string sAnswerValue;
  std::string sQuestionNumber;
  std::int16_t iSequence = 0;
};

class CCFormInfoArray {
 public:
  static constexpr int kCapacity = 100;

  CCFormInfoArray();
  void Empty_Me();
  // Entry i (1 to 100) itself; other i throw Fault 9.
  CCFormInfo& GetCustomFormInfo(std::int16_t i);
  const CCFormInfo& GetCustomFormInfo(std::int16_t i) const;
  // Stores a copy of obj's form, question name and answer in the first free
  // entry and numbers it; a CMS-849 narrative is split at ";" into C1 to C3.
  void AddTail(const CCFormInfo& obj);
  // Orders the used entries by form name, then iSequence (stable).
  void SortArray();
  // Number of used (leading) entries.
  int used_count() const;

 private:
  std::vector<CCFormInfo> entries_;  // kCapacity + 1, index 0 unused
};

}  // namespace klv
