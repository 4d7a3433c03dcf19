// The stand-in host's texts: boxes measured with FreeType, the serialized form, the text editor,
// and the walks of its curves, through the driver as the library would meet them.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <functional>
#include <numbers>

#include "fixture.h"
#include "zvhost_run.h"
#include "host/texts.h"

namespace {

// DejaVu Sans read here with FreeType, independently of the host's own cache.
struct Face {
  Face() {
    FT_Init_FreeType(&library);
    FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face);
  }
  ~Face() {
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
  // From the OS/2 table where it has one, else the top of the H.
  double CapHeight() const {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version >= 2 && os2->sCapHeight > 0) return os2->sCapHeight;
    double advance;
    return double(Box(L'H', advance).yMax);
  }
  // Outline box and advance of one character, in font units.
  FT_BBox Box(wchar_t c, double& advance) const {
    FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    advance = face->glyph->metrics.horiAdvance;
    return box;
  }
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

class Texts : public HostTest {
 protected:
  host::DrawingTextObject& TextOf(int id) {
    return *dynamic_cast<host::DrawingTextObject*>(Drv().Doc2D()->DrawingModel().Find(id));
  }
  host::geo::Box Box(int id) {
    return Drv().Doc2D()->DrawingModel().SheetBox(TextOf(id));
  }
};

TEST_F(Texts, BoxesAreTheGlyphOutlinesOfFreeType) {
  const Face face;
  ASSERT_TRUE(face.face);
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  double hAdvance = 0, iAdvance = 0;
  const FT_BBox h = face.Box(L'H', hAdvance);
  const FT_BBox i = face.Box(L'i', iAdvance);
  const double s = 10 / face.CapHeight();
  // The height is the capital height: an H stands on the baseline and is exactly that high.
  const host::geo::Box plain = Box(Drv().AddText(3, 4, L"H", 10));
  EXPECT_NEAR(plain.left, 3 + h.xMin * s, 1e-9);
  EXPECT_NEAR(plain.right, 3 + h.xMax * s, 1e-9);
  EXPECT_NEAR(plain.bottom, 4, 1e-9);
  EXPECT_NEAR(plain.top, 14, 1e-9);
  // The second glyph follows at the first one's advance; the width factor scales across only.
  const int wide = Drv().AddText(0, 0, L"Hi", 10);
  TextOf(wide).shown.text[0].items[0].font.widthFactor = 2;
  const host::geo::Box two = Box(wide);
  EXPECT_NEAR(two.left, 2 * h.xMin * s, 1e-9);
  EXPECT_NEAR(two.right, 2 * (hAdvance + i.xMax) * s, 1e-9);
  EXPECT_NEAR(two.top, i.yMax * s, 1e-9);
  // Centred: the line's advance halves about the anchor. Turned: the turned rectangle's box.
  const int centred = Drv().AddText(0, 0, L"H", 10);
  TextOf(centred).shown.allocation = zvapi::zvAlCentre;
  EXPECT_NEAR(Box(centred).left, (h.xMin - hAdvance / 2) * s, 1e-9);
  const host::geo::Box turned = Box(Drv().AddText(0, 0, L"H", 10, 90));
  EXPECT_NEAR(turned.left, -10, 1e-9);
  EXPECT_NEAR(turned.bottom, h.xMin * s, 1e-9);
  // A text without ink is its anchor; the box of a second line lies a line lower.
  const host::geo::Box blank = Box(Drv().AddText(5, 6, L" ", 10));
  EXPECT_FALSE(blank.empty);
  EXPECT_EQ(blank.left, 5);
  EXPECT_EQ(blank.top, 6);
  const host::geo::Box lines = Box(Drv().AddText(0, 0, L"H{/}H", 10));
  EXPECT_NEAR(lines.bottom, -face.face->height * s, 1e-9);
  // The same text measures the same every time, and grows with its text.
  EXPECT_EQ(Box(Drv().AddText(3, 4, L"H", 10)).right, plain.right);
  EXPECT_GT(Box(Drv().AddText(3, 4, L"HH", 10)).right, plain.right);
}

TEST_F(Texts, TheSerializedFormGivesBackLinesItemsAndFonts) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  const int id = Drv().AddText(0, 0, L"a \"q\" \\ {17:s}{/}{{\U0001F600}}");
  host::DrawingTextObject& source = TextOf(id);
  host::TextValue value = source.Value();
  value[0].style = 7;
  value[0].items[0].font = {L"Font \"B\"", 2.5, 0.7, 0xABCDEF, true, true, true};
  value[0].items[0].number = -3;
  value[0].items[0].newElement = true;
  source.Assign(value);
  const std::wstring form = source.GetSerializer()->Save();

