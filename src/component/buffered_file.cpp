// Buffered output file with checked writes (see buffered_file.h).
#include "component/buffered_file.h"

#include <unistd.h>

#include "component/fault.h"

namespace klv {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
}

BufferedFile::~BufferedFile() {
  // Don't throw from a destructor; an unclosed file is still flushed.
  if (file_) std::fclose(file_);
}

void BufferedFile::open(const std::filesystem::path& path, bool append) {
  if (file_) close();
  file_ = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (!file_) throw Fault::path_access();
  std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
}

void BufferedFile::write(std::string_view bytes) {
  if (!file_) throw Fault::path_access();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    throw Fault::path_access();
}

void BufferedFile::close() {
  if (!file_) return;
  std::FILE* f = file_;
  file_ = nullptr;
  bool ok = std::fflush(f) == 0;
  ok = (::fsync(fileno(f)) == 0 || errno == EINVAL) && ok;  // pipes and ttys can't sync
  ok = std::fclose(f) == 0 && ok;
  if (!ok) throw Fault::path_access();
}

}  // namespace klv
