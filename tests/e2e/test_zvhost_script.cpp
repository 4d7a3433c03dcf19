// The script language of zvhost as a new user meets it: one `delete` for every kind of document,
// the words it says where a person needs them, and the answers it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zvhost_run.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The dump lines of a type ("segment", "macro", ...).
std::vector<std::string> OfType(const ZvhostResult& r, const std::string& type) {
  std::vector<std::string> out;
  for (const std::string& l : r.lines)
    if (Has(l, "\"type\":\"" + type + "\"")) out.push_back(l);
  return out;
}

TEST(ZvhostScript, DeleteActsOnTheActiveDocumentsKind) {
  // In a drawing: a hole bound to a segment, the segment deleted by the user, then the update of
  // the holes on curves, which finds no curve and leaves the hole where it was.
  const ZvhostResult d = RunZvhost(
      "drawing\nadd segment 0 0 200 0\nrun 49\nmove 50 0.5\nclick 50 0.5\nmove 60 10\n"
      "click 60 10\nmove 60 40\nclick 60 40\nstop\nhotpoints 2\ndelete 1\nrun 56\nhotpoints 2\n"
      "dump\n");
  ASSERT_EQ(d.status, 0) << d.err;
  // The hole's own segments lie in its macro object; the one it was bound to is gone.
  for (const std::string& l : OfType(d, "segment")) EXPECT_TRUE(Has(l, R"("macro":2)")) << l;
  ASSERT_EQ(OfType(d, "macro").size(), 1u);
  std::vector<std::string> hot;
  for (const std::string& l : d.lines)
    if (l.rfind("{\"hotpoint\":0", 0) == 0) hot.push_back(l);
  ASSERT_EQ(hot.size(), 2u);
  EXPECT_EQ(hot[0], hot[1]);

  // In a model: a part deleted, the other kept.
  const ZvhostResult m =
      RunZvhost("model\nadd part \"A\" 0 0 0\nadd part \"B\" 10 0 0\ndelete 1\ndump\n");
  ASSERT_EQ(m.status, 0) << m.err;
  std::string dump;
  for (const std::string& l : m.lines) dump += l + "\n";
  EXPECT_FALSE(Has(dump, R"("name":"A")")) << dump;
  EXPECT_TRUE(Has(dump, R"("name":"B")")) << dump;

  // An id the document does not hold is a malformed line in either.
  for (const char* doc : {"drawing", "model"}) {
    const ZvhostResult r = RunZvhost(std::string(doc) + "\ndelete 7\n");
    EXPECT_EQ(r.status, 2) << doc;
    EXPECT_TRUE(Has(r.err, "no ")) << r.err;
  }
}

TEST(ZvhostScript, MoveviewRefusesWhatNoUserCanDo) {
  const ZvhostBadCase cases[] = {
      {"drawing\nmoveview 0 10 10 1\n", "no view 0", {R"({"doc":1})"}},
      {"drawing\nmoveview 3 10 10 1\n", "no view 3", {R"({"doc":1})"}},
      {"drawing\nadd view 0 0 1\nmoveview 1 10 10 0\n",
       "the scale of a view must be positive",
       {R"({"doc":1})", R"({"view":1})"}},
      {"drawing\nadd view 0 0 1\nmoveview 1 10 10 2e6\n",
       "at most 1e6",
       {R"({"doc":1})", R"({"view":1})"}},
      {"model\nmoveview 1 0 0 1\n", "no active drawing", {R"({"doc":1})"}},
  };
  for (const ZvhostBadCase& c : cases) ExpectRefused(c);
}

}  // namespace