  const int other = Drv().AddText(0, 0, L"x");
  host::DrawingTextObject& target = TextOf(other);
  ASSERT_TRUE(target.GetSerializer()->Load(form));
  EXPECT_EQ(target.Value(), value);
  EXPECT_EQ(target.GetStr(), L"a \"q\" \\ s\n{\U0001F600}");

  // A malformed form loads nothing.
  for (const std::wstring& bad :
       {std::wstring(L""), std::wstring(L"ZVTEXT 2"), form + L"\nI 0", form + L"\nX",
        std::wstring(L"ZVTEXT 1\nI 0 0 0 0 0 0 0 5 1 \"\" \"\""), form.substr(0, form.size() - 1),
        std::wstring(L"ZVTEXT 1\nL 0\nI 0 0 2 0 0 0 0 5 1 \"\" \"\""),
        std::wstring(L"ZVTEXT 1\nL 0\nI 0 0 0 0 0 0 0 nan 1 \"\" \"\"")}) {
    EXPECT_FALSE(target.GetSerializer()->Load(bad)) << host::Utf8(bad);
    EXPECT_EQ(target.Value(), value) << host::Utf8(bad);
  }
  Host().faults.FailNext("Serializer");
  EXPECT_FALSE(target.GetSerializer());
}

TEST_F(Texts, PlainTextIsOneStringItemALine) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  host::DrawingTextObject& text = TextOf(Drv().AddText(0, 0, L"{17:x}"));
  text.SetStr(L"one\ntwo");
  ASSERT_EQ(text.GetCount(), 2);
  EXPECT_EQ(text.GetLine(1)->GetCount(), 1);
  EXPECT_EQ(text.GetLine(1)->GetItem(0)->GetStr(), L"two");
  EXPECT_EQ(zvapi::QueryPtr<zvapi::ITextFont>(text.GetLine(0)->GetItem(0))->GetFontName(),
            L"DejaVu Sans");
  EXPECT_EQ(text.GetStr(), L"one\ntwo");
  // Changes wait for the update.
  EXPECT_TRUE(text.HasPending());
  EXPECT_TRUE(text.Update());
  EXPECT_FALSE(text.HasPending());
  Host().faults.FailNext("TextUpdate");
  text.SetStr(L"three");
  EXPECT_FALSE(text.Update());
  EXPECT_EQ(host::PlainText(text.shown.text), L"one\ntwo");
}

// Whatever a caller changes in the live lines, items and fonts waits for the update, and a change
// undone before it leaves nothing to take; the box follows the text taken.
TEST_F(Texts, EveryChangeOfTheLinesIsPendingAndTheBoxFollowsTheUpdate) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  host::DrawingTextObject& text = TextOf(Drv().AddText(0, 0, L"ab{/}cd"));
  ASSERT_FALSE(text.HasPending());
  const double width = Box(text.id).right - Box(text.id).left;
  auto item = [&](int line) { return text.GetLine(line)->GetItem(0); };
  auto font = [&](int line) { return zvapi::QueryPtr<zvapi::ITextFont>(item(line)); };
  const struct {
    const char* change;
    std::function<void()> make, undo;
  } cases[] = {
      {"characters", [&] { item(1)->SetStr(L"cx"); }, [&] { item(1)->SetStr(L"cd"); }},
      {"bold", [&] { font(0)->SetBold(true); }, [&] { font(0)->SetBold(false); }},
      {"height", [&] { font(1)->SetHeight(7); }, [&] { font(1)->SetHeight(5); }},
      {"line style", [&] { text.GetLine(0)->SetStyle(3); }, [&] { text.GetLine(0)->SetStyle(0); }},
      {"item kind", [&] { item(0)->SetItemType(zvapi::zvTextItemEnum(17)); },
       [&] { item(0)->SetItemType(zvapi::zvTItString); }},
      {"new line", [&] { text.AddLine(); }, [&] { text.SetStr(L"ab\ncd"); }},
      {"place", [&] { text.SetX(4); }, [&] { text.SetX(0); }},
  };
  for (const auto& c : cases) {
    c.make();
    EXPECT_TRUE(text.HasPending()) << c.change;
    c.undo();
    EXPECT_FALSE(text.HasPending()) << c.change;
  }
  item(1)->SetStr(L"cdefgh");
  EXPECT_EQ(Box(text.id).right - Box(text.id).left, width);
  ASSERT_TRUE(text.Update());
  EXPECT_FALSE(text.HasPending());
  EXPECT_EQ(host::PlainText(text.shown.text), L"ab\ncdefgh");
  EXPECT_GT(Box(text.id).right - Box(text.id).left, width * 2);
}

