// Commands that make, move or mark drawing objects give the same result, read in the view's own
// coordinates, in an offset, scaled or turned view as in the identity view.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <regex>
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

// ---- the view-invariance table --------------------------------------------------------------

// The views a scenario is drawn in; the first is the identity.
struct View {
  const char* name;
  double x, y, scale, angle;
};
const View kViews[] = {
    {"identity", 0, 0, 1, 0},    {"offset", 100, 50, 1, 0},    {"scale 2", 0, 0, 2, 0},
    {"scale 0.5", 0, 0, 0.5, 0}, {"turned", 40, -20, 1.5, 30},
};
enum ViewMask : unsigned {
  kOffset = 1u << 1,
  kScale2 = 1u << 2,
  kScaleHalf = 1u << 3,
  kTurned = 1u << 4,
  kScaled = kScale2 | kScaleHalf | kTurned,
};

// A value that by its command's design depends on the view: which one, in which views, and why.
struct ViewDependent {
  unsigned views;
  // The paths of the fields in the dump line (`parts[0].x1`), as a regular expression.
  std::string field;
  std::string why;
};

struct Row {
  std::string name;
  // The drawing and the user's actions, in the view's own coordinates; the table then dumps it.
  std::string script;
  std::vector<ViewDependent> dependent = {};
};

// One scalar of a dump line: its path, and its text (numbers) or its literal (strings, flags).
struct Scalar {
  std::string path;
  std::string text;
  bool number = false;
};

// The scalars of a dump line in order, without its box on the sheet and its id.
class Flattener {
 public:
  explicit Flattener(const std::string& line) : m_s(line) {}
  std::vector<Scalar> Run() {
    Value("");
    return m_out;
  }

 private:
  void Value(const std::string& path) {
    Skip();
    if (m_i >= m_s.size()) return;
    const char c = m_s[m_i];
    if (c == '{') {
      ++m_i;
      for (Skip(); m_i < m_s.size() && m_s[m_i] != '}'; Skip()) {
        const std::string key = String();
        Skip();
        ++m_i;  // ':'
        const std::string inner = path.empty() ? key : path + "." + key;
        if (key == "box" && path.empty()) {
          Drop();
        } else {
          Value(inner);
        }
        Skip();
        if (m_i < m_s.size() && m_s[m_i] == ',') ++m_i;
      }
      ++m_i;
    } else if (c == '[') {
      ++m_i;
      int index = 0;
      for (Skip(); m_i < m_s.size() && m_s[m_i] != ']'; Skip()) {
        Value(path + "[" + std::to_string(index++) + "]");
        Skip();
        if (m_i < m_s.size() && m_s[m_i] == ',') ++m_i;
      }
      ++m_i;
    } else if (c == '"') {
      m_out.push_back({path, String(), false});
    } else {
      const size_t start = m_i;
      while (m_i < m_s.size() && m_s[m_i] != ',' && m_s[m_i] != '}' && m_s[m_i] != ']') ++m_i;
      const std::string text = m_s.substr(start, m_i - start);
      const bool number = text != "true" && text != "false" && text != "null";
      m_out.push_back({path, text, number});
    }
  }
  // Passes over a value without keeping it.
  void Drop() {
    std::vector<Scalar> kept;
    kept.swap(m_out);
    Value("");
    m_out.swap(kept);
  }
  std::string String() {
    std::string out;
    ++m_i;
    for (; m_i < m_s.size() && m_s[m_i] != '"'; ++m_i) {
      if (m_s[m_i] == '\\' && m_i + 1 < m_s.size()) out += m_s[m_i++];
      out += m_s[m_i];
    }
    ++m_i;
    return out;
  }
  void Skip() {
    while (m_i < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[m_i]))) ++m_i;
  }
  const std::string& m_s;
  size_t m_i = 0;
  std::vector<Scalar> m_out;
};

bool IsAngle(const std::string& path) {
  const size_t dot = path.rfind('.');
  const std::string key = path.substr(dot == std::string::npos ? 0 : dot + 1);
  return key.find("angle") != std::string::npos;
}

