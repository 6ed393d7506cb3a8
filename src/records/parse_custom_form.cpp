// Custom-form answers of a charge ("6340"): one answer per record, added to
// the charge's custom-form collection, which loop 2440 writes.
//
// Fields: 0 key, 1 form name ("CMS-849", "CMS-10126", "CMS-846"), 2 question
// name, 3 answer.
#include <algorithm>

#include "records/parse_frame.h"

namespace klv {

namespace {

// The non-empty ";" parts of a CMS-849 narrative past the third: the form
// carries three text pieces (C1 to C3) and drops the rest.
std::string narrative_parts_past_third(const CCFormInfo& answer) {
  if (answer.sChargeCustomForm != "CMS-849" || answer.sQuestionIDName != "NARRATIVE") return {};
  std::string dropped;
  std::size_t parts = 0, start = 0;
  for (;;) {
    const std::size_t end = std::min(answer.sAnswerValue.find(';', start), answer.sAnswerValue.size());
    if (end > start && ++parts > 3)
      dropped += (dropped.empty() ? "" : ";") + answer.sAnswerValue.substr(start, end - start);
    if (end == answer.sAnswerValue.size()) return dropped;
    start = end + 1;
  }
}

}  // namespace

std::int16_t ParseCustomFormRec(RecordsRun& s, const std::string& sRec, ChargeGroup& group) {
  CCFormInfoArray& forms = group.forms;
  try {
    WriteToLog(s, "ParseCustomFormRec()");
    const detail::RecordFields fields(sRec);
    CCFormInfo answer;
    answer.sChargeCustomForm = fields.at(1);
    answer.sQuestionIDName = fields.at(2);
    answer.sAnswerValue = fields.at(3);
    if (forms.AddTail(answer) > 0) {
      // Never drop an answer silently: the certificate would go out incomplete.
      queue_message(s, 3,
                    s.id.component_file() + " ParseCustomFormRec() the charge already holds " +
                        std::to_string(CCFormInfoArray::kCapacity) +
                        " custom-form answers; not stored: " + answer.sChargeCustomForm + " " +
                        answer.sQuestionIDName);
      return 3;
    }
    const std::string dropped = narrative_parts_past_third(answer);
    if (!dropped.empty())
      group.form_text_dropped += (group.form_text_dropped.empty() ? "" : ";") + dropped;
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, " ParseCustomFormRec() Error: ", e);
  }
}

}  // namespace klv
