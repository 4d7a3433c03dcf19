// The external thread end to end: placed by clicks and stored under number 76, its drawing as
// seen from the rod's end, its panel with the standards' lists, style buttons and thread dialog,
// the older threads of number 4 converted when they are edited, and the last-used settings.
#include <cmath>
#include <cstring>
#include <sstream>

#include "hole_fixture.h"
#include "thread_record.h"

namespace {

// The coarse standard's depth coefficient (half its hole coefficient) and the thread line of
// M10 x 1.5 drawn with it.
constexpr double kCoarseKoeff = 1.0825317547 / 2;
constexpr double kM10Line = 5 - 1.5 * kCoarseKoeff;

class MaleThreadTest : public HoleSessionTest {
 protected:
  zvapi::IPropertyListPtr List(int id) {
    return zvapi::QueryPtr<zvapi::IPropertyList>(Control(id));
  }
  std::vector<std::wstring> Items(int id) {
    std::vector<std::wstring> out;
    if (zvapi::IPropertyListPtr list = List(id))
      for (int i = 0; i < list->GetCount(); ++i) out.push_back(list->GetItem(i));
    return out;
  }
  std::vector<host::MacroObject*> Macros(bool temporary) {
    std::vector<host::MacroObject*> out;
    for (host::DrawingItem* item : Model().Items())
      if (auto* m = dynamic_cast<host::MacroObject*>(item);
          m && Model().IsTemporary(*item) == temporary)
        out.push_back(m);
    return out;
  }
  host::MacroObject* Macro(int id) { return dynamic_cast<host::MacroObject*>(Model().Find(id)); }
  // What a macro object holds, one line each, in its own frame.
  std::vector<std::string> Outline(const host::MacroObject* macro) {
    std::vector<std::string> out;
    if (!macro) return {"no macro"};
    for (host::DrawingItem* item : Model().Children(macro->id)) {
      std::ostringstream line;
      line.precision(9);
      if (auto* c = dynamic_cast<host::CircleObject*>(item))
        line << "circle " << c->shown.xc << "," << c->shown.yc << " r" << c->shown.radius << " s"
             << c->shownStyle;
      else if (auto* a = dynamic_cast<host::ArcObject*>(item))
        line << "arc " << a->shown.xc << "," << a->shown.yc << " r" << a->shown.radius << " "
             << a->shown.angle1 << "-" << a->shown.angle2 << (a->shown.clockwise ? " cw" : "")
             << " s" << a->shownStyle;
      else if (auto* m = dynamic_cast<host::CentreMarkerObject*>(item))
        line << "marker " << m->shown.xc << "," << m->shown.yc << " " << m->shown.semiAxes[0];
      else
        line << item->KindName();
      out.push_back(line.str());
    }
    return out;
  }
  static std::string Circle(double r, int style) {
    std::ostringstream s;
    s.precision(9);
    s << "circle 0,0 r" << r << " s" << style;
    return s.str();
  }
  static std::string Arc(double r, int style) {
    std::ostringstream s;
    s.precision(9);
    s << "arc 0,0 r" << r << " 80-350 s" << style;
    return s.str();
  }
  static std::string Marker(double r) {
    std::ostringstream s;
    s.precision(9);
    s << "marker 0,0 " << r;
    return s.str();
  }
  int StoredThread(const ThreadRecord& r, double x = 0, double y = 0, double angle = 0) {
    return Drv().AddMacro(76, Drv().Options().identity, r.Bytes(), x, y, angle);
  }
  // The three strings of a stored record of version 5: file name, standard, marking.
  static std::vector<std::wstring> RecordStrings(const std::vector<uint8_t>& record) {
    std::vector<std::wstring> out;
    size_t at = 52;
    for (int i = 0; i < 3; ++i) {
      const auto n = RecordField<uint32_t>(record, at);
      at += 4;
      std::wstring text;
      for (uint32_t k = 0; k < n && at + 1 < record.size(); ++k, at += 2)
        text.push_back(wchar_t(record[at] | record[at + 1] << 8));
      out.push_back(text);
    }
    return out;
  }
  void EditThread(int id, int command = 76) {
    ASSERT_TRUE(Drv().EditObject(id));
    Drv().RunCommand(command);
    ASSERT_NE(Drv().Process(), nullptr);
  }
};

TEST_F(MaleThreadTest, TwoClicksPlaceAThreadStoredUnderItsNumber) {
  Drv().RunCommand(76);
  ASSERT_NE(Drv().Process(), nullptr);
  EXPECT_EQ(Drv().Process()->Panel()->Caption(), Text(IDS_MALE_THREAD));
  // A thread has no length: the base point, then the angle.
  EXPECT_EQ(Control(IDS_L1), nullptr);
  Drv().Move(100, 50);
  Drv().Click(100, 50);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_ANGLE));
  Drv().Move(100, 80);
  Drv().Click(100, 80);
  const auto stored = Macros(false);
  ASSERT_EQ(stored.size(), 1u);
  const host::MacroObject* thread = stored[0];
  EXPECT_EQ(thread->shown.x, 100);
  EXPECT_EQ(thread->shown.y, 50);
  EXPECT_NEAR(thread->shown.angle, 90, 1e-9);
  EXPECT_EQ(thread->shown.name, Text(IDS_MALE_THREAD));
  EXPECT_EQ(thread->parameters->objectType, 76);
  EXPECT_EQ(thread->parameters->identity, Drv().Options().identity);
  // The first enabled cylindrical standard: M10 of the coarse series, pitch 1.5.
  const std::vector<uint8_t>& record = thread->parameters->record;
  const std::vector<uint8_t> head{5, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 1};
  ASSERT_GE(record.size(), head.size());
  EXPECT_EQ(std::vector<uint8_t>(record.begin(), record.begin() + 20), head);
  EXPECT_EQ(RecordField<double>(record, 20), 10);
  EXPECT_EQ(RecordField<double>(record, 28), 1.5);
  EXPECT_EQ(RecordField<double>(record, 36), 10);
  EXPECT_NEAR(RecordField<double>(record, 44), kCoarseKoeff, 1e-12);
  EXPECT_EQ(Outline(thread), (std::vector<std::string>{Circle(5, 1), Arc(kM10Line, 2), Marker(5)}));
  // The process starts over for the next thread.
  EXPECT_EQ(Prompt(), Text(IDS_HINT_BASE_POINT));
  EXPECT_EQ(Macros(true).size(), 1u);

  // Its hot points: the base point and the rotation point on the rod's outline.
  const auto points = Drv().HotPoints(thread->id);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[1].x, 100, 1e-9);
  EXPECT_NEAR(points[1].y, 55, 1e-9);
  EXPECT_EQ(points[1].cursor, CURSOR_ROTATE);
  const auto drag = Drv().Drag(thread->id, 1, 90, 50);
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->text, L"Angle 180.00\u00b0");
  EXPECT_NEAR(Macro(thread->id)->shown.angle, 180, 1e-9);
}

