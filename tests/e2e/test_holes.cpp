// The hole commands through the loaded library: the process start, the panel and its update,
// the states the marks of the placement controls give, the last-used parameters, editing a
// stored hole, and the end of the process.
#include <cstring>
#include <functional>

#include <fstream>

#include "hole_fixture.h"
#include "zvhost_run.h"
#include "zellib_res.h"

namespace {

using zvapi::zvCheckCurrent;
using zvapi::zvCheckFixed;
using zvapi::zvCheckUndefined;
using zvapi::zvCheckVariable;

// The tests drive the host through Drv() and read the results back through the panel, the prompt,
// the command states and the journal. The helpers here look up the panel and its controls anew on
// each call and keep nothing, so a test may stop one process and start another between two
// readings.
class HoleTest : public HoleSessionTest {
 protected:
  // Gives -1 for a control that has no edit interface, so a wrong id shows up as a failed
  // comparison and not as a null dereference.
  int Mark(int id) {
    auto edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(Control(id));
    return edit ? edit->GetCheckState() : -1;
  }
  // The ids of the hole's tab, in panel order.
  std::vector<int> ControlIds() {
    std::vector<int> ids;
    // Only the first tab is read, and a panel without tabs gives an empty list. Controls with id 0
    // are kept, because their places are part of the order compared.
    const auto& tabs = Panel()->TabList().All();
    if (tabs.empty()) return ids;
    for (const auto& c : tabs[0]->ControlList().All()) ids.push_back(c->AsControl()->GetId());
    return ids;
  }
  // The answer of the host's button-update query.
  std::pair<bool, int> ButtonState(int id) {
    // The answer must hold both keys, since the pointers from Get are dereferenced unchecked. The
    // pair is (enabled, checked): an enabled button that is not pressed reads as (true, 0).
    const host::ActionResult r = Drv().Act(host::UserActionKind::ButtonUpdate, {double(id)});
    auto get = [&](const char* key) { return r.answer.Get(key); };
    return {std::get<bool>(*get("enable")), int(std::get<int64_t>(*get("checked")))};
  }
};

TEST_F(HoleTest, EachCommandStartsItsProcessWithTheWholePanel) {
  Drv().RunCommand(49);
  host::ProcessCore* process = Drv().Process();
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(process->State(), host::ProcessState::Running);
  EXPECT_EQ(process->Cursor(), zvapi::zvCursorDefault);
  EXPECT_EQ(Panel()->Caption(), Text(IDS_SIMPLE_HOLE));
  EXPECT_EQ(Panel()->Toolbar(), zvapi::pnEnterEscHelp);
  // The whole sequence is compared, so a control that is missing, added or moved fails the test
  // even if the others are right. The zeros are entries whose id is 0.
  const std::vector<int> expected = {IDS_COORD,
                                     IDS_BASE_POINT,
                                     0,
                                     IDS_BASE_OBJECT,
                                     IDS_L1,
                                     IDS_ANGLE,
                                     IDS_BY_NORMAL,
                                     IDS_THREAD_ON,
                                     IDS_THREAD,
                                     IDS_HOLE_DIAM,
                                     IDS_THREAD_DIAM,
                                     IDS_P,
                                     IDS_H_TYPE,
                                     IDS_H,
                                     IDS_DRAW_PARAM,
                                     IDS_VIEW,
                                     IDS_HOLE_STYLE,
                                     IDS_AXIS,
                                     0,
                                     IDS_ZENK_CEK,
                                     IDS_ZENK_CEK_DIAM,
                                     IDS_CEK_DIAM,
                                     IDS_L3,
                                     IDS_ZENK_PARAM,
                                     IDS_ZENK_DIAM,
                                     IDS_L2,
                                     IDS_S_ANG,
                                     IDS_CONIC_PARAM,
                                     IDS_CONIC_DIAM,
                                     IDS_B_ANG,
                                     0,
                                     IDS_DRILL_TYPE,
                                     IDS_DRILL_FORM,
                                     IDS_A_ANG,
                                     0,
                                     IDS_TEMPLATE_GROUP,
                                     IDS_TEMPLATE,
                                     0};
  EXPECT_EQ(ControlIds(), expected);
  // A new hole starts with the point as the current input and the other placement values free. The
  // placement test below returns to these same marks once a hole has been stored.
  EXPECT_EQ(Mark(IDS_BASE_POINT), zvCheckCurrent);
  EXPECT_EQ(Mark(IDS_BASE_OBJECT), zvCheckVariable);
  EXPECT_EQ(Mark(IDS_L1), zvCheckVariable);
  EXPECT_EQ(Mark(IDS_ANGLE), zvCheckVariable);
  EXPECT_EQ(Control(IDS_L1)->GetOption(), 1);
  EXPECT_EQ(Control(IDS_HOLE_DIAM)->GetOption(), 2);
  // The thread lists of a hole without thread offer the cylindrical standards and accept any
  // value; the standards list shows its first name.
  auto list = zvapi::QueryPtr<zvapi::IPropertyList>(Control(IDS_THREAD));
  // The lines below go through this pointer, so a failure here has to end the test.
  ASSERT_TRUE(list);
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetItem(1), Text(IDS_NOT_STANDART_THREAD));
  EXPECT_EQ(list->GetText(), L"ISO metric coarse");
  EXPECT_FALSE(zvapi::QueryPtr<zvapi::IPropertyList>(Control(IDS_THREAD_DIAM))->GetListOnly());
  EXPECT_TRUE(Control(IDS_CONIC_DIAM)->GetEnable());

