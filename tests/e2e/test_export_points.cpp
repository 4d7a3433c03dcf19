// The point export (80) run as the user runs it in a model: points picked, framed and ordered on
// the panel, the coordinate system and decimals chosen, the file written byte for byte.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../child_process.h"
#include "fixture.h"
#include "zellib_res.h"

namespace {

using host::JournalEntry;
using K = host::UserActionKind;

class ExportTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    char pattern[] = "/tmp/export-points-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    dir = pattern;
  }
  void TearDown() override {
    HostTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  // A model with a sub-part "Bracket" at (100, 0, 0) turned 90, Q (1, 2, 3) in it, R in the top
  // part, the system L1 at (10, 20, 0) turned 90, and a face.
  void Model() {
    Drv().NewDocument(zvapi::zvDocumentPart);
    bracket = Drv().AddPart(L"Bracket", 100, 0, 0, 90);
    q = Drv().AddPoint3D(1, 2, 3, L"Q", bracket);
    r = Drv().AddPoint3D(0.125, 0.375, -0.4, L"R");
    l1 = Drv().AddLocalSystem(L"L1", 10, 20, 0, 90);
    face = Drv().AddModelObject(L"Face", host::kModelFace);
  }
  std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The items of the points list as the panel shows them.
  std::string Items() {
    const std::string panel = Drv().PanelView().ToJson();
    const size_t at = panel.find("\"id\":22001");
    if (at == std::string::npos) return "";
    const size_t items = panel.find("\"items\":", at);
    const size_t next = panel.find("\"id\":22002", at);
    if (items == std::string::npos || items > next) return "[]";
    return panel.substr(items + 8, panel.find(']', items) - items - 7);
  }
  bool Saves(const std::filesystem::path& file) {
    Drv().AnswerNextFileDialog(file);
    return Drv().PressButton(zvapi::pbEnter).done;
  }
  std::filesystem::path dir;
  int bracket = 0, q = 0, r = 0, l1 = 0, face = 0;
};

TEST_F(ExportTest, StartTakesTheSelectedPointsAndSetsUpTheProcess) {
  Model();
  Drv().Select({r, face, q});
  Drv().TakeJournal();
  Drv().RunCommand(80);
  EXPECT_EQ(Items(), R"(["R","Q"])");
  EXPECT_TRUE(Drv().SelectedIds().empty());
  EXPECT_EQ(Drv().HighlightedIds(), (std::vector<int>{r, q}));
  host::ProcessCore* process = Drv().Process();
  ASSERT_NE(process, nullptr);
  const std::string description = process->Describe().ToJson();
  EXPECT_NE(description.find(R"("cursor":65534)"), std::string::npos) << description;
  EXPECT_NE(
      description.find(
          R"("bandMode":2,"filters":{"0":false,"1":false,"2":true,"3":true,"4":false,"5":false,"1000":false})"),
      std::string::npos)
      << description;
  EXPECT_EQ(process->Prompt(), L"Select more points or press Enter to save the coordinates");
  const std::string panel = Drv().PanelView().ToJson();
  EXPECT_NE(panel.find(R"("enterIcon":1)"), std::string::npos);
  EXPECT_NE(panel.find(R"("autoReduce":false)"), std::string::npos);
  EXPECT_NE(
      panel.find(
          R"("sideButtons":[{"id":3,"icon":0,"enabled":false,"tips":"Move up"},{"id":4,"icon":0,"enabled":false,"tips":"Move down"}])"),
      std::string::npos);
  EXPECT_NE(panel.find(R"("items":["Origin","L1"])"), std::string::npos);
  EXPECT_NE(panel.find(R"("value":"0.123456")"), std::string::npos);
  EXPECT_EQ(Drv().State(80).checked, 0);
  // Nothing selected: an empty list, its own prompt, Enter disabled.
  Drv().Stop();
  Drv().TakeJournal();
  Drv().RunCommand(80);
  EXPECT_EQ(Items(), "[]");
  EXPECT_EQ(Drv().Process()->Prompt(), L"Select the points to export");
  const host::ActionResult enter = Drv().Act(K::ButtonUpdate, {double(zvapi::pbEnter)});
  EXPECT_EQ(enter.answer.ToJson(), R"({"answer":true,"enable":false,"checked":0})");
}