TEST_F(MaleThreadTest, TheDrawingFollowsSizesStyleRodAndAxes) {
  auto record = [](double diam, double p, int style, bool rod, bool axis) {
    ThreadRecord r;
    r.dr = r.diam = diam;
    r.p = p;
    r.lineStyle = style;
    r.rod = rod;
    r.axis = axis;
    return r;
  };
  const double line12 = 6 - 1.75 * 0.541265877;
  struct Case {
    const char* name;
    ThreadRecord r;
    std::vector<std::string> want;
  } cases[] = {
      {"solid", record(12, 1.75, 1, true, true), {Circle(6, 1), Arc(line12, 2), Marker(6)}},
      {"dashed: both lines",
       record(12, 1.75, 4, true, true),
       {Circle(6, 4), Arc(line12, 4), Marker(6)}},
      {"broken rod, thin thread", record(12, 1.75, 5, true, false), {Circle(6, 5), Arc(line12, 2)}},
      {"a stored style 2 draws the rod so",
       record(12, 1.75, 2, true, false),
       {Circle(6, 2), Arc(line12, 2)}},
      {"no rod", record(12, 1.75, 1, false, true), {Arc(line12, 2), Marker(6)}},
      {"no rod, no axes", record(12, 1.75, 1, false, false), {Arc(line12, 2)}},
      // The least valid diameter has a radius of 5e-05, which is not above it: nothing at all.
      {"least diameter", record(0.0001, 1.75, 1, true, true), {}},
      // A pitch that leaves the thread line no radius draws the rod alone.
      {"pitch too coarse", record(2, 4, 1, true, true), {Circle(1, 1), Marker(1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditThread(StoredThread(c.r, 40, 30));
    const auto phantoms = Macros(true);
    ASSERT_EQ(phantoms.size(), 1u);
    EXPECT_EQ(Outline(phantoms[0]), c.want);
    EXPECT_EQ(phantoms[0]->shown.x, 40);
    Drv().Stop();
  }
}

TEST_F(MaleThreadTest, ThePanelOffersTheStandardsAndTheirSizes) {
  Drv().RunCommand(76);
  // Cylindrical standards of the enabled files, then the non-standard entry; no "no thread".
  EXPECT_EQ(Items(IDS_THREAD),
            (std::vector<std::wstring>{L"ISO metric coarse", Text(IDS_NOT_STANDART_THREAD)}));
  EXPECT_TRUE(List(IDS_THREAD)->GetListOnly());
  EXPECT_EQ(List(IDS_THREAD)->GetText(), L"ISO metric coarse");
  EXPECT_EQ(Items(IDS_THREAD_DIAM).size(), 39u);
  EXPECT_TRUE(List(IDS_THREAD_DIAM)->GetListOnly());
  EXPECT_EQ(Items(IDS_P), std::vector<std::wstring>{L"1.5"});

  // A non-standard thread: both number lists take any value and hold the current one.
  Drv().SetValue(IDS_THREAD, Text(IDS_NOT_STANDART_THREAD));
  EXPECT_FALSE(List(IDS_THREAD_DIAM)->GetListOnly());
  EXPECT_EQ(Items(IDS_THREAD_DIAM), std::vector<std::wstring>{L"10"});
  EXPECT_FALSE(List(IDS_P)->GetListOnly());
  EXPECT_EQ(Items(IDS_P), std::vector<std::wstring>{L"1.5"});
  Drv().SetValue(IDS_THREAD_DIAM, L"10.3");
  Drv().SetValue(IDS_P, L"0.9");
  EXPECT_EQ(List(IDS_THREAD_DIAM)->GetValue(), 10.3);

  // Back to the standard: the diameter moves onto its table, the pitch list follows it.
  Drv().SetValue(IDS_THREAD, L"ISO metric coarse");
  EXPECT_TRUE(List(IDS_THREAD_DIAM)->GetListOnly());
  EXPECT_EQ(List(IDS_THREAD_DIAM)->GetValue(), 10);
  EXPECT_EQ(Items(IDS_P), std::vector<std::wstring>{L"1.5"});
  Drv().SetValue(IDS_THREAD_DIAM, L"12");
  EXPECT_EQ(Items(IDS_P), std::vector<std::wstring>{L"1.75"});
  EXPECT_EQ(List(IDS_P)->GetValue(), 1.75);

  // The style buttons, the rod and the axes: what the next stored thread takes.
  Drv().ListCommand(IDS_MTHREAD_STYLE, IDS_MTHREAD_STYLE_HIDDEN);
  auto buttons = zvapi::QueryPtr<zvapi::IPropertyMultiButton>(Control(IDS_MTHREAD_STYLE));
  ASSERT_NE(buttons, nullptr);
  EXPECT_TRUE(buttons->GetButtonChecked(IDS_MTHREAD_STYLE_HIDDEN));
  EXPECT_FALSE(buttons->GetButtonChecked(IDS_MTHREAD_STYLE_NORMAL));
  Drv().SetValue(IDS_ROD, L"0");
  Drv().SetValue(IDS_AXES, L"0");
  Drv().Move(0, 0);
  Drv().Click(0, 0);
  Drv().Click(10, 0);
  const auto stored = Macros(false);
  ASSERT_EQ(stored.size(), 1u);
  const std::vector<uint8_t>& record = stored[0]->parameters->record;
  EXPECT_EQ(record.at(1), 0);                     // no axes
  EXPECT_EQ(RecordField<int32_t>(record, 3), 4);  // dashed
  EXPECT_EQ(record.at(19), 0);                    // no rod
  EXPECT_EQ(RecordField<double>(record, 36), 12);
  EXPECT_EQ(RecordField<double>(record, 28), 1.75);
  EXPECT_EQ(Outline(stored[0]), std::vector<std::string>{Arc(6 - 1.75 * kCoarseKoeff, 4)});
}

// The side button of the thread list asks the host's thread dialog, preset with the thread as it
// stands. A cancel changes nothing; a confirmed thread comes to its standard's table values and
// reaches the panel, the phantom and the stored record, for a new thread and an edited one.
TEST_F(MaleThreadTest, TheThreadDialogConfirmedAndCancelled) {
  Drv().RunCommand(76);
  Drv().Move(20, 20);
  ASSERT_EQ(Macros(true).size(), 1u);
  const std::vector<std::string> m10{Circle(5, 1), Arc(kM10Line, 2), Marker(5)};
  EXPECT_EQ(Outline(Macros(true)[0]), m10);
  Take("threaddialog");
  Drv().AnswerNextThreadDialog(std::nullopt);
  Drv().ListCommand(IDS_THREAD, IDS_THREAD);
  auto dialogs = Take("threaddialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Text("name"), "ISO metric coarse");
  EXPECT_EQ(Number(dialogs[0], "diameter"), 10);
  EXPECT_EQ(Number(dialogs[0], "pitch"), 1.5);
  EXPECT_FALSE(Flag(dialogs[0], "conic"));
  EXPECT_TRUE(Flag(dialogs[0], "cancelled"));
  EXPECT_EQ(List(IDS_THREAD)->GetText(), L"ISO metric coarse");
  EXPECT_EQ(List(IDS_THREAD_DIAM)->GetValue(), 10);
  EXPECT_EQ(List(IDS_P)->GetValue(), 1.5);
  EXPECT_EQ(Outline(Macros(true)[0]), m10);

  // Confirmed: 12.1 and 1.2 of the fine standard become its M12 x 1.25.
  Drv().AnswerNextThreadDialog(host::ThreadAnswer{L"ISO metric fine", 12.1, 1.2});
  Drv().ListCommand(IDS_THREAD, IDS_THREAD);
  dialogs = Take("threaddialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_FALSE(Flag(dialogs[0], "cancelled"));
  EXPECT_EQ(List(IDS_THREAD)->GetText(), L"ISO metric fine");
  EXPECT_TRUE(List(IDS_THREAD_DIAM)->GetListOnly());
  EXPECT_EQ(List(IDS_THREAD_DIAM)->GetValue(), 12);
  EXPECT_EQ(Items(IDS_P), (std::vector<std::wstring>{L"1.5", L"1.25", L"1"}));
  EXPECT_EQ(List(IDS_P)->GetValue(), 1.25);
  const std::vector<std::string> m12{Circle(6, 1), Arc(6 - 1.25 * kCoarseKoeff, 2), Marker(6)};
  EXPECT_EQ(Outline(Macros(true)[0]), m12);
  Drv().Click(20, 20);
  Drv().Click(30, 20);
  auto stored = Macros(false);
  ASSERT_EQ(stored.size(), 1u);
  const std::vector<uint8_t>& record = stored[0]->parameters->record;
  EXPECT_EQ(RecordField<double>(record, 36), 12);
  EXPECT_EQ(RecordField<double>(record, 28), 1.25);
  EXPECT_EQ(RecordStrings(record)[1], L"ISO metric fine");
  EXPECT_EQ(RecordStrings(record)[2], L"M12x1.25");
  EXPECT_EQ(Outline(stored[0]), m12);
  Drv().Stop();

  // Editing a stored non-standard thread: a cancel keeps it, a confirmed standard is stored in
  // its place.
  ThreadRecord r;
  r.dr = r.diam = 7.3;
  r.p = 0.9;
  const int id = StoredThread(r, 50, 50);
  EditThread(id);
  Drv().AnswerNextThreadDialog(std::nullopt);
  Drv().ListCommand(IDS_THREAD, IDS_THREAD);
  EXPECT_EQ(List(IDS_THREAD)->GetText(), Text(IDS_NOT_STANDART_THREAD));
  EXPECT_EQ(List(IDS_THREAD_DIAM)->GetValue(), 7.3);
  Drv().AnswerNextThreadDialog(host::ThreadAnswer{L"ISO metric coarse", 16, 2});
  Drv().ListCommand(IDS_THREAD, IDS_THREAD);
  dialogs = Take("threaddialog");
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[1].Text("name"), "Non-standard thread");
  EXPECT_EQ(Number(dialogs[1], "diameter"), 7.3);
  EXPECT_EQ(Number(dialogs[1], "pitch"), 0.9);
  EXPECT_EQ(List(IDS_THREAD_DIAM)->GetValue(), 16);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_CREATE));
  Drv().Click(58, 50);
  // Storing the edited thread ends its edit.
  EXPECT_EQ(Drv().Process(), nullptr);
  const std::vector<uint8_t>& edited = Macro(id)->parameters->record;
  EXPECT_EQ(RecordField<double>(edited, 36), 16);
  EXPECT_EQ(RecordField<double>(edited, 28), 2);
  EXPECT_EQ(RecordStrings(edited)[1], L"ISO metric coarse");
  EXPECT_EQ(RecordStrings(edited)[2], L"M16");
  EXPECT_EQ(Macros(false).size(), 2u);
}

TEST_F(MaleThreadTest, LastUsedSettingsComeFromNewThreadsOnly) {
  // A new thread placed with diameter 16 sets them.
  Drv().RunCommand(76);
  Drv().SetValue(IDS_THREAD_DIAM, L"16");
  Drv().Click(0, 0);
  Drv().Click(10, 0);
  Drv().Stop();
  // Editing a stored thread of diameter 30 and storing it does not.
  ThreadRecord r;
  r.dr = r.diam = 30;
  r.p = 3.5;
  const int id = StoredThread(r, 50, 50);
  EditThread(id);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_CREATE));
  EXPECT_EQ(List(IDS_THREAD_DIAM)->GetValue(), 30);
  Drv().SetValue(IDS_THREAD_DIAM, L"31");
  EXPECT_FALSE(std::get<bool>(*Drv().Click(65.5, 50).answer.Get("answer")));
  EXPECT_EQ(RecordField<double>(Macro(id)->parameters->record, 36), 31);
  EXPECT_EQ(Macros(false).size(), 2u);
  Drv().Stop();
  Drv().RunCommand(76);
  EXPECT_EQ(List(IDS_THREAD_DIAM)->GetValue(), 16);
  EXPECT_EQ(List(IDS_P)->GetValue(), 2);
}

