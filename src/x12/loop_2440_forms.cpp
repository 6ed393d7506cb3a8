// Loop 2440, form identification: the custom-form answers that came with a
// charge (certificates of medical necessity and the like), one LQ segment
// per form followed by one FRM segment per answered question.
#include <string>

#include "frame/frame.h"
#include "records/records.h"
#include "x12/x12.h"

namespace klv {

namespace {

// LQ02: the digits of the form name, with the two forms whose payer codes
// differ from their numbers.
std::string form_code(const std::string& form_name) {
  const std::string digits = OnlyDigits(form_name);
  if (digits == "10126") return "10.03";
  if (digits == "846") return "0404";
  return digits;
}

// FRM02 to FRM05: the answer goes into the element its question type selects.
std::string frm_segment(const CCFormInfo& answer) {
  std::string response, text, date, number;
  const std::string& type = answer.sQuestionType;
  if (type == "T") {
    text = answer.sAnswerValue;
  } else if (type == "O") {
    response = answer.sAnswerValue == "D" ? "W" : answer.sAnswerValue;
  } else if (type == "I") {
    number = answer.sAnswerValue;
  } else if (type == "D") {
    date = answer.sAnswerValue;
  }
  return "FRM*" + element(answer.sQuestionNumber) + "*" + element(response) + "*" + element(text) +
         "*" + element(date) + "*" + element(number);
}

}  // namespace

std::int16_t DumpTheChargeCustomFormInfo(WriterRun& s, DetailLine& line) {
  try {
    WriteToLog(s, "DumpTheChargeCustomFormInfo()");
    WriteToLog(s, "Going to sort the ccformarray");
    line.forms.SortArray();
    WriteToLog(s, "back from sorting the ccformarray");
    std::string last_form = "XXXXXX";
    // Read through a const view: the writable accessor would store empty
    // entries up to the one asked for.
    const CCFormInfoArray& forms = line.forms;
    const int used = forms.used_count();
    for (std::int16_t k = 1; k <= used; ++k) {
      const CCFormInfo& answer = forms.GetCustomFormInfo(k);
      // Question "X" marks an answer that has no FRM of its own.
      if (answer.sChargeCustomForm.empty() || answer.sQuestionNumber.empty() ||
          answer.sQuestionNumber == "X")
        continue;
      if (answer.sChargeCustomForm != last_form) {
        last_form = answer.sChargeCustomForm;
        if (write_segment(s, "LQ*UT*" + element(form_code(last_form))) == 3) return 3;
      }
      if (write_segment(s, frm_segment(answer)) == 3) return 3;
    }
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, " DumpTheChargeCustomFormInfo() ", e);
  }
}

}  // namespace klv
