// Custom-form answers: question numbers, adding, the CMS-849 narrative split
// and ordering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/fault.h"
#include "klv/collections.h"

namespace klv {
namespace {

// Builds an answer with only its form, question and value set; the value defaults to "Y".
CCFormInfo answer(const char* form, const char* question, const char* value = "Y") {
  CCFormInfo a;
  a.sChargeCustomForm = form;
  a.sQuestionIDName = question;
  a.sAnswerValue = value;
  return a;
}

// "form question number type sequence answer" of each used entry.
std::vector<std::string> dump(const CCFormInfoArray& a) {
  // Reads entries 1 to used_count in order (entries are numbered from 1), so an entry placed
  // beyond that range is not shown.
  std::vector<std::string> out;
  for (int i = 1; i <= a.used_count(); ++i) {
    const CCFormInfo& e = a.GetCustomFormInfo(static_cast<std::int16_t>(i));
    out.push_back(e.sChargeCustomForm + " " + e.sQuestionIDName + " " + e.sQuestionNumber + " " +
                  e.sQuestionType + " " + std::to_string(e.iSequence) + " " + e.sAnswerValue);
  }
  return out;
}

// The number, type and sequence that DetermineQuestionNumber is expected to leave.
struct QuestionCase {
  const char* form;
  const char* question;
  const char* number;
  const char* type;
  int sequence;
};

class QuestionNumber : public ::testing::TestWithParam<QuestionCase> {};

// Every case starts from a stale number, type and sequence to show which of
// them the table sets.
TEST_P(QuestionNumber, ComesFromTheFormTable) {
  const QuestionCase& c = GetParam();
  CCFormInfo a = answer(c.form, c.question);
  a.sQuestionNumber = "OLD";
  a.sQuestionType = "Q";
  a.iSequence = 7;
  // Returns 0 in every case, including the questions the table does not list.
  EXPECT_EQ(a.DetermineQuestionNumber(), 0);
  EXPECT_EQ(a.sQuestionNumber, c.number);
  EXPECT_EQ(a.sQuestionType, c.type);
  EXPECT_EQ(a.iSequence, c.sequence);
}

// For a question the table lacks, the stale "OLD" number is cleared while the stale type "Q" is
// kept; form and question must match exactly, so the lower-case cases miss. Only the numbered
// CMS-846 questions set iSequence (1, 3, 5); every other case keeps the stale 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestionNumber,
    ::testing::Values(
        QuestionCase{"CMS-849", "AMBULATE", "B4", "O", 7},
        QuestionCase{"CMS-849", "ARTHRITISHIPKNEE", "B1", "O", 7},
        QuestionCase{"CMS-849", "MODALITIESFAILED", "B5", "O", 7},
        QuestionCase{"CMS-849", "NARRATIVE", "C1", "T", 7},
        QuestionCase{"CMS-849", "CERTIFICATIONDATE", "X", "D", 7},
        QuestionCase{"CMS-849", "CERTIFICATIONTYPE", "X", "O", 7},
        QuestionCase{"CMS-849", "NEEDLENGTH", "X", "I", 7},
        QuestionCase{"CMS-849", "HCPCS3", "X", "T", 7},
        QuestionCase{"CMS-849", "SECBTITLE", "X", "T", 7},
        QuestionCase{"CMS-10126", "NONFUNCTIONBEFORESMALLBOWEL", "1", "O", 7},
        QuestionCase{"CMS-10126", "PRODUCTHCPCS2", "3B", "T", 7},
        QuestionCase{"CMS-10126", "CALORIES1", "4A", "T", 7},
        QuestionCase{"CMS-10126", "DAYSADMINISTERED", "6", "T", 7},
        QuestionCase{"CMS-10126", "SEVEREMALABSORPTION", "7", "O", 7},
        QuestionCase{"CMS-10126", "LIPIDSCONCENTRATION", "8", "I", 7},
        QuestionCase{"CMS-10126", "DEXTROSEML", "8", "T", 7},
        QuestionCase{"CMS-10126", "ADMINISTRATIONROUTE", "9", "T", 7},
        QuestionCase{"CMS-10126", "PATIENTWEIGHT", "X", "T", 7},
        QuestionCase{"CMS-10126", "NARRATIVE", "", "Q", 7},
        QuestionCase{"CMS-10126", "SECBNAME", "", "Q", 7},
        QuestionCase{"CMS-846", "CHRONICVENOUS", "1", "O", 1},
        QuestionCase{"CMS-846", "INTERRUPTEDNORMALDRAINAGE", "3", "O", 3},
        QuestionCase{"CMS-846", "LYMPHEDEMA", "5", "O", 5},
        QuestionCase{"CMS-846", "CERTIFICATIONDATE", "X", "D", 7},
        QuestionCase{"CMS-846", "NARRATIVE", "X", "T", 7},
        QuestionCase{"CMS-846", "SECBEMPLOYER", "X", "T", 7},
        QuestionCase{"CMS-846", "AMBULATE", "", "Q", 7},
        QuestionCase{"CMS-849", "ambulate", "", "Q", 7},
        QuestionCase{"cms-849", "AMBULATE", "", "Q", 7},
        QuestionCase{"CMS-999", "NARRATIVE", "", "Q", 7}));

// EmptyMe returns 0 and clears the fields DetermineQuestionNumber set as well as those answer()
// filled.
TEST(CCFormInfo, EmptyMeClearsEveryField) {
  CCFormInfo a = answer("CMS-846", "LYMPHEDEMA");
  a.DetermineQuestionNumber();
  EXPECT_EQ(a.EmptyMe(), 0);
  EXPECT_EQ(a.sChargeCustomForm + a.sQuestionIDName + a.sQuestionType + a.sAnswerValue +
                a.sQuestionNumber,
            "");
  EXPECT_EQ(a.iSequence, 0);
}

// AddTail renumbers the stored copy from the table: the caller's type T, number 9 and sequence 42
// become 4, O, 4. An unknown question is stored with an empty number and type and sequence 0,
// hence the three spaces.
TEST(CCFormInfoArray, AddTailCopiesTheAnswerAndNumbersIt) {
  CCFormInfoArray a;
  CCFormInfo obj = answer("CMS-846", "MALIGNANTTUMOR", "N");
  obj.sQuestionType = "T";
  obj.sQuestionNumber = "9";
  obj.iSequence = 42;
  EXPECT_EQ(a.AddTail(obj), 0);
  a.AddTail(answer("CMS-849", "UNKNOWN", "x"));
  EXPECT_EQ(dump(a), (std::vector<std::string>{"CMS-846 MALIGNANTTUMOR 4 O 4 N",
                                               "CMS-849 UNKNOWN   0 x"}));
  // The caller's answer is a copy: changing it later changes nothing.
  obj.sAnswerValue = "Y";
  EXPECT_EQ(a.GetCustomFormInfo(1).sAnswerValue, "N");
}

struct SplitCase {
  const char* name;
  const char* narrative;
  std::vector<std::string> entries;
};

class NarrativeSplit : public ::testing::TestWithParam<SplitCase> {};

// A CMS-849 NARRATIVE is stored as pieces split at ';', numbered C1 to C3, type T and sequence 0,
// after the entries already there; AddTail returns 0 when every piece it keeps is stored.
TEST_P(NarrativeSplit, GivesUpToThreeTextPieces) {
  CCFormInfoArray a;
  a.AddTail(answer("CMS-849", "AMBULATE", "Y"));
  EXPECT_EQ(a.AddTail(answer("CMS-849", "NARRATIVE", GetParam().narrative)), 0);
  std::vector<std::string> expected{"CMS-849 AMBULATE B4 O 0 Y"};
  for (const std::string& e : GetParam().entries) expected.push_back("CMS-849 NARRATIVE " + e);
  EXPECT_EQ(dump(a), expected);
}

// A fourth part is dropped while AddTail still returns 0; empty parts are skipped before
// numbering, so ";B" gives C1 B, yet an answer with no non-empty part still yields one C1 entry
// with an empty value.
INSTANTIATE_TEST_SUITE_P(
    Cases, NarrativeSplit,
    ::testing::Values(
        SplitCase{"FourPartsKeepThree", "A;B;C;D", {"C1 T 0 A", "C2 T 0 B", "C3 T 0 C"}},
        SplitCase{"OnePart", "walker needed", {"C1 T 0 walker needed"}},
        SplitCase{"TwoParts", "A;B", {"C1 T 0 A", "C2 T 0 B"}},
        // Empty parts would make FRM segments without an answer.
        SplitCase{"EmptyMiddlePartIsSkipped", "A;;B;C", {"C1 T 0 A", "C2 T 0 B", "C3 T 0 C"}},
        SplitCase{"EmptyFirstPartIsSkipped", ";B", {"C1 T 0 B"}},
        SplitCase{"TrailingSeparator", "A;", {"C1 T 0 A"}},
        SplitCase{"EmptyNarrativeStaysOneAnswer", "", {"C1 T 0 "}},
        SplitCase{"OnlySeparators", ";;", {"C1 T 0 "}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the NARRATIVE question of form CMS-849 is split; the CMS-846 narrative and another CMS-849
// text answer keep their ';' as one entry.
TEST(NarrativeSplit, OnlyTheCms849NarrativeIsSplit) {
  CCFormInfoArray a;
  a.AddTail(answer("CMS-846", "NARRATIVE", "A;B"));
  a.AddTail(answer("CMS-849", "SECBNAME", "C;D"));
  EXPECT_EQ(dump(a), (std::vector<std::string>{"CMS-846 NARRATIVE X T 0 A;B",
                                               "CMS-849 SECBNAME X T 0 C;D"}));
}

// Every filler entry is the same CMS-10126 answer with value "100", so entry 100 shows whether a
// narrative piece reached it.
void fill_to(CCFormInfoArray& a, int used) {
  for (int i = 0; i < used; ++i) a.AddTail(answer("CMS-10126", "CALORIES1", "100"));
  ASSERT_EQ(a.used_count(), used);
}

// dropped is AddTail's return value, the number of narrative pieces that found no room in the 100
// entries.
struct RoomCase {
  int used_before;
  int dropped;
  int used_after;
};

class NarrativeSplitNearTheEnd : public ::testing::TestWithParam<RoomCase> {};

TEST_P(NarrativeSplitNearTheEnd, StoresWhatFits) {
  CCFormInfoArray a;
  fill_to(a, GetParam().used_before);
  // With 98 entries, A and B take entries 99 and 100 and C is dropped (1); with 99 only A fits
  // (2); with 100 nothing fits (3) and entry 100 keeps "100".
  EXPECT_EQ(a.AddTail(answer("CMS-849", "NARRATIVE", "A;B;C")), GetParam().dropped);
  EXPECT_EQ(a.used_count(), GetParam().used_after);
  EXPECT_EQ(a.GetCustomFormInfo(100).sAnswerValue,
            std::string(GetParam().used_before == 100 ? "100" : GetParam().used_before == 99 ? "A" : "B"));
  EXPECT_THROW(a.GetCustomFormInfo(101), Fault);
}

INSTANTIATE_TEST_SUITE_P(Cases, NarrativeSplitNearTheEnd,
                         ::testing::Values(RoomCase{98, 1, 100}, RoomCase{99, 2, 100},
                                           RoomCase{100, 3, 100}));

// A full collection refuses the answer, returns 1 and leaves entry 100 as it was.
TEST(CCFormInfoArray, AFullCollectionStoresNothing) {
  CCFormInfoArray a;
  fill_to(a, 100);
  EXPECT_EQ(a.AddTail(answer("CMS-846", "LYMPHEDEMA")), 1);
  EXPECT_EQ(a.GetCustomFormInfo(100).sChargeCustomForm, "CMS-10126");
}

// Entry 2 is filled directly, not through AddTail. The split puts A in free entry 1, then stops at
// the occupied entry 2 rather than skipping past it: B and C are dropped (return 2) and entry 3
// stays empty.
TEST(CCFormInfoArray, SplitNeverOverwritesAnEntryFilledOutOfOrder) {
  CCFormInfoArray a;
  a.GetCustomFormInfo(2) = answer("CMS-846", "LYMPHEDEMA", "N");
  EXPECT_EQ(a.AddTail(answer("CMS-849", "NARRATIVE", "A;B;C")), 2);
  EXPECT_EQ(a.GetCustomFormInfo(1).sQuestionNumber, "C1");
  EXPECT_EQ(a.GetCustomFormInfo(1).sAnswerValue, "A");
  EXPECT_EQ(a.GetCustomFormInfo(2).sAnswerValue, "N");
  EXPECT_EQ(a.GetCustomFormInfo(3).sChargeCustomForm, "");
}

// An entry whose form is empty counts as free: AddTail reuses entry 1, and used_count counts the
// two entries that have a form.
TEST(CCFormInfoArray, AddTailTakesTheFirstFreeEntry) {
  CCFormInfoArray a;
  a.AddTail(answer("CMS-846", "LYMPHEDEMA"));
  a.AddTail(answer("CMS-846", "CHRONICVENOUS"));
  a.GetCustomFormInfo(1).sChargeCustomForm.clear();  // a caller frees entry 1
  a.AddTail(answer("CMS-849", "AMBULATE"));
  EXPECT_EQ(a.GetCustomFormInfo(1).sQuestionIDName, "AMBULATE");
  EXPECT_EQ(a.used_count(), 2);
}

// Passing a reference to one of the collection's own entries must still copy the right answer each
// time; entry 21 is renumbered from the table like any other.
TEST(CCFormInfoArray, AddTailOfOneOfItsOwnEntries) {
  CCFormInfoArray a;
  a.AddTail(answer("CMS-846", "LYMPHEDEMA", "N"));
  for (int i = 0; i < 20; ++i) a.AddTail(a.GetCustomFormInfo(1));
  EXPECT_EQ(a.used_count(), 21);
  EXPECT_EQ(dump(a)[20], "CMS-846 LYMPHEDEMA 5 O 5 N");
}

// Both the writable and the read-only accessor throw Fault with number 9 for 0, 101 and -1.
TEST(CCFormInfoArray, EntriesOutsideOneToHundredAreSubscriptErrors) {
  CCFormInfoArray a;
  const CCFormInfoArray& c = a;
  for (std::int16_t i : {0, 101, -1}) {
    SCOPED_TRACE(i);
    try {
      a.GetCustomFormInfo(i);
      ADD_FAILURE() << "no fault";
    } catch (const Fault& f) {
      EXPECT_EQ(f.number(), 9);
    }
    EXPECT_THROW(c.GetCustomFormInfo(i), Fault);
  }
}

// Every entry from 1 to 100 exists from the start; writing an answer alone does not make an entry
// used, because its form is still empty.
TEST(CCFormInfoArray, EveryEntryCanBeReadAndWritten) {
  CCFormInfoArray a;
  const CCFormInfoArray& c = a;
  EXPECT_EQ(c.GetCustomFormInfo(100).sChargeCustomForm, "");
  a.GetCustomFormInfo(100).sAnswerValue = "kept";
  EXPECT_EQ(c.GetCustomFormInfo(100).sAnswerValue, "kept");
  EXPECT_EQ(c.GetCustomFormInfo(50).sAnswerValue, "");
  EXPECT_EQ(a.used_count(), 0);
}

// After Empty_Me every entry is free again, and AddTail starts over at entry 1.
TEST(CCFormInfoArray, EmptyMeFreesEveryEntry) {
  CCFormInfoArray a;
  fill_to(a, 30);
  a.Empty_Me();
  EXPECT_EQ(a.used_count(), 0);
  EXPECT_EQ(a.GetCustomFormInfo(30).sChargeCustomForm, "");
  a.AddTail(answer("CMS-846", "LYMPHEDEMA"));
  EXPECT_EQ(a.used_count(), 1);
}

// The copy holds its own entries: adding to b and emptying a do not affect each other.
TEST(CCFormInfoArray, CopiesAreIndependent) {
  CCFormInfoArray a;
  a.AddTail(answer("CMS-846", "LYMPHEDEMA"));
  CCFormInfoArray b = a;
  b.AddTail(answer("CMS-846", "CHRONICVENOUS"));
  a.Empty_Me();
  EXPECT_EQ(a.used_count(), 0);
  EXPECT_EQ(b.used_count(), 2);
  EXPECT_EQ(b.GetCustomFormInfo(1).sQuestionIDName, "LYMPHEDEMA");
}

// CMS-846 questions carry their question number as sequence, so sorting by sequence gives question
// order 1 to 5.
TEST(SortArray, Cms846QuestionsComeOutInQuestionOrder) {
  CCFormInfoArray a;
  for (const char* q : {"LYMPHEDEMA", "CHRONICVENOUS", "MALIGNANTTUMOR", "SEENANDTREATEDULCERS",
                        "INTERRUPTEDNORMALDRAINAGE"})
    a.AddTail(answer("CMS-846", q));
  a.SortArray();
  std::string numbers;
  for (std::int16_t i = 1; i <= 5; ++i) numbers += a.GetCustomFormInfo(i).sQuestionNumber;
  EXPECT_EQ(numbers, "12345");
}

// Forms compare as strings, so "CMS-10126" comes before "CMS-846" and "CMS-849". Within a form, a
// lower sequence comes first (CERTIFICATIONDATE 0 before 1 and 5), and equal sequences keep the
// order they were added in, which keeps C1 and C2 together.
TEST(SortArray, OrdersByFormThenSequenceKeepingTheOrderAdded) {
  CCFormInfoArray a;
  a.AddTail(answer("CMS-849", "AMBULATE"));
  a.AddTail(answer("CMS-846", "LYMPHEDEMA"));
  a.AddTail(answer("CMS-10126", "NUTRITIONVIATUBE"));
  a.AddTail(answer("CMS-849", "NARRATIVE", "A;B"));
  a.AddTail(answer("CMS-10126", "CALORIES1", "100"));
  a.AddTail(answer("CMS-846", "CHRONICVENOUS"));
  a.AddTail(answer("CMS-846", "CERTIFICATIONDATE", "01/02/2026"));
  a.AddTail(answer("CMS-849", "ARTHRITISHIPKNEE"));
  a.SortArray();
  EXPECT_EQ(dump(a), (std::vector<std::string>{
                         "CMS-10126 NUTRITIONVIATUBE 2 O 0 Y",
                         "CMS-10126 CALORIES1 4A T 0 100",
                         "CMS-846 CERTIFICATIONDATE X D 0 01/02/2026",
                         "CMS-846 CHRONICVENOUS 1 O 1 Y",
                         "CMS-846 LYMPHEDEMA 5 O 5 Y",
                         "CMS-849 AMBULATE B4 O 0 Y",
                         "CMS-849 NARRATIVE C1 T 0 A",
                         "CMS-849 NARRATIVE C2 T 0 B",
                         "CMS-849 ARTHRITISHIPKNEE B1 O 0 Y",
                     }));
}

// Sorting covers only the entries before the first free one: entries 1 and 2 are swapped, while
// entry 4, behind the free entry 3, stays where it was.
TEST(SortArray, LeavesEntriesAfterTheFirstFreeOneAlone) {
  CCFormInfoArray a;
  a.AddTail(answer("CMS-849", "AMBULATE"));
  a.AddTail(answer("CMS-846", "LYMPHEDEMA"));
  a.GetCustomFormInfo(4) = answer("CMS-10126", "CALORIES1");
  a.SortArray();
  EXPECT_EQ(a.GetCustomFormInfo(1).sChargeCustomForm, "CMS-846");
  EXPECT_EQ(a.GetCustomFormInfo(2).sChargeCustomForm, "CMS-849");
  EXPECT_EQ(a.GetCustomFormInfo(4).sChargeCustomForm, "CMS-10126");
}

}  // namespace
}  // namespace klv
