// Records of the older generation's holes: their packed layouts read field by field, cut or
// zero-filled, and the table that maps each object number onto a current hole.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Hole/OldHoleRecords.h"
#include "../e2e/old_hole_record.h"
#include "hole_record_fixture.h"

namespace {

using OldHoleRecords = HoleRecordTest;

std::vector<uint8_t> Record(float ang, uint8_t bits, std::initializer_list<float> fields,
                            bool plain = false) {
  return OldRecord(ang, bits, fields, plain);
}

struct Expected {
  int command, view, drill;
  bool threaded, full;
  double dr, p, h, l1, d2, l2, s;
  int zenk;
};

// Threaded records: d 10, p 1.5, p1 1.25, then h 20 (Rez2: h1 25), c 2, alf 45 (Rez2: 40),
// h2 18. Plain records: h 20, d 10, ref, then c 3 (OtvFaska) or h1 25, d1 16 (OtvOther).
TEST_F(OldHoleRecords, EveryNumberMapsOntoACurrentHole) {
  const struct {
    int number;
    std::vector<uint8_t> bytes;
    Expected e;
  } rows[] = {
      {1, Record(0, 0, {10, 1.5, 1.25, 20}), {49, 0, 3, true, true, 10, 1.5, 20, 20, 12, 2, 90, 0}},
      {2, Record(0, 0, {10, 1.5, 1.25, 20, 2, 45}), {50, 0, 3, true, true, 10, 1.5, 20, 20, 12, 2, 90, 2}},
      {3, Record(0, 0, {10, 1.5, 1.25, 25, 2, 40, 18}), {50, 0, 0, true, false, 10, 1.5, 18, 25, 12, 2, 100, 2}},
      {5, Record(0, 0, {10, 1.5, 1.25}), {49, 1, 0, true, true, 10, 1.5, 30, 30, 12, 3, 90, 0}},
      {6, Record(0, 0, {20, 10, 0}, true), {49, 0, 3, false, true, 10, 1, 10, 20, 12, 2, 90, 0}},
      {7, Record(0, 0, {20, 10, 0, 3, 45}, true), {50, 0, 3, false, true, 10, 1, 10, 20, 12, 3, 90, 2}},
      {8, Record(0, 0, {20, 10, 0, 3, 45}, true), {50, 0, 0, false, true, 10, 1, 10, 20, 12, 3, 90, 2}},
      {9, Record(0, 0, {20, 10, 0, 25, 16, 0}, true), {51, 0, 3, false, true, 10, 1, 10, 20, 16, 25, 90, 0}},
      {10, Record(0, 0, {20, 10, 0, 25, 16, 0}, true), {50, 0, 3, false, true, 10, 1, 10, 20, 16, 25, 90, 0}},
      {11, Record(0, 0, {20, 10, 0, 25, 16, 0}, true), {52, 0, 3, false, true, 10, 1, 10, 20, 16, 25, 90, 0}},
      // 0x80: a simple hole with the countersink's values kept; for 7 the depth 0.1 h.
      {2, Record(0, 0x80, {10, 1.5, 1.25, 20, 2, 45}), {49, 0, 3, true, true, 10, 1.5, 20, 20, 12, 2, 90, 2}},
      {7, Record(0, 0x80, {20, 10, 0, 3, 45}, true), {49, 0, 3, false, true, 10, 1, 10, 20, 12, 2, 90, 2}},
      // 0x01: the second pitch.
      {1, Record(0, 0x01, {10, 1.5, 1.25, 20}), {49, 0, 3, true, true, 10, 1.25, 20, 20, 12, 2, 90, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.number);
    OldHoleRecord record;
    ASSERT_TRUE(ReadOldHoleRecord(row.number, row.bytes.data(), row.bytes.size(), record));
    BaseHoleParam b;
    HoleParam p;
    int command = 0;
    ASSERT_TRUE(MapOldHoleRecord(row.number, record, b, p, command));
    const Expected& e = row.e;
    EXPECT_EQ(command, e.command);
    EXPECT_EQ(b.holeType, e.command - 49);
    EXPECT_EQ(b.view, e.view);
    EXPECT_EQ(b.drillType, e.drill);
    EXPECT_EQ(p.m_threadPattern, e.threaded ? L"Non-standard thread" : L"No thread");
    EXPECT_EQ(p.thread_full, e.full);
    EXPECT_EQ(p.dr, e.dr);
    EXPECT_EQ(p.diam, e.dr);
    EXPECT_FLOAT_EQ(p.m_p, e.p);
    EXPECT_FLOAT_EQ(p.h, e.h);
    EXPECT_FLOAT_EQ(p.l1, e.l1);
    EXPECT_FLOAT_EQ(p.d2, e.d2);
    EXPECT_FLOAT_EQ(p.d3, e.d2);
    EXPECT_FLOAT_EQ(p.l2, e.l2);
    EXPECT_FLOAT_EQ(p.l3, e.l2);
    EXPECT_FLOAT_EQ(p.s, e.s);
    EXPECT_EQ(p.zenkBuildType, e.zenk);
    // What every converted hole has.
    EXPECT_EQ(b.version, 5);
    EXPECT_TRUE(b.drawAxis);
    EXPECT_TRUE(b.byNormal);
    EXPECT_EQ(b.lineStyle, 1);
    EXPECT_EQ(p.conicBuildType, bt_byDiam);
    EXPECT_EQ(p.a, 120);
    EXPECT_EQ(p.b, 15);
    EXPECT_EQ(p.m_koeff, 0.541265877);
    EXPECT_TRUE(p.m_thread_fileName.empty());
    EXPECT_TRUE(p.m_threadMarking.empty());
  }
}

TEST_F(OldHoleRecords, FlagsAnglesAndShortOrLongRecords) {
  OldHoleRecord r;
  const std::vector<uint8_t> noAxis = Record(-30, 0x10, {10, 1.5, 1.25, 20, 2, 45});
  ASSERT_TRUE(ReadOldHoleRecord(2, noAxis.data(), noAxis.size(), r));
  EXPECT_EQ(r.ang, -30);
  BaseHoleParam b;
  HoleParam p;
  int command = 0;
  ASSERT_TRUE(MapOldHoleRecord(2, r, b, p, command));
  EXPECT_FALSE(b.drawAxis);

  // A record cut after its diameter reads zeros for the rest; a longer one is read up to its
  // own size.
  std::vector<uint8_t> cut = Record(0, 0, {10, 1.5, 1.25, 20, 2, 45});
  cut.resize(11);
  ASSERT_TRUE(ReadOldHoleRecord(2, cut.data(), cut.size(), r));
  EXPECT_EQ(r.d, 10);
  EXPECT_EQ(r.p, 0);
  EXPECT_EQ(r.h, 0);
  std::vector<uint8_t> longer = Record(0, 0, {20, 10, 0, 3, 45}, true);
  longer.resize(28);
  longer.insert(longer.end(), {1, 2, 3, 4, 5, 6, 7, 8});
  ASSERT_TRUE(ReadOldHoleRecord(7, longer.data(), longer.size(), r));
  EXPECT_EQ(r.c, 3);
  EXPECT_EQ(r.ref, 7);
  EXPECT_EQ(OldHoleRecordSize(7), 28u);

  // Sizes of the layouts; 4 (the older external thread) and numbers past 11 are no holes.
  const std::pair<int, size_t> sizes[] = {{1, 23}, {2, 31}, {3, 35}, {5, 19}, {6, 19},
                                          {8, 28}, {9, 32}, {11, 32}, {4, 0}, {12, 0}, {0, 0}};
  for (const auto& [number, size] : sizes) {
    EXPECT_EQ(OldHoleRecordSize(number), size) << number;
    EXPECT_EQ(ReadOldHoleRecord(number, cut.data(), cut.size(), r), size != 0) << number;
    EXPECT_EQ(MapOldHoleRecord(number, r, b, p, command), size != 0) << number;
  }
}

}  // namespace
