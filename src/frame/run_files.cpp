// The log, the output folder and file name checks, the 837 output file and
// the record-length probe used to read it back.
#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "frame/frame.h"

namespace klv {

void queue_message(Frame& s, std::int16_t type, std::string text) {
  s.host.queue.AddToMessageArray(type, std::move(text));
}

std::int16_t queue_fault(Frame& s, std::string_view caption, const std::exception& e) {
  const Fault f = fault_from(e);
  queue_message(s, 3,
                s.id.component_file() + std::string(caption) + vb_str(f.number()) + " " +
                    f.description());
  return 3;
}

// ---- log -----------------------------------------------------------------

std::filesystem::path log_path(const Frame& s) {
  const std::string& folder = s.host.gsOutputPath;
  // Only the first character is tested here, so any folder text starting with "?" counts as unset.
  if (folder.empty() || folder.front() == '?') return std::filesystem::path("/") / s.id.log_file_name();
  return std::filesystem::path(folder) / s.id.log_file_name();
}

bool log_detailed(const Frame& s) { return s.host.log.is_open() && s.host.giLogLevel >= 2; }

void write_log_items(Frame& s, std::initializer_list<std::string_view> items) {
  BufferedFile& log = s.host.log;
  // Nothing is buffered while the log is closed; the items are simply lost. Each item is wrapped
  // in quotes as it stands, and the line ends in CR LF.
  if (!log.is_open()) return;
  bool first = true;
  for (std::string_view item : items) {
    if (!first) log.put(',');
    first = false;
    log.put('"');
    log.write(item);
    log.put('"');
  }
  log.write("\r\n");
}

void WriteToLog(Frame& s, std::string_view line) {
  if (log_detailed(s)) write_log_items(s, {line});
}

void OpenLog(Frame& s, bool db_connection_good) {
  try {
    // Returning early keeps a second open from writing a second header into the same log.
    if (s.host.log.is_open()) return;
    const LocalDateTime t = now(s);
    s.host.log.open(log_path(s), /*append=*/true);
    write_log_items(s, {"***"});
    write_log_items(s, {"*** Opened on: " + long_date(t.date) + " " + hh_mm_ss(t)});
    write_log_items(s, {"***"});
    write_log_items(s, {s.id.format_id() + " " + component_version()});
    write_log_items(s, {"giTestClaims_Starting = " + vb_str(s.host.giTestClaims_Starting)});
    write_log_items(s, {"giTestClaims_Ending = " + vb_str(s.host.giTestClaims_Ending)});
    // The connection line and the readiness text pass through WriteToLog, so they appear only at
    // level 2 or above. The banner, version and test-claim lines are written at any level.
    WriteToLog(s, " >>>>> gbDBConnectionIsGood = " + vb_bool(db_connection_good));
    const std::string& readiness = s.host.gsReadinessLogText;
    if (readiness.find_first_not_of(' ') != std::string::npos) WriteToLog(s, readiness);
  } catch (const std::exception& e) {
    queue_fault(s, " OpenLog()  Error: ", e);
  }
}

void CloseLog(Frame& s) {
  try {
    if (s.host.log.is_open()) {
      const LocalDateTime t = now(s);
      write_log_items(s, {"***"});
      write_log_items(s, {"*** Closed on: " + long_date(t.date) + " " + hh_mm_ss(t)});
      write_log_items(s, {"***"});
      s.host.log.close();
    }
  } catch (const std::exception& e) {
    queue_fault(s, " CloseLog() ", e);
  }
  // The level is reset even when the log was not open or closing failed, so a later run must set
  // it again.
  s.host.giLogLevel = 0;
}

void DeleteLog(Frame& s) {
  try {
    // The log is closed first so that it is not removed while still held open.
    CloseLog(s);
    std::error_code ec;
    std::filesystem::remove(log_path(s), ec);  // a missing log is not an error
  } catch (const std::exception& e) {
    queue_fault(s, " DeleteLog()  Error: ", e);
  }
}

// ---- paths and output file ---------------------------------------------------

bool HaveOutputPath(Frame& s) {
  // Unlike log_path, only the exact text "?" counts as not set here.
  if (s.host.gsOutputPath != "?") return true;
  queue_message(s, 3,
                "Output Path was not set. " + s.id.component_file() +
                    " doesn't know where to read/write files");
  return false;
}

bool HaveASCIIFilenm(Frame& s) {
  if (s.host.gsASCIIFilename != "?") return true;
  queue_message(s, 3,
                "ASCII file name and path were not set. " + s.id.component_file() +
                    " doesn't know what file to read/write.");
  return false;
}

std::filesystem::path partial_path(const Frame& s) {
  return s.host.gsASCIIFilename + ".partial";
}

std::int16_t OpenASCIIout(Frame& s) {
  try {
    // An output file that is already open is kept as is; nothing is deleted and no new file is
    // opened.
    if (s.host.out.is_open()) return 0;
    std::error_code ec;
    // An old file of the final name goes, so that it is never taken for this
    // run's output; a partial file left by an earlier run is replaced.
    std::filesystem::remove(s.host.gsASCIIFilename, ec);
    std::filesystem::remove(partial_path(s), ec);
    // The file is opened without append, so each run starts the partial file empty.
    s.host.out.open(partial_path(s), /*append=*/false);
    return 0;
  } catch (const std::exception& e) {
    return queue_fault(s, " OpenASCIIout()  Error: ", e);
  }
}

namespace {

// Makes a rename in folder durable; a file system that cannot sync a folder
// has already made it so.
void sync_folder(const std::filesystem::path& folder) {
  // An empty parent path means the current folder. If the folder cannot be opened, the sync is
  // skipped silently.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void tell_partial_kept(Frame& s) {
  queue_message(s, 3,
                "The 837 file was not completed and was not put under its name " +
                    s.host.gsASCIIFilename + "; what was written is in " +
                    partial_path(s).string());
}

}  // namespace

std::int16_t CloseASCIIout(Frame& s) {
  try {
    if (!s.host.out.is_open()) return 0;
    s.host.out.close();  // flushed and synced
    std::error_code ec;
    std::filesystem::rename(partial_path(s), s.host.gsASCIIFilename, ec);
    // A failed rename leaves the data under the partial name; the catch below reports it.
    if (ec) throw Fault::path_access();
    sync_folder(std::filesystem::path(s.host.gsASCIIFilename).parent_path());
    return 0;
  } catch (const std::exception& e) {
    queue_fault(s, " CloseASCIIout() ", e);
    std::error_code ec;
    // The partial file is named only if it still exists, so a failed close that left no file adds
    // no misleading message.
    if (std::filesystem::exists(partial_path(s), ec)) tell_partial_kept(s);
    return 3;
  }
}

void AbandonASCIIout(Frame& s) {
  try {
    if (!s.host.out.is_open()) return;
    s.host.out.close();
  } catch (const std::exception& e) {
    // A failed close is queued, and the partial file is still checked below so that the host
    // learns where the data went.
    queue_fault(s, " CloseASCIIout() ", e);
  }
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(partial_path(s), ec);
  // If the size cannot be read, the file is not deleted and falls through to the existence check.
  if (!ec && size == 0) {
    std::filesystem::remove(partial_path(s), ec);  // nothing was written: no file at all
    return;
  }
  if (std::filesystem::exists(partial_path(s), ec)) tell_partial_kept(s);
}

void write_output(Frame& s, std::string_view bytes) { s.host.out.write(bytes); }

std::int16_t GetBinaryRecLen(Frame& s, const std::filesystem::path& sFile, std::int16_t iRecLen) {
  std::ifstream in(sFile, std::ios::binary);
  if (!in) {
    queue_message(s, 3, "GetBinaryRecLen()  File Not Found: " + sFile.string());
    return -1;
  }
  if (iRecLen < 1) {
    queue_message(s, 3,
                  "GetBinaryRecLen() Programmer says record len should be " + vb_str(iRecLen));
    return -1;
  }
  std::int16_t count = 0;
  char c = 0;
  while (count < iRecLen && in.get(c)) ++count;
  // If the file is shorter than one record, the bytes actually read are returned. An empty file
  // gives back iRecLen itself.
  if (count < iRecLen) return count == 0 ? iRecLen : count;  // end of file
  if (in.get(c) && (c == '\n' || c == '\r')) {
    ++count;
    if (in.get(c) && (c == '\n' || c == '\r')) ++count;
  }
  return count < 1 ? iRecLen : count;
}

}  // namespace klv
