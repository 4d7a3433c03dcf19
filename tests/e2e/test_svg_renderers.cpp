// The pictures zvhost writes, rendered by librsvg (rsvg-convert) and by ImageMagick's own renderer
// (convert msvg:): sample pixels of one drawing of each family must be ink, background or a fill's
// colour where the drawing says, in both. Without a renderer the test skips, except in CI.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "zvhost_run.h"

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const {
    return &rgb[3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x))];
  }
};

// Reads a binary PPM (P6, maxval 255) that a command writes to its standard output.
Image ReadPpm(const std::string& command) {
  Image image;
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return image;
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) data.append(buf, n);
  ::pclose(pipe);
  // The header: P6, width, height, maxval, each after white space or comments, then one space.
  size_t at = 0;
  std::vector<long> fields;
  while (fields.size() < 4 && at < data.size()) {
    while (at < data.size() &&
           (std::isspace(static_cast<unsigned char>(data[at])) || data[at] == '#')) {
      if (data[at] == '#')
        while (at < data.size() && data[at] != '\n') ++at;
      else
        ++at;
    }
    const size_t start = at;
    while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at]))) ++at;
    const std::string word = data.substr(start, at - start);
    if (fields.empty() && word != "P6") return image;
    fields.push_back(fields.empty() ? 6 : std::strtol(word.c_str(), nullptr, 10));
  }
  ++at;
  if (fields.size() < 4 || fields[3] != 255) return image;
  const size_t size = static_cast<size_t>(3 * fields[1] * fields[2]);
  if (data.size() < at + size) return image;
  image.width = static_cast<int>(fields[1]);
  image.height = static_cast<int>(fields[2]);
  image.rgb.assign(data.begin() + static_cast<long>(at),
                   data.begin() + static_cast<long>(at + size));
  return image;
}