bool SameNumber(const std::string& path, double a, double b) {
  double d = std::abs(a - b);
  if (IsAngle(path)) d = std::min(d, std::abs(360.0 - d));
  return d <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

bool Dependent(const Row& row, size_t view, const std::string& path) {
  for (const ViewDependent& d : row.dependent) {
    if (!(d.views & (1u << view))) continue;
    if (std::regex_match(path, std::regex(d.field))) return true;
  }
  return false;
}

// The dump lines of the objects, as the last dump printed them.
std::vector<std::string> Dumped(const ZvhostResult& r) {
  std::vector<std::string> out;
  for (const std::string& line : r.lines) {
    if (line.rfind("{\"id\":", 0) != 0) continue;
    if (line.rfind("{\"id\":1,", 0) == 0) out.clear();
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> RunInView(const Row& row, const View& v) {
  char head[160];
  std::snprintf(head, sizeof head, "drawing\nadd view %.17g %.17g %.17g %.17g\n", v.x, v.y, v.scale,
                v.angle);
  const ZvhostResult r = RunZvhost(head + row.script + "dump\n");
  EXPECT_EQ(r.status, 0) << r.err;
  return Dumped(r);
}

void ExpectSameInEveryView(const Row& row) {
  SCOPED_TRACE(row.name);
  const std::vector<std::string> identity = RunInView(row, kViews[0]);
  ASSERT_FALSE(identity.empty());
  for (size_t v = 1; v < std::size(kViews); ++v) {
    SCOPED_TRACE(kViews[v].name);
    const std::vector<std::string> got = RunInView(row, kViews[v]);
    ASSERT_EQ(got.size(), identity.size());
    for (size_t i = 0; i < got.size(); ++i) {
      const std::vector<Scalar> want = Flattener(identity[i]).Run();
      const std::vector<Scalar> have = Flattener(got[i]).Run();
      ASSERT_EQ(have.size(), want.size()) << identity[i] << "\n" << got[i];
      for (size_t k = 0; k < have.size(); ++k) {
        ASSERT_EQ(have[k].path, want[k].path) << got[i];
        if (Dependent(row, v, have[k].path)) continue;
        if (have[k].number && want[k].number)
          EXPECT_TRUE(SameNumber(have[k].path, std::strtod(have[k].text.c_str(), nullptr),
                                 std::strtod(want[k].text.c_str(), nullptr)))
              << have[k].path << ": " << have[k].text << " against " << want[k].text << "\n"
              << got[i];
        else
          EXPECT_EQ(have[k].text, want[k].text) << have[k].path << "\n" << got[i];
      }
    }
  }
}

const std::string kHoleSide = "click 10 10\nclick 30 10\nstop\n";
const std::string kHoleTop = "listcmd 5153 5158\nclick 10 10\nclick 20 10\nstop\n";
const std::string kSquares =
    "add contour 0 0 to 10 0 to 10 10 to 0 10 close\nadd contour 5 5 to 15 5 to 15 15 to 5 15 "
    "close\n";
const std::string kFrame =
    "add segment 0 0 40 0\nadd segment 40 0 40 20\nadd segment 40 20 0 20\nadd segment 0 20 0 0\n";
// A segment, a circle and a closed polyline, all selected.
const std::string kThree =
    "add segment 0 0 20 10\nadd circle 40 5 5\nadd polyline 60 0 70 0 60 10 closed\nselect 1 2 3\n";

// Where the box a command measures is the host's box on the sheet, a turned view gives another
// box than the object's own box in the view.
const std::string kTurnedSheetBox =
    "the pivot is the centre of the object's box on the sheet, converted into the active view; in "
    "a turned view that box is not the object's box in the view, so an object that is not "
    "symmetric about its box centre turns about another point";
const std::string kTurnedGroupBox =
    "the pivot is the centre of the selection's box on the sheet; in a turned view that is not the "
    "centre of the selection's box in the view";
const std::string kTurnedCorner =
    "the edge is taken from one corner of the object's box on the sheet, converted into the active "
    "view; in a turned view that corner is not the object's edge in the view";

TEST(ViewInvariance, EveryCommandGivesTheSameResultInItsView) {
  const ViewDependent tablePlace{
      kOffset | kScaled, "x|[xy][123]",
      "the centroid point and the dimensions are drawn in the view \"table\" at the sheet's "
      "origin with scale 1, over the place the profile takes on the sheet"};
  const ViewDependent tablePlaceY{kOffset | kScaled, "y", tablePlace.why};
  const ViewDependent arrows{
      kScaled, "arrow",
      "arrows go outside for a distance below 12 in the units of the view \"table\", the sheet's"};
  const std::string turnedProfile =
      "the profile's box is the box on the sheet with its two corners converted into the view; in "
      "a turned view that is not the profile's box in the view, so the distances to its edges and "
      "the section moduli differ";
  std::vector<Row> rows = {
      {"49 side", "run 49\n" + kHoleSide},
      {"49 top", "run 49\n" + kHoleTop},
      {"50 side", "run 50\n" + kHoleSide},
      {"50 top", "run 50\n" + kHoleTop},
      {"51 side", "run 51\n" + kHoleSide},
      {"51 top", "run 51\n" + kHoleTop},
      {"52 side", "run 52\n" + kHoleSide},
      {"52 top", "run 52\n" + kHoleTop},
      {"53 side", "run 53\n" + kHoleSide},
      {"53 top", "run 53\n" + kHoleTop},
      {"76", "run 76\nmove 20 20\nclick 20 20\nmove 20 50\nclick 20 50\nstop\n"},
      {"77 on a segment",
       "add segment 0 0 100 0\nrun 77\nmove 30 0\nclick 30 0\nedittext \"AB CD\"\nfocus 5013 1\n"
       "button 1\nstop\n"},
      {"77 on a circle",
       "add circle 0 0 40\nselect 1\nrun 77\nmove 0 40\nclick 0 40\nedittext \"AB CD\"\n"
       "focus 5013 1\nbutton 1\nstop\n"},
      {"38", "add segment 0 0 20 0\nrun 38\nclick 10 0\nclick 10 3\nstop\n"},
      {"47", kSquares + "run 47\nclick 0 5\nmove 15 10\nclick 15 10\nstop\n"},
      {"48", kFrame + "run 48\nclick 10 10\nstop\n"},
      {"23", "add ellipse 0 0 20 10\nrun 23\nclick 20 0\nbutton 1\n"},
      {"46",
       "add contour 0 0 to 10 0 to 10 10 close\nadd contour 30 0 to 50 0 arc 40 0 30 0\nrun 46\n"
       "click 5 0\nclick 50 0\nbutton 1\n"},
      {"37",
       "add segment 0 0 5 0\nadd segment 10 -5 10 5\nrun 37\nclick 2 0\nmove 10 2\n"
       "click 10 2\nstop\n"},
      {"41", "add segment 0 0 10 0\nadd arc 30 0 5 0 90\nanswer 6\nrun 41\n"},
      {"42", "add segment 0 0 10 0\nadd arc 30 0 5 0 90\nselect 2\nanswer 6\nrun 42\n"},
      {"57", kFrame + "add hatch 1 2 3 4\nrun 57\nclick 20 10\nstop\n"},
      {"58", kFrame + "add fill 1 2 3 4\nrun 58\nclick 20 10\nstop\n"},
      {"39", kThree + "run 39\n"},
      {"25",
       "add rectangle -40 -20 80 40\narea 0 0\nqueue button 1\nqueue click 200 100\nrun 25\n",
       {tablePlace,
        tablePlaceY,
        arrows,
        {kTurned, "value", turnedProfile},
        {kTurned, "shown", turnedProfile},
        {kTurned, R"(cells\[3\]\[[47]\])", turnedProfile}}},
      // A point and an infinite line have no box: a square of 0.001 on the sheet stands in.
      {"59 on a point", "add point 5 7\nselect 1\nrun 59\n"},
      {"61 on a line", "add line 3 4 30\nselect 1\nrun 61\n"},
      {"69 on a point",
       "add point 5 7\nselect 1\nqueue click 30 40\nrun 69\n",
       {{kScaled, "x",
         "the point's left edge is that of the square of 0.001 on the sheet around it, so it "
         "lands 0.001 on the sheet, not in the view, right of the picked x"}}},
  };
  for (int command = 59; command <= 68; ++command) {
    const bool group = (command >= 62 && command <= 64) || command >= 67;
    rows.push_back({std::to_string(command),
                    kThree + "run " + std::to_string(command) + "\n",
                    {group ? ViewDependent{kTurned, ".*", kTurnedGroupBox}
                           : ViewDependent{kTurned, R"(points\[\d+\])", kTurnedSheetBox}}});
  }
  for (int command = 69; command <= 75; ++command) {
    const bool edge = command <= 72;
    rows.push_back({std::to_string(command),
                    kThree + "queue click 30 40\nrun " + std::to_string(command) + "\n",
                    {edge ? ViewDependent{kTurned, ".*", kTurnedCorner}
                          : ViewDependent{kTurned, R"(points\[\d+\])", kTurnedSheetBox}}});
  }
  for (const Row& row : rows) ExpectSameInEveryView(row);
}

}  // namespace
