// The process framework driven end to end through a test module built from it and a small test
// command: panel, hooks, ownership, copy of properties, thrown texts, control lookup, snapping,
// modal runs from the driver's queue, the running-command register over several documents.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fixture.h"
#include "proctest_api.h"

namespace {

using host::ActionResult;
using Lines = std::vector<std::string>;

// Fixture for the tests below. SetUp loads the test module and takes a pointer to the State object
// it exposes. The tests then act on the host through Drv(), set switches in that State for the
// command to read, and check what the command wrote back to it.
class ProcessTest : public HostTest {
 protected:
  host::DriverOptions Options() override {
    host::DriverOptions o;
    o.library = ZV_PROCTEST_MODULE;
    o.resourceFile = ZV_RESOURCES_FILE;
    return o;
  }
  void SetUp() override {
    // The base set-up has to come first, as the next line already uses the driver.
    HostTest::SetUp();
    ASSERT_TRUE(Drv().Load()) << Drv().LoadError();
    // The module hands over its state through a symbol looked up by name. The cast is not checked
    // by the compiler, so this pointer type must be kept in step with the function's real
    // signature. A fatal assertion here also makes gtest skip the test body, so no test runs with
    // a null st.
    auto fn = reinterpret_cast<proctest::State* (*)()>(Drv().Symbol("ProcTestState"));
    ASSERT_NE(fn, nullptr);
    st = fn();
    // Sets counters, switches and trace back to their starting values. Tests that loop over cases
    // call it again at the top of each round, which is why they can expect constructed and
    // destroyed to be exactly 1 every time.
    st->Reset();
  }
  // Starts a command in a new document of the kind.
  int Start(int command = proctest::kCommand2D,
            zvapi::zvDocumentTypeEnum kind = zvapi::zvDocumentDrawing) {
    // RunCommand is given no document, so the command runs in the active one, which is the
    // document just created. Whether the command really started is not checked here; tests read
    // st->lastStart for that.
    const int doc = Drv().NewDocument(kind);
    Drv().RunCommand(command);
    return doc;
  }
  // Returns the lines recorded since the last call and empties the trace. Tests often call it and
  // drop the result, so that the lines written by the start do not get into the next comparison.
  Lines TakeTrace() {
    Lines out = st->trace;
    st->trace.clear();
    return out;
  }
  // Number of event sinks the module has registered at the moment. A running 2D or 3D command
  // accounts for 2, its copy of properties for 2 more, a stand-alone panel or a modal run for 1,
  // and a command that has ended for 0.
  size_t Sinks() { return st->registrySize(); }
  std::string PanelJson() { return Drv().PanelView().ToJson(); }
  // Borrowed from the module; the fixture does not free it.
  proctest::State* st = nullptr;
};

// Plain substring search with no JSON parsing, so the needle must match the writer's spacing and
// quoting exactly. An empty needle matches any text.
bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

TEST_F(ProcessTest, StartBuildsThePanelRunsTheProcessAndRegistersTheCommand) {
  Start();
  EXPECT_TRUE(st->lastStart);
  EXPECT_EQ(st->showControls, 1);
  // Two sinks for one running command. Later tests use this figure as the base when they look for
  // sinks left over.
  EXPECT_EQ(Sinks(), 2u);
  EXPECT_EQ(st->running, proctest::kCommand2D);
  host::ProcessCore* process = Drv().Process();
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(process->State(), host::ProcessState::Running);
  EXPECT_EQ(process->Cursor(), zvapi::zvCursorCatch);
  EXPECT_TRUE(process->TakeSelection());
  EXPECT_FALSE(process->Prompt().empty());
  ASSERT_NE(process->Panel(), nullptr);
  // Binding the reference is sound because of the null assertion just above, which leaves the test
  // on failure.
  host::ProcessParam& panel = *process->Panel();
  EXPECT_FALSE(panel.Caption().empty());
  EXPECT_EQ(panel.Toolbar(), zvapi::pnEnterEscHelp);
  EXPECT_TRUE(panel.GetAutoReduce());
  // The command puts its controls on a tab of its own, named after the panel caption, and the
  // default tab stays hidden.
  EXPECT_FALSE(panel.TabList().DefaultTab().GetVisible());
  ASSERT_EQ(panel.TabList().All().size(), 1u);
  EXPECT_EQ(panel.TabList().All()[0]->GetName(), panel.Caption());
  EXPECT_TRUE(panel.TabList().All()[0]->GetVisible());
  // The controls of ShowControls, in order: the group holds its members between its markers.
  const auto& controls = panel.TabList().All()[0]->ControlList().All();
  std::vector<int> kinds;
  for (const auto& c : controls) kinds.push_back(c->GetControlType());
  // The group's begin and end markers are controls in the list too. They take positions 1 and 4,
  // so the spin is at 2, the multi-button at 3 and the edit list at 5, which are the indexes used
  // below.
  EXPECT_EQ(kinds, (std::vector<int>{zvapi::zvControlEditStr, zvapi::zvControlGroupBegin,
                                     zvapi::zvControlSpinInt, zvapi::zvControlMultiButton,
                                     zvapi::zvControlGroupEnd, zvapi::zvControlEditList}));
  EXPECT_EQ(controls[0]->GetId(), proctest::kEditStr);
  EXPECT_FALSE(controls[0]->GetName().empty());
  EXPECT_EQ(controls[1]->GetId(), proctest::kGroup);
  EXPECT_TRUE(controls[1]->GetExpanding());
  EXPECT_EQ(controls[2]->GetMinValue(), 0.0);
  EXPECT_EQ(controls[2]->GetMaxValue(), 10.0);
  EXPECT_FALSE(controls[2]->GetListOnly());
  const auto& buttons = controls[3]->Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].id, 7);
  EXPECT_EQ(buttons[0].icon, 12);
  EXPECT_FALSE(buttons[0].enable);
  EXPECT_TRUE(buttons[0].checked);
  // The two buttons differ on purpose: the first has an icon font, the second leaves the font
  // empty, so both forms of icon are covered.
  EXPECT_EQ(buttons[0].font, L"ZelLibIcons");
  EXPECT_EQ(buttons[1].icon, 8);
  EXPECT_TRUE(buttons[1].font.empty());
  EXPECT_EQ(controls[5]->GetListType(), zvapi::zvCheckList);
  EXPECT_TRUE(controls[5]->GetAllowDelete());
  // Caption, prompt and cursor went to the journal.
  EXPECT_EQ(Drv().JournalOf("panel-caption").size(), 1u);
  // A count of exactly 1 also shows that the start does not set the same thing twice.
  EXPECT_EQ(Drv().JournalOf("prompt").size(), 1u);
  EXPECT_EQ(Drv().JournalOf("cursor").size(), 1u);
  const std::string json = PanelJson();
  EXPECT_TRUE(Contains(json, "\"kind\":\"editlist\"")) << json;
}