  std::vector<int> special;
  for (const auto& b : Panel()->SpecButtons()) special.push_back(b.id);
  // The five kind buttons carry the numbers of the commands 49 to 53, which is why the button and
  // command states below are asked for with the same number.
  EXPECT_EQ(special, (std::vector<int>{49, 50, 51, 52, 53, 55, zvapi::pbCopyProps}));
  EXPECT_EQ(ButtonState(49), std::make_pair(true, 1));
  EXPECT_EQ(ButtonState(50), std::make_pair(true, 0));
  // Enter waits for a ready hole without automatic creation.
  EXPECT_EQ(ButtonState(zvapi::pbEnter).first, false);
  // The command's own check mark is separate from the toolbar button's and has to agree with it:
  // 49 is checked and 50 is not, in both.
  EXPECT_EQ(Drv().State(49).checked, 1);
  EXPECT_EQ(Drv().State(50).checked, 0);

  const struct {
    int command, caption;
  } kinds[] = {
      {50, IDS_ZENK_HOLE}, {51, IDS_CEK_HOLE}, {52, IDS_ZENK_CEK_HOLE}, {53, IDS_CONIC_HOLE}};
  for (const auto& k : kinds) {
    // The running hole is ended first, so that each command starts its own process and does not
    // meet the one before it.
    Drv().Stop();
    Drv().RunCommand(k.command);
    ASSERT_NE(Drv().Process(), nullptr) << k.command;
    EXPECT_EQ(Panel()->Caption(), Text(k.caption));
    EXPECT_EQ(Drv().State(k.command).checked, 1);
    EXPECT_EQ(ButtonState(k.command), std::make_pair(true, 1));
  }
  // The conical kind lists the conical standards.
  auto conical = zvapi::QueryPtr<zvapi::IPropertyList>(Control(IDS_THREAD));
  EXPECT_EQ(conical->GetItem(0), L"ISO 7 taper pipe");
}

