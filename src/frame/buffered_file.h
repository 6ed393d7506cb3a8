// A buffered output file that reports every failure: writes collect in a
// large buffer and go to the file in big blocks; close() flushes and syncs,
// and any error becomes a Fault (75, "Path/File access error") instead of a
// silent loss.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace klv {

class BufferedFile {
 public:
  // Writes collect in a buffer of this size before they go to the file.
  static constexpr std::size_t kBufferSize = 1 << 18;

  BufferedFile() = default;
  ~BufferedFile();  // flushes and closes without throwing
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  // Opens for writing (truncating) or appending. Throws Fault 75 on failure.
  void open(const std::filesystem::path& path, bool append);
  bool is_open() const { return fd_ >= 0; }
  void write(std::string_view bytes);
  void put(char c) {
    if (used_ == kBufferSize) flush();
    buffer_[used_++] = c;
  }
  // Flushes, syncs to disk and closes. Throws Fault 75 on failure.
  void close();

 private:
  void flush();

  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

}  // namespace klv
