// Runs klv837p over generated batches of 10,000 and 200,000 charges (or the
// sizes given) with the detailed log on, and reports charges per second and
// the peak memory of the formatter process.
//
//   bench_klv837p [N ...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifndef KLV_CLI
#error "KLV_CLI must name the klv837p binary"
#endif

namespace fs = std::filesystem;

// Each size gets a fresh batch from KLV_GEN, formatted in a forked child. wait4 fills the rusage
// of that child alone, so the peak RSS is the formatter's own, not this driver's.
int main(int argc, char** argv) {
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {10000, 200000};
  // The pid in the folder name keeps two benchmarks running at once from sharing or deleting each
  // other's files.
  const fs::path dir = fs::temp_directory_path() / ("klv-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::printf("%10s %10s %12s %14s %10s\n", "charges", "seconds", "charges/s", "peak RSS (MB)", "837 (MB)");
  for (long n : sizes) {
    const fs::path batch = dir / ("batch-" + std::to_string(n) + ".txt");
    const std::string gen = std::string(KLV_GEN) + " " + std::to_string(n) + " > " + batch.string();
    if (std::system(gen.c_str()) != 0) return 1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      const std::string out = dir.string();
      // A fixed --now gives the same 837 for the same batch. If exec fails the child exits 127,
      // which shows in the exit column.
      execl(KLV_CLI, KLV_CLI, "run", batch.c_str(), "--out", out.c_str(), "--file", "bench.837",
            "--now", "2026-01-31T10:15:00", "--quiet", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double mb = static_cast<double>(fs::file_size(dir / "bench.837")) / 1e6;
    // ru_maxrss is in kilobytes on Linux, so 524288 prints as 512.0 MB. 200,000 charges in 4.0 s
    // prints 50000 charges/s.
    std::printf("%10ld %10.2f %12.0f %14.1f %10.1f   exit %d\n", n, seconds, n / seconds,
                static_cast<double>(usage.ru_maxrss) / 1024.0, mb, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    // The detailed log is removed after each size, so the next size starts without it.
    fs::remove(dir / "KLV_ZAZAR_P5_Format.Log");
    fs::remove(batch);
  }
  fs::remove_all(dir);
  return 0;
}
