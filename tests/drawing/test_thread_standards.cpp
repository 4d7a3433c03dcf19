// Thread standards and the thread operations of the records against the stand-in host's thread
// service: the shipped tables, and small tables of the tests' own.
#include <cmath>
#include <fstream>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "Hole/HoleParam.h"
#include "Hole/Thread/ThreadStandart.h"
#include "seams_drawing.h"

namespace {

namespace fs = std::filesystem;

// Checks thread tables in two ways: read directly through ThreadPattern, and through the hole and
// external thread records that take pitch, marking and angle from them. A table goes from text
// through Table() to a file, whose path is either given to a ThreadPattern or entered in the
// host's list by way of Files(), where standards are looked up by name. That list belongs to the
// host and outlives a test, so SetUp keeps a copy and TearDown puts it back.
const std::wstring kNoThread = L"No thread";
const std::wstring kNotStandard = L"Non-standard thread";

struct ThreadStandards : ::testing::Test {
  void SetUp() override {
    seams::TheHost();
    // The process id keeps test processes running at the same time out of one another's folder.
    folder = fs::temp_directory_path() / ("zv-threads-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    saved = Files();
    seams::TheHost().journal.TakeNew();
  }
  void TearDown() override {
    Files() = saved;
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  static std::vector<host::ThreadFileEntry>& Files() {
    return seams::TheHost().Settings().ThreadFiles();
  }
  // A table of the test's own; the name is unique so that the host loads it afresh.
  std::wstring Table(const std::string& file, const std::string& text) {
    const fs::path path = folder / file;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the host reads it.
    std::ofstream(path) << text;
    return path.wstring();
  }
  // Taken from the copy, so the indexes hold even after a test has cleared Files() or inserted
  // into it.
  std::wstring Shipped(int i) { return saved[i].path.wstring(); }

  fs::path folder;
  std::vector<host::ThreadFileEntry> saved;
};

TEST_F(ThreadStandards, ShippedTablesAreListedAndServed) {
  std::wstring path;
  bool enabled = true;
  std::vector<std::pair<std::wstring, bool>> listed;
  for (int i = 0; GetThreadFile(i, path, enabled); ++i) listed.emplace_back(path, enabled);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_TRUE(listed[0].second);
  EXPECT_FALSE(listed[1].second);
  EXPECT_TRUE(listed[2].second);
  // Past the end the outputs stay.
  path = L"x";
  EXPECT_FALSE(GetThreadFile(3, path, enabled));
  EXPECT_FALSE(GetThreadFile(-1, path, enabled));
  EXPECT_EQ(path, L"x");

  ThreadPattern coarse(listed[0].first);
  std::wstring name;
  ASSERT_TRUE(coarse.GetNamePattern(name));
  EXPECT_EQ(name, L"ISO metric coarse");
  EXPECT_EQ(coarse.GetThreadCount(), 39);
  EXPECT_EQ(coarse.GetThAngle(), 0);
  EXPECT_NEAR(coarse.GetKoeffHole(), 1.0825317547, 1e-12);
  std::vector<double> pitches;
  double pitch = 0;
  ASSERT_TRUE(coarse.LoadSteps(pitches, 10, pitch));
  EXPECT_EQ(pitches, std::vector<double>{1.5});
  EXPECT_EQ(coarse.GetThreadMarking(10, 1.5), L"M10");
  // Diameter 10 is in the table but not with this pitch; a marking needs the pair.
  EXPECT_EQ(coarse.GetThreadMarking(10, 1.25), L"");
  double d = 0, p = 0;
  coarse.GetMainParams(38, d, p);
  EXPECT_EQ(d, 68);
  EXPECT_EQ(p, 6);

  // Entry 1 is disabled in the list, which does not stop its file from loading by path.
  ThreadPattern fine(listed[1].first);
  ASSERT_TRUE(fine.IsLoaded());
  // pitches still holds 1.5 from the coarse table; the call replaces the contents, unlike
  // GetThreadPatters, which appends.
  ASSERT_TRUE(fine.LoadSteps(pitches, 10, pitch));
  EXPECT_EQ(pitches, (std::vector<double>{1.25, 1, 0.75}));
  EXPECT_EQ(fine.GetThreadMarking(10, 1.25), L"M10x1.25");

  ThreadPattern pipe(listed[2].first);
  ASSERT_TRUE(pipe.GetNamePattern(name));
  EXPECT_EQ(name, L"ISO 7 taper pipe");
  // The full angle of a taper of 1 in 16 on the diameter, 1 in 32 on each side, about 3.5798
  // degrees. The tolerance leaves room for a table value rounded to four decimals.
  EXPECT_NEAR(pipe.GetThAngle(), 2 * std::atan(1.0 / 32) * 180 / M_PI, 1e-4);
  EXPECT_EQ(pipe.GetThreadMarking(20.955, 1.814), L"Rc 1/2");
  EXPECT_EQ(pipe.GetThLConic(20.955, 1.814, true), 8.2);
  EXPECT_EQ(pipe.GetThLConic(20.955, 1.814, false), 1.8);
}

// Without allThread the taper flag picks cylindrical or conical standards. With it both sorts are
// offered, yet the disabled ISO metric fine stays out. Standards come in the order of the file
// list.
TEST_F(ThreadStandards, OfferedListsFollowTheEnabledFlagsAndTheTaper) {
  struct Case {
    bool allThread, conic;
    std::vector<std::wstring> names;
  } cases[] = {
      {false, false, {L"ISO metric coarse", kNotStandard}},
      {false, true, {L"ISO 7 taper pipe", kNotStandard}},
      {true, false, {L"ISO metric coarse", L"ISO 7 taper pipe", kNotStandard}},
  };
  for (const Case& c : cases) {
    ThreadPattern pattern;
    std::vector<std::wstring> names{L"first"};
    EXPECT_TRUE(pattern.GetThreadPatters(names, c.allThread, c.conic));
    names.erase(names.begin());  // the list is appended to, not emptied
    EXPECT_EQ(names, c.names) << c.allThread << c.conic;
  }
  Files().clear();
  ThreadPattern pattern;
  std::vector<std::wstring> names;
  pattern.GetThreadPatters(names, true, false);
  EXPECT_EQ(names, std::vector<std::wstring>{kNotStandard});
  std::wstring file, name;
  EXPECT_FALSE(pattern.FindPattern(file, name, false));
  HoleParam hole;
  EXPECT_FALSE(hole.ApplyFirstPattern(false));
  EXPECT_EQ(hole.m_threadPattern, kNoThread);
  EXPECT_EQ(hole.diam, 10);
}

TEST_F(ThreadStandards, FindingAStandardByFileOrName) {
  const std::wstring tiny = Table("tiny.txt",
                                  "name = Tiny taper\ntaper = 0.000001\ncoefficient = 1\n"
                                  "4 | 0.5 | T4\n");
  const std::wstring nameless =
      Table("nameless.txt", "name =\ntaper = 0\ncoefficient = 1\n5 | 1 | N5\n");
  // Placed before the shipped files, so a search for the first cylindrical standard has to pass by
  // a taper too small to count and a standard without a name.
  Files().insert(Files().begin(), {{tiny, true}, {nameless, true}});

  // Both strings go in and come back. A file that loads decides the result whatever conic says:
  // the cylindrical fine table is found with conic true. With an empty file the search goes by
  // name, or takes the first fitting standard if the name is empty too. In the failing rows both
  // strings stay as they were.
  struct Case {
    const char* what;
    std::wstring file, name;
    bool conic;
    bool found;
    std::wstring fileAfter, nameAfter;
  } cases[] = {
      {"first cylindrical with a name", L"", L"", false, true, Shipped(0), L"ISO metric coarse"},
      {"first conical", L"", L"", true, true, Shipped(2), L"ISO 7 taper pipe"},
      {"a disabled file by name", L"", L"ISO metric fine", false, true, Shipped(1),
       L"ISO metric fine"},
      {"a taper of 1e-6 is neither", L"", L"Tiny taper", false, false, L"", L"Tiny taper"},
      {"nor conical", L"", L"Tiny taper", true, false, L"", L"Tiny taper"},
      {"the no-thread text names no standard", L"", kNoThread, false, false, L"", kNoThread},
      {"a file that loads gives its name", Shipped(1), kNoThread, true, true, Shipped(1),
       L"ISO metric fine"},
      {"a concrete name is not checked", Shipped(1), L"Other", false, true, Shipped(1), L"Other"},
      {"a cylindrical name is not conical", L"", L"ISO metric coarse", true, false, L"",
       L"ISO metric coarse"},
      {"a file that does not load", (folder / "none.txt").wstring(), L"", false, false,
       (folder / "none.txt").wstring(), L""},
  };
  for (const Case& c : cases) {
    ThreadPattern pattern;
    std::wstring file = c.file, name = c.name;
    EXPECT_EQ(pattern.FindPattern(file, name, c.conic), c.found) << c.what;
    EXPECT_EQ(file, c.fileAfter) << c.what;
    EXPECT_EQ(name, c.nameAfter) << c.what;
  }
  // Offered only when all standards are asked for.
  ThreadPattern pattern;
  std::vector<std::wstring> names;
  pattern.GetThreadPatters(names, true, false);
  EXPECT_EQ(names.front(), L"Tiny taper");
  names.clear();
  pattern.GetThreadPatters(names, false, false);
  EXPECT_EQ(names.front(), L"ISO metric coarse");
}

TEST_F(ThreadStandards, BrokenFilesLoadNothingAndTheHostSaysWhy) {
  struct Case {
    const char* file;
    const char* text;
    const char* error;
  } cases[] = {
      {"missing.txt", nullptr, "cannot open"},
      {"nocoef.txt", "name = X\ntaper = 0\n1 | 1 | A\n", "before name, taper and coefficient"},
      {"fields.txt", "name = X\ntaper = 0\ncoefficient = 1\n1 | 1\n", "3 or 6 fields"},
      {"number.txt", "name = X\ntaper = 0\ncoefficient = 1\n1 | 1x | A\n", "must be numbers"},
      {"pitch.txt", "name = X\ntaper = 0\ncoefficient = 1\n1 | 0 | A\n", "above 0"},
      {"key.txt", "name = X\nangle = 3\n", "unknown setting"},
      {"empty.txt", "", "required"},
  };
  for (const Case& c : cases) {
    // A null text writes no file, which is the row for a path that cannot be opened.
    const std::wstring path = c.text ? Table(c.file, c.text) : (folder / c.file).wstring();
    ThreadPattern pattern;
    EXPECT_FALSE(pattern.LoadPrepare(path)) << c.file;
    std::wstring name = L"x";
    // GetNamePattern empties its output on failure, while GetMainParams and LoadDiams below leave
    // theirs as they were.
    EXPECT_FALSE(pattern.GetNamePattern(name));
    EXPECT_EQ(name, L"");
    double d = 7, p = 8;
    pattern.GetMainParams(0, d, p);
    EXPECT_EQ(d, 7);
    std::vector<double> values{1};
    EXPECT_FALSE(pattern.LoadDiams(values, d));
    EXPECT_EQ(values, std::vector<double>{1});
    EXPECT_EQ(pattern.GetThreadMarking(1, 1), L"");
    const auto failed = seams::TheHost().journal.OfKind("thread-load-failed");
    ASSERT_FALSE(failed.empty());
    EXPECT_NE(failed.back().Text("error").find(c.error), std::string::npos)
        << c.file << ": " << failed.back().Text("error");
  }
  // A loaded standard stays loaded for its own path; a file that fails leaves nothing loaded.
  ThreadPattern pattern(Shipped(0));
  EXPECT_TRUE(pattern.LoadPrepare(Shipped(0)));
  EXPECT_FALSE(pattern.LoadPrepare((folder / "missing.txt").wstring()));
  EXPECT_FALSE(pattern.IsLoaded());
}

// Distance decides, and the first row wins a tie: 10 is 2 away from both 12 and 8 and gives 12,
// while 9.2 is 1.2 from 8 and gives 8. Values outside the table go to its nearest end, and NaN
// gives 0.
TEST_F(ThreadStandards, NearestTableValueTakesTheEarlierOnATie) {
  const std::wstring path = Table("nearest.txt",
                                  "name = Nearest\ntaper = 0\ncoefficient = 1\n"
                                  "12 | 1.5 | A\n8 | 1 | B\n8 | 1.25 | C\n15 | 1 | D\n");
  ThreadPattern pattern(path);
  struct Case {
    double wanted, nearest;
  } cases[] = {{10, 12}, {10.25, 12}, {9.2, 8}, {14, 15}, {-5, 8}, {1e9, 15}, {std::nan(""), 0}};
  for (const Case& c : cases) {
    std::vector<double> diams;
    double value = c.wanted;
    ASSERT_TRUE(pattern.LoadDiams(diams, value));
    // The diameters keep the table's order, unsorted, and 8 appears once although two rows have
    // it.
    EXPECT_EQ(diams, (std::vector<double>{12, 8, 15}));
    EXPECT_EQ(value, c.nearest) << c.wanted;
  }
  std::vector<double> steps;
  double step = 1.125;
  ASSERT_TRUE(pattern.LoadSteps(steps, 8, step));
  EXPECT_EQ(step, 1);
  step = 3;
  // Diameter 9 is not in the table; the call fails instead of snapping to 8, and step is
  // untouched.
  EXPECT_FALSE(pattern.LoadSteps(steps, 9, step));
  EXPECT_EQ(step, 3);
}

TEST_F(ThreadStandards, RecordsTakeTheirThreadFromTheStandard) {
  HoleParam hole;
  EXPECT_TRUE(hole.SetThreadPattern(L"ISO metric coarse", false));
  EXPECT_EQ(hole.m_thread_fileName, Shipped(0));
  // Half the coefficient that GetKoeffHole returns for this table: 1.0825317547 / 2.
  EXPECT_NEAR(hole.m_koeff, 0.54126587735, 1e-11);
  EXPECT_EQ(hole.m_thA, 0);
  EXPECT_EQ(hole.diam, 10);
  EXPECT_EQ(hole.m_p, 1.5);
  EXPECT_EQ(hole.m_threadMarking, L"M10");

  // Diameters snap to the table; its bounds are widened by 0.01, strictly.
  ThreadPattern pattern;
  // The table runs from 1 to 68, so the open range is 0.99 to 68.01 and the two ends themselves
  // are refused.
  struct Bound {
    double d;
    bool valid;
  } bounds[] = {{0.99, false}, {0.9901, true}, {68.0099, true}, {68.01, false}, {0.0001, false}};
  for (const Bound& b : bounds) EXPECT_EQ(hole.IsValidDiam(b.d, pattern), b.valid) << b.d;
  EXPECT_TRUE(hole.SetDiameter(11.8));
  EXPECT_EQ(hole.diam, 12);
  EXPECT_EQ(hole.m_p, 1.75);
  EXPECT_EQ(hole.m_threadMarking, L"M12");
  EXPECT_FALSE(hole.SetDiameter(90));

  // A pitch the standard does not list is kept; the marking then comes from (dr, pitch).
  hole.dr = 12;
  bool refresh = false;
  EXPECT_TRUE(hole.SetStep(1.25, &refresh));
  EXPECT_EQ(hole.m_p, 1.25);
  EXPECT_EQ(hole.m_threadMarking, L"");
  EXPECT_TRUE(refresh);
  refresh = false;
  EXPECT_TRUE(hole.SetStep(1.75, &refresh));
  EXPECT_EQ(hole.m_threadMarking, L"M12");
  EXPECT_FALSE(refresh);

  // A conical hole keeps its small end in dr; its thread is named by the nominal diameter.
  HoleParam conic;
  EXPECT_TRUE(conic.SetThreadPattern(L"ISO 7 taper pipe", true));
  EXPECT_NEAR(conic.diam, 9.728, 1e-12);
  EXPECT_EQ(conic.m_threadMarking, L"Rc 1/8");
  // 7.5 is not the thread's nominal diameter, so the marking expected below shows that 9.728 was
  // used for the lookup and not dr.
  conic.dr = 7.5;
  EXPECT_TRUE(conic.SetStep(0.907));
  EXPECT_EQ(conic.m_threadMarking, L"Rc 1/8");
  EXPECT_NEAR(conic.GetThLConic(false), 0.9, 1e-12);
  // Older records get the taper angle from their file on first use.
  conic.m_thA = 0;
  EXPECT_NEAR(conic.GetThAngle(), 3.5798, 1e-12);

  // A table without rows makes every diameter invalid for its standard.
  const std::wstring empty = Table("empty-table.txt", "name = Empty\ntaper = 0\ncoefficient = 1\n");
  Files().push_back({empty, true});
  HoleParam none;
  none.SetThreadPattern(L"Empty", false);
  EXPECT_EQ(none.m_thread_fileName, empty);
  EXPECT_FALSE(none.IsValidDiam(10, pattern));
  EXPECT_FALSE(none.SetDiameter(12));

  // The external thread takes the first cylindrical standard.
  MaleThreadParam thread(true);
  EXPECT_EQ(thread.m_threadPattern, L"ISO metric coarse");
  EXPECT_EQ(thread.m_threadMarking, L"M10");
}

TEST_F(ThreadStandards, VersionOneRecordsWorkOutTheirMarking) {
  for (const std::wstring& pattern : {std::wstring(L"ISO metric coarse"), kNoThread}) {
    CBuf buf;
    // The leading byte is the record version. The values after it have to keep their order, and
    // the casts fix the width of each integer written.
    buf.AddT(uint8_t(1));
    buf.AddT(int32_t(ht_simple));
    buf.AddT(int32_t(0));
    buf.AddT(true);
    buf.AddT(int32_t(0));
    buf.AddT(int32_t(0));
    buf.AddT(int32_t(0));
    // The 8.0 and the 1.25 give the marking M8, and the 16.0 is the value expected back as diam.
    for (double x : {8.0, 30.0, 20.0, 16.0, 5.0, 5.0, 120.0, 15.0, 90.0, 1.25}) buf.AddT(x);
    buf.AddT(true);
    buf.AddT(20.0);
    buf.AddT(0.54);
    // The stored path has .xml added and so differs from the one in the host's list; the marking
    // is still expected to be found.
    buf.AddString(Shipped(0) + L".xml");
    buf.AddString(pattern);
    buf.First();
    BaseHoleParam base;
    HoleParam hole;
    ASSERT_TRUE(ReadHoleRecord(buf, base, hole, false));
    // The marking comes from (dr, m_p); diam is d3 in records before version 5.
    EXPECT_EQ(hole.m_threadMarking, pattern == kNoThread ? L"" : L"M8");
    EXPECT_EQ(hole.diam, 16);
  }
}

}  // namespace
