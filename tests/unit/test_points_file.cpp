// The point-export file's text and its safe replacement of a file.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ExportPointsFile.h"
#include "tests/child_process.h"

namespace {

std::string Fixed(double v, int n) {
  std::string out;
  zl::AppendFixed(out, v, n);
  return out;
}

TEST(PointsText, NumbersRoundFromTheExactValueHalvesToEven) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {2.5, 0, "2"},
      {3.5, 0, "4"},
      {-0.4, 0, "-0"},
      {0.125, 2, "0.12"},
      {0.375, 2, "0.38"},
      {-0.0, 3, "-0.000"},
      {0.0, 0, "0"},
      {10, 3, "10.000"},
      {1.23456, 3, "1.235"},
      {-2.5, 3, "-2.500"},
      {0.1, 9, "0.100000000"},
      {1e-300, 9, "0.000000000"},
      {-1e-300, 2, "-0.00"},
      {123456789.987654321, 1, "123456790.0"},
      {1e20, 0, "100000000000000000000"},
      {5e-324, 9, "0.000000000"},
      {0.5, 0, "0"},
      {1.5, 0, "2"},
      {9.9999999995, 9, "9.999999999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Fixed(c.value, c.decimals), c.text);
  }
  // Every number of decimals on one value.
  const char* const digits[] = {"3",       "3.1",      "3.14",      "3.142",      "3.1416",
                                "3.14159", "3.141593", "3.1415927", "3.14159265", "3.141592654"};
  for (int n = 0; n <= 9; ++n) EXPECT_EQ(Fixed(3.14159265358979, n), digits[n]) << n;
}

// The numbers against the C library's fixed formatting, which rounds the exact binary value with
// halves to even, at every number of decimals: values at exact halves of the last place, at the
// neighbouring doubles, near decimal halves, of every size, and random ones.
TEST(PointsText, NumbersAreTheExactlyRoundedOnesAtHalvesAndNearThem) {
  std::mt19937_64 random(7);
  for (int n = 0; n <= 9; ++n) {
    SCOPED_TRACE(n);
    const double unit = std::pow(10.0, -n);
    std::vector<double> values;
    auto addAround = [&](double v) {
      for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)})
        for (double sign : {1.0, -1.0}) values.push_back(sign * w);
    };
    for (int j = 1; j < 2000; j += 2) {
      addAround(std::ldexp(double(j), -(n + 1)));            // exact halves: j / 2^(n + 1)
      addAround((j / 2 + 0.5) * unit);                       // decimal halves, rounded to a double
      addAround(std::ldexp(double(j) * 1000003, -(n + 1)));  // exact halves of larger values
    }
    for (int e = -40; e <= 70; ++e) addAround(std::ldexp(1.0, e) * 1.2345678901234567);
    std::uniform_real_distribution<double> fraction(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-30, 66);
    for (int i = 0; i < 20000; ++i)
      values.push_back(std::ldexp(fraction(random), exponent(random)));
    // About where the floating-point path ends.
    addAround((0x1p40 - 0.5) * unit);
    addAround((0x1p40 + 0.5) * unit);
    for (const double v : values) {
      char expected[512];
      std::snprintf(expected, sizeof expected, "%.*f", n, v);
      ASSERT_EQ(Fixed(v, n), expected) << std::hexfloat << v;
    }
  }
}

TEST(PointsText, LinesOfThreeNumbersWithLineFeedsBetween) {
  EXPECT_EQ(zl::PointsCoordinatesText({}, 6), "");
  EXPECT_EQ(zl::PointsCoordinatesText({1, 2, 3}, 0), "1 2 3");
  const std::string two = zl::PointsCoordinatesText({10, 0, -2.5, 1.23456, 7, 8}, 3);
  EXPECT_EQ(two, "10.000 0.000 -2.500\n1.235 7.000 8.000");
  EXPECT_EQ(two.size(), 37u);
  // Values after the last whole point make no line.
  EXPECT_EQ(zl::PointsCoordinatesText({1, 2, 3, 4}, 1), "1.0 2.0 3.0");
}

