// The external thread's stored record in each of its versions, and the packed record of the older
// generation with its conversion.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Hole/HoleParam.h"
#include "hole_record_fixture.h"
#include "record_bytes.h"

namespace {

using ThreadRecords = HoleRecordTest;

// First moves the buffer back to its start after the filling. The unread count is set on failure
// too. Callers that expect success start it at 1, so a 0 shows that the record was used up to its
// last byte.
bool Read(const Bytes& bytes, BaseHoleParam& base, MaleThreadParam& thread, uint32_t& unread) {
  CBuf buf;
  buf.Add(bytes.v.data(), static_cast<uint32_t>(bytes.v.size()));
  buf.First();
  const bool ok = ReadMaleThreadRecord(buf, base, thread);
  unread = buf.Unread();
  return ok;
}

// From version 3 the common part is version, drawAxis, byNormal, line style and view, with the
// hole type at its end. Versions 1 and 2 put the hole type right after the version and store no
// byNormal, which then comes out true.
TEST_F(ThreadRecords, EachVersionReadsItsLayout) {
  // The thread part after each common part: rod, dr, pitch, (diam from version 5), then the tail.
  auto part = [](Bytes b, int version) {
    // The common part comes in by value and the thread part is appended to that copy. Before
    // version 5 no diam is stored and it takes the value of dr, so 14 is expected there and 13.5
    // in version 5.
    b.U8(0).F64(14).F64(2);
    if (version >= 5) b.F64(13.5);
    b.F64(0.6).Str(L"/t/coarse.txt.xml").Str(L"ISO metric coarse");
    if (version >= 2) b.Str(L"M14");
    if (version >= 4) b.F64(1.5);
    return b;
  };
  Bytes v5, v4, v3, v2, v1;
  v5.U8(5).U8(0).U8(0).I32(4).I32(1).I32(0).I32(ht_maleThread);
  v4.U8(4).U8(1).U8(0).I32(5).I32(1).I32(0).I32(ht_maleThread);
  v3.U8(3).U8(1).U8(1).I32(1).I32(1).I32(0).I32(ht_maleThread);
  // Versions 1 and 2: holeType, drillType, drawAxis, view, and lineStyle in version 2 only.
  v2.U8(2).I32(ht_maleThread).I32(0).U8(0).I32(1).I32(4);
  v1.U8(1).I32(ht_maleThread).I32(0).U8(1).I32(1);
  struct Case {
    const char* name;
    Bytes bytes;
    int version, lineStyle;
    bool drawAxis, byNormal;
    double diam, thA;
    std::wstring marking;
  } cases[] = {
      {"v5", part(v5, 5), 5, 4, false, false, 13.5, 1.5, L"M14"},
      {"v4", part(v4, 4), 4, 5, true, false, 14, 1.5, L"M14"},
      {"v3", part(v3, 3), 3, 1, true, true, 14, 7, L"M14"},
      {"v2", part(v2, 2), 2, 4, false, true, 14, 7, L"M14"},
      // No marking stored and no standard to derive it from: what was there stays.
      {"v1", part(v1, 1), 1, 2, true, true, 14, 7, L"kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BaseHoleParam base;
    // Line style 2, thA 7 and the marking "kept" are stored in none of the records, so finding
    // them afterwards shows that the reader left the field alone: thA before version 4, line style
    // and marking in version 1.
    base.lineStyle = 2;
    MaleThreadParam thread;
    thread.m_thA = 7;
    thread.m_threadMarking = L"kept";
    uint32_t unread = 1;
    ASSERT_TRUE(Read(c.bytes, base, thread, unread));
    EXPECT_EQ(unread, 0u);
    EXPECT_EQ(base.version, c.version);
    EXPECT_EQ(base.holeType, ht_maleThread);
    EXPECT_EQ(base.view, hv_topView);
    EXPECT_EQ(base.lineStyle, c.lineStyle);
    EXPECT_EQ(base.drawAxis, c.drawAxis);
    EXPECT_EQ(base.byNormal, c.byNormal);
    EXPECT_FALSE(thread.visibleRod);
    EXPECT_EQ(thread.dr, 14);
    EXPECT_EQ(thread.m_p, 2);
    EXPECT_EQ(thread.diam, c.diam);
    EXPECT_EQ(thread.m_koeff, 0.6);
    // Only the last extension is stripped, so ".txt" stays part of the name.
    EXPECT_EQ(thread.m_thread_fileName, L"/t/coarse.txt");
    EXPECT_EQ(thread.m_threadPattern, L"ISO metric coarse");
    EXPECT_EQ(thread.m_threadMarking, c.marking);
    EXPECT_EQ(thread.m_thA, c.thA);
  }
}

TEST_F(ThreadRecords, ARoundTripKeepsEveryFieldAndTheGoldenBytes) {
  BaseHoleParam base;
  base.holeType = ht_maleThread;
  base.view = hv_topView;
  base.lineStyle = 5;
  base.drawAxis = false;
  MaleThreadParam thread;
  thread.visibleRod = false;
  thread.dr = 8;
  thread.m_p = 1.25;
  thread.diam = 8;
  thread.m_koeff = 0.54;
  // The name is stored with ".xml" added and loses it again when read. The dot in the directory
  // must not pass for the start of an extension, or the name would be cut to "/t/a".
  thread.m_thread_fileName = L"/t/a.b/coarse";
  thread.m_threadPattern = L"ISO metric coarse";
  thread.m_threadMarking = L"M8";
  thread.m_thA = 0.5;
  CBuf out;
  WriteMaleThreadRecord(out, base, thread);
  Bytes want;
  // The hole type is given as the number 5 and not as ht_maleThread, so renumbering the enum,
  // which would break stored records, fails here. byNormal was not set above and is stored as 1,
  // its default.
  want.U8(5).U8(0).U8(1).I32(5).I32(1).I32(0).I32(5).U8(0).F64(8).F64(1.25).F64(8).F64(0.54);
  want.Str(L"/t/a.b/coarse.xml").Str(L"ISO metric coarse").Str(L"M8").F64(0.5);
  ASSERT_EQ(std::vector<unsigned char>(out.GetValue(), out.GetValue() + out.GetSize()), want.v);

  // Fresh objects are filled from the expected bytes, so no value set for writing can pass for one
  // that was read.
  BaseHoleParam base2;
  MaleThreadParam thread2;
  uint32_t unread = 1;
  ASSERT_TRUE(Read(want, base2, thread2, unread));
  EXPECT_EQ(unread, 0u);
  EXPECT_EQ(base2.lineStyle, 5);
  EXPECT_FALSE(base2.drawAxis);
  EXPECT_FALSE(thread2.visibleRod);
  EXPECT_EQ(thread2.dr, 8);
  EXPECT_EQ(thread2.m_p, 1.25);
  EXPECT_EQ(thread2.diam, 8);
  EXPECT_EQ(thread2.m_koeff, 0.54);
  EXPECT_EQ(thread2.m_thread_fileName, L"/t/a.b/coarse");
  EXPECT_EQ(thread2.m_threadPattern, L"ISO metric coarse");
  EXPECT_EQ(thread2.m_threadMarking, L"M8");
  EXPECT_EQ(thread2.m_thA, 0.5);

  // A hole's record is not a thread's: nothing is taken.
  Bytes hole = want;
  // Byte 15 is the low byte of the hole type: the version, two flags and three 32-bit numbers come
  // before it, 1 + 2 + 12 bytes.
  hole.v[15] = ht_simple;
  MaleThreadParam untouched;
  EXPECT_FALSE(Read(hole, base2, untouched, unread));
  // 10 is the default diam. The record holds 8, which would show here if the reader had filled the
  // thread before checking the hole type.
  EXPECT_EQ(untouched.diam, 10);
}

// The fields are packed without padding into 19 bytes: ang at 1, bits at 5, d at 7, p at 11 and p1
// at 15. No case expects anything of the 7 at byte 0 or the 3 at byte 6.
Bytes OldRecord(float ang, unsigned bits, float d, float p, float p1) {
  Bytes b;
  return b.U8(7).F32(ang).U8(bits).U8(3).F32(d).F32(p).F32(p1);
}

std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// The angle loses whole turns but keeps its sign, so 400 becomes 40 and -30 does not become 330.
// Bit 0x01 selects the second pitch and bit 0x10 hides the axes; 0xEE sets the six other bits and
// changes nothing. Fields that the bytes do not reach come out as 0, and so do numbers that are
// not finite.
TEST_F(ThreadRecords, TheOlderRecordConvertsToANonStandardThread) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Bytes longer = OldRecord(10, 0x01, 6, 1, 0.75);
  longer.F32(99).U8(1);  // bytes after the 19th are not read
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    double angle, diam, pitch;
    bool drawAxis;
  } cases[] = {
      {"plain", OldRecord(30, 0, 12, 1.75, 1.25).v, 30, 12, 1.75, true},
      {"angle 400", OldRecord(400, 0, 12, 1.75, 1.25).v, 40, 12, 1.75, true},
      {"angle -30 keeps its sign", OldRecord(-30, 0, 12, 1.75, 1.25).v, -30, 12, 1.75, true},
      {"second pitch", OldRecord(0, 0x01, 12, 1.75, 1.25).v, 0, 12, 1.25, true},
      {"axes hidden", OldRecord(0, 0x10, 12, 1.75, 1.25).v, 0, 12, 1.75, false},
      {"both bits", OldRecord(0, 0x11, 12, 1.75, 1.25).v, 0, 12, 1.25, false},
      {"other bits count for nothing", OldRecord(0, 0xEE, 12, 1.75, 1.25).v, 0, 12, 1.75, true},
      {"longer record", longer.v, 10, 6, 0.75, true},
      // A 15-byte record has no second pitch: with bit 0x01 the pitch is 0.
      {"15 bytes", Cut(OldRecord(0, 0x01, 12, 1.75, 1.25).v, 15), 0, 12, 0, true},
      {"one byte", {1}, 0, 0, 0, true},
      {"not finite", OldRecord(nan, 0, inf, -inf, 0).v, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OldMaleThreadRecord old = OldMaleThreadRecord::Read(c.bytes.data(), c.bytes.size());
    BaseHoleParam base;
    base.xBase = 3;
    base.yBase = 4;
    MaleThreadParam thread;
    // Both presets are the opposite of what the conversion must leave, so a conversion that
    // skipped these fields would be noticed.
    thread.visibleRod = false;
    thread.m_thread_fileName = L"left over";
    ConvertOldMaleThreadRecord(old, base, thread);
    EXPECT_EQ(base.holeType, ht_maleThread);
    EXPECT_EQ(base.view, hv_topView);
    EXPECT_EQ(base.drillType, dt_conicDrilled);
    EXPECT_EQ(base.drawAxis, c.drawAxis);
    EXPECT_DOUBLE_EQ(base.angle, c.angle);
    EXPECT_EQ(base.xBase, 3);  // the placement comes from the object, not the record
    EXPECT_EQ(base.yBase, 4);
    EXPECT_TRUE(thread.visibleRod);
    EXPECT_EQ(thread.m_threadPattern, L"Non-standard thread");
    EXPECT_EQ(thread.m_thread_fileName, L"");
    EXPECT_EQ(thread.m_threadMarking, L"");
    // dr and diam both come from the record's single d. The record holds floats, hence the
    // comparison at float precision.
    EXPECT_FLOAT_EQ(thread.dr, c.diam);
    EXPECT_FLOAT_EQ(thread.diam, c.diam);
    EXPECT_FLOAT_EQ(thread.m_p, c.pitch);
    EXPECT_EQ(thread.m_koeff, 0.541265877);
    EXPECT_EQ(thread.m_thA, 0);
  }
}

}  // namespace
