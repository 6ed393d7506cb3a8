// Buffered output file with checked writes (see buffered_file.h).
#include "frame/buffered_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "frame/fault.h"

namespace klv {

namespace {

// Writes all of data, retrying short writes and interrupted calls.
bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

BufferedFile::~BufferedFile() {
  if (fd_ < 0) return;
  // Don't throw from a destructor: what can still be written is written.
  write_all(fd_, buffer_.get(), used_);
  ::close(fd_);
}

void BufferedFile::open(const std::filesystem::path& path, bool append) {
  if (fd_ >= 0) close();
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  fd_ = ::open(path.c_str(), flags, 0644);
  if (fd_ < 0) throw Fault::path_access();
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
  used_ = 0;
}

void BufferedFile::flush() {
  if (fd_ < 0) throw Fault::path_access();
  const bool ok = write_all(fd_, buffer_.get(), used_);
  used_ = 0;
  if (!ok) throw Fault::path_access();
}

void BufferedFile::write(std::string_view bytes) {
  if (fd_ < 0) throw Fault::path_access();
  if (bytes.size() > kBufferSize - used_) {
    flush();
    if (bytes.size() >= kBufferSize) {
      if (!write_all(fd_, bytes.data(), bytes.size())) throw Fault::path_access();
      return;
    }
  }
  std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void BufferedFile::close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  bool ok = write_all(fd, buffer_.get(), used_);
  used_ = 0;
  fd_ = -1;
  ok = (::fsync(fd) == 0 || errno == EINVAL) && ok;  // pipes and ttys can't sync
  ok = ::close(fd) == 0 && ok;
  if (!ok) throw Fault::path_access();
}

}  // namespace klv
