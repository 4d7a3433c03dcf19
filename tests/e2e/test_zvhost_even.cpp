// The evening command (37) as a person runs it with zvhost: two objects picked with the cursor,
// the candidate highlighted under it, the pair trimmed or extended, and the session's start, its
// messages and its end.
#include <cmath>
#include <string>
#include <vector>

#include "zvhost_run.h"

namespace {

// A number field of a printed line; NaN when it has none.
double Num(const std::string& line, const std::string& key) {
  const size_t at = line.find('"' + key + "\":");
  if (at == std::string::npos) return NAN;
  return std::stod(line.substr(at + key.size() + 3));
}

// The dump line of object ID among the lines printed.
std::string DumpOf(const std::vector<std::string>& lines, int id) {
  std::string found;
  const std::string head = "{\"id\":" + std::to_string(id) + ",";
  for (const std::string& line : lines)
    if (line.rfind(head, 0) == 0) found = line;
  return found;
}

// What the dump shows of an object: a segment's ends, an arc's two angles.
std::vector<double> Shape(const std::string& line) {
  if (line.find(R"("type":"segment")") != std::string::npos)
    return {Num(line, "x1"), Num(line, "y1"), Num(line, "x2"), Num(line, "y2")};
  return {Num(line, "angle1"), Num(line, "angle2")};
}

bool Printed(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

TEST(EvenZvhost, PairsAreEvenedAsThePersonPicksThem) {
  // Object 1 is picked at A; the cursor moves over object 2 at B, then clicks there.
  struct Row {
    const char* name;
    const char* drawing;
    double ax, ay, bx, by;
    bool offered;  // object 2 is highlighted as the candidate
    std::vector<double> first, second;
  };
  const Row rows[] = {
      {"crossing segments",
       "add segment 0 0 10 0\nadd segment 5 -5 5 5",
       2,
       0,
       5,
       3,
       true,
       {0, 0, 5, 0},
       {5, 0, 5, 5}},
      {"a segment across an arc",
       "add segment -10 3 10 3\nadd arc 0 0 5 0 180",
       -6,
       3,
       0,
       5,
       true,
       {-10, 3, -4, 3},
       {0, 143.130102}},
      {"the arc picked first",
       "add arc 0 0 5 0 90\nadd segment -10 3 -6 3",
       3,
       4,
       -7,
       3,
       true,
       {0, 143.130102},
       {-10, 3, -4, 3}},
      {"two arcs crossing twice",
       "add arc 0 0 5 270 90\nadd arc 6 0 5 90 270",
       4,
       3,
       1,
       0,
       true,
       {270, 53.130102},
       {126.869898, 270}},
      // A closed object never changes.
      {"a segment cut at a circle",
       "add segment -10 0 10 0\nadd circle 0 0 5",
       8,
       0,
       0,
       5,
       true,
       {5, 0, 10, 0},
       {}},
      {"a segment extended to a rectangle",
       "add segment 0 0 5 0\nadd rectangle 10 -5 10 10",
       2,
       0,
       10,
       0,
       true,
       {0, 0, 10, 0},
       {}},
      {"parallel segments: no candidate, nothing moves",
       "add segment 0 0 10 0\nadd segment 0 2 10 2",
       2,
       0,
       5,
       2,
       false,
       {0, 0, 10, 0},
       {0, 2, 10, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto xy = [](double x, double y) { return std::to_string(x) + " " + std::to_string(y); };
    const ZvhostResult r = RunZvhost(std::string("drawing\n") + row.drawing + "\nrun 37\nclick " +
                                     xy(row.ax, row.ay) + "\nmove " + xy(row.bx, row.by) +
                                     "\nhighlighted\nclick " + xy(row.bx, row.by) + "\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(
        Printed(r.lines, row.offered ? R"({"highlighted":[1,2]})" : R"({"highlighted":[1]})"));
    for (const auto& [id, want] : {std::pair{1, row.first}, std::pair{2, row.second}}) {
      if (want.empty()) continue;
      const std::vector<double> got = Shape(DumpOf(r.lines, id));
      ASSERT_EQ(got.size(), want.size()) << id;
      for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << id << " " << i;
    }
  }
}

TEST(EvenZvhost, ASessionFromStartToStop) {
  const ZvhostResult r = RunZvhost(
      "drawing\n"
      "add segment 0 0 10 0\nadd segment 5 -5 5 5\n"
      "add arc 20 0 5 0 270\nadd arc 30 0 5 270 90\n"
      "framestate 35714 1\nsnap 1 1\nlasterror -4\n"
      "run 37\nprocess\npanel\nsnap 1\nstate 37\n"
      // Hover before and after the first pick; a click on nothing clears every highlight.
      "move 2 0\nhighlighted\nclick 2 0\nmove 2 0\nhighlighted\nmove 5 3\nhighlighted\n"
      "click 50 50\nhighlighted\nprocess\n"
      // The first object stays picked: the second pick evens the pair, constraint included.
      "journal none\nclick 5 3\njournal change parametrize\nprocess\n"
      // Arcs whose run leaves no arc: offered, but the real run applies nothing and says why.
      "click 18.289899 -4.698463\nmove 35 0\nhighlighted\njournal none\nclick 35 0\n"
      "journal message\ndump\n"
      "button 8\njournal help\nlasterror 5\nstop\nlasterror\nhighlighted\nsnap 1\nstate 37\n"
      "process\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string>& out = r.lines;
  auto has = [&](const std::string& line) { return Printed(out, line); };
  auto hasPart = [&](const std::string& part) {
    for (const std::string& l : out)
      if (l.find(part) != std::string::npos) return true;
    return false;
  };
  // The start: first prompt, its cursor, one tab without controls, snapping off, 37 checked.
  EXPECT_TRUE(hasPart(R"("cursor":65532,"prompt":"Select the first object")"));
  EXPECT_TRUE(
      hasPart(R"("tabs":[{"caption":"","visible":false,"default":true,"controls":[]},)"
              R"({"caption":"Trim or Extend to Intersection","visible":true,"controls":[]}])"));
  EXPECT_TRUE(has(R"({"doc":1,"snap":false})"));
  EXPECT_TRUE(has(R"({"command":37,"enable":true,"checked":1,"reason":""})"));
  // Hover and clicks on nothing.
  std::vector<std::string> highlights;
  for (const std::string& l : out)
    if (l.rfind(R"({"highlighted":)", 0) == 0) highlights.push_back(l);
  ASSERT_EQ(highlights.size(), 6u);
  EXPECT_EQ(highlights[0], R"({"highlighted":[1]})");    // the object to pick under the cursor
  EXPECT_EQ(highlights[1], R"({"highlighted":[1]})");    // picked, and never its own candidate
  EXPECT_EQ(highlights[2], R"({"highlighted":[1,2]})");  // a valid candidate
  EXPECT_EQ(highlights[3], R"({"highlighted":[]})");     // a click on nothing
  EXPECT_TRUE(hasPart(R"("prompt":"Select the second object")"));
  // One bracket around the pair, the constraint with its settings.
  EXPECT_TRUE(has(R"({"kind":"change","doc":1,"open":true})"));
  EXPECT_TRUE(has(R"({"kind":"parametrize","doc":1,"objects":[1,2],)"
                  R"("settings":[false,false,false,false,0.1,true]})"));
  const std::string seg1 = DumpOf(out, 1), seg2 = DumpOf(out, 2);
  EXPECT_EQ(Num(seg1, "x2"), 5);
  EXPECT_EQ(Num(seg2, "y1"), 0);
  // The arcs: offered, then the warning; nothing changed or left pending.
  EXPECT_EQ(highlights[4], R"({"highlighted":[3,4]})");
  EXPECT_TRUE(hasPart(R"({"kind":"message","type":48,)"));
  EXPECT_TRUE(hasPart(
      R"("text":"The objects do not intersect and cannot be trimmed or extended to each other.")"));
  const std::string arc3 = DumpOf(out, 3), arc4 = DumpOf(out, 4);
  EXPECT_NEAR(Num(arc3, "angle2"), 270, 1e-9);
  EXPECT_NEAR(Num(arc4, "angle1"), 270, 1e-9);
  EXPECT_EQ(arc3.find("pending"), std::string::npos);
  EXPECT_EQ(arc4.find("pending"), std::string::npos);
  // Help, then the end: no highlight, snapping back, the last error -4 cleared but 5 kept.
  EXPECT_TRUE(has(R"({"kind":"help","library":"APP_ZelLib","topic":37})"));
  std::vector<std::string> errors;
  for (const std::string& l : out)
    if (l.rfind(R"({"lasterror":)", 0) == 0) errors.push_back(l);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[2], R"({"lasterror":5})");
  EXPECT_EQ(highlights[5], R"({"highlighted":[]})");
  EXPECT_EQ(out[out.size() - 3], R"({"doc":1,"snap":true})");
  EXPECT_EQ(out[out.size() - 2], R"({"command":37,"enable":true,"checked":0,"reason":""})");
  EXPECT_EQ(out.back(), R"({"process":0})");
}

TEST(EvenZvhost, ALastErrorOfTheRunIsClearedAtTheEnd) {
  const ZvhostResult r =
      RunZvhost("drawing\nadd segment 0 0 10 0\nrun 37\nlasterror -4\nstop\nlasterror\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.lines.back(), R"({"lasterror":0})");
}

}  // namespace