TEST_F(MaleThreadTest, AnOlderThreadIsEditedAndStoredAsACurrentOne) {
  // The older record: angle 30, second pitch, axes hidden, diameter 12, pitches 1.75 and 1.25.
  std::vector<uint8_t> old(19, 0);
  const float ang = 30, d = 12, p = 1.75, p1 = 1.25;
  std::memcpy(&old[1], &ang, 4);
  old[5] = 0x11;
  std::memcpy(&old[7], &d, 4);
  std::memcpy(&old[11], &p, 4);
  std::memcpy(&old[15], &p1, 4);
  const int id = Drv().AddMacro(4, Drv().Options().identity, old, 50, 20, 90);
  // Its circle at (3, 4) of the macro's frame: the base point (46, 23) of the sheet.
  const int circle = Drv().AddCircle(3, 4, 6);
  Model().MoveInto(*Model().Find(circle), id);
  EditThread(id, 4);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_CREATE));
  double x = 0, y = 0;
  zvapi::QueryPtr<zvapi::IPropertyEdit>(Control(IDS_BASE_POINT))->GetPoint(x, y);
  EXPECT_NEAR(x, 46, 1e-9);
  EXPECT_NEAR(y, 23, 1e-9);
  EXPECT_EQ(List(IDS_THREAD)->GetText(), Text(IDS_NOT_STANDART_THREAD));
  EXPECT_EQ(List(IDS_P)->GetValue(), 1.25);
  // Stored in place: number 76, the current record, its own outline.
  EXPECT_FALSE(std::get<bool>(*Drv().Click(46, 29).answer.Get("answer")));
  const host::MacroObject* converted = Macro(id);
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->parameters->objectType, 76);
  EXPECT_NEAR(converted->shown.x, 46, 1e-9);
  EXPECT_NEAR(converted->shown.angle, 30, 1e-9);
  const std::vector<uint8_t>& record = converted->parameters->record;
  EXPECT_EQ(record.at(0), 5);
  EXPECT_EQ(record.at(1), 0);
  EXPECT_EQ(RecordField<double>(record, 36), 12);
  EXPECT_EQ(RecordField<double>(record, 28), 1.25);
  EXPECT_EQ(Outline(converted),
            (std::vector<std::string>{Circle(6, 1), Arc(6 - 1.25 * 0.541265877, 2)}));
  EXPECT_EQ(Macros(false).size(), 1u);
  Drv().Stop();

  // Without parameter bytes, or edited under another number, nothing starts.
  const int empty = Drv().AddMacro(4, Drv().Options().identity, {});
  ASSERT_TRUE(Drv().EditObject(empty));
  Drv().RunCommand(4);
  EXPECT_EQ(Drv().Process(), nullptr);
  Drv().RunCommand(4);  // nothing edited
  EXPECT_EQ(Drv().Process(), nullptr);
}