// Each case stores a hole, opens it for editing and compares the visibility of the controls it
// lists. Controls a case leaves out are not checked.
TEST_F(HoleTest, ThePanelShowsWhatTheKindAndItsBuildTypesUse) {
  const int kOn = 1, kOff = 0;
  struct Case {
    const char* name;
    HoleRecord record;
    std::vector<std::pair<int, int>> visible;
    // The text expected on the IDS_ZENK_CEK control, whose name changes with the kind while its id
    // stays.
    int groupCaption;
  };
  // Starts from a default record and applies the case's changes, so a case names only what differs
  // from the defaults.
  auto rec = [](std::function<void(HoleRecord&)> set) {
    HoleRecord r;
    set(r);
    return r;
  };
  // A countersink is given by two of its three values and the third is hidden. With zenk = 1 the
  // diameter and the height IDS_L2 are shown and the angle IDS_S_ANG is not; with zenk = 2 the
  // height and the angle are shown and the diameter is not.
  const Case cases[] = {
      {"simple",
       rec([](HoleRecord&) {}),
       {{IDS_ZENK_PARAM, kOff},
        {IDS_ZENK_DIAM, kOff},
        {IDS_CEK_DIAM, kOff},
        {IDS_CONIC_PARAM, kOff},
        {IDS_A_ANG, kOn},
        {IDS_HOLE_DIAM, kOn},
        {IDS_THREAD, kOff},
        {IDS_H, kOff}},
       IDS_ZENK_CEK},
      {"countersunk by diameter and angle",
       rec([](HoleRecord& r) { r.holeType = 1; }),
       {{IDS_ZENK_PARAM, kOn},
        {IDS_ZENK_DIAM, kOn},
        {IDS_S_ANG, kOn},
        {IDS_L2, kOff},
        {IDS_L3, kOff}},
       IDS_ZENK},
      {"countersunk by diameter and height",
       rec([](HoleRecord& r) { r.holeType = 1, r.zenk = 1; }),
       {{IDS_ZENK_DIAM, kOn}, {IDS_L2, kOn}, {IDS_S_ANG, kOff}},
       IDS_ZENK},
      {"countersunk by height and angle",
       rec([](HoleRecord& r) { r.holeType = 1, r.zenk = 2; }),
       {{IDS_ZENK_DIAM, kOff}, {IDS_L2, kOn}, {IDS_S_ANG, kOn}},
       IDS_ZENK},
      {"counterbored",
       rec([](HoleRecord& r) { r.holeType = 2; }),
       {{IDS_CEK_DIAM, kOn}, {IDS_L3, kOn}, {IDS_ZENK_DIAM, kOff}, {IDS_ZENK_PARAM, kOff}},
       IDS_CEK},
      {"both",
       rec([](HoleRecord& r) { r.holeType = 3; }),
       {{IDS_ZENK_CEK_DIAM, kOn}, {IDS_L3, kOn}, {IDS_S_ANG, kOn}, {IDS_CEK_DIAM, kOff}},
       IDS_ZENK_CEK},
      {"conical by diameter",
       rec([](HoleRecord& r) { r.holeType = 4; }),
       {{IDS_CONIC_PARAM, kOn}, {IDS_CONIC_DIAM, kOn}, {IDS_B_ANG, kOff}},
       IDS_ZENK_CEK},
      {"conical by angle",
       rec([](HoleRecord& r) { r.holeType = 4, r.conic = 1; }),
       {{IDS_CONIC_DIAM, kOff}, {IDS_B_ANG, kOn}},
       IDS_ZENK_CEK},
      {"flat bottom", rec([](HoleRecord& r) { r.drill = 1; }), {{IDS_A_ANG, kOff}}, IDS_ZENK_CEK},
      {"thread over a length",
       rec([](HoleRecord& r) { r.pattern = L"Non-standard thread", r.full = false; }),
       {{IDS_THREAD, kOn},
        {IDS_THREAD_DIAM, kOn},
        {IDS_P, kOn},
        {IDS_H_TYPE, kOn},
        {IDS_H, kOn},
        {IDS_HOLE_DIAM, kOff}},
       IDS_ZENK_CEK},
      {"full thread",
       rec([](HoleRecord& r) { r.pattern = L"Non-standard thread"; }),
       {{IDS_H_TYPE, kOn}, {IDS_H, kOff}},
       IDS_ZENK_CEK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int id = StoredHole(c.record);
    // The stored hole has to be chosen for editing before the command runs, or the command would
    // begin a new hole and not show the record.
    ASSERT_TRUE(Drv().EditObject(id));
    // The commands follow the order of the record's kinds, so holeType 3 runs 52, the kind with
    // both countersink and counterbore. A new kind that breaks this order would open the wrong
    // command here.
    Drv().RunCommand(49 + c.record.holeType);
    ASSERT_NE(Drv().Process(), nullptr);
    for (const auto& [control, visible] : c.visible)
      EXPECT_EQ(Visible(control), visible == kOn) << control;
    EXPECT_EQ(Control(IDS_ZENK_CEK)->GetName(), Text(c.groupCaption));
    // A thread that is drawn disables the cone diameter.
    EXPECT_EQ(Control(IDS_CONIC_DIAM)->GetEnable(), c.record.pattern == L"No thread");
    // Ends this edit, so the next case opens its own record on a fresh panel.
    Drv().Stop();
  }
}

// The steps form one chain: each starts from the marks the step before it left, so they cannot be
// reordered or run alone.
TEST_F(HoleTest, TheMarksOfThePlacementControlsGiveTheStateAndPrompt) {
  Drv().RunCommand(49);
  // The start puts up no prompt of its own; the first text checked comes after a mark has changed.
  EXPECT_EQ(Drv().Process()->Prompt(), L"");
  struct Step {
    const char* what;
    int control;
    std::wstring prompt;
    // The marks expected after the step, not before it.
    int pointMark, angleMark, lengthMark;
  };
  // The same command fixes a value and releases it again. A released angle becomes undefined and
  // not variable, the mark it had at the start, while a released point becomes current again. The
  // prompt names what is still open: with the point fixed and the angle released it asks for angle
  // and length, and once the length is fixed it asks for the angle alone.
  const Step steps[] = {
      {"point fixed", IDS_BASE_POINT, Text(IDS_HINT_ANGLE_LENGTH), zvCheckFixed, zvCheckVariable,
       zvCheckVariable},
      {"angle fixed", IDS_ANGLE, Text(IDS_HINT_L1), zvCheckFixed, zvCheckFixed, zvCheckVariable},
      {"angle released", IDS_ANGLE, Text(IDS_HINT_ANGLE_LENGTH), zvCheckFixed, zvCheckUndefined,
       zvCheckVariable},
      {"length fixed", IDS_L1, Text(IDS_HINT_ANGLE), zvCheckFixed, zvCheckUndefined, zvCheckFixed},
      {"point released", IDS_BASE_POINT, Text(IDS_HINT_BASE_POINT), zvCheckCurrent,
       zvCheckUndefined, zvCheckFixed},
      {"point fixed again", IDS_BASE_POINT, Text(IDS_HINT_ANGLE), zvCheckFixed, zvCheckUndefined,
       zvCheckFixed},
      // All fixed with automatic creation: the hole is stored and the next one begins.
      {"angle fixed: stored", IDS_ANGLE, Text(IDS_HINT_BASE_POINT), zvCheckCurrent,
       zvCheckVariable, zvCheckVariable},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The second argument picks one of the control's commands. 0 toggles the mark here; further
    // down, 1 on the base object is the way back to a free point.
    EXPECT_TRUE(Drv().ListCommand(s.control, 0).done);
    EXPECT_EQ(Prompt(), s.prompt);
    EXPECT_EQ(Mark(IDS_BASE_POINT), s.pointMark);
    EXPECT_EQ(Mark(IDS_ANGLE), s.angleMark);
    EXPECT_EQ(Mark(IDS_L1), s.lengthMark);
    EXPECT_EQ(Drv().Process()->Cursor(), zvapi::zvCursorDefault);
  }
  // Picking a base curve holds the state until a click; the free-point command leaves it.
  Drv().ListCommand(IDS_BASE_OBJECT, 0);
  EXPECT_EQ(Prompt(), Text(IDS_BASE_OBJECT_PROMPT));
  EXPECT_EQ(Mark(IDS_BASE_OBJECT), zvCheckCurrent);
  // The base object takes over as the current input, so the point gives up that mark.
  EXPECT_EQ(Mark(IDS_BASE_POINT), zvCheckVariable);
  // Snapping is off in the document while a curve is being picked.
  EXPECT_FALSE(Drv().SnapOn(doc));
  Drv().ListCommand(IDS_L1, 0);  // no state change while a curve is picked
  EXPECT_EQ(Prompt(), Text(IDS_BASE_OBJECT_PROMPT));
  Drv().ListCommand(IDS_BASE_OBJECT, 1);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_BASE_POINT));
  // Leaving the pick gives the marks of a fresh start, so the ignored length command has left no
  // trace.
  EXPECT_EQ(Mark(IDS_BASE_POINT), zvCheckCurrent);
  EXPECT_EQ(Mark(IDS_ANGLE), zvCheckVariable);
  // The end switches snapping back on.
  Drv().Stop();
  EXPECT_TRUE(Drv().SnapOn(doc));
}

