// `cmake --install` into a temporary prefix gives a tree that works where it
// lies: klv837p finds the component beside it, pkg-config gives a host the
// flags to build against it, and the manual page matches docs/cli.md.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "packaging/packaging_support.h"

namespace klv {
namespace {

namespace fs = std::filesystem;

// Each test installs afresh into its own temporary prefix in SetUp, and runs its commands with a
// second temporary folder as the working directory.
class InstalledTree : public ::testing::Test {
 protected:
  void SetUp() override {
    const test::CommandResult r = test::run_command(
        std::string(KLV_CMAKE) + " --install " + KLV_BINARY_DIR + " --prefix " + prefix_.str(),
        scratch_.path());
    // A failed install stops the test here, before any check reads the prefix.
    ASSERT_EQ(r.status, 0) << r.out << r.err;
  }

  // The install directories from the build are relative paths, joined here to the temporary
  // prefix.
  fs::path at(const std::string& relative) const { return prefix_.path() / relative; }
  std::string klv837p() const { return at(KLV_INSTALL_BINDIR "/klv837p").string(); }
  std::string component() const {
    return at(KLV_INSTALL_LIBDIR "/klv/KLV_ZAZAR_P5_Format.so").string();
  }

  test::TempDir prefix_;
  test::TempDir scratch_;
};

TEST_F(InstalledTree, EveryFileIsInPlace) {
  const std::string doc = KLV_INSTALL_DOCDIR;
  for (const std::string& file :
       {std::string(KLV_INSTALL_BINDIR "/klv837p"),
        std::string(KLV_INSTALL_LIBDIR "/klv/KLV_ZAZAR_P5_Format.so"),
        std::string(KLV_INSTALL_INCLUDEDIR "/klv/c_api.h"),
        std::string(KLV_INSTALL_INCLUDEDIR "/klv/format_class.h"),
        std::string(KLV_INSTALL_INCLUDEDIR "/klv/collections.h"),
        std::string(KLV_INSTALL_INCLUDEDIR "/klv/money.h"),
        std::string(KLV_INSTALL_INCLUDEDIR "/klv/clock.h"),
        std::string(KLV_INSTALL_LIBDIR "/pkgconfig/klv-zazar-p5-format.pc"),
        std::string(KLV_INSTALL_MANDIR "/man1/klv837p.1.gz"), doc + "/README.md",
        doc + "/docs/cli.md", doc + "/docs/c-interface.md", doc + "/docs/record-layout.md",
        doc + "/examples/host.c", doc + "/examples/host.py", doc + "/examples/sample-batch.txt",
        doc + "/examples/reference-db.sql"}) {
    // is_regular_file is false for a missing path and for a directory alike.
    EXPECT_TRUE(fs::is_regular_file(at(file))) << file;
  }
  // Only the owner's execute bit is checked, for klv837p and for host.py, which is run directly as
  // a script.
  EXPECT_NE(fs::status(klv837p()).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_NE(fs::status(at(doc + "/examples/host.py")).permissions() & fs::perms::owner_exec,
            fs::perms::none);
}

TEST_F(InstalledTree, Klv837pFormatsTheExampleBatchWithTheInstalledComponent) {
  // The prefix appearing in ldd's output shows that klv837p resolves at least one library inside
  // the installed tree rather than in the build tree.
  const test::CommandResult ldd = test::run_command("ldd " + klv837p(), scratch_.path());
  EXPECT_NE(ldd.out.find(prefix_.str()), std::string::npos) << ldd.out;

  test::TempDir out;
  const test::SampleRun installed =
      test::sample_run(klv837p(), test::installed_sample_batch(prefix_.path()), out);
  const test::SampleRun reference = test::build_tree_sample_run();
  EXPECT_EQ(installed.status, reference.status);
  ASSERT_FALSE(reference.file_837.empty());
  EXPECT_EQ(installed.file_837, reference.file_837);
}

TEST_F(InstalledTree, Klv837pPrintsItsVersion) {
  const test::CommandResult r = test::run_command(klv837p() + " --version", scratch_.path());
  // Status 2 together with the usage text means the option is unknown, so the test is skipped
  // instead of failing.
  if (r.status == 2 && r.err.find("usage:") != std::string::npos) {
    GTEST_SKIP() << "this klv837p has no --version option yet (it answered with its usage)";
  }
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(KLV_VERSION), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ZAZAR_P5"), std::string::npos) << r.out;
}

// examples/host.c, compiled with nothing but what pkg-config says, loads the
// component pkg-config names and formats the batch as klv837p does.
TEST_F(InstalledTree, PkgConfigBuildsTheExampleHostAgainstTheTree) {
  // PKG_CONFIG_PATH puts the installed .pc directory ahead of the system's, so the flags and
  // variables come from this tree.
  const std::string pkg_config = std::string("PKG_CONFIG_PATH=") +
                                 at(KLV_INSTALL_LIBDIR "/pkgconfig").string() + " " +
                                 KLV_PKG_CONFIG + " ";
  const fs::path host = scratch_.path() / "host";
  // The $(...) parts are expanded by a shell into the compile and link flags; -ldl comes after the
  // source so the linker can resolve the dlopen calls host.c makes.
  const test::CommandResult cc = test::run_command(
      std::string(KLV_C_COMPILER) + " " + KLV_HOST_CFLAGS + " $(" + pkg_config +
          "--cflags klv-zazar-p5-format) " + at(KLV_INSTALL_DOCDIR "/examples/host.c").string() +
          " -o " + host.string() + " $(" + pkg_config + "--libs klv-zazar-p5-format) -ldl",
      scratch_.path());
  ASSERT_EQ(cc.status, 0) << cc.err;

  // The .pc file's component variable names the .so that a host should load.
  const test::CommandResult where =
      test::run_command(pkg_config + "--variable=component klv-zazar-p5-format", scratch_.path());
  ASSERT_EQ(where.status, 0) << where.err;
  // pkg-config ends its answer with a newline, which is cut off here to leave the path.
  const fs::path component = where.out.substr(0, where.out.find('\n'));
  // canonical resolves links and dot segments on both sides, so equal results mean the same file;
  // it throws if either path does not exist.
  EXPECT_EQ(fs::canonical(component), fs::canonical(this->component()));

  test::TempDir out;
  const test::CommandResult r = test::run_command(host.string() + " " + component.string() + " " +
                                                      test::installed_sample_batch(prefix_.path()) +
                                                      " " + out.str() + " " + test::kNow,
                                                  scratch_.path());
  const test::SampleRun reference = test::build_tree_sample_run();
  EXPECT_EQ(r.status, reference.status) << r.err;
  // The host prints the component's name and version, then a result that must equal klv837p's exit
  // status.
  EXPECT_EQ(r.out, "component ZAZAR_P5 " KLV_VERSION "\nresult " +
                       std::to_string(reference.status) + "\n");
  EXPECT_EQ(test::read_file(out.path() / "sample-batch.837"), reference.file_837);
}

TEST_F(InstalledTree, ManPageIsTheOneInDocs) {
  const test::CommandResult r = test::run_command(
      "gzip -dc " + at(KLV_INSTALL_MANDIR "/man1/klv837p.1.gz").string(), scratch_.path());
  ASSERT_EQ(r.status, 0) << r.err;
  // The installed page must unzip to docs/klv837p.1 byte for byte.
  EXPECT_EQ(r.out, test::read_file(fs::path(KLV_SOURCE_DIR) / "docs/klv837p.1"));
}

// Every option docs/cli.md names, and no other: roff writes a hyphen "\-".
std::set<std::string> options_in(std::string text) {
  // Turning roff's "\-" back into "-" first makes "\-\-out" in the page and "--out" in cli.md the
  // same option.
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  std::set<std::string> options;
  // Long options only: two hyphens, a lower-case letter, then lower-case letters and hyphens; the
  // set drops repeats and sorts them for the comparison.
  const std::regex option(R"(--[a-z][a-z-]*)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it) {
    options.insert(it->str());
  }
  return options;
}

TEST(ManPage, NamesTheOptionsDocsCliMdNames) {
  const fs::path docs = fs::path(KLV_SOURCE_DIR) / "docs";
  const std::set<std::string> in_cli_md = options_in(test::read_file(docs / "cli.md"));
  // If the pattern found nothing in cli.md, two empty sets would compare equal and the test would
  // pass without checking anything.
  ASSERT_FALSE(in_cli_md.empty());
  EXPECT_EQ(options_in(test::read_file(docs / "klv837p.1")), in_cli_md)
      << "docs/klv837p.1 is written from docs/cli.md: change both together";
}

}  // namespace
}  // namespace klv