// One user action and what it must cause. The trace is compared as a whole and in order, so an
// empty list states that no hook may be called.
struct HookCase {
  host::UserActionKind action;
  // Positional arguments whose meaning depends on the action: a control id comes first for
  // SetValue or Focus, coordinates for Move or Click.
  std::vector<double> numbers;
  std::wstring text;
  Lines trace;
  std::string answer;  // the journal's answer fields, "" when not looked at
};

// All the cases run against one command started once, so no action in the table may end it.
TEST_F(ProcessTest, EveryHookIsReachedWithItsArguments) {
  Start();
  TakeTrace();
  using K = host::UserActionKind;
  // In the traces 5119 is kEditStr and 5136 is kEditList. The last figure of Placement2DChange
  // tells a move from a click: Move {1, 2, 30} gives "1 2 30 1", while Click {3.5, 4, 0} gives
  // "3.5 4 0 0". UserMenu arrives as OnEditFocus with 1 where Focus {id, 0} arrives with 0.
  // MouseEnterLeave for control 0 reaches no hook and answers false.
  const std::vector<HookCase> cases = {
      {K::Move, {1, 2, 30}, L"", {"Placement2DChange 1 2 30 1"}, "true"},
      {K::Click, {3.5, 4, 0}, L"", {"Placement2DChange 3.5 4 0 0"}, "true"},
      {K::Command, {12}, L"", {"OnButtonClick 12", "RedrawPhantom"}, "true"},
      {K::SetValue,
       {proctest::kEditStr},
       L"abc",
       {"OnChangeControlValue 5119", "RedrawPhantom"},
       ""},
      {K::CheckItem, {proctest::kEditList, 1, 1}, L"", {"OnCheckItem 5136 1 1"}, ""},
      {K::SelectItem, {proctest::kEditList, 0, 1}, L"", {"OnSelectItem 5136 0 1"}, ""},
      {K::Focus, {proctest::kEditStr, 0}, L"", {"OnEditFocus 5119 0"}, ""},
      {K::UserMenu, {proctest::kEditStr, 77}, L"", {"OnEditFocus 5119 1"}, ""},
      {K::DoubleClick, {proctest::kEditList, 1}, L"", {"OnProcItemDblClick 5136 1"}, ""},
      {K::ContextMenu, {10, 20}, L"", {"GetContextMenuType 10 20"}, "-3"},
      {K::FillContext, {}, L"", {"FillContextPanel panel"}, ""},
      {K::ButtonUpdate, {4}, L"", {"OnButtonUpdate 4 1 0"}, "true"},
      {K::PanelActivate, {}, L"", {"ProcessActivate"}, ""},
      {K::PanelDeactivate, {}, L"", {}, ""},
      {K::ActivateProcess, {}, L"", {"ProcessActivate"}, "true"},
      {K::MouseEnterLeave,
       {proctest::kEditStr, 3, 1},
       L"",
       {"GetMouseEnterLeavePoint 5119 3 1"},
       "true"},
      {K::MouseEnterLeave, {0, 3, 1}, L"", {}, "false"},
      {K::Button, {8}, L"", {"OnProcButtonClick 8"}, "true"},
  };
  for (const auto& c : cases) {
    Drv().TakeJournal();
    const ActionResult result = Drv().Act(c.action, c.numbers, c.text);
    EXPECT_TRUE(result.done) << host::ActionName(c.action);
    // Taking the trace here also empties it, so the next case starts clean even when this one
    // fails.
    EXPECT_EQ(TakeTrace(), c.trace) << host::ActionName(c.action);
    if (!c.answer.empty()) {
      const auto* answer = result.answer.Get("answer");
      // The answer field can be absent, and it is dereferenced on the next line, so this check has
      // to be fatal. It ends the whole test, not just this case.
      ASSERT_NE(answer, nullptr) << host::ActionName(c.action);
      EXPECT_EQ(host::ToJson(*answer), c.answer) << host::ActionName(c.action);
    }
  }
  // The button update answers true whatever the hook said, with the hook's outputs.
  const ActionResult update = Drv().Act(K::ButtonUpdate, {4});
  // In the answer enable is a boolean and checked is a number, hence "false" here and "1" on the
  // next line.
  EXPECT_EQ(host::ToJson(*update.answer.Get("enable")), "false");
  EXPECT_EQ(host::ToJson(*update.answer.Get("checked")), "1");
  const ActionResult mouse = Drv().Act(K::MouseEnterLeave, {proctest::kEditStr, 3, 1});
  EXPECT_EQ(host::ToJson(*mouse.answer.Get("x")), "1.5");
  const ActionResult fill = Drv().Act(K::FillContext);
  // The hook fills the list itself; the single id in it is kEditStr.
  EXPECT_EQ(host::ToJson(*fill.answer.Get("controls")), "[5119]");
}

