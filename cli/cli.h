// The pieces of klv837p, the command-line billing host: the run command's
// options, the plan that checks a batch list before anything is read, one
// batch's session with its own formatter, the batch reader, the output
// folder lock, the console with its progress line, and the end summary.
// Private to cli/.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "klv/clock.h"
#include "klv/money.h"

namespace CLI {
class App;
}

namespace klv::cli {

// Exit statuses: the component's results, and 2 for a run refused before
// any record was read.
enum Exit : int { kDone = 0, kDoneWithMessages = 1, kRefused = 2, kFatal = 3 };

// The base name of the component klv837p loads: its log and report names.
inline constexpr std::string_view kComponentName = "KLV_ZAZAR_P5_Format";
// The lock file that keeps a second run out of an output folder.
inline constexpr std::string_view kLockFileName = ".klv837p.lock";

// ---- commands -----------------------------------------------------------------

// A subcommand and what it does once its arguments are parsed.
struct Command {
  CLI::App* app = nullptr;
  std::function<int()> run;
};

struct RunOptions {
  std::vector<std::string> batches;
  std::string out_dir;
  std::string file_name;  // empty: each batch's name with ".837"
  std::string dsn;
  std::string test_window;
  std::string printer;
  std::string now_text;
  std::optional<LocalDateTime> now;
  bool report = false;
  bool check = true;  // check the written 837 and print one line
  unsigned jobs = 0;  // 0: one per core
  bool wait = false;
  bool quiet = false;
  bool json = false;
};

Command add_run_command(CLI::App& app, RunOptions& options);
Command add_help_command(CLI::App& app);
std::string version_text();

// ---- console --------------------------------------------------------------------

// Standard error and standard output shared by the batch threads: whole
// lines, never interleaved, and a progress line on a terminal that other
// lines clear and the next redraw brings back.
class Console {
 public:
  Console(bool quiet, bool json);
  // A message the formatter queued, as GetAMessage returns it; `label` names
  // the batch when several run at once (empty: none). Type-1 messages are
  // left out with --quiet.
  void message(std::string_view label, std::string_view text);
  // klv837p's own error ("klv837p: " prepended); always printed.
  void error(std::string_view text);
  // klv837p's own note on standard error; left out with --quiet.
  void note(std::string_view text);
  // The progress line; empty text erases it.
  void status(std::string_view text);
  bool quiet() const { return quiet_; }
  bool json() const { return json_; }

 private:
  void clear_status();
  std::mutex mutex_;
  bool quiet_;
  bool json_;
  bool status_shown_ = false;
};

// ---- progress --------------------------------------------------------------------

// Counters the batch threads advance and the progress line reads.
struct ProgressCounters {
  std::uint64_t total_bytes = 0;  // of every batch file; 0 when unknown
  std::atomic<std::uint64_t> bytes_read{0};
  std::atomic<std::int64_t> records{0};
  std::atomic<std::int64_t> charges{0};
};

// "37% read, 81234 records, 12345 charges/s, 0:42 left"; percent and time
// left only when the size is known.
std::string progress_text(std::uint64_t bytes, std::uint64_t total, std::int64_t records,
                          std::int64_t charges, double seconds);

// Redraws the progress line a few times a second on its own thread while it
// lives (when `enabled`); erases it when destroyed.
class ProgressLine {
 public:
  ProgressLine(Console& console, const ProgressCounters& counters, bool enabled);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// ---- batch file -------------------------------------------------------------------

// A batch file read one line at a time. A read error, a folder or a line
// longer than kMaxLine is an error, never an end of file.
class BatchReader {
 public:
  static constexpr std::size_t kMaxLine = std::size_t{1} << 20;

  explicit BatchReader(const std::filesystem::path& file);
  ~BatchReader();
  BatchReader(const BatchReader&) = delete;
  BatchReader& operator=(const BatchReader&) = delete;

  // The next line without its LF or CRLF; false at the end or on an error.
  bool next(std::string& line);
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  std::int64_t line_number() const { return line_number_; }
  std::uint64_t bytes_read() const { return bytes_read_; }

 private:
  bool fill();
  void fail(const std::string& why);

  std::filesystem::path file_;
  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  std::int64_t line_number_ = 0;
  std::uint64_t bytes_read_ = 0;
  std::string error_;
};

// What one line of a batch file is.
struct BatchLine {
  enum Kind { kSkipped, kRecord, kNoTab, kUnknownType } kind = kSkipped;
  std::string_view key;
  std::string_view body;
  std::string_view type;  // key field 10; empty when the key has fewer fields
};

// Blank lines (nothing but blanks and TABs) and "#" lines are skipped; a record is key TAB body, of a
// record type the component knows (or with a key too short to name one,
// which the component itself refuses).
BatchLine classify_line(std::string_view line);

// ---- plan --------------------------------------------------------------------------

// One batch to format and where its files go.
struct BatchJob {
  std::filesystem::path batch;
  std::filesystem::path folder;
  std::string file_name;  // the 837 file's name in `folder`
  std::string label;      // names the batch in messages when several run; empty for one
};

// The files a batch job may write.
std::vector<std::filesystem::path> output_files(const BatchJob& job);

// An advisory lock (flock) on the lock file of an output folder, held
// until destroyed.
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  ~FolderLock();
  // Locks `folder`; with `wait` it waits for the run that holds it, else a
  // held lock is an error. Returns false with `error` set.
  bool acquire(const std::filesystem::path& folder, bool wait, Console& console, std::string& error);

 private:
  int fd_ = -1;
};

struct BatchPlan {
  std::vector<BatchJob> jobs;
  std::vector<FolderLock> locks;
  std::uint64_t total_bytes = 0;
};

// Checks the batch list and the output names, creates and locks the output
// folders. Prints every problem and returns nullopt when the run cannot start.
std::optional<BatchPlan> plan_batches(const RunOptions& o, Console& console);

// ---- one batch --------------------------------------------------------------------

// What a written 837 holds.
struct InterchangeCounts {
  std::int64_t claims = 0;            // CLM segments
  std::int64_t charges = 0;           // SV1 segments (service lines)
  std::int64_t transaction_sets = 0;  // ST segments
  Money total_charge;                 // sum of CLM02
};

// Counts the segments of an 837 file, streaming; zero counts when it is not
// an interchange.
InterchangeCounts count_interchange(const std::filesystem::path& file);

struct BatchResult {
  BatchJob job;
  int status = kDone;
  std::int64_t records = 0;        // records handed to the formatter
  std::int64_t refused_lines = 0;  // lines not records, and records of unknown types
  std::int64_t warnings = 0;       // type-1 messages (replies to queries aside)
  std::int64_t errors = 0;         // type-3 messages and refused lines
  InterchangeCounts counts;
  std::vector<std::filesystem::path> files_written;
  double seconds = 0;
};

// Formats one batch with its own formatter, as a billing host does.
BatchResult run_batch(const BatchJob& job, const RunOptions& o, Console& console,
                      ProgressCounters& progress);

// Formats every job, `threads` at a time; results in the order of the jobs.
std::vector<BatchResult> run_batches(const std::vector<BatchJob>& jobs, const RunOptions& o,
                                     Console& console, ProgressCounters& progress, unsigned threads);

// ---- summary ----------------------------------------------------------------------

// One line per batch with the files it wrote, and a total line when there
// are several; or the same as one JSON object.
void print_summary(std::ostream& out, const std::vector<BatchResult>& results, double seconds,
                   bool json);

}  // namespace klv::cli
