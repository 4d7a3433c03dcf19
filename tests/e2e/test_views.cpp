// Commands that make, move or mark drawing objects give the same result, read in the view's own
// coordinates, in an offset, scaled or turned view as in the identity view.
#include <string>
#include <vector>

#include "zvhost_run.h"

namespace {

// ---- scripts as the user runs them ----------------------------------------------------------

TEST(ZvhostViews, APointOrALineTurnsMirrorsAndAlignsAboutItsOwnPoint) {
  struct Case {
    std::string actions;
    double x, y;
  };
  const std::string point = "add point 5 7\nselect 1\n";
  const std::string line = "add line 3 4 30\nselect 1\n";
  const Case cases[] = {
      // A point turned or mirrored about itself stays where it is.
      {point + "run 59\n", 5, 7},
      {point + "run 66\n", 5, 7},
      {point + "run 64\n", 5, 7},
      // Aligned by its centre, it goes to the picked point; by its left edge, the edge of the
      // square of 0.001 on the sheet around it does (0.0005 in this view of scale 2).
      {point + "queue click 20 30\nrun 75\n", 20, 30},
      {point + "queue click 20 30\nrun 69\n", 20.0005, 7},
      // A line through (3, 4) turned half round still passes through (3, 4).
      {line + "run 61\n", 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions);
    const ZvhostResult r = RunZvhost("drawing\nadd view 100 50 2\n" + c.actions + "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.lines.empty());
    const std::string& dumped = r.lines.back();
    EXPECT_NEAR(std::stod(JsonField(dumped, "x")), c.x, 1e-9) << dumped;
    EXPECT_NEAR(std::stod(JsonField(dumped, "y")), c.y, 1e-9) << dumped;
  }
}

TEST(ZvhostViews, ATopViewHolesMarkerMatchesItsCircleInAScaledView) {
  // The marker's semi-axes are the circle's radius in the view, whatever its scale.
  for (const char* scale : {"2", "0.5"}) {
    SCOPED_TRACE(scale);
    const ZvhostResult r = RunZvhost(std::string("drawing\nadd view 0 0 ") + scale +
                                     "\nrun 49\nlistcmd 5153 5158\nclick 10 10\nclick 20 10\n"
                                     "stop\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string circle, marker;
    for (const std::string& line : r.lines) {
      if (JsonField(line, "type") == "\"circle\"") circle = line;
      if (JsonField(line, "type") == "\"centremarker\"") marker = line;
    }
    ASSERT_FALSE(circle.empty());
    ASSERT_FALSE(marker.empty());
    EXPECT_EQ(JsonField(circle, "radius"), "5");
    for (const char* axis : {"xplus", "xminus", "yplus", "yminus"})
      EXPECT_EQ(JsonField(marker, axis), "5") << axis;
    EXPECT_EQ(JsonField(marker, "box"), JsonField(circle, "box"));
  }
}

}  // namespace