TEST_F(ProcessTest, RedrawOnlyAfterATrueAnswer) {
  Start();
  TakeTrace();
  // The hooks return these switches as their answers. They answer true by default, which is why
  // RedrawPhantom follows the same two actions in the hook table above.
  st->changeValueAnswer = false;
  st->buttonClickAnswer = false;
  Drv().SetValue(proctest::kEditStr, L"x");
  Drv().ExecuteCommand(12);
  // The comparison is exact, so it also proves that no RedrawPhantom was recorded after either
  // hook.
  EXPECT_EQ(TakeTrace(), (Lines{"OnChangeControlValue 5119", "OnButtonClick 12"}));
  // The execute-command event answers true even so.
  EXPECT_EQ(host::ToJson(*Drv().ExecuteCommand(12).answer.Get("answer")), "true");
}

// Commands from a list control are routed by id. Ids 1, 3 and 4 go straight to OnControlCommand.
// Ids 5 and 7 are offered to OnButtonClick first: a true answer ends the matter with a redraw, and
// a false one passes the command on to OnControlCommand. The cases at 4 and 5 pin the boundary.
TEST_F(ProcessTest, ControlCommandThresholds) {
  struct Case {
    int id;
    bool buttonAnswer;
    Lines trace;
  };
  const std::vector<Case> cases = {
      {1, true, {"OnControlCommand 5136 1"}},
      {3, true, {"OnControlCommand 5136 3"}},
      {4, true, {"OnControlCommand 5136 4"}},
      {5, true, {"OnButtonClick 5", "RedrawPhantom"}},
      {5, false, {"OnButtonClick 5", "OnControlCommand 5136 5"}},
      {7, true, {"OnButtonClick 7", "RedrawPhantom"}},
      {7, false, {"OnButtonClick 7", "OnControlCommand 5136 7"}},
  };
  Start();
  for (const auto& c : cases) {
    // Drops the lines of the start in the first round; later rounds find the trace already empty.
    TakeTrace();
    st->buttonClickAnswer = c.buttonAnswer;
    EXPECT_TRUE(Drv().ListCommand(proctest::kEditList, c.id).done);
    EXPECT_EQ(TakeTrace(), c.trace) << c.id << " " << c.buttonAnswer;
  }
}

// Five ways to end a command, each with its full sequence of hooks. However it ends, EndProcess
// comes before OnStopNoModalCommand, and abort adds AbortProcess in front of both.
TEST_F(ProcessTest, EndingDestroysTheCommandOnceAndEmptiesTheRegistry) {
  struct Case {
    const char* how;
    Lines trace;
  };
  const std::vector<Case> cases = {
      {"stop", {"EndProcess", "OnStopNoModalCommand"}},
      {"abort", {"AbortProcess", "EndProcess", "OnStopNoModalCommand"}},
      {"esc", {"OnProcButtonClick 2", "EndProcess", "OnStopNoModalCommand"}},
      {"value", {"OnChangeControlValue 5119", "EndProcess", "OnStopNoModalCommand"}},
      // Closing the document stops its process first.
      {"close", {"EndProcess", "OnStopNoModalCommand"}},
  };
  for (const auto& c : cases) {
    st->Reset();
    // Set before the start so that the "value" case ends the command from inside its own
    // OnChangeControlValue hook, while the host is still delivering the event.
    st->endOnValueChange = std::string(c.how) == "value";
    const int doc = Start();
    TakeTrace();
    if (std::string(c.how) == "close") Drv().Close(doc);
    if (std::string(c.how) == "stop") Drv().Stop();
    if (std::string(c.how) == "abort") Drv().Abort();
    if (std::string(c.how) == "esc") Drv().PressButton(zvapi::pbEsc);
    if (std::string(c.how) == "value") Drv().SetValue(proctest::kEditStr, L"v");
    EXPECT_EQ(TakeTrace(), c.trace) << c.how;
    // One construction matched by one destruction rules out both a leaked command and one
    // destroyed twice.
    EXPECT_EQ(st->constructed, 1) << c.how;
    EXPECT_EQ(st->destroyed, 1) << c.how;
    EXPECT_EQ(Sinks(), 0u) << c.how;
    EXPECT_EQ(st->running, 0) << c.how;
    // A command that ends itself leaves its host process alone.
    if (!st->endOnValueChange && std::string(c.how) != "close") {
      // Left out for "close" too, because the document whose process would be asked for is gone.
      EXPECT_EQ(Drv().Process(), nullptr) << c.how;
    }
  }
}

