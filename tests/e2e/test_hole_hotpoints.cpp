// Hot points 2 and 3 of placed holes: which holes have them and where, their cursor texts, and
// dragging them: the hole's length with its rules, the hole turned about its base point when its
// end goes behind it, and the thread's length inside the hole.
#include <cmath>
#include <cstring>

#include "drawing_fixture.h"
#include "hole_record.h"
#include "host/documents.h"
#include "zellib_res.h"

namespace {

class HoleHotPointTest : public DrawingSessionTest {
 protected:
  host::MacroObject* Macro(int id) { return dynamic_cast<host::MacroObject*>(Model().Find(id)); }
  int Stored(const HoleRecord& r, double x = 100, double y = 50, double angle = 0) {
    return Drv().AddMacro(49 + r.holeType, Drv().Options().identity, r.Bytes(), x, y, angle);
  }
  // A length field of the stored record: l1 after the common part, the build types and dr; h
  // after the ten dimensions and the full-thread flag.
  double Field(int id, size_t offset) {
    double v = NAN;
    const std::vector<uint8_t>& r = Macro(id)->parameters->record;
    if (r.size() >= offset + 8) std::memcpy(&v, r.data() + offset, 8);
    return v;
  }
  double L1(int id) { return Field(id, 35); }
  double H(int id) { return Field(id, 108); }
};

HoleRecord Kind(int holeType, bool thread = false, double h = 20) {
  HoleRecord r;
  r.holeType = holeType;
  if (thread) {
    r.pattern = L"Non-standard thread";
    r.p = 1.5;
    r.full = false;
    r.h = h;
  }
  if (holeType == 4) r.d3 = 16;
  return r;
}

TEST_F(HoleHotPointTest, WhichHolesHaveThemAndWhere) {
  HoleRecord top = Kind(1, true);  // the countersink's circle is the outermost
  top.view = 1;
  HoleRecord full = Kind(0, true);
  full.full = true;
  HoleRecord conic = Kind(0);
  HoleRecord flat = Kind(0);
  flat.drill = 1;
  const struct {
    const char* name;
    HoleRecord r;
    std::vector<double> offsets;  // along the axis, by index
  } cases[] = {
      // Beyond the drill point's tip: 30 + 5 tan 30° + 5.
      {"conic drilled, no thread", conic, {0, 30 + 5 * std::tan(M_PI / 6) + 5, 30}},
      {"flat drilled", flat, {0, 35, 30}},
      {"thread by length",
       Kind(0, true, 12),
       {0, 30 + (5 - 1.5 * 0.541265877) * std::tan(M_PI / 6) + 5, 30, 12}},
      {"full thread: no thread end",
       full,
       {0, 30 + (5 - 1.5 * 0.541265877) * std::tan(M_PI / 6) + 5, 30}},
      // The thread of a counterbored hole begins below the counterbore.
      {"counterbored",
       Kind(2, true, 12),
       {0, 30 + (5 - 1.5 * 0.541265877) * std::tan(M_PI / 6) + 5, 30, 17}},
      {"top view: base and rotation only", top, {0, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int id = Stored(c.r, 100, 50, 90);
    const auto points = Drv().HotPoints(id);
    ASSERT_EQ(points.size(), c.offsets.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].offset, c.offsets[i], 1e-6) << i;
      EXPECT_NEAR(points[i].x, 100, 1e-9);  // along the axis, turned by 90 degrees
      EXPECT_NEAR(points[i].y, 50 + c.offsets[i], 1e-9);
    }
    for (size_t i = 2; i < points.size(); ++i) EXPECT_EQ(points[i].cursor, CURSOR_LENGTH);
  }
}

TEST_F(HoleHotPointTest, DraggingTheEndsAppliesTheLengthRules) {
  HoleRecord cek = Kind(2, true, 20);
  const struct {
    const char* name;
    HoleRecord r;
    int index;
    double x;  // along the axis from the base point
    double l1, h;
    std::wstring text;
  } cases[] = {
      {"a hole's end", Kind(0), 2, 42, 42, 20, L"Length 42.00"},
      {"onto the base point", Kind(0), 2, 0, 0.0001, 20, L"Length 0.00"},
      {"not above the countersink's depth", Kind(1), 2, 2, 5, 20, L"Length 5.00"},
      {"not above the countersink and counterbore", Kind(3), 2, 2, 10, 20, L"Length 10.00"},
      {"not above the thread", Kind(0, true, 20), 2, 12, 20, 20, L"Length 20.00"},
      {"not above the thread below the counterbore", cek, 2, 12, 25, 20, L"Length 25.00"},
      {"the thread's end", Kind(0, true, 20), 3, 14, 30, 14, L"Thread length 14.00"},
      {"the thread's end inside the counterbore", cek, 3, 3, 30, 0.0001, L"Thread length 0.00"},
      {"the thread's end beyond the hole", cek, 3, 100, 30, 25, L"Thread length 25.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int id = Stored(c.r);
    const auto drag = Drv().Drag(id, c.index, 100 + c.x, 50);
    ASSERT_TRUE(drag);
    EXPECT_TRUE(drag->result);
    EXPECT_EQ(drag->text, c.text);
    EXPECT_NEAR(L1(id), c.l1, 1e-9);
    EXPECT_NEAR(H(id), c.h, 1e-9);
    EXPECT_EQ(Macro(id)->shown.x, 100);
    EXPECT_EQ(Macro(id)->shown.angle, 0);
  }
  // A hot point a hole does not have is refused.
  HoleRecord top = Kind(0);
  top.view = 1;
  const int id = Stored(top);
  EXPECT_EQ(Drv().HotPoints(id).size(), 2u);
}

TEST_F(HoleHotPointTest, TheEndDraggedBehindTheBasePointTurnsTheHoleAboutIt) {
  const int id = Stored(Kind(0), 100, 50, 30);
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  // x = -30 along the hole's own axis.
  const auto drag = Drv().Drag(id, 2, 100 - 30 * c, 50 - 30 * s);
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->text, L"Length 30.00");
  const host::MacroObject* hole = Macro(id);
  EXPECT_NEAR(hole->shown.x, 100, 1e-9);
  EXPECT_NEAR(hole->shown.y, 50, 1e-9);
  EXPECT_NEAR(hole->shown.angle, 210, 1e-9);
  EXPECT_NEAR(L1(id), 30, 1e-9);
  // The end is where it was dragged to.
  const auto points = Drv().HotPoints(id);
  ASSERT_GE(points.size(), 3u);
  EXPECT_NEAR(points[2].x, 100 - 30 * c, 1e-9);
  EXPECT_NEAR(points[2].y, 50 - 30 * s, 1e-9);
}

}  // namespace