TEST_F(Texts, TheEditorTakesTheQueuedAnswerAndIsCancelledWithoutOne) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  host::DrawingTextObject& text = TextOf(Drv().AddText(0, 0, L"old"));
  ASSERT_TRUE(Drv().QueueTextEdit(L"new{/}line"));
  ASSERT_TRUE(Drv().QueueTextEdit(std::nullopt));
  EXPECT_FALSE(Drv().QueueTextEdit(L"{"));
  Drv().TakeJournal();
  EXPECT_TRUE(text.RunTextEditor(3));
  EXPECT_EQ(text.GetStr(), L"new\nline");
  EXPECT_FALSE(text.RunTextEditor(3));
  EXPECT_FALSE(text.RunTextEditor(4));
  EXPECT_EQ(text.GetStr(), L"new\nline");
  const auto runs = Take("texteditor");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].ToJson(),
            R"({"kind":"texteditor","value":3,"before":"old","after":"new{/}line","answer":true})");
  EXPECT_EQ(runs[2].Text("answer"), "false");
}

TEST_F(Texts, AnAnswerLeftOverBelongsToItsHostAlone) {
  // One session gives the editor an answer it never asks for; the next host in the same process
  // has an editor of its own, which nothing answered.
  driver.reset();
  {
    host::Driver first;
    first.NewDocument(zvapi::zvDocumentDrawing);
    ASSERT_TRUE(first.QueueTextEdit(L"left over"));
    EXPECT_EQ(first.host().textEditorAnswers.size(), 1u);
  }
  driver = std::make_unique<host::Driver>();
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  host::DrawingTextObject& text = TextOf(Drv().AddText(0, 0, L"kept"));
  EXPECT_FALSE(text.RunTextEditor(3));
  EXPECT_EQ(text.GetStr(), L"kept");
}

TEST_F(Texts, CurvesWalkMeasureAndTurn) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  const int square = Drv().AddPolyline({0, 0, 10, 0, 10, 10, 0, 10}, true);
  const int open = Drv().AddPolyline({0, 0, 10, 0, 10, 10}, false);
  const int ellipse = Drv().AddEllipseArc(0, 0, 10, 10, 30, 120);
  auto curve = [&](int id) {
    return zvapi::QueryPtr<zvapi::IDrawingObject>(Drv().Object(id))->GetCurve2D();
  };
  double x = 5, y = 10;
  ASSERT_TRUE(curve(square)->MovePointAlong(x, y, 10, 1, 0));
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 5, 1e-12);
  // Past the start of a closed curve.
  ASSERT_TRUE(curve(square)->MovePointAlong(x, y, 10, 1, 0));
  EXPECT_NEAR(x, 5, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  // Past the end of an open one: fails, the point stays.
  x = 10, y = 5;
  EXPECT_FALSE(curve(open)->MovePointAlong(x, y, 6, 1, 0));
  EXPECT_EQ(y, 5);
  Host().faults.FailNext("WalkCurve");
  EXPECT_FALSE(curve(open)->MovePointAlong(x, y, 1, 1, 0));
  EXPECT_TRUE(curve(open)->MovePointAlong(x, y, 1, 1, 0));

  const zvapi::ICurve2DPtr e = curve(ellipse);
  EXPECT_EQ(e->GetParamMin(), 30);
  EXPECT_EQ(e->GetParamMax(), 120);
  EXPECT_NEAR(e->GetLength(), 10 * std::numbers::pi / 2, 1e-9);
  EXPECT_NEAR(e->GetLengthBetween(30, 60), 10 * std::numbers::pi / 6, 1e-9);
  // The normal: the tangent in the sense of growing parameter, turned by +90.
  EXPECT_NEAR(e->GetNormalAtParam(90), 270, 1e-9);
  EXPECT_NEAR(curve(square)->GetNormalAtParam(15), 180, 1e-12);
  EXPECT_NEAR(curve(square)->GetArcLength(0, 5, 5, 0), 10, 1e-12);
  double px, py, t, angle;
  EXPECT_TRUE(e->Project(-100, 1, px, py, t, angle));
  EXPECT_NEAR(t, 120, 1e-9);
  EXPECT_FALSE(e->Project(std::nan(""), 1, px, py, t, angle));
  Host().faults.FailNext("ProjectCurve");
  EXPECT_FALSE(e->Project(0, 1, px, py, t, angle));
  // A malformed elliptic arc has no curve.
  const int flat = Drv().AddEllipseArc(0, 0, 0, 10, 0, 90);
  EXPECT_FALSE(curve(flat));
}

