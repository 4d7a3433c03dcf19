// The text-on-curve command through the loaded library: the placement step by step, the states
// the spins and buttons lead to, the curves it takes, the phantom, the stored macro object with
// its record and curve reference, editing a stored object, copies, and the panel.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "drawing_fixture.h"
#include "zvhost_run.h"
#include "host/documents.h"
#include "host/processes.h"
#include "host/storages.h"
#include "host/texts.h"
#include "zellib_res.h"

namespace {

using zvapi::zvCheckCurrent;
using zvapi::zvCheckFixed;
using zvapi::zvCheckVariable;

// The fields of a stored record that the tests look at, read as the library writes them.
struct Stored {
  // A record too short to decode leaves these defaults in place. Version 0 then tells a test that
  // nothing was read, since the command itself writes version 2 and the only other readable
  // version is 1.
  uint8_t version = 0;
  // Absolute parameters of the curve, not the percentages that the spins show. On a circle they
  // are degrees, so the top is 90 while the spin reads 25; on a segment of length 100 they run
  // from 0 to 100.
  double t = 0, t2 = 0;
  bool direction = false, dynamic = false;
  int16_t align = 0;
  bool wholeCurve = false, orientAngle = false;
  double angle = 0, shift = 0;
  bool transpBack = false;
  std::wstring text;
};

// Reads a record by fixed offsets: the version at 0, t at 1, t2 at 9, the flags and the alignment
// from 17 to 24, the angle at 25, the shift at 33, the background flag at 41, then the text's
// length in 16-bit units at 43 and the units from 47. Formatted text that follows the plain text
// is not decoded, so tests that need the whole record compare its bytes.
Stored Decode(const std::vector<uint8_t>& r) {
  Stored s;
  // 47 is the size of the fixed part with the text's length. Anything shorter, such as the
  // three-byte records some tests store, would make the reads below run past the end of the
  // vector.
  if (r.size() < 47) return s;
  // The record is packed, so a double can start at an odd offset such as 1. Copying the bytes
  // avoids a misaligned read, which a pointer cast would risk.
  auto f64 = [&](size_t at) {
    double v;
    std::memcpy(&v, r.data() + at, 8);
    return v;
  };
  s.version = r[0];
  s.t = f64(1);
  s.t2 = f64(9);
  s.direction = r[17] == 1;
  s.dynamic = r[18] == 1;
  std::memcpy(&s.align, r.data() + 19, 2);
  s.wholeCurve = r[23] == 1;
  s.orientAngle = r[24] == 1;
  s.angle = f64(25);
  s.shift = f64(33);
  s.transpBack = r[41] == 1;
  uint32_t n;
  std::memcpy(&n, r.data() + 43, 4);
  // The second condition stops at the last complete unit when the stored length promises more than
  // the record holds. For "AB CD" n is 5 and the units fill bytes 47 to 56, low byte first.
  for (uint32_t i = 0; i < n && 47 + 2 * i + 1 < r.size(); ++i)
    s.text += wchar_t(r[47 + 2 * i] | r[48 + 2 * i] << 8);
  return s;
}

// A marker of the phantom: its point symbol and place.
struct Marker {
  // In the expectations of these tests, 2 stands at the point still being placed, 8 at a point
  // that has been fixed, and 4 at the place of parameter 0 while a point is still open.
  int style;
  double x, y;
  bool operator==(const Marker& o) const {
    // Places come out of a projection onto the curve, so they are compared with a tolerance while
    // the style must match exactly. This operator is what lets whole vectors of markers be
    // compared with EXPECT_EQ, order included.
    return style == o.style && std::abs(x - o.x) < 1e-6 && std::abs(y - o.y) < 1e-6;
  }
};

// The test framework prints a marker through this operator when a comparison fails; without it a
// failure would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Marker& m) {
  return out << "{" << m.style << " " << m.x << " " << m.y << "}";
}

// The same record as version 1 writes it: no style after the items of an element.
std::vector<uint8_t> ToVersion1(std::vector<uint8_t> r) {
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, r.data() + at, 4);
    return size_t(v);
  };
  // The walk starts at the plain text's length. Each string is a four-byte count followed by two
  // bytes per unit, so the five units of "AB CD" take 4 + 10 bytes and the next string starts at
  // 57.
  size_t at = 43;
  at += 4 + 2 * u32(at);
  at += 4 + 2 * u32(at);
  const size_t elements = u32(at);
  at += 4;
  for (size_t e = 0; e < elements; ++e) {
    const size_t items = u32(at);
    at += 4;
    // An item is 24 fixed bytes, a string, 8 fixed bytes and another string. Both strings have to
    // be measured where they stand, so the steps cannot be joined into one jump.
    for (size_t i = 0; i < items; ++i) {
      at += 24;
      at += 4 + 2 * u32(at);
      at += 8;
      at += 4 + 2 * u32(at);
    }
    // Erasing pulls the rest of the record down by two bytes, so the position already points at
    // the next element and must not be advanced. The lambda reads through the vector on each call,
    // which keeps it valid after the erase.
    r.erase(r.begin() + long(at), r.begin() + long(at) + 2);
  }
  r[0] = 1;
  return r;
}

// Helpers over the driver that look everything up anew on each call: the running process, its
// panel and the phantom are replaced while a test runs, so pointers to them should not be kept
// across a user action. The missing cases return null, -1 or NAN rather than stopping the test.
class TextOnCurveTest : public DrawingSessionTest {
 protected:
  // Null both when no process runs and when the running one is not a 2D process, so a plain truth
  // test covers both.
  host::Process2D* Process() { return dynamic_cast<host::Process2D*>(Drv().Process()); }
  // Searches the panel of the process that runs now. During the pick of a source to copy from,
  // that is the pick and not the text command, so the command's own controls are not found until
  // the pick ends.
  host::Control* Control(int id) {
    host::ProcessCore* p = Drv().Process();
    return p && p->Panel() ? p->Panel()->FindControl(id) : nullptr;
  }
  // A missing control gives -1 instead of a crash, and a comparison with one of the check
  // constants then reports it.
  int Mark(int id) {
    host::Control* c = Control(id);
    return c ? c->GetCheckState() : -1;
  }
  // NAN equals nothing and lies near nothing, so a missing control fails an expectation instead of
  // passing as zero.
  double Value(int id) {
    host::Control* c = Control(id);
    return c ? c->GetValue() : NAN;
  }
  // Asks the process for the state of button 1 as the host would when it refreshes the button,
  // then looks for the flag in the answer's JSON. It reads the process's current answer and not a
  // state remembered from an earlier refresh.
  bool EnterEnabled() {
    return Drv()
               .Act(host::UserActionKind::ButtonUpdate, {1})
               .answer.ToJson()
               .find("\"enable\":true") != std::string::npos;
  }
  // The objects the phantom shows.
  std::vector<host::DrawingItem*> Phantom() {
    // An empty result means no 2D process, no phantom group or an empty group. Members whose ids
    // are no longer in the model are left out.
    std::vector<host::DrawingItem*> out;
    host::Process2D* process = Process();
    auto* group =
        process ? dynamic_cast<host::GroupObject*>(process->Phantom().group.get()) : nullptr;
    if (!group) return out;
    for (int id : group->members)
      if (host::DrawingItem* item = Model().Find(id)) out.push_back(item);
    return out;
  }
  // The markers keep the order of the group's members. Expected lists must follow that order,
  // first point before second and the marker at parameter 0 last.
  std::vector<Marker> Markers() {
    std::vector<Marker> out;
    for (host::DrawingItem* item : Phantom())
      if (auto* point = dynamic_cast<host::PointObject*>(item))
        out.push_back({point->shownStyle, point->shown.x, point->shown.y});
    return out;
  }
  // The texts of the phantom's macro object, or of a stored one.
  std::vector<host::DrawingTextObject*> TextsOf(int macro) {
    std::vector<host::DrawingTextObject*> out;
    for (host::DrawingItem* item : Model().Children(macro))
      if (auto* text = dynamic_cast<host::DrawingTextObject*>(item)) out.push_back(text);
    return out;
  }
  // The phantom also builds a macro object, so temporary ones are skipped and only stored texts
  // are counted. Tests take the last entry as the object stored most recently.
  std::vector<int> Macros() {
    std::vector<int> out;
    for (host::DrawingItem* item : Model().Items())
      if (item->Kind() == zvapi::zvDrMacro && !Model().IsTemporary(*item)) out.push_back(item->id);
    return out;
  }
  // The id must belong to a macro object of the active document: the cast's result is dereferenced
  // unchecked. Take it from Macros() or from a placement that was asserted to be non-zero.
  host::MacroObject& Macro(int id) { return *dynamic_cast<host::MacroObject*>(Model().Find(id)); }
  Stored Record(int id) { return Decode(Macro(id).parameters->record); }
  std::string Storage(int id) { return Model().storages->ToJson(id); }
  // The answer has to be queued before the focus arrives, because the focus on the preview control
  // is what runs the editor and the editor takes the queued answer. A failed assertion here leaves
  // only this helper, not the calling test.
  void Edit(const std::wstring& markup) {
    ASSERT_TRUE(Drv().QueueTextEdit(markup));
    Drv().Act(host::UserActionKind::Focus, {IDS_NAME_PREVIEW_TEXT, 1});
  }
  void Command(int control, int button = 0) { Drv().ListCommand(control, button); }
  // A text on curve "AB CD" stored on the whole of a circle, picked before the command.
  int PlaceOnCircle(int& circle) {
    circle = Drv().AddCircle(0, 0, 20);
    Drv().Select({circle});
    Drv().RunCommand(CMP_TEXT_ON_CURVE);
    Drv().Move(0, 20);
    Drv().Click(0, 20);
    Edit(L"AB CD");
    Drv().PressButton(zvapi::pbEnter);
    const std::vector<int> macros = Macros();
    return macros.empty() ? 0 : macros.back();
  }
};