TEST_F(ExportTest, PicksFramesAndListButtonsKeepTheOrder) {
  Model();
  const int p3 = Drv().AddPoint3D(5, 5, 5, L"P3");
  Drv().RunCommand(80);
  // A pick toggles, a face is not taken, the host offers only points.
  EXPECT_TRUE(Drv().Act(K::Pick, {double(q)}).done);
  Drv().Act(K::Pick, {double(face)});
  Drv().Act(K::Pick, {double(r)});
  EXPECT_EQ(Items(), R"(["Q","R"])");
  Drv().Act(K::Pick, {double(q)});
  EXPECT_EQ(Items(), R"(["R"])");
  Drv().Act(K::Pick, {double(q)});
  EXPECT_EQ(Items(), R"(["R","Q"])");
  EXPECT_EQ(Drv().Act(K::Filter, {double(face)}).answer.ToJson(), R"({"answer":false})");
  EXPECT_EQ(Drv().Act(K::Filter, {double(r)}).answer.ToJson(), R"({"answer":true})");
  // Frames: type 0 adds the unlisted only, type 2 toggles, type 1 changes nothing.
  Drv().Act(K::Frame, {0, double(q), double(p3), double(face)});
  EXPECT_EQ(Items(), R"(["R","Q","P3"])");
  Drv().Act(K::Frame, {1, double(r)});
  EXPECT_EQ(Items(), R"(["R","Q","P3"])");
  Drv().Act(K::Frame, {2, double(q)});
  EXPECT_EQ(Items(), R"(["R","P3"])");
  Drv().Act(K::Frame, {2, double(r), double(q)});
  EXPECT_EQ(Items(), R"(["P3","Q"])");
  // Move up and down, a run at the edge staying, then delete.
  Drv().SelectItem(IDS_POINTS_LIST, 0, true);
  Drv().ListCommand(IDS_POINTS_LIST, zvapi::zvEditListMoveUp);
  EXPECT_EQ(Items(), R"(["P3","Q"])");
  Drv().ListCommand(IDS_POINTS_LIST, zvapi::zvEditListMoveDown);
  EXPECT_EQ(Items(), R"(["Q","P3"])");
  Drv().ListCommand(IDS_POINTS_LIST, zvapi::zvEditListDelete);
  EXPECT_EQ(Items(), R"(["Q"])");
  // Esc empties the list and the host then ends the process; the model keeps its points.
  Drv().PressButton(zvapi::pbEsc);
  EXPECT_EQ(Drv().Process(), nullptr);
  EXPECT_TRUE(Drv().HighlightedIds().empty());
  EXPECT_EQ(Drv().State(80).checked, 0);
  EXPECT_EQ(Drv().Dump().size(), 6u);
}

