// zvhost shapes: ellipses, contours, rectangles, polygons, NURBS, hatches and fills as the user
// draws them, their dump lines, refusals, and the measuring of profiles against hand values.
#include <string>
#include <vector>

#include "zvhost_run.h"

namespace {

// The measure line of a region: ids, result, area, centroid, Jx, Jy, mass (10 digits).
std::string Measured(const std::string& ids, bool result, const std::string& rest) {
  // The ids and the remaining fields go in as raw JSON text, so rest needs neither a leading comma
  // nor a closing brace. Measured("1,2", false, ...) starts with {"measure":[1,2],"result":false,
  // and then continues with rest. The parentheses around the conditional are required, because +
  // binds tighter than ?:.
  return R"({"measure":[)" + ids + R"(],"result":)" + (result ? "true" : "false") + "," + rest +
         "}";
}

// A web 20 wide and 80 high under a flange 100 wide and 20 high, in mm: 1600 + 2000 = 3600 mm2.
// The centroid height is (1600 * 40 + 2000 * 90) / 3600 = 67.78. The text ends in a newline so
// that a measure command can follow directly.
const char* kTSection =
    "add contour 0 0 to 20 0 to 20 80 to 60 80 to 60 100 to -40 100 to -40 80 to 0 80 close\n";

// Moments are taken about the centroid of the region, not the origin. For the 60 by 40 rectangle
// jx is 60 * 40^3 / 12 = 320000 mm4, or 32 cm4, and the mass is 24 cm2 * 100 cm * 7.856 g =
// 18.8544 kg. The cm option scales area, centroid and moments but leaves the mass alone. An inner
// closed curve is subtracted: circles of radius 50 and 40 leave 900 pi mm2, or 28.27 cm2.
TEST(ZvhostShapes, ProfilesMeasuredAgainstHandValues) {
  // Steel (7.856 g/cm3), one metre long unless given; figures in cm unless mm.
  const ZvhostCase cases[] = {
      {"drawing\nadd rectangle -30 -20 60 40\nmeasure 1 cm\nmeasure 1\n",
       {R"({"doc":1})", R"({"object":1})",
        Measured("1", true, R"("area":24,"xc":0,"yc":0,"jx":32,"jy":72,"mass":18.8544)"),
        Measured("1", true,
                 R"("area":2400,"xc":0,"yc":0,"jx":320000,"jy":720000,"mass":18.8544)")}},
      {"drawing\nadd rectangle -30 -20 60 40\nmeasure 1 cm density 7.856 length 250\n",
       {R"({"doc":1})", R"({"object":1})",
        Measured("1", true, R"("area":24,"xc":0,"yc":0,"jx":32,"jy":72,"mass":47.136)")}},
      {"drawing\nadd circle 0 0 50\nmeasure 1 cm\n",
       {R"({"doc":1})", R"({"object":1})",
        Measured(
            "1", true,
            R"("area":78.53981634,"xc":0,"yc":0,"jx":490.8738521,"jy":490.8738521,"mass":61.70087972)")}},
      {"drawing\nadd circle 0 0 50\nadd circle 0 0 40\nmeasure 1 2 cm\n",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})",
        Measured(
            "1,2", true,
            R"("area":28.27433388,"xc":0,"yc":0,"jx":289.8119223,"jy":289.8119223,"mass":22.2123167)")}},
      {"drawing\nadd rectangle -50 -30 100 60\nadd rectangle -40 -20 80 40\nmeasure 1 2 cm\n",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})",
        Measured("1,2", true,
                 R"("area":28,"xc":0,"yc":0,"jx":137.3333333,"jy":329.3333333,"mass":21.9968)")}},
      {std::string("drawing\n") + kTSection + "measure 1 cm\n",
       {R"({"doc":1})", R"({"object":1})",
        Measured("1", true,
                 R"("area":36,"xc":1,"yc":6.777777778,"jx":314.2222222,"jy":172,"mass":28.2816)")}},
      // The T as loose segments, in any order and direction.
      {"drawing\nadd segment 20 0 0 0\nadd segment 20 0 20 80\nadd segment 60 80 20 80\n"
       "add segment 60 80 60 100\nadd segment -40 100 60 100\nadd segment -40 100 -40 80\n"
       "add segment -40 80 0 80\nadd segment 0 80 0 0\nmeasure 1 2 3 4 5 6 7 8\n",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})", R"({"object":3})", R"({"object":4})",
        R"({"object":5})", R"({"object":6})", R"({"object":7})", R"({"object":8})",
        Measured(
            "1,2,3,4,5,6,7,8", true,
            R"("area":3600,"xc":10,"yc":67.77777778,"jx":3142222.222,"jy":1720000,"mass":28.2816)")}},
      // Open, crossing itself, or a point alone: no region, all zero.
      {"drawing\nadd segment 0 0 10 0\nadd segment 10 0 10 10\nmeasure 1 2\n",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})",
        Measured("1,2", false, R"("area":0,"xc":0,"yc":0,"jx":0,"jy":0,"mass":0)")}},
      {"drawing\nadd contour 0 0 to 10 10 to 10 0 to 0 10 close\nmeasure 1\n",
       {R"({"doc":1})", R"({"object":1})",
        Measured("1", false, R"("area":0,"xc":0,"yc":0,"jx":0,"jy":0,"mass":0)")}},
      {"drawing\nadd point 0 0\nmeasure 1\n",
       {R"({"doc":1})", R"({"object":1})",
        Measured("1", false, R"("area":0,"xc":0,"yc":0,"jx":0,"jy":0,"mass":0)")}},
  };
  // The rows without a region belong here too: measure still prints its line, with result false
  // and zero figures, instead of refusing the command.
  for (const ZvhostCase& c : cases) ExpectPrinted(c);
}