TEST_F(TextOnCurveTest, ATextPlacedOnAPreselectedCircleIsStoredWithItsCurveAndRecord) {
  const int circle = Drv().AddCircle(0, 0, 20);
  Drv().Select({circle});
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  ASSERT_TRUE(Process());
  EXPECT_EQ(Prompt(), Text(IDS_STATE_BEGIN_POINT));
  EXPECT_TRUE(Drv().SelectedIds().empty());
  // The first point follows the cursor; on a closed curve the second is its negation.
  Drv().Move(0, 20);
  // The top of the circle is a quarter of the way round from parameter 0: 90 of 360 degrees is 25
  // percent.
  EXPECT_NEAR(Value(IDS_NAME_POINT), 25, 1e-9);
  EXPECT_EQ(Markers(), (std::vector<Marker>{{2, 0, 20}, {4, 20, 0}}));
  Drv().Click(0, 20);
  EXPECT_EQ(Prompt(), Text(IDS_STATE_TEXTING));
  // A placed point alone is not enough to store anything; Enter opens up only once there is a text
  // too.
  EXPECT_FALSE(EnterEnabled());

  Edit(L"AB CD");
  EXPECT_EQ(Prompt(), Text(IDS_HINT_CREATE));
  EXPECT_TRUE(EnterEnabled());
  // The phantom shows the text alone: one macro object holding a drawing text per word.
  const std::vector<host::DrawingItem*> phantom = Phantom();
  ASSERT_EQ(phantom.size(), 1u);
  EXPECT_EQ(TextsOf(phantom[0]->id).size(), 2u);

  Drv().PressButton(zvapi::pbEnter);
  const std::vector<int> macros = Macros();
  ASSERT_EQ(macros.size(), 1u);
  host::MacroObject& macro = Macro(macros[0]);
  EXPECT_EQ(macro.parameters->objectType, 77);
  EXPECT_EQ(macro.parameters->identity, Drv().Options().identity);
  EXPECT_EQ(macro.shown.name, Text(IDS_TEXT_CURVE));
  EXPECT_TRUE(macro.libraryFlags[0].value_or(false) && macro.libraryFlags[1].value_or(false));
  const Stored stored = Record(macros[0]);
  EXPECT_EQ(stored.version, 2);
  // Exact comparison is intended: the cursor at (0, 20) lies on the circle's axis and gives 90,
  // and the second parameter is only its sign turned.
  EXPECT_EQ(stored.t, 90);
  EXPECT_EQ(stored.t2, -90);
  EXPECT_TRUE(stored.wholeCurve);
  EXPECT_EQ(stored.text, L"AB CD");
  EXPECT_EQ(Storage(macros[0]), "{\"object\":{\"ref\":[" + std::to_string(circle) + "]}}");
  // The words at the top and the bottom of the circle, each centred on its point and turned with
  // the curve.
  const std::vector<host::DrawingTextObject*> texts = TextsOf(macros[0]);
  // The assertion guards the two indexed reads below. t = 90 puts the first word at (0, 20) and t2
  // = -90 puts the last one at (0, -20).
  ASSERT_EQ(texts.size(), 2u);
  const host::geo::Box top = Model().SheetBox(*texts[0]), bottom = Model().SheetBox(*texts[1]);
  EXPECT_NEAR((top.left + top.right) / 2, 0, 1e-6);
  EXPECT_NEAR((top.bottom + top.top) / 2, 20, 1e-6);
  EXPECT_NEAR((bottom.bottom + bottom.top) / 2, -20, 1e-6);
  EXPECT_EQ(host::PlainText(texts[0]->shown.text), L"AB");
  // At the top of the circle the direction of growing parameter points to the left, so a word that
  // follows the curve is turned by 180 degrees.
  EXPECT_NEAR(texts[0]->shown.angle, 180, 1e-6);
  // Nothing of the phantom or of the editor's text is left in the drawing.
  EXPECT_TRUE(Phantom().empty());
  // What may remain is the circle, the macro object and the words inside it. Any other item would
  // be a leftover of the phantom or the editor.
  for (host::DrawingItem* item : Model().Items()) {
    EXPECT_FALSE(Model().IsTemporary(*item)) << item->id;
    EXPECT_TRUE(item->id == circle || item->id == macros[0] || item->place.macro == macros[0])
        << item->id;
  }
  // The next text starts with the same text: picking a curve is all it takes.
  EXPECT_EQ(Prompt(), Text(IDS_STATE_CHOOSING));
  Drv().Click(20, 0);
  Drv().Click(20, 0);
  EXPECT_TRUE(EnterEnabled());
}

// The spins' marks, typed values, check marks and the method buttons on part of a segment: the
// state they lead to, and the points t and t2 as the phantom marks them.
TEST_F(TextOnCurveTest, SpinsMarksAndMethodButtonsLeadToTheirStates) {
  using Step = std::function<void(host::Driver&)>;
  // The cursor is kept 5 off the segment on purpose. The point must be the projection onto the
  // curve, so (30, 5) gives a marker at (30, 0).
  const Step move1 = [](host::Driver& d) { d.Move(30, 5); };
  const Step click1 = [](host::Driver& d) { d.Click(30, 5); };
  const Step move2 = [](host::Driver& d) { d.Move(70, -5); };
  const Step click2 = [](host::Driver& d) { d.Click(70, -5); };
  // The segment runs from x = 0 to x = 100, so a typed percentage and the x of its marker are the
  // same number: 40 lands at (40, 0).
  const Step type1 = [](host::Driver& d) { d.SetValue(IDS_NAME_POINT1, L"40"); };
  // A list command with button 0 on a spin stands for a click on its check mark. The same step
  // therefore fixes a free point and, used again, frees it.
  const Step check1 = [](host::Driver& d) { d.ListCommand(IDS_NAME_POINT1, 0); };
  const Step type2 = [](host::Driver& d) { d.SetValue(IDS_NAME_POINT2, L"80"); };
  const Step check2 = [](host::Driver& d) { d.ListCommand(IDS_NAME_POINT2, 0); };
  const Step whole = [](host::Driver& d) { d.ListCommand(IDS_NAME_METHOD, IDS_NAME_WHOLE_CURVE); };
  // Each row is run from a fresh start of the command with the part method chosen. Steps are
  // listed in the order the user makes them, and the prompt and markers are what remains after the
  // last one.
  const struct {
    const char* name;
    std::vector<Step> steps;
    int prompt;
    std::vector<Marker> markers;
  } cases[] = {
      {"the part method starts at the first point, left-aligned at the end",
       {},
       IDS_STATE_BEGIN_POINT,
       {{2, 100, 0}, {4, 0, 0}}},
      {"a move sets the first point; an open curve keeps the second",
       {move1},
       IDS_STATE_BEGIN_POINT,
       {{2, 30, 0}, {4, 0, 0}}},
      {"a click goes on to the second point",
       {move1, click1, move2},
       IDS_STATE_END_POINT,
       {{8, 30, 0}, {2, 70, 0}, {4, 0, 0}}},
      {"two clicks fix both points",
       {move1, click1, move2, click2},
       IDS_STATE_TEXTING,
       {{8, 30, 0}, {8, 70, 0}}},
      {"a typed first point moves the second along while it is free",
       {type1},
       IDS_STATE_BEGIN_POINT,
       {{2, 40, 0}, {4, 0, 0}}},
      {"the first check mark fixes the typed point",
       {type1, check1},
       IDS_STATE_END_POINT,
       {{8, 40, 0}, {2, 40, 0}, {4, 0, 0}}},
      {"the second check mark fixes the typed second point",
       {type1, check1, type2, check2},
       IDS_STATE_TEXTING,
       {{8, 40, 0}, {8, 80, 0}}},
      {"the check mark of a fixed second point with a free first only frees it",
       {type2, check2, check2},
       IDS_STATE_BEGIN_POINT,
       {{2, 100, 0}, {4, 0, 0}}},
      {"the first check mark of a fixed point picks it again",
       {type1, check1, check1},
       IDS_STATE_BEGIN_POINT,
       {{2, 40, 0}, {4, 0, 0}}},
      {"the whole-curve button on an open curve waits for the text",
       {whole},
       IDS_STATE_TEXTING,
       {}},
  };
  // The command keeps its settings from one run to the next, so the part method is chosen again in
  // each round instead of being relied on. Each round also deletes its segment, so that the click
  // at (50, 0) can only pick the segment of its own round.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int segment = Drv().AddSegment(0, 0, 100, 0);
    Drv().RunCommand(CMP_TEXT_ON_CURVE);
    Drv().Click(50, 0);
    Command(IDS_NAME_METHOD, IDS_NAME_PART_CURVE);
    for (const Step& step : c.steps) step(Drv());
    EXPECT_EQ(Prompt(), Text(c.prompt));
    EXPECT_EQ(Markers(), c.markers);
    Drv().Stop();
    ASSERT_FALSE(Drv().Process());
    Drv().DeleteObject(segment);
  }
}

TEST_F(TextOnCurveTest, OnlyACurveOfTheActiveViewThatReadsCleanlyIsTaken) {
  // An infinite line has no ends to read, a point is no curve, and a circle of another view is
  // not in the active one.
  const int line = Drv().AddLine(0, 0, 30);
  // AddView makes the new view current, which is how the next circle gets into it. Going back to
  // view 0 afterwards leaves that circle outside the active view.
  const int point = Drv().AddPoint(5, 5);
  Drv().AddView(100, 0, 1);
  const int elsewhere = Drv().AddCircle(0, 0, 10);
  Drv().SetCurrentView(0);
  for (int id : {line, point, elsewhere}) {
    SCOPED_TRACE(id);
    Drv().Select({id});
    Drv().RunCommand(CMP_TEXT_ON_CURVE);
    EXPECT_EQ(Prompt(), Text(IDS_STATE_CHOOSING));
    // A single object that cannot serve as the curve stays selected, unlike the pair below, whose
    // selection is dropped. That is why each round has to unselect it by hand before the next
    // object.
    EXPECT_EQ(Drv().SelectedIds(), std::vector<int>{id});
    // Trying to read an unsuitable object may fail inside the host. The command must not leave
    // that error behind for whoever asks next.
    EXPECT_EQ(Host().Error().GetErrorType(), 0);
    // Under the cursor neither is highlighted or taken.
    Drv().Move(0, 0);
    Drv().Click(0, 0);
    EXPECT_EQ(Prompt(), Text(IDS_STATE_CHOOSING));
    EXPECT_TRUE(Drv().HighlightedIds().empty());
    Drv().Stop();
    Drv().Unselect();
  }
  // Two objects selected: the selection goes and the user picks.
  const int circle = Drv().AddCircle(0, 0, 30);
  // The circle alone would have been taken. With the point beside it the choice is ambiguous, so
  // no curve is taken although one of the two would do.
  Drv().Select({circle, point});
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  EXPECT_EQ(Prompt(), Text(IDS_STATE_CHOOSING));
  EXPECT_TRUE(Drv().SelectedIds().empty());
  Drv().Move(30, 0);
  EXPECT_EQ(Drv().HighlightedIds(), std::vector<int>{circle});
  Drv().Click(30, 0);
  EXPECT_EQ(Prompt(), Text(IDS_STATE_BEGIN_POINT));
}