TEST_F(HoleTest, ALengthOrAngleOutOfRangeCannotBeFixed) {
  Drv().RunCommand(49);
  // The value is set on the control itself and not through Drv().SetValue, which is how it gets
  // below the range.
  auto length = zvapi::QueryPtr<zvapi::IPropertyEdit>(Control(IDS_L1));
  length->SetValue(0);  // below the range, as only the library could put it
  Drv().ListCommand(IDS_L1, 0);
  // The length was variable before the command as well, so the check is that the command changes
  // nothing.
  EXPECT_EQ(Mark(IDS_L1), zvCheckVariable);
}

TEST_F(HoleTest, LastUsedParametersCarryOverPerKindButTheLength) {
  Drv().RunCommand(50);
  // Both values are moved away from what a new hole shows, so the second run can tell a remembered
  // value from a default: the check box is remembered, while the length 50 is not and comes back
  // as 30.
  Drv().SetValue(IDS_BY_NORMAL, L"0");
  Drv().SetValue(IDS_L1, L"50");
  // The last of the three fixed completes the hole, which is stored at once.
  for (int id : {IDS_BASE_POINT, IDS_ANGLE, IDS_L1}) Drv().ListCommand(id, 0);
  // The prompt for a base point shows that the hole was stored and the next one has begun.
  EXPECT_EQ(Prompt(), Text(IDS_HINT_BASE_POINT));
  Drv().Stop();

  Drv().RunCommand(50);
  auto byNormal = zvapi::QueryPtr<zvapi::IPropertyCheckBox>(Control(IDS_BY_NORMAL));
  EXPECT_FALSE(byNormal->GetChecked());
  EXPECT_EQ(zvapi::QueryPtr<zvapi::IPropertyEdit>(Control(IDS_L1))->GetValue(), 30);
  Drv().Stop();
  // Another kind keeps its own values.
  Drv().RunCommand(49);
  EXPECT_TRUE(zvapi::QueryPtr<zvapi::IPropertyCheckBox>(Control(IDS_BY_NORMAL))->GetChecked());
  Drv().Stop();

  // Editing a stored hole leaves the last-used parameters alone.
  HoleRecord r;
  r.holeType = 1;
  const int id = StoredHole(r);
  Drv().EditObject(id);
  Drv().RunCommand(50);
  // The edit sets the opposite of the remembered value and Enter stores it. If the edit reached
  // the last-used parameters, the box would be checked in the final run.
  Drv().SetValue(IDS_BY_NORMAL, L"1");
  Drv().PressButton(zvapi::pbEnter);
  Drv().Stop();
  Drv().RunCommand(50);
  EXPECT_FALSE(zvapi::QueryPtr<zvapi::IPropertyCheckBox>(Control(IDS_BY_NORMAL))->GetChecked());
}