// The boxes follow the turned shape. At 90 degrees the rectangle's width of 10 runs up and its
// height of 5 runs left, giving [-5,0,0,10]; the ellipse's half-axis of 6 runs along y, giving 2 -
// 6 = -4 to 2 + 6 = 8.
TEST(ZvhostShapes, ShapesDumpedWithTheirFields) {
  // The NURBS box fits the curve, not its control points: with weights 1 2 1 the top is 1 / 1.5 =
  // 0.667, below the middle point at 1. Closing the first contour adds a fourth part back to its
  // start, and its area is 100 for the square plus 39.27 for the half disc. The open contour has
  // no area field. Numbers are compared as text, so even the rounding tail of the polygon's box is
  // part of the expectation.
  ExpectPrinted(
      {"drawing\nadd ellipse 1 2 6 4 angle 90 style 2\nadd rectangle 0 0 10 5 angle 90\n"
       "add polygon 0 0 10 4 outer\nadd nurbs 2 0 0 1 1 2 0 weights 1 2 1\n"
       "add contour 0 0 to 10 0 arc 10 5 10 10 to 0 10 close\nadd contour 0 0 arc 5 0 10 0 "
       "cw\ndump\n",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})", R"({"object":3})", R"({"object":4})",
        R"({"object":5})", R"({"object":6})",
        R"({"id":1,"type":"ellipse","view":0,"layer":0,"style":2,"xc":1,"yc":2,"a":6,"b":4,"angle":90,"box":[-3,-4,5,8]})",
        R"({"id":2,"type":"rectangle","view":0,"layer":0,"style":1,"x":0,"y":0,"width":10,"height":5,"angle":90,"box":[-5,0,0,10]})",
        R"({"id":3,"type":"polygon","view":0,"layer":0,"style":1,"xc":0,"yc":0,"radius":10,"count":4,"angle":0,"inscribed":false,"box":[-10.000000000000002,-10.000000000000002,10,10]})",
        R"({"id":4,"type":"nurbs","view":0,"layer":0,"style":1,"degree":2,"points":[0,0,1,1,2,0],"weights":[1,2,1],"knots":[],"closed":false,"box":[0,0,2,0.66666666666666663]})",
        R"({"id":5,"type":"contour","view":0,"layer":0,"style":1,"parts":[{"kind":"segment","x1":0,"y1":0,"x2":10,"y2":0},{"kind":"arc","xc":10,"yc":5,"radius":5,"angle1":270,"angle2":90,"clockwise":false},{"kind":"segment","x1":10,"y1":10,"x2":0,"y2":10},{"kind":"segment","x1":0,"y1":10,"x2":0,"y2":0}],"closed":true,"area":139.26990816987242,"box":[0,0,15,10]})",
        R"({"id":6,"type":"contour","view":0,"layer":0,"style":1,"parts":[{"kind":"arc","xc":5,"yc":0,"radius":5,"angle1":180,"angle2":0,"clockwise":true}],"closed":false,"box":[0,0,10,5]})"}});
}