TEST_F(TextOnCurveTest, AStoredTextWhoseCurveWasDeletedIsEditedWithoutIt) {
  int circle = 0;
  const int macro = PlaceOnCircle(circle);
  ASSERT_TRUE(macro);
  Drv().Stop();
  Drv().DeleteObject(circle);
  // Deleting the curve empties the reference list but the storage "object" itself stays, so an
  // empty list has to be handled like a lost curve.
  EXPECT_EQ(Storage(macro), "{\"object\":{\"ref\":[]}}");
  // Clearing the journal here keeps messages of the placement out of the count, so the single one
  // found below belongs to the start of the edit.
  Drv().TakeJournal();
  Drv().EditObject(macro);
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  const auto messages = Take("message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Text("text"), host::Utf8(Text(IDS_OBJECTNOTFIND) + L" AB CD"));
  EXPECT_EQ(messages[0].Int("type"), 48);
  ASSERT_TRUE(Process());
  EXPECT_FALSE(EnterEnabled());
  Drv().Move(5, 5);
  // The edit goes on after the warning: the command asks for a new curve, and until one is picked
  // Enter stays disabled although the text is there.
  EXPECT_EQ(Prompt(), Text(IDS_STATE_CHOOSING));
}

TEST_F(TextOnCurveTest, EditingAStoredTextRebuildsItOnEnterAndEndsTheProcess) {
  int circle = 0;
  const int macro = PlaceOnCircle(circle);
  Drv().Stop();
  ASSERT_EQ(TextsOf(macro).size(), 2u);
  // The id of the old first word is kept to show that the words are made anew. The macro object
  // keeps its own id, which other parts of a drawing may refer to.
  const int firstBefore = TextsOf(macro)[0]->id;
  Drv().EditObject(macro);
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  // Both the points and the text come from the record, so an edit starts as a finished placement
  // and Enter works without another click.
  EXPECT_EQ(Mark(IDS_NAME_POINT), zvCheckFixed);
  EXPECT_TRUE(EnterEnabled());
  Drv().SetValue(IDS_NAME_SHIFT, L"3");
  Drv().TakeJournal();
  Drv().PressButton(zvapi::pbEnter);
  EXPECT_FALSE(Drv().Process());
  EXPECT_EQ(Take("endprocess").size(), 1u);
  // One object still, its words rebuilt three off the curve (inside: left of the direction of
  // growing parameter), its reference written once.
  EXPECT_EQ(Macros(), std::vector<int>{macro});
  const std::vector<host::DrawingTextObject*> after = TextsOf(macro);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_NE(after[0]->id, firstBefore);
  EXPECT_FALSE(Model().Find(firstBefore));
  const host::geo::Box top = Model().SheetBox(*after[0]);
  // The shift goes to the left of the growing parameter. At the top that direction runs to the
  // left, so its left side is towards the centre and the word stands at 20 - 3 = 17.
  EXPECT_NEAR((top.bottom + top.top) / 2, 17, 1e-6);
  EXPECT_EQ(Record(macro).shift, 3);
  EXPECT_EQ(Storage(macro), "{\"object\":{\"ref\":[" + std::to_string(circle) + "]}}");
}

TEST_F(TextOnCurveTest, StartedAs44ItRunsAs77AndEscKeepsTheSettingsForTheNext) {
  const int segment = Drv().AddSegment(0, 0, 100, 0);
  // Number 44 leads to the same command, and the check mark and the help topic both go by 77. A
  // test or a menu that asks for 77 therefore sees a command started as 44.
  Drv().RunCommand(44);
  ASSERT_TRUE(Process());
  EXPECT_EQ(Drv().State(CMP_TEXT_ON_CURVE).checked, 1);
  Drv().TakeJournal();
  Drv().PressButton(zvapi::pbHelp);
  const auto help = Take("help");
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].Int("topic"), 77);
  Drv().Click(50, 0);
  Command(IDS_NAME_METHOD, IDS_NAME_PART_CURVE);
  // None of these is the state of a first start, so finding them again after the restart shows
  // that they were kept and not just set to defaults. Nothing was stored, which shows that Esc
  // alone is enough to keep them.
  Command(IDS_NAME_DIRECTION_COMBO, IDS_NAME_DIRECTION_BACK);
  Command(IDS_NAME_ORIENTATION, IDS_NAME_ORIENTATION_ANGLE);
  Drv().SetValue(IDS_NAME_SHIFT, L"2.5");
  Drv().SetValue(IDS_NAME_TEXT_ANGLE, L"30");
  Drv().SetValue(IDS_NAME_CLEAR_BACKGROUND, L"1");
  Drv().PressButton(zvapi::pbEsc);
  EXPECT_FALSE(Drv().Process());
  EXPECT_EQ(Drv().State(CMP_TEXT_ON_CURVE).checked, 0);
  // The curve itself stays.
  EXPECT_TRUE(Model().Find(segment));

  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  // The first spin's identifier is settled when the panel is built: a start with the part method
  // already chosen has POINT1. A panel built for the whole curve and switched later goes on using
  // POINT, as the spin marker test does.
  EXPECT_TRUE(Control(IDS_NAME_POINT1));
  EXPECT_FALSE(Control(IDS_NAME_POINT));
  EXPECT_TRUE(Control(IDS_NAME_POINT2)->GetVisible());
  EXPECT_TRUE(Control(IDS_NAME_DIRECTION_COMBO)->GetButtonChecked(IDS_NAME_DIRECTION_BACK));
  EXPECT_TRUE(Control(IDS_NAME_ORIENTATION)->GetButtonChecked(IDS_NAME_ORIENTATION_ANGLE));
  EXPECT_EQ(Value(IDS_NAME_SHIFT), 2.5);
  EXPECT_EQ(Value(IDS_NAME_TEXT_ANGLE), 30);
  EXPECT_TRUE(Control(IDS_NAME_CLEAR_BACKGROUND)->GetChecked());
}

TEST_F(TextOnCurveTest, ARedrawThatFollowsNoChangeDrawsNothing) {
  const int segment = Drv().AddSegment(0, 0, 100, 0);
  Drv().Select({segment});
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  Edit(L"AB");
  host::Phantom2D& phantom = Process()->Phantom();
  // Two counts are taken because a needless redraw can show in either: in the phantom's refreshes,
  // or in objects built again and left in the model.
  const int refreshes = phantom.refreshes[0];
  const size_t objects = Model().Items().size();
  // The cursor over a finished placement changes nothing, and the process's start redrew only
  // once.
  Drv().Move(40, 0);
  Drv().Click(40, 0);
  Drv().Act(host::UserActionKind::ButtonUpdate, {1});
  EXPECT_EQ(phantom.refreshes[0], refreshes);
  EXPECT_EQ(Model().Items().size(), objects);
  EXPECT_EQ(phantom.type, 6);
}

TEST_F(TextOnCurveTest, TheEditorConfirmedCancelledAndRefused) {
  const int segment = Drv().AddSegment(0, 0, 100, 0);
  Drv().Select({segment});
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  // The phantom's members are taken off so that only the rest of the model is counted. At the end
  // the phantom is empty again, and an equal count shows that confirming, cancelling and failing
  // each cleaned up the editor's text.
  const size_t outside = Model().Items().size() - Phantom().size();
  Edit(L"AB CD EF");
  ASSERT_EQ(Phantom().size(), 1u);
  EXPECT_EQ(TextsOf(Phantom()[0]->id).size(), 3u);
  EXPECT_EQ(Control(IDS_NAME_PREVIEW_TEXT)->GetPreviewText()->GetStr(), L"AB CD EF");
  // The editor starts from the text as it stands; a cancel changes nothing.
  ASSERT_TRUE(Drv().QueueTextEdit(std::nullopt));
  Drv().TakeJournal();
  // An empty answer in the queue means the user cancels. The journal still records the run with
  // the text the editor was opened with, and the three words stay in the phantom.
  Drv().Act(host::UserActionKind::Focus, {IDS_NAME_PREVIEW_TEXT, 1});
  const auto runs = Take("texteditor");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].Text("before"), "AB CD EF");
  EXPECT_EQ(runs[0].Int("value"), 2);
  EXPECT_EQ(TextsOf(Phantom()[0]->id).size(), 3u);
  // Losing the focus, or the focus on another control, does nothing.
  Drv().Act(host::UserActionKind::Focus, {IDS_NAME_PREVIEW_TEXT, 0});
  Drv().Act(host::UserActionKind::Focus, {IDS_NAME_SHIFT, 1});
  EXPECT_TRUE(Take("texteditor").empty());
  // An update the host refuses empties the text, and the error is cleared.
  Host().faults.FailNext("TextUpdate");
  // The failure is armed for one call, so it strikes the update inside this edit. The previous
  // text is not brought back: the preview is empty and the command waits for a text again.
  Edit(L"GH");
  EXPECT_EQ(Host().Error().GetErrorType(), 0);
  EXPECT_EQ(Prompt(), Text(IDS_STATE_TEXTING));
  EXPECT_FALSE(EnterEnabled());
  EXPECT_TRUE(Phantom().empty());
  EXPECT_EQ(Control(IDS_NAME_PREVIEW_TEXT)->GetPreviewText()->GetStr(), L"");
  // No throw-away text of the editor is left anywhere.
  EXPECT_EQ(Model().Items().size() - Phantom().size(), outside);
}

TEST_F(TextOnCurveTest, ACopyStartsWithTheTextAndSettingsAndNoCurve) {
  int circle = 0;
  const int macro = PlaceOnCircle(circle);
  Drv().Stop();
  Drv().CreateCopy(macro);
  ASSERT_TRUE(Process());
  EXPECT_EQ(Prompt(), Text(IDS_STATE_CHOOSING));
  EXPECT_FALSE(EnterEnabled());
  // The preview stays empty until a curve is picked although the copy already holds its text; the
  // record stored below shows that it was carried along.
  EXPECT_EQ(Control(IDS_NAME_PREVIEW_TEXT)->GetPreviewText()->GetStr(), L"");
  const int segment = Drv().AddSegment(0, -50, 100, -50);
  // One click completes the placement. The copied settings put the text on the whole curve, and an
  // open curve then needs no starting point.
  Drv().Click(50, -50);
  EXPECT_TRUE(EnterEnabled());
  Drv().PressButton(zvapi::pbEnter);
  const std::vector<int> macros = Macros();
  ASSERT_EQ(macros.size(), 2u);
  EXPECT_EQ(Record(macros[1]).text, L"AB CD");
  EXPECT_EQ(Storage(macros[1]), "{\"object\":{\"ref\":[" + std::to_string(segment) + "]}}");
}

