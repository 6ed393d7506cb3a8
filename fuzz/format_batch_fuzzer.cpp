// Arbitrary batches through the formatter as a billing host sends them: one
// FormatRecord per line ("key TAB body", as klv837p reads a batch file), the
// host's "3" after a fatal result, then ProcessEndOfFile. Nothing may crash
// or leak, and every 837 that stands under its final name must pass the
// checker's envelope and structure rules, but for the faults known today.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_run.h"
#include "support/known_structure_faults.h"

namespace {

// Feeds every record of the batch; false once the formatter stopped it.
void feed(klv::Format_Class& f, std::string_view batch) {
  for (std::size_t start = 0; start < batch.size();) {
    std::size_t end = batch.find('\n', start);
    if (end == std::string_view::npos) end = batch.size();
    std::string_view line = batch.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    const std::string key(line.substr(0, tab));
    const std::string body(tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1));
    if (f.FormatRecord(key, body) == 3) {
      f.HereIsAMessage("3", "Y");
      return;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  klv::fuzz::RunFolder folder;
  {
    auto f = klv::fuzz::formatter(folder, "out.837");
    feed(*f, std::string_view(reinterpret_cast<const char*>(data), size));
    f->ProcessEndOfFile();
  }
  const std::filesystem::path out = folder.path() / "out.837";
  std::error_code ec;
  if (!std::filesystem::exists(out, ec)) return 0;
  const std::string broken = klv::test::unknown_structure_faults(out);
  if (!broken.empty()) {
    std::fprintf(stderr, "837 with faults:\n%s", broken.c_str());
    std::abort();
  }
  return 0;
}
