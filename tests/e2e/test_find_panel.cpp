// The find-and-replace panel (command 24) driven as the user drives it: opening and closing, its
// options and histories, its buttons' states, the documents it follows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "find_panel.h"
#include "host/driver/search.h"

namespace {

using namespace findpanel;

// The loop runs twice so that the first refusal is shown to leave nothing behind that would
// silence the second. Each pass expects exactly one message, so it relies on Take removing the
// events it returns.
TEST_F(FindPanelTest, WithoutDocumentsItSaysSoEachTime) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    Drv().RunCommand(24);
    auto messages = Take("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text("text"), "There are no open documents.");
    EXPECT_EQ(messages[0].Text("caption"), "Find and Replace");
    EXPECT_EQ(messages[0].Int("type"), 64);
    EXPECT_EQ(messages[0].Text("modal"), "true");
    EXPECT_EQ(Drv().State(24).checked, 0);
    EXPECT_TRUE(Panel().empty());
  }
}

TEST_F(FindPanelTest, ANewPanelShowsTheDefaults) {
  Open();
  EXPECT_EQ(Drv().State(24).checked, 1);
  const std::string panel = Panel();
  EXPECT_TRUE(Contains(panel, R"("caption":"Find and Replace","toolbar":2)")) << panel;
  // Field gives the raw JSON of the value, so the expected string carries its own quotes.
  EXPECT_EQ(Field(Control(5383), "value"), "\"Все виды\"");
  EXPECT_TRUE(Contains(Control(5383), R"("listOnly":true)"));
  EXPECT_TRUE(Contains(Control(5381), R"("listOnly":false)"));
  EXPECT_TRUE(Contains(Control(5382), R"("history":true)"));
  // Search, replace all and replace in checked rows start disabled.
  EXPECT_EQ(SideButtonEnabled(5381, 5392), 0);
  EXPECT_EQ(SideButtonEnabled(5382, 5393), 0);
  EXPECT_EQ(SideButtonEnabled(5382, 5394), 0);
  EXPECT_EQ(Checked(5384, 5385), 0);
  EXPECT_EQ(Checked(5384, 5388), 0);
  // Pairs of button id and expected check: 5503 and 5505 start off, the other nine on. A test that
  // needs to tell a fresh object from a kept one changes one of these first.
  const std::vector<std::pair<int, int>> defaults = {
      {5503, 0}, {5505, 0}, {5509, 1}, {5513, 1}, {5517, 1}, {5521, 1},
      {5525, 1}, {5543, 1}, {5529, 1}, {5536, 1}, {5537, 1}};
  for (auto [button, checked] : defaults) {
    SCOPED_TRACE(button);
    EXPECT_EQ(Checked(5395, button), checked);
  }
  // The loop above would pass with the buttons in any order. This fixes the sequence, in which
  // 5543 stands before 5529 although its id is higher.
  EXPECT_EQ(ButtonOrder(5395), (std::vector<int>{5503, 5505, 5509, 5513, 5517, 5521, 5525, 5543,
                                                 5529, 5536, 5537}));
  // The result list is there, enabled and hidden until a search finds something.
  EXPECT_TRUE(Contains(Control(0), R"("enabled":true,"visible":false)")) << Control(0);
}

TEST_F(FindPanelTest, CommandTwentyFourTogglesAndAFreshObjectHasTheDefaults) {
  Open();
  Drv().SetValue(5381, L"bolt");
  // 5503 is off by default, so switching it on here is what lets the last check tell a new object
  // from the old one.
  Drv().ListCommand(5395, 5503);
  EXPECT_EQ(Checked(5395, 5503), 1);
  Drv().RunCommand(24);
  EXPECT_EQ(Drv().State(24).checked, 0);
  EXPECT_TRUE(Panel().empty());
  EXPECT_EQ(Take("panel-close").size(), 1u);
  Drv().RunCommand(24);
  EXPECT_EQ(Drv().State(24).checked, 1);
  // A new object: the options are the defaults again, the histories are still offered.
  EXPECT_EQ(Checked(5395, 5503), 0);
  // The entry outlives the object that took it. Setting the value was enough to record it, as no
  // search was pressed.
  EXPECT_EQ(Field(Control(5381), "items"), R"(["bolt"])");
}

