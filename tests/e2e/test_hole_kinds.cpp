// The panel reactions of the hole kinds: the diameters and what follows from them, the thread
// switched on and off, the thread family across the conical kind, the host's thread dialog, the
// view buttons, and a second hole command taken over by the running one.
#include <cmath>
#include <fstream>

#include "hole_fixture.h"
#include "zvhost_run.h"

namespace {

using HoleReactionTest = HoleSessionTest;

// A new hole diameter of 12 on each kind with dr 10, d2 20 and d3 16, entered twice: the cone
// keeps its ratio to the hole, so the second entry changes nothing.
TEST_F(HoleReactionTest, TheHoleDiameterAndWhatFollowsFromIt) {
  const struct {
    int command;
    double d3, d2, diam;
  } rows[] = {
      {49, 19.2, 22, 12}, {50, 19.2, 20, 12}, {51, 19.2, 20, 12},
      {52, 19.2, 20, 12}, {53, 16, 22, 10},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.command);
    Drv().RunCommand(row.command);
    Drv().SetValue(IDS_HOLE_DIAM, L"12");
    EXPECT_EQ(Value(IDS_THREAD_DIAM), 12);
    Drv().SetValue(IDS_HOLE_DIAM, L"12");
    const HoleRecord r = PlaceByClicks(0, 10.0 * row.command);
    EXPECT_NEAR(r.d3, row.d3, 1e-9);
    EXPECT_NEAR(r.d2, row.d2, 1e-9);
    EXPECT_NEAR(r.diam, row.diam, 1e-9);
    EXPECT_EQ(r.dr, 12);
    Drv().PressButton(zvapi::pbEsc);
  }
}

// The thread's diameter from the standard's list: the hole diameter follows, the pitch list is
// filled again and the marking is the standard's; a thread of no standard has none.
TEST_F(HoleReactionTest, AThreadDiameterFromTheList) {
  Drv().RunCommand(50);
  Drv().SetValue(IDS_THREAD_ON, L"1");
  EXPECT_EQ(ListText(IDS_THREAD), L"ISO metric coarse");
  EXPECT_EQ(Value(IDS_THREAD_DIAM), 10);
  EXPECT_EQ(Value(IDS_P), 1.5);
  Drv().SetValue(IDS_THREAD_DIAM, L"12");
  EXPECT_EQ(Value(IDS_HOLE_DIAM), 12);
  EXPECT_EQ(Value(IDS_P), 1.75);
  HoleRecord r = PlaceByClicks();
  EXPECT_EQ(r.marking, L"M12");
  EXPECT_EQ(r.diam, 12);
  EXPECT_EQ(r.dr, 12);
  EXPECT_NEAR(r.d3, 19.2, 1e-9);
  EXPECT_EQ(r.d2, 20);

  Drv().SetValue(IDS_THREAD, Text(IDS_NOT_STANDART_THREAD));
  Drv().SetValue(IDS_THREAD_DIAM, L"14");
  r = PlaceByClicks(0, 40);
  EXPECT_EQ(r.pattern, Text(IDS_NOT_STANDART_THREAD));
  EXPECT_EQ(r.diam, 14);
  EXPECT_EQ(r.marking, L"");
}

TEST_F(HoleReactionTest, TheThreadSwitchedOnAndOff) {
  Drv().RunCommand(49);
  Drv().SetValue(IDS_THREAD_ON, L"1");
  EXPECT_TRUE(Visible(IDS_THREAD));
  EXPECT_FALSE(Visible(IDS_HOLE_DIAM));
  EXPECT_FALSE(Enabled(IDS_CONIC_DIAM));
  Drv().SetValue(IDS_THREAD_ON, L"0");
  EXPECT_FALSE(Visible(IDS_THREAD));
  EXPECT_FALSE(Visible(IDS_THREAD_DIAM));
  EXPECT_TRUE(Visible(IDS_HOLE_DIAM));
  EXPECT_TRUE(Enabled(IDS_CONIC_DIAM));
  EXPECT_EQ(PlaceByClicks().pattern, Text(IDS_NO_THREAD));
  Drv().PressButton(zvapi::pbEsc);

  // A conical thread starts from the cone's outer thread diameter, d3 + m_koeff * p = 17.08,
  // whose nearest in the taper standard is 16.662 (not 9.728, the nearest to the 10 of before).
  Drv().RunCommand(53);
  Drv().SetValue(IDS_THREAD_ON, L"1");
  EXPECT_EQ(ListText(IDS_THREAD), L"ISO 7 taper pipe");
  EXPECT_EQ(Value(IDS_THREAD_DIAM), 16.662);
  EXPECT_EQ(Value(IDS_P), 1.337);
}

