// Custom-form answers of a charge ("6340"): one answer per record, added to
// the charge's custom-form collection, which loop 2440 writes.
//
// Fields: 0 key, 1 form name ("CMS-849", "CMS-10126", "CMS-846"), 2 question
// name, 3 answer.
#include "records/parse_frame.h"

namespace klv {

std::int16_t ParseCustomFormRec(RunState& s, const std::string& sRec, CCFormInfoArray& forms) {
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
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, " ParseCustomFormRec() Error: ", e);
  }
}

}  // namespace klv