// Unlike command 24, button 2 closes the panel and keeps its object. Each option is moved off its
// default first, since otherwise a new object would pass the same checks.
TEST_F(FindPanelTest, EscClosesAndTheSameObjectReopensWithItsOptions) {
  Open();
  Drv().SetValue(5381, L"nut");
  Drv().SetValue(5382, L"screw");
  Drv().ListCommand(5395, 5505);
  Drv().ListCommand(5384, 5385);
  Drv().SetValue(5383, L"Текущий вид");
  EXPECT_TRUE(Drv().PressButton(2).done);
  EXPECT_TRUE(Panel().empty());
  EXPECT_EQ(Drv().State(24).checked, 0);
  Drv().RunCommand(24);
  EXPECT_EQ(Field(Control(5383), "value"), "\"Текущий вид\"");
  EXPECT_EQ(Checked(5395, 5505), 1);
  EXPECT_EQ(Checked(5384, 5385), 1);
  EXPECT_EQ(Field(Control(5381), "items"), R"(["nut"])");
  EXPECT_EQ(Field(Control(5382), "items"), R"(["screw"])");
  // The texts start anew.
  EXPECT_EQ(Field(Control(5381), "value"), R"("")");
  // Search depends on the find text, which is empty again, and not on the history that is still
  // offered.
  EXPECT_EQ(SideButtonEnabled(5381, 5392), 0);
}

// Help must leave the panel open, so the panel is checked after the press as well as the topic.
TEST_F(FindPanelTest, HelpOpensTopicTwentyFour) {
  Open();
  Drv().PressButton(8);
  auto help = Take("help");
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].Int("topic"), 24);
  EXPECT_FALSE(Panel().empty());
}

TEST_F(FindPanelTest, TypingTheFindTextEnablesSearchAndReplaceAll) {
  Open();
  struct Step {
    std::wstring text;
    int enabled;
  };
  // The empty step between two filled ones checks that the buttons go off again and do not merely
  // come on once. 5394 stays off throughout because it waits for a ticked row, not for text.
  for (const Step& step : {Step{L"ab", 1}, Step{L"", 0}, Step{L"c", 1}}) {
    Drv().SetValue(5381, step.text);
    EXPECT_EQ(SideButtonEnabled(5381, 5392), step.enabled);
    EXPECT_EQ(SideButtonEnabled(5382, 5393), step.enabled);
    EXPECT_EQ(SideButtonEnabled(5382, 5394), 0);
  }
  // A disabled side button takes no press.
  Drv().SetValue(5381, L"");
  EXPECT_FALSE(Drv().ListCommand(5381, 5392).done);
  Drv().SetValue(5382, L"x");
  // A replace text alone does not enable replacing in checked rows, so the press is refused and
  // done is false.
  EXPECT_FALSE(Drv().ListCommand(5382, 5394).done);
}

TEST_F(FindPanelTest, HistoriesKeepFiveEntriesAndDuplicates) {
  Open();
  // Seven values go into five places: "a" and "b" fall out at the old end, and the repeated "e"
  // takes two places instead of being merged.
  for (const wchar_t* text : {L"a", L"b", L"c", L"d", L"e", L"e", L"f"}) Drv().SetValue(5381, text);
  EXPECT_EQ(Field(Control(5381), "items"), R"(["c","d","e","e","f"])");
  for (const wchar_t* text : {L"1", L"2"}) Drv().SetValue(5382, text);
  EXPECT_EQ(Field(Control(5382), "items"), R"(["1","2"])");
  // A new panel offers them again.
  Drv().PressButton(2);
  Drv().RunCommand(24);
  EXPECT_EQ(Field(Control(5381), "items"), R"(["c","d","e","e","f"])");
}

