// One batch, formatted by its own formatter exactly as a billing host drives
// it: the configuration messages, one FormatRecord per record, then
// ProcessEndOfFile, ProcessFormattedRecords, "HOW_MANY_CLAIMS" and, on
// request, the report. Every queued message goes to the console as
// GetAMessage returns it.
//
// The batch's status counts every result the host receives. The steps that
// decide whether the batch goes on (the file name, the test window, each
// record, the end of the file) count as they are; the others (log level,
// database, printer, report) and any message queued by any call raise the
// status to at least 1, since the batch itself was done. Replies to
// queries do not count.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fmt/format.h>
#include <thread>

#include "cli/check_command.h"
#include "cli/cli.h"
#include "klv/format_class.h"

namespace klv::cli {

namespace fs = std::filesystem;

namespace {

class Host {
 public:
  Host(const BatchJob& job, const RunOptions& o, Console& console, BatchResult& r)
      : job_(job), o_(o), console_(console), r_(r), f_(formatter_options(o)) {}

  void configure() {
    side(send("1", job_.folder.string()));
    take(send("2", job_.file_name));
    side(send("5", "2"));
    if (!o_.dsn.empty()) side(send("CONNECTIONSTRING", o_.dsn));
    if (!o_.test_window.empty()) take(send("6", o_.test_window));
    if (!o_.printer.empty()) side(send("7", o_.printer));
  }

  // Hands one record over; false when the formatter stopped the batch.
  bool format(const BatchLine& rec, std::int64_t line_number) {
    ++r_.records;
    const int rc = f_.FormatRecord(std::string(rec.key), std::string(rec.body));
    drain(false);
    if (rc >= kFatal) {
      if (!f_.msErrorMsg.empty()) console_.message(job_.label, f_.msErrorMsg);
      console_.error(fmt::format("{} line {}: the formatter stopped the batch at this record",
                                 job_.batch.filename().string(), line_number));
    }
    take(rc);
    return rc < kFatal;
  }

  // Closes the batch: the host's failure flag when it was stopped, the end
  // of the file, the claim count and the report.
  void finish(bool stopped) {
    if (stopped) side(send("3", "Y"));
    take(f_.ProcessEndOfFile());
    drain(false);
    take(f_.ProcessFormattedRecords());
    drain(false);
    f_.HereIsAMessage("HOW_MANY_CLAIMS", "");
    drain(true);
    if (o_.report && r_.status < kFatal) side(send("9", "1"));
  }

 private:
  static FormatOptions formatter_options(const RunOptions& o) {
    FormatOptions fo;
    if (o.now) fo.clock = fixed_clock(*o.now);
    return fo;
  }

  // Prints and counts the queued messages; a reply to a query is printed
  // only. Any other message raises the status to at least 1.
  void drain(bool reply) {
    for (std::int32_t i = 1;; ++i) {
      const std::string m = f_.GetAMessage(i);
      if (m == "END") break;
      console_.message(job_.label, m);
      if (reply) continue;
      if (m.starts_with(" 3//")) ++r_.errors;
      else ++r_.warnings;
      side(1);
    }
  }

  int send(const char* key, const std::string& value) {
    const int rc = f_.HereIsAMessage(key, value);
    drain(false);
    return rc;
  }

  void take(int rc) { r_.status = std::max(r_.status, rc); }
  void side(int rc) { take(std::min(rc, 1)); }

