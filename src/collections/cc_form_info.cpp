// CCFormInfo and CCFormInfoArray: the answers of a charge's durable medical
// equipment certificate form (CMS-849, CMS-10126, CMS-846), numbered for the
// FRM segments of loop 2440 and ordered by form and question.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "collections/collections_internal.h"
#include "frame/frame.h"

namespace klv {

namespace {

constexpr std::string_view kNarrativeForm = "CMS-849";

// One question of a form: the FRM01 number ("X": kept but never sent), the
// answer type and, where the form fixes an order, the question's sequence.
struct Question {
  std::string_view form;
  std::string_view name;
  std::string_view number;
  std::string_view type;
  std::int16_t sequence;  // 0: left as it is
};

constexpr Question kQuestions[] = {
    {"CMS-849", "AMBULATE", "B4", "O", 0},
    {"CMS-849", "ARTHRITISHIPKNEE", "B1", "O", 0},
    {"CMS-849", "CANNOTSTANDUP", "B3", "O", 0},
    {"CMS-849", "MODALITIESFAILED", "B5", "O", 0},
    {"CMS-849", "NEUROMUSCULAR", "B2", "O", 0},
    {"CMS-849", "NARRATIVE", "C1", "T", 0},
    {"CMS-849", "CERTIFICATIONDATE", "X", "D", 0},
    {"CMS-849", "CERTIFICATIONTYPE", "X", "O", 0},
    {"CMS-849", "NEEDLENGTH", "X", "I", 0},
    {"CMS-849", "HCPCS1", "X", "T", 0},
    {"CMS-849", "HCPCS2", "X", "T", 0},
    {"CMS-849", "HCPCS3", "X", "T", 0},
    {"CMS-849", "HCPCS4", "X", "T", 0},
    {"CMS-849", "PATIENTHEIGHT", "X", "T", 0},
    {"CMS-849", "PATIENTWEIGHT", "X", "T", 0},
    {"CMS-849", "SECBEMPLOYER", "X", "T", 0},
    {"CMS-849", "SECBNAME", "X", "T", 0},
    {"CMS-849", "SECBTITLE", "X", "T", 0},

    {"CMS-10126", "NONFUNCTIONBEFORESMALLBOWEL", "1", "O", 0},
    {"CMS-10126", "NUTRITIONVIATUBE", "2", "O", 0},
    {"CMS-10126", "PRODUCTHCPCS1", "3A", "T", 0},
    {"CMS-10126", "PRODUCTHCPCS2", "3B", "T", 0},
    {"CMS-10126", "CALORIES1", "4A", "T", 0},
    {"CMS-10126", "CALORIES2", "4B", "T", 0},
    {"CMS-10126", "ADMINISTRATIONMETHOD", "5", "T", 0},
    {"CMS-10126", "DAYSADMINISTERED", "6", "T", 0},
    {"CMS-10126", "SEVEREMALABSORPTION", "7", "O", 0},
    {"CMS-10126", "AMINOACIDCONCENTRATION", "8", "I", 0},
    {"CMS-10126", "DEXTROSECONCENTRATION", "8", "I", 0},
    {"CMS-10126", "LIPIDSCONCENTRATION", "8", "I", 0},
    {"CMS-10126", "AMINOACIDML", "8", "T", 0},
    {"CMS-10126", "AMINOACIDPROTEIN", "8", "T", 0},
    {"CMS-10126", "DEXTROSEML", "8", "T", 0},
    {"CMS-10126", "LIPIDSDAYS", "8", "T", 0},
    {"CMS-10126", "LIPIDSML", "8", "T", 0},
    {"CMS-10126", "ADMINISTRATIONROUTE", "9", "T", 0},
    {"CMS-10126", "CERTIFICATIONDATE", "X", "D", 0},
    {"CMS-10126", "CERTIFICATIONTYPE", "X", "O", 0},
    {"CMS-10126", "NEEDLENGTH", "X", "I", 0},
    {"CMS-10126", "HCPCS1", "X", "T", 0},
    {"CMS-10126", "HCPCS2", "X", "T", 0},
    {"CMS-10126", "HCPCS3", "X", "T", 0},
    {"CMS-10126", "HCPCS4", "X", "T", 0},
    {"CMS-10126", "PATIENTHEIGHT", "X", "T", 0},
    {"CMS-10126", "PATIENTWEIGHT", "X", "T", 0},

    {"CMS-846", "CHRONICVENOUS", "1", "O", 1},
    {"CMS-846", "SEENANDTREATEDULCERS", "2", "O", 2},
    {"CMS-846", "INTERRUPTEDNORMALDRAINAGE", "3", "O", 3},
    {"CMS-846", "MALIGNANTTUMOR", "4", "O", 4},
    {"CMS-846", "LYMPHEDEMA", "5", "O", 5},
    {"CMS-846", "CERTIFICATIONDATE", "X", "D", 0},
    {"CMS-846", "CERTIFICATIONTYPE", "X", "O", 0},
    {"CMS-846", "NEEDLENGTH", "X", "I", 0},
    {"CMS-846", "HCPCS1", "X", "T", 0},
    {"CMS-846", "HCPCS2", "X", "T", 0},
    {"CMS-846", "HCPCS3", "X", "T", 0},
    {"CMS-846", "HCPCS4", "X", "T", 0},
    {"CMS-846", "NARRATIVE", "X", "T", 0},
    {"CMS-846", "PATIENTHEIGHT", "X", "T", 0},
    {"CMS-846", "PATIENTWEIGHT", "X", "T", 0},
    {"CMS-846", "SECBEMPLOYER", "X", "T", 0},
    {"CMS-846", "SECBNAME", "X", "T", 0},
    {"CMS-846", "SECBTITLE", "X", "T", 0},
};

bool is_free(const CCFormInfo& entry) { return entry.sChargeCustomForm.empty(); }

std::size_t entry_index(std::int16_t i) {
  if (i < 1 || i > CCFormInfoArray::kCapacity) throw Fault::subscript();
  return static_cast<std::size_t>(i - 1);
}

// An entry that is not held reads as a free one.
const CCFormInfo kFreeEntry{};

}  // namespace

int CCFormInfo::EmptyMe() {
  sChargeCustomForm.clear();
  sQuestionIDName.clear();
  sQuestionType.clear();
  sAnswerValue.clear();
  sQuestionNumber.clear();
  iSequence = 0;
  return 0;
}

int CCFormInfo::DetermineQuestionNumber() {
  sQuestionNumber.clear();
  for (const Question& q : kQuestions) {
    if (q.form != sChargeCustomForm || q.name != sQuestionIDName) continue;
    sQuestionNumber = q.number;
    sQuestionType = q.type;
    if (q.sequence != 0) iSequence = q.sequence;
    break;
  }
  return 0;
}

CCFormInfoArray::CCFormInfoArray() = default;

void CCFormInfoArray::Empty_Me() { entries_.clear(); }

CCFormInfo& CCFormInfoArray::GetCustomFormInfo(std::int16_t i) {
  const std::size_t index = entry_index(i);
  if (index >= entries_.size()) entries_.resize(index + 1);
  return entries_[index];
}

const CCFormInfo& CCFormInfoArray::GetCustomFormInfo(std::int16_t i) const {
  const std::size_t index = entry_index(i);
  return index < entries_.size() ? entries_[index] : kFreeEntry;
}

int CCFormInfoArray::AddTail(const CCFormInfo& obj) {
  // A copy first: obj may be one of these entries, which growing can move.
  CCFormInfo added;
  added.sChargeCustomForm = obj.sChargeCustomForm;
  added.sQuestionIDName = obj.sQuestionIDName;
  added.sAnswerValue = obj.sAnswerValue;
  added.DetermineQuestionNumber();

  // The CMS-849 narrative goes out in up to three text pieces C1, C2, C3:
  // its non-empty parts between ";" in order (an FRM needs an answer), the
  // rest dropped.
  static constexpr std::string_view kPieceNumbers[] = {"C1", "C2", "C3"};
  std::string narrative;
  std::string_view pieces[std::size(kPieceNumbers)];
  std::size_t piece_count = 1;
  if (added.sQuestionNumber == kPieceNumbers[0] && added.sChargeCustomForm == kNarrativeForm) {
    narrative = std::move(added.sAnswerValue);
    piece_count = 0;
    detail::for_each_item(narrative, ';', [&](std::size_t, std::string_view text) {
      if (!text.empty()) pieces[piece_count++] = text;
      return piece_count < std::size(pieces);
    });
    piece_count = std::max<std::size_t>(piece_count, 1);  // an empty narrative is one empty answer
    added.sAnswerValue.assign(pieces[0]);
  }

  // The first free entry, among those held or just past them.
  const auto k = static_cast<std::size_t>(std::find_if(entries_.begin(), entries_.end(), is_free) -
                                          entries_.begin());
  for (std::size_t part = 0; part < piece_count; ++part) {
    // Pieces are stored in a row: the first one that finds no free entry
    // (past entry 100, or one a caller filled out of order) ends the answer.
    const std::size_t at = k + part;
    const bool taken = at < entries_.size() && !is_free(entries_[at]);
    if (at >= static_cast<std::size_t>(kCapacity) || taken)
      return static_cast<int>(piece_count - part);
    if (at >= entries_.size()) entries_.resize(at + 1);
    if (part == 0) {
      entries_[at] = std::move(added);
      continue;
    }
    CCFormInfo& piece = entries_[at];
    piece.EmptyMe();
    piece.sChargeCustomForm = entries_[k].sChargeCustomForm;
    piece.sQuestionIDName = entries_[k].sQuestionIDName;
    piece.sAnswerValue.assign(pieces[part]);
    piece.sQuestionNumber = kPieceNumbers[part];
    piece.sQuestionType = "T";
  }
  return 0;
}

void CCFormInfoArray::SortArray() {
  // By form, then sequence; equal form and sequence stay in the order added.
  const auto used = entries_.begin() + used_count();
  detail::stable_sort_small(entries_.begin(), used, [](const CCFormInfo& a, const CCFormInfo& b) {
    if (a.sChargeCustomForm != b.sChargeCustomForm) return a.sChargeCustomForm < b.sChargeCustomForm;
    return a.iSequence < b.iSequence;
  });
}

int CCFormInfoArray::used_count() const {
  return static_cast<int>(std::find_if(entries_.begin(), entries_.end(), is_free) - entries_.begin());
}

}  // namespace klv
