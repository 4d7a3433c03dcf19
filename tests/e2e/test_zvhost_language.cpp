// zvhost's script language as a person meets it: errors that name the script, the line, the
// command and its usage, the nearest command for a slip, help from the table the parser reads,
// a script read from standard input, a run of a disabled command that says why, and answers
// given ahead that no dialog ever asked for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "zvhost_run.h"

namespace {

namespace fs = std::filesystem;

// Runs zvhost in a folder of its own on a script named as a person would (`job.zv`), or read
// from standard input with `-`.
ZvhostResult RunNamed(const std::string& script, bool fromStdin = false) {
  char dir[] = "/tmp/zvhost-language-XXXXXX";
  if (!::mkdtemp(dir)) return {};
  std::ofstream(fs::path(dir) / "job.zv") << script;
  const std::string command = std::string("cd ") + dir + " && " + ZVHOST_EXE +
                              (fromStdin ? " - < job.zv" : " job.zv") + " 2>stderr.txt";
  ZvhostResult result = RunZvhostCommand(command, std::string(dir) + "/stderr.txt");
  fs::remove_all(dir);
  return result;
}

TEST(ZvhostLanguage, AnErrorNamesTheScriptLineCommandAndUsage) {
  const struct {
    std::string script;
    std::string error;
  } cases[] = {
      {"drawing\nadd segment 0 0\n",
       "job.zv:2: add segment: too few arguments; usage: add segment X1 Y1 X2 Y2 [style N] [layer "
       "N]\n"},
      {"drawing\nadd circle 0 0 -1\n",
       "job.zv:2: add circle: a radius must not be negative: -1; usage: add circle XC YC R [style "
       "N]\n"},
      {"run\n", "job.zv:1: run: wrong number of arguments: 0; usage: run N\n"},
      {"\n# a comment\nstate x\n", "job.zv:3: state: not an integer: x; usage: state N\n"},
      {"queue move 1\n",
       "job.zv:1: queue: wrong number of arguments (queue move X Y [ANGLE]); usage: queue ACTION "
       "... | queue panel\n"},
      // A word of the line that is no command names no usage.
      {"dumpp\n", "job.zv:1: unknown command: dumpp; did you mean dump?\n"},
      {"drawing\nlyaers\n", "job.zv:2: unknown command: lyaers; did you mean layers?\n"},
      {"frobnicate 1\n", "job.zv:1: unknown command: frobnicate\n"},
      {"drawing\nadd segmnet 0 0 1 1\n",
       "job.zv:2: add: unknown kind of object 'segmnet'; did you mean segment?; usage: add KIND "
       "... (help add: every kind)\n"},
      {"drawing\nadd blob 0 0\n",
       "job.zv:2: add: unknown kind of object 'blob'; usage: add KIND ... (help add: every "
       "kind)\n"},
      // A line that does not split into words names no command either.
      {"edittext \"open\n", "job.zv:1: unterminated string\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const ZvhostResult r = RunNamed(c.script);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.error);
  }
}

TEST(ZvhostLanguage, AScriptPathOfADashReadsStandardInput) {
  const ZvhostResult r = RunNamed("drawing\nadd point 1 2\nadd point 1\n", true);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.lines, (std::vector<std::string>{R"({"doc":1})", R"({"object":1})"}));
  EXPECT_EQ(r.err, "stdin:3: add point: too few arguments; usage: add point X Y [style N]\n");
  const ZvhostResult good = RunNamed("menu\n", true);
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.lines.size(), 1u);
}

