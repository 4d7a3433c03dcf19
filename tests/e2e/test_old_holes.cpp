// Holes of the older generation edited by commands 1 to 3 and 5 to 11: the placement from the
// axis line or circle still in the old macro object, the record's angle without one, the depth
// from the outline, and the hole stored again as a current one under its new number.
#include <array>
#include <cstring>

#include "hole_fixture.h"
#include "old_hole_record.h"

namespace {

class OldHoleTest : public HoleSessionTest {
 protected:
  int OldHole(int number, const std::vector<uint8_t>& record, double x, double y, double angle,
              std::initializer_list<std::array<double, 5>> segments = {}) {
    const int id = Drv().AddMacro(number, Drv().Options().identity, record, x, y, angle);
    EXPECT_TRUE(Drv().SetAddTarget(id));
    for (const auto& s : segments) Drv().AddSegment(s[0], s[1], s[2], s[3], int(s[4]));
    EXPECT_TRUE(Drv().SetAddTarget(0));
    return id;
  }
  void Edit(int id, int number) {
    ASSERT_TRUE(Drv().EditObject(id));
    Drv().RunCommand(number);
    ASSERT_NE(Drv().Process(), nullptr);
  }
  std::pair<double, double> BasePoint() {
    double x = 0, y = 0;
    zvapi::QueryPtr<zvapi::IPropertyEdit>(Control(IDS_BASE_POINT))->GetPoint(x, y);
    return {x, y};
  }
  int Mark(int id) {
    return zvapi::QueryPtr<zvapi::IPropertyEdit>(Control(id))->GetCheckState();
  }
};

const std::vector<uint8_t> kRez3 = OldRecord(0, 0, {10, 1.5, 1.25, 20, 2, 45});

// The base point lies 3 along the axis from its first end, in the drawing.
TEST_F(OldHoleTest, TheAxisInTheOldMacroPlacesTheHole) {
  const struct {
    double angle;
    std::pair<double, double> base;
    double holeAngle;
  } rows[] = {{0, {103, 50}, 0}, {90, {100, 53}, 90}, {-90, {100, 47}, 270}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.angle);
    const int id = OldHole(2, kRez3, 100, 50, row.angle, {{0, 0, 10, 0, 3}, {0, 5, 20, 5, 1}});
    Edit(id, 2);
    EXPECT_EQ(Panel()->Caption(), Text(IDS_ZENK_HOLE));
    EXPECT_NEAR(BasePoint().first, row.base.first, 1e-9);
    EXPECT_NEAR(BasePoint().second, row.base.second, 1e-9);
    EXPECT_NEAR(Value(IDS_ANGLE), row.holeAngle, 1e-9);
    EXPECT_EQ(Mark(IDS_BASE_POINT), zvapi::zvCheckFixed);
    EXPECT_EQ(Prompt(), Text(IDS_HINT_CREATE));
    Drv().PressButton(zvapi::pbEsc);
  }
}

// Without its bearing object an older hole takes the record's angle as it stands and waits for
// its base point.
TEST_F(OldHoleTest, WithoutItsBearingObjectTheHoleWaitsForItsPoint) {
  const int id = OldHole(2, OldRecord(-30, 0, {10, 1.5, 1.25, 20, 2, 45}), 100, 50, 0,
                         {{0, 5, 20, 5, 1}});
  Edit(id, 2);
  EXPECT_EQ(Value(IDS_ANGLE), -30);
  EXPECT_EQ(BasePoint(), std::make_pair(0.0, 0.0));
  EXPECT_EQ(Mark(IDS_BASE_POINT), zvapi::zvCheckCurrent);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_BASE_POINT));
  // The point given, the hole is stored as a current one under its new number.
  Drv().Move(60, 70);
  Drv().Click(60, 70);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_CREATE));
  Drv().PressButton(zvapi::pbEnter);
  Drv().Click(60, 70);
  host::MacroObject* macro = dynamic_cast<host::MacroObject*>(Model().Find(id));
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->parameters->objectType, 50);
  const HoleRecord r = RecordOf(macro);
  EXPECT_EQ(r.version, 5);
  EXPECT_EQ(r.holeType, 1);
  EXPECT_EQ(r.dr, 10);
  EXPECT_EQ(macro->shown.x, 60);
  EXPECT_EQ(macro->shown.y, 70);
  EXPECT_EQ(macro->shown.angle, -30);
}

// Number 1 with its outline analysed: the depth is the mean length of the outline segments, 20
// without any; with 0x10 the direction is the first outline segment's.
TEST_F(OldHoleTest, TheOutlineGivesTheDepthAndTheDirection) {
  const struct {
    const char* name;
    uint8_t bits;
    std::vector<std::array<double, 5>> segments;
    double depth, angle;
  } rows[] = {
      {"no outline", 0x20, {{0, 0, 10, 0, 3}}, 20, 0},
      {"two segments", 0x20, {{0, 0, 10, 0, 3}, {0, 5, 16, 5, 1}, {0, -5, 30, -5, 1}}, 23, 0},
      {"not analysed", 0x00, {{0, 0, 10, 0, 3}, {0, 5, 16, 5, 1}}, 55, 0},
      {"direction", 0x30, {{0, 0, 10, 0, 3}, {0, 0, 0, 12, 1}}, 12, 90},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int id = Drv().AddMacro(1, Drv().Options().identity,
                                  OldRecord(0, row.bits, {10, 1.5, 1.25, 55}), 100, 50, 0);
    ASSERT_TRUE(Drv().SetAddTarget(id));
    for (const auto& s : row.segments) Drv().AddSegment(s[0], s[1], s[2], s[3], int(s[4]));
    ASSERT_TRUE(Drv().SetAddTarget(0));
    Edit(id, 1);
    EXPECT_NEAR(Value(IDS_L1), row.depth, 1e-6);
    EXPECT_NEAR(Value(IDS_ANGLE), row.angle, 1e-9);
    EXPECT_EQ(Panel()->Caption(), Text(IDS_SIMPLE_HOLE));
    Drv().PressButton(zvapi::pbEsc);
  }
}

// A top view is placed by its circle; its angle is always the record's, taken modulo 360.
TEST_F(OldHoleTest, ATopViewByItsCircle) {
  const int id = Drv().AddMacro(5, Drv().Options().identity, OldRecord(400, 0, {10, 1.5, 1.25}),
                                100, 50, 0);
  ASSERT_TRUE(Drv().SetAddTarget(id));
  Drv().AddCircle(4, 5, 5);
  ASSERT_TRUE(Drv().SetAddTarget(0));
  Edit(id, 5);
  EXPECT_EQ(BasePoint(), std::make_pair(104.0, 55.0));
  EXPECT_NEAR(Value(IDS_ANGLE), 40, 1e-4);
  EXPECT_EQ(Mark(IDS_BASE_POINT), zvapi::zvCheckFixed);
  EXPECT_EQ(Value(IDS_L1), 30);
}

// An older object without a record starts nothing.
TEST_F(OldHoleTest, AnObjectWithoutARecordStartsNothing) {
  const int empty = Drv().AddMacro(6, Drv().Options().identity, {}, 0, 0, 0);
  ASSERT_TRUE(Drv().EditObject(empty));
  Drv().RunCommand(6);
  EXPECT_EQ(Drv().Process(), nullptr);
}

}  // namespace