TEST_F(HoleTest, EditingAStoredHoleStartsReady) {
  HoleRecord r;
  r.holeType = 2;
  r.l1 = 42;
  // The arguments after the record are the insertion point (100, 50) and the angle 30; the length
  // 42 comes from the record.
  const int id = StoredHole(r, 100, 50, 30);
  ASSERT_TRUE(Drv().EditObject(id));
  Drv().RunCommand(51);
  ASSERT_NE(Drv().Process(), nullptr);
  // With point, angle and length all fixed, a new hole would have been stored at once. An edited
  // one stays open and asks to be created.
  EXPECT_EQ(Prompt(), Text(IDS_HINT_CREATE));
  EXPECT_EQ(Mark(IDS_BASE_POINT), zvCheckFixed);
  EXPECT_EQ(Mark(IDS_ANGLE), zvCheckFixed);
  EXPECT_EQ(Mark(IDS_L1), zvCheckFixed);
  double x = 0, y = 0;
  zvapi::QueryPtr<zvapi::IPropertyEdit>(Control(IDS_BASE_POINT))->GetPoint(x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(100.0, 50.0));
  EXPECT_EQ(zvapi::QueryPtr<zvapi::IPropertyEdit>(Control(IDS_ANGLE))->GetValue(), 30);
  EXPECT_EQ(zvapi::QueryPtr<zvapi::IPropertyEdit>(Control(IDS_L1))->GetValue(), 42);
  // Automatic creation is off: Enter is offered.
  EXPECT_EQ(ButtonState(zvapi::pbEnter).first, true);
  EXPECT_EQ(Drv().State(51).checked, 1);
  // An edited hole does not take over the hole commands.
  bool answer = false;
  // The offer is made inside a dispatch and answers true when nobody takes the command. The answer
  // starts as the opposite of what is expected, here and in the other tests, so an offer that is
  // never made fails too.
  DuringADispatch([&] { answer = Drv().OfferCommand(49); });
  EXPECT_TRUE(answer);
  EXPECT_EQ(Panel()->Caption(), Text(IDS_CEK_HOLE));
  // A record of another kind than a hole is not read: the last-used values come instead.
  Drv().Stop();
  // Only one byte of a valid record is changed. The record still holds a counterbored hole with
  // length 42, so the simple caption and the length 30 below show that none of it was used.
  std::vector<uint8_t> thread = r.Bytes();
  thread[15] = 5;
  const int other = Drv().AddMacro(49, Drv().Options().identity, thread);
  ASSERT_TRUE(Drv().EditObject(other));
  Drv().RunCommand(49);
  EXPECT_EQ(Panel()->Caption(), Text(IDS_SIMPLE_HOLE));
  EXPECT_EQ(zvapi::QueryPtr<zvapi::IPropertyEdit>(Control(IDS_L1))->GetValue(), 30);
}