TEST_F(Texts, MovingAndTurningObjectsInTheirViewsCoordinates) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  Drv().AddView(100, 0, 2);
  const int text = Drv().AddText(1, 0, L"A");
  const int square = Drv().AddPolyline({0, 0, 10, 0, 10, 10}, false);
  auto doc = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(Drv().Doc2D());
  const std::vector<zvapi::IZelvraAPIObjectPtr> both{Drv().Object(text), Drv().Object(square)};
  EXPECT_TRUE(doc->MoveObjects(both, 1, 2));
  EXPECT_TRUE(doc->RotateObjects(both, 2, 2, 90));
  EXPECT_NEAR(TextOf(text).shown.x, 2, 1e-12);
  EXPECT_NEAR(TextOf(text).shown.y, 2, 1e-12);
  EXPECT_NEAR(TextOf(text).shown.angle, 90, 1e-12);
  auto& polyline = *dynamic_cast<host::PolylineObject*>(Drv().Doc2D()->DrawingModel().Find(square));
  EXPECT_NEAR(polyline.shown.points[1].x, 2, 1e-12);
  EXPECT_NEAR(polyline.shown.points[1].y, 11, 1e-12);
  EXPECT_FALSE(doc->MoveObjects({nullptr}, 1, 1));
}

}  // namespace

namespace {

TEST(ZvhostTexts, TextsAndTheirCurvesDumpedAndDrawn) {
  ExpectStoredOutput(std::string(ZV_SOURCE_DIR) + "/tests/e2e/data/texts/", "texts");
}

TEST(ZvhostTexts, MalformedTextAndCurveLines) {
  const ZvhostBadCase cases[] = {
      {"drawing\nadd text 0 0 \"a{b\"\n", "malformed markup", {R"({"doc":1})"}},
      {"drawing\nadd text 0 0 \"a}\"\n", "malformed markup", {R"({"doc":1})"}},
      {"drawing\nadd text 0 0 \"{0x11:a}\"\n", "malformed markup", {R"({"doc":1})"}},
      {"drawing\nadd text 0 0 a height 0\n", "height", {R"({"doc":1})"}},
      {"drawing\nadd text 0 0 a colour 1\n", "unexpected", {R"({"doc":1})"}},
      {"add text 0 0 a\n", "no active drawing", {}},
      {"drawing\nadd polyline 0 0 1\n", "pairs", {R"({"doc":1})"}},
      {"drawing\nadd polyline 0 0 closed\n", "pairs", {R"({"doc":1})"}},
      {"drawing\nadd ellipsearc 0 0 1 1 90 30\n", "T1 up to T2", {R"({"doc":1})"}},
      {"drawing\nadd ellipsearc 0 0 1 1 0 400\n", "T1 up to T2", {R"({"doc":1})"}},
      {"drawing\nadd ellipsearc 0 0 -1 1 0 90\n", "semi-axes", {R"({"doc":1})"}},
      {"edittext \"{\"\n", "malformed markup", {}},
      {"edittext\n", "", {}},
  };
  for (const ZvhostBadCase& c : cases) ExpectRefused(c);
  // Edits are queued in order; with no editor run after them, each is reported unused.
  const ZvhostResult r = RunZvhost("edittext \"A B\"\nedittext cancel\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "answer never used: edittext \"A B\" (line 1)\n"
            "answer never used: edittext cancel (line 2)\n");
}

}  // namespace
