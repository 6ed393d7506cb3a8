// The plan of a run, made before any record is read: every batch file can be
// opened, none is named twice, no two batches would write into one output
// folder, the 837 file is not the log, a report or a batch, and the output
// folders exist (created with their parents) and are locked for this run.
// Every problem is named; one of them is enough to refuse the run.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fmt/format.h>

#include "cli/cli.h"

namespace klv::cli {

namespace fs = std::filesystem;

namespace {

class Problems {
 public:
  explicit Problems(Console& console) : console_(console) {}
  void operator()(const std::string& text) {
    console_.error(text);
    any_ = true;
  }
  bool any() const { return any_; }

 private:
  Console& console_;
  bool any_ = false;
};

// The batch's name: its file name without the last extension.
std::string batch_name(const fs::path& batch) {
  const std::string stem = batch.stem().string();
  return stem.empty() ? std::string("claims") : stem;
}

// The same file: one path once links and dots are resolved, or one file on disk.
bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec_a, ec_b;
  const fs::path ca = fs::weakly_canonical(a, ec_a);
  const fs::path cb = fs::weakly_canonical(b, ec_b);
  if (!ec_a && !ec_b && ca == cb) return true;
  if (a.lexically_normal() == b.lexically_normal()) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

void check_batch_files(const std::vector<std::string>& batches, const fs::path& out_dir,
                       Problems& problem) {
  for (const std::string& b : batches) {
    const int fd = ::open(b.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) problem(fmt::format("cannot open the batch file {}: {}", b, std::strerror(errno)));
    else ::close(fd);
  }
  for (std::size_t i = 0; i < batches.size(); ++i) {
    for (std::size_t j = i + 1; j < batches.size(); ++j) {
      if (batches[i] == batches[j]) {
        problem(fmt::format("the batch file {} is named twice", batches[i]));
      } else if (same_file(batches[i], batches[j])) {
        problem(fmt::format("the batch file {} is named twice (also as {})", batches[i], batches[j]));
      } else if (batch_name(batches[i]) == batch_name(batches[j])) {
        problem(fmt::format("the batches {} and {} have the same name {}: both would write into "
                            "the output folder {}; rename one",
                            batches[i], batches[j], batch_name(batches[i]),
                            (out_dir / batch_name(batches[i])).string()));
      }
    }
  }
}

std::vector<BatchJob> make_jobs(const RunOptions& o) {
  const bool several = o.batches.size() > 1;
  std::vector<BatchJob> jobs;
  for (const std::string& b : o.batches) {
    const std::string name = batch_name(b);
    jobs.push_back({.batch = b,
                    .folder = several ? fs::path(o.out_dir) / name : fs::path(o.out_dir),
                    .file_name = o.file_name.empty() ? name + ".837" : o.file_name,
                    .label = several ? name : std::string()});
  }
  return jobs;
}

// The 837 file must be none of the component's other files, and no batch
// may be a file some job writes.
void check_outputs(const std::vector<BatchJob>& jobs, Problems& problem) {
  for (const BatchJob& job : jobs) {
    const std::vector<fs::path> outputs = output_files(job);
    const fs::path name = fs::path(job.file_name).filename();
    if (name.empty() || name == "." || name == "..") {
      problem(fmt::format("--file {} is not a file name", job.file_name));
      return;
    }
    for (std::size_t i = 1; i < outputs.size(); ++i) {
      if (same_file(outputs[0], outputs[i])) {
        problem(fmt::format("--file {} names the component's file {}; choose another name",
                            job.file_name, outputs[i].string()));
        return;
      }
    }
    if (same_file(outputs[0], job.folder / kLockFileName))
      problem(fmt::format("--file {} names the output folder's lock file", job.file_name));
  }
  for (const BatchJob& writer : jobs)
    for (const fs::path& out : output_files(writer))
      for (const BatchJob& reader : jobs)
        if (same_file(reader.batch, out))
          problem(fmt::format("the batch file {} is also an output file of this run ({})",
                              reader.batch.string(), out.string()));
}

void create_folder(const fs::path& folder, Problems& problem) {
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
    problem(fmt::format("the output folder {} is a file, not a folder", folder.string()));
    return;
  }
  fs::create_directories(folder, ec);
  if (ec) {
    problem(fmt::format("cannot create the output folder {}: {}", folder.string(), ec.message()));
  } else if (!fs::is_directory(folder, ec)) {
    problem(fmt::format("the output folder {} is not a folder", folder.string()));
  }
}

}  // namespace

std::vector<fs::path> output_files(const BatchJob& job) {
  const std::string base(kComponentName);
  return {job.folder / job.file_name, job.folder / (base + ".Log"),
          job.folder / (base + "_Summary.pdf"), job.folder / (base + "_Summary.txt")};
}

std::optional<BatchPlan> plan_batches(const RunOptions& o, Console& console) {
  Problems problem(console);
  check_batch_files(o.batches, o.out_dir, problem);
  if (problem.any()) return std::nullopt;
  BatchPlan plan;
  plan.jobs = make_jobs(o);
  check_outputs(plan.jobs, problem);
  if (problem.any()) return std::nullopt;
  create_folder(o.out_dir, problem);
  for (const BatchJob& job : plan.jobs)
    if (!problem.any() && job.folder != fs::path(o.out_dir)) create_folder(job.folder, problem);
  if (problem.any()) return std::nullopt;

  // Locked in one order, so two waiting runs never hold one folder each.
  std::vector<fs::path> folders;
  for (const BatchJob& job : plan.jobs) folders.push_back(job.folder);
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders) {
    std::string error;
    if (!plan.locks.emplace_back().acquire(folder, o.wait, console, error)) {
      problem(error);
      return std::nullopt;
    }
  }
  for (const BatchJob& job : plan.jobs) {
    std::error_code ec;
    const std::uintmax_t size = fs::is_regular_file(job.batch, ec) ? fs::file_size(job.batch, ec) : 0;
    if (!ec) plan.total_bytes += size;
  }
  return plan;
}

}  // namespace klv::cli