TEST_F(MaleThreadTest, OnACurveItFollowsItsCurveAndCopiesTakeItsParameters) {
  const int segment = Drv().AddSegment(0, 0, 200, 0);
  Drv().RunCommand(76);
  Drv().SetValue(IDS_THREAD_DIAM, L"16");
  Drv().Move(50, 0.5);
  Drv().Click(50, 0.5);  // the segment becomes the base curve
  Drv().Move(60, 10);
  Drv().Click(60, 10);  // on the curve, along its normal: stored at once
  Drv().Stop();
  auto stored = Macros(false);
  ASSERT_EQ(stored.size(), 1u);
  const int thread = stored[0]->id;
  EXPECT_EQ(stored[0]->shown.x, 60);
  EXPECT_EQ(stored[0]->shown.y, 0);
  EXPECT_EQ(stored[0]->shown.angle, 90);
  // Command 56 puts it back onto its moved curve.
  ASSERT_TRUE(Drv().MoveObject(segment, 0, 3));
  Drv().RunCommand(56);
  EXPECT_EQ(Macro(thread)->shown.x, 60);
  EXPECT_EQ(Macro(thread)->shown.y, 3);
  EXPECT_EQ(Macro(thread)->shown.angle, 90);

  // A copy is placed afresh with the source's thread.
  Drv().CreateCopy(thread);
  ASSERT_NE(Drv().Process(), nullptr);
  EXPECT_EQ(List(IDS_THREAD_DIAM)->GetValue(), 16);
  Drv().Move(10, 80);
  Drv().Click(10, 80);
  Drv().Click(20, 80);
  stored = Macros(false);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1]->shown.x, 10);
  EXPECT_EQ(stored[1]->shown.y, 80);
  EXPECT_EQ(RecordField<double>(stored[1]->parameters->record, 36), 16);
  EXPECT_EQ(RecordField<double>(stored[1]->parameters->record, 28), 2);
  EXPECT_EQ(Macro(thread)->shown.y, 3);
}

// A thread whose inner radius r - k*p is not positive is refused as a hole with such a thread
// is: every click says so and fixes nothing; a valid pitch then lets it be placed.
TEST_F(MaleThreadTest, AThreadWithNoInnerRadiusIsRefused) {
  Drv().RunCommand(76);
  Drv().SetValue(IDS_THREAD, Text(IDS_NOT_STANDART_THREAD));
  Drv().SetValue(IDS_THREAD_DIAM, L"2");
  Drv().SetValue(IDS_P, L"5");
  Drv().Move(0, 0);
  Drv().Click(0, 0);
  Drv().TakeJournal();
  Drv().Click(10, 0);
  const auto messages = Take("message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Int("type"), 48);
  EXPECT_EQ(messages[0].Text("text"), "The hole cannot be created with these parameters.");
  EXPECT_TRUE(Macros(false).empty());
  // The refused clicks fixed nothing: with a valid pitch the base point, then the angle.
  Drv().SetValue(IDS_P, L"0.5");
  Drv().Click(10, 0);
  Drv().Click(20, 0);
  EXPECT_EQ(Macros(false).size(), 1u);
}

}  // namespace
