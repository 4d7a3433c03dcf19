// The command-line host's process and panel commands, checked by their JSON output. The library
// has no process command of its own yet, so they run against the framework's test module.
#include <gtest/gtest.h>

#include "proctest_api.h"
#include "zvhost_run.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kModule = std::string("--library ") + ZV_PROCTEST_MODULE;

ZvhostResult RunModule(const std::string& script) { return RunZvhost(script, kModule); }

std::string N(int n) { return std::to_string(n); }

// The script line that starts a test command in a new document of the given kind.
std::string Start(const char* document, int command) {
  return std::string(document) + "\nrun " + N(command) + "\n";
}

const std::string kStart2D = Start("drawing", proctest::kCommand2D);
const std::string kStart3D = Start("model", proctest::kCommand3D);

const char* kProcess2D =
    R"({"process":1,"doc":1,"dimension":"2d","type":1,"state":"running","modal":false,"takeSelection":true,"cursor":65532,"prompt":"Specify the base point or select a base curve","panel":1,"handlers":7})";
const char* kProcess3D =
    R"({"process":1,"doc":1,"dimension":"3d","type":1,"state":"running","modal":false,"takeSelection":true,"cursor":65532,"prompt":"Specify the base point or select a base curve","panel":1,"handlers":8})";
const char* kNoProcess = R"({"process":0})";

using Case = ZvhostCase;

void ExpectPrinted(const std::vector<Case>& cases) {
  for (const Case& c : cases) ExpectPrinted(c, kModule);
}

TEST(ZvhostProcess, ProcessOfADocumentFromStartToEnd) {
  ExpectPrinted({
      {kStart2D + "process\nstop\nprocess\n",
       {R"({"doc":1})", kProcess2D, R"({"action":"stop","done":true})", kNoProcess}},
      {kStart3D + "process\n", {R"({"doc":1})", kProcess3D}},
      // Abort answers the abort event and then stops.
      {kStart3D + "abort\nprocess\n",
       {R"({"doc":1})", R"({"action":"abort","done":true,"answer":true})", kNoProcess}},
      // Esc on the special toolbar ends the command by its stop.
      {kStart2D + "button " + N(2) + "\nprocess\npanel\n",
       {R"({"doc":1})", R"({"action":"button","done":true,"answer":true})", kNoProcess, "{}"}},
      // `process DOC` names a document; the user's actions go to the active one only.
      {kStart2D + "drawing\nprocess\nprocess 1\nmove 1 2\nactivate 1\nmove 1 2\nprocess 2\n",
       {R"({"doc":1})", R"({"doc":2})", kNoProcess, kProcess2D, R"({"action":"move","done":false})",
        R"({"action":"move","done":true,"answer":true})", kNoProcess}},
      // A closed document takes its process along.
      {kStart2D + "drawing\nclose 1\nprocess\nprocess 2\n",
       {R"({"doc":1})", R"({"doc":2})", kNoProcess, kNoProcess}},
  });
}