// Each row ends with the lines printed before the refusal, so a refused shape must not leave an
// object line behind. The arc row fails on geometry: its start lies 5 from the centre (5, 0), but
// its end (10, 1) lies about 5.1 away.
TEST(ZvhostShapes, ShapesTheHostCannotDrawAreMalformedLines) {
  const ZvhostBadCase cases[] = {
      {"drawing\nadd rectangle 0 0 0 5\n", "refuses the shape", {R"({"doc":1})"}},
      {"drawing\nadd polygon 0 0 10 2\n", "refuses the shape", {R"({"doc":1})"}},
      {"drawing\nadd polygon 0 0 10 10001\n", "refuses the shape", {R"({"doc":1})"}},
      {"drawing\nadd ellipse 0 0 6 0\n", "refuses the shape", {R"({"doc":1})"}},
      {"drawing\nadd nurbs 10 0 0 1 1\n", "refuses the shape", {R"({"doc":1})"}},
      {"drawing\nadd nurbs 2 0 0 1 1 2\n", "in pairs", {R"({"doc":1})"}},
      {"drawing\nadd contour 0 0 to 0 0\n", "refuses the shape", {R"({"doc":1})"}},
      {"drawing\nadd contour 0 0 arc 5 0 10 1\n", "not on its circle", {R"({"doc":1})"}},
      {"drawing\nadd contour 0 0 to 1 0 wiggle\n", "unexpected 'wiggle'", {R"({"doc":1})"}},
      {"drawing\nadd segment 0 0 1 0\nadd hatch 1 7\n",
       "no curve",
       {R"({"doc":1})", R"({"object":1})"}},
      {"drawing\nadd point 0 0\nadd fill 1\n", "no curve", {R"({"doc":1})", R"({"object":1})"}},
      {"drawing\nadd rectangle 0 0 1 1\nadd hatch 1 type 2\n",
       "0 or 1",
       {R"({"doc":1})", R"({"object":1})"}},
      {"drawing\nadd rectangle 0 0 1 1\nmeasure 1 2\n",
       "unknown object",
       {R"({"doc":1})", R"({"object":1})"}},
  };
  for (const ZvhostBadCase& c : cases) ExpectRefused(c);
}

