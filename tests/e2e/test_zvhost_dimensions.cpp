// Selection (27) and association (40) of dimensions through zvhost: the panel, the scopes, the
// dimensions taken, the host's association and its messages, and record 27 of zellib.cfg that
// both commands share.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/host.h"
#include "zvhost_run.h"

namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

bool Has(const ZvhostResult& r, const std::string& part) {
  return Joined(r.lines).find(part) != std::string::npos;
}

// A session folder of its own, so that zellib.cfg can be read after the script.
class Session {
 public:
  Session() {
    char pattern[] = "/tmp/zvhost-dims-XXXXXX";
    if (::mkdtemp(pattern)) m_dir = pattern;
  }
  ~Session() {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  ZvhostResult Run(const std::string& script) const {
    return RunZvhost(script, "--folder " + m_dir.string());
  }
  // Record 27 of zellib.cfg; nullopt when the file or the record is not there.
  std::optional<std::vector<unsigned char>> Record27() const {
    std::ifstream in(m_dir / "Configurations" / "zellib.cfg", std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<unsigned char> file(std::istreambuf_iterator<char>(in), {});
    auto u32 = [&](size_t at) {
      return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 |
             uint32_t(file[at + 3]) << 24;
    };
    for (size_t at = 8; at + 8 <= file.size();) {
      const uint32_t key = u32(at), size = u32(at + 4);
      if (at + 8 + size > file.size()) break;
      if (key == 27)
        return std::vector<unsigned char>(file.begin() + long(at + 8),
                                          file.begin() + long(at + 8 + size));
      at += 8 + size;
    }
    return std::nullopt;
  }

 private:
  fs::path m_dir;
};

// The panel actions that pick a scope button and tick kinds (kind list indexes).
std::string Pick(int scope, std::vector<int> kinds, std::vector<int> styles = {}) {
  std::string s = "listcmd 11039 " + std::to_string(scope) + "\n";
  for (int k : kinds) s += "check 11040 " + std::to_string(k) + " 1\n";
  for (int c : styles) s += "check 11041 " + std::to_string(c) + " 1\n";
  return s;
}

// Dimensions in two views: in view 0 a typed linear (1), an automatic linear (2), a typed height
// (3); in view 1 a typed linear (5) and one without texts (6); a segment (4) in view 0.
const std::string kTwoViews =
    "drawing\n"
    "add dimension 9 0 0 10 0 value 10\n"
    "add dimension 9 0 5 10 5\n"
    "add dimension 40 0 9 10 9 value 3\n"
    "add segment 0 0 10 0\n"
    "add view 100 0 1\n"
    "add dimension 9 0 0 20 0 value 20\n"
    "add dimension 9 0 5 20 5 notext\n";

TEST(ZvhostDimensions, SelectionByScope) {
  struct Case {
    const char* name;
    std::string before, panel;
    std::string selected;
    std::string currentView;
  };
  const Case cases[] = {
      // The current view is view 1 after it was added; nothing else changes.
      {"current view", "", Pick(5533, {0}), "[5,6]", R"({"view":1,"name":"View 1")"},
      // Every view, each in turn; the view current before is current again.
      {"every view", "view 0\n", Pick(5532, {0}), "[1,5,6]", R"({"view":0,"name":"System view")"},
      // When it was the last view visited it simply stays current.
      {"every view from the last", "", Pick(5532, {0}), "[1,5,6]", R"({"view":1,"name":"View 1")"},
      // A height dimension through its own collection.
      {"height", "view 0\n", Pick(5532, {2}), "[3]", R"({"view":0,"name":"System view")"},
      {"no kind ticked", "select 1\n", Pick(5532, {}), "[]", R"({"view":1,"name":"View 1")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    const ZvhostResult r = session.Run(kTwoViews + c.before + "run 27\n" + c.panel +
                                       "button 1\nselected\nviews\nprocess\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r, R"({"selected":)" + c.selected + "}")) << Joined(r.lines);
    bool current = false;
    for (const std::string& l : r.lines)
      if (l.find(c.currentView) != std::string::npos &&
          l.find(R"("current":true)") != std::string::npos)
        current = true;
    EXPECT_TRUE(current) << Joined(r.lines);
    // Enter ran once and closed the panel.
    EXPECT_TRUE(Has(r, R"({"process":0})")) << Joined(r.lines);
    EXPECT_TRUE(session.Record27().has_value());
  }
}

TEST(ZvhostDimensions, SelectionOfTheSelectedObjects) {
  // Lines, texts and dimensions selected: only the selected dimensions of the ticked kinds with
  // a typed value (or without texts) remain, each once although every view examines them.
  Session session;
  const ZvhostResult r =
      session.Run(kTwoViews + "view 0\nadd text 0 20 \"note\"\nselect 1 2 3 4 8 5 6\nrun 27\n" +
                  Pick(5534, {0}) + "button 1\nselected\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r, R"({"selected":[1,5,6]})")) << Joined(r.lines);
  // Nothing selected: nothing selected afterwards.
  const ZvhostResult none =
      session.Run(kTwoViews + "run 27\n" + Pick(5534, {0, 2}) + "button 1\nselected\n");
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_TRUE(Has(none, R"({"selected":[]})")) << Joined(none.lines);
}

TEST(ZvhostDimensions, ALeftOverClosingErrorIsCleared) {
  Session session;
  const ZvhostResult r =
      session.Run(kTwoViews + "run 27\n" + Pick(5533, {0}) + "lasterror -4\nbutton 1\nlasterror\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r, R"({"lasterror":-4})"));
  EXPECT_TRUE(Has(r, R"({"lasterror":0})")) << Joined(r.lines);
}

TEST(ZvhostDimensions, ThePanel) {
  // A drawing of two views offers every view; a drawing of one view and a fragment do not.
  struct Case {
    std::string document;
    bool allViews;
  };
  const Case cases[] = {
      {"drawing\nadd view 10 10 1\n", true}, {"drawing\n", false}, {"fragment\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    Session session;
    const ZvhostResult r = session.Run(c.document +
                                       "run 27\npanel\nbutton 8\nprocess\n"
                                       "journal help\nrun 40\npanel\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string all = Joined(r.lines);
    EXPECT_EQ(all.find(R"("id":5532)") != std::string::npos, c.allViews) << all;
    EXPECT_NE(all.find(R"("id":5533)"), std::string::npos) << all;
    // Help keeps the panel open.
    EXPECT_NE(all.find(R"({"kind":"help","library":"APP_ZelLib","topic":27})"), std::string::npos)
        << all;
    EXPECT_NE(all.find(R"("prompt":"Select Dimensions")"), std::string::npos) << all;
    // The style list belongs to the association's panel only.
    const size_t second = all.find(R"({"panel":2)");
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(all.substr(0, second).find(R"("id":11041)"), std::string::npos);
    EXPECT_NE(all.substr(second).find(R"("id":11041)"), std::string::npos);
    EXPECT_FALSE(session.Record27().has_value()) << "only Enter writes record 27";
  }
}

TEST(ZvhostDimensions, TheRecordTheirPanelsShare) {
  // Flags confirmed in 40 show in the next 27 panel and back; a radio button sets exactly one
  // scope; items 9 and -1 change nothing; Esc writes nothing.
  Session session;
  ZvhostResult r = session.Run(kTwoViews +
                               "run 40\nlistcmd 11039 5534\nlistcmd 11039 5532\n"
                               "check 11040 0 1\ncheck 11040 8 1\ncheck 11040 9 1\n"
                               "check 11040 -1 1\ncheck 11041 1 1\nbutton 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::optional<std::vector<unsigned char>> record = session.Record27();
  ASSERT_TRUE(record.has_value());
  const std::vector<unsigned char> confirmed = {2, 0, 0, 0,                    // version
                                                0, 1, 0, 0, 0, 0, 0, 1, 0, 0,  // kinds
                                                0, 1, 0,                       // every view
                                                0, 0, 1, 0, 0};                // axial
  EXPECT_EQ(*record, confirmed);
  r = session.Run("drawing\nadd view 10 10 1\nrun 27\npanel\nbutton 2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(*session.Record27(), confirmed) << "Esc writes nothing";
  const std::string all = Joined(r.lines);
  EXPECT_NE(all.find(R"({"id":5532,"icon":61293)"), std::string::npos) << all;
  // A selection's Enter keeps the styles it read and writes its own choices.
  r = session.Run(
      "drawing\nrun 27\ncheck 11040 0 0\nlistcmd 11039 5533\nbutton 1\nrun 40\n"
      "button 1\njournal associate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r, R"("types":[39],"scope":0,"styles":[4])")) << Joined(r.lines);
}

TEST(ZvhostDimensions, WhatTheAssociationIsGiven) {
  struct Case {
    const char* name;
    std::string panel;
    std::string passed;
  };
  std::string allKinds, eightKinds, allStyles;
  for (int i = 0; i < 9; ++i) allKinds += "check 11040 " + std::to_string(i) + " 1\n";
  for (int i = 0; i < 8; ++i) eightKinds += "check 11040 " + std::to_string(i) + " 1\n";
  for (int i = 0; i < 4; ++i) allStyles += "check 11041 " + std::to_string(i) + " 1\n";
  const Case cases[] = {
      {"every kind and style", allKinds + allStyles, R"("types":[0],"scope":0,"styles":[1])"},
      // Without the ninth item (angular with a break), the table's order.
      {"eight kinds", eightKinds, R"("types":[9,38,10,13,14,15,40,43],"scope":0,"styles":[])"},
      {"none", "", R"("types":[],"scope":0,"styles":[])"},
      {"three styles", "check 11041 0 1\ncheck 11041 2 1\ncheck 11041 3 1\n",
       R"("types":[],"scope":0,"styles":[2,8,16])"},
      {"every view", "listcmd 11039 5532\n", R"("scope":1)"},
      {"the selection", "listcmd 11039 5534\n", R"("scope":2)"},
      {"the current view", "listcmd 11039 5534\nlistcmd 11039 5533\n", R"("scope":0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    const ZvhostResult r = session.Run("drawing\nadd view 5 5 1\nrun 40\n" + c.panel +
                                       "button 1\njournal associate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r, c.passed)) << Joined(r.lines);
  }
}

TEST(ZvhostDimensions, TheOutcomeShown) {
  struct Case {
    std::string answer;
    std::string text;
  };
  const std::string err3 = "No dimensions were associated.";
  const Case cases[] = {
      {"3", err3},
      {"7", err3},
      {"5", "No dimensions of the chosen types were found."},
      {"6", "No objects of the chosen line styles were found to associate the dimensions with."},
      {"4", "The dimensions could not be associated."},
      {"8", err3},
      {"0 3 0", "Dimensions associated: 3."},
      {"0 0 2", "Dimensions associated partially: 2."},
      {"0 3 2", "Dimensions associated: 3 fully, 2 partially."},
      {"0 0 0", err3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Session session;
    const ZvhostResult r = session.Run("drawing\nassocresult " + c.answer +
                                       "\nrun 40\nbutton 1\njournal message associate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r, R"("forced":true)")) << Joined(r.lines);
    EXPECT_TRUE(Has(
        r, R"({"kind":"message","type":48,"buttons":0,"modal":false,"caption":"Zellib","text":")" +
               c.text + "\""))
        << Joined(r.lines);
    // Every run from the panel writes the record, also after an error.
    EXPECT_TRUE(session.Record27().has_value());
  }
}

TEST(ZvhostDimensions, TheHostAssociatesForReal) {
  // A linear dimension whose two points lie on normal-style segments is bound completely, one
  // with a point in the air incompletely; a thin curve is not of the normal class.
  const std::string drawing =
      "drawing\n"
      "add segment 0 0 0 10\n"
      "add segment 20 0 20 10\n"
      "add dimension 9 0 0 20 0 value 20\n"
      "add dimension 9 0 5 50 5 value 50\n"
      "add segment 50 0 50 10 style 2\n";
  Session session;
  const ZvhostResult r = session.Run(drawing + "run 40\n" + Pick(5533, {0}, {0}) +
                                     "button 1\njournal associate message\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(
      r,
      R"("types":[9],"scope":0,"styles":[2],"result":0,"complete":1,"incomplete":1,"forced":false})"))
      << Joined(r.lines);
  EXPECT_TRUE(Has(r, R"("text":"Dimensions associated: 1 fully, 1 partially.")"));
  EXPECT_TRUE(Has(r, R"("assoc":[1,2])")) << Joined(r.lines);
  EXPECT_TRUE(Has(r, R"("assoc":[1,null])")) << Joined(r.lines);

  // Failures change nothing: no dimension of the kinds (1), no curve of the classes (2), a
  // read-only document (4).
  struct Failure {
    std::string before, panel;
    int result;
  };
  const Failure failures[] = {
      {"", Pick(5533, {7}, {0}), 1},
      {"", Pick(5533, {0}, {1}), 2},
      {"", Pick(5533, {7}, {1}), 3},
      {"readonly 1 on\n", Pick(5533, {0}, {0}), 4},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.result);
    Session s;
    const ZvhostResult failed =
        s.Run(drawing + f.before + "run 40\n" + f.panel + "button 1\njournal associate\ndump\n");
    ASSERT_EQ(failed.status, 0) << failed.err;
    EXPECT_TRUE(Has(failed, R"("result":)" + std::to_string(f.result) +
                                R"(,"complete":0,"incomplete":0,"forced":false})"))
        << Joined(failed.lines);
    EXPECT_FALSE(Has(failed, R"("assoc":[1)")) << Joined(failed.lines);
  }
}

class DimensionPanelTest : public HostTest {};

TEST_F(DimensionPanelTest, ConfirmedWhenNoDrawingIsActiveAnyMore) {
  // Enter acts in the document active then: a part is no 2D document, so a warning and no run.
  ASSERT_TRUE(Drv().Load());
  const int part = Drv().NewDocument(zvapi::zvDocumentPart);
  const int drawing = Drv().NewDocument(zvapi::zvDocumentDrawing);
  Drv().RunCommand(27);
  Drv().CheckItem(11040, 0, true);
  bool switched = false;
  Host().onActiveDocumentQuery = [&] {
    if (switched) return;
    switched = true;
    Drv().Activate(part);
  };
  Drv().TakeJournal();
  Drv().PressButton(zvapi::pbEnter);
  Host().onActiveDocumentQuery = nullptr;
  const auto messages = Take("message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Text("text"), "No drawing or fragment is active.");
  const fs::path cfg =
      fs::path(Host().Settings().GetSystemPath(zvapi::zvConfigurations)) / "zellib.cfg";
  EXPECT_FALSE(fs::exists(cfg));
  Drv().Activate(drawing);
}

TEST_F(DimensionPanelTest, AStartThatFailsLeavesNothing) {
  // No process, no panel parameters, a panel that throws: nothing runs and nothing is
  // registered; the leak checker sees whether the panel object went too.
  ASSERT_TRUE(Drv().Load());
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  for (const char* call : {"CreateProcess", "CreateProcessParam"}) {
    for (unsigned command : {27u, 40u}) {
      SCOPED_TRACE(std::string(call) + " " + std::to_string(command));
      ASSERT_TRUE(Drv().FailNext(call));
      Drv().RunCommand(command);
      EXPECT_EQ(Drv().Process(0), nullptr);
      EXPECT_EQ(Drv().State(int(command)).checked, 0);
    }
  }
  ASSERT_TRUE(Drv().ThrowOnNext("AddTab", L"no tab"));
  Drv().RunCommand(40);
  EXPECT_EQ(Drv().Process(0), nullptr);
  EXPECT_EQ(Drv().State(40).checked, 0);
}

}  // namespace