TEST_F(HoleTest, ARunningHoleTakesOverAnotherHoleCommandOfItsDocument) {
  Drv().RunCommand(49);
  bool answer = true;
  DuringADispatch([&] { answer = Drv().OfferCommand(51); });
  // False means that the running hole has taken the command: the dispatch goes no further, and the
  // open panel changes to the new kind.
  EXPECT_FALSE(answer);
  EXPECT_EQ(Panel()->Caption(), Text(IDS_CEK_HOLE));
  EXPECT_EQ(Drv().State(51).checked, 1);
  EXPECT_TRUE(Visible(IDS_CEK_DIAM));
  EXPECT_EQ(ButtonState(51), std::make_pair(true, 1));
  // The toolbar's kind buttons switch the same way.
  Drv().PressButton(53);
  EXPECT_EQ(Panel()->Caption(), Text(IDS_CONIC_HOLE));
  EXPECT_EQ(zvapi::QueryPtr<zvapi::IPropertyList>(Control(IDS_THREAD))->GetItem(0),
            L"ISO 7 taper pipe");
  // Another document's offers are not taken.
  const int second = Drv().NewDocument(zvapi::zvDocumentDrawing);
  answer = false;
  // The offer now comes while the second document is active, so the hole running in the first one
  // must let it pass.
  DuringADispatch([&] { answer = Drv().OfferCommand(50); });
  EXPECT_TRUE(answer);
  // The first document is made active again to read its panel, which must still show the conical
  // kind.
  Drv().Activate(doc);
  EXPECT_EQ(Panel()->Caption(), Text(IDS_CONIC_HOLE));
  (void)second;
}

TEST_F(HoleTest, EscStopAndClosingTheDocumentEndTheProcessOnce) {
  const struct {
    const char* name;
    std::function<void(host::Driver&)> end;
  } ends[] = {
      {"Esc", [](host::Driver& d) { d.PressButton(zvapi::pbEsc); }},
      {"stop", [](host::Driver& d) { d.Stop(); }},
      {"abort", [](host::Driver& d) { d.Abort(); }},
  };
  for (const auto& e : ends) {
    SCOPED_TRACE(e.name);
    Drv().RunCommand(52);
    ASSERT_NE(Drv().Process(), nullptr);
    // Empties the journal of everything up to the start, so the count below holds only what the
    // ending itself reports. A process stopped twice would give two entries.
    Drv().TakeJournal();
    e.end(Drv());
    EXPECT_EQ(Drv().Process(), nullptr);
    EXPECT_EQ(Take("process-stopped").size(), 1u);
    EXPECT_EQ(Drv().State(52).checked, 0);
    // No listener is left: a hole command offered now goes through.
    bool answer = false;
    DuringADispatch([&] { answer = Drv().OfferCommand(50); });
    EXPECT_TRUE(answer);
  }
  // Closing is tested last and outside the table, because the document the other endings share is
  // gone afterwards.
  Drv().RunCommand(49);
  Drv().TakeJournal();
  Drv().Close(doc);
  EXPECT_EQ(Take("process-stopped").size(), 1u);
}