// The first point where the user has not placed it: by the alignment a stored record brings and
// the direction, as absolute parameters.
TEST_F(TextOnCurveTest, TheFirstPointFollowsTheAlignmentWhenItIsNotPlaced) {
  int circle = 0;
  const int source = PlaceOnCircle(circle);
  Drv().Stop();
  const std::vector<uint8_t> bytes = Macro(source).parameters->record;
  const int segment = Drv().AddSegment(0, -50, 100, -50);
  const int arc = Drv().AddEllipseArc(0, 100, 40, 20, 30, 120);
  // With the segment's end at 100 the first point goes to 100 or to -0.0001, and turning the
  // direction swaps the two for alignments 0 and 2. The middle is halfway between them: (100 -
  // 0.0001) / 2 = 49.99995. Alignment 7 is none of the known values and leaves the stored 0. For
  // the arc the start at 30 plays no part: its middle is (120 - 0.0001) / 2 = 59.99995.
  const struct {
    int curve;
    int16_t align;
    bool direction;
    double t;
  } cases[] = {
      {segment, 0, false, 100},      {segment, 3, false, 100},     {segment, 0, true, -0.0001},
      {segment, 1, false, 49.99995}, {segment, 1, true, 49.99995}, {segment, 2, false, -0.0001},
      {segment, 2, true, 100},       {segment, 7, false, 0},       {arc, 0, false, 120},
      {arc, 1, false, 59.99995},     {arc, 2, true, 120},          {arc, 2, false, -0.0001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.curve) + " align " + std::to_string(c.align) +
                 (c.direction ? " back" : ""));
    // A record stored by the command is patched at the offsets that Decode uses, as the panel
    // gives no way here to set the alignment. A t of exactly 0 is what makes the first point count
    // as not placed.
    std::vector<uint8_t> record = bytes;
    const double zero = 0;
    std::memcpy(record.data() + 1, &zero, 8);
    record[17] = c.direction;
    record[18] = 1;  // dynamic: taken back by the curve pick
    std::memcpy(record.data() + 19, &c.align, 2);
    record[23] = 0;  // a part of the curve
    const int stored = Drv().AddMacro(77, Drv().Options().identity, record);
    // Picking the curve takes the record's dynamic flag back; the clicks fix the points where
    // they are.
    Drv().CreateCopy(stored);
    // The second point is the arc's own start: 40 cos 30° = 34.64 and 100 + 20 sin 30° = 110. It
    // has to lie on the curve, or the first click would pick nothing.
    const host::geo::Pt on =
        c.curve == segment ? host::geo::Pt{50, -50} : host::geo::Pt{34.64, 110};
    // The first click picks the curve and the next two fix the first and the second point. The
    // cursor is not moved in between, so the points keep the places that the alignment gave them.
    Drv().Click(on.x, on.y);
    Drv().Click(on.x, on.y);
    Drv().Click(on.x, on.y);
    Drv().PressButton(zvapi::pbEnter);
    const Stored placed = Record(Macros().back());
    EXPECT_NEAR(placed.t, c.t, 1e-9);
    EXPECT_FALSE(placed.dynamic);
    Drv().Stop();
    // Its words must not stand in the way of the next pick.
    Drv().DeleteObject(Macros().back());
  }
}

TEST_F(TextOnCurveTest, StoredRecordsOfOtherVersionsAreRefused) {
  int circle = 0;
  const int source = PlaceOnCircle(circle);
  Drv().Stop();
  const std::vector<uint8_t> bytes = Macro(source).parameters->record;
  for (auto [version, read] :
       {std::pair{0, false}, {3, false}, {255, false}, {1, true}, {2, true}}) {
    SCOPED_TRACE(version);
    // Version 1 has a different layout, so its first byte cannot just be set to 1 as for the
    // refused numbers: the reader would take the extra style bytes for the next element. The
    // version is captured under a new name because a structured binding cannot be captured
    // directly.
    const std::vector<uint8_t> record = version == 1 ? ToVersion1(bytes) : [&bytes, v = version] {
      std::vector<uint8_t> r = bytes;
      r[0] = uint8_t(v);
      return r;
    }();
    const int stored = Drv().AddMacro(77, Drv().Options().identity, record);
    Drv().TakeJournal();
    Drv().EditObject(stored);
    Drv().RunCommand(CMP_TEXT_ON_CURVE);
    const auto messages = Take("message");
    // The message appears in each round, since these objects are made without a reference. What
    // tells a refused record from a read one is the text after the caption: empty for 0, 3 and
    // 255, "AB CD" for 1 and 2.
    ASSERT_EQ(messages.size(), 1u);
    // Without a storage "object" the curve is lost; the text is the record's only when it was read.
    EXPECT_EQ(messages[0].Text("text"),
              host::Utf8(Text(IDS_OBJECTNOTFIND) + (read ? L" AB CD" : L" ")));
    Drv().Stop();
  }
}

TEST_F(TextOnCurveTest, TheReferenceIsWrittenOnceAndOnlyItsFirstObjectIsTheCurve) {
  int circle = 0;
  const int macro = PlaceOnCircle(circle);
  Drv().Stop();
  const int other = Drv().AddSegment(0, 0, 10, 0);
  // A list of two: the first is the curve.
  zvapi::IUserDataStoragePtr storage =
      Model().storages->GetStorages(Drv().Object(macro))->GetStorage(L"object");
  ASSERT_TRUE(storage);
  // The reference is written behind the command's back, to get a list that the command itself does
  // not write. It must read the circle from the first place, and the next Enter must cut the list
  // back to that one object.
  storage->AddObjects(L"", {Drv().Object(circle), Drv().Object(other)}, L"ref");
  Drv().EditObject(macro);
  Drv().TakeJournal();
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  EXPECT_TRUE(Take("message").empty());
  Drv().PressButton(zvapi::pbEnter);
  EXPECT_EQ(Storage(macro), "{\"object\":{\"ref\":[" + std::to_string(circle) + "]}}");
}

TEST_F(TextOnCurveTest, ThePanelOfASketchHasNoClearBackgroundBox) {
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  ASSERT_TRUE(Control(IDS_NAME_CLEAR_BACKGROUND));
  EXPECT_TRUE(Control(IDS_NAME_CLEAR_BACKGROUND)->GetVisible());
  Drv().Stop();
  Drv().NewDocument(zvapi::zvDocumentFragment);
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  EXPECT_TRUE(Control(IDS_NAME_CLEAR_BACKGROUND)->GetVisible());
  Drv().Stop();
  Drv().NewSketch();
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  // In a sketch the box exists and is hidden. Code that looks the control up finds it there too,
  // so visibility has to be checked and not presence.
  ASSERT_TRUE(Control(IDS_NAME_CLEAR_BACKGROUND));
  EXPECT_FALSE(Control(IDS_NAME_CLEAR_BACKGROUND)->GetVisible());
  // The angle list offers the nine presets.
  EXPECT_EQ(
      Control(IDS_NAME_TEXT_ANGLE)->GetItems(),
      (std::vector<std::wstring>{L"0", L"15", L"30", L"45", L"60", L"75", L"90", L"135", L"180"}));
}

TEST_F(TextOnCurveTest, SpinMarkersAndTheContextPanel) {
  const int segment = Drv().AddSegment(0, 0, 100, 0);
  Drv().Select({segment});
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  Command(IDS_NAME_METHOD, IDS_NAME_PART_CURVE);
  Drv().Move(30, 0);
  // The click fixes the first point at 30 and the next move leaves the second one following the
  // cursor at 60. This gives the two spins different places to report.
  Drv().Click(30, 0);
  Drv().Move(60, 0);
  auto mouse = [&](int control, int button, int point) {
    return Drv()
        .Act(host::UserActionKind::MouseEnterLeave,
             {double(control), double(button), double(point)})
        .answer.ToJson();
  };
  // Hovering over a spin's own button 0 reports its point on the curve. The shift has no such
  // point, and another button of the same spin gives none either, so both answer false with a
  // place that is not valid.
  EXPECT_EQ(mouse(IDS_NAME_POINT, 0, 0), "{\"answer\":true,\"x\":30,\"y\":0,\"valid\":true}");
  EXPECT_EQ(mouse(IDS_NAME_POINT2, 0, 0), "{\"answer\":true,\"x\":60,\"y\":0,\"valid\":true}");
  EXPECT_EQ(mouse(IDS_NAME_SHIFT, 0, 0), "{\"answer\":false,\"x\":0,\"y\":0,\"valid\":false}");
  EXPECT_EQ(mouse(IDS_NAME_POINT, 1, 0), "{\"answer\":false,\"x\":0,\"y\":0,\"valid\":false}");
  EXPECT_EQ(Drv().Act(host::UserActionKind::FillContext).answer.ToJson(), "{\"controls\":[5136]}");
  EXPECT_EQ(Drv().Act(host::UserActionKind::ContextMenu, {10, 10}).answer.ToJson(),
            "{\"answer\":-3}");
  // The curve selector's command drops the curve and the phantom with it.
  Command(IDS_BASE_OBJECT);
  EXPECT_EQ(Prompt(), Text(IDS_STATE_CHOOSING));
  EXPECT_TRUE(Phantom().empty());
  EXPECT_FALSE(Control(IDS_NAME_POINT)->GetEnable());
}

TEST_F(TextOnCurveTest, AStartThatFailsLeavesNothing) {
  for (const char* call : {"CreateProcess", "CreateProcessParam"}) {
    SCOPED_TRACE(call);
    // Each failure is used up by the run that follows it, so the second round meets only its own.
    // A process that was never made must leave no check mark either, or the menu would show a
    // command that does not run.
    Host().faults.FailNext(call);
    Drv().RunCommand(CMP_TEXT_ON_CURVE);
    EXPECT_FALSE(Drv().Process());
    EXPECT_EQ(Drv().State(CMP_TEXT_ON_CURVE).checked, 0);
  }
  // Without a 2D document the dispatcher warns and nothing starts.
  Drv().NewDocument(zvapi::zvDocumentPart);
  Drv().TakeJournal();
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  EXPECT_EQ(Take("message").size(), 1u);
}

TEST_F(TextOnCurveTest, WithoutAStorageNothingIsClaimedAndWithoutACurveTheObjectStaysAsStored) {
  int circle = 0;
  // A store whose storage cannot be had keeps no reference.
  circle = Drv().AddCircle(0, 0, 20);
  Drv().Select({circle});
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  Drv().Move(0, 20);
  Drv().Click(0, 20);
  Edit(L"AB CD");
  // Armed just before Enter, so that the failure meets the writing of the reference and nothing
  // earlier. The macro object and its record are stored all the same; only the link to the circle
  // is missing.
  Host().faults.FailNext("GetStorage");
  Drv().PressButton(zvapi::pbEnter);
  ASSERT_EQ(Macros().size(), 1u);
  const int macro = Macros()[0];
  EXPECT_EQ(Storage(macro), "{}");
  Drv().Stop();
  // Enter while editing it without a curve leaves its drawing, record and reference.
  const std::vector<uint8_t> record = Macro(macro).parameters->record;
  // Ids show more than equal texts would: words that were deleted and built again would look the
  // same but have new ids.
  const std::vector<int> texts = {TextsOf(macro)[0]->id, TextsOf(macro)[1]->id};
  Drv().EditObject(macro);
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  Drv().PressButton(zvapi::pbEnter);
  EXPECT_EQ(Macro(macro).parameters->record, record);
  EXPECT_EQ(TextsOf(macro)[0]->id, texts[0]);
  EXPECT_EQ(TextsOf(macro)[1]->id, texts[1]);
  EXPECT_EQ(Storage(macro), "{}");
}

// The centre of the first word of a stored text on curve, on the sheet.
host::geo::Pt FirstWordCentre(host::Drawing& model, int macro) {
  for (host::DrawingItem* item : model.Children(macro))
    if (dynamic_cast<host::DrawingTextObject*>(item)) {
      const host::geo::Box box = model.SheetBox(*item);
      return {(box.left + box.right) / 2, (box.bottom + box.top) / 2};
    }
  return {NAN, NAN};
}

