// The progress line on a terminal: how much of the batch files is read, the
// records handed over, charges per second and the time left, redrawn four
// times a second from a thread of its own, so a slow record never freezes it
// and a fast batch never pays for drawing it.
#include <fmt/format.h>

#include <chrono>
#include <condition_variable>
#include <thread>

#include "cli/cli.h"

namespace klv::cli {

std::string progress_text(std::uint64_t bytes, std::uint64_t total, std::int64_t records,
                          std::int64_t charges, double seconds) {
  const double rate = seconds > 0 ? static_cast<double>(charges) / seconds : 0;
  std::string text;
  if (total > 0) {
    const double done = std::min(1.0, static_cast<double>(bytes) / static_cast<double>(total));
    text = fmt::format("{:3.0f}% read, ", done * 100);
  }
  text += fmt::format("{} records, {:.0f} charges/s", records, rate);
  if (total > 0 && bytes > 0 && bytes < total) {
    const auto left = static_cast<long>(seconds * static_cast<double>(total - bytes) /
                                        static_cast<double>(bytes));
    text += fmt::format(", {}:{:02} left", left / 60, left % 60);
  }
  return text;
}

struct ProgressLine::Impl {
  Console& console;
  const ProgressCounters& counters;
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  std::thread thread;

  Impl(Console& c, const ProgressCounters& n) : console(c), counters(n) {
    thread = std::thread([this] { draw_until_stopped(); });
  }

  void draw_until_stopped() {
    using namespace std::chrono_literals;
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex);
    while (!wake.wait_for(lock, 250ms, [this] { return stop; })) {
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      console.status(progress_text(counters.bytes_read.load(std::memory_order_relaxed),
                                   counters.total_bytes, counters.records.load(std::memory_order_relaxed),
                                   counters.charges.load(std::memory_order_relaxed), seconds));
    }
  }

  ~Impl() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    wake.notify_one();
    thread.join();
    console.status("");
  }
};

ProgressLine::ProgressLine(Console& console, const ProgressCounters& counters, bool enabled) {
  if (enabled) impl_ = std::make_unique<Impl>(console, counters);
}

ProgressLine::~ProgressLine() = default;

}  // namespace klv::cli