TEST_F(FindPanelTest, TheSelectedObjectsAreaDisablesTheOptions) {
  Open();
  struct Step {
    const wchar_t* area;
    bool optionsEnabled;
  };
  // The selected-objects area comes twice, each time followed by another area, so both directions
  // of the switch are exercised. The other three areas all leave the options enabled.
  for (const Step& step : {Step{L"Выделенные объекты", false}, Step{L"Текущий вид", true},
                           Step{L"Выделенные объекты", false}, Step{L"Все документы", true},
                           Step{L"Все виды", true}}) {
    EXPECT_TRUE(Drv().SetValue(5383, step.area).done);
    EXPECT_EQ(Contains(Control(5395), R"("enabled":true,"visible":true)"), step.optionsEnabled)
        << Control(5395);
  }
  // An area chosen before the panel closed is shown, and disables the options, when it reopens.
  Drv().SetValue(5383, L"Выделенные объекты");
  // The loop ended on an area that enables the options, so the area is set once more before
  // closing. Without that the reopened panel would show nothing of the restored state.
  Drv().PressButton(2);
  Drv().RunCommand(24);
  EXPECT_EQ(Field(Control(5383), "value"), "\"Выделенные объекты\"");
  EXPECT_TRUE(Contains(Control(5395), R"("enabled":false)"));
}

TEST_F(FindPanelTest, ClosingTheLastDocumentClosesThePanel) {
  Open();
  EXPECT_TRUE(Drv().Close(1));
  EXPECT_TRUE(Panel().empty());
  EXPECT_EQ(Drv().State(24).checked, 0);
  // The object stays and opens again with the next document.
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  // A document has to be open before the command runs, or it would only give the message about no
  // open documents.
  Drv().RunCommand(24);
  EXPECT_FALSE(Panel().empty());
}

TEST_F(FindPanelTest, ApplicationGoingAwayDeletesTheObject) {
  Open();
  Drv().SetValue(5381, L"x");
  Drv().ListCommand(5395, 5503);
  // As with the toggle test, 5503 was switched on beforehand, so finding it off afterwards shows
  // that the old object is gone.
  Drv().RaiseApplicationDestroy();
  EXPECT_EQ(Drv().State(24).checked, 0);
  // A new object, with the defaults.
  Drv().RunCommand(24);
  EXPECT_EQ(Checked(5395, 5503), 0);
}

TEST_F(FindPanelTest, ClosingOneOfTwoDocumentsWithoutHitsKeepsThePanel) {
  Open();
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  // Drops the events of opening the second document, so that the loop at the end judges only what
  // closing it caused.
  Take("document");
  EXPECT_TRUE(Drv().Close(2));
  EXPECT_FALSE(Panel().empty());
  EXPECT_EQ(Drv().State(24).checked, 1);
  // No search ran: no document was activated by the library.
  for (const auto& e : Take("document")) EXPECT_NE(e.Text("by"), "library");
}

TEST_F(FindPanelTest, AThrownTextWhileBuildingIsShownAndLeavesNoPanel) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  // The throw is armed before the command, because the tab is added while the panel is being
  // built.
  Drv().ThrowOnNext("AddTab", L"no tab today");
  Drv().RunCommand(24);
  auto messages = Take("message");
  ASSERT_EQ(messages.size(), 1u);
  // The thrown text reaches the user unchanged, in a message of type 16 rather than the 64 of the
  // message about no open documents.
  EXPECT_EQ(messages[0].Text("text"), "no tab today");
  EXPECT_EQ(messages[0].Int("type"), 16);
}