TEST_F(TextOnCurveTest, TheRedrawerRebuildsEveryTextOnCurveOfEveryViewFromItsCurve) {
  // A text in each of three views.
  std::vector<std::pair<int, int>> placed;  // macro, curve
  for (int v = 0; v < 3; ++v) {
    if (v) Drv().AddView(200.0 * v, 0, 1);
    int circle = 0;
    // The pair reads the circle's id only when it is built inside emplace_back, because the
    // argument is passed by reference. By then PlaceOnCircle has run and filled it in.
    placed.emplace_back(PlaceOnCircle(circle), circle);
    ASSERT_TRUE(placed.back().first);
    Drv().Stop();
  }
  // Other objects of the library and of others, which the redrawer must not touch: a hole, an
  // object numbered 12 whose record begins with 2, and a text on curve whose record is unreadable.
  Drv().SetCurrentView(1);
  // A readable text record is given to the object numbered 12, so the redrawer can leave it alone
  // only by looking at the object's number. The unreadable one has the right number and a record
  // of three bytes.
  const std::vector<uint8_t> textRecord = Macro(placed[0].first).parameters->record;
  const int hole = Drv().AddMacro(49, Drv().Options().identity, {5, 1, 1, 0});
  const int older = Drv().AddMacro(12, Drv().Options().identity, textRecord);
  const int unreadable = Drv().AddMacro(77, Drv().Options().identity, {2, 0, 0});
  // Writes out what each of the three shows together with its storage. Comparing these lines
  // before and after catches a change in the drawing as well as one in the reference.
  const auto untouched = [&] {
    std::vector<std::string> lines;
    for (int id : {hole, older, unreadable}) {
      host::JsonObject line;
      Model().Find(id)->WriteShown(line);
      lines.push_back(line.ToJson() + Model().storages->ToJson(id));
    }
    return lines;
  };
  const std::vector<std::string> before = untouched();
  std::vector<host::geo::Pt> centres;
  for (auto [macro, curve] : placed) {
    // The centre is taken before the curve moves. Moving a curve does not move its text, so the
    // distance of (10, 5) found afterwards is the redrawer's work.
    centres.push_back(FirstWordCentre(Model(), macro));
    Drv().MoveObject(curve, 10, 5);
  }
  Drv().TakeJournal();
  Drv().RunCommand(CMP_TEXT_ON_CURVE_REDRAWER);
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(i);
    const host::geo::Pt now = FirstWordCentre(Model(), placed[i].first);
    EXPECT_NEAR(now.x, centres[i].x + 10, 1e-6);
    EXPECT_NEAR(now.y, centres[i].y + 5, 1e-6);
  }
  EXPECT_EQ(untouched(), before);
  // The redrawer has to visit each view to rebuild its texts, so the view that was current when it
  // started must be current again.
  EXPECT_EQ(Model().CurrentView().number, 1);
  // One change for the command, and one inside it for each view with objects of the library.
  std::string brackets;
  for (const auto& e : Take("change")) brackets += e.Int("open") ? "(" : ")";
  // The outer pair is the command's change and the three inner ones belong to the three views. A
  // missing closing bracket would leave the document inside a change, which the next line checks
  // as well.
  EXPECT_EQ(brackets, "(()()())");
  EXPECT_EQ(Drv().Doc2D()->OpenChanges(), 0);
  EXPECT_TRUE(Drv().HighlightedIds().empty());
}

