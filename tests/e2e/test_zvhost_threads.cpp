// The command-line host's thread-standard commands over the shipped thread tables.
#include <gtest/gtest.h>

#include "zvhost_run.h"

namespace {

// The expected output repeats these paths inside JSON, so the string built here has to match what
// the host prints character for character.
std::string Shipped(const std::string& file) {
  return std::string(ZV_SOURCE_DIR) + "/resources/threads/" + file;
}

TEST(ZvhostThreads, ListsTheSettingsFilesAndTheirTables) {
  const std::string coarse = Shipped("iso-metric-coarse.txt");
  // A table that cannot be opened still gives a normal answer: ExpectPrinted wants status 0, with
  // the failure carried in an error field of the printed line.
  const ZvhostCase cases[] = {
      {"threads\n",
       {R"({"thread":0,"path":")" + coarse +
            R"(","enabled":true,"name":"ISO metric coarse","taper":0,"rows":39})",
        R"({"thread":1,"path":")" + Shipped("iso-metric-fine.txt") +
            R"(","enabled":false,"name":"ISO metric fine","taper":0,"rows":130})",
        R"({"thread":2,"path":")" + Shipped("iso-7-taper-pipe.txt") +
            R"(","enabled":true,"name":"ISO 7 taper pipe","taper":3.5798,"rows":15})"}},
      {"threadfile clear\nthreadfile add \"/no/such.txt\" off\nthreads\nthread 0\n",
       {R"({"thread":0,"path":"/no/such.txt","enabled":false,"error":"cannot open the file"})",
        R"({"thread":0,"error":"cannot open the file"})"}},
      {"threadfile clear\nthreads\n", {}},
  };
  // RunZvhost starts a new process per case. The run below counts on the shipped files being
  // listed again, although the last case cleared the list.
  for (const ZvhostCase& c : cases) ExpectPrinted(c);

  // The rows as the tables give them: M10 coarse has the pitch 1.5, Rc 1/2 its three lengths.
  const ZvhostResult r = RunZvhost("thread 0\nthread 2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Rows of both commands arrive in one stream, so the pipe table starts at index 39. ASSERT stops
  // the test here, since the indexing below would run past a shorter list.
  ASSERT_EQ(r.lines.size(), 39u + 15u);
  EXPECT_EQ(r.lines[0], R"({"diameter":1,"pitch":0.25,"marking":"M1","l":0,"l1":0,"l2":0})");
  EXPECT_EQ(r.lines[17], R"({"diameter":10,"pitch":1.5,"marking":"M10","l":0,"l1":0,"l2":0})");
  EXPECT_EQ(r.lines[38], R"({"diameter":68,"pitch":6,"marking":"M68","l":0,"l1":0,"l2":0})");
  EXPECT_EQ(r.lines[39 + 4],
            R"({"diameter":20.955,"pitch":1.814,"marking":"Rc 1/2","l":8.2,"l1":13.2,"l2":1.8})");
}

TEST(ZvhostThreads, MalformedLinesAreRefused) {
  // The shipped files are numbered 0 to 2, so 3 is the first index out of range. Each script fails
  // on its first line and therefore prints nothing.
  const ZvhostBadCase cases[] = {
      {"thread 3\n", "line 1: no thread file 3", {}},
      {"thread -1\n", "line 1: no thread file -1", {}},
      {"thread\n", "line 1: wrong number of arguments", {}},
      {"threadfile add x\n", "line 1: expected threadfile add", {}},
      {"threadfile add x maybe\n", "line 1: expected on or off", {}},
      {"threadfile drop\n", "line 1: expected threadfile add", {}},
  };
  for (const ZvhostBadCase& c : cases) ExpectRefused(c);
}

}  // namespace