// Crossing the conical kind changes the thread family: a standard's thread becomes the first
// standard of the new family, or none when the host lists none.
TEST_F(HoleReactionTest, TheKindSwitchAcrossTheConicalKind) {
  Drv().RunCommand(50);
  Drv().SetValue(IDS_THREAD_ON, L"1");
  Drv().PressButton(53);
  EXPECT_EQ(Panel()->Caption(), Text(IDS_CONIC_HOLE));
  EXPECT_EQ(ListText(IDS_THREAD), L"ISO 7 taper pipe");
  EXPECT_EQ(Value(IDS_THREAD_DIAM), 9.728);
  Drv().PressButton(50);
  EXPECT_EQ(ListText(IDS_THREAD), L"ISO metric coarse");
  EXPECT_EQ(Value(IDS_THREAD_DIAM), 10);
  // A thread of no standard keeps its name across.
  Drv().SetValue(IDS_THREAD, Text(IDS_NOT_STANDART_THREAD));
  Drv().PressButton(53);
  EXPECT_EQ(ListText(IDS_THREAD), Text(IDS_NOT_STANDART_THREAD));
  Drv().PressButton(zvapi::pbEsc);

  auto& files = Host().Settings().ThreadFiles();
  std::erase_if(files, [](const auto& f) { return f.path.wstring().find(L"taper") != std::wstring::npos; });
  Drv().RunCommand(50);
  Drv().SetValue(IDS_THREAD_ON, L"1");
  Drv().PressButton(53);
  EXPECT_EQ(ListText(IDS_THREAD), L"");
  EXPECT_EQ(PlaceByClicks().pattern, L"");
}

// A kind switch that changes the thread family takes the new standard's entry whole: its
// diameter, pitch, marking, coefficient and taper, not those of the standard left behind.
TEST_F(HoleReactionTest, AKindSwitchAcrossTheConicalKindTakesTheNewStandardsEntry) {
  const struct {
    int button, kind;
    std::wstring pattern, marking;
    double diam, p, koeff, thA;
  } rows[] = {
      {53, 4, L"ISO 7 taper pipe", L"Rc 1/8", 9.728, 0.907, 0.5 * 1.2806541, 3.5798},
      {50, 1, L"ISO metric coarse", L"M10", 10, 1.5, 0.5 * 1.0825317547, 0},
  };
  Drv().RunCommand(50);
  Drv().SetValue(IDS_THREAD_ON, L"1");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    Drv().PressButton(row.button);
    const HoleRecord r = PlaceByClicks(0, 40.0 * row.kind);
    EXPECT_EQ(r.holeType, row.kind);
    EXPECT_EQ(r.pattern, row.pattern);
    EXPECT_EQ(r.diam, row.diam);
    EXPECT_EQ(r.p, row.p);
    EXPECT_EQ(r.marking, row.marking);
    EXPECT_NEAR(r.koeff, row.koeff, 1e-12);
    EXPECT_NEAR(r.thA, row.thA, 1e-12);
    ASSERT_FALSE(Stored().empty());
    EXPECT_EQ(
        Model().properties->ValuesJson(Stored().back()->id),
        R"({"246705993156":")" + std::string(row.marking.begin(), row.marking.end()) + R"("})");
  }
}

// The thread box says whether the hole has a thread, however the thread came: from the thread
// dialog or from a threaded hole copied. A standard chosen next keeps the thread.
TEST_F(HoleReactionTest, TheThreadBoxFollowsTheThreadAStandardChosenNextKeepsIt) {
  auto threadOn = [&] {
    auto check = zvapi::QueryPtr<zvapi::IPropertyCheckBox>(Control(IDS_THREAD_ON));
    return check && check->GetChecked();
  };
  auto expectCoarseM12 = [&](double y) {
    EXPECT_TRUE(threadOn());
    Drv().SetValue(IDS_THREAD, L"ISO metric coarse");
    EXPECT_TRUE(Visible(IDS_THREAD_DIAM));
    EXPECT_FALSE(Visible(IDS_HOLE_DIAM));
    const HoleRecord r = PlaceByClicks(0, y);
    EXPECT_EQ(r.pattern, L"ISO metric coarse");
    EXPECT_EQ(r.marking, L"M12");
    EXPECT_EQ(r.p, 1.75);
  };
  Drv().RunCommand(49);
  EXPECT_FALSE(threadOn());
  Drv().AnswerNextThreadDialog(host::ThreadAnswer{L"ISO metric fine", 12.1, 1.2});
  Drv().ListCommand(IDS_THREAD, IDS_THREAD);
  expectCoarseM12(0);
  Drv().PressButton(zvapi::pbEsc);
  ASSERT_EQ(Stored().size(), 1u);

  // A hole without a thread picks up the copied hole's thread.
  Drv().RunCommand(49);
  Drv().SetValue(IDS_THREAD_ON, L"0");
  EXPECT_FALSE(threadOn());
  Drv().Click(100, 100);
  Drv().PressButton(zvapi::pbCopyProps);
  Drv().Move(10, 0);
  Drv().Click(10, 0);
  expectCoarseM12(50);
}

