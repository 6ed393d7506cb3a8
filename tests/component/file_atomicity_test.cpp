// The 837 file is whole or absent under its final name: it is written as
// "<name>.partial" and renamed only once its IEA is written and synced. A
// fatal run, a run without claims, an unwritable folder, a full disk or a
// killed process never leave a file under the final name.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

#include "component/batch_records.h"
#include "support/test_support.h"

namespace klv {
namespace {

namespace fs = std::filesystem;
using namespace test::batch;

// Patients A1001, A1002, ... with one charge each: every patient after the
// first writes the claim of the one before.
std::vector<Record> patients(int count) {
  std::vector<Record> records = batch_start();
  for (int i = 2; i <= count; ++i) {
    const std::string account = "A" + std::to_string(1000 + i);
    records.insert(records.end(), {patient(account), subscriber("M" + account),
                                   charge(std::to_string(i), "99213"), kEndOfCharge});
  }
  return records;
}

struct Outcome {
  int end_result = -1;                // ProcessEndOfFile
  std::vector<std::string> messages;  // of the whole run
};

// Feeds records to a formatter writing out.837 into folder; before the end of
// input, `before_end` may act on it (the host's "3", say).
Outcome run_into(const fs::path& folder, const std::vector<Record>& records,
                 const std::function<void(Format_Class&)>& before_end = {}) {
  auto f = test::make_formatter();
  f->HereIsAMessage("1", folder.string());
  f->HereIsAMessage("2", "out.837");
  Outcome o;
  for (const Record& r : records) {
    if (f->FormatRecord(test::key(r.type), r.body) == 3) break;
    for (const std::string& m : test::messages(*f)) o.messages.push_back(m);
  }
  if (before_end) before_end(*f);
  o.end_result = f->ProcessEndOfFile();
  for (const std::string& m : test::messages(*f)) o.messages.push_back(m);
  return o;
}

bool told_partial(const Outcome& o, const fs::path& folder) {
  const std::string partial = (folder / "out.837.partial").string();
  for (const std::string& m : o.messages)
    if (m.find("what was written is in " + partial) != std::string::npos) return true;
  return false;
}

struct AtomicCase {
  const char* name;
  std::vector<Record> records;
  std::function<void(Format_Class&)> before_end;
  bool complete;  // the file stands under its final name
  bool partial;   // a partial file is kept (and the host told where)
};

TEST(FileAtomicity, TheFinalNameHoldsOnlyAWholeInterchange) {
  const AtomicCase cases[] = {
      {"a complete run", patients(3), {}, true, false},
      {"the host's fatal error after claims were written", patients(3),
       [](Format_Class& f) { f.HereIsAMessage("3", "Y"); }, false, true},
      {"no charges at all", {practice()}, {}, false, false},
  };
  for (const AtomicCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    test::write_file(dir.path() / "out.837", "an older batch");
    const Outcome o = run_into(dir.path(), c.records, c.before_end);
    EXPECT_EQ(fs::exists(dir.path() / "out.837"), c.complete);
    EXPECT_EQ(fs::exists(dir.path() / "out.837.partial"), c.partial);
    EXPECT_EQ(told_partial(o, dir.path()), c.partial);
    if (c.complete) {
      EXPECT_TRUE(test::read_file(dir.path() / "out.837").ends_with("~IEA*1*000000123~"));
    }
  }
}

// A folder no file can be created in: a read-only one, or for root (whom
// permissions do not stop) /proc.
fs::path unwritable_folder(const test::TempDir& dir) {
  if (geteuid() == 0) return "/proc";
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  return dir.path();
}

TEST(FileAtomicity, AnUnwritableFolderStopsTheBatchAtItsFirstRecord) {
  test::TempDir dir;
  const fs::path folder = unwritable_folder(dir);
  auto f = test::make_formatter();
  f->HereIsAMessage("1", folder.string());
  f->HereIsAMessage("2", "out.837");
  EXPECT_EQ(f->FormatRecord(test::key("1000"), practice().body), 3);
  const std::vector<std::string> m = test::messages(*f);
  ASSERT_FALSE(m.empty());
  EXPECT_NE(m[0].find(" OpenASCIIout()  Error:  75 Path/File access error"), std::string::npos) << m[0];
  EXPECT_FALSE(fs::exists(folder / "out.837"));
  fs::permissions(dir.path(), fs::perms::owner_all);
}

TEST(FileAtomicity, AFailedRenameKeepsThePartialFileAndSaysWhere) {
  test::TempDir dir;
  fs::create_directories(dir.path() / "out.837" / "taken");  // a folder holds the final name
  const Outcome o = run_into(dir.path(), patients(2));
  EXPECT_EQ(o.end_result, 3);
  EXPECT_TRUE(fs::is_directory(dir.path() / "out.837"));
  EXPECT_TRUE(fs::exists(dir.path() / "out.837.partial"));
  EXPECT_TRUE(told_partial(o, dir.path()));
}

// A full disk, without root: the process may not write files beyond 4 KiB.
// The log's name is taken by a folder so that only the 837 file grows.
TEST(FileAtomicity, AFullDiskKeepsThePartialFileAndSaysWhere) {
  test::TempDir dir;
  fs::create_directory(dir.path() / "KLV_ZAZAR_P5_Format.Log");
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 4096;
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const Outcome o = run_into(dir.path(), patients(40));
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(o.end_result, 3);
  EXPECT_FALSE(fs::exists(dir.path() / "out.837"));
  EXPECT_TRUE(told_partial(o, dir.path()));
}

// klv837p killed in the middle of a long batch leaves no file under the
// final name: only the partial one, and no older file that could pass for
// this batch's output.
TEST(FileAtomicity, AKilledRunLeavesNoFileUnderTheFinalName) {
  test::TempDir dir;
  const fs::path batch = dir.path() / "batch.txt";
  test::write_file(batch, batch_file(patients(20000)));
  test::write_file(dir.path() / "out.837", "an older batch");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    freopen("/dev/null", "w", stderr);
    execl(KLV_CLI, "klv837p", "run", batch.c_str(), "--out", dir.str().c_str(), "--file", "out.837",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // Kill it once the 837 file has received its first block of segments.
  const fs::path partial = dir.path() / "out.837.partial";
  std::error_code ec;
  int status = 0;
  bool exited = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!exited && std::chrono::steady_clock::now() < deadline &&
         !(fs::exists(partial, ec) && fs::file_size(partial, ec) > 0)) {
    exited = waitpid(pid, &status, WNOHANG) == pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(exited) << "the run ended before it could be killed";
  kill(pid, SIGKILL);
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(fs::exists(dir.path() / "out.837"));
  EXPECT_GT(fs::file_size(partial), 0u);
}

}  // namespace
}  // namespace klv