// Pressing the copy button holds the main process and runs a second one on top for picking the
// source. Stopping that second process resumes the main one, and the command lives on throughout.
TEST_F(ProcessTest, CopyOfPropertiesIsResumed) {
  Start();
  host::ProcessCore* main = Drv().Process();
  const int mainNumber = main->Number();
  const std::wstring mainCaption = main->Panel()->Caption();
  // Two rounds show that the cycle can be repeated: sinks go from 2 to 4 and back to 2 each time,
  // so nothing piles up from the round before.
  for (int round = 0; round < 2; ++round) {
    TakeTrace();
    Drv().PressButton(zvapi::pbCopyProps);
    host::ProcessCore* copy = Drv().Process();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->Number(), mainNumber);
    EXPECT_EQ(main->State(), host::ProcessState::Held);
    EXPECT_EQ(copy->Cursor(), zvapi::zvCursorCatch);
    EXPECT_FALSE(copy->Prompt().empty());
    host::ProcessParam& panel = *copy->Panel();
    EXPECT_EQ(panel.Toolbar(), zvapi::pnEscHelp);
    EXPECT_EQ(panel.GetSecondCaption(), mainCaption);
    // The copy's panel switches snapping and geometry calculation off, and carries the main
    // panel's caption as its second caption.
    EXPECT_FALSE(panel.GetContextSnap());
    EXPECT_FALSE(panel.GetGeomCalc());
    EXPECT_FALSE(panel.TabList().DefaultTab().GetVisible());
    ASSERT_EQ(panel.TabList().All().size(), 1u);
    EXPECT_EQ(panel.TabList().All()[0]->GetName(), panel.Caption());
    EXPECT_TRUE(panel.TabList().All()[0]->ControlList().All().empty());
    // The held main process keeps its two sinks while the copy adds two of its own.
    EXPECT_EQ(Sinks(), 4u);
    Drv().Move(5, 6);
    // Cleared after the move and just before the stop, so the count of 1 below belongs to the
    // return to the main process and not to the pick.
    st->redraws = 0;
    Drv().Stop();
    EXPECT_EQ(st->redraws, 1);
    EXPECT_EQ(Sinks(), 2u);
    EXPECT_EQ(Drv().Process(), main);
    EXPECT_EQ(main->State(), host::ProcessState::Running);
    // The word "copy" at the end of the placement line marks an event delivered through the copy's
    // process. The redraw and ProcessActivate that follow come from resuming the main one.
    EXPECT_EQ(TakeTrace(), (Lines{"OnProcButtonClick 9", "Placement2DChange 5 6 0 1 copy",
                                  "RedrawPhantom", "ProcessActivate"}));
  }
  EXPECT_EQ(st->destroyed, 0);
  Drv().Move(1, 1);
  // Without the "copy" ending, the line shows that moves reach the main process again.
  EXPECT_EQ(TakeTrace(), (Lines{"Placement2DChange 1 1 0 1"}));
}

// The two cases in which the main process is not resumed. The whole command ends, and its four
// sinks go with it.
TEST_F(ProcessTest, CopyOfPropertiesEndsTheCommandAfterAbortOrLibraryClose) {
  for (const char* how : {"abort", "close"}) {
    st->Reset();
    Start();
    Drv().PressButton(zvapi::pbCopyProps);
    if (std::string(how) == "abort") {
      Drv().Abort();
    } else {
      // The error has to be set before Stop, since it is the only thing that tells this case from
      // the plain stop in the test above, after which the command resumes.
      Host().Error().SetError(zvapi::etLibraryClose);
      Drv().Stop();
    }
    EXPECT_EQ(st->destroyed, 1) << how;
    EXPECT_EQ(Sinks(), 0u) << how;
    EXPECT_EQ(st->running, 0) << how;
  }
}

// When a step of the copy's start fails, the command must fall back to the main process as if the
// button had not been pressed: running again, snapping as before, two sinks, moves delivered.
TEST_F(ProcessTest, ACopyThatCannotStartLeavesTheCommandGoingOn) {
  struct Case {
    const char* fault;
    bool throws;
    // A call that merely fails is passed over in silence, while a thrown text is shown to the user
    // as one warning.
    size_t warnings;
  };
  // Every host call the copy's start makes, thrown by the host; and those whose failure stops it.
  const std::vector<Case> cases = {
      {"HoldProcess", false, 0},   {"CreateProcess", false, 0}, {"CreateProcessParam", false, 0},
      {"HoldProcess", true, 1},    {"CreateProcess", true, 1},  {"CreateProcessParam", true, 1},
      {"SetSpecToolBar", true, 1}, {"SetCaption", true, 1},     {"SetSecondCaption", true, 1},
      {"SetContextSnap", true, 1}, {"SetGeomCalc", true, 1},    {"GetPropertyTabs", true, 1},
      {"GetDefaultTab", true, 1},  {"AddTab", true, 1}};
  for (const auto& c : cases) {
    st->Reset();
    // Like a hole: snapping stays on while placing and goes off for the pick of the source.
    st->snapOffAtStart = false;
    const int doc = Start();
    host::ProcessCore* main = Drv().Process();
    // The journal is emptied and the fault armed only after Start. The main process makes calls
    // such as CreateProcess too, and would use up the fault before the copy began.
    Drv().TakeJournal();
    if (c.throws)
      ASSERT_TRUE(Drv().ThrowOnNext(c.fault, L"no tab"));
    else
      ASSERT_TRUE(Drv().FailNext(c.fault));
    Drv().PressButton(zvapi::pbCopyProps);
    EXPECT_EQ(Take("message").size(), c.warnings) << c.fault;
    EXPECT_EQ(Drv().Process(), main) << c.fault;
    EXPECT_EQ(main->State(), host::ProcessState::Running) << c.fault;
    EXPECT_TRUE(Drv().SnapOn(doc)) << c.fault;
    EXPECT_EQ(Sinks(), 2u) << c.fault;
    TakeTrace();
    // The state checks above do not prove that events still arrive, so a real move is sent through
    // the main process.
    Drv().Move(2, 3);
    EXPECT_EQ(TakeTrace(), (Lines{"Placement2DChange 2 3 0 1"})) << c.fault;
    // The command must still end normally after the failed copy, with one destruction and no sinks
    // left.
    Drv().Stop();
    EXPECT_EQ(st->destroyed, 1) << c.fault;
    EXPECT_EQ(Sinks(), 0u) << c.fault;
  }
}

