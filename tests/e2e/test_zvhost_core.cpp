// The command-line host's core script commands, checked by their JSON output.
#include <gtest/gtest.h>

#include "zvhost_run.h"

namespace {

using Lines = std::vector<std::string>;

TEST(ZvhostCore, CommandsPrintTheirJson) {
  // Each row pairs a script with its complete output, so commands that print nothing, such as
  // activate, close and load, are checked by their absence. The second "journal loaded" adds no
  // line because the first has already taken the entry.
  const ZvhostCase cases[] = {
      {"version\n", {R"({"major":25,"minor":0,"release":0,"build":2693})"}},
      {"menu\n", {R"({"menu":200})"}},
      {"drawing\nfragment \"F 1\"\nmodel\nspecification\ntextdoc\n",
       {R"({"doc":1})", R"({"doc":2})", R"({"doc":3})", R"({"doc":4})", R"({"doc":5})"}},
      {"drawing\ndrawing\nactivate 1\nclose 2\n", {R"({"doc":1})", R"({"doc":2})"}},
      {"testmode on\nload\nmenu\n", {R"({"menu":200})"}},
      {"load\njournal loaded\njournal loaded\n", {R"({"kind":"loaded","result":true})"}},
      {"# a comment\n\n   menu   # trailing\n", {R"({"menu":200})"}},
      {"load\njournal callback\n",
       {R"({"kind":"callback","role":"dispatcher"})", R"({"kind":"callback","role":"state"})",
        R"({"kind":"callback","role":"menu"})", R"({"kind":"callback","role":"hotpoints"})",
        R"({"kind":"callback","role":"properties"})", R"({"kind":"callback","role":"copy"})",
        R"({"kind":"callback","role":"version"})"}},
  };
  for (const ZvhostCase& c : cases) ExpectPrinted(c);
}

TEST(ZvhostCore, StateReportsTheCallbacksAnswer) {
  const ZvhostResult r = RunZvhost("state 0\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 1u);
  // Only the start of the line is compared, which leaves the value of enable open.
  EXPECT_EQ(r.lines[0].rfind(R"({"command":0,"enable":)", 0), 0u) << r.lines[0];
}

TEST(ZvhostCore, AnswerIsUsedByTheNextMessage) {
  // Without a document the find-and-replace command reports so in a message box.
  const ZvhostResult r = RunZvhost("answer 2\nrun 24\njournal message\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The count is checked first because the loop below would pass without testing anything if no
  // message had been printed.
  ASSERT_EQ(r.lines.size(), 1u);
  for (const auto& line : r.lines) EXPECT_NE(line.find(R"("answer":2)"), std::string::npos) << line;
}

TEST(ZvhostCore, MalformedLinesStopWithTheirLineNumber) {
  // A run stops at the bad line: in the first row the second menu prints nothing. The script with
  // the NUL byte is built with its length, 19, because a string made from a plain literal would
  // end at that byte.
  const ZvhostBadCase cases[] = {
      {"menu\nfrobnicate\nmenu\n", "line 2: unknown command: frobnicate", {R"({"menu":200})"}},
      {"run\n", "line 1: wrong number of arguments", {}},
      {"run x\n", "line 1: not an integer: x", {}},
      {"run -1\n", "line 1: not a command number: -1", {}},
      {"drawing \"open\n", "line 1: unterminated string", {}},
      {"drawing \"a\\q\"\n", "line 1: bad escape", {}},
      {"load\ntestmode on\n", "line 2: testmode must come before load", {}},
      {"testmode maybe\n", "line 1: expected on or off", {}},
      {"activate 9\n", "line 1: no document 9", {}},
      // A NUL byte does not cut the message short.
      {std::string("menu\nfrob\0nicate x\n", 19), "line 2: unknown command: frob\\0nicate",
       {R"({"menu":200})"}},
      // Only the dialogs' own buttons can answer them.
      {"answer 3\n", "line 1: a dialog answer is 1 (OK), 2 (cancel), 6 (yes) or 7 (no), not 3", {}},
      {"answer 0\n", "line 1: a dialog answer is 1 (OK), 2 (cancel), 6 (yes) or 7 (no), not 0", {}},
  };
  for (const ZvhostBadCase& c : cases) ExpectRefused(c);
}

TEST(ZvhostCore, QuotedNamesKeepBlanksAndEscapes) {
  const ZvhostResult r = RunZvhost("drawing \"a \\\"b\\\" \\\\ c\"\njournal document\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(
      r.lines[1],
      R"({"kind":"document","event":"created","doc":1,"type":"drawing","name":"a \"b\" \\ c"})");
}

TEST(ZvhostCore, ALibraryThatRefusesToLoadFailsTheRun) {
  const ZvhostResult r =
      RunZvhost("drawing\nload\nmenu\n", std::string("--library ") + ZV_REFUSING_MODULE);
  EXPECT_EQ(r.status, 1);
  // Output printed before the failing line is kept, and the menu line after it no longer runs.
  EXPECT_EQ(r.lines, std::vector<std::string>{R"({"doc":1})"});
  EXPECT_TRUE(ReportSays(r.err, "line 2: cannot load the library: the library refused to load"))
      << r.err;
}

TEST(ZvhostCore, UsageErrors) {
  // Status 2 marks arguments the host cannot start with, a missing library file included; a
  // library that is found but refuses to load gives 1.
  EXPECT_EQ(RunZvhost("", "--nonsense").status, 2);
  EXPECT_EQ(RunZvhost("menu\n", "--library /nonexistent/lib.qmx").status, 2);
}

// A script that is a folder or cannot be opened, and a session folder that is a file, are errors
// before anything runs.
TEST(ZvhostCore, ScriptAndFolderThatAreNotWhatTheyShouldBe) {
  namespace fs = std::filesystem;
  // mkdtemp writes the final name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char dir[] = "/tmp/zvhost-paths-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const fs::path folder = dir;
  const fs::path file = folder / "plain";
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // the host reads it.
  std::ofstream(file) << "menu\n";
  // The last row passes the same plain file as folder and as script. It is a readable script, so
  // the complaint can only concern the folder.
  const struct {
    std::string args;
    std::string error;
  } cases[] = {
      {folder.string(), "is a folder"},
      {(folder / "missing.zv").string(), "cannot read"},
      // Below a plain file: unreadable for every user, root too.
      {(file / "below.zv").string(), "cannot read"},
      {"--folder " + file.string() + " " + file.string(), "is not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // Error output is merged into standard output because popen reads only the latter.
    const std::string command = std::string(ZVHOST_EXE) + " " + c.args + " 2>&1";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buf[512];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    // pclose returns a wait status, not the exit code, and WEXITSTATUS has a meaning only after a
    // normal exit.
    const int raw = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_NE(out.find(c.error), std::string::npos) << out;
  }
  fs::remove_all(folder);
}

}  // namespace