TEST(ZvhostProcess, ActionsPrintWhatTheyReached) {
  ExpectPrinted({
      // Without a process or panel nothing is reached.
      {"drawing\nmove 1 2\nclick 1 2 30\nbutton 1\ncommand 3\nset 5119 x\ncheck 5136 0 1\n"
       "selectitem 5136 0 1\nlistcmd 5136 1\nabort\nstop\nprocactivate\n",
       {R"({"doc":1})", R"({"action":"move","done":false})", R"({"action":"click","done":false})",
        R"({"action":"button","done":false})", R"({"action":"command","done":false})",
        R"({"action":"set","done":false})", R"({"action":"check","done":false})",
        R"({"action":"selectitem","done":false})", R"({"action":"listcmd","done":false})",
        R"({"action":"abort","done":false})", R"({"action":"stop","done":false})",
        R"({"action":"procactivate","done":false})"}},
      {kStart2D + "move 1 2\nmove 1.5 -2 30\nclick 3 4\nbutton 5\ncommand 7\nprocactivate\n",
       {R"({"doc":1})", R"({"action":"move","done":true,"answer":true})",
        R"({"action":"move","done":true,"answer":true})",
        R"({"action":"click","done":true,"answer":true})",
        R"({"action":"button","done":true,"answer":true})",
        R"({"action":"command","done":true,"answer":true})",
        R"({"action":"procactivate","done":true,"answer":true})"}},
      // Controls: unknown ids, refused values, items out of range and disabled buttons do nothing.
      {kStart2D + "set 5119 \"a b\"\nset 5122 3\nset 5122 11\nset 5122 abc\nset 9999 1\n"
                  "check 5136 0 1\ncheck 5136 9 1\nselectitem 5136 1 1\nselectitem 9999 0 1\n"
                  "listcmd 5136 1\nlistcmd 5125 7\nlistcmd 5125 8\nlistcmd 9999 1\n",
       {R"({"doc":1})", R"({"action":"set","done":true})", R"({"action":"set","done":true})",
        R"({"action":"set","done":false})", R"({"action":"set","done":false})",
        R"({"action":"set","done":false})", R"({"action":"check","done":true})",
        R"({"action":"check","done":false})", R"({"action":"selectitem","done":true})",
        R"({"action":"selectitem","done":false})", R"({"action":"listcmd","done":true})",
        R"({"action":"listcmd","done":false})", R"({"action":"listcmd","done":true})",
        R"({"action":"listcmd","done":false})"}},
      {kStart2D + "buttonupdate 4\nfocus 5119 1\nusermenu 5119 3\ndblclick 5136 1\n"
                  "contextmenu 10 20\nfillcontext\npanelactivate\ndeactivate\nmouse 0 1 2\n"
                  "mouse 5119 1 2\nfilter\ngroup 2 1\ncell 5119 0 0 x\n",
       {R"({"doc":1})",
        R"({"action":"buttonupdate","done":true,"answer":true,"enable":false,"checked":1})",
        R"({"action":"focus","done":true})", R"({"action":"usermenu","done":true})",
        R"({"action":"dblclick","done":true})",
        R"({"action":"contextmenu","done":true,"answer":-3})",
        R"({"action":"fillcontext","done":true,"controls":[5119]})",
        R"({"action":"panelactivate","done":true})", R"({"action":"deactivate","done":true})",
        R"({"action":"mouse","done":true,"answer":false,"x":0,"y":0,"valid":false})",
        R"({"action":"mouse","done":true,"answer":true,"x":1.5,"y":2.5,"valid":true})",
        // Object filters and groups are events of 3D processes; a table cell needs a table.
        R"({"action":"filter","done":false})", R"({"action":"group","done":false})",
        R"({"action":"cell","done":false})"}},
      {kStart3D + "move 0 0\nclick 0 0\nfilter\ngroup 3 1\nmouse 0 1 2\n",
       {R"({"doc":1})", R"({"action":"move","done":true,"answer":true})",
        R"({"action":"click","done":true,"answer":true})",
        R"({"action":"filter","done":true,"answer":true})",
        R"({"action":"group","done":true,"answer":true})", R"({"action":"mouse","done":false})"}},
      // Each action is journalled with its numbers and text.
      {kStart2D + "move 1.5 2\nset 5119 \"a b\"\njournal user\n",
       {R"({"doc":1})", R"({"action":"move","done":true,"answer":true})",
        R"({"action":"set","done":true})",
        R"({"kind":"user","action":"move","n0":1.5,"n1":2,"done":true,"answer":true})",
        R"({"kind":"user","action":"set","n0":5119,"text":"a b","done":true})"}},
  });
}

