// klv837p's command line: help and version on standard output with status 0;
// an unknown option, a missing value or a bad value named on standard error
// with status 2 and nothing written; the output folder created with its
// parents, or refused with one clear error when it cannot be.
#include <gtest/gtest.h>

#include "cli/cli_run.h"

namespace klv {
namespace {

namespace fs = std::filesystem;
using test::run_klv837p;

struct ArgumentCase {
  const char* name;
  std::string args;
  int status;
  std::string out_has;  // empty: standard output stays empty
  std::string err_has;  // empty: standard error stays empty
  std::string written;  // a file the run must write, or empty
};

const ArgumentCase kCases[] = {
    {"Help", "--help", 0, "Usage: klv837p [OPTIONS] SUBCOMMAND", "", ""},
    {"ShortHelp", "-h", 0, "Usage: klv837p [OPTIONS] SUBCOMMAND", "", ""},
    {"HelpCommand", "help", 0, "Usage: klv837p [OPTIONS] SUBCOMMAND", "", ""},
    {"HelpOnRun", "help run", 0, "Usage: klv837p run [OPTIONS] BATCH...", "", ""},
    {"RunHelp", "run --help", 0, "--jobs N", "", ""},
    {"Version", "--version", 0, "component KLV_ZAZAR_P5_Format.so 1.0.0, format id ZAZAR_P5", "", ""},
    {"NoCommand", "", 2, "", "klv837p: A subcommand is required", ""},
    {"UnknownCommand", "format batch.txt", 2, "", "klv837p: there is no command format\n", ""},
    {"HelpOnUnknownCommand", "help format", 2, "", "there is no command format", ""},
    {"UnknownOption", "run batch.txt --out o --bogus", 2, "", "argument was not expected: --bogus", ""},
    {"MissingValue", "run batch.txt --out", 2, "", "--out", ""},
    {"MissingOut", "run batch.txt", 2, "", "--out is required", ""},
    {"MissingBatch", "run --out o", 2, "", "BATCH is required", ""},
    {"BadNow", "run batch.txt --out o --now yesterday", 2, "",
     "--now: wants YYYY-MM-DDTHH:MM:SS, not yesterday", ""},
    {"NoJobs", "run batch.txt --out o --jobs 0", 2, "", "--jobs", ""},
    {"QuietAndJson", "run batch.txt --out o --quiet --json", 2, "", "--quiet excludes --json", ""},
    {"BatchNotThere", "run nope.txt --out o", 2, "",
     "klv837p: cannot open the batch file nope.txt: No such file or directory", ""},
    {"OutIsAFile", "run batch.txt --out afile", 2, "",
     "klv837p: the output folder afile is a file, not a folder", ""},
    {"OutUnderAFile", "run batch.txt --out afile/sub", 2, "",
     "klv837p: cannot create the output folder afile/sub: Not a directory", ""},
    {"OutCreatedWithItsParents", "run batch.txt --out new/deeper/out --quiet", 0, "", "",
     "new/deeper/out/KLV_ZAZAR_P5_Format.Log"},
};

class Arguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(Arguments, StatusAndWhatIsPrinted) {
  const ArgumentCase& c = GetParam();
  test::TempDir dir;
  test::write_file(dir.path() / "batch.txt", test::read_file(test::golden_batch("practice_only")));
  test::write_file(dir.path() / "afile", "not a folder\n");
  const test::CliRun r = run_klv837p(c.args, dir.path());

  EXPECT_EQ(r.status, c.status) << r.err;
  if (c.out_has.empty()) {
    EXPECT_EQ(r.out, "");
  } else {
    EXPECT_NE(r.out.find(c.out_has), std::string::npos) << r.out;
  }
  if (c.err_has.empty()) {
    EXPECT_EQ(r.err, "");
  } else {
    EXPECT_NE(r.err.find(c.err_has), std::string::npos) << r.err;
  }
  if (!c.written.empty()) {
    EXPECT_TRUE(fs::is_regular_file(dir.path() / c.written));
  }
  if (c.status == 2) {
    // Refused before anything was read or written.
    EXPECT_FALSE(fs::exists(dir.path() / "o"));
    EXPECT_FALSE(fs::exists(dir.path() / "KLV_ZAZAR_P5_Format.Log"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cli, Arguments, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Arguments, ParseErrorsSayWhereTheUsageIs) {
  test::TempDir dir;
  const test::CliRun r = run_klv837p("run --bogus", dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.err.ends_with("Run 'klv837p --help' for the usage.\n")) << r.err;
}

}  // namespace
}  // namespace klv
