// Checks the 837 files klv837p writes for generated batches of 10,000 and
// 200,000 charges (or the sizes given) and reports the checker's speed in
// MB/s of CPU time (the checker runs on one core) and the peak memory of the
// checking process, which should not grow with the file.
//
//   bench_check [N ...]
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

namespace {

// Runs klv837p with the arguments; returns the exit status and fills `usage`.
int run(const std::vector<std::string>& args, rusage& usage) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv{const_cast<char*>(KLV_CLI)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    execv(KLV_CLI, argv.data());
    _exit(127);
  }
  int status = 0;
  wait4(pid, &status, 0, &usage);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {10000, 200000};
  const fs::path dir = fs::temp_directory_path() / ("klv-bench-check-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::printf("%10s %10s %12s %12s %10s %14s %8s\n", "charges", "837 (MB)", "wall (s)", "CPU (s)", "MB/s CPU",
              "peak RSS (MB)", "exit");
  std::fflush(stdout);
  for (long n : sizes) {
    const fs::path batch = dir / ("batch-" + std::to_string(n) + ".txt");
    const std::string gen = std::string(KLV_GEN) + " " + std::to_string(n) + " > " + batch.string();
    if (std::system(gen.c_str()) != 0) return 1;
    rusage usage{};
    run({"run", batch.string(), "--out", dir.string(), "--file", "bench.837", "--now", "2026-01-31T10:15:00",
         "--no-check"},
        usage);
    const fs::path file = dir / "bench.837";
    const auto start = std::chrono::steady_clock::now();
    usage = {};
    const int status = run({"check", file.string()}, usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    const double mb = static_cast<double>(fs::file_size(file)) / 1e6;
    std::printf("%10ld %10.1f %12.2f %12.2f %10.1f %14.1f %8d\n", n, mb, seconds, cpu, mb / cpu,
                static_cast<double>(usage.ru_maxrss) / 1024.0, status);
    std::fflush(stdout);
    fs::remove(batch);
  }
  fs::remove_all(dir);
  return 0;
}
