// The closure check (41) against a host whose decomposition of a composite answers the composite
// again: the descent stops at its depth limit and the rest of the drawing is still checked.
#include <string>
#include <vector>

#include "fixture.h"

namespace {

class ClosureTest : public HostTest {};

TEST_F(ClosureTest, ACompositeDecomposingIntoItselfStopsAtTheDepthLimit) {
  struct Case {
    const char* name;
    bool withSegment;
    // The points marked, x y each; none: the warning that no curve was found.
    std::vector<double> marks;
    const char* warning;
  };
  const Case cases[] = {
      {"the composite beside a lone segment: only the segment's ends", true, {0, 20, 10, 20}, ""},
      {"the composite alone: nothing to check", false, {}, "There are no curves to check."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver = std::make_unique<host::Driver>();
    ASSERT_TRUE(Drv().Load());
    Drv().NewDocument(zvapi::zvDocumentDrawing);
    namespace geo = host::geo;
    // An open contour: its two free ends would be marked if its parts were ever reached.
    Drv().AddContour({geo::Segment{{0, 0}, {10, 0}}, geo::Segment{{10, 0}, {10, 10}}});
    if (c.withSegment) Drv().AddSegment(0, 20, 10, 20);
    Drv().DecomposeAnswersWhole(true);
    Drv().TakeJournal();
    Drv().AnswerNextMessage(zvapi::zvButtonYes);
    Drv().RunCommand(41);

    // The first decomposition and 63 below it: 64 levels, then the guard.
    const std::vector<host::JournalEntry> decompositions = Take("decompose");
    EXPECT_EQ(decompositions.size(), 64u);
    std::vector<double> marks;
    for (const host::JsonObject& o : Drv().Dump()) {
      const std::string line = o.ToJson();
      if (line.find(R"("type":"point")") == std::string::npos) continue;
      auto number = [&](const std::string& key) {
        return std::stod(line.substr(line.find('"' + key + "\":") + key.size() + 3));
      };
      marks.insert(marks.end(), {number("x"), number("y")});
    }
    EXPECT_EQ(marks, c.marks);
    bool warned = false;
    for (const host::JournalEntry& e : Drv().JournalOf("message"))
      if (*c.warning && e.Text("text") == c.warning) warned = true;
    EXPECT_EQ(warned, *c.warning != 0);
  }
}

}  // namespace
