// Path rules of the library's files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "LibPaths.h"

namespace fs = std::filesystem;

namespace {

TEST(RelativeLibraryPath, ByPathComponents) {
  struct Case {
    const wchar_t* file;
    const wchar_t* folder;
    // Empty stands for "not below the folder": the folder itself, a folder that differs only in
    // case, and an empty file or folder name all expect it.
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"/opt/cad/Libs/zellib/libzellib.qmx", L"/opt/cad/Libs", L"zellib/libzellib.qmx"},
      // A trailing separator must not cut the first character of the result.
      {L"/opt/cad/Libs/zellib/libzellib.qmx", L"/opt/cad/Libs/", L"zellib/libzellib.qmx"},
      // A sibling folder sharing the name's prefix is outside.
      {L"/opt/cad/Libs2/zellib/libzellib.qmx", L"/opt/cad/Libs", L""},
      {L"/opt/other/libzellib.qmx", L"/opt/cad/Libs", L""},
      {L"/opt/cad/Libs/libzellib.qmx", L"/opt/cad/Libs", L"libzellib.qmx"},
      {L"/opt/cad/Libs", L"/opt/cad/Libs", L""},
      {L"/opt/cad/libs/zellib/libzellib.qmx", L"/opt/cad/Libs", L""},
      {L"/opt/cad/Libs//zellib/./libzellib.qmx", L"/opt/cad/Libs", L"zellib/libzellib.qmx"},
      {L"", L"/opt/cad/Libs", L""},
      {L"/opt/cad/Libs/zellib/libzellib.qmx", L"", L""},
  };
  for (const Case& c : cases) {
    // The names in this table are ASCII, so the standard library's own wide conversion is enough
    // for the trace in the "C" locale too.
    SCOPED_TRACE(fs::path(c.file).string() + " in " + fs::path(c.folder).string());
    EXPECT_EQ(zl::RelativeLibraryPath(c.file, c.folder), c.expected);
  }
}

TEST(DataFileCandidate, BesideTheLibraryFolderOrInTheTestRoot) {
  // With false the library's file name and its own folder are dropped, so
  // /opt/cad/Libs/zellib/libzellib.qmx leads to /opt/cad/Libs; the second argument plays no part.
  EXPECT_EQ(zl::DataFileCandidate(false, "/tmp/API/ShapesAndFigs",
                                  L"/opt/cad/Libs/zellib/libzellib.qmx", L"Shapes_and_signs.hqv"),
            fs::path("/opt/cad/Libs/Shapes_and_signs.hqv"));
  // With true the same library path is ignored and the name is joined to the second argument as it
  // stands.
  EXPECT_EQ(zl::DataFileCandidate(true, "/tmp/API/ShapesAndFigs",
                                  L"/opt/cad/Libs/zellib/libzellib.qmx", L"Shapes_and_signs.hqv"),
            fs::path("/tmp/API/ShapesAndFigs/Shapes_and_signs.hqv"));
  // An empty base gives an empty path even though the other base is filled: there is no falling
  // back from one to the other.
  EXPECT_TRUE(zl::DataFileCandidate(true, "", L"/opt/x/y.qmx", L"a").empty());
  EXPECT_TRUE(zl::DataFileCandidate(false, "/tmp", L"", L"a").empty());
}

// Names outside ASCII cross to the file system as UTF-8, whatever the process's locale; a name
// with no UTF-8 form (a lone surrogate) names no file.
TEST(LibraryPaths, NamesOutsideAsciiAreUtf8) {
  EXPECT_EQ(zl::RelativeLibraryPath(L"/opt/Zelvra/Bibliotheken/Zubeh\u00f6r/libzellib.qmx",
                                    L"/opt/Zelvra/Bibliotheken"),
            L"Zubeh\u00f6r/libzellib.qmx");
  // Each of the two ideographs becomes three bytes and U+00E9 two, while the space passes
  // unchanged.
  EXPECT_EQ(zl::DataFileCandidate(false, "", L"/opt/\u6a21\u677f/lib/libzellib.qmx",
                                  L"Shapes \u00e9.hqv"),
            fs::path("/opt/\xe6\xa8\xa1\xe6\x9d\xbf/Shapes \xc3\xa9.hqv"));
  // The hex escape ends at the slash, so the literal holds the single unit 0xD800.
  EXPECT_TRUE(zl::DataFileCandidate(false, "", L"/opt/\xd800/lib/x.qmx", L"a").empty());
  EXPECT_EQ(zl::RelativeLibraryPath(L"/opt/\xd800/lib/x.qmx", L"/opt"), L"");
}

class PrivateTempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zvpaths-XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern must be a writable array.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    temp = pattern;
  }
  void TearDown() override { fs::remove_all(temp); }
  fs::path temp;
};

TEST_F(PrivateTempFolderTest, CreatesOwnerOnlyFolder) {
  const fs::path folder = zl::PrivateTempFolder(temp, L"API");
  ASSERT_EQ(folder, temp / "API");
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  // The mask drops the file type bits, leaving the permissions to match exactly.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A second call accepts the folder it made.
  EXPECT_EQ(zl::PrivateTempFolder(temp, L"API"), folder);
}

TEST_F(PrivateTempFolderTest, RefusesAFolderOfAnotherUserAFileOrALink) {
  fs::create_directory(temp / "theirs");
  // Only root can give a folder away, so for other users this case is passed over.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((temp / "theirs").c_str(), 12345, 12345), 0);
    EXPECT_TRUE(zl::PrivateTempFolder(temp, L"theirs").empty());
  }
  std::ofstream(temp / "file") << "x";
  EXPECT_TRUE(zl::PrivateTempFolder(temp, L"file").empty());
  fs::create_directory(temp / "target");
  // The link leads to a real directory, so a check that followed it would see a folder and not the
  // link.
  fs::create_directory_symlink(temp / "target", temp / "link");
  EXPECT_TRUE(zl::PrivateTempFolder(temp, L"link").empty());
}

}  // namespace