TEST_F(HoleReactionTest, TheThreadDialogConfirmedAndCancelled) {
  Drv().RunCommand(53);
  Drv().TakeJournal();
  Drv().AnswerNextThreadDialog(std::nullopt);
  Drv().ListCommand(IDS_THREAD, IDS_THREAD);
  auto dialogs = Take("threaddialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Text("name"), "No thread");
  EXPECT_EQ(Number(dialogs[0], "diameter"), 10);
  EXPECT_EQ(Number(dialogs[0], "pitch"), 2);
  EXPECT_TRUE(Flag(dialogs[0], "conic"));
  EXPECT_TRUE(Flag(dialogs[0], "cancelled"));
  EXPECT_FALSE(Visible(IDS_THREAD_DIAM));
  Drv().PressButton(zvapi::pbEsc);

  // The chosen thread comes to the standard's nearest table values.
  Drv().RunCommand(49);
  Drv().AnswerNextThreadDialog(host::ThreadAnswer{L"ISO metric fine", 12.1, 1.2});
  Drv().ListCommand(IDS_THREAD, IDS_THREAD);
  dialogs = Take("threaddialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_FALSE(Flag(dialogs[0], "conic"));
  EXPECT_EQ(Number(dialogs[0], "answerDiameter"), 12.1);
  EXPECT_EQ(ListText(IDS_THREAD), L"ISO metric fine");
  EXPECT_TRUE(Visible(IDS_THREAD_DIAM));
  EXPECT_EQ(Value(IDS_THREAD_DIAM), 12);
  EXPECT_EQ(Value(IDS_P), 1.25);
  const HoleRecord r = PlaceByClicks();
  EXPECT_EQ(r.pattern, L"ISO metric fine");
  EXPECT_EQ(r.marking, L"M12x1.25");
  // A dialog nobody answers is cancelled and changes nothing.
  Drv().ListCommand(IDS_THREAD, IDS_THREAD);
  dialogs = Take("threaddialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(Flag(dialogs[0], "cancelled"));
  EXPECT_EQ(ListText(IDS_THREAD), L"ISO metric fine");
}

// A top view needs no length: with the point and the angle fixed the hole is complete, and
// automatic creation stores it at once; editing (no automatic creation) waits for Enter.
TEST_F(HoleReactionTest, TheTopViewButtonCompletesAHole) {
  Drv().RunCommand(49);
  Drv().Click(10, 10);
  Drv().ListCommand(IDS_ANGLE, 0);
  ASSERT_EQ(Prompt(), Text(IDS_HINT_L1));
  Drv().ListCommand(IDS_VIEW, IDS_VIEW_TOP);
  auto stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(RecordOf(stored[0]).view, 1);
  EXPECT_EQ(stored[0]->shown.x, 10);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_BASE_POINT));
  // The side view again: back to side views for the next hole.
  Drv().ListCommand(IDS_VIEW, IDS_VIEW_SIDE);
  EXPECT_EQ(PlaceByClicks(50, 50).view, 0);
  Drv().PressButton(zvapi::pbEsc);

  HoleRecord side;
  const int id = StoredHole(side, 100, 100);
  ASSERT_TRUE(Drv().EditObject(id));
  Drv().RunCommand(49);
  Drv().ListCommand(IDS_VIEW, IDS_VIEW_TOP);
  EXPECT_EQ(RecordOf(Stored().back()).view, 0);
  Drv().PressButton(zvapi::pbEnter);
  Drv().Click(100, 100);
  EXPECT_EQ(RecordOf(Stored().back()).view, 1);
}

// The plain values of the panel reach the stored record.
TEST_F(HoleReactionTest, PlainValuesAndButtonsReachTheRecord) {
  Drv().RunCommand(52);
  const struct {
    int id;
    const wchar_t* value;
  } values[] = {{IDS_L3, L"7"}, {IDS_ZENK_CEK_DIAM, L"24"}, {IDS_S_ANG, L"120"},
                {IDS_A_ANG, L"118"}, {IDS_AXIS, L"0"}};
  for (const auto& v : values) EXPECT_TRUE(Drv().SetValue(v.id, v.value).done) << v.id;
  Drv().ListCommand(IDS_DRILL_FORM, IDS_FLAT_DRILLED);
  Drv().ListCommand(IDS_HOLE_STYLE, IDS_HOLE_STYLE_HIDDEN);
  const HoleRecord r = PlaceByClicks();
  EXPECT_EQ(r.l3, 7);
  EXPECT_EQ(r.d2, 24);
  EXPECT_EQ(r.s, 120);
  EXPECT_EQ(r.a, 118);
  EXPECT_FALSE(r.axis);
  EXPECT_EQ(r.drill, 1);
  EXPECT_EQ(r.lineStyle, 4);
  Drv().PressButton(zvapi::pbEsc);

  Drv().RunCommand(50);
  Drv().ListCommand(IDS_ZENK_PARAM, IDS_PAR_BY_HEIGHT_ANGLE);
  EXPECT_FALSE(Visible(IDS_ZENK_DIAM));
  EXPECT_TRUE(Visible(IDS_L2));
  Drv().SetValue(IDS_L2, L"4");
  Drv().SetValue(IDS_THREAD_ON, L"1");
  Drv().ListCommand(IDS_H_TYPE, IDS_H_BY_LENGTH);
  EXPECT_TRUE(Visible(IDS_H));
  Drv().SetValue(IDS_H, L"12");
  Drv().SetValue(IDS_P, L"1.5");
  const HoleRecord z = PlaceByClicks();
  EXPECT_EQ(z.zenk, 2);
  EXPECT_EQ(z.l2, 4);
  EXPECT_FALSE(z.full);
  EXPECT_EQ(z.h, 12);
  EXPECT_EQ(z.p, 1.5);
  Drv().PressButton(zvapi::pbEsc);

  Drv().RunCommand(53);
  Drv().ListCommand(IDS_CONIC_PARAM, IDS_PAR_BY_ANGLE);
  EXPECT_TRUE(Visible(IDS_B_ANG));
  Drv().SetValue(IDS_B_ANG, L"10");
  const HoleRecord c = PlaceByClicks();
  EXPECT_EQ(c.conic, 1);
  EXPECT_EQ(c.b, 10);
}

// In top view the second click completes the hole: a top view needs no length.
TEST_F(HoleReactionTest, InTopViewTheSecondClickCompletesTheHole) {
  Drv().RunCommand(49);
  Drv().ListCommand(IDS_VIEW, IDS_VIEW_TOP);
  Drv().Move(100, 50);
  Drv().Click(100, 50);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_ANGLE));
  Drv().Move(130, 90);
  Drv().Click(130, 90);
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_NEAR(stored[0]->shown.angle, 53.130102, 1e-6);
  const HoleRecord r = RecordOf(stored[0]);
  EXPECT_EQ(r.view, 1);
  EXPECT_EQ(r.l1, 30);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_BASE_POINT));
}

}  // namespace