// A copy of the library beside texts that name the areas in English: the list is recognised by
// the position of its current item.
class TranslatedAreasTest : public FindPanelTest {
 protected:
  // Builds a private copy of the library with its own zellib.txt and points the driver at it. The
  // process id in the directory name keeps test processes running at the same time from
  // overwriting each other's files.
  host::DriverOptions Options() override {
    namespace fs = std::filesystem;
    dir = fs::temp_directory_path() / ("zellib-areas-" + std::to_string(::getpid()));
    fs::create_directories(dir / "zellib");
    const fs::path library = fs::path(ZV_DEFAULT_LIBRARY);
    fs::copy_file(library, dir / "zellib" / library.filename(), fs::copy_options::overwrite_existing);
    std::ifstream in(library.parent_path() / "zellib.txt");
    std::ofstream out(dir / "zellib" / "zellib.txt");
    // The order matters: entry i becomes the text of key number i + 1, so "Selected objects" lands
    // in IDS_NFR_SEARCHAREA3.
    const char* names[] = {"All views", "Current view", "Selected objects", "All documents"};
    for (std::string line; std::getline(in, line);) {
      // The " =" after the number makes the whole key match, so key 1 would not catch a key 10.
      // Lines that match none of the four keys are copied as they are.
      for (int i = 0; i < 4; ++i)
        if (line.rfind("IDS_NFR_SEARCHAREA" + std::to_string(i + 1) + " =", 0) == 0)
          line = "IDS_NFR_SEARCHAREA" + std::to_string(i + 1) + " = " + names[i];
      out << line << "\n";
    }
    host::DriverOptions o;
    o.library = dir / "zellib" / library.filename();
    return o;
  }
  // The driver was given a library inside dir, so the base class tears down first and the
  // directory is removed last.
  void TearDown() override {
    FindPanelTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  // Set by Options, which therefore has to run before TearDown.
  std::filesystem::path dir;
};

TEST_F(TranslatedAreasTest, AreasAreKnownByTheirPlace) {
  Open();
  EXPECT_EQ(Field(Control(5383), "value"), R"("All views")");
  // This name is not the Russian one the other tests use, yet it must disable the options in the
  // same way, because it stands third in the list.
  Drv().SetValue(5383, L"Selected objects");
  EXPECT_TRUE(Contains(Control(5395), R"("enabled":false)"));
  Drv().SetValue(5383, L"Current view");
  EXPECT_TRUE(Contains(Control(5395), R"("enabled":true)"));
  Drv().SetValue(5383, L"Selected objects");
  Drv().PressButton(2);
  Drv().RunCommand(24);
  EXPECT_EQ(Field(Control(5383), "value"), R"("Selected objects")");
}

}  // namespace

namespace {

TEST_F(FindPanelTest, EachLayerIsLookedUpOncePerViewWalk) {
  Open();
  Drv().AddText(0, 0, L"nut", 5, 0, 1, 3);
  Drv().AddText(0, 10, L"nut", 5, 0, 1, 3);
  Drv().AddText(0, 20, L"nut");
  std::string error;
  ASSERT_TRUE(host::SetLayerState(Drv(), 3, "hidden", -1, error)) << error;
  Drv().SetValue(5381, L"nut");
  for (int walk = 0; walk < 2; ++walk) {
    // The counter runs on across searches, so the count is taken as a difference. The second walk
    // must again cost two lookups: a layer's state is remembered within one walk and not carried
    // into the next.
    const int before = Drv().LayerLookups();
    Drv().ListCommand(5381, 5392);
    // Layer 0 and the hidden layer 3 once each, however many objects lie on them.
    EXPECT_EQ(Drv().LayerLookups() - before, 2) << walk;
    // Only the text on the visible layer is listed.
    const std::string rows = Field(Control(0), "rows");
    ASSERT_NE(rows.find("\"readOnly\""), std::string::npos) << rows;
    // The first and the last occurrence being the same means exactly one row. The assertion before
    // it is needed, since with no row both searches would return npos and compare equal.
    EXPECT_EQ(rows.find("\"readOnly\""), rows.rfind("\"readOnly\"")) << rows;
  }
}

}  // namespace
