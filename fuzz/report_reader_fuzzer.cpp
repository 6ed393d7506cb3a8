// Arbitrary bytes as the 837 file the summary report reads back (message "9"
// with report 1): the reader and the report built from it may refuse the
// file, but never crash, hang or leak.
#include <cstdint>
#include <fstream>

#include "fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  klv::fuzz::RunFolder folder;
  {
    std::ofstream file(folder.path() / "claims.837", std::ios::binary);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto f = klv::fuzz::formatter(folder, "claims.837");
  f->HereIsAMessage("9", "1");
  return 0;
}