TEST_F(ExportTest, CoordinatesInTheTopPartOrALocalSystem) {
  Model();
  const auto file = dir / "points.txt";
  struct Row {
    const char* name;
    const wchar_t* system;
    std::vector<int> points;
    std::string text;
  };
  const Row rows[] = {
      {"origin", L"Origin", {q, r}, "98.00 1.00 3.00\n0.12 0.38 -0.40"},
      {"L1", L"L1", {q}, "-19.00 -88.00 3.00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Drv().RunCommand(80);
    for (int id : row.points) Drv().Act(K::Pick, {double(id)});
    Drv().SetValue(IDS_DECIMAL_PLACES, L"0.12");
    Drv().SetValue(IDS_LCS, row.system);
    ASSERT_TRUE(Saves(file));
    EXPECT_EQ(Read(file), row.text);
    // Written: the list is empty again.
    EXPECT_EQ(Items(), "[]");
    Drv().Stop();
  }
  // A system named like the origin, chosen at index 1, gives its own coordinates; a rename of the
  // chosen one keeps it.
  Drv().AddLocalSystem(L"Origin", 0, 0, 1);
  Drv().RunCommand(80);
  Drv().Act(K::Pick, {double(r)});
  Drv().SetValue(IDS_DECIMAL_PLACES, L"0.1");
  Drv().Act(K::SetValue, {double(IDS_LCS)}, L"Origin");
  Drv().Stop();
  Drv().RunCommand(80);
  Drv().Act(K::Pick, {double(q)});
  Drv().SetValue(IDS_DECIMAL_PLACES, L"0.12");
  Drv().SetValue(IDS_LCS, L"L1");
  Drv().RenameModelObject(l1, L"Renamed");
  ASSERT_TRUE(Saves(file));
  EXPECT_EQ(Read(file), "-19.00 -88.00 3.00");
}

TEST_F(ExportTest, AVanishedSystemIsReportedAndNothingWritten) {
  Model();
  const auto file = dir / "points.txt";
  Drv().RunCommand(80);
  Drv().Act(K::Pick, {double(q)});
  Drv().SetValue(IDS_LCS, L"L1");
  Drv().DeleteModelObject(l1);
  Drv().TakeJournal();
  Drv().AnswerNextFileDialog(file);
  Drv().PressButton(zvapi::pbEnter);
  const std::vector<JournalEntry> journal = Drv().TakeJournal();
  int messages = 0, dialogs = 0;
  for (const JournalEntry& e : journal) {
    if (e.Kind() == "message") {
      ++messages;
      EXPECT_EQ(e.Int("type"), 48);
      EXPECT_EQ(e.Text("text"),
                "The chosen coordinate system no longer exists in the model. Choose another one; "
                "nothing was written.");
    }
    dialogs += e.Kind() == "filedialog";
  }
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(dialogs, 0);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(Items(), R"(["Q"])");
}

TEST_F(ExportTest, FailedSavesKeepTheOldFileAndThePicks) {
  Model();
  const auto file = dir / "points.txt";
  std::ofstream(file) << "older content";
  Drv().RunCommand(80);
  Drv().Act(K::Pick, {double(r)});
  struct Case {
    const char* name;
    std::filesystem::path path;  // empty: the dialog is cancelled
    bool errorBox;
  };
  const Case cases[] = {
      {"cancelled", {}, false},
      {"missing folder", dir / "no" / "such.txt", true},
      {"a folder", dir, true},
      {"a pipe", dir / "pipe.txt", true},
  };
  ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0666), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.path.empty()) Drv().AnswerNextFileDialog(c.path);
    Drv().TakeJournal();
    Drv().PressButton(zvapi::pbEnter);
    std::vector<JournalEntry> messages = Take("message");
    if (c.errorBox) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].Int("type"), 16);
      EXPECT_EQ(messages[0].Int("buttons"), 0);
      EXPECT_EQ(messages[0].Text("caption"), "Error");
      EXPECT_TRUE(messages[0].Int("modal"));
    } else {
      EXPECT_TRUE(messages.empty());
    }
    EXPECT_EQ(Read(file), "older content");
    EXPECT_EQ(Items(), R"(["R"])");
  }
  struct stat pipe {};
  ASSERT_EQ(::lstat((dir / "pipe.txt").c_str(), &pipe), 0);
  EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
  std::filesystem::remove(dir / "pipe.txt");
  // A write the file size limit cuts short.
  for (int i = 0; i < 2000; ++i)
    Drv().AddPoint3D(i * 1000.5, -i * 3.25, i, L"P" + std::to_wstring(i));
  for (const auto& line : Drv().Dump())
    if (line.ToJson().find("\"name\":\"P") != std::string::npos)
      Drv().Act(K::Pick, {double(std::stoi(line.ToJson().substr(6)))});
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit low = old;
  low.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &low);
  Drv().TakeJournal();
  Saves(file);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(Take("message").size(), 1u);
  EXPECT_EQ(Read(file), "older content");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  // Saved over at last: replaced whole, no temporary file left.
  ASSERT_TRUE(Saves(file));
  EXPECT_EQ(Read(file).substr(0, 27), "0.125000 0.375000 -0.400000");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