// A start that breaks off at any step in the table must report failure, destroy the command it had
// built and leave no sink and no running entry.
TEST_F(ProcessTest, AFailedStartLeavesNothingBehind) {
  struct Case {
    const char* fault;
    bool throws;
    size_t warnings;
  };
  // Failures that stop the start, and every host call of the start and its panel build thrown
  // by the host.
  const std::vector<Case> cases = {
      {"CreateProcess", false, 0},     {"CreateProcessParam", false, 0}, {"CreateProcess", true, 1},
      {"CreateProcessParam", true, 1}, {"SetSpecToolBar", true, 1},      {"SetCaption", true, 1},
      {"GetPropertyTabs", true, 1},    {"GetDefaultTab", true, 1},       {"AddTab", true, 1},
      {"AddControl", true, 1},         {"GetDocumentSettings", true, 1}, {"ShowControls", true, 1}};
  for (const auto& c : cases) {
    st->Reset();
    Drv().TakeJournal();
    // ShowControls is the command's own hook and not a host call, so its throw is armed through
    // the state instead of the driver. All faults are armed before Start here, as it is the start
    // itself that must meet them.
    if (std::string(c.fault) == "ShowControls") {
      st->throwInShowControls = true;
      st->throwText = L"thrown";
    } else if (c.throws) {
      ASSERT_TRUE(Drv().ThrowOnNext(c.fault, L"thrown"));
    } else {
      ASSERT_TRUE(Drv().FailNext(c.fault));
    }
    Start();
    const auto messages = Take("message");
    // Fatal because messages[0] is read below, and it exists only when the count is right.
    ASSERT_EQ(messages.size(), c.warnings) << c.fault;
    if (c.warnings) {
      EXPECT_EQ(messages[0].Text("text"), "thrown");
      EXPECT_EQ(messages[0].Int("type"), zvapi::zvMessageWarning);
      EXPECT_EQ(messages[0].Int("buttons"), zvapi::zvButtonSetOk);
    }
    EXPECT_FALSE(st->lastStart) << c.fault;
    EXPECT_EQ(st->destroyed, 1) << c.fault;
    EXPECT_EQ(Sinks(), 0u) << c.fault;
    EXPECT_EQ(st->running, 0) << c.fault;
  }
}

// Something thrown in a hook while the host delivers an event does not reach the host: it is
// shown (a wide text as itself, anything else as the library's own warning), the event answers
// as a failure and the command ends with every sink.
TEST_F(ProcessTest, AThrowInAHandlerEndsTheCommandCleanly) {
  struct Case {
    // Chooses what the hook throws: 1 is a wide text, shown to the user as it is, and 2 is
    // something else, replaced by the library's general warning.
    int kind;
    bool inCopy;
    const char* text;
  };
  const Case cases[] = {
      {1, false, "thrown"},
      {2, false, "The command stopped because of an unexpected error."},
      {1, true, "thrown"},
  };
  for (const Case& c : cases) {
    // Adds the case to each failure message of this round, so the assertions below need no text of
    // their own.
    SCOPED_TRACE(std::to_string(c.kind) + (c.inCopy ? " in the copy" : ""));
    st->Reset();
    Start();
    if (c.inCopy) Drv().PressButton(zvapi::pbCopyProps);
    st->throwOnValueChange = c.kind;
    st->throwText = L"thrown";
    // Leaves only messages caused by the throw to be counted.
    Drv().TakeJournal();
    if (c.inCopy) {
      // The copy's panel has no controls: its command reaches the hook through the main panel's
      // edit, which the user sets once the copy is back.
      Drv().Stop();
      Drv().TakeJournal();
    }
    Drv().SetValue(proctest::kEditStr, L"v");
    const auto messages = Take("message");
    // Exactly one warning: the same error must not be reported again while the command is being
    // torn down.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text("text"), c.text);
    EXPECT_EQ(messages[0].Int("type"), zvapi::zvMessageWarning);
    EXPECT_EQ(st->destroyed, 1);
    EXPECT_EQ(Sinks(), 0u);
    EXPECT_EQ(st->running, 0);
    // Its host processes end with it: none runs on without a handler.
    EXPECT_EQ(Drv().Process(), nullptr);
  }
}

// Closing the document while the copy of properties runs stops both processes, each by its own
// stop, the copy first; the command ends once and leaves nothing running.
TEST_F(ProcessTest, ClosingTheDocumentDuringTheCopyEndsBothProcesses) {
  const int doc = Start();
  host::ProcessCore* main = Drv().Process();
  // Both numbers are noted before Close, because afterwards the document has neither a current nor
  // a held process to ask.
  const int mainNumber = main->Number();
  Drv().PressButton(zvapi::pbCopyProps);
  const int copyNumber = Drv().Process()->Number();
  Drv().TakeJournal();
  ASSERT_TRUE(Drv().Close(doc));
  std::vector<int> stopped;
  for (const auto& e : Drv().TakeJournal())
    if (e.Kind() == "process-stop") stopped.push_back(int(e.Int("process")));
  // Comparing the complete list checks the order and also that neither process is stopped twice.
  EXPECT_EQ(stopped, (std::vector<int>{copyNumber, mainNumber}));
  EXPECT_EQ(st->constructed, 1);
  EXPECT_EQ(st->destroyed, 1);
  EXPECT_EQ(Sinks(), 0u);
  EXPECT_EQ(st->running, 0);
  EXPECT_EQ(Host().processes.Current(doc), nullptr);
  EXPECT_EQ(Host().processes.Held(doc), nullptr);
}