TEST_F(TextOnCurveTest, TheRedrawerOffersTheTextsWhoseCurveIsGone) {
  int circle = 0;
  const int macro = PlaceOnCircle(circle);
  Drv().Stop();
  const int other = Drv().AddSegment(0, 0, 10, 0);
  Drv().DeleteObject(circle);
  // The refusal comes first and must leave the text as it was, so that the second round gets the
  // same offer. Answer 6 adds the text to what was selected; 7 leaves the selection alone.
  for (const int answer : {7, 6}) {
    SCOPED_TRACE(answer);
    Drv().Select({other});
    Drv().AnswerNextMessage(answer);
    Drv().TakeJournal();
    Drv().RunCommand(CMP_TEXT_ON_CURVE_REDRAWER);
    const auto dialogs = Take("dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].Text("text"), host::Utf8(Text(IDS_WITHOUTCURVE)));
    EXPECT_EQ(dialogs[0].Int("help"), 45);
    EXPECT_EQ(dialogs[0].Int("buttons"), 4);
    EXPECT_EQ(dialogs[0].Text("positive"), host::Utf8(Text(IDS_SELECT_OBJECTS)));
    EXPECT_EQ(Drv().SelectedIds(),
              answer == 6 ? (std::vector<int>{other, macro}) : std::vector<int>{other});
    Drv().Unselect();
  }
}

TEST_F(TextOnCurveTest, InAFragmentOrInMacroEditingOnlyTheActiveViewIsRedrawn) {
  for (const bool fragment : {true, false}) {
    SCOPED_TRACE(fragment);
    Drv().NewDocument(fragment ? zvapi::zvDocumentFragment : zvapi::zvDocumentDrawing);
    int circle = 0;
    const int first = PlaceOnCircle(circle);
    Drv().Stop();
    // The first circle is moved too, so its text is out of place and would visibly follow if the
    // redrawer went beyond the active view.
    Drv().MoveObject(circle, 3, 0);
    Drv().AddView(300, 0, 1);
    int second = 0, circle2 = 0;
    second = PlaceOnCircle(circle2);
    Drv().Stop();
    Drv().MoveObject(circle2, 3, 0);
    if (!fragment) Drv().SetMacroEditing(0, true);
    const host::geo::Pt before1 = FirstWordCentre(Model(), first);
    const host::geo::Pt before2 = FirstWordCentre(Model(), second);
    Drv().RunCommand(CMP_TEXT_ON_CURVE_REDRAWER);
    // The active view is the second one: its text follows, the first view's stays.
    EXPECT_NEAR(FirstWordCentre(Model(), second).x, before2.x + 3, 1e-6);
    EXPECT_NEAR(FirstWordCentre(Model(), first).x, before1.x, 1e-6);
  }
}

// A stored text "AB CD" on a curve: the curve picked first, the steps of the placement, Enter.
int PlaceOn(host::Driver& d, int curve, const std::function<void(host::Driver&)>& steps) {
  host::Drawing& model = d.Doc2D()->DrawingModel();
  std::set<int> before;
  for (host::DrawingItem* item : model.Items()) before.insert(item->id);
  d.Select({curve});
  d.RunCommand(CMP_TEXT_ON_CURVE);
  // The steps run between the pick of the curve and the text. They choose method, direction and
  // points while the placement is still open, and an empty step list leaves the settings of the
  // previous run in force.
  steps(d);
  d.QueueTextEdit(L"AB CD");
  d.Act(host::UserActionKind::Focus, {IDS_NAME_PREVIEW_TEXT, 1});
  d.PressButton(zvapi::pbEnter);
  d.Stop();
  for (host::DrawingItem* item : model.Items())
    if (!before.count(item->id) && item->Kind() == zvapi::zvDrMacro && !model.IsTemporary(*item))
      return item->id;
  return 0;
}

// The steps are used for a segment only; a circle is placed by the test itself. The points are
// listed as index, x, y, type, cursor, offset and angle.
struct HotPointCase {
  const char* name;
  std::function<void(host::Driver&)> steps;
  bool circle;
  std::vector<host::Driver::HotPointView> points;
};

TEST_F(TextOnCurveTest, HotPointsStandWhereTheTextsPointsAndShiftAre) {
  const auto part = [](double a, double b) {
    return [a, b](host::Driver& d) {
      d.ListCommand(IDS_NAME_METHOD, IDS_NAME_PART_CURVE);
      d.Move(a, 0);
      d.Click(a, 0);
      d.Move(b, 0);
      d.Click(b, 0);
    };
  };
  const auto whole = [](host::Driver& d) { d.ListCommand(IDS_NAME_METHOD, IDS_NAME_WHOLE_CURVE); };
  // The direction is turned after the points are fixed, so the points keep their order and only
  // the side of the handle can change.
  const auto back = [](auto steps) {
    return [steps](host::Driver& d) {
      steps(d);
      d.ListCommand(IDS_NAME_DIRECTION_COMBO, IDS_NAME_DIRECTION_BACK);
    };
  };
  // The handle's angle is square to the curve: 90 on a segment along the x axis, and 270 at the
  // top of the circle, where the curve runs at 180. Its offset is 4 with a sign. Direction back on
  // the whole curve gives -4, but on a part that itself runs from 70 to 30 the two reversals
  // cancel and it is 4 again.
  const HotPointCase cases[] = {
      {"the whole of an open curve: the shift handle at its start",
       whole,
       false,
       {{0, 0, 0, 5, 1150, 4, 90}}},
      {"the whole of a closed curve: the handle and the start point",
       whole,
       true,
       {{0, 0, 20, 5, 1150, 4, 270}, {1, 0, 20, 4, 1150, 0, 0}}},
      {"a part: the handle, the start and the end",
       part(30, 70),
       false,
       {{0, 30, 0, 5, 1150, 4, 90}, {1, 30, 0, 4, 1150, 0, 0}, {2, 70, 0, 4, 1150, 0, 0}}},
      {"backwards on the whole: the handle on the other side",
       back(whole),
       false,
       {{0, 0, 0, 5, 1150, -4, 90}}},
      {"backwards on a part that runs backwards",
       back(part(70, 30)),
       false,
       {{0, 70, 0, 5, 1150, 4, 90}, {1, 70, 0, 4, 1150, 0, 0}, {2, 30, 0, 4, 1150, 0, 0}}},
      {"a part of no length: the sign is +1 either way",
       back(part(50, 50)),
       false,
       {{0, 50, 0, 5, 1150, 4, 90}, {1, 50, 0, 4, 1150, 0, 0}, {2, 50, 0, 4, 1150, 0, 0}}},
  };
  for (const HotPointCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int curve = c.circle ? Drv().AddCircle(0, 0, 20) : Drv().AddSegment(0, 0, 100, 0);
    if (c.circle) {
      Drv().Select({curve});
      Drv().RunCommand(CMP_TEXT_ON_CURVE);
    }
    const int macro = c.circle ? [&] {
      Drv().Move(0, 20);
      Drv().Click(0, 20);
      Edit(L"AB CD");
      Drv().PressButton(zvapi::pbEnter);
      Drv().Stop();
      return Macros().back();
    }()
                               : PlaceOn(Drv(), curve, c.steps);
    ASSERT_TRUE(macro);
    const auto points = Drv().HotPoints(macro);
    ASSERT_EQ(points.size(), c.points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(points[i].index, c.points[i].index);
      EXPECT_NEAR(points[i].x, c.points[i].x, 1e-6);
      EXPECT_NEAR(points[i].y, c.points[i].y, 1e-6);
      EXPECT_EQ(points[i].type, c.points[i].type);
      EXPECT_EQ(points[i].cursor, c.points[i].cursor);
      // Offset and angle matter for the handle alone; the points of the text are compared by
      // place, type and cursor.
      if (points[i].type == 5) {
        EXPECT_EQ(points[i].offset, c.points[i].offset);
        EXPECT_NEAR(points[i].angle, c.points[i].angle, 1e-6);
      }
    }
    Drv().DeleteObject(macro);
    Drv().DeleteObject(curve);
  }
}

TEST_F(TextOnCurveTest, DraggingTheHandleSetsTheShiftAndThePointsSetThePart) {
  for (const bool backwards : {false, true}) {
    SCOPED_TRACE(backwards);
    const int segment = Drv().AddSegment(0, 0, 100, 0);
    const int macro = PlaceOn(Drv(), segment, [&](host::Driver& d) {
      if (backwards) d.ListCommand(IDS_NAME_DIRECTION_COMBO, IDS_NAME_DIRECTION_BACK);
    });
    ASSERT_TRUE(macro);
    // The handle dragged 7 above the curve: the shift is the signed distance across it.
    const auto drag = Drv().Drag(macro, 0, 0, 7);
    ASSERT_TRUE(drag);
    EXPECT_TRUE(drag->result);
    // The distance is signed by the reading direction. The same drag to y = 7 is 7 forwards and -7
    // backwards, and in both cases the words end up at y = 7.
    EXPECT_EQ(drag->text, L"Offset " + std::wstring(backwards ? L"-7.00" : L"7.00"));
    EXPECT_EQ(Record(macro).shift, backwards ? -7 : 7);
    // The words moved with it, and the handle stands where it was dropped.
    EXPECT_NEAR(FirstWordCentre(Model(), macro).y, 7, 1e-6);
    const auto points = Drv().HotPoints(macro);
    ASSERT_FALSE(points.empty());
    EXPECT_NEAR(points[0].y, 7, 1e-9);
    // Dropped where it stands, it keeps the shift.
    Drv().Drag(macro, 0, points[0].x, points[0].y);
    EXPECT_EQ(Record(macro).shift, backwards ? -7 : 7);
    Drv().DeleteObject(macro);
    Drv().DeleteObject(segment);
  }

  int circle = 0;
  const int macro = PlaceOnCircle(circle);
  Drv().Stop();
  // The target is 5 outside the circle of radius 20 and is projected onto it. That gives 180
  // degrees, which the hint shows as 180 / 360 = 50.0%. Moving the first point leaves the text on
  // the whole curve.
  const auto first = Drv().Drag(macro, 1, -25, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(Record(macro).t, 180);
  EXPECT_TRUE(Record(macro).wholeCurve);
  EXPECT_EQ(first->text, L"Point 1: 50.0%");
  // Point 2 can be dragged although the whole curve shows no handle for it. Setting it to 270, or
  // 75.0%, turns the placement into a part, after which three hot points are listed. Index 3 is
  // past them and is refused.
  const auto second = Drv().Drag(macro, 2, 0, -15);
  ASSERT_TRUE(second);
  EXPECT_EQ(Record(macro).t2, 270);
  EXPECT_FALSE(Record(macro).wholeCurve);
  EXPECT_EQ(second->text, L"Point 2: 75.0%");
  // The words now run from the left of the circle to its bottom.
  const host::geo::Pt start = FirstWordCentre(Model(), macro);
  EXPECT_NEAR(start.x, -20, 1e-6);
  EXPECT_NEAR(start.y, 0, 1e-6);
  EXPECT_EQ(Drv().HotPoints(macro).size(), 3u);
  EXPECT_FALSE(Drv().Drag(macro, 3, 0, 0)->result);
}

// The steps that put a text on the part from x = 30 to x = 70 of a segment along the x axis, in
// a direction (its button) and with a shift.
std::function<void(host::Driver&)> OnPart(int direction, const wchar_t* shift) {
  return [direction, shift](host::Driver& d) {
    d.ListCommand(IDS_NAME_METHOD, IDS_NAME_PART_CURVE);
    d.ListCommand(IDS_NAME_DIRECTION_COMBO, direction);
    d.Move(30, 0);
    d.Click(30, 0);
    d.Move(70, 0);
    d.Click(70, 0);
    d.SetValue(IDS_NAME_SHIFT, shift);
  };
}

// What the object-properties panel shows of one property.
struct PropertyRow {
  // One expected row, in the order the panel lists them. Limits left empty mean that the property
  // must have none, which is not the same as a limit of 0.
  int id;
  int type;
  zvapi::PropertyValue value;
  std::wstring key;
  std::optional<double> min, max;
  size_t items;
  bool enabled;
};

void ExpectRows(const host::Driver::PropertiesView& view, const std::vector<PropertyRow>& rows,
                const std::function<std::wstring(int)>& caption) {
  // The sizes are asserted first because the loop indexes the view's list with the expected rows.
  // A property that is missing or added would otherwise shift the comparisons after it.
  ASSERT_EQ(view.properties.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const host::PropertyParam& p = *view.properties[i];
    const PropertyRow& r = rows[i];
    SCOPED_TRACE(r.id);
    EXPECT_EQ(p.id, r.id);
    EXPECT_EQ(p.caption.value_or(L""), caption(r.id));
    EXPECT_FALSE(p.caption.value_or(L"").empty());
    EXPECT_EQ(p.controlType, r.type);
    EXPECT_TRUE(p.value == r.value);
    // The text property uses the same field for its serialized form instead of a key, so its
    // content is left to the calling test.
    if (r.id != ID_PROP_TEXT) {
      EXPECT_EQ(p.groupText, r.key);
    }
    EXPECT_EQ(p.minimum, r.min);
    EXPECT_EQ(p.maximum, r.max);
    EXPECT_EQ(p.items.size(), r.items);
    EXPECT_EQ(p.enabled, r.enabled);
    EXPECT_FALSE(p.readOnly);
    // Only the shift points at its place in the drawing.
    EXPECT_EQ(p.marker, r.id == ID_PROP_SHIFT);
  }
}

TEST_F(TextOnCurveTest, PropertiesShowTheSettingsWithTheirControlsAndLimits) {
  const auto caption = [&](int id) { return Text(id); };
  // Builds the expected list for one state of the object. The header is expected to be enabled
  // even without a curve, and so is the bare entry of a sketch, since only its identifier and
  // caption are filled in.
  const auto rows = [](bool enabled, int whole, double shift, bool transparentShown) {
    using V = zvapi::PropertyValue;
    std::vector<PropertyRow> out = {
        {ID_PROP_TEXT_PARAM, zvapi::zvOPControlGroup, V(), L"", {}, {}, 0, true},
        {ID_PROP_WHOLE_CURVE, zvapi::zvOPControlFontImageList, V(whole),
         L"ZELLIB_PROP_WHOLE_CURVE", {}, {}, 0, enabled},
        {ID_PROP_SHIFT, zvapi::zvOPControlEditDouble, V(shift), L"", -5e7, 5e7, 0, enabled},
        {ID_PROP_DIRECTION, zvapi::zvOPControlFontImageList, V(IDS_NAME_DIRECTION_BACK),
         L"ZELLIB_PROP_DIRECTION", {}, {}, 0, enabled},
        {ID_PROP_ORIENTATION, zvapi::zvOPControlFontImageList, V(IDS_NAME_ORIENTATION_CURVE),
         L"ZELLIB_PROP_ORIENTATION", {}, {}, 0, enabled},
        {ID_PROP_ANGLE, zvapi::zvOPControlListDouble, V(0.0), L"", -360, 360, 9, enabled},
        {ID_PROP_TEXT, zvapi::zvOPControlText, V(L"AB CD"), L"", {}, {}, 0, enabled},
    };
    // In a sketch the clear background is listed by its identifier and caption alone.
    if (transparentShown)
      out.push_back({ID_PROP_TRANSPARENT, zvapi::zvOPControlListCheck, V(false), L"", {}, {}, 0,
                     enabled});
    else
      out.push_back({ID_PROP_TRANSPARENT, -1, V(), L"", {}, {}, 0, true});
    return out;
  };
  for (const bool sketch : {false, true}) {
    SCOPED_TRACE(sketch);
    if (sketch) Drv().NewSketch();
    const int segment = Drv().AddSegment(0, 0, 100, 0);
    const int macro = PlaceOn(Drv(), segment, OnPart(IDS_NAME_DIRECTION_BACK, L"2.5"));
    ASSERT_TRUE(macro);
    auto view = Drv().Properties(macro);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->group, Text(IDS_TEXT_CURVE));
    ExpectRows(*view, rows(true, IDS_NAME_PART_CURVE, 2.5, !sketch), caption);
    // Index 5 is the angle and 6 the text, counted from the header at 0. The positions follow the
    // list built above, so an added row has to be taken into account here too.
    EXPECT_EQ(view->properties[5]->items,
              (std::vector<zvapi::PropertyValue>{0.0, 15.0, 30.0, 45.0, 60.0, 75.0, 90.0, 135.0,
                                                 180.0}));
    // The text's serialized form comes as its group text.
    EXPECT_EQ(host::Deserialize(view->properties[6]->groupText).has_value(), true);
    EXPECT_EQ(host::PlainText(*host::Deserialize(view->properties[6]->groupText)), L"AB CD");
    // Without its curve every property but the header is shown disabled.
    Drv().DeleteObject(segment);
    view = Drv().Properties(macro);
    ASSERT_TRUE(view);
    ExpectRows(*view, rows(false, IDS_NAME_PART_CURVE, 2.5, !sketch), caption);
  }
  // Indices past the list, or before it, describe nothing.
  const int segment = Drv().AddSegment(0, 0, 100, 0);
  const int macro = PlaceOn(Drv(), segment, [](host::Driver& d) {
    d.ListCommand(IDS_NAME_METHOD, IDS_NAME_WHOLE_CURVE);
  });
  ASSERT_TRUE(macro);
  zvapi::ILibraryPropertiesObjectPtr adapter(Drv().PropertiesFactory(macro));
  ASSERT_TRUE(adapter);
  // The list has eight entries, 0 to 7, so 8 is the first index past it. The parameter is given an
  // id beforehand to show that a refused call clears it and does not leave old data to be read as
  // an answer.
  for (const int index : {8, -1, 100}) {
    zvapi::SmartPtr<host::PropertyParam> param(new host::PropertyParam);
    param->id = 77;
    EXPECT_FALSE(adapter->GetProperty(index, zvapi::IPropertyParamPtr(param.get())));
    EXPECT_EQ(param->id, 0);
  }
}

TEST_F(TextOnCurveTest, AppliedPropertiesAreStoredAndTheTextFollows) {
  const int segment = Drv().AddSegment(0, 0, 100, 0);
  const int macro = PlaceOn(Drv(), segment, [](host::Driver& d) {
    d.ListCommand(IDS_NAME_METHOD, IDS_NAME_WHOLE_CURVE);
    d.ListCommand(IDS_NAME_DIRECTION_COMBO, IDS_NAME_DIRECTION_FORWARD);
  });
  ASSERT_TRUE(macro);
  const zvapi::ICurve2DPtr curve =
      zvapi::QueryPtr<zvapi::IDrawingObject>(Drv().Object(segment))->GetCurve2D();
  // The limits are read from the curve so that the first row can compare exactly. The assertion
  // makes sure that they differ; with equal ends the checks of t and t2 would say little.
  const double tMin = curve->GetParamMin(), tMax = curve->GetParamMax();
  ASSERT_LT(tMin, tMax);
  // Applied one after the other to the same object; each is stored at once.
  const struct {
    int property;
    const wchar_t* value;
    int result;
    std::function<void(const Stored&)> check;
  } cases[] = {
      {ID_PROP_WHOLE_CURVE, L"11002", 1,
       [&](const Stored& s) {
         EXPECT_FALSE(s.wholeCurve);
         EXPECT_EQ(s.t, tMin);
         EXPECT_EQ(s.t2, tMax);
       }},
      {ID_PROP_WHOLE_CURVE, L"11001", 1, [](const Stored& s) { EXPECT_TRUE(s.wholeCurve); }},
      {ID_PROP_WHOLE_CURVE, L"5012", 1, [](const Stored& s) { EXPECT_FALSE(s.wholeCurve); }},
      {ID_PROP_DIRECTION, L"5012", 1, [](const Stored& s) { EXPECT_TRUE(s.direction); }},
      {ID_PROP_DIRECTION, L"11001", 1, [](const Stored& s) { EXPECT_FALSE(s.direction); }},
      {ID_PROP_ORIENTATION, L"11022", 1, [](const Stored& s) { EXPECT_TRUE(s.orientAngle); }},
      {ID_PROP_ORIENTATION, L"11021", 1, [](const Stored& s) { EXPECT_FALSE(s.orientAngle); }},
      {ID_PROP_SHIFT, L"4.5", 1, [](const Stored& s) { EXPECT_EQ(s.shift, 4.5); }},
      {ID_PROP_ANGLE, L"-45", 1, [](const Stored& s) { EXPECT_EQ(s.angle, -45); }},
      {ID_PROP_TRANSPARENT, L"1", 1, [](const Stored& s) { EXPECT_TRUE(s.transpBack); }},
      {ID_PROP_TRANSPARENT, L"false", 1, [](const Stored& s) { EXPECT_FALSE(s.transpBack); }},
      // The header takes nothing.
      {ID_PROP_TEXT_PARAM, L"1", 0, [](const Stored& s) { EXPECT_EQ(s.shift, 4.5); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.property) + " " + host::Utf8(c.value));
    EXPECT_EQ(Drv().ApplyProperty(macro, c.property, c.value), c.result);
    c.check(Record(macro));
  }
  // The words stand 4.5 off the curve, and the panel shows what was stored.
  EXPECT_NEAR(FirstWordCentre(Model(), macro).y, 4.5, 1e-6);
  const auto view = Drv().Properties(macro);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->properties[2]->value == zvapi::PropertyValue(4.5));
  EXPECT_TRUE(view->properties[5]->value == zvapi::PropertyValue(-45.0));
  // The host takes no value of another type, and no number beyond the limits.
  EXPECT_FALSE(Drv().ApplyProperty(macro, ID_PROP_WHOLE_CURVE, L"11001.5"));
  EXPECT_FALSE(Drv().ApplyProperty(macro, ID_PROP_SHIFT, L"6e7"));
  EXPECT_FALSE(Drv().ApplyProperty(macro, ID_PROP_ANGLE, L"-361"));
  EXPECT_FALSE(Drv().ApplyProperty(macro, 1161, L"1"));
  EXPECT_EQ(Record(macro).shift, 4.5);
}

