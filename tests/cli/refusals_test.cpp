// What klv837p refuses or reports instead of passing it off as success:
// lines that are not records, a batch with no records, a batch file that
// cannot be read to its end, every failed result the formatter gives (the
// database, the printer, the report, the log), an 837 name that would
// overwrite the log, a report or the batch, and a second run into a folder
// that a run holds.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "cli/cli_run.h"

namespace klv {
namespace {

namespace fs = std::filesystem;
using test::run_klv837p;

// Name of the formatter's log in the output folder; several tests check that the log was not
// created, not overwritten, or holds no refused line.
const std::string kLog = "KLV_ZAZAR_P5_Format.Log";

std::string ambulance() { return test::read_file(test::golden_batch("ambulance")); }

long lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// ---- the batch file ----------------------------------------------------------

struct BadBatch {
  // Used as the last part of the generated test name, so each must be unique and a valid
  // identifier.
  const char* name;
  std::string content;  // written as batch.txt
  // The exit status expected: 1 for refused or ignored lines and for a batch with no records, 3
  // when the file cannot be read to its end.
  int status;
  std::string error;  // a line klv837p prints on standard error
  bool complete_837;  // an 837 ending with its IEA is written
};

// Builds the cases on a fresh copy of the ambulance batch each time the suite is instantiated.
std::vector<BadBatch> bad_batches() {
  const std::string b = ambulance();
  // Every case that appends a bad line after the whole batch expects it at this line number, so
  // the good records before it still make a complete 837.
  const std::string line_after = std::to_string(lines(b) + 1);
  // In the last case the prefix up to the first "6990" is followed by 2,097,152 'K' bytes (1 <<
  // 21) with no newline between them, so one line exceeds the 1,048,576-byte limit the message
  // names; the whole batch after it is never reached.
  return {
      {"LineWithoutTab", b + "K0//K1//K2//1//K4//K5//K6//K7//K8//K9//6000 no tab\n", 1,
       "klv837p: batch.txt line " + line_after +
           ": not a record (no TAB between the key and the body); the line was refused\n",
       true},
      {"UnknownRecordType", b + "K0//K1//K2//1//K4//K5//K6//K7//K8//K9//7777\tX\n", 1,
       "klv837p: batch.txt line " + line_after + ": unknown record type \"7777\"; the formatter ignores it\n",
       true},
      {"Empty", "", 1,
       "klv837p: the batch file batch.txt holds no records: nothing was formatted and no 837 file was "
       "written\n",
       false},
      {"OnlyCommentsAndBlankLines", "# a comment\n\n   \t\r\n# another\r\n", 1, "holds no records", false},
      {"OnlyLinesThatAreNotRecords", "no tab here\n", 1, "no 837 file was written", false},
      {"LineTooLongForMemory", b.substr(0, b.find("6990")) + std::string(1 << 21, 'K') + "\n" + b, 3,
       "is longer than 1048576 bytes; the batch was not formatted to its end\n", false},
  };
}

class BadBatchFile : public ::testing::TestWithParam<BadBatch> {};

// Checks the status and that the expected text appears anywhere in standard error, then whether
// the 837 was finished.
TEST_P(BadBatchFile, IsReportedWithItsLineAndStatus) {
  const BadBatch& c = GetParam();
  test::TempDir dir;
  test::write_file(dir.path() / "batch.txt", c.content);
  const test::CliRun r = run_klv837p("run batch.txt --out out", dir.path());
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  const fs::path x12 = dir.path() / "out/batch.837";
  // Where the 837 is not meant to be complete, the check only requires that whatever read_file
  // returns holds no IEA segment.
  if (c.complete_837) {
    EXPECT_NE(test::read_file(x12).find("~IEA*1*"), std::string::npos);
  } else {
    EXPECT_EQ(test::read_file(x12).find("IEA*"), std::string::npos);
  }
  // A refused line never reaches the formatter's log.
  EXPECT_EQ(test::read_file(dir.path() / "out" / kLog).find("no tab"), std::string::npos);
}

// The generator turns each case's name into the test name, e.g.
// Cli/BadBatchFile.IsReportedWithItsLineAndStatus/Empty.
INSTANTIATE_TEST_SUITE_P(Cli, BadBatchFile, ::testing::ValuesIn(bad_batches()),
                         [](const auto& info) { return std::string(info.param.name); });

// A batch of comments only must leave an earlier 837 byte for byte, create no log and print no
// "wrote" line, while the message warns that the old file is not this batch's output.
TEST(BadBatchFile, NoRecordsWritesNothingAndDisownsAnOlder837) {
  test::TempDir dir;
  test::write_file(dir.path() / "batch.txt", "# nothing to bill today\n");
  fs::create_directories(dir.path() / "out");
  test::write_file(dir.path() / "out/batch.837", "yesterday's file");
  const test::CliRun r = run_klv837p("run batch.txt --out out", dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "klv837p: the batch file batch.txt holds no records: nothing was formatted and no 837 file was "
            "written; out/batch.837 is older and not this batch's output\n");
  EXPECT_EQ(test::read_file(dir.path() / "out/batch.837"), "yesterday's file");
  EXPECT_FALSE(fs::exists(dir.path() / "out" / kLog));
  EXPECT_EQ(r.out.find("wrote"), std::string::npos) << r.out;
}

// A directory passed as the batch is a read error (status 3), and the message carries the system's
// error text.
TEST(BadBatchFile, AFolderIsAReadErrorWithStatusThree) {
  test::TempDir dir;
  fs::create_directories(dir.path() / "batch");
  const test::CliRun r = run_klv837p("run batch --out out", dir.path());
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "klv837p: cannot read the batch file batch: Is a directory\n");
  EXPECT_FALSE(fs::exists(dir.path() / "out/batch.837"));
}

// ---- results that are not success ----------------------------------------------

struct FailedResult {
  const char* name;
  // Appended to the run command after the batch and output folder.
  std::string args;
  // Environment assignments handed to run_klv837p for this run only; empty when the case needs
  // none.
  std::string env;
  std::string error;  // the message on standard error
};

// The ODBC case points the ODBC configuration at the run's folder, where no odbc.ini is written,
// so the data source cannot be found; the printer case points CUPS_SERVER at a socket path that
// does not exist.
const FailedResult kFailedResults[] = {
    {"DataSourceRefused", "--dsn 'a;b'", "",
     " 3//KLV_ZAZAR_P5_Format.Dll CONNECTIONSTRING refused: a data source name may not contain"},
    {"DataSourceMissing", "--dsn klv_no_such_source", "ODBCSYSINI=. ODBCINI=./odbc.ini",
     "Data source name not found"},
    {"PrinterMatchesNothing", "--printer Nowhere --report", "CUPS_SERVER=/nonexistent/klv-cli-tests/cups.sock",
     " 1//Printer Nowhere matched no printer destination; reports stay in the output folder//\n"},
    {"ReportNotWritten", "--report", "", "Summary_Report_It()  Error:  75 Path/File access error//\n"},
    {"LogNotWritten", "", "", " 3//KLV_ZAZAR_P5_Format.Dll CloseLog()  75 Path/File access error//\n"},
};

class FailedResults : public ::testing::TestWithParam<FailedResult> {};

// Each of these failures comes after the batch is formatted, so the status must still be raised to
// 1 and the 837 must still end with its IEA.
TEST_P(FailedResults, RaiseTheStatusAndSaySo) {
  const FailedResult& c = GetParam();
  test::TempDir dir;
  test::write_file(dir.path() / "batch.txt", ambulance());
  fs::create_directories(dir.path() / "out");
  // A report whose PDF cannot be written; a log on a full disk.
  if (std::string(c.name) == "ReportNotWritten") fs::create_directories(dir.path() / "out/KLV_ZAZAR_P5_Format_Summary.pdf");
  // Every write through this link reaches /dev/full and fails, so the log cannot be written.
  if (std::string(c.name) == "LogNotWritten") fs::create_symlink("/dev/full", dir.path() / "out" / kLog);
  const test::CliRun r = run_klv837p("run batch.txt --out out " + c.args, dir.path(), c.env);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  EXPECT_NE(test::read_file(dir.path() / "out/batch.837").find("~IEA*1*"), std::string::npos)
      << "the batch itself was formatted";
}

INSTANTIATE_TEST_SUITE_P(Cli, FailedResults, ::testing::ValuesIn(kFailedResults),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the 837 name -------------------------------------------------------------

struct NameClash {
  const char* name;
  std::string args;
  std::string error;
};

// The PDF case reaches the report name through sub/.., so names must be compared after the path is
// normalised; the batch case uses --out . so the 837 would be ./batch.txt; the last case names the
// log itself as the batch.
const NameClash kNameClashes[] = {
    {"FileIsTheLog", "run batch.txt --out out --file " + kLog,
     "klv837p: --file KLV_ZAZAR_P5_Format.Log names the component's file out/KLV_ZAZAR_P5_Format.Log; "
     "choose another name\n"},
    {"FileIsThePdfReport", "run batch.txt --out out --file sub/../KLV_ZAZAR_P5_Format_Summary.pdf",
     "names the component's file out/KLV_ZAZAR_P5_Format_Summary.pdf"},
    {"FileIsTheTextReport", "run batch.txt --out out --file KLV_ZAZAR_P5_Format_Summary.txt",
     "names the component's file out/KLV_ZAZAR_P5_Format_Summary.txt"},
    {"FileIsTheLockFile", "run batch.txt --out out --file .klv837p.lock",
     "klv837p: --file .klv837p.lock names the output folder's lock file\n"},
    {"FileIsTheBatch", "run batch.txt --out . --file batch.txt",
     "klv837p: the batch file batch.txt is also an output file of this run (./batch.txt)\n"},
    {"BatchIsTheLog", "run out/KLV_ZAZAR_P5_Format.Log --out out",
     "klv837p: the batch file out/KLV_ZAZAR_P5_Format.Log is also an output file of this run "
     "(out/KLV_ZAZAR_P5_Format.Log)\n"},
    {"FileIsNoName", "run batch.txt --out out --file ..", "klv837p: --file .. is not a file name\n"},
};

class NameClashes : public ::testing::TestWithParam<NameClash> {};

// A clash must stop the run with status 2 before anything is read or written.
TEST_P(NameClashes, AreRefusedBeforeAnyRecordIsRead) {
  const NameClash& c = GetParam();
  test::TempDir dir;
  test::write_file(dir.path() / "batch.txt", ambulance());
  fs::create_directories(dir.path() / "out");
  // The log is filled with known text, so any write to it by the refused run would show in the
  // comparison below.
  test::write_file(dir.path() / "out" / kLog, ambulance());
  const test::CliRun r = run_klv837p(c.args, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  EXPECT_EQ(test::read_file(dir.path() / "batch.txt"), ambulance());
  EXPECT_EQ(test::read_file(dir.path() / "out" / kLog), ambulance());
  EXPECT_FALSE(fs::exists(dir.path() / "out/batch.837"));
}

INSTANTIATE_TEST_SUITE_P(Cli, NameClashes, ::testing::ValuesIn(kNameClashes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- one run per output folder ------------------------------------------------------

// Holds the output folder's lock as another run would.
class HeldFolder {
 public:
  // Creates the folder and lock file, then takes an exclusive flock; the EXPECT fails if the lock
  // cannot be taken.
  explicit HeldFolder(const fs::path& folder) {
    fs::create_directories(folder);
    // O_CLOEXEC keeps the descriptor out of the child processes the test starts; an inherited copy
    // would keep the flock held after release() closes this one.
    fd_ = ::open((folder / ".klv837p.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~HeldFolder() { release(); }
  // Closing the descriptor drops the lock; setting -1 lets release() run again, as the destructor
  // does after an explicit release.
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  // -1 means no lock is held.
  int fd_ = -1;
};

// Without --wait a held folder is refused at once with status 2, and neither an 837 nor a log is
// created.
TEST(FolderLock, ASecondRunIsRefusedAtOnce) {
  test::TempDir dir;
  test::write_file(dir.path() / "batch.txt", ambulance());
  HeldFolder held(dir.path() / "out");
  const test::CliRun r = run_klv837p("run batch.txt --out out", dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "klv837p: another run is writing into out; nothing was done (--wait waits for it)\n");
  EXPECT_FALSE(fs::exists(dir.path() / "out/batch.837"));
  EXPECT_FALSE(fs::exists(dir.path() / "out" / kLog));
}

// The thread drops the lock after 300 ms; the --wait run must block until then, so it takes at
// least that long, prints the waiting line first, and then formats normally.
TEST(FolderLock, WithWaitTheSecondRunWaitsItsTurn) {
  test::TempDir dir;
  test::write_file(dir.path() / "batch.txt", ambulance());
  HeldFolder held(dir.path() / "out");
  // Captures held by reference; the thread is joined before held goes out of scope.
  std::thread other_run_ends([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    held.release();
  });
  const auto start = std::chrono::steady_clock::now();
  const test::CliRun r = run_klv837p("run batch.txt --out out --wait", dir.path());
  other_run_ends.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_TRUE(r.err.starts_with("klv837p: waiting for the run writing into out\n")) << r.err;
  EXPECT_TRUE(fs::exists(dir.path() / "out/batch.837"));
}

// Holding only out/b must refuse the whole run, so batch a, whose folder is free, is not started
// either.
TEST(FolderLock, SeveralBatchesLockEachOfTheirFolders) {
  test::TempDir dir;
  test::write_file(dir.path() / "a.txt", ambulance());
  test::write_file(dir.path() / "b.txt", ambulance());
  HeldFolder held(dir.path() / "out/b");
  const test::CliRun r = run_klv837p("run a.txt b.txt --out out", dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "klv837p: another run is writing into out/b; nothing was done (--wait waits for it)\n");
  EXPECT_FALSE(fs::exists(dir.path() / "out/a/a.837")) << "no batch starts while one folder is held";
}

}  // namespace
}  // namespace klv