// A second run of the stand-alone panel closes the one open before it.
TEST_F(ProcessTest, ASecondPanelRunClosesTheOpenOne) {
  // The panel field of the view is kept as text, to tell the first panel from the one opened by
  // the second run.
  Start(proctest::kCommandPanel);
  const std::string first = host::ToJson(*Drv().PanelView().Get("panel"));
  Drv().RunCommand(proctest::kCommandPanel);
  EXPECT_TRUE(st->lastStart);
  EXPECT_NE(host::ToJson(*Drv().PanelView().Get("panel")), first);
  EXPECT_EQ(Drv().JournalOf("panel-close").size(), 1u);
  // Two runs but one sink: the first panel's sink went when that panel was closed.
  EXPECT_EQ(Sinks(), 1u);
}

// Looks controls up by id on a panel with two tabs. The check box is not among the controls of the
// one-tab panel in the first test, and it is found here while the second tab is hidden.
TEST_F(ProcessTest, ControlsAreFoundByIdAcrossTabs) {
  st->secondTab = true;
  Start();
  host::ProcessParam& panel = *Drv().Process()->Panel();
  ASSERT_EQ(panel.TabList().All().size(), 2u);
  EXPECT_FALSE(panel.TabList().All()[1]->GetVisible());
  TakeTrace();
  // The test command reads an offset in the command id as a request on a control: 10000 looks it
  // up, 20000 disables it and 30000 renames it. With kCheck at 5128, the first call sends 15128,
  // which is the figure seen in the trace. 4242 belongs to no control and gives "Found none".
  Drv().ExecuteCommand(10000 + proctest::kCheck);
  Drv().ExecuteCommand(10000 + proctest::kSpin);
  Drv().ExecuteCommand(10000 + proctest::kGroup);
  Drv().ExecuteCommand(10000 + 4242);
  EXPECT_EQ(TakeTrace(),
            (Lines{"OnButtonClick 15128", "Found 8", "OnButtonClick 15122", "Found 14",
                   "OnButtonClick 15070", "Found 34", "OnButtonClick 14242", "Found none"}));
  host::Control* check = panel.FindControl(proctest::kCheck);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->GetVisualStyle(), zvapi::zvCheckBoxSwitcher);
  EXPECT_FALSE(check->GetChecked());
  Drv().ExecuteCommand(20000 + proctest::kCheck);
  EXPECT_FALSE(check->GetEnable());
  // A copy of the name is needed, since the control is renamed before the two are compared.
  const std::wstring before = check->GetName();
  Drv().ExecuteCommand(30000 + proctest::kCheck);
  EXPECT_NE(check->GetName(), before);
  EXPECT_EQ(check->GetId(), proctest::kCheck);
}

// A command that turns snapping off for its run puts it back at the end, without overriding the
// user. Snapping is on afterwards if it was on before or if the user switched it on meanwhile. Row
// 1 starts on, is off during the run and ends on; row 4 starts off, and stays on because the user
// asked for it.
TEST_F(ProcessTest, SnappingTable) {
  struct Case {
    bool onAtStart;
    bool offAtStart;
    bool userSwitchesOn;
    bool duringRun;
    bool afterEnd;
  };
  const std::vector<Case> cases = {
      {true, true, false, false, true}, {false, true, false, false, false},
      {true, true, true, true, true},   {false, true, true, true, true},
      {true, false, false, true, true},
  };
  for (const auto& c : cases) {
    st->Reset();
    st->snapOffAtStart = c.offAtStart;
    // Start is not used here, because snapping has to be set on the new document before the
    // command runs.
    const int doc = Drv().NewDocument(zvapi::zvDocumentDrawing);
    Drv().SetSnap(doc, c.onAtStart);
    Drv().RunCommand(proctest::kCommand2D);
    if (c.userSwitchesOn) Drv().SetSnap(doc, true);
    EXPECT_EQ(Drv().SnapOn(doc), c.duringRun);
    Drv().Stop();
    EXPECT_EQ(Drv().SnapOn(doc), c.afterEnd) << c.onAtStart << c.offAtStart << c.userSwitchesOn;
  }
}

TEST_F(ProcessTest, A3DProcessDeliversItsEvents) {
  Start(proctest::kCommand3D, zvapi::zvDocumentPart);
  ASSERT_NE(Drv().Process(), nullptr);
  EXPECT_TRUE(Drv().Process()->Is3D());
  TakeTrace();
  // The switch is the hook's return value, and the false must travel back to the host as the
  // answer to the filter event.
  st->filterAnswer = false;
  Drv().Move(0, 0);
  EXPECT_EQ(host::ToJson(*Drv().Act(host::UserActionKind::Filter).answer.Get("answer")), "false");
  Drv().Act(host::UserActionKind::Group, {3, 7});
  Drv().ActivateProcess();
  EXPECT_EQ(TakeTrace(), (Lines{"Placement3DChange object", "FilterObjects object",
                                "ProcessingGroupObjects 3 7", "ProcessActivate"}));
  Drv().Stop();
  EXPECT_EQ(st->destroyed, 1);
  EXPECT_EQ(Sinks(), 0u);
}

