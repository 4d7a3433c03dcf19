// The command-line host's texts, annotations and document parts for the find panel: every kind
// dumped and drawn as stored, and the lines it refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "zvhost_run.h"

namespace {

// Feeds whole scripts to the host through RunZvhost and compares what comes back as exact text.
// ExpectStored serves the two stored scripts: ReadFile loads the script, the expected lines and
// the expected picture in binary mode, so line ends count too. ChangesPendingUntilApplied hands
// its script and expected lines to ExpectPrinted, while RefusedLines checks the exit status, the
// reported line number and how much was printed before the stop.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a stored script with an svg command at its end; its output and picture must be the stored
// ones.
void ExpectStored(const std::string& name) {
  // The script, its expected output and its expected picture share one base name and differ only
  // in .zv, .out and .svg.
  const std::string data = std::string(ZV_SOURCE_DIR) + "/tests/e2e/data/search/";
  // mkdtemp writes the unique name over the X's in place, so this has to be a writable array and
  // not a pointer to a literal.
  char dir[] = "/tmp/zvhost-search-XXXXXX";
  ASSERT_TRUE(::mkdtemp(dir));
  const std::string svg = std::string(dir) + "/" + name + ".svg";
  // The svg command is glued straight onto the script text, so a stored script must end in a
  // newline or its last command would run into this one.
  const ZvhostResult result = RunZvhost(ReadFile(data + name + ".zv") + "svg \"" + svg + "\"\n");
  ASSERT_EQ(result.status, 0) << result.err;
  // Each output line gets its newline back here, so the stored .out must also end in one.
  std::string out;
  for (const std::string& line : result.lines) out += line + "\n";
  EXPECT_EQ(out, ReadFile(data + name + ".out"));
  EXPECT_EQ(ReadFile(svg), ReadFile(data + name + ".svg"));
  std::filesystem::remove_all(dir);
}

TEST(ZvhostSearch, EveryAnnotationDumpedAndDrawn) { ExpectStored("annotations"); }

TEST(ZvhostSearch, DocumentPartsDumpedAndDrawn) { ExpectStored("documents"); }

// Only three lines are expected for six commands: readonly and both stall commands print nothing,
// and the dump gives one line for the one object.
TEST(ZvhostSearch, ChangesPendingUntilApplied) {
  // A stalled search and a read-only flag change nothing that the dump shows; a new object is
  // applied at once.
  ExpectPrinted(
      {"drawing\nreadonly 1 on\nstall SearchText\nstall SearchText off\n"
       "add sign 51 0 0 63 \"x\"\ndump\n",
       {R"({"doc":1})", R"({"object":1})",
        R"({"id":1,"type":"sign","view":0,"layer":0,"style":1,"code":51,"x":0,"y":0,"texts":{"63":"x"},"box":[0,0,0,0]})"}});
}

// The refused line of each script, by its number; what came before it printed as usual.
TEST(ZvhostSearch, RefusedLines) {
  // The line field counts from 1, and the script stops there, so it is also the number of the last
  // line that matters.
  struct Case {
    const char* what;
    std::string script;
    int line;
  };
  const Case cases[] = {
      {"no drawing", "add sign 51 0 0 63 \"x\"\n", 1},
      {"unknown sign type", "drawing\nadd sign 99 0 0\n", 2},
      {"a leader type as a sign", "drawing\nadd sign 20 0 0\n", 2},
      {"a slot the type lacks", "drawing\nadd leader 21 0 0 1 1 11 \"x\"\n", 2},
      {"a string the type lacks", "drawing\nadd sign 51 0 0 string \"x\"\n", 2},
      {"a two-line dimension line", "drawing\nadd dimension 9 0 0 1 1 42 \"a{/}b\"\n", 2},
      {"a lone brace", "drawing\nadd sign 51 0 0 63 \"a}\"\n", 2},
      {"an unknown item kind", "drawing\nadd sign 51 0 0 63 \"{99:a}\"\n", 2},
      {"a hexadecimal item kind", "drawing\nadd sign 51 0 0 63 \"{0x1:a}\"\n", 2},
      {"a hexadecimal type", "drawing\nadd sign 0x33 0 0\n", 2},
      {"a hexadecimal coordinate", "drawing\nadd sign 51 0x10 0\n", 2},
      {"an infinite coordinate", "drawing\nadd sign 51 inf 0\n", 2},
      {"not a number", "drawing\nadd sign 51 nan 0\n", 2},
      {"a hexadecimal slot", "drawing\nadd sign 51 0 0 0x3F \"x\"\n", 2},
      {"a cell outside the table", "drawing\nadd table 1 1 0 0 cell 1 0 \"x\"\n", 2},
      {"a table of no rows", "drawing\nadd table 0 2 0 0\n", 2},
      {"a two-line tolerance cell", "drawing\nadd tolerance 1 1 0 0 cell 0 0 \"a{/}b\"\n", 2},
      {"api of a brace", "drawing\nadd sign 51 0 0 api 5\n", 2},
      {"noparams of a base", "drawing\nadd sign 17 0 0 noparams\n", 2},
      {"in a segment", "drawing\nadd segment 0 0 1 1\nadd sign 51 0 0 in 1\n", 3},
      {"stall of another call", "stall Replace\n", 1},
      {"readonly of no document", "readonly 4 on\n", 1},
      {"a stamp on a missing sheet", "drawing\nstamp 2 \"x\" sheet 2\n", 2},
      {"requirements of a fragment", "fragment\ntechreq \"x\"\n", 2},
      {"a roughness sign of a specification", "specification\nspecrough \"x\"\n", 2},
      {"sheets of a part", "model\nsheet add\n", 2},
      {"a text line of a drawing", "drawing\ntextline \"x\"\n", 2},
      {"a two-line text line", "textdoc\ntextline \"a{/}b\"\n", 2},
      {"a comment under a comment",
       "drawing\nspecobject comment \"a\"\nspecobject comment \"b\" of 1\n", 3},
      {"a linked comment", "drawing\nspecobject comment \"a\" linked\n", 2},
      {"a missing view", "drawing\nview 3 hidden\n", 2},
      {"a layer state", "drawing\nlayer 1 faint\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ZvhostResult r = RunZvhost(c.script);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("script.zv:" + std::to_string(c.line) + ": "), std::string::npos) << r.err;
    EXPECT_EQ(r.lines.size(), size_t(c.line - 1)) << r.err;
  }
}

}  // namespace
