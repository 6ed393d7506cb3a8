// Reading a batch file: one line at a time through a fixed buffer, with the
// line number and the bytes read for messages and the progress line. A read
// error (a folder named as a batch, a failing disk) or a line longer than
// any record is an error with its reason, never a quiet end of the batch.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fmt/format.h>

#include "cli/cli.h"

namespace klv::cli {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;

// The record types the component formats (docs/record-layout.md).
constexpr std::string_view kRecordTypes[] = {
    "1000", "1050", "2000", "3000", "3100", "3101", "4000", "5000", "5010", "5012", "5014",
    "5016", "5018", "6000", "6010", "6012", "6014", "6016", "6018", "6020", "6022", "6024",
    "6026", "6028", "6050", "6060", "6100", "6110", "6120", "6130", "6200", "6310", "6320",
    "6330", "6340", "6990"};

// Key field 10, the record type; nullopt when the key has fewer fields.
std::optional<std::string_view> record_type(std::string_view key) {
  for (int field = 0; field < 10; ++field) {
    const std::size_t sep = key.find("//");
    if (sep == std::string_view::npos) return std::nullopt;
    key.remove_prefix(sep + 2);
  }
  // A trailing separator adds no field.
  if (key.empty()) return std::nullopt;
  return key.substr(0, key.find("//"));
}

}  // namespace

BatchReader::BatchReader(const std::filesystem::path& file) : file_(file), buffer_(kBufferSize) {
  fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) fail(std::strerror(errno));
}

BatchReader::~BatchReader() {
  if (fd_ >= 0) ::close(fd_);
}

void BatchReader::fail(const std::string& why) {
  if (!error_.empty()) return;
  error_ = line_number_ == 0 ? fmt::format("cannot read the batch file {}: {}", file_.string(), why)
                             : fmt::format("cannot read the batch file {} after line {}: {}",
                                           file_.string(), line_number_, why);
}

bool BatchReader::fill() {
  pos_ = end_ = 0;
  if (eof_ || failed()) return false;
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.data(), buffer_.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    fail(std::strerror(errno));
    return false;
  }
  if (n == 0) eof_ = true;
  end_ = static_cast<std::size_t>(n);
  return n > 0;
}

bool BatchReader::next(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (pos_ == end_ && !fill()) break;
    any = true;
    const char* start = buffer_.data() + pos_;
    const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
    const std::size_t take = nl ? static_cast<std::size_t>(nl - start) : end_ - pos_;
    if (line.size() + take > kMaxLine) {
      error_ = fmt::format("the batch file {} cannot be read: line {} is longer than {} bytes",
                           file_.string(), line_number_ + 1, kMaxLine);
      return false;
    }
    line.append(start, take);
    pos_ += take + (nl ? 1 : 0);
    bytes_read_ += take + (nl ? 1 : 0);
    if (nl) break;
  }
  if (failed() || !any) return false;
  ++line_number_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

BatchLine classify_line(std::string_view line) {
  BatchLine l;
  if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') return l;
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) {
    l.kind = BatchLine::kNoTab;
    return l;
  }
  l.key = line.substr(0, tab);
  l.body = line.substr(tab + 1);
  l.kind = BatchLine::kRecord;
  if (const auto type = record_type(l.key)) {
    l.type = *type;
    bool known = false;
    for (std::string_view t : kRecordTypes) known = known || t == l.type;
    if (!known) l.kind = BatchLine::kUnknownType;
  }
  return l;
}

}  // namespace klv::cli