// A stand-alone panel has no process behind it, so its single sink listens to the property manager
// and its trace lines begin with "Panel". Esc closes the panel, which removes the sink and leaves
// the panel view empty.
TEST_F(ProcessTest, AStandAlonePanelTakesItsEventsFromThePropertyManager) {
  Start(proctest::kCommandPanel);
  EXPECT_TRUE(st->lastStart);
  EXPECT_EQ(Sinks(), 1u);
  EXPECT_TRUE(Contains(PanelJson(), "\"kind\":\"manager\""));
  TakeTrace();
  Drv().SetValue(proctest::kEditStr, L"t");
  Drv().PressButton(zvapi::pbEsc);
  EXPECT_EQ(TakeTrace(), (Lines{"Panel OnChangeControlValue 5119", "Panel RedrawPhantom",
                                "Panel OnProcButtonClick 2"}));
  EXPECT_EQ(Sinks(), 0u);
  EXPECT_EQ(Drv().PanelView().Fields().size(), 0u);
}

// ---- Modal runs --------------------------------------------------------------------------

// The process events of the journal in order, one line each: "run modal", "user <action>",
// "unanswered", "stop".
Lines ProcessJournal(const std::vector<host::JournalEntry>& entries) {
  Lines out;
  // Entries of other kinds are skipped. Kinds are matched whole, so "process-stop" does not take
  // in the separate "process-stopped" entry that unloading writes.
  for (const auto& e : entries) {
    const std::string kind = e.Kind();
    if (kind == "process-run")
      out.push_back(std::string("run ") +
                    (host::ToJson(*e.Get("modal")) == "true" ? "modal" : "modeless"));
    else if (kind == "user")
      out.push_back("user " + e.Text("action"));
    else if (kind == "modal-unanswered")
      out.push_back("unanswered");
    else if (kind == "process-stop")
      out.push_back("stop");
  }
  return out;
}

TEST_F(ProcessTest, AModalRunPlaysTheQueueInOrderAndReturnsAfterTheStop) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  // A modal run does not return until its process stops, so all user actions must be queued before
  // RunCommand.
  Drv().Queue(host::UserActionKind::SetValue, {proctest::kEditStr}, L"first");
  Drv().Queue(host::UserActionKind::Move, {1, 2});
  Drv().Queue(host::UserActionKind::SetValue, {proctest::kCheck}, L"1");
  Drv().Queue(host::UserActionKind::SetValue, {proctest::kEditStr}, L"second");
  Drv().Queue(host::UserActionKind::Button, {zvapi::pbEnter});
  Drv().Queue(host::UserActionKind::SetValue, {proctest::kEditStr}, L"after");
  Drv().TakeJournal();
  Drv().RunCommand(proctest::kCommandModal);

  EXPECT_TRUE(st->lastStart);
  // The move reaches the process, which has no sink of the command's.
  EXPECT_EQ(TakeTrace(),
            (Lines{"Modal OnChangeControlValue 5119 first", "Modal OnChangeControlValue 5128",
                   "Modal OnChangeControlValue 5119 second", "Modal OnProcButtonClick 1",
                   "Modal Run returned"}));
  // The line for a user action is written after the action has been handled. That is why "stop"
  // stands before the "user button" that caused it.
  EXPECT_EQ(
      ProcessJournal(Drv().TakeJournal()),
      (Lines{"run modal", "user set", "user move", "user set", "user set", "stop", "user button"}));
  // The action queued after the stop waits for the next modal process.
  ASSERT_EQ(Host().processes.queue.size(), 1u);
  EXPECT_EQ(Host().processes.queue.front().text, L"after");
  EXPECT_EQ(st->modalResult, proctest::kModalOk);
  // The edit was set twice before Enter, and the later value counts; the "after" still waiting in
  // the queue does not.
  EXPECT_EQ(st->modalText, L"second");
  // The one sink serves the panel. With none on the process itself, the queued move leaves no line
  // in the trace.
  EXPECT_EQ(st->sinksWhileModal, 1u);
  EXPECT_EQ(Sinks(), 0u);
  EXPECT_EQ(st->constructed, 1);
  EXPECT_EQ(st->destroyed, 1);
  EXPECT_EQ(Drv().Process(), nullptr);
  // A modal command makes no entry at all in the register, unlike an ordinary one, whose entry
  // stays behind with the value 0.
  EXPECT_TRUE(st->runningByDoc.empty());
}

