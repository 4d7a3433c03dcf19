// The point-export file's text and its safe replacement of a file.
#include <gtest/gtest.h>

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

// Many points, some of them too large for the integer path, at each number of decimals: the text
// and the file written as it is made are the numbers one by one, joined as the lines say.
TEST(PointsText, ALongTextIsTheNumbersJoinedWhetherBuiltWholeOrWrittenAsMade) {
  std::vector<double> values;
  for (int i = 0; i < 3 * 12000; ++i) {
    const double v = (i % 7 == 0 ? -1 : 1) * std::ldexp(1.0 + i % 97, (i * 37) % 140 - 60);
    values.push_back(i % 1000 == 5 ? -1.7e308 : v);
  }
  const auto dir =
      std::filesystem::temp_directory_path() / ("points-text-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto target = dir / "points.txt";
  for (int n = 0; n <= 9; ++n) {
    SCOPED_TRACE(n);
    std::string expected;
    for (size_t i = 0; i < values.size(); ++i) {
      if (i) expected += i % 3 == 0 ? '\n' : ' ';
      zl::AppendFixed(expected, values[i], n);
    }
    ASSERT_GT(expected.size(), 4u * 64 * 1024);
    EXPECT_EQ(zl::PointsCoordinatesText(values, n), expected);
    ASSERT_EQ(zl::WritePointsFile(target.string(), values, n), zl::WriteFault::none);
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), expected);
  }
  std::filesystem::remove_all(dir);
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
  EXPECT_EQ(zl::ReplaceFileContents(dir.string(), "x"), zl::WriteFault::open);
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

// Many points in many pieces, the text made aside by workers (slots reused several times over)
// or on the calling thread alone (the fallback when no thread can be started): both files are
// the text built whole. A run of huge values makes a piece of far longer lines than most; a count
// of values that is no multiple of three leaves the last value out.
TEST_F(ReplaceFileTest, TheTextMadeAsideOrOnTheCallingThreadIsTheWholeText) {
  std::vector<double> values;
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> value(-5000, 5000);
  for (int i = 0; i < 3 * 230000 + 1; ++i) {
    const bool huge = i >= 3 * 40000 && i < 3 * 40500;
    values.push_back(huge ? (i % 2 ? -1.7e308 : 9.9e307) : value(random));
  }
  const auto target = dir / "points.txt";
  for (const int n : {0, 6, 9}) {
    SCOPED_TRACE(n);
    const std::string expected = zl::PointsCoordinatesText(values, n);
    for (const auto making : {zl::TextMaking::aside, zl::TextMaking::callingThread}) {
      SCOPED_TRACE(int(making));
      std::ofstream(target) << "old";
      ASSERT_EQ(zl::WritePointsFile(target.string(), values, n, making), zl::WriteFault::none);
      const std::string written = Read(target);
      ASSERT_EQ(written.size(), expected.size());
      EXPECT_TRUE(written == expected);
      EXPECT_EQ(Entries(), 1u);
    }
  }
}

// No point, one point, a part of one: a file of just those bytes, the old one replaced.
TEST_F(ReplaceFileTest, TinyAndEmptyExportsReplaceTheFile) {
  const auto target = dir / "points.txt";
  const struct {
    std::vector<double> values;
    int decimals;
    const char* text;
  } cases[] = {
      {{}, 6, ""},
      {{1, 2}, 3, ""},
      {{0.125, -0.0, 2.5}, 2, "0.12 -0.00 2.50"},
      {{10, 0, -2.5, 1.23456, 7, 8}, 3, "10.000 0.000 -2.500\n1.235 7.000 8.000"},
  };
  for (const auto& c : cases) {
    for (const auto making : {zl::TextMaking::aside, zl::TextMaking::callingThread}) {
      SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(int(making)));
      std::ofstream(target) << "an older content";
      ASSERT_EQ(zl::WritePointsFile(target.string(), c.values, c.decimals, making),
                zl::WriteFault::none);
      EXPECT_TRUE(std::filesystem::exists(target));
      EXPECT_EQ(Read(target), c.text);
      EXPECT_EQ(Entries(), 1u);
    }
  }
}

// A write that fails part-way through a text of many pieces (the file size limit lowered): the
// workers stop, the call answers the failed write, the old file stays and no temporary is left.
// Run twice each, so a second export right after the stopped one works as well.
TEST_F(ReplaceFileTest, AWriteFailingPartWayStopsTheExportAndKeepsTheOldFile) {
  std::vector<double> values(3 * 200000);
  for (size_t i = 0; i < values.size(); ++i) values[i] = double(i) * 0.37 - 1000;
  const auto target = dir / "points.txt";
  std::ofstream(target) << "old";
  for (const auto making : {zl::TextMaking::aside, zl::TextMaking::callingThread}) {
    SCOPED_TRACE(int(making));
    for (const rlim_t limit : {rlim_t(1024 * 1024), rlim_t(5 * 1024 * 1024 + 17)}) {
      struct rlimit old {};
      ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
      const auto previous = std::signal(SIGXFSZ, SIG_IGN);
      struct rlimit low = old;
      low.rlim_cur = limit;
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
      const zl::WriteFault fault = zl::WritePointsFile(target.string(), values, 6, making);
      ::setrlimit(RLIMIT_FSIZE, &old);
      std::signal(SIGXFSZ, previous);
      EXPECT_EQ(fault, zl::WriteFault::write);
      EXPECT_EQ(Read(target), "old");
      EXPECT_EQ(Entries(), 1u);
    }
    // Without the limit the same export goes through.
    ASSERT_EQ(zl::WritePointsFile(target.string(), values, 6, making), zl::WriteFault::none);
    EXPECT_EQ(Read(target), zl::PointsCoordinatesText(values, 6));
    std::ofstream(target) << "old";
  }
}

}  // namespace