TEST(ZvhostLanguage, HelpListsTheUsageOfEveryCommandOrOfOne) {
  const ZvhostResult all = RunZvhost("help\n");
  ASSERT_EQ(all.status, 0) << all.err;
  // One line a command, in the order of their names.
  for (const char* usage : {"add KIND ... (help add: every kind)", "delete ID", "help [COMMAND]",
                            "moveview V X Y SCALE [ANGLE]", "move X Y [ANGLE]", "run N"})
    EXPECT_NE(std::find(all.lines.begin(), all.lines.end(), usage), all.lines.end()) << usage;
  EXPECT_TRUE(std::is_sorted(all.lines.begin(), all.lines.end(), [](const auto& a, const auto& b) {
    return a.substr(0, a.find(' ')) < b.substr(0, b.find(' '));
  }));
  EXPECT_GT(all.lines.size(), 100u);

  EXPECT_EQ(RunZvhost("help delete\n").lines, std::vector<std::string>{"delete ID"});
  const ZvhostResult add = RunZvhost("help add\n");
  ASSERT_EQ(add.status, 0) << add.err;
  ASSERT_FALSE(add.lines.empty());
  EXPECT_EQ(add.lines[0], "add KIND ... (help add: every kind)");
  for (const char* usage :
       {"add segment X1 Y1 X2 Y2 [style N] [layer N]", "add circle XC YC R [style N]",
        "add lcs \"NAME\" X Y Z [angle A]", "add view X Y SCALE [ANGLE]",
        "add table ROWS COLS X Y [cell R C \"MARKUP\"]..."})
    EXPECT_NE(std::find(add.lines.begin(), add.lines.end(), usage), add.lines.end()) << usage;

  const ZvhostResult slip = RunNamed("help dlete\n");
  EXPECT_EQ(slip.status, 2);
  EXPECT_EQ(
      slip.err,
      "job.zv:1: help: unknown command: dlete; did you mean delete?; usage: help [COMMAND]\n");
}

TEST(ZvhostLanguage, ARunOfADisabledCommandSaysWhyAndTheScriptGoesOn) {
  // Command 39 needs a selection; with one it runs without a word.
  const ZvhostResult r = RunZvhost("drawing\nadd segment 0 0 1 0\nrun 39\nmenu\n");
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_EQ(
      r.lines[2],
      R"({"run":39,"enabled":false,"reason":"The command is not available:\nNo objects are selected in the active view."})");
  EXPECT_EQ(JsonField(r.lines[3], "menu"), "200");
  // The reason is the one the menu state gives.
  const ZvhostResult state = RunZvhost("model\nrun 41\nstate 41\n");
  ASSERT_EQ(state.lines.size(), 3u) << state.err;
  EXPECT_EQ(JsonField(state.lines[1], "reason"), JsonField(state.lines[2], "reason"));
  EXPECT_EQ(JsonField(state.lines[1], "enabled"), "false");
  const ZvhostResult enabled = RunZvhost("drawing\nadd segment 0 0 1 0\nselect 1\nrun 39\n");
  EXPECT_EQ(enabled.status, 0) << enabled.err;
  EXPECT_EQ(enabled.lines.size(), 2u);
}

TEST(ZvhostLanguage, EveryAnswerGivenAheadAndNeverUsedIsReported) {
  // Each command that answers a later dialog or modal run, in a drawing where nothing asks.
  for (const std::string answer :
       {"answer 6", "file \"out.txt\"", "edittext \"FRONT PANEL\"", "edittext cancel", "area 0 0",
        "area cancel", "material 7.8", "material cancel", "threaddialog \"M\" 10 1.5",
        "threaddialog cancel", "assocresult 1", "assocresult 8 2 1", "queue click 0 0",
        "queue panel"}) {
    SCOPED_TRACE(answer);
    const ZvhostResult r = RunZvhost("drawing\n" + answer + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "answer never used: " + answer + " (line 2)\n");
  }
}

TEST(ZvhostLanguage, OnlyTheAnswersLeftOverAreReportedInTheOrderGiven) {
  // Closing the drawing's curves asks one question: the first answer is used, the later ones
  // are not; an unfired fault is reported after them.
  const ZvhostResult r = RunZvhost(
      "drawing\nadd segment 0 0 10 0\nanswer 6\n  edittext \"A # B\"  # the title\nanswer 7\n"
      "fail AddTab\nrun 41\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "answer never used: edittext \"A # B\" (line 4)\n"
            "answer never used: answer 7 (line 5)\n"
            "fault never triggered: AddTab\n");
  // Every answer used: nothing to report.
  const ZvhostResult used = RunZvhost("drawing\nadd segment 0 0 10 0\nanswer 6\nrun 41\n");
  EXPECT_EQ(used.status, 0) << used.err;
  EXPECT_EQ(used.err, "");
  // A malformed line stops the script before its end: nothing is reported but the line.
  const ZvhostResult stopped = RunNamed("answer 6\nfrob\n");
  EXPECT_EQ(stopped.status, 2);
  EXPECT_EQ(stopped.err, "job.zv:2: unknown command: frob\n");
}

}  // namespace
