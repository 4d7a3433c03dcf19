// Parameter records of holes and external threads: stored bytes, readers of older versions,
// refusals, short records, the length and validity rules and the last-used parameters.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Hole/HoleParam.h"
#include "hole_record_fixture.h"
#include "record_bytes.h"

namespace {

using HoleRecords = HoleRecordTest;

// Loads the first `n` bytes and rewinds for reading. A count below the vector's size gives a
// record cut short; it must not exceed that size.
void Fill(CBuf& buf, const std::vector<unsigned char>& bytes, size_t n) {
  buf.Clear();
  buf.Add(bytes.data(), static_cast<uint32_t>(n));
  buf.First();
}

// Copies the buffer's whole content through a pair of pointers, so the result is independent of
// what later happens to the buffer.
std::vector<unsigned char> Stored(const CBuf& buf) {
  return {buf.GetValue(), buf.GetValue() + buf.GetSize()};
}

// Two digits per byte, high half first, so byte k of a record stands at characters 2k and 2k + 1.
// A mismatch then prints as readable text.
std::string Hex(const std::vector<unsigned char>& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (unsigned char b : bytes) s += digits[b >> 4], s += digits[b & 15];
  return s;
}

TEST_F(HoleRecords, DefaultRecordOfEachKindHasItsGoldenBytes) {
  const std::string golden =
      "0501010100000000000000000000000000000000000000000000000000000000"
      "0024400000000000003E40000000000000344000000000000030400000000000"
      "00144000000000000014400000000000005E400000000000002E400000000000"
      "80564000000000000000400100000000000034400000000000002440F9FB04D1"
      "0C52E13F040000002E0078006D006C00090000004E006F002000740068007200"
      "650061006400000000000000000000000000";
  // Relies on the hole kinds having consecutive values from ht_simple to ht_conic.
  for (int kind = ht_simple; kind <= ht_conic; ++kind) {
    BaseHoleParam base;
    base.holeType = static_cast<HoleType>(kind);
    // The placement is not stored.
    base.xBase = 7, base.yBase = 8, base.angle = 9;
    HoleParam hole;
    CBuf buf;
    WriteHoleRecord(buf, base, hole);
    std::string expected = golden;
    // Byte 15 fills characters 30 and 31, and the integer's lowest byte comes first, so replacing
    // character 31 is enough while kinds stay below 10. Nothing else in the record may depend on
    // the kind.
    expected[31] = static_cast<char>('0' + kind);  // holeType at offset 15
    EXPECT_EQ(Hex(Stored(buf)), expected) << "kind " << kind;
    // Without a thread the size is 160 + 2 L, L the length of the no-thread text.
    EXPECT_EQ(buf.GetSize(), 160u + 2 * 9);
  }
}

TEST_F(HoleRecords, StandardThreadRecordStoresItsTailAfterTheDimensions) {
  BaseHoleParam base;
  base.version = 3;  // always written as 5
  base.drawAxis = false;
  base.holeType = ht_cek;
  HoleParam hole;
  hole.m_thread_fileName = L"/t/coarse";
  hole.m_threadPattern = L"ISO metric coarse";
  hole.m_threadMarking = L"M10";
  // The remaining dimensions keep their defaults, which is why the expected list below mixes these
  // values with 30, 20, 16 and so on.
  hole.diam = 10, hole.dr = 10, hole.m_p = 1.5, hole.m_koeff = 0.5412658773, hole.m_thA = 0.25;
  CBuf buf;
  WriteHoleRecord(buf, base, hole);
  Bytes expected;
  // The expected bytes are put together field by field instead of being read back, so an error
  // shared by writer and reader cannot hide. This head takes 27 bytes: three single bytes and six
  // 32-bit integers.
  expected.U8(5).U8(0).U8(1).I32(1).I32(0).I32(0).I32(ht_cek).I32(0).I32(0);
  // The order is dr, l1, d2, d3, l2, l3, a, b, s and the pitch m_p. Changing it would make stored
  // records unreadable.
  for (double x : {10.0, 30.0, 20.0, 16.0, 5.0, 5.0, 120.0, 15.0, 90.0, 1.5}) expected.F64(x);
  // The full-thread flag comes first, then h, diam and m_koeff.
  expected.U8(1).F64(20).F64(10).F64(0.5412658773);
  // The writer appends .xml to the file name; the parameter itself holds it without the extension.
  expected.Str(L"/t/coarse.xml").Str(L"ISO metric coarse").Str(L"M10").F64(0.25);
  EXPECT_EQ(Hex(Stored(buf)), Hex(expected.v));
}

TEST_F(HoleRecords, NonDefaultRecordsReadBackAsWritten) {
  BaseHoleParam base;
  base.drawAxis = false, base.byNormal = false, base.lineStyle = 4, base.view = hv_topView;
  base.drillType = dt_sphereDrilled, base.holeType = ht_zenk_cek;
  HoleParam hole;
  hole.zenkBuildType = bt_byHeightAngle, hole.conicBuildType = bt_byAngle;
  // The values differ from the defaults and nearly all from each other, so a field that is lost or
  // swapped with its neighbour shows up.
  hole.dr = 8.5, hole.l1 = 41, hole.d2 = 19, hole.d3 = 17, hole.l2 = 2.5, hole.l3 = 3.5;
  hole.a = 118, hole.b = 11, hole.s = 82, hole.m_p = 1.25, hole.thread_full = false, hole.h = 12;
  hole.diam = 10, hole.m_koeff = 0.6, hole.m_thA = 1.5;
  hole.m_thread_fileName = L"/lib/a.b/fine";
  hole.m_threadPattern = L"ISO metric fine";
  hole.m_threadMarking = L"M10x1.25";
  CBuf buf;
  WriteHoleRecord(buf, base, hole);

  BaseHoleParam base2;
  // The placement is not part of the record, so this value must survive the reading.
  base2.xBase = 3;
  HoleParam hole2;
  ASSERT_TRUE(ReadHoleRecord(buf, base2, hole2, false));
  EXPECT_EQ(base2.version, 5);
  EXPECT_FALSE(base2.drawAxis);
  EXPECT_FALSE(base2.byNormal);
  EXPECT_EQ(base2.lineStyle, 4);
  EXPECT_EQ(base2.view, hv_topView);
  EXPECT_EQ(base2.drillType, dt_sphereDrilled);
  EXPECT_EQ(base2.holeType, ht_zenk_cek);
  EXPECT_EQ(base2.xBase, 3);
  CBuf again;
  // Writing what was read and comparing the bytes covers all stored fields at once, including the
  // dimensions not checked one by one above.
  WriteHoleRecord(again, base2, hole2);
  EXPECT_EQ(Hex(Stored(again)), Hex(Stored(buf)));
  // The folder name contains a dot. It survives because the stored text ends in .xml and only that
  // last part is cut off.
  EXPECT_EQ(hole2.m_thread_fileName, L"/lib/a.b/fine");

  // The external thread: the same base part, then its own fields and the same thread tail.
  BaseHoleParam tbase;
  tbase.holeType = ht_maleThread, tbase.view = hv_topView;
  MaleThreadParam thread;
  thread.visibleRod = false, thread.dr = 11, thread.m_p = 1.75, thread.diam = 12;
  thread.m_threadPattern = L"Non-standard thread", thread.m_thA = 2;
  CBuf tbuf;
  WriteMaleThreadRecord(tbuf, tbase, thread);
  Bytes expected;
  // The base part of an external thread stops after the kind, which is 5. The two build types that
  // follow it in a hole record are not written.
  expected.U8(5).U8(1).U8(1).I32(1).I32(1).I32(0).I32(5);
  // Then come visibleRod, dr, m_p, diam and m_koeff; the last was not set and so has its default.
  expected.U8(0).F64(11).F64(1.75).F64(12).F64(kDefaultThreadKoeff);
  expected.Str(L".xml").Str(L"Non-standard thread").Str(L"").F64(2);
  EXPECT_EQ(Hex(Stored(tbuf)), Hex(expected.v));
  BaseHoleParam tbase2;
  MaleThreadParam thread2;
  ASSERT_TRUE(ReadMaleThreadRecord(tbuf, tbase2, thread2));
  EXPECT_FALSE(thread2.visibleRod);
  EXPECT_EQ(thread2.diam, 12);
  EXPECT_EQ(thread2.m_threadPattern, L"Non-standard thread");
  EXPECT_EQ(thread2.m_thA, 2);
}

TEST_F(HoleRecords, DefaultFileNameIsStoredAsXmlAndReadBackEmpty) {
  struct Case {
    // The last case needs the explicit length of 7, since a wide string built from the literal
    // alone would already end at the NUL and never put the remaining characters into the record.
    std::wstring stored;
    std::wstring read;
  } cases[] = {
      {L".xml", L""},
      {L"plain", L"plain"},                  // another writer's name without a dot is taken whole
      {L"a.b.c.xml", L"a.b.c"},              // only the part after the last dot goes
      {L"/x.y/thread", L"/x"},               // the rule is on the text, not on the file name
      {std::wstring(L"a\0b.xml", 7), L"a"},  // a text ends at its first NUL
  };
  for (const Case& c : cases) {
    Bytes b;
    b.U8(5).U8(1).U8(1).I32(1).I32(0).I32(0).I32(0).HoleDims(10, 30, 20, 16, 2, true, 20);
    // After the dimensions come diam and the thread coefficient, then the three texts and the
    // taper angle. Only the first text varies between the cases.
    b.F64(10).F64(0.5).Str(c.stored).Str(L"No thread").Str(L"").F64(0);
    CBuf buf;
    Fill(buf, b.v, b.v.size());
    BaseHoleParam base;
    HoleParam hole;
    ASSERT_TRUE(ReadHoleRecord(buf, base, hole, false));
    EXPECT_EQ(hole.m_thread_fileName, c.read);
  }
}

TEST_F(HoleRecords, OlderVersionsReadTheirLayoutAndDeriveTheRest) {
  // Version 4: base as 5, no diam (diam := d3), the taper angle read.
  Bytes v4;
  // The fourth dimension is d3. It differs between the four records (16, 18, 17, 19), so the
  // expected diam shows that it was derived from this record and not left at its default of 10.
  v4.U8(4).U8(0).U8(0).I32(5).I32(1).I32(2).I32(ht_zenk).HoleDims(9, 31, 21, 16, 1.5, false, 11);
  v4.F64(0.6).Str(L"f.xml").Str(L"Non-standard thread").Str(L"M9").F64(1.25);
  // Version 3: as 4 without the taper angle.
  Bytes v3;
  v3.U8(3).U8(1).U8(0).I32(4).I32(0).I32(3).I32(ht_cek).HoleDims(9, 31, 21, 18, 1.5, true, 11);
  v3.F64(0.6).Str(L"f.xml").Str(L"Non-standard thread").Str(L"M9");
  // Version 2: version, holeType, drillType, drawAxis, view, lineStyle; byNormal not stored.
  Bytes v2;
  // The kind comes directly after the version here, while versions 3 to 5 store it last in the
  // base part. A reader using the newer order would take wrong values for every field.
  v2.U8(2).I32(ht_conic).I32(1).U8(0).I32(1).I32(5).HoleDims(9, 31, 21, 17, 1.5, true, 11);
  v2.F64(0.6).Str(L"f.xml").Str(L"Non-standard thread").Str(L"M9");
  // Version 1: as 2 without lineStyle; no marking stored.
  Bytes v1;
  v1.U8(1).I32(ht_simple).I32(3).U8(1).I32(0).HoleDims(9, 31, 21, 19, 1.5, true, 11);
  v1.F64(0.6).Str(L"f.xml").Str(L"No thread");

  struct Case {
    const char* name;
    const Bytes& bytes;
    int version, holeType, drillType, view, lineStyle;
    bool drawAxis, byNormal;
    double diam, thA;
    std::wstring marking;
  } cases[] = {
      {"v4", v4, 4, ht_zenk, 2, 1, 5, false, false, 16, 1.25, L"M9"},
      {"v3", v3, 3, ht_cek, 3, 0, 4, true, false, 18, 7, L"M9"},
      {"v2", v2, 2, ht_conic, 1, 1, 5, false, true, 17, 7, L"M9"},
      {"v1", v1, 1, ht_simple, 3, 0, 2, true, true, 19, 7, L"kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBuf buf;
    Fill(buf, c.bytes.v, c.bytes.v.size());
    BaseHoleParam base;
    // Versions 1 and 2 must leave this true, while the records of versions 3 and 4 store false and
    // must overwrite it.
    base.byNormal = true;
    base.lineStyle = 2;  // kept where the version does not store it
    HoleParam hole;
    // A value no record stores: it must remain for versions 1 to 3 and be replaced by 1.25 for
    // version 4. The marking below works the same way and remains only for version 1.
    hole.m_thA = 7;
    hole.m_threadMarking = L"kept";
    ASSERT_TRUE(ReadHoleRecord(buf, base, hole, false));
    EXPECT_EQ(base.version, c.version);
    EXPECT_EQ(base.holeType, c.holeType);
    EXPECT_EQ(base.drillType, c.drillType);
    EXPECT_EQ(base.view, c.view);
    EXPECT_EQ(base.lineStyle, c.lineStyle);
    EXPECT_EQ(base.drawAxis, c.drawAxis);
    EXPECT_EQ(base.byNormal, c.byNormal);
    EXPECT_EQ(hole.diam, c.diam);
    EXPECT_EQ(hole.dr, 9);
    EXPECT_EQ(hole.l1, 31);
    EXPECT_EQ(hole.m_koeff, 0.6);
    EXPECT_EQ(hole.m_thA, c.thA);
    EXPECT_EQ(hole.m_thread_fileName, L"f");
    EXPECT_EQ(hole.m_threadMarking, c.marking);
    // The reader must use up the record exactly. A layout one field too short would still fill
    // many fields correctly but leave bytes behind.
    EXPECT_EQ(buf.Unread(), 0u);
  }

  // The external thread before version 5 has no diam: it is dr, and m_koeff follows at 36.
  Bytes t4;
  t4.U8(4).U8(1).U8(1).I32(1).I32(1).I32(0).I32(ht_maleThread);
  // The head takes 19 bytes, visibleRod one and dr and m_p eight each, which puts m_koeff at
  // offset 36. A reader expecting diam there would take 0.7 for the diameter.
  t4.U8(1).F64(14).F64(2).F64(0.7).Str(L"c.xml").Str(L"Non-standard thread").Str(L"M14").F64(0);
  CBuf buf;
  Fill(buf, t4.v, t4.v.size());
  BaseHoleParam base;
  MaleThreadParam thread;
  ASSERT_TRUE(ReadMaleThreadRecord(buf, base, thread));
  EXPECT_EQ(thread.diam, 14);
  EXPECT_EQ(thread.m_koeff, 0.7);
  EXPECT_EQ(thread.m_threadMarking, L"M14");
}

TEST_F(HoleRecords, RecordsWithABadVersionOrAnEnumerationOutOfRangeAreRefused) {
  // Builds a complete record that would be accepted with version 5, line style 1 and zeros
  // elsewhere. Each case changes one argument, so the refusal can only come from that value.
  auto record = [](unsigned version, int lineStyle, int view, int drill, int kind, int zenk,
                   int conic) {
    Bytes b;
    b.U8(version).U8(1).U8(1).I32(lineStyle).I32(view).I32(drill).I32(kind).I32(zenk).I32(conic);
    for (int i = 0; i < 10; ++i) b.F64(3);
    b.U8(1).F64(20).F64(10).F64(0.5).Str(L".xml").Str(L"No thread").Str(L"").F64(0);
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    bool hole;  // read as a hole, else as an external thread
  } cases[] = {
      {"version 0", record(0, 1, 0, 0, 0, 0, 0), true},
      {"version 6", record(6, 1, 0, 0, 0, 0, 0), true},
      {"kind -1", record(5, 1, 0, 0, -1, 0, 0), true},
      {"thread kind as hole", record(5, 1, 0, 0, 5, 0, 0), true},
      {"kind 9", record(5, 1, 0, 0, 9, 0, 0), true},
      {"hole kind as thread", record(5, 1, 0, 0, 2, 0, 0), false},
      {"view 2", record(5, 1, 2, 0, 0, 0, 0), true},
      {"drill type 4", record(5, 1, 0, 4, 0, 0, 0), true},
      {"drill type -1", record(5, 1, 0, -1, 0, 0, 0), true},
      {"line style 0", record(5, 0, 0, 0, 0, 0, 0), true},
      {"line style 6", record(5, 6, 0, 0, 0, 0, 0), true},
      {"countersink build 3", record(5, 1, 0, 0, 1, 3, 0), true},
      {"cone build 2", record(5, 1, 0, 0, 4, 0, 2), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBuf buf;
    Fill(buf, c.bytes.v, c.bytes.v.size());
    BaseHoleParam base;
    base.xBase = 1;
    HoleParam hole;
    // Neither the default of 30 nor the 3 stored in the record, so both a reset and a partial
    // reading would be noticed.
    hole.l1 = 77;
    MaleThreadParam thread;
    const bool read =
        c.hole ? ReadHoleRecord(buf, base, hole, false) : ReadMaleThreadRecord(buf, base, thread);
    EXPECT_FALSE(read);
    // Nothing is taken from a refused record.
    EXPECT_EQ(base.version, 5);
    EXPECT_EQ(base.holeType, ht_simple);
    EXPECT_EQ(base.lineStyle, 1);
    EXPECT_EQ(hole.l1, 77);
    EXPECT_EQ(hole.d2, 20);
  }
  // The base part alone keeps the version byte it refused.
  Bytes six;
  six.U8(6);
  CBuf buf;
  Fill(buf, six.v, 1);
  BaseHoleParam base;
  // Unlike ReadHoleRecord, LoadParam works directly on its object, so a caller that needs the old
  // values after a refusal must keep a copy.
  EXPECT_FALSE(base.LoadParam(buf));
  EXPECT_EQ(base.version, 6);
  // With no bytes at all there is not even a version to check, and this counts as a refusal too.
  Fill(buf, six.v, 0);
  EXPECT_FALSE(base.LoadParam(buf));
}

TEST_F(HoleRecords, ARecordCutAnywhereReadsItsWholeFieldsAndNothingElse) {
  BaseHoleParam src;
  // The flags are set to true here because a missing flag reads as false; with false in the
  // record, present and missing could not be told apart.
  src.drawAxis = true, src.byNormal = true, src.lineStyle = 4, src.view = hv_topView;
  src.drillType = dt_flatDrilled, src.holeType = ht_cek;
  HoleParam hole;
  hole.zenkBuildType = bt_byDiamHeight, hole.conicBuildType = bt_byAngle;
  hole.dr = 11, hole.l1 = 31, hole.d2 = 21, hole.d3 = 17, hole.l2 = 6, hole.l3 = 7;
  hole.a = 118, hole.b = 14, hole.s = 80, hole.m_p = 1.25, hole.thread_full = true, hole.h = 19;
  hole.diam = 12, hole.m_koeff = 0.6, hole.m_thA = 2.5;
  hole.m_thread_fileName = L"fine";
  hole.m_threadPattern = L"ISO metric fine";
  hole.m_threadMarking = L"M12x1.25";
  CBuf full;
  WriteHoleRecord(full, src, hole);
  const std::vector<unsigned char> bytes = Stored(full);

  // Where each field ends; a cut before that end leaves the field as it was (false, empty).
  const size_t fileEnd = 132 + 4 + 2 * 8, patternEnd = fileEnd + 4 + 2 * 15,
               markingEnd = patternEnd + 4 + 2 * 8;
  // `end` is the offset just past the field. The last argument of `ok` says whether the field is
  // wholly present, and selects the stored value or the one expected for a missing field.
  struct Field {
    const char* name;
    size_t end;
    std::function<bool(const BaseHoleParam&, const HoleParam&, bool)> ok;
  };
  // Missing numbers keep their defaults, such as dr 10 and line style 1. Missing flags and texts
  // do not: they become false and empty, although the defaults are true and "No thread". Code that
  // reads short records must allow for an empty pattern.
  const Field fields[] = {
      {"drawAxis", 2, [](auto& b, auto&, bool in) { return b.drawAxis == in; }},
      {"byNormal", 3, [](auto& b, auto&, bool in) { return b.byNormal == in; }},
      {"lineStyle", 7, [](auto& b, auto&, bool in) { return b.lineStyle == (in ? 4 : 1); }},
      {"view", 11,
       [](auto& b, auto&, bool in) { return b.view == (in ? hv_topView : hv_sideView); }},
      {"drillType", 15, [](auto& b, auto&, bool in) { return b.drillType == (in ? 1 : 0); }},
      {"holeType", 19,
       [](auto& b, auto&, bool in) { return b.holeType == (in ? ht_cek : ht_simple); }},
      {"zenkBuildType", 23,
       [](auto&, auto& h, bool in) { return h.zenkBuildType == (in ? 1 : 0); }},
      {"dr", 35, [](auto&, auto& h, bool in) { return h.dr == (in ? 11 : 10); }},
      {"s", 99, [](auto&, auto& h, bool in) { return h.s == (in ? 80 : 90); }},
      {"m_p", 107, [](auto&, auto& h, bool in) { return h.m_p == (in ? 1.25 : 2); }},
      {"thread_full", 108, [](auto&, auto& h, bool in) { return h.thread_full == in; }},
      {"h", 116, [](auto&, auto& h, bool in) { return h.h == (in ? 19 : 20); }},
      {"diam", 124, [](auto&, auto& h, bool in) { return h.diam == (in ? 12 : 10); }},
      {"m_koeff", 132,
       [](auto&, auto& h, bool in) { return h.m_koeff == (in ? 0.6 : kDefaultThreadKoeff); }},
      {"file", fileEnd,
       [](auto&, auto& h, bool in) { return h.m_thread_fileName == (in ? L"fine" : L""); }},
      {"pattern", patternEnd,
       [](auto&, auto& h, bool in) {
         return h.m_threadPattern == (in ? L"ISO metric fine" : L"");
       }},
      {"marking", markingEnd,
       [](auto&, auto& h, bool in) { return h.m_threadMarking == (in ? L"M12x1.25" : L""); }},
      {"m_thA", markingEnd + 8, [](auto&, auto& h, bool in) { return h.m_thA == (in ? 2.5 : 0); }},
  };
  // Guards the table of offsets: if the layout grows, this fails before the cuts are compared with
  // outdated ends.
  ASSERT_EQ(bytes.size(), markingEnd + 8);
  // Starts at 1, since a record without its version byte is refused. Any longer piece is accepted,
  // even one that ends inside a field.
  for (size_t cut = 1; cut <= bytes.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    CBuf buf;
    Fill(buf, bytes, cut);
    BaseHoleParam base;
    HoleParam read;
    ASSERT_TRUE(ReadHoleRecord(buf, base, read, false));
    // With a cut at 34 dr lacks its last byte and stays 10; at 35 it becomes 11.
    for (const Field& f : fields) EXPECT_TRUE(f.ok(base, read, f.end <= cut)) << f.name;
  }
}

TEST_F(HoleRecords, TemplateReadingKeepsTheLength) {
  BaseHoleParam base;
  base.holeType = ht_zenk;
  HoleParam hole;
  hole.l1 = 50;
  hole.d2 = 25;
  CBuf buf;
  WriteHoleRecord(buf, base, hole);
  BaseHoleParam base2;
  HoleParam hole2;
  hole2.l1 = 12;
  // The last argument asks for reading as a template: l1 stays the caller's 12 instead of the
  // stored 50, while the other dimensions and the kind are taken over. The stored length still has
  // to be read past, or d2 after it would be wrong.
  ASSERT_TRUE(ReadHoleRecord(buf, base2, hole2, true));
  EXPECT_EQ(hole2.l1, 12);
  EXPECT_EQ(hole2.d2, 25);
  EXPECT_EQ(base2.holeType, ht_zenk);
}

TEST_F(HoleRecords, ThreadClassificationComparesTheTextsExactly) {
  HoleParam hole;
  EXPECT_FALSE(hole.IsDrawThread());
  EXPECT_FALSE(hole.IsPatternThread());
  hole.m_threadPattern = L"Non-standard thread";
  EXPECT_TRUE(hole.IsDrawThread());
  EXPECT_FALSE(hole.IsPatternThread());
  // The trailing space makes this a different text from "No thread", so it counts as the name of a
  // pattern. Trimming or translating these texts would change how a hole is classified.
  hole.m_threadPattern = L"No thread ";
  EXPECT_TRUE(hole.IsPatternThread());
}

TEST_F(HoleRecords, DiameterStepAndPatternWithoutAStandard) {
  HoleParam hole;
  hole.m_threadPattern = L"Non-standard thread";
  hole.m_threadMarking = L"old";
  // Within 1e-6 of the current diameter nothing changes, not even the marking.
  EXPECT_FALSE(hole.SetDiameter(10.0000005));
  EXPECT_EQ(hole.m_threadMarking, L"old");
  // Without a standard any diameter in range is kept as given and the marking is lost.
  EXPECT_TRUE(hole.SetDiameter(10.37));
  EXPECT_EQ(hole.diam, 10.37);
  EXPECT_EQ(hole.m_threadMarking, L"");
  // Both limits are themselves refused, so the accepted range is open: 0.00011 and 49999999 below
  // are just inside. A refused value leaves the diameter as it was.
  for (double bad : {0.0001, 50000000.0, 0.0, -1.0, std::nan("")}) {
    EXPECT_FALSE(hole.SetDiameter(bad)) << bad;
    EXPECT_EQ(hole.diam, 10.37);
  }
  EXPECT_TRUE(hole.SetDiameter(0.00011));
  EXPECT_TRUE(hole.SetDiameter(49999999.0));

  // The flag is an output. A refused step must leave it alone, so it is still false after the
  // three calls, NaN included.
  bool refresh = false;
  EXPECT_FALSE(hole.SetStep(0, &refresh));
  EXPECT_FALSE(hole.SetStep(-1, &refresh));
  EXPECT_FALSE(hole.SetStep(std::nan(""), &refresh));
  EXPECT_EQ(hole.m_p, 2);
  EXPECT_FALSE(refresh);
  // No marking comes out for a thread that is not a standard's: the lists must be refreshed.
  EXPECT_TRUE(hole.SetStep(1.1, &refresh));
  EXPECT_EQ(hole.m_p, 1.1);
  EXPECT_TRUE(refresh);
  // The flag may be omitted by a caller that has no lists to refresh.
  EXPECT_TRUE(hole.SetStep(1.2));

  // A name no standard bears falls back to the non-standard values; diam and pitch stay.
  hole.m_thread_fileName = L"gone";
  // Set to a value other than the fallback, so that the reset of the coefficient can be seen.
  hole.m_koeff = 0.7;
  // The call succeeds and keeps the given name even though no standard is found. File name,
  // coefficient, taper angle and marking are all replaced together, so nothing of the former
  // standard remains beside the new name.
  EXPECT_TRUE(hole.SetThreadPattern(L"ISO nowhere", false));
  EXPECT_EQ(hole.m_threadPattern, L"ISO nowhere");
  EXPECT_EQ(hole.m_thread_fileName, L"");
  EXPECT_EQ(hole.m_koeff, 0.541265877);
  EXPECT_EQ(hole.m_thA, 3.58);
  EXPECT_EQ(hole.m_threadMarking, L"");
  EXPECT_EQ(hole.m_p, 1.2);
  EXPECT_TRUE(hole.ApplyFirstPattern(false) == false);
  // Without the host's standards the taper angle and conic lengths are 0.
  hole.m_thA = 0;
  hole.m_thread_fileName = L"gone";
  EXPECT_EQ(hole.GetThAngle(), 0);
  EXPECT_EQ(hole.GetThLConic(true), 0);
}

TEST_F(HoleRecords, LengthRulesOfEachKind) {
  const double cap = 50000000;
  struct Case {
    const char* name;
    HoleType kind;
    bool thread;
    double length, expected;
  } cases[] = {
      {"simple 0 is raised to 0.0001", ht_simple, false, 0, 0.0001},
      {"simple keeps a tiny length", ht_simple, false, 1e-9, 1e-9},
      {"simple capped", ht_simple, false, 6e7, cap},
      {"countersunk least is l2", ht_zenk, false, 2, 5},
      {"countersunk 0 to l2", ht_zenk, false, 0, 5},
      {"counterbored least is l3", ht_cek, false, 3, 5},
      {"both least is l2 + l3", ht_zenk_cek, false, 6, 10},
      {"conical has no least", ht_conic, false, 0.5, 0.5},
      {"thread h raises", ht_simple, true, 12, 20},
      {"counterbored thread h + l3", ht_cek, true, 12, 25},
      {"both thread h + l3", ht_zenk_cek, true, 12, 25},
      {"countersunk thread h", ht_zenk, true, 12, 20},
      {"thread longer kept", ht_simple, true, 40, 40},
      {"thread capped", ht_simple, true, 7e7, cap},
      {"negative becomes the least", ht_zenk, false, -3, 5},
  };
  for (const Case& c : cases) {
    BaseHoleParam base;
    base.holeType = c.kind;
    HoleParam hole;
    if (c.thread) hole.m_threadPattern = L"Non-standard thread";
    double length = c.length;
    CorrectHoleLength(base, hole, length);
    EXPECT_DOUBLE_EQ(length, c.expected) << c.name;
  }
  // A drawn thread longer than the cap gives the cap.
  BaseHoleParam base;
  HoleParam hole;
  hole.m_threadPattern = L"Non-standard thread";
  // Here the rules conflict: the thread asks for 8e7 but the cap is 5e7. The cap has to be applied
  // last to win.
  hole.h = 8e7;
  double length = 10;
  CorrectHoleLength(base, hole, length);
  EXPECT_EQ(length, cap);
}

TEST_F(HoleRecords, SizesOfEachKindAreValidatedWithPositiveRadii) {
  struct Case {
    const char* name;
    HoleType kind;
    // Changes a default hole, which is valid for each of the five kinds, so the changed sizes
    // alone decide the result.
    std::function<void(HoleParam&)> set;
    bool valid;
  } cases[] = {
      {"simple default", ht_simple, [](HoleParam&) {}, true},
      {"conical default", ht_conic, [](HoleParam&) {}, true},
      {"countersunk default", ht_zenk, [](HoleParam&) {}, true},
      {"countersunk d2 = diam", ht_zenk, [](HoleParam& h) { h.d2 = h.diam; }, false},
      {"countersunk l1 = l2", ht_zenk, [](HoleParam& h) { h.l1 = h.l2; }, false},
      {"counterbored l1 = l3", ht_cek, [](HoleParam& h) { h.l1 = h.l3; }, false},
      {"counterbored d2 < diam", ht_cek, [](HoleParam& h) { h.d2 = 9; }, false},
      {"both d3 = diam", ht_zenk_cek, [](HoleParam& h) { h.d3 = h.diam; }, false},
      {"both l1 = l2 + l3", ht_zenk_cek, [](HoleParam& h) { h.l1 = 10; }, false},
      {"both default", ht_zenk_cek, [](HoleParam&) {}, true},
      {"simple dr 0", ht_simple, [](HoleParam& h) { h.dr = 0; }, false},
      {"simple dr negative", ht_simple, [](HoleParam& h) { h.dr = -4; }, false},
      // With a thread the drawn radius is diam / 2 and the drilled one r - k p.
      {"thread dr ignored", ht_simple,
       [](HoleParam& h) {
         h.m_threadPattern = L"Non-standard thread";
         h.dr = -1;
       },
       true},
      {"thread inner radius 0", ht_simple,
       [](HoleParam& h) {
         h.m_threadPattern = L"Non-standard thread";
         h.m_koeff = 0.5;
         h.m_p = 10;
       },
       false},
      {"thread inner radius just positive", ht_simple,
       [](HoleParam& h) {
         h.m_threadPattern = L"Non-standard thread";
         h.m_koeff = 0.5;
         h.m_p = 9.99;
       },
       true},
      {"countersunk thread pitch too coarse", ht_zenk,
       [](HoleParam& h) {
         h.m_threadPattern = L"Non-standard thread";
         h.m_p = 12;
       },
       false},
      {"conical small end 0", ht_conic, [](HoleParam& h) { h.dr = 0; }, false},
      {"conical surface end negative", ht_conic, [](HoleParam& h) { h.d3 = -2; }, false},
  };
  for (const Case& c : cases) {
    BaseHoleParam base;
    base.holeType = c.kind;
    HoleParam hole;
    c.set(hole);
    EXPECT_EQ(IsValidHoleSizes(base, hole), c.valid) << c.name;
  }
  // A hole switched from an invalid countersunk hole to a simple one is valid again.
  BaseHoleParam base;
  base.holeType = ht_zenk;
  HoleParam hole;
  hole.d2 = 5;
  EXPECT_FALSE(IsValidHoleSizes(base, hole));
  // A d2 of 5 is narrower than diam but plays no part in a simple hole. Sizes of unused heads may
  // stay out of range, so checking them for every kind would block such a switch.
  base.holeType = ht_simple;
  EXPECT_TRUE(IsValidHoleSizes(base, hole));
}

TEST_F(HoleRecords, KindNamesAndThreadEndLines) {
  EXPECT_EQ(HoleObjIdName(ht_simple), 5114);
  EXPECT_EQ(HoleObjIdName(ht_conic), 5118);
  EXPECT_EQ(HoleObjIdName(ht_maleThread), 0);
  // Values outside the hole kinds give 0 instead of a name, which also covers a negative number.
  EXPECT_EQ(HoleObjIdName(-1), 0);
  BaseHoleParam base;
  HoleParam hole;
  // Indexed by the kind's value. The thread's end line lies at h = 20, moved down by l3 = 5 for
  // the two kinds with a counterbore, and is 0 for the external thread.
  const double expected[] = {20, 20, 25, 25, 20, 0};
  for (int kind = 0; kind <= 5; ++kind) {
    base.holeType = static_cast<HoleType>(kind);
    EXPECT_EQ(HoleDistToHLine(base, hole), expected[kind]) << kind;
  }
}

TEST_F(HoleRecords, LastUsedParametersPerKindWithASharedAutomaticCreation) {
  HoleConfig config;
  // The arrays are indexed by kind, and each slot starts with its own kind already set.
  for (int kind = 0; kind < kHoleKinds; ++kind) EXPECT_EQ(config.baseParam[kind].holeType, kind);

  BaseHoleParam zenk;
  zenk.holeType = ht_zenk;
  zenk.view = hv_topView;
  zenk.xBase = 100;
  HoleParam zenkHole;
  // Different from the default of 30, so that the loading below shows whether the length was taken
  // over.
  zenkHole.l1 = 50;
  zenkHole.d2 = 30;
  zenkHole.m_threadPattern = L"ISO metric coarse";
  EXPECT_TRUE(config.SaveConfigParam(zenk, zenkHole, false));

  BaseHoleParam fresh;
  fresh.holeType = ht_zenk;
  fresh.xBase = 5;
  HoleParam freshHole;
  // Set opposite to the saved flag, so the false after loading must have come from the
  // configuration.
  bool autoReduce = true;
  EXPECT_TRUE(config.LoadConfigParam(fresh, freshHole, autoReduce));
  EXPECT_EQ(fresh.view, hv_topView);
  EXPECT_EQ(fresh.xBase, 5);
  EXPECT_EQ(freshHole.d2, 30);
  EXPECT_EQ(freshHole.m_threadPattern, L"ISO metric coarse");
  // Loading keeps the caller's length, here the default of 30, just as it keeps the caller's
  // xBase. The saved 50 is still in the configuration, as the last check of this part shows.
  EXPECT_EQ(freshHole.l1, 30);
  EXPECT_FALSE(autoReduce);
  EXPECT_EQ(config.holeParam[ht_zenk].l1, 50);

  // Another kind has its own dimensions but the shared flag.
  BaseHoleParam cek;
  cek.holeType = ht_cek;
  HoleParam cekHole;
  autoReduce = true;
  EXPECT_TRUE(config.LoadConfigParam(cek, cekHole, autoReduce));
  // The countersunk hole was saved with 30; finding 20 here shows that one kind's dimensions do
  // not leak into another's.
  EXPECT_EQ(cekHole.d2, 20);
  EXPECT_FALSE(autoReduce);

  // A kind that is no hole touches nothing.
  BaseHoleParam thread;
  thread.holeType = ht_maleThread;
  // Passing true would change the shared flag if the refusal came too late; the last check finds
  // it still false.
  EXPECT_FALSE(config.SaveConfigParam(thread, zenkHole, true));
  EXPECT_FALSE(config.LoadConfigParam(thread, cekHole, autoReduce));
  // A negative kind must be caught as well, since it would index in front of the arrays.
  thread.holeType = static_cast<HoleType>(-1);
  EXPECT_FALSE(config.SaveConfigParam(thread, zenkHole, true));
  EXPECT_FALSE(config.autoRed);
}

}  // namespace
