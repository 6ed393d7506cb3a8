// A buffered output file that reports every failure: writes go through a
// large stdio buffer; close() flushes and syncs, and any error becomes a Fault
// (75, "Path/File access error") instead of a silent loss.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace klv {

class BufferedFile {
 public:
  BufferedFile() = default;
  ~BufferedFile();  // closes without throwing
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  // Opens for writing (truncating) or appending. Throws Fault 75 on failure.
  void open(const std::filesystem::path& path, bool append);
  bool is_open() const { return file_ != nullptr; }
  void write(std::string_view bytes);
  // Flushes, syncs to disk and closes. Throws Fault 75 on failure.
  void close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace klv
