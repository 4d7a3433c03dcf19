// Record 27 of zellib.cfg, the settings of the dimension commands, and the lists, scope and
// messages an association derives from them; on a temporary configurations folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "LibCfgDlg.h"
#include "SelectDimParams.h"
#include "seams.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<byte>;

// Least significant byte first: 27 becomes 27 0 0 0.
Bytes U32(uint32_t v) { return {byte(v), byte(v >> 8), byte(v >> 16), byte(v >> 24)}; }

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The length counts the data alone, without the eight bytes of key and length: Rec(55, {8}) is 55
// 0 0 0, 1 0 0 0, 8.
Bytes Rec(int key, const Bytes& data) {
  return Cat({U32(uint32_t(key)), U32(uint32_t(data.size())), data});
}

// The header is the number 1 and the count of records, so a file with no records is still eight
// bytes long.
Bytes File(std::initializer_list<Bytes> records) {
  Bytes out = Cat({U32(1), U32(uint32_t(records.size()))});
  for (const Bytes& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}

// A chosen set of flags: line, diametral, height, every view, base and other styles.
ParamSelect Chosen() {
  ParamSelect p;
  p.lineDim = p.diamDim = p.hDim = true;
  p.allView = true;
  p.baseStyles = p.otherStyles = true;
  return p;
}

// 22 bytes: four of version, then one per flag in the order of the pointer list in
// OlderLaterAndBrokenRecords. Byte 5 is lineDim, 13 hDim, 15 allView, 18 baseStyles and 21
// otherStyles; the tests below cut and change the record by these offsets.
const Bytes kChosen = {2, 0, 0, 0,                    // version
                       0, 1, 0, 1, 0, 0, 0, 0, 0, 1,  // kinds
                       0, 1, 0,                       // scope
                       0, 1, 0, 0, 1};                // styles

bool Same(const ParamSelect& a, const ParamSelect& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class SelectDimRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    seams::Reset();
    char pattern[] = "/tmp/zellib_dims_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    m_dir = pattern;
    // The host's configurations folder now points here, so ReadParamSelect and WriteParamSelect
    // meet the same zellib.cfg as Put and Stored.
    seams::Get().folders[zvapi::zvConfigurations] = m_dir.wstring();
  }
  void TearDown() override {
    // With an error code the removal does not throw, and the reset after it still runs.
    std::error_code ec;
    fs::remove_all(m_dir, ec);
    seams::Reset();
  }
  void Put(const Bytes& bytes) const {
    // Truncation lets the loops call Put repeatedly without a longer earlier file showing through.
    std::ofstream out(m_dir / "zellib.cfg", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // No value means there is no file, which differs from a file of no bytes.
  std::optional<Bytes> Stored() const {
    std::ifstream in(m_dir / "zellib.cfg", std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  fs::path m_dir;
};

TEST_F(SelectDimRecord, GoldenBytesAndRoundTrip) {
  CBuf buf;
  SaveParamSelect(Chosen(), buf);
  EXPECT_EQ(Bytes(buf.GetValue(), buf.GetValue() + buf.GetSize()), kChosen);
  ASSERT_TRUE(WriteParamSelect(Chosen()));
  // The folder was empty before the write, so the file is created with its header and this one
  // record.
  EXPECT_EQ(Stored(), File({Rec(27, kChosen)}));
  ParamSelect read;
  ASSERT_TRUE(ReadParamSelect(read));
  EXPECT_TRUE(Same(read, Chosen()));
}

TEST_F(SelectDimRecord, OlderLaterAndBrokenRecords) {
  struct Case {
    const char* name;
    Bytes record;
    bool found;
    ParamSelect expected;
  };
  ParamSelect kindsAndScope = Chosen();
  kindsAndScope.baseStyles = kindsAndScope.otherStyles = false;
  ParamSelect twoIsFalse = Chosen();
  twoIsFalse.lineDim = false;
  // 17 bytes are the version, ten kinds and three scope flags; the five style flags are left off.
  Bytes version1(kChosen.begin(), kChosen.begin() + 17);
  version1[0] = 1;
  Bytes withTwo = kChosen;
  withTwo[5] = 2;
  Bytes later = kChosen;
  later[0] = 3;
  later.insert(later.end(), {1, 1, 7});
  // Ten bytes leave six flags after the version, 0 1 0 1 0 0, so lineDim and diamDim survive while
  // hDim and allView fall beyond the cut.
  Bytes cut(kChosen.begin(), kChosen.begin() + 10);
  ParamSelect cutFlags;
  cutFlags.lineDim = cutFlags.diamDim = true;
  const Case cases[] = {
      {"version 1: kinds and scope, styles as they were", version1, true, kindsAndScope},
      {"a byte of 2 reads false", withTwo, true, twoIsFalse},
      {"a later version: extra bytes ignored", later, true, Chosen()},
      {"cut short: missing flags false", cut, true, cutFlags},
      {"one byte: absent", Bytes{1}, false, ParamSelect{}},
      {"three bytes: absent", Bytes{2, 0, 0}, false, ParamSelect{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(File({Rec(27, c.record)}));
    ParamSelect read;
    EXPECT_EQ(ReadParamSelect(read), c.found);
    EXPECT_TRUE(Same(read, c.expected));
    // Flags set before the read: those the record holds or reaches are replaced, the styles of
    // a version-1 record kept.
    if (c.found) {
      // A default ParamSelect cannot show whether a false flag was read or left alone, so a second
      // read starts with every flag true.
      ParamSelect before;
      for (bool* f : {&before.allDim, &before.lineDim, &before.anglDim, &before.diamDim,
                      &before.radDim, &before.arcDim, &before.lineBreakDim, &before.anglBreakDim,
                      &before.radBreakDim, &before.hDim, &before.CurrentView, &before.allView,
                      &before.selectGeom, &before.allStyles, &before.baseStyles,
                      &before.axisStyles, &before.simpleStyles, &before.otherStyles})
        *f = true;
      ASSERT_TRUE(ReadParamSelect(before));
      ParamSelect expected = c.expected;
      // The first byte is the low byte of the version, enough for the small versions used here. A
      // version 2 record cut short gets no such exception: its missing styles become false.
      if (c.record[0] < 2)
        expected.allStyles = expected.baseStyles = expected.axisStyles = expected.simpleStyles =
            expected.otherStyles = true;
      EXPECT_TRUE(Same(before, expected));
    }
  }
  // Absent records change no flag.
  for (const Bytes& file :
       {File({}), File({Rec(27, {})}), File({Rec(34, {1, 2, 3, 4})}), Bytes{}}) {
    // Four kinds of absence: no records, a record 27 without data, a record under another key
    // only, and a file without even a header.
    Put(file);
    ParamSelect read = Chosen();
    EXPECT_FALSE(ReadParamSelect(read));
    EXPECT_TRUE(Same(read, Chosen()));
  }
  fs::remove(m_dir / "zellib.cfg");
  ParamSelect none = Chosen();
  EXPECT_FALSE(ReadParamSelect(none));
  EXPECT_TRUE(Same(none, Chosen()));
}

TEST_F(SelectDimRecord, OtherRecordsKept) {
  const Bytes a = {9, 9}, b = {8};
  // In place of the old record 27, the others in their order.
  Put(File({Rec(54, a), Rec(27, {2, 0, 0, 0, 1}), Rec(55, b)}));
  // The old record has five data bytes and the new one 22, so record 55 moves along in the file
  // and must come through intact.
  ASSERT_TRUE(WriteParamSelect(Chosen()));
  EXPECT_EQ(Stored(), File({Rec(54, a), Rec(27, kChosen), Rec(55, b)}));
  // Appended when the file has none.
  Put(File({Rec(54, a), Rec(55, b)}));
  ASSERT_TRUE(WriteParamSelect(Chosen()));
  EXPECT_EQ(Stored(), File({Rec(54, a), Rec(55, b), Rec(27, kChosen)}));
}

TEST(SelectDimMeaning, KindsStylesAndScopeOfAnAssociation) {
  ParamSelect all;
  for (bool* f : {&all.lineDim, &all.anglDim, &all.diamDim, &all.radDim, &all.arcDim,
                  &all.lineBreakDim, &all.anglBreakDim, &all.radBreakDim, &all.hDim})
    *f = true;
  ParamSelect summary = all;
  summary.allDim = true;
  // The nine single kinds are set as well, yet the summary flag yields the one entry 0 in their
  // place.
  EXPECT_EQ(AssociationKinds(summary), std::vector<int>{0});
  // The order is part of the expectation and is not numeric: 38 stands before 10.
  EXPECT_EQ(AssociationKinds(all), (std::vector<int>{9, 38, 10, 39, 13, 14, 15, 40, 43}));
  EXPECT_EQ(AssociationKinds(ParamSelect{}), std::vector<int>{});
  ParamSelect styles;
  styles.baseStyles = styles.axisStyles = styles.simpleStyles = styles.otherStyles = true;
  // Each style is its own list entry; the values are not added into one mask.
  EXPECT_EQ(AssociationStyles(styles), (std::vector<int>{2, 4, 8, 16}));
  styles.allStyles = true;
  EXPECT_EQ(AssociationStyles(styles), std::vector<int>{1});
  EXPECT_EQ(AssociationStyles(ParamSelect{}), std::vector<int>{});
  ParamSelect scope;
  EXPECT_EQ(AssociationScope(scope), 0);
  scope.CurrentView = scope.selectGeom = true;
  // The flags have a precedence: allView gives 1 whatever else is set, and CurrentView with
  // selectGeom gives 2.
  EXPECT_EQ(AssociationScope(scope), 2);
  scope.allView = true;
  EXPECT_EQ(AssociationScope(scope), 1);
  // The selection's kinds: the nine dimension types and nothing else.
  for (int type = -1; type < 100; ++type) {
    const bool dimension = type == 9 || type == 10 || type == 13 || type == 14 || type == 15 ||
                           type == 38 || type == 39 || type == 40 || type == 43;
    // KindFlag returns a pointer to the flag of that type, or null for a type that has none, so
    // callers must test it before reading.
    EXPECT_EQ(KindFlag(all, type) != nullptr, dimension) << type;
    if (dimension) {
      // allDim is false in this set, so the true value comes from the kind's own flag.
      EXPECT_TRUE(*KindFlag(all, type));
    }
  }
}

TEST(SelectDimMeaning, OutcomeMessages) {
  struct Case {
    int result, complete, incomplete;
    AssociationOutcome outcome;
  };
  // A nonzero result decides alone and the counts are dropped, as 3 with 9 and 9 gives 595 without
  // numbers. Bits 1 and 2 outrank 4: 5 gives 593 like 1, 6 gives 594 like 2, and only 4 by itself
  // gives 596. With result 0 the counts choose the message and only those above zero are listed;
  // two zeros count as the failure 595.
  const Case cases[] = {
      {3, 9, 9, {595, {}}},
      {7, 0, 0, {595, {}}},
      {5, 0, 0, {593, {}}},
      {1, 0, 0, {593, {}}},
      {6, 0, 0, {594, {}}},
      {2, 0, 0, {594, {}}},
      {4, 0, 0, {596, {}}},
      // Other failure bits are still a failure the user is told of.
      {8, 0, 0, {595, {}}},
      {-1, 0, 0, {595, {}}},
      {0, 3, 0, {597, {3}}},
      {0, 0, 2, {598, {2}}},
      {0, 3, 2, {599, {3, 2}}},
      {0, 0, 0, {595, {}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AssociationMessage(c.result, c.complete, c.incomplete), c.outcome) << c.result;
}

}  // namespace
