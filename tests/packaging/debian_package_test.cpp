// `cpack -G DEB` builds a package that holds the installed tree under /usr,
// depends on the packages of the libraries the component and klv837p link,
// and whose klv837p runs where the package's files are unpacked.
#include <gtest/gtest.h>

#include "packaging/packaging_support.h"

namespace klv {
namespace {

namespace fs = std::filesystem;

// Runs cpack with the build tree's CPack configuration, writing into dir, and returns the first
// .deb found there; it returns an empty path when none was made, and callers stop on that.
fs::path build_package(const test::TempDir& dir) {
  const test::CommandResult r =
      test::run_command(std::string(KLV_CPACK) + " -G DEB --config " + KLV_BINARY_DIR +
                            "/CPackConfig.cmake -B " + dir.str(),
                        dir.path());
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().extension() == ".deb") return entry.path();
  }
  return {};
}

// The field value keeps dpkg-deb's trailing newline, which is why the expected values below end in
// "\n".
std::string field(const fs::path& deb, const std::string& name, const fs::path& scratch) {
  return test::run_command("dpkg-deb --field " + deb.string() + " " + name, scratch).out;
}

TEST(DebianPackage, HoldsTheTreeAndDependsOnTheLibrariesItLinks) {
  test::TempDir dir;
  const fs::path deb = build_package(dir);
  ASSERT_FALSE(deb.empty());
  EXPECT_EQ(field(deb, "Package", dir.path()), "klv-zazar-p5-format\n");
  EXPECT_EQ(field(deb, "Version", dir.path()), KLV_VERSION "\n");

  // One package for each library the component links (dpkg-shlibdeps).
  const std::string depends = field(deb, "Depends", dir.path());
  // Most names end in a space, so only that exact package matches and not a longer name sharing
  // its prefix; libfmt and libodbc have no space, so any package whose name starts with them
  // counts.
  for (const char* package :
       {"libc6 ", "libstdc++6 ", "libgcc-s1 ", "libfmt", "libodbc", "libcairo2 ", "libpango-1.0-0 ",
        "libpangocairo-1.0-0 ", "libcups2 "}) {
    EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;
  }

  const std::string contents =
      test::run_command("dpkg-deb --contents " + deb.string(), dir.path()).out;
  for (const char* file :
       {KLV_INSTALL_BINDIR "/klv837p", KLV_INSTALL_LIBDIR "/klv/KLV_ZAZAR_P5_Format.so",
        KLV_INSTALL_INCLUDEDIR "/klv/c_api.h",
        KLV_INSTALL_LIBDIR "/pkgconfig/klv-zazar-p5-format.pc",
        KLV_INSTALL_MANDIR "/man1/klv837p.1.gz", KLV_INSTALL_DOCDIR "/examples/sample-batch.txt"}) {
    // dpkg-deb --contents ends each line with the path as ./usr/..., so the leading space and the
    // trailing newline make the match a whole path.
    EXPECT_NE(contents.find(" ./usr/" + std::string(file) + "\n"), std::string::npos) << file;
  }
}

TEST(DebianPackage, UnpackedKlv837pFormatsTheExampleBatch) {
  test::TempDir dir;
  const fs::path deb = build_package(dir);
  ASSERT_FALSE(deb.empty());
  // The package is only extracted, not installed, so the klv837p under root must find its
  // component relative to where it lies.
  const fs::path root = dir.path() / "root";
  ASSERT_EQ(
      test::run_command("dpkg-deb -x " + deb.string() + " " + root.string(), dir.path()).status, 0);

  test::TempDir out;
  const fs::path usr = root / "usr";
  const test::SampleRun unpacked =
      test::sample_run((usr / "bin/klv837p").string(), test::installed_sample_batch(usr), out);
  // The reference is the same sample batch run from the build tree; equal 837 bytes show the
  // unpacked copy formats as the build does.
  const test::SampleRun reference = test::build_tree_sample_run();
  EXPECT_EQ(unpacked.status, reference.status);
  ASSERT_FALSE(reference.file_837.empty());
  EXPECT_EQ(unpacked.file_837, reference.file_837);
}

}  // namespace
}  // namespace klv