TEST(ZvhostShapes, HatchesAndFillsCoverTheirRegion) {
  // A fill on a box with a hole, a hatch on an open contour (kept, but not taken into the
  // drawing), and the boundaries still there as objects of their own.
  const std::string svg = "/tmp/zvhost-shapes-" + std::to_string(::getpid()) + ".svg";
  // Ids follow the order of the add commands: boxes 1 and 2, fill 3, hatch 4, open contour 5 and
  // its hatch 6. The boundary numbers in the script rely on that order.
  const ZvhostResult r = RunZvhost(
      "drawing\nadd rectangle 0 0 100 60\nadd rectangle 10 10 80 40\n"
      "add fill 1 2 color 255\nadd hatch 1 2 angle 0 step 10 at 5 5\n"
      "add contour 0 0 to 10 0 to 10 10\nadd hatch 5\ndump\nsvg \"" +
      svg + "\"\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // One document line, six object lines and six dump lines make 13; svg prints nothing. The check
  // must stop the test on failure, since indexes up to 12 are read below.
  ASSERT_EQ(r.lines.size(), 13u);
  // The dump starts at index 7, so index 9 holds object 3. Its area is 100 * 60 - 80 * 40 = 2800,
  // the outer box less the hole.
  EXPECT_EQ(
      r.lines[9],
      R"({"id":3,"type":"fill","view":0,"layer":0,"style":1,"x":50,"y":30,"color":255,"params":[100,100],"boundaries":[1,2],"area":2800,"box":[0,0,100,60]})");
  EXPECT_EQ(
      r.lines[10],
      R"({"id":4,"type":"hatch","view":0,"layer":0,"style":1,"x":5,"y":5,"hstyle":0,"angle":0,"step":10,"width":0,"color":0,"hatchType":true,"boundaries":[1,2],"area":2800,"box":[0,0,100,60]})");
  // The hatch on the open contour still gets an id and a dump line; only its updated flag tells it
  // apart as not taken in.
  EXPECT_NE(r.lines[12].find(R"("type":"hatch")"), std::string::npos);
  EXPECT_NE(r.lines[12].find(R"("updated":false)"), std::string::npos);
  // The picture is read into memory before the file is removed, so the checks below leave nothing
  // behind even when they fail.
  std::ifstream in(svg);
  const std::string picture((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(svg);
  // The fill in red, its hole left by the even-odd rule.
  EXPECT_NE(picture.find(R"(fill="#ff0000" fill-rule="evenodd")"), std::string::npos);
  // Hatch lines at y 5 (two pieces beside the hole), 15 .. 45 and 55, clipped to the region (the
  // picture's y grows downwards).
  EXPECT_NE(picture.find(R"(d="M 0 -5 L 100 -5")"), std::string::npos);
  // The hole spans x 10 to 90 and y 10 to 50, so the line at y 15 is cut into 0 to 10 and 90 to
  // 100, while the one at y 5 runs the full width beneath it.
  EXPECT_NE(picture.find(R"(d="M 0 -15 L 10 -15")"), std::string::npos);
  EXPECT_NE(picture.find(R"(d="M 90 -15 L 100 -15")"), std::string::npos);
  // The middle piece must be absent; finding it would mean the hatch ran across the hole.
  EXPECT_EQ(picture.find(R"(d="M 10 -15 L 90 -15")"), std::string::npos);
}

}  // namespace

TEST(ZvhostShapes, LineDimensionsShowTheirPrefixAndValue) {
  ExpectPrinted(
      {"drawing\nadd dimension 9 0 0 30 -40 41 \"Ymax = \" at 60 20 orientation 2 value 67.777 "
       "arrow 1\nadd dimension 9 0 0 30 -40 at 60 20\ndump\n",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})",
        R"({"id":1,"type":"dimension","view":0,"layer":0,"style":1,"code":9,"x1":0,"y1":0,"x2":30,"y2":-40,"texts":{"41":"Ymax = "},"string":"","x3":60,"y3":20,"orientation":2,"value":67.777,"automatic":false,"params":[0,1,1],"arrow":1,"shown":"Ymax = 67.78","assoc":[null,null],"box":[0,-40,60,0]})",
        // Along its points and measured: 50.
        R"({"id":2,"type":"dimension","view":0,"layer":0,"style":1,"code":9,"x1":0,"y1":0,"x2":30,"y2":-40,"texts":{"41":""},"string":"","x3":60,"y3":20,"orientation":0,"value":0,"automatic":true,"params":[0,1,1],"arrow":2,"shown":"50","assoc":[null,null],"box":[0,-40,78,36]})"}});
  // Orientation and arrow are tried just outside their range of 0 to 2, one above it with 3 and
  // one below it with -1.
  const ZvhostBadCase cases[] = {
      {"drawing\nadd dimension 10 0 0 1 1 at 2 2\n", "only a line dimension", {R"({"doc":1})"}},
      {"drawing\nadd dimension 9 0 0 1 1 orientation 3\n", "0, 1 or 2", {R"({"doc":1})"}},
      {"drawing\nadd dimension 9 0 0 1 1 arrow -1\n", "0, 1 or 2", {R"({"doc":1})"}},
      {"drawing\nadd dimension 9 0 0 1 1 value nan\n", "", {R"({"doc":1})"}},
  };
  for (const ZvhostBadCase& c : cases) ExpectRefused(c);
}