TEST_F(HoleTest, AStartThatFailsLeavesNothingBehind) {
  // The calls fail one at a time, each at a different point of the start, and the clean-up has to
  // be complete from each of them: no process, no check mark and no listener.
  for (const char* call : {"CreateProcess", "CreateProcessParam", "AddTab"}) {
    SCOPED_TRACE(call);
    // If the failure could not be set up, the command would start normally and the checks below
    // would mean nothing.
    ASSERT_TRUE(Drv().FailNext(call));
    Drv().RunCommand(49);
    EXPECT_EQ(Drv().Process(), nullptr);
    EXPECT_EQ(Drv().State(49).checked, 0);
    bool answer = false;
    DuringADispatch([&] { answer = Drv().OfferCommand(50); });
    EXPECT_TRUE(answer);
  }
  // A wide text thrown while the panel is built is shown as an error.
  ASSERT_TRUE(Drv().ThrowOnNext("AddControl", L"no controls today"));
  // Drops the earlier entries, so that exactly one message can be expected.
  Drv().TakeJournal();
  Drv().RunCommand(49);
  EXPECT_EQ(Drv().Process(), nullptr);
  const auto messages = Take("message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Int("type"), 16);
  // The text is thrown as a wide string and read from the journal as a narrow one, so the
  // conversion is checked along with the message.
  EXPECT_EQ(messages[0].Text("text"), "no controls today");
  // The template command has nothing to read yet and starts nothing.
  Drv().RunCommand(55);
  EXPECT_EQ(Drv().Process(), nullptr);
}

}  // namespace

namespace {

// Reads the whole file at once. A file that cannot be opened gives an empty string and no error of
// its own, so a wrong path shows up only in the comparison that uses the text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The session a user follows with zvhost: the process, its prompt, the panel with its toolbar
// states, and Esc ending it.
TEST(ZvhostHoles, SimpleHoleSessionPrintsItsStoredOutput) {
  const std::string data = std::string(ZV_SOURCE_DIR) + "/tests/e2e/data/holes/";
  const ZvhostResult r = RunZvhost(ReadFile(data + "simple.zv"));
  // The session's error output is printed with the failure, since the lines compared below would
  // not explain it.
  ASSERT_EQ(r.status, 0) << r.err;
  std::string out;
  // Each line gets a newline, the last one too: the lines a and b become "a\nb\n". The stored
  // output must therefore end with a newline.
  for (const std::string& line : r.lines) out += line + "\n";
  EXPECT_EQ(out, ReadFile(data + "simple.out"));
}

}  // namespace

// A hole bound to a segment by clicks, its hot points, and command 56 after the segment moved.
TEST(ZvhostHoles, HoleOnACurveSessionPrintsItsStoredOutput) {
  // The script and its expected output share a name, so a change to the session's steps needs both
  // files updated together.
  const std::string data = std::string(ZV_SOURCE_DIR) + "/tests/e2e/data/holes/";
  const ZvhostResult r = RunZvhost(ReadFile(data + "oncurve.zv"));
  ASSERT_EQ(r.status, 0) << r.err;
  std::string out;
  for (const std::string& line : r.lines) out += line + "\n";
  EXPECT_EQ(out, ReadFile(data + "oncurve.out"));
}

// A counterbored hole given a thread by length through its properties: the thread runs from the
// counterbore's bottom (depth 5) for its length (12), and ends in its end line there.
TEST(ZvhostHoles, ACounterboredHolesThreadByLengthStartsAtTheCounterboresBottom) {
  const ZvhostResult r = RunZvhost(
      "drawing\nrun 51\nclick 65 0\nclick 65 30\nstop\nsetprop 1 5273 \"ISO metric coarse\"\n"
      "setprop 1 5276 5187\nsetprop 1 5277 12\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> threadLines, endLines;
  for (const std::string& line : r.lines) {
    // The dump describes objects of other types as well; only segments can be thread or end lines.
    if (line.find(R"("type":"segment")") == std::string::npos) continue;
    // Both ends are joined into one text, so a line from 5 to 17 reads "5..17" and a line across
    // the hole at depth 17 reads "17..17". The depths are the hole's own and do not contain the
    // clicked position 65.
    const std::string ends = JsonField(line, "x1") + ".." + JsonField(line, "x2");
    if (JsonField(line, "style") == "2") threadLines.push_back(ends);
    // 17 is the counterbore depth 5 plus the thread length 12. A thread measured from the top of
    // the hole would end at 12, and this list would stay empty.
    if (ends == "17..17") endLines.push_back(JsonField(line, "y1") + "," + JsonField(line, "y2"));
  }
  // Exactly two lines may have this style. An end line drawn in it would add "17..17" as a third
  // entry and fail here.
  EXPECT_EQ(threadLines, (std::vector<std::string>{"5..17", "5..17"}));
  // The order of the ends counts as well: the line runs from y = 5 to y = -5, and the same line
  // drawn the other way would not match.
  EXPECT_EQ(endLines, std::vector<std::string>{"5,-5"});
}