// Through zvhost: a second hole command while one runs ends the first, which leaves nothing of
// itself, and leaves one process, of the new kind.
TEST(ZvhostHoles, ASecondHoleCommandLeavesOneProcessOfItsKind) {
  const ZvhostResult r = RunZvhost(
      "drawing\nrun 49\nmove 10 10\nrun 51\njournal process-stop\nprocess\nstate 49\n"
      "state 51\npanel\ndump\nbutton 2\nprocess\nstate 51\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GE(r.lines.size(), 8u);
  EXPECT_EQ(r.lines[2], R"({"kind":"process-stop","process":1})");
  EXPECT_EQ(r.lines[3].rfind(R"({"process":2,)", 0), 0u) << r.lines[3];
  EXPECT_EQ(r.lines[4], R"({"command":49,"enable":true,"checked":0,"reason":""})");
  EXPECT_EQ(r.lines[5], R"({"command":51,"enable":true,"checked":1,"reason":""})");
  EXPECT_NE(r.lines[6].find(R"("caption":"Counterbored Hole")"), std::string::npos);
  // One phantom, the new process's; nothing of the first.
  int macros = 0;
  for (size_t i = 7; i < r.lines.size(); ++i) {
    if (r.lines[i].find(R"("type":"macro")") != std::string::npos) ++macros;
    if (r.lines[i].rfind(R"({"action":"button")", 0) == 0) break;
  }
  EXPECT_EQ(macros, 1);
  EXPECT_EQ(r.lines.back(), R"({"command":51,"enable":true,"checked":0,"reason":""})");
  EXPECT_EQ(r.lines[r.lines.size() - 2], R"({"process":0})");
}