// Enter gives kModalOk and the typed text, and Esc gives kModalCancel with no text. Any ending
// that was not the user's choice on the panel gives kModalNone, also without text. If the queue
// runs dry, the host records "unanswered" and stops the process itself, so the run cannot hang.
TEST_F(ProcessTest, AModalCommandsResultFollowsHowItsProcessEnded) {
  struct Case {
    const char* name;
    std::vector<host::UserAction> end;  // queued after the user types into the edit
    proctest::ModalResult result;
    std::wstring text;
    Lines journalTail;
  };
  const std::vector<Case> cases = {
      {"ok",
       {{host::UserActionKind::Button, {zvapi::pbEnter}, L""}},
       proctest::kModalOk,
       L"typed",
       {"stop", "user button"}},
      {"esc",
       {{host::UserActionKind::Button, {zvapi::pbEsc}, L""}},
       proctest::kModalCancel,
       L"",
       {"stop", "user button"}},
      {"queue runs out", {}, proctest::kModalNone, L"", {"unanswered", "stop"}},
      {"host stop",
       {{host::UserActionKind::Stop, {}, L""}},
       proctest::kModalNone,
       L"",
       {"stop", "user stop"}},
      {"abort",
       {{host::UserActionKind::Abort, {}, L""}},
       proctest::kModalNone,
       L"",
       {"stop", "user abort"}},
  };
  for (const auto& c : cases) {
    st->Reset();
    Drv().NewDocument(zvapi::zvDocumentDrawing);
    Drv().Queue(host::UserActionKind::SetValue, {proctest::kEditStr}, L"typed");
    for (const auto& a : c.end) Drv().Queue(a.kind, a.numbers, a.text);
    Drv().TakeJournal();
    Drv().RunCommand(proctest::kCommandModal);

    const Lines journal = ProcessJournal(Drv().TakeJournal());
    // Guards the begin() + 2 below, which would run past the end of a shorter journal.
    ASSERT_GE(journal.size(), 2u + c.journalTail.size()) << c.name;
    EXPECT_EQ(Lines(journal.begin(), journal.begin() + 2), (Lines{"run modal", "user set"}))
        << c.name;
    // Everything after the two common lines must equal the tail, so a surplus entry fails as well
    // as a missing one.
    EXPECT_EQ(Lines(journal.begin() + 2, journal.end()), c.journalTail) << c.name;
    EXPECT_TRUE(st->lastStart) << c.name;
    EXPECT_EQ(st->modalResult, c.result) << c.name;
    EXPECT_EQ(st->modalText, c.text) << c.name;
    ASSERT_FALSE(st->trace.empty()) << c.name;
    EXPECT_EQ(st->trace.back(), "Modal Run returned") << c.name;
    EXPECT_TRUE(Host().processes.queue.empty()) << c.name;
    EXPECT_EQ(Sinks(), 0u) << c.name;
    EXPECT_EQ(st->destroyed, 1) << c.name;
    EXPECT_EQ(Drv().Process(), nullptr) << c.name;
  }
}

// ---- The register of running commands ------------------------------------------------------

TEST_F(ProcessTest, TheRegisterHoldsOneEntryPerDocumentAndAStopClearsOnlyItsOwn) {
  using Register = std::map<int, int>;
  const int a = Start(proctest::kCommand2D, zvapi::zvDocumentDrawing);
  // Passing the document asks for that document's process, whichever one is active.
  host::ProcessCore* inA = Drv().Process(a);
  const int b = Start(proctest::kCommand3D, zvapi::zvDocumentPart);
  host::ProcessCore* inB = Drv().Process(b);
  ASSERT_NE(inA, nullptr);
  ASSERT_NE(inB, nullptr);
  EXPECT_EQ(st->runningByDoc, (Register{{a, proctest::kCommand2D}, {b, proctest::kCommand3D}}));
  EXPECT_EQ(Sinks(), 4u);

  // B's process ends while A is the active document: B's command clears B's entry.
  ASSERT_TRUE(Drv().Activate(a));
  // Stopped through the host's process list, because the driver's own Stop acts on the active
  // document, which is now A.
  ASSERT_TRUE(Host().processes.Stop(*inB));
  // Stopping sets the entry to 0 and keeps the key, so B is still listed. A's entry must not
  // change, even though A is the active document.
  EXPECT_EQ(st->runningByDoc, (Register{{a, proctest::kCommand2D}, {b, 0}}));
  EXPECT_EQ(st->destroyed, 1);
  EXPECT_EQ(Sinks(), 2u);
  EXPECT_EQ(Drv().Process(a), inA);
  TakeTrace();
  Drv().Move(1, 2);
  EXPECT_EQ(TakeTrace(), (Lines{"Placement2DChange 1 2 0 1"}));

  // A second start in A ends the first command before the new one registers, so the entry
  // follows the new command.
  Drv().RunCommand(proctest::kCommand2D);
  EXPECT_EQ(st->destroyed, 2);
  const Lines trace = TakeTrace();
  // At least two lines are needed before stepping back two from the end.
  ASSERT_GE(trace.size(), 2u);
  // The order matters: if the old command's stop came after the new command's run, it would clear
  // the entry the new one had just made in the same document.
  EXPECT_EQ(Lines(trace.end() - 2, trace.end()),
            (Lines{"OnStopNoModalCommand", "OnRunNoModalCommand 1"}));
  EXPECT_EQ(st->runningByDoc, (Register{{a, proctest::kCommand2D}, {b, 0}}));

  // B again, then the user stops in A: B stays registered.
  ASSERT_TRUE(Drv().Activate(b));
  Drv().RunCommand(proctest::kCommand3D);
  ASSERT_TRUE(Drv().Activate(a));
  Drv().Stop();
  EXPECT_EQ(st->runningByDoc, (Register{{a, 0}, {b, proctest::kCommand3D}}));
  // These two sinks are those of B's command; both commands that ran in A have taken theirs with
  // them.
  EXPECT_EQ(Sinks(), 2u);
  ASSERT_NE(Drv().Process(b), nullptr);
  EXPECT_EQ(Drv().Process(b)->State(), host::ProcessState::Running);
}

}  // namespace

namespace {

// Unloading stops the running command's process first (the library closing), so the command's
// sinks end it and nothing of it stays behind in the host.
TEST_F(ProcessTest, UnloadStopsTheRunningCommandFirst) {
  Start();
  Drv().TakeJournal();
  // st came from the module being unloaded, so nothing after this line reads it and the checks
  // rest on the journal alone.
  Drv().Unload();
  std::vector<std::string> kinds;
  for (const auto& e : Drv().TakeJournal())
    if (e.Kind() == "process-stopped" || e.Kind() == "unloaded")
      kinds.push_back(e.Kind() + " " + e.Text("answer"));
  // The second text ends in a space because the "unloaded" entry has no answer to put after it.
  // The order shows that the process was stopped, and answered true, before the module went.
  EXPECT_EQ(kinds, (Lines{"process-stopped true", "unloaded "}));
}

}  // namespace