// Many points, some of them too large for the integer path and a run of them far longer than the
// text's first room, at each number of decimals: the text is the numbers one by one, joined as
// the lines say.
TEST(PointsText, ALongTextIsTheNumbersJoined) {
  std::vector<double> values;
  for (int i = 0; i < 3 * 12000; ++i) {
    const double v = (i % 7 == 0 ? -1 : 1) * std::ldexp(1.0 + i % 97, (i * 37) % 140 - 60);
    const bool huge = i % 1000 == 5 || (i >= 3 * 9000 && i < 3 * 9400);
    values.push_back(huge ? (i % 2 ? -1.7e308 : 9.9e307) : v);
  }
  for (int n = 0; n <= 9; ++n) {
    SCOPED_TRACE(n);
    std::string expected;
    for (size_t i = 0; i < values.size(); ++i) {
      if (i) expected += i % 3 == 0 ? '\n' : ' ';
      zl::AppendFixed(expected, values[i], n);
    }
    const std::string text = zl::PointsCoordinatesText(values, n);
    ASSERT_EQ(text.size(), expected.size());
    EXPECT_TRUE(text == expected);
  }
}

TEST(PointsText, DecimalsOfTheListsTexts) {
  const wchar_t* texts[] = {L"0",       L"0.1",      L"0.12",      L"0.123",      L"0.1234",
                            L"0.12345", L"0.123456", L"0.1234567", L"0.12345678", L"0.123456789"};
  for (int n = 0; n <= 9; ++n) EXPECT_EQ(zl::DecimalPlacesOfText(texts[n]), n);
  EXPECT_EQ(zl::DecimalPlacesOfText(L""), 0);
  EXPECT_EQ(zl::DecimalPlacesOfText(L"0.12345678901234"), 9);
}

TEST(PointsText, WideNamesBecomeUtf8OrAreRefused) {
  std::string out;
  ASSERT_TRUE(zl::WideToUtf8(L"a\u00e9\u20ac\U0001F600", out));
  EXPECT_EQ(out, "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
  EXPECT_FALSE(zl::WideToUtf8(std::wstring(1, wchar_t(0xD800)), out));
  EXPECT_FALSE(zl::WideToUtf8(std::wstring(1, wchar_t(0x110000)), out));
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/points-file-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  size_t Entries() { return size_t(std::distance(std::filesystem::directory_iterator(dir), {})); }
  std::filesystem::path dir;
};

TEST_F(ReplaceFileTest, ReplacesTheWholeFileAndLeavesNothingBeside) {
  const auto target = dir / "points.txt";
  std::ofstream(target) << "an older and much longer content";
  ::chmod(target.c_str(), 0640);
  ASSERT_EQ(zl::ReplaceFileContents(target.string(), "1 2 3"), zl::WriteFault::none);
  EXPECT_EQ(Read(target), "1 2 3");
  EXPECT_EQ(Entries(), 1u);
  struct stat st {};
  ::stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Through a link, the file it names is written and the link stays.
  const auto link = dir / "link.txt";
  std::filesystem::create_symlink(target, link);
  ASSERT_EQ(zl::ReplaceFileContents(link.string(), "4 5 6"), zl::WriteFault::none);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Read(target), "4 5 6");
}

TEST_F(ReplaceFileTest, AFailureLeavesTheOldFileAndNoTemporaryOne) {
  const auto target = dir / "points.txt";
  std::ofstream(target) << "old";
  EXPECT_EQ(zl::ReplaceFileContents((dir / "missing" / "p.txt").string(), "x"),
            zl::WriteFault::open);
  EXPECT_EQ(zl::ReplaceFileContents(dir.string() + "/", "x"), zl::WriteFault::open);
  EXPECT_EQ(zl::ReplaceFileContents("", "x"), zl::WriteFault::open);
  // A write that the file size limit cuts short.
  const std::string big(64 * 1024, '7');
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit low = old;
  low.rlim_cur = 1024;
  ::setrlimit(RLIMIT_FSIZE, &low);
  const zl::WriteFault fault = zl::ReplaceFileContents(target.string(), big);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(fault, zl::WriteFault::write);
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Entries(), 1u);
}

