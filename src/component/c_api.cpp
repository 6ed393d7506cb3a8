// The C interface over Format_Class (see klv/c_api.h).
#include "klv/c_api.h"

#include <cstring>
#include <string>
#include <new>

#include "check/check.h"
#include "component/component.h"
#include "frame/frame.h"
#include "klv/format_class.h"

// Wraps a Format_Class so C callers only ever hold an opaque pointer; klv_format_new and
// klv_format_new_at create one and klv_format_free deletes it.
struct klv_format {
  klv::Format_Class formatter;
  explicit klv_format(klv::FormatOptions o) : formatter(std::move(o)) {}
};

extern "C" {

// The text is built on the first call and kept in a function-local static, so the returned pointer
// stays valid for the life of the process and must not be freed by the caller.
const char* klv_format_version(void) {
  static const std::string version = klv::component_version();
  return version.c_str();
}

const char* klv_format_id(void) {
  static const std::string id = klv::own_identity().format_id();
  return id.c_str();
}

// With the nothrow form, a failed allocation comes back to the C caller as nullptr instead of as
// an exception.
klv_format* klv_format_new(void) { return new (std::nothrow) klv_format(klv::FormatOptions{}); }

// A null pointer or text that parse_local_date_time rejects returns nullptr; otherwise the
// formatter reads this one fixed moment from its clock every time.
klv_format* klv_format_new_at(const char* now) {
  if (!now) return nullptr;
  auto at = klv::parse_local_date_time(now);
  if (!at) return nullptr;
  klv::FormatOptions o;
  o.clock = klv::fixed_clock(*at);
  return new (std::nothrow) klv_format(std::move(o));
}

void klv_format_free(klv_format* f) { delete f; }

// -1 stands for a null argument; otherwise the formatter's own result passes through unchanged.
int klv_format_message(klv_format* f, const char* key, const char* value) {
  if (!f || !key || !value) return -1;
  return f->formatter.HereIsAMessage(key, value);
}

int klv_format_record(klv_format* f, const char* key, const char* record) {
  if (!f || !key || !record) return -1;
  return f->formatter.FormatRecord(key, record);
}

int klv_format_end_of_file(klv_format* f) { return f ? f->formatter.ProcessEndOfFile() : -1; }

int klv_format_processed(klv_format* f) { return f ? f->formatter.ProcessFormattedRecords() : -1; }

// Returns the full message length, as snprintf does, and copies at most size-1 bytes plus '\0'.
// With a 10-byte message and size 4, three bytes are copied and 10 is returned, so a result of
// size or more means buf was too short. A null formatter reads as "END".
size_t klv_format_get_message(klv_format* f, int32_t index, char* buf, size_t size) {
  const std::string m = f ? f->formatter.GetAMessage(index) : std::string("END");
  if (buf && size > 0) {
    const size_t n = m.size() < size - 1 ? m.size() : size - 1;
    std::memcpy(buf, m.data(), n);
    buf[n] = '\0';
  }
  return m.size();
}

int64_t klv_check_file(const char* path, klv_check_callback on_problem, void* user) {
  if (!path) return -1;
  try {
    const auto summary = klv::check::check_file(path, [&](const klv::check::Problem& p) {
      if (!on_problem) return;
      const std::string line = klv::check::describe(p);
      // The struct's string pointers point into p and line, so they are valid only while
      // on_problem runs.
      const klv_check_problem c{p.segment,         p.offset,       p.segment_id.c_str(), p.loop.c_str(),
                                p.element.c_str(), p.rule.c_str(), p.claim.c_str(),      line.c_str()};
      on_problem(&c, user);
    });
    return summary ? static_cast<int64_t>(summary->problems) : -1;
  } catch (...) {
    return -1;  // out of memory: no exception crosses the C boundary
  }
}

}  // extern "C"
