// The summary at the end of a run, on standard output: one line per batch
// (claims, charges, total charge amount, transaction sets, warnings, errors,
// status, elapsed time) followed by the files it wrote, and a total line when
// there are several batches. With --json the same as one JSON object; the
// amounts are decimal texts there, exact as in the 837.
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/cli.h"

namespace klv::cli {

namespace {

// Sums the counts of one or more batches; status keeps the highest, the same rule the run's exit
// status follows.
struct Totals {
  std::int64_t claims = 0, charges = 0, transaction_sets = 0, warnings = 0, errors = 0;
  Money total_charge;
  int status = kDone;

  void add(const BatchResult& r) {
    claims += r.counts.claims;
    charges += r.counts.charges;
    transaction_sets += r.counts.transaction_sets;
    warnings += r.warnings;
    errors += r.errors;
    total_charge += r.counts.total_charge;
    status = std::max(status, r.status);
  }
};

// Builds an English plural for a count: 1 uses `one`, and any other count adds "s" unless `many`
// is given. So 0 gives "0 claims", and 2 with "batch" gives "2 batches".
std::string count(std::int64_t n, std::string_view one, std::string_view many = {}) {
  if (n == 1) return fmt::format("1 {}", one);
  return many.empty() ? fmt::format("{} {}s", n, one) : fmt::format("{} {}", n, many);
}

std::string counts_text(const Totals& t, double seconds) {
  return fmt::format("{}, {}, total charge {}, {}, {}, {}, status {}, {:.2f} s", count(t.claims, "claim"),
                     count(t.charges, "charge"), t.total_charge.to_string(),
                     count(t.transaction_sets, "transaction set"), count(t.warnings, "warning"),
                     count(t.errors, "error"), t.status, seconds);
}

// The total charge goes out as Money's decimal text rather than a JSON number, so the amount stays
// exact.
nlohmann::json counts_json(const Totals& t, double seconds) {
  return {{"status", t.status},
          {"claims", t.claims},
          {"charges", t.charges},
          {"total_charge", t.total_charge.to_string()},
          {"transaction_sets", t.transaction_sets},
          {"warnings", t.warnings},
          {"errors", t.errors},
          {"elapsed_seconds", seconds}};
}

void print_text(std::ostream& out, const std::vector<BatchResult>& results, double seconds) {
  Totals all;
  for (const BatchResult& r : results) {
    Totals one;
    one.add(r);
    all.add(r);
    // Each batch line is built from a Totals of that batch alone, with that batch's own seconds.
    out << r.job.batch.string() << ": " << counts_text(one, r.seconds) << "\n";
    for (const auto& f : r.files_written) out << "  wrote " << f.string() << "\n";
  }
  // The total line appears only with several batches. It uses the whole run's elapsed seconds, not
  // the sum of the batch times.
  if (results.size() > 1)
    out << "total: " << count(static_cast<std::int64_t>(results.size()), "batch", "batches") << ", "
        << counts_text(all, seconds) << "\n";
}

void print_json(std::ostream& out, const std::vector<BatchResult>& results, double seconds) {
  Totals all;
  nlohmann::json batches = nlohmann::json::array();
  for (const BatchResult& r : results) {
    Totals one;
    one.add(r);
    all.add(r);
    nlohmann::json b = counts_json(one, r.seconds);
    b["batch"] = r.job.batch.string();
    b["folder"] = r.job.folder.string();
    b["records"] = r.records;
    b["refused_lines"] = r.refused_lines;
    b["files"] = nlohmann::json::array();
    for (const auto& f : r.files_written) b["files"].push_back(f.string());
    batches.push_back(std::move(b));
  }
  // Unlike the text form, the JSON always has a total, even for one batch. Its "batches" is a
  // count, while the top-level "batches" is the array.
  nlohmann::json total = counts_json(all, seconds);
  total["batches"] = results.size();
  // Indents by two spaces, keeps non-ASCII characters as they are, and replaces invalid UTF-8 in
  // paths with U+FFFD instead of throwing.
  out << nlohmann::json{{"batches", batches}, {"total", total}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
      << "\n";
}

}  // namespace

void print_summary(std::ostream& out, const std::vector<BatchResult>& results, double seconds,
                   bool json) {
  if (json) print_json(out, results, seconds);
  else print_text(out, results, seconds);
}

}  // namespace klv::cli