mode_t ModeOf(const std::filesystem::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

// A replaced file keeps its mode (set-user-id too) and, where the process may give them, its owner
// and group: any as root, its own otherwise. Root may write a file of mode 0444 and so replaces it.
TEST_F(ReplaceFileTest, AReplacedFileKeepsItsModeOwnerAndGroup) {
  const auto target = dir / "points.txt";
  std::vector<mode_t> modes = {0600, 0640, 0604, 0666, 0755, 04755};
  uid_t owner = ::geteuid();
  gid_t group = ::getegid();
  if (::geteuid() == 0) {
    modes.push_back(0444);
    if (const passwd* nobody = ::getpwnam("nobody")) {
      owner = nobody->pw_uid;
      const struct group* nogroup = ::getgrnam("nogroup");
      group = nogroup ? nogroup->gr_gid : nobody->pw_gid;
    }
  }
  for (const mode_t mode : modes) {
    SCOPED_TRACE(mode);
    std::ofstream(target) << "old";
    ASSERT_EQ(::chown(target.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    ASSERT_EQ(zl::ReplaceFileContents(target.string(), "1 2 3"), zl::WriteFault::none);
    EXPECT_EQ(Read(target), "1 2 3");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(Entries(), 1u);
    ::chmod(target.c_str(), 0600);
  }
}

// A target that exists but is no regular file, itself or where its link leads, is refused and
// left as it was: a pipe (which an opening for writing would wait on), a device, a folder.
TEST_F(ReplaceFileTest, ATargetThatIsNoRegularFileIsRefusedAndLeftAsItWas) {
  const auto pipe = dir / "pipe.txt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  const auto folder = dir / "folder.txt";
  std::filesystem::create_directory(folder);
  const auto toPipe = dir / "to-pipe.txt", toDevice = dir / "to-null.txt",
             toFolder = dir / "to-folder.txt";
  std::filesystem::create_symlink(pipe, toPipe);
  std::filesystem::create_symlink("/dev/null", toDevice);
  std::filesystem::create_directory_symlink(folder, toFolder);
  for (const auto& target : {pipe, folder, toPipe, toDevice, toFolder}) {
    SCOPED_TRACE(target.filename().string());
    EXPECT_EQ(zl::ReplaceFileContents(target.string(), "1 2 3"), zl::WriteFault::refused);
  }
  EXPECT_TRUE(S_ISFIFO(ModeOf(pipe)));
  EXPECT_TRUE(S_ISDIR(ModeOf(folder)));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  for (const auto& link : {toPipe, toDevice, toFolder}) EXPECT_TRUE(S_ISLNK(ModeOf(link)));
  EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
  EXPECT_EQ(Entries(), 5u);
}

// As an ordinary user (nobody, when the tests run as root), a file of mode 0444 in a folder of the
// user's own, named itself or through a link, is refused and left as it was; a file the user may
// write beside it is replaced.
TEST_F(ReplaceFileTest, AFileTheUserMayNotWriteIsRefusedAndLeftAsItWas) {
  const child_process::Outcome outcome = child_process::AsOrdinaryUser(dir, [&] {
    std::string failures;
    const auto target = dir / "points.txt", link = dir / "link.txt", other = dir / "other.txt";
    std::ofstream(target) << "old";
    std::ofstream(other) << "old";
    ::chmod(target.c_str(), 0444);
    std::filesystem::create_symlink(target, link);
    for (const auto& name : {target, link}) {
      const zl::WriteFault fault = zl::ReplaceFileContents(name.string(), "1 2 3");
      if (fault != zl::WriteFault::refused)
        failures += name.filename().string() + ": fault " + std::to_string(int(fault)) + "; ";
    }
    if (Read(target) != "old") failures += "the content changed to \"" + Read(target) + "\"; ";
    if ((ModeOf(target) & 07777) != 0444) failures += "the mode changed; ";
    if (!S_ISLNK(ModeOf(link))) failures += "the link is gone; ";
    if (zl::ReplaceFileContents(other.string(), "4 5 6") != zl::WriteFault::none ||
        Read(other) != "4 5 6")
      failures += "a writable file was not replaced; ";
    if (Entries() != 3) failures += std::to_string(Entries()) + " entries; ";
    return failures;
  });
  if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
  EXPECT_EQ(outcome.failure, "");
}

}  // namespace