  const BatchJob& job_;
  const RunOptions& o_;
  Console& console_;
  BatchResult& r_;
  Format_Class f_;
};

// The next record of the batch. A line that is not a record is reported
// with its line number and refused; a record of a type the component does
// not know is reported and handed over all the same (the formatter logs and
// ignores it), so the log still shows every record of the batch. Either
// raises the status to at least 1. False at the end or on a read error.
bool next_record(BatchReader& reader, const BatchJob& job, Console& console, BatchResult& r,
                 ProgressCounters& progress, std::string& line, BatchLine& rec) {
  for (;;) {
    const std::uint64_t before = reader.bytes_read();
    const bool got = reader.next(line);
    progress.bytes_read.fetch_add(reader.bytes_read() - before, std::memory_order_relaxed);
    if (!got) return false;
    rec = classify_line(line);
    if (rec.kind == BatchLine::kSkipped) continue;
    if (rec.kind == BatchLine::kRecord) return true;
    const std::string where =
        fmt::format("{} line {}: ", job.batch.filename().string(), reader.line_number());
    ++r.refused_lines;
    ++r.errors;
    r.status = std::max<int>(r.status, kDoneWithMessages);
    if (rec.kind == BatchLine::kUnknownType) {
      console.error(where + fmt::format("unknown record type \"{}\"; the formatter ignores it", rec.type));
      return true;
    }
    console.error(where + "not a record (no TAB between the key and the body); the line was refused");
  }
}

void no_records(const BatchJob& job, Console& console, BatchResult& r) {
  std::string text = fmt::format("the batch file {} holds no records: nothing was formatted and no "
                                 "837 file was written",
                                 job.batch.string());
  std::error_code ec;
  const fs::path old = job.folder / job.file_name;
  if (fs::exists(old, ec)) text += fmt::format("; {} is older and not this batch's output", old.string());
  console.error(text);
  ++r.errors;
  r.status = std::max<int>(r.status, kDoneWithMessages);
}

// A file's identity and age, to tell the files this run wrote from older ones.
struct Stamp {
  bool exists = false;
  struct stat st {};
};

Stamp stamp(const fs::path& p) {
  Stamp s;
  s.exists = ::stat(p.c_str(), &s.st) == 0;
  return s;
}

bool written_since(const Stamp& before, const Stamp& after) {
  if (!after.exists) return false;
  if (!before.exists) return true;
  const struct stat& a = before.st;
  const struct stat& b = after.st;
  return a.st_ino != b.st_ino || a.st_dev != b.st_dev || a.st_size != b.st_size ||
         a.st_mtim.tv_sec != b.st_mtim.tv_sec || a.st_mtim.tv_nsec != b.st_mtim.tv_nsec;
}

void format_records(const BatchJob& job, const RunOptions& o, Console& console, BatchResult& r,
                    ProgressCounters& progress) {
  BatchReader reader(job.batch);
  std::string line;
  BatchLine rec;
  if (!next_record(reader, job, console, r, progress, line, rec)) {
    if (reader.failed()) {
      console.error(reader.error());
      r.status = kFatal;
    } else {
      no_records(job, console, r);
    }
    return;
  }
  Host host(job, o, console, r);
  host.configure();
  bool stopped = r.status >= kFatal;
  while (!stopped) {
    if (rec.type == "6000") progress.charges.fetch_add(1, std::memory_order_relaxed);
    progress.records.fetch_add(1, std::memory_order_relaxed);
    stopped = !host.format(rec, reader.line_number());
    if (!stopped && !next_record(reader, job, console, r, progress, line, rec)) break;
  }
  if (reader.failed()) {
    console.error(reader.error() + "; the batch was not formatted to its end");
    r.status = kFatal;
    stopped = true;
  }
  host.finish(stopped);
}

}  // namespace

BatchResult run_batch(const BatchJob& job, const RunOptions& o, Console& console,
                      ProgressCounters& progress) {
  const auto start = std::chrono::steady_clock::now();
  BatchResult r;
  r.job = job;
  const std::vector<fs::path> outputs = output_files(job);
  std::vector<Stamp> before;
  for (const fs::path& p : outputs) before.push_back(stamp(p));

  format_records(job, o, console, r, progress);

  for (std::size_t i = 0; i < outputs.size(); ++i)
    if (written_since(before[i], stamp(outputs[i]))) r.files_written.push_back(outputs[i]);
  const bool interchange_written = !r.files_written.empty() && r.files_written.front() == outputs.front();
  if (interchange_written) r.counts = count_interchange(outputs.front());
  // The check line says what became of the 837 whenever the formatter ran.
  if (o.check && !console.quiet() && (interchange_written || r.records > 0))
    console.message(job.label, interchange_written
                                   ? check_after_run(outputs.front().string())
                                   : "check: " + job.file_name + " was not written");
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}

std::vector<BatchResult> run_batches(const std::vector<BatchJob>& jobs, const RunOptions& o,
                                     Console& console, ProgressCounters& progress, unsigned threads) {
  std::vector<BatchResult> results(jobs.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();)
      results[i] = run_batch(jobs[i], o, console, progress);
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  return results;
}

}  // namespace klv::cli
