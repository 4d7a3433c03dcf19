// zvhost boolean and boundary: the contours the user gets from two closed shapes and around a
// point, measured against hand values, and the lines refused.
#include <string>
#include <vector>

#include "zvhost_run.h"

namespace {

const char* kSquares =
    "drawing\n"
    "add contour 0 0 to 10 0 to 10 10 to 0 10 close\n"
    "add contour 5 5 to 15 5 to 15 15 to 5 15 close\n";

const char* kNested =
    "drawing\n"
    "add rectangle -50 -50 100 100\n"
    "add rectangle -40 -40 80 80\n"
    "add rectangle -20 -20 40 40\n";

// The field of a printed JSON line, as printed ("" when absent).
std::string Field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const size_t at = line.find(key);
  if (at == std::string::npos) return "";
  size_t end = at + key.size();
  int depth = 0;
  for (; end < line.size(); ++end) {
    const char c = line[end];
    if (c == '[' || c == '{') ++depth;
    if (c == ']' || c == '}') {
      if (depth == 0) break;
      --depth;
    }
    if (c == ',' && depth == 0) break;
  }
  return line.substr(at + key.size(), end - at - key.size());
}

struct Case {
  const char* name;
  std::string script;
  // The answer of the boolean or boundary line, then the area, xc and yc the measuring of its
  // contours prints ("" when there are none).
  std::string answer, area, xc, yc;
};

TEST(ZvhostContours, BooleansAndBoundariesMeasured) {
  const Case cases[] = {
      {"union", std::string(kSquares) + "boolean 1 2 union\nmeasure 3\n", R"({"boolean":[3]})",
       "175", "7.5", "7.5"},
      {"intersection", std::string(kSquares) + "boolean 1 2 intersection\nmeasure 3\n",
       R"({"boolean":[3]})", "25", "7.5", "7.5"},
      {"difference", std::string(kSquares) + "boolean 1 2 difference\nmeasure 3\n",
       R"({"boolean":[3]})", "75", "4.166666667", "4.166666667"},
      {"difference_the_other_way", std::string(kSquares) + "boolean 2 1 difference\nmeasure 3\n",
       R"({"boolean":[3]})", "75", "10.83333333", "10.83333333"},
      {"hole", "drawing\nadd rectangle 0 0 30 30\nadd rectangle 10 10 10 10\n"
               "boolean 1 2 difference\nmeasure 3 4\n",
       R"({"boolean":[3,4]})", "800", "15", "15"},
      {"circle_and_square", "drawing\nadd rectangle 0 0 10 10\nadd circle 0 0 5\n"
                            "boolean 1 2 union\nmeasure 3\n",
       R"({"boolean":[3]})", "158.9048623", "", ""},
      {"apart", "drawing\nadd rectangle 0 0 1 1\nadd rectangle 5 5 1 1\n"
                "boolean 1 2 intersection\n",
       R"({"boolean":[]})", "", "", ""},
      {"open_operand", "drawing\nadd contour 0 0 to 10 0 to 10 10\nadd rectangle 5 5 10 10\n"
                       "boolean 1 2 union\n",
       R"({"boolean":[]})", "", "", ""},
      {"between_100_and_80", std::string(kNested) + "boundary -45 0\nmeasure 4 5\n",
       R"({"boundary":[4,5]})", "3600", "0", "0"},
      {"between_80_and_40", std::string(kNested) + "boundary -30 0\nmeasure 4 5\n",
       R"({"boundary":[4,5]})", "4800", "0", "0"},
      {"inside_40", std::string(kNested) + "boundary 5 5\nmeasure 4\n", R"({"boundary":[4]})",
       "1600", "0", "0"},
      {"outside", std::string(kNested) + "boundary -60 0\n", R"({"boundary":null})", "", "", ""},
      {"on_a_curve", std::string(kNested) + "boundary -50 0\n", R"({"boundary":null})", "", "",
       ""},
      {"four_loose_segments",
       "drawing\nadd segment 0 0 40 0\nadd segment 40 0 40 20\nadd segment 40 20 0 20\n"
       "add segment 0 20 0 0\nboundary 10 10\nmeasure 5\n",
       R"({"boundary":[5]})", "800", "20", "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZvhostResult r = RunZvhost(c.script);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string answer, measured;
    for (const std::string& line : r.lines) {
      if (line.rfind("{\"boolean\"", 0) == 0 || line.rfind("{\"boundary\"", 0) == 0) answer = line;
      if (line.rfind("{\"measure\"", 0) == 0) measured = line;
    }
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(Field(measured, "area"), c.area);
    if (!std::string(c.xc).empty()) {
      EXPECT_EQ(Field(measured, "xc"), c.xc);
      EXPECT_EQ(Field(measured, "yc"), c.yc);
    }
  }
}

TEST(ZvhostContours, ResultsAreContoursStartedAtTheirLeastJoint) {
  const ZvhostResult r = RunZvhost(std::string(kSquares) + "boolean 1 2 difference\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 7u);
  const std::string& made = r.lines[6];
  EXPECT_EQ(Field(made, "type"), "\"contour\"");
  EXPECT_EQ(Field(made, "closed"), "true");
  EXPECT_EQ(Field(made, "area"), "75");
  // The L of six segments, counter-clockwise from (0, 0).
  EXPECT_NE(made.find(R"("parts":[{"kind":"segment","x1":0,"y1":0,"x2":10,"y2":0},)"
                      R"({"kind":"segment","x1":10,"y1":0,"x2":10,"y2":5},)"
                      R"({"kind":"segment","x1":10,"y1":5,"x2":5,"y2":5},)"
                      R"({"kind":"segment","x1":5,"y1":5,"x2":5,"y2":10},)"
                      R"({"kind":"segment","x1":5,"y1":10,"x2":0,"y2":10},)"
                      R"({"kind":"segment","x1":0,"y1":10,"x2":0,"y2":0}])"),
            std::string::npos)
      << made;
}

TEST(ZvhostContours, BoundaryAsHatchComesLastOnItsContours) {
  const ZvhostResult r = RunZvhost(std::string(kNested) + "boundary -30 0 hatch\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GE(r.lines.size(), 5u);
  EXPECT_EQ(r.lines[4], R"({"boundary":[4,5,6]})");
  const std::string& hatch = r.lines.back();
  EXPECT_EQ(Field(hatch, "type"), "\"hatch\"");
  EXPECT_EQ(Field(hatch, "x"), "-30");
  EXPECT_EQ(Field(hatch, "boundaries"), "[4,5]");
  EXPECT_EQ(Field(hatch, "area"), "4800");
}

TEST(ZvhostContours, MalformedLinesAreRefused) {
  const ZvhostBadCase cases[] = {
      {std::string(kSquares) + "boolean 1 2 xor\n", "union, intersection or difference",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})"}},
      {std::string(kSquares) + "boolean 1 union\n", "two ids and an operation",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})"}},
      {std::string(kSquares) + "boolean 1 9 union\n", "unknown object",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})"}},
      {std::string(kSquares) + "boundary 1\n", "a point and [hatch]",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})"}},
      {std::string(kSquares) + "boundary 1 2 hatches\n", "a point and [hatch]",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})"}},
      {"boundary 1 2\n", "no active drawing", {}},
  };
  for (const ZvhostBadCase& c : cases) ExpectRefused(c);
}

}  // namespace