TEST_F(TextOnCurveTest, TheTextPropertyRebuildsTheWordsAndLeavesNothingBehind) {
  const int segment = Drv().AddSegment(0, 0, 100, 0);
  const int macro = PlaceOn(Drv(), segment, [](host::Driver&) {});
  ASSERT_TRUE(macro);
  const size_t objects = Model().Items().size();
  EXPECT_EQ(Drv().ApplyProperty(macro, ID_PROP_TEXT, L"HELLO BIG WORLD"), 1);
  EXPECT_EQ(Record(macro).text, L"HELLO BIG WORLD");
  std::vector<std::wstring> words;
  for (host::DrawingTextObject* text : TextsOf(macro)) words.push_back(text->GetStr());
  EXPECT_EQ(words, (std::vector<std::wstring>{L"HELLO", L"BIG", L"WORLD"}));
  // One word more in the macro object, no throw-away text or group anywhere.
  EXPECT_EQ(Model().Items().size(), objects + 1);
  for (host::DrawingItem* item : Model().Items()) {
    EXPECT_FALSE(item->Kind() == zvapi::zvDrText && !item->place.macro) << item->id;
    EXPECT_FALSE(Model().IsTemporary(*item)) << item->id;
  }
  const auto view = Drv().Properties(macro);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->properties[6]->value == zvapi::PropertyValue(L"HELLO BIG WORLD"));

  // Without a 2D document the text changes but its words stay as they were: the next change,
  // back in the drawing, stores the new text with the old words.
  zvapi::ILibraryPropertiesObjectPtr adapter(Drv().PropertiesFactory(macro));
  ASSERT_TRUE(adapter);
  zvapi::SmartPtr<host::PropertyParam> text(new host::PropertyParam);
  ASSERT_TRUE(adapter->GetProperty(6, zvapi::IPropertyParamPtr(text.get())));
  const int part = Drv().NewDocument(zvapi::zvDocumentPart);
  text->value = zvapi::PropertyValue(L"NEW");
  // The field still holds the serialized form of the old text from GetProperty. Emptying it leaves
  // the plain value as the only text in the parameter.
  text->groupText.clear();
  EXPECT_EQ(adapter->ApplyProperty(zvapi::IPropertyParamPtr(text.get())), 1);
  Drv().Close(part);
  ASSERT_TRUE(Drv().Activate(doc));
  zvapi::SmartPtr<host::PropertyParam> shift(new host::PropertyParam);
  ASSERT_TRUE(adapter->GetProperty(2, zvapi::IPropertyParamPtr(shift.get())));
  shift->value = zvapi::PropertyValue(1.0);
  EXPECT_EQ(adapter->ApplyProperty(zvapi::IPropertyParamPtr(shift.get())), 1);
  EXPECT_EQ(Record(macro).text, L"NEW");
  words.clear();
  for (host::DrawingTextObject* t : TextsOf(macro)) words.push_back(t->GetStr());
  EXPECT_EQ(words, (std::vector<std::wstring>{L"HELLO", L"BIG", L"WORLD"}));
}

TEST_F(TextOnCurveTest, TheShiftsMarkerStandsAtTheShiftHandle) {
  const int segment = Drv().AddSegment(0, 0, 100, 0);
  const int macro = PlaceOn(Drv(), segment, OnPart(IDS_NAME_DIRECTION_FORWARD, L"3"));
  ASSERT_TRUE(macro);
  const auto points = Drv().HotPoints(macro);
  ASSERT_FALSE(points.empty());
  const auto marker = Drv().PropertyMarker(macro, ID_PROP_SHIFT, 0);
  ASSERT_TRUE(marker);
  EXPECT_TRUE(marker->result);
  EXPECT_TRUE(marker->valid);
  EXPECT_NEAR(marker->x, points[0].x, 1e-9);
  EXPECT_NEAR(marker->y, points[0].y, 1e-9);
  // The part starts at x = 30 on the axis and the shift is 3, so both the handle and the marker
  // stand 3 above the curve.
  EXPECT_NEAR(marker->y, 3, 1e-9);
  // Other properties and points have no marker; nor has the shift without its curve.
  EXPECT_FALSE(Drv().PropertyMarker(macro, ID_PROP_ANGLE, 0)->result);
  EXPECT_FALSE(Drv().PropertyMarker(macro, ID_PROP_SHIFT, 1)->result);
  Drv().DeleteObject(segment);
  const auto none = Drv().PropertyMarker(macro, ID_PROP_SHIFT, 0);
  EXPECT_FALSE(none->result);
  EXPECT_FALSE(none->valid);
}

// The centre of an object's box on the sheet.
host::geo::Pt CentreOf(host::Drawing& model, int id) {
  const host::geo::Box box = model.SheetBox(*model.Find(id));
  return {(box.left + box.right) / 2, (box.bottom + box.top) / 2};
}

TEST_F(TextOnCurveTest, CopyingFromATextOnCurveTakesEverySettingButTheCurve) {
  const int sourceCurve = Drv().AddSegment(0, 0, 100, 0);
  const int source = PlaceOn(Drv(), sourceCurve, OnPart(IDS_NAME_DIRECTION_BACK, L"2.5"));
  ASSERT_TRUE(source);
  const Stored from = Record(source);
  for (const bool withCurve : {true, false}) {
    SCOPED_TRACE(withCurve);
    const int target = Drv().AddSegment(0, -50, 100, -50);
    if (withCurve) Drv().Select({target});
    Drv().RunCommand(CMP_TEXT_ON_CURVE);
    // These settings are the opposite of the source's part, back and 2.5, so the values found
    // later can only have come from the copy.
    Drv().ListCommand(IDS_NAME_METHOD, IDS_NAME_WHOLE_CURVE);
    Drv().ListCommand(IDS_NAME_DIRECTION_COMBO, IDS_NAME_DIRECTION_FORWARD);
    Edit(L"XY");
    host::ProcessCore* main = Drv().Process();
    const std::wstring prompt = Prompt();
    Drv().PressButton(zvapi::pbCopyProps);
    // The pick runs as a process of its own on top of the command. The pointer to the command is
    // kept to show that the same process comes back and not a new one.
    ASSERT_NE(Drv().Process(), main);
    EXPECT_EQ(Prompt(), Text(IDS_HINT_TEXT_ON_CURVE_PROP_COPY_OBJ_SELECT));
    // Pointing at the source selects it; the click copies and ends the pick.
    const host::geo::Pt word = FirstWordCentre(Model(), source);
    EXPECT_TRUE(Drv().Move(word.x, word.y).answer.ToJson().find("true") != std::string::npos);
    EXPECT_EQ(Drv().SelectedIds(), std::vector<int>{source});
    Drv().Click(word.x, word.y);
    EXPECT_EQ(Drv().Process(), main);
    EXPECT_TRUE(Drv().SelectedIds().empty());
    EXPECT_EQ(Control(IDS_NAME_PREVIEW_TEXT)->GetPreviewText()->GetStr(), L"AB CD");
    if (!withCurve) {
      // Without a curve of its own the command still waits for one.
      EXPECT_EQ(Prompt(), prompt);
      Drv().Stop();
      continue;
    }
    // The curve stays the command's own: Enter stores the copied settings on it.
    EXPECT_TRUE(EnterEnabled());
    const std::vector<int> before = Macros();
    Drv().PressButton(zvapi::pbEnter);
    Drv().Stop();
    const std::vector<int> after = Macros();
    ASSERT_EQ(after.size(), before.size() + 1);
    const Stored copied = Record(after.back());
    EXPECT_EQ(copied.text, L"AB CD");
    // The parameters are taken over as absolute values. Both segments are 100 long, so they fit
    // the target without change.
    EXPECT_EQ(copied.t, from.t);
    EXPECT_EQ(copied.t2, from.t2);
    EXPECT_FALSE(copied.wholeCurve);
    EXPECT_TRUE(copied.direction);
    EXPECT_EQ(copied.shift, 2.5);
    EXPECT_EQ(Storage(after.back()), "{\"object\":{\"ref\":[" + std::to_string(target) + "]}}");
    Drv().DeleteObject(after.back());
  }
}