bool HaveCommand(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// What a sample point must show.
enum class Want { ink, background, colour };
struct Sample {
  double x, y;
  Want want;
  // For a colour: its red, green and blue.
  int r = 0, g = 0, b = 0;
};

struct Picture {
  const char* name;
  std::string script;
  std::vector<Sample> samples;
};

// The sheet's picture frame, read back from the SVG's view box and width.
struct Frame {
  double left = 0, top = 0, unitsWide = 1;
};
Frame FrameOf(const std::string& svg) {
  std::smatch m;
  Frame f;
  if (std::regex_search(svg, m, std::regex(R"(viewBox="([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+))"))) {
    f.left = std::stod(m[1]);
    f.top = std::stod(m[2]);
    f.unitsWide = std::stod(m[3]);
  }
  return f;
}

bool Dark(const unsigned char* p) { return p[0] + p[1] + p[2] < 3 * 160; }
bool White(const unsigned char* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }

// Checks a sample: ink within a pixel and a half (lines are anti-aliased), background in the
// whole 5 x 5 pixels around it, a colour at the pixel itself.
void Check(const Image& image, const Frame& frame, const Sample& s, const std::string& what) {
  const double scale = image.width / frame.unitsWide;
  const int px = static_cast<int>(std::lround((s.x - frame.left) * scale));
  const int py = static_cast<int>(std::lround((-s.y - frame.top) * scale));
  SCOPED_TRACE(what + " at (" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")");
  ASSERT_TRUE(px >= 2 && py >= 2 && px + 2 < image.width && py + 2 < image.height);
  bool anyDark = false, allWhite = true;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const unsigned char* p = image.At(px + dx, py + dy);
      if (std::abs(dx) <= 1 && std::abs(dy) <= 1 && Dark(p)) anyDark = true;
      if (!White(p)) allWhite = false;
    }
  const unsigned char* p = image.At(px, py);
  switch (s.want) {
    case Want::ink: EXPECT_TRUE(anyDark); break;
    case Want::background: EXPECT_TRUE(allWhite); break;
    case Want::colour:
      EXPECT_NEAR(p[0], s.r, 30);
      EXPECT_NEAR(p[1], s.g, 30);
      EXPECT_NEAR(p[2], s.b, 30);
      break;
  }
}

// Whether a box of the sheet holds ink anywhere (a text's glyphs).
bool InkIn(const Image& image, const Frame& frame, double x1, double y1, double x2, double y2) {
  const double scale = image.width / frame.unitsWide;
  for (int py = static_cast<int>((-y2 - frame.top) * scale);
       py <= static_cast<int>((-y1 - frame.top) * scale); ++py)
    for (int px = static_cast<int>((x1 - frame.left) * scale);
         px <= static_cast<int>((x2 - frame.left) * scale); ++px)
      if (px >= 0 && py >= 0 && px < image.width && py < image.height && Dark(image.At(px, py)))
        return true;
  return false;
}

std::string WritePicture(const std::string& script, const std::string& file) {
  const ZvhostResult r = RunZvhost("load\n" + script + "svg \"" + file + "\"\n");
  EXPECT_EQ(r.status, 0) << r.err;
  return ReadWholeFile(file);
}

const Sample Ink(double x, double y) { return {x, y, Want::ink}; }
const Sample Back(double x, double y) { return {x, y, Want::background}; }

const std::string kProfile =
    "drawing\nadd circle 0 0 50\narea 0 0\nqueue button 1\nqueue move 150 80\n"
    "queue click 200 100\nrun 25\n";

std::vector<Picture> Pictures() {
  const double c45 = std::cos(M_PI / 4), c200 = std::cos(200 * M_PI / 180),
               s200 = std::sin(200 * M_PI / 180);
  return {
      {"plain curves",
       "drawing\nadd rectangle 0 0 100 60\nadd circle 30 30 10\nadd segment 0 45 100 45 style 2\n"
       "add arc 70 30 10 0 180\n",
       // Inside the circle and the rectangle is background; the rectangle's start corner is
       // closed; beside the thin line is background.
       {Back(30, 30), Ink(40, 30), Ink(30 + 10 * c45, 30 + 10 * c45), Back(60, 15), Ink(0, 0),
        Ink(0.05, 0.05), Ink(50, 45), Back(50, 47), Back(50, 43), Ink(70, 40), Back(70, 25)}},
      {"holes",
       "drawing\nadd segment 0 0 60 0\nadd segment 60 0 60 40\nadd segment 60 40 0 40\n"
       "add segment 0 40 0 0\nrun 49\nclick 15 0\nclick 15 30\nstop\nrun 50\nclick 40 0\n"
       "click 40 30\nstop\n",
       // Between a hole's walls and beside it is background, not a filled outline.
       {Back(12, 10), Back(18, 10), Back(37, 10), Back(43, 10), Back(28, 20), Back(52, 30),
        Ink(30, 0), Ink(60, 20)}},
      {"thread end",
       "drawing\nrun 76\nmove 20 20\nclick 20 20\nmove 20 50\nclick 20 50\nstop\n",
       // The rod's outline, the thread's thin arc, background between and inside them.
       {Ink(20 + 5 * c200, 20 + 5 * s200), Ink(20 + 4.188 * c200, 20 + 4.188 * s200),
        Back(20 + 4.6 * c200, 20 + 4.6 * s200), Back(20 + 2.5 * c200, 20 + 2.5 * s200)}},
      {"text on an arc",
       "drawing\nadd arc 0 0 40 150 30 cw\nrun 77\nmove 0 40\nclick 0 40\n"
       "edittext \"TEXT ON AN ARC\"\nfocus 5013 1\nbutton 1\n",
       {Ink(0, 40), Back(0, 0), Back(0, 20)}},
      {"drawing text",
       "drawing\nadd text 0 0 \"HELLO\" height 10\nadd segment 0 -5 60 -5\n",
       {Ink(30, -5), Back(30, -3)}},
      {"profile",
       kProfile,
       // The circle's inside, its outline, the dimension lines' arrow tips.
       {Back(25, 25), Ink(50 * c45, 50 * c45), Ink(-50, 70), Ink(0, 70), Ink(70, 0)}},
      {"fill with a hole and a hidden layer",
       "drawing\nadd rectangle 0 0 100 60\nadd rectangle 20 20 20 20\n"
       "add fill 1 2 color 255\nadd segment 60 30 95 30 layer 3\nlayer 3 hidden\n",
       {{10, 10, Want::colour, 255, 0, 0},
        Back(30, 30),
        {80, 30, Want::colour, 255, 0, 0},
        Ink(100, 30)}},
  };
}

TEST(SvgRenderers, EachFamilyLooksTheSameInLibrsvgAndImageMagick) {
  const bool ci = std::getenv("CI") != nullptr;
  const bool rsvg = HaveCommand("rsvg-convert"), magick = HaveCommand("convert");
  if (!rsvg || !magick) {
    if (ci) FAIL() << "rsvg-convert and ImageMagick's convert are needed (scripts/deps.sh)";
    GTEST_SKIP() << "no rsvg-convert or convert";
  }
  char dir[] = "/tmp/zvhost-render-XXXXXX";
  ASSERT_TRUE(::mkdtemp(dir));
  for (const Picture& picture : Pictures()) {
    SCOPED_TRACE(picture.name);
    const std::string file = std::string(dir) + "/picture.svg";
    const Frame frame = FrameOf(WritePicture(picture.script, file));
    const struct {
      const char* renderer;
      std::string command;
    } renderers[] = {
        {"librsvg", "rsvg-convert -f png '" + file + "' | convert png:- -depth 8 ppm:-"},
        {"ImageMagick", "convert 'msvg:" + file + "' -depth 8 ppm:-"}};
    for (const auto& [renderer, command] : renderers) {
      const Image image = ReadPpm(command);
      ASSERT_EQ(image.width, 800) << renderer;
      for (const Sample& s : picture.samples) Check(image, frame, s, renderer);
      const std::string name = picture.name;
      if (name == "drawing text") {
        EXPECT_TRUE(InkIn(image, frame, 2, 1, 20, 9)) << renderer;
      } else if (name == "profile") {
        // "Xmax = 50" over the middle of its dimension line.
        EXPECT_TRUE(InkIn(image, frame, -30, 71, -20, 73)) << renderer;
      } else if (name == "text on an arc") {
        EXPECT_TRUE(InkIn(image, frame, -15, 41, 15, 48)) << renderer;
      }
    }
  }
  std::filesystem::remove_all(dir);
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string Picture(const std::string& script) {
  const std::string file = "/tmp/zvhost-picture-" + std::to_string(::getpid()) + ".svg";
  const std::string svg = WritePicture(script, file);
  std::filesystem::remove(file);
  return svg;
}

// The look lives in each element: no style sheet, no class the look depends on; closed outlines
// are closed; what the host does not show is left out and a background layer is faint.
TEST(SvgPicture, LookInEveryElementAndOnlyWhatTheHostShows) {
  const std::string svg = Picture(
      "drawing\nadd rectangle 0 0 100 60\nadd polyline 0 0 10 0 10 10 closed\n"
      "add segment 0 70 100 70 layer 2\nadd segment 0 80 100 80 layer 3\nlayer 2 hidden\n"
      "layer 3 background\nadd view 200 0 1 0\nadd circle 0 0 5\nview 1 hidden\n");
  EXPECT_EQ(svg.find("<style"), std::string::npos);
  EXPECT_EQ(svg.find("vector-effect"), std::string::npos);
  EXPECT_NE(svg.find(R"(data-id="1" fill="none" stroke="black")"), std::string::npos);
  // Both outlines end where they began, closed.
  EXPECT_EQ(Count(svg, R"(L 0 0 Z")"), 2u);
  // The hidden layer's segment and the hidden view's circle are absent.
  EXPECT_EQ(svg.find(R"(data-id="3")"), std::string::npos);
  EXPECT_EQ(svg.find(R"(data-id="5")"), std::string::npos);
  EXPECT_NE(svg.find(R"(data-id="4" fill="none" stroke="black" stroke-width)"), std::string::npos);
  const size_t faint = svg.find(R"(data-id="4")");
  ASSERT_NE(faint, std::string::npos);
  EXPECT_NE(svg.substr(faint, svg.find('\n', faint) - faint).find(R"(opacity="0.3")"),
            std::string::npos);

  // What 39 hides on its layer is left out of the picture.
  const std::string hidden = Picture(
      "drawing\nadd segment 0 0 20 10\nadd circle 40 5 5\nadd segment 0 30 50 30\n"
      "select 1 2\nrun 39\n");
  EXPECT_EQ(hidden.find(R"(data-id="1")"), std::string::npos);
  EXPECT_EQ(hidden.find(R"(data-id="2")"), std::string::npos);
  EXPECT_NE(hidden.find(R"(data-id="3")"), std::string::npos);
}

// A dimension shows its value and two arrowheads; a table's texts stand in their rows; a long
// annotation text lies inside the picture.
TEST(SvgPicture, DimensionsTablesAndTextsAsTheHostShowsThem) {
  const std::string svg = Picture(kProfile);
  EXPECT_NE(svg.find(">Xmax = 50</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Ymax = 50</text>"), std::string::npos);
  EXPECT_EQ(Count(svg, R"(class="dimension arrow" data-id="4")"), 2u);
  EXPECT_EQ(Count(svg, R"(class="dimension arrow" data-id="5")"), 2u);

  // Arrowheads inside point outwards from the dimension line's ends; outside they point inwards
  // and the line is carried past its ends.
  const std::string arrows = Picture(
      "drawing\nadd dimension 9 0 0 40 0 41 \"L = \" at 20 10 orientation 1 arrow 0\n"
      "add dimension 9 0 20 40 20 at 20 30 orientation 1 arrow 1\n");
  EXPECT_NE(arrows.find(">L = 40</text>"), std::string::npos);
  EXPECT_NE(arrows.find(R"(d="M 0 -10 L 40 -10")"), std::string::npos);
  EXPECT_NE(arrows.find(R"(d="M 0 -10 L 3 -10.5 L 3 -9.5 Z")"), std::string::npos);
  EXPECT_NE(arrows.find(R"(d="M -6 -30 L 46 -30")"), std::string::npos);
  EXPECT_NE(arrows.find(R"(d="M 0 -30 L -3 -30.5 L -3 -29.5 Z")"), std::string::npos);

  // The table (object 6): its horizontal grid lines, then each text's baseline and capital height
  // between two neighbouring lines.
  std::vector<double> rows;
  const std::regex grid(
      R"re(data-id="6"[^>]* d="M [-0-9.e]+ ([-0-9.e]+) L [-0-9.e]+ ([-0-9.e]+)")re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), grid); it != std::sregex_iterator();
       ++it)
    if ((*it)[1] == (*it)[2] &&
        std::find(rows.begin(), rows.end(), std::stod((*it)[1])) == rows.end())
      rows.push_back(std::stod((*it)[1]));
  std::sort(rows.begin(), rows.end());
  // Five grid lines, each once (the cross at the table's corner lies on the top one).
  ASSERT_EQ(rows.size(), 5u);
  const std::regex text(
      R"re(<text class="annotation[^"]*" data-id="6" transform="matrix\(1 -?0 -?0 -1 [-0-9.e]+ ([-0-9.e]+)\) scale\(1 -1\)" x="[-0-9.e]+" y="([-0-9.e]+)" font-family="DejaVu Sans" font-size="([-0-9.e]+)")re");
  int texts = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
       ++it, ++texts) {
    const double baseline = std::stod((*it)[1]) + std::stod((*it)[2]);
    const double top = baseline - std::stod((*it)[3]) * 0.729;
    const auto below = std::upper_bound(rows.begin(), rows.end(), baseline);
    ASSERT_NE(below, rows.begin());
    ASSERT_NE(below, rows.end()) << baseline;
    EXPECT_GT(top, *(below - 1)) << baseline;
  }
  EXPECT_EQ(texts, 36);

  // A long text of a leader at the right: the picture's bounds hold it.
  const std::string note = Picture(
      "drawing\nadd segment 0 0 20 0\nadd leader 20 20 0 25 5 11 \"A NOTE FAR LONGER THAN "
      "THE DRAWING ITSELF\"\n");
  const Frame frame = FrameOf(note);
  EXPECT_GT(frame.left + frame.unitsWide, 20 + 60);
}

}  // namespace