TEST(ZvhostProcess, PanelShowsWhatTheUserDid) {
  const ZvhostResult r =
      RunModule(kStart2D +
                "set 5119 \"a b\"\nset 5122 3\ncheck 5136 0 1\nselectitem 5136 1 1\n"
                "listcmd 5125 8\npanel\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 7u);
  const std::string& panel = r.lines.back();
  for (
      const char* part : {
          R"({"panel":1,"kind":"process","caption":"Simple Hole","toolbar":3,"toolbarButtons":[{"id":1,"enable":false,"checked":1},{"id":2,"enable":false,"checked":1},{"id":8,"enable":false,"checked":1}],"tabs":[{"caption":"","visible":false,"default":true,"controls":[]},)",
          R"({"id":5119,"kind":"editstr","caption":"Base point","value":"a b",)",
          R"({"id":5122,"kind":"spinint","caption":"Angle","value":"3",)",
          R"("buttons":[{"id":7,"icon":12,"enabled":false,"checked":false,)",
          R"({"id":8,"icon":8,"enabled":true,"checked":true,)",
          R"("items":["first","second"],"checked":[1,0],"selected":[0,1],)",
      })
    EXPECT_NE(panel.find(part), std::string::npos) << part << "\n" << panel;
}

TEST(ZvhostProcess, StandAlonePanel) {
  const std::string panel =
      R"({"panel":1,"kind":"manager","caption":"Simple Hole","toolbar":2,"toolbarButtons":[{"id":2,"enable":true,"checked":0},{"id":8,"enable":true,"checked":0}],"tabs":[{"caption":"","visible":true,"default":true,"controls":[]},{"caption":"Simple Hole","visible":true,"controls":[{"id":5119,"kind":"editstr","caption":"Base point","value":"","enabled":true,"visible":true,"width":10}]}],"shown":true,"keepOpen":true,"layouts":0})";
  ExpectPrinted({
      {"panel\n", {"{}"}},
      {Start("drawing", proctest::kCommandPanel) + "panel\nprocess\n",
       {R"({"doc":1})", panel, kNoProcess}},
      // Actions on a process go nowhere; those of a panel reach it; Esc closes it.
      {Start("drawing", proctest::kCommandPanel) + "move 1 2\nset 5119 zz\nbutton 2\npanel\n",
       {R"({"doc":1})", R"({"action":"move","done":false})", R"({"action":"set","done":true})",
        R"({"action":"button","done":true,"answer":true})", "{}"}},
  });
}

TEST(ZvhostProcess, QueuedActionsArePlayedByTheNextModalProcess) {
  const std::string modal = "run " + N(proctest::kCommandModal) + "\n";
  ExpectPrinted({
      {"drawing\nqueue set 5119 \"a b\"\nqueue button 1\n" + modal +
           "process\njournal user modal-unanswered\n",
       {R"({"doc":1})", kNoProcess,
        R"({"kind":"user","action":"set","n0":5119,"text":"a b","done":true})",
        R"({"kind":"user","action":"button","n0":1,"done":true,"answer":true})"}},
      // Nothing queued: the modal process finds no answer and ends.
      {"drawing\n" + modal + "process\njournal user modal-unanswered\n",
       {R"({"doc":1})", kNoProcess, R"({"kind":"modal-unanswered","process":1})"}},
  });
  // A queued action is not done at once: with no modal process after it, it is never used.
  const ZvhostResult r = RunZvhost(kStart2D + "queue move 1 2\njournal user\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.lines, std::vector<std::string>{R"({"doc":1})"});
  EXPECT_EQ(r.err, "answer never used: queue move 1 2 (line 3)\n");
}

TEST(ZvhostProcess, FaultsOfTheNextHostCall) {
  ExpectPrinted({
      {"drawing\nfail CreateProcess\nrun 1\nprocess\n", {R"({"doc":1})", kNoProcess}},
      // A fault is used once.
      {"drawing\nfail CreateProcess\nrun 1\nrun 1\nprocess\n", {R"({"doc":1})", kProcess2D}},
      {"drawing\nfail CreateProcessParam\nrun 1\nprocess\n", {R"({"doc":1})", kNoProcess}},
      {"drawing\nthrow AddTab \"no tab\"\nrun 1\nprocess\njournal message\n",
       {R"({"doc":1})", kNoProcess,
        R"({"kind":"message","type":48,"buttons":0,"modal":false,"caption":"Zellib","text":"no tab","answer":1})"}},
  });
}

// A fault armed for a call that never comes does not touch the command, and the script fails
// at its end saying so: a mistyped or misplaced fault cannot let a script pass.
TEST(ZvhostProcess, AFaultNeverTriggeredFailsTheScript) {
  const struct {
    std::string script;
    std::vector<std::string> printed;
    std::string error;
  } cases[] = {
      {"drawing\nfail HoldProcess\nrun 1\nprocess\n", {R"({"doc":1})", kProcess2D},
       "fault never triggered: HoldProcess\n"},
      {"drawing\nthrow Show \"x\"\nfail AddTab\n", {R"({"doc":1})"},
       "fault never triggered: Show\nfault never triggered: AddTab\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const ZvhostResult r = RunModule(c.script);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.lines, c.printed);
    EXPECT_EQ(r.err, c.error);
  }
}

TEST(ZvhostProcess, SnapOfA2DDocument) {
  ExpectPrinted({
      {"drawing\nsnap 1\nsnap 1 off\nsnap 1\nsnap 1 on\n",
       {R"({"doc":1})", R"({"doc":1,"snap":true})", R"({"doc":1,"snap":false})",
        R"({"doc":1,"snap":false})", R"({"doc":1,"snap":true})"}},
      // The test command turns snapping off while it runs and restores it when it ends.
      {kStart2D + "snap 1\nstop\nsnap 1\n",
       {R"({"doc":1})", R"({"doc":1,"snap":false})", R"({"action":"stop","done":true})",
        R"({"doc":1,"snap":true})"}},
      {"fragment\ndrawing\nsnap 1 0\nsnap 2\nsnap 1\n",
       {R"({"doc":1})", R"({"doc":2})", R"({"doc":1,"snap":false})", R"({"doc":2,"snap":true})",
        R"({"doc":1,"snap":false})"}},
  });
}

TEST(ZvhostProcess, MalformedProcessLinesStopWithTheirLineNumber) {
  using Bad = ZvhostBadCase;
  const Bad cases[] = {
      {"move 1\n", "line 1: move: wrong number of arguments", {}},
      {"move 1 2 3 4\n", "line 1: move: wrong number of arguments", {}},
      {"click a 2\n", "line 1: not a number: a", {}},
      {"button\n", "line 1: button: wrong number of arguments", {}},
      {"button 1.5\n", "line 1: not an integer: 1.5", {}},
      {"command x\n", "line 1: not an integer: x", {}},
      {"set 5119\n", "line 1: set: wrong number of arguments", {}},
      {"set 5119 a b\n", "line 1: set: wrong number of arguments", {}},
      {"set 5119.5 a\n", "line 1: not an integer: 5119.5", {}},
      {"check 5136 0\n", "line 1: check: wrong number of arguments", {}},
      {"selectitem 5136 0 1 1\n", "line 1: selectitem: wrong number of arguments", {}},
      {"listcmd 5136\n", "line 1: listcmd: wrong number of arguments", {}},
      {"abort now\n", "line 1: abort: wrong number of arguments", {}},
      {"stop 1\n", "line 1: stop: wrong number of arguments", {}},
      {"procactivate 1\n", "line 1: procactivate: wrong number of arguments", {}},
      {"cell 1 2 3\n", "line 1: cell: wrong number of arguments", {}},
      {"drawing\nmove 1 2\nmove 1\n",
       "line 3: move: wrong number of arguments",
       {R"({"doc":1})", R"({"action":"move","done":false})"}},
      {"panel 1\n", "line 1: wrong number of arguments", {}},
      {"process 1 2\n", "line 1: wrong number of arguments", {}},
      // `process DOC` of a document that is not there is no question a script can mean.
      {"drawing\nprocess 9\n", "line 2: process: no document 9", {R"({"doc":1})"}},
      {kStart2D + "close 1\nprocess 1\n", "line 4: process: no document 1", {R"({"doc":1})"}},
      {"process x\n", "line 1: not an integer: x", {}},
      {"queue\n", "line 1: queue: which action?", {}},
      {"queue frob 1\n", "line 1: queue: no action frob", {}},
      // Queued under its script name only: "select" is the selection of drawing objects.
      {"queue select 5136 0 1\n", "line 1: queue: no action select", {}},
      {"queue move 1\n", "line 1: queue: wrong number of arguments (queue move X Y [ANGLE])", {}},
      {"fail\n", "line 1: wrong number of arguments", {}},
      {"fail A B\n", "line 1: wrong number of arguments", {}},
      {"throw AddTab\n", "line 1: wrong number of arguments", {}},
      // Only the host's calls can fail; a mistyped name is no fault at all.
      {"fail CreateProces\n", "line 1: fail: no host call CreateProces", {}},
      {"throw addTab x\n", "line 1: throw: no host call addTab", {}},
      {"snap\n", "line 1: wrong number of arguments", {}},
      {"snap 1\n", "line 1: snap: no 2D document 1", {}},
      {"model\nsnap 1\n", "line 2: snap: no 2D document 1", {R"({"doc":1})"}},
      {"model\nsnap 1 on\n", "line 2: snap: no 2D document 1", {R"({"doc":1})"}},
      {"drawing\nsnap 0\n", "line 2: snap: no 2D document 0", {R"({"doc":1})"}},
      {"drawing\nsnap 1 maybe\n", "line 2: expected on or off", {R"({"doc":1})"}},
      {"drawing\nsnap 1 on 2\n", "line 2: wrong number of arguments", {R"({"doc":1})"}},
  };
  for (const Bad& c : cases) ExpectRefused(c, kModule);
}

}  // namespace
