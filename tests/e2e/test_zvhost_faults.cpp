// What a hostile user types and what a host in the "C" locale hands over: no NaN or infinity
// gets into a panel or the drawing, and names outside ASCII work as any other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zvhost_run.h"

namespace {

// The value a control of the last panel printed shows, as printed.
std::string PanelValue(const std::vector<std::string>& lines, int id) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const size_t at = it->find("{\"id\":" + std::to_string(id) + ",");
    if (at == std::string::npos) continue;
    const std::string control = it->substr(at, it->find('}', at) - at);
    return JsonField(control, "value");
  }
  return "";
}

TEST(ZvhostNumbers, ANumericEditRefusesNanAndInfinity) {
  struct Case {
    const char* name;
    std::string start;
    int control;
    std::string kept;
  };
  const Case cases[] = {
      {"text on curve offset", "add segment 0 0 100 0\nselect 1\nrun 77\n", 11014, "\"0\""},
      {"approximation tolerance", "add ellipse 0 0 20 10\nrun 23\nclick 20 0\n", 5061, "\"0.1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string script = "drawing\n" + c.start;
    for (const char* value : {"nan", "-nan", "inf", "-inf", "1e400", "NAN", "infinity"})
      script += "set " + std::to_string(c.control) + " " + value + "\n";
    const ZvhostResult r = RunZvhost(script + "panel\n");
    ASSERT_EQ(r.status, 0) << r.err;
    int refused = 0;
    for (const std::string& line : r.lines) refused += line == R"({"action":"set","done":false})";
    EXPECT_EQ(refused, 7);
    EXPECT_EQ(PanelValue(r.lines, c.control), c.kept);
  }
}

}  // namespace