TEST_F(TextOnCurveTest, CopyingFromADrawingTextTakesItsTextAndKeepsTheSettings) {
  const int target = Drv().AddSegment(0, -50, 100, -50);
  const int plain = Drv().AddText(20, 40, L"FROM A{/}TEXT", 5);
  const int other = Drv().AddText(20, 80, L"OTHER", 5);
  ASSERT_GT(plain, 0);
  Drv().Select({target});
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  Drv().ListCommand(IDS_NAME_METHOD, IDS_NAME_WHOLE_CURVE);
  Drv().ListCommand(IDS_NAME_DIRECTION_COMBO, IDS_NAME_DIRECTION_BACK);
  Drv().SetValue(IDS_NAME_SHIFT, L"1.5");
  Edit(L"XY");
  host::ProcessCore* main = Drv().Process();
  Drv().PressButton(zvapi::pbCopyProps);
  host::ProcessCore* pick = Drv().Process();
  ASSERT_NE(pick, main);
  // Moving from one text to the other moves the selection; empty space leaves none.
  const host::geo::Pt at = CentreOf(Model(), plain), at2 = CentreOf(Model(), other);
  Drv().Move(at2.x, at2.y);
  EXPECT_EQ(Drv().SelectedIds(), std::vector<int>{other});
  Drv().Move(at.x, at.y);
  EXPECT_EQ(Drv().SelectedIds(), std::vector<int>{plain});
  Drv().Move(500, 500);
  EXPECT_TRUE(Drv().SelectedIds().empty());
  // A click with no candidate copies nothing and the pick goes on.
  Drv().Click(500, 500);
  // The pick ends only when something was copied, so an unchanged process means that the click had
  // no effect.
  EXPECT_EQ(Drv().Process(), pick);
  // A text whose formatted text gives no serializer is not copied either.
  Drv().Move(at.x, at.y);
  ASSERT_TRUE(Drv().FailNext("Serializer"));
  Drv().Click(at.x, at.y);
  EXPECT_EQ(Drv().Process(), pick);
  EXPECT_TRUE(Drv().SelectedIds().empty());
  // The panel searched here is the pick's, which has no preview, so this shows that the command is
  // not active again. The failed click also dropped the selection, and the cursor has to move once
  // more before the next click can copy.
  EXPECT_EQ(Control(IDS_NAME_PREVIEW_TEXT), nullptr);
  Drv().Move(at.x, at.y);
  Drv().Click(at.x, at.y);
  ASSERT_EQ(Drv().Process(), main);
  EXPECT_EQ(Control(IDS_NAME_PREVIEW_TEXT)->GetPreviewText()->GetStr(), L"FROM A\nTEXT");
  const std::vector<int> before = Macros();
  Drv().PressButton(zvapi::pbEnter);
  Drv().Stop();
  ASSERT_EQ(Macros().size(), before.size() + 1);
  const int stored = Macros().back();
  const Stored s = Record(stored);
  EXPECT_EQ(s.text, L"FROM A\nTEXT");
  EXPECT_TRUE(s.wholeCurve);
  EXPECT_TRUE(s.direction);
  EXPECT_EQ(s.shift, 1.5);
  std::vector<std::wstring> words;
  for (host::DrawingTextObject* t : TextsOf(stored)) words.push_back(t->GetStr());
  // The words of the text, broken as an edited text is: a line's first word joins the word
  // before it.
  EXPECT_EQ(words, (std::vector<std::wstring>{L"FROM", L"ATEXT"}));
  // The source texts stay as they were.
  EXPECT_EQ(dynamic_cast<host::DrawingTextObject*>(Model().Find(plain))->GetStr(),
            L"FROM A\nTEXT");
}

TEST_F(TextOnCurveTest, HolesAndForeignObjectsAreNoSourceToCopyFrom) {
  const int target = Drv().AddSegment(0, -50, 100, -50);
  // A hole of this library and a macro object numbered 77 of another library, each with a
  // segment inside.
  const int hole = Drv().AddMacro(49, Drv().Options().identity, {5, 1, 0});
  const int foreign = Drv().AddMacro(77, L"{OTHER}", {2, 0, 0}, 0, 40);
  for (const int macro : {hole, foreign}) {
    // Segments are added to the macro object set here, which gives each one something for the
    // cursor to hit. Setting the target back to 0 puts the next segment directly into the drawing.
    ASSERT_TRUE(Drv().SetAddTarget(macro));
    Drv().AddSegment(0, 0, 10, 0);
  }
  Drv().SetAddTarget(0);
  const int segment = Drv().AddSegment(0, 80, 10, 80);
  // A drawing text of another view is not of the active view the pick looks in.
  Drv().AddView(0, 0, 1);
  const int elsewhere = Drv().AddText(0, 120, L"ELSEWHERE", 5);
  const host::geo::Pt far = CentreOf(Model(), elsewhere);
  ASSERT_TRUE(Drv().SetCurrentView(0));
  Drv().Select({target});
  Drv().RunCommand(CMP_TEXT_ON_CURVE);
  Edit(L"XY");
  Drv().PressButton(zvapi::pbCopyProps);
  host::ProcessCore* pick = Drv().Process();
  // The points are the middles of the hole's segment, the foreign object's segment (placed 40
  // higher), the plain segment and the text in the other view. At each one neither the move nor
  // the click may find a source.
  for (const host::geo::Pt p : {host::geo::Pt{5, 0}, {5, 40}, {5, 80}, far}) {
    SCOPED_TRACE(p.y);
    Drv().Move(p.x, p.y);
    EXPECT_TRUE(Drv().SelectedIds().empty());
    Drv().Click(p.x, p.y);
    EXPECT_EQ(Drv().Process(), pick);
  }
  EXPECT_TRUE(Model().Find(segment));
  // Stopping ends the pick and brings the command back, so its panel can be read again and still
  // shows its own text.
  Drv().Stop();
  EXPECT_EQ(Control(IDS_NAME_PREVIEW_TEXT)->GetPreviewText()->GetStr(), L"XY");
}

class UnknownLibraryTest : public TextOnCurveTest {
 protected:
  // The rest of the fixture works unchanged; only the host's answer about the library differs, so
  // that the command cannot learn its own identity.
  host::DriverOptions Options() override {
    host::DriverOptions options;
    options.knownToLibraryManager = false;
    return options;
  }
};

TEST_F(UnknownLibraryTest, AnObjectIsNotClaimedWithoutTheLibrarysIdentity) {
  int circle = 0;
  const int macro = PlaceOnCircle(circle);
  // The text is still drawn and stored as a macro object. What it lacks is the claim: number,
  // identity and record stay empty together, so no half-marked object is left.
  ASSERT_TRUE(macro);
  EXPECT_EQ(Macro(macro).parameters->objectType, 0);
  EXPECT_TRUE(Macro(macro).parameters->identity.empty());
  EXPECT_TRUE(Macro(macro).parameters->record.empty());
}

}  // namespace

namespace {

// A file that cannot be opened reads as an empty string, so a wrong path shows up as a failed
// comparison and not as an error here.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The example of the README prints what it printed when it was written.
TEST(ZvhostTextOnCurve, TheExampleOnAnArcPrintsItsStoredOutput) {
  // The example writes its picture to a path relative to the working directory, so the folder has
  // to be there before the run.
  std::filesystem::create_directories("out");
  const ZvhostResult r =
      RunZvhost(ReadFile(std::string(ZV_SOURCE_DIR) + "/examples/text-on-arc.zv"));
  ASSERT_EQ(r.status, 0) << r.err;
  std::string out;
  // The lines come without their ends, so each gets one back. The stored output must therefore end
  // with a line break as well.
  for (const std::string& line : r.lines) out += line + "\n";
  EXPECT_EQ(out, ReadFile(std::string(ZV_SOURCE_DIR) + "/tests/e2e/data/texts/text-on-arc.out"));
  EXPECT_TRUE(std::filesystem::exists("out/text-on-arc.svg"));
}

TEST(ZvhostTextOnCurve, ThePropertiesPanelListsSetsAndPointsAtTheShift) {
  // The segment is object 1 and the stored text is 21: the placement uses up the ids in between. A
  // change in how many objects the placement creates moves this number, and the script has to
  // follow. The placement is first listed as a part, then switched to the whole curve before the
  // marker and hot points are asked for.
  const ZvhostResult r = RunZvhost(
      "drawing\n"
      "add segment 0 0 100 0\n"
      "select 1\n"
      "run 77\n"
      "listcmd 11000 11002\n"
      "move 30 0\n"
      "click 30 0\n"
      "move 70 0\n"
      "click 70 0\n"
      "edittext \"AB CD\"\n"
      "focus 5013 1\n"
      "button 1\n"
      "stop\n"
      "properties 21\n"
      "setprop 21 1155 2.5\n"
      "setprop 21 1154 11001\n"
      "setprop 21 1160 1\n"
      "setprop 21 1153 x\n"
      "propmouse 21 1155 0\n"
      "hotpoints 21\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // After the switch to the whole curve the text starts at x = 0 instead of 30, so only the shift
  // handle is listed. Its x is 2.5 times the cosine of 90 degrees, which in doubles is about
  // 1.53e-16 and not 0. The result 0 of the last change is the header refusing a value.
  const std::vector<std::string> expected = {
      R"({"properties":21,"group":"Text on Curve"})",
      R"({"property":1153,"caption":"Text on curve","value":null,"enabled":true,"readonly":false,"type":0})",
      R"({"property":1154,"caption":"Placement","value":11002,"enabled":true,"readonly":false,"type":38,"key":"ZELLIB_PROP_WHOLE_CURVE"})",
      R"({"property":1155,"caption":"Offset","value":0,"enabled":true,"readonly":false,"type":7,"min":-50000000,"max":50000000})",
      R"({"property":1156,"caption":"Direction","value":5011,"enabled":true,"readonly":false,"type":38,"key":"ZELLIB_PROP_DIRECTION"})",
      R"({"property":1157,"caption":"Orientation","value":11021,"enabled":true,"readonly":false,"type":38,"key":"ZELLIB_PROP_ORIENTATION"})",
      R"({"property":1158,"caption":"Angle","value":0,"enabled":true,"readonly":false,"type":11,"min":-360,"max":360,"list":[0,15,30,45,60,75,90,135,180]})",
      R"({"property":1159,"caption":"Text","value":"AB CD","enabled":true,"readonly":false,"type":25,"key":"ZVTEXT 1\nL 0\nI 0 0 0 0 0 0 0 5 1 \"DejaVu Sans\" \"AB CD\""})",
      R"({"property":1160,"caption":"Clear background","value":false,"enabled":true,"readonly":false,"type":15})",
      R"({"setprop":1155,"result":1})",
      R"({"setprop":1154,"result":1})",
      R"({"setprop":1160,"result":1})",
      R"({"setprop":1153,"result":0})",
      R"({"propmouse":1155,"result":true,"x":1.5308084989341916e-16,"y":2.5,"valid":true})",
      R"({"hotpoint":0,"x":1.5308084989341916e-16,"y":2.5,"type":5,"offset":4,"angle":90})"};
  // Only the end of the output is compared, as the commands before the listing print lines of
  // their own. The size is checked first because the iterator below steps back by the number of
  // expected lines.
  ASSERT_GE(r.lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(r.lines.end() - long(expected.size()), r.lines.end()), expected);
}

}  // namespace
