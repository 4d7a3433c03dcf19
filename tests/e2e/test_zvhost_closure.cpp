// Closure checks (commands 41, 42, 43) through zvhost: drawings and the marks they get, the
// messages, the question and its answers, and the marks removed without a group.
#include <string>
#include <vector>

#include "zvhost_run.h"

namespace {

std::string Mark(int id, double x, double y) {
  auto num = [](double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  return R"({"id":)" + std::to_string(id) + R"(,"type":"point","view":0,"layer":0,"style":6,"x":)" +
         num(x) + R"(,"y":)" + num(y) + R"(,"box":[)" + num(x) + "," + num(y) + "," + num(x) + "," +
         num(y) + "]}";
}

// Runs a drawing, answers the question with yes, runs the command and keeps the point lines of
// the dump (the marks, style 6) and whether a warning or the question came.
struct ClosureCase {
  const char* name;
  std::string drawing;
  int command;
  std::vector<std::string> marks;
  int warning;  // 0: the question is asked
};

std::vector<std::string> PointLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.find(R"("type":"point","view":0,"layer":0,"style":6)") != std::string::npos)
      out.push_back(l);
  return out;
}

TEST(ZvhostClosure, DrawingsAndTheirMarks) {
  const ClosureCase cases[] = {
      {"lone_segment", "add segment 0 0 10 0\n", 41, {Mark(2, 0, 0), Mark(3, 10, 0)}, 0},
      {"chain",
       "add segment 0 0 10 0\nadd segment 10 0 10 10\n",
       41,
       {Mark(3, 0, 0), Mark(4, 10, 10)},
       0},
      {"t_junction",
       "add segment 0 0 10 0\nadd segment 10 0 20 0\nadd segment 10 0 10 10\n",
       41,
       {Mark(4, 0, 0), Mark(5, 10, 0), Mark(6, 20, 0), Mark(7, 10, 10)},
       0},
      {"four_at_one_point",
       "add segment 0 0 10 0\nadd segment 0 0 -10 0\nadd segment 0 0 0 10\nadd segment 0 0 0 -10\n",
       41,
       {Mark(5, 0, 0), Mark(6, 10, 0), Mark(7, -10, 0), Mark(8, 0, 10), Mark(9, 0, -10)},
       0},
      {"open_contour",
       "add contour 0 0 to 10 0 to 10 10\n",
       41,
       {Mark(2, 0, 0), Mark(3, 10, 10)},
       0},
      {"closed_contour", "add contour 0 0 to 10 0 to 10 10 close\n", 41, {}, 585},
      {"only_closed_curves",
       "add circle 0 0 5\nadd ellipse 20 0 6 4\nadd rectangle 40 0 5 5\nadd polygon 60 0 5 6\n",
       41,
       {},
       585},
      {"only_points", "add point 0 0\n", 41, {}, 583},
      {"only_texts", "add text 0 0 \"note\"\n", 41, {}, 583},
      // Half a thousandth is far beyond the host's coincidence and within what a tolerance of
      // the library's own would close: the square is open at its last corner.
      {"square_short_by_half_a_thousandth",
       "add segment 0 0 10 0\nadd segment 10 0 10 10\nadd segment 10 10 0 10\n"
       "add segment 0 10 0 0.0005\n",
       41,
       {Mark(5, 0, 0), Mark(6, 0, 0.0005)},
       0},
      {"open_polyline", "add polyline 0 0 10 0 10 10\n", 41, {Mark(2, 0, 0), Mark(3, 10, 10)}, 0},
      {"polyline_ends_coinciding", "add polyline 0 0 10 0 10 10 0 0\n", 41, {}, 585},
      {"closed_polyline", "add polyline 0 0 10 0 10 10 closed\n", 41, {}, 585},
      // A polyline's end meeting a segment's: the other two ends only.
      {"polyline_and_segment",
       "add polyline 0 0 10 0 10 10\nadd segment 10 10 20 10\n",
       41,
       {Mark(3, 0, 0), Mark(4, 20, 10)},
       0},
      // 43: a thin part of a base-style contour drops out, its neighbours' ends at its joints.
      {"base_style",
       "add contour 0 0 to 10 0 to 10 10 to 0 10 close\nadd segment 20 0 30 0 style 2\n",
       43,
       {},
       585},
      {"no_base_style", "add segment 0 0 10 0 style 2\n", 43, {}, 583},
  };
  for (const ClosureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ZvhostResult r =
        RunZvhost("drawing\n" + c.drawing + "answer 6\nrun " + std::to_string(c.command) +
                  "\njournal message dialog\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(PointLines(r.lines), c.marks);
    const std::string all = [&] {
      std::string s;
      for (const auto& l : r.lines) s += l + "\n";
      return s;
    }();
    if (c.warning) {
      EXPECT_NE(all.find(R"("kind":"message")"), std::string::npos) << all;
      EXPECT_EQ(all.find(R"("kind":"dialog")"), std::string::npos) << all;
    } else {
      EXPECT_NE(all.find(R"("kind":"dialog","type":32,"buttons":4,"modal":true)"),
                std::string::npos)
          << all;
    }
  }
}

TEST(ZvhostClosure, EllipticArcs) {
  // An open elliptic arc has its two ends marked; a whole one is closed; one meeting a segment at
  // its end shares no mark there.
  struct Case {
    const char* drawing;
    size_t marks;
  };
  const Case cases[] = {
      {"add ellipsearc 0 0 10 5 0 180\n", 2},
      {"add ellipsearc 0 0 10 5 0 360\n", 0},
      {"add ellipsearc 0 0 10 5 0 180\nadd segment 10 0 20 0\nadd segment -10 0 -20 0\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawing);
    const ZvhostResult r =
        RunZvhost(std::string("drawing\n") + c.drawing + "answer 6\nrun 41\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(PointLines(r.lines).size(), c.marks);
  }
}

TEST(ZvhostClosure, AnswersKeepOrRemoveTheMarks) {
  // With and without a group to hold them, "no" leaves the drawing as it was and "yes" leaves
  // plain points in no group.
  for (const char* fault : {"", "fail GetDrawingGroups\n", "fail NewGroup\n"}) {
    SCOPED_TRACE(fault);
    const std::string drawing = "drawing\nadd segment 0 0 10 0\n";
    const ZvhostResult no = RunZvhost(drawing + fault + "answer 7\nrun 41\ndump\n");
    ASSERT_EQ(no.status, 0) << no.err;
    EXPECT_TRUE(PointLines(no.lines).empty());
    const ZvhostResult yes = RunZvhost(drawing + fault + "answer 6\nrun 41\ndump\n");
    ASSERT_EQ(yes.status, 0) << yes.err;
    EXPECT_EQ(PointLines(yes.lines), (std::vector<std::string>{Mark(2, 0, 0), Mark(3, 10, 0)}));
  }
}

TEST(ZvhostClosure, NoDrawingIsAWarning) {
  for (const char* command : {"41", "42", "43"})
    ExpectPrinted(
        {std::string("answer 6\nrun ") + command + "\njournal message\n",
         {R"({"run":)" + std::string(command) +
              R"(,"enabled":false,"reason":"The command is not available:\nNo drawing or fragment is active."})",
          R"({"kind":"message","type":48,"buttons":0,"modal":false,"caption":"Zellib","text":"No drawing or fragment is active.","answer":6})"}});
}

TEST(ZvhostClosure, TheSelectionAloneThenEveryCurveAgain) {
  // 42 on two of three lone segments, then 41 on all three: the mode is back to the view.
  const ZvhostResult r = RunZvhost(
      "drawing\nadd segment 0 0 1 0\nadd segment 0 5 1 5\nadd segment 0 9 1 9\nselect 1 2\n"
      "answer 6\nrun 42\nunselect\nanswer 6\nrun 41\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(PointLines(r.lines).size(), 4u + 6u);
}

}  // namespace