// An ordinary user (nobody, when the tests run as root) saving over a file of mode 0444 in a
// folder of the user's own gets the error box, and the file stays as it was, mode and all; the
// picks stay for another try.
TEST_F(ExportTest, AFileTheUserMayNotWriteIsRefusedAndLeftAsItWas) {
  Model();
  const auto file = dir / "points.txt";
  Drv().RunCommand(80);
  Drv().Act(K::Pick, {double(r)});
  const child_process::Outcome outcome = child_process::AsOrdinaryUser(dir, [&] {
    std::string failures;
    std::ofstream(file) << "older content";
    ::chmod(file.c_str(), 0444);
    Drv().TakeJournal();
    Saves(file);
    const std::vector<JournalEntry> messages = Take("message");
    if (messages.size() != 1 || messages[0].Int("type") != 16 ||
        messages[0].Text("text") !=
            "The file could not be written; an earlier file of that name is left as it was.")
      failures += std::to_string(messages.size()) + " messages, not the one error box; ";
    if (Read(file) != "older content") failures += "the file now holds \"" + Read(file) + "\"; ";
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || (st.st_mode & 07777) != 0444)
      failures += "the mode changed; ";
    if (std::distance(std::filesystem::directory_iterator(dir), {}) != 1)
      failures += "a file was left beside it; ";
    if (Items() != R"(["R"])") failures += "the picks are gone: " + Items() + "; ";
    return failures;
  });
  if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
  EXPECT_EQ(outcome.failure, "");
}

// An export of many points starts no thread: run where creating one kills the process at once,
// it writes its file. The count of the process's threads is the same after it as before.
TEST_F(ExportTest, TheExportStartsNoThread) {
  Model();
  std::vector<int> points;
  for (int i = 0; i < 300; ++i) points.push_back(Drv().AddPoint3D(i * 0.5, -i, 7));
  Drv().Select(points);
  Drv().RunCommand(80);
  const auto file = dir / "points.txt";
  auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
  };
  const child_process::Outcome outcome = child_process::WithoutThreads([&] {
    const auto before = threads();
    std::string failures;
    if (!Saves(file)) failures += "Enter was not taken; ";
    const std::string text = Read(file);
    if (text.substr(0, 21) != "0.000000 0.000000 7.0" ||
        std::count(text.begin(), text.end(), '\n') != 299)
      failures += "the file holds \"" + text.substr(0, 40) + "...\"; ";
    if (threads() != before) failures += "the thread count changed; ";
    return failures;
  });
  if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
  EXPECT_EQ(outcome.failure, "");
}

TEST_F(ExportTest, HelpAndTheEndOfTheProcess) {
  Model();
  Drv().RunCommand(80);
  Drv().TakeJournal();
  Drv().PressButton(zvapi::pbHelp);
  const std::vector<JournalEntry> help = Take("help");
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].Int("topic"), 80);
  Drv().Act(K::Pick, {double(q)});
  Host().Error().SetError(zvapi::etError10);
  const int clears = Host().Error().ClearCount();
  Drv().Stop();
  EXPECT_EQ(Drv().Process(), nullptr);
  EXPECT_EQ(Host().Error().GetErrorType(), zvapi::etSuccess);
  EXPECT_EQ(Host().Error().ClearCount(), clears + 1);
  EXPECT_TRUE(Drv().HighlightedIds().empty() || Drv().HighlightedIds() == std::vector<int>{q});
  // A start that gets no process leaves nothing running; the selection is cleared all the same.
  Drv().Select({r});
  Drv().FailNext("CreateProcess");
  Drv().RunCommand(80);
  EXPECT_EQ(Drv().Process(), nullptr);
  EXPECT_TRUE(Drv().SelectedIds().empty());
  Drv().FailNext("CreateProcessParam");
  Drv().RunCommand(80);
  EXPECT_EQ(Drv().Process(), nullptr);
}

}  // namespace
