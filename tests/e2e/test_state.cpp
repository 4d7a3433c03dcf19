// Menu states: enable, check mark and reason of every command number in every kind of document.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

const std::wstring kPrefix = L"The command is not available:\n";
const std::wstring k586 = L"No drawing or fragment is active.";
const std::wstring k587 =
    L"The command does not work in a 3D model. Activate a drawing or fragment.";
const std::wstring k588 = L"The command works only in a 3D model.";
const std::wstring k580 = L"No objects are selected in the active view.";
const std::wstring k137 = L"This command works only in a specification.";

struct Case {
  const char* name;
  zvapi::zvDocumentTypeEnum type;  // zvDocumentUnknown: no document
  int selected;
  int specState;  // -1: no specification descriptions
};

// The document cases, in the order of the columns of kRows.
const Case kCases[] = {
    {"no document", zvapi::zvDocumentUnknown, 0, -1},
    {"drawing, nothing selected", zvapi::zvDocumentDrawing, 0, -1},
    {"drawing with a selection", zvapi::zvDocumentDrawing, 2, -1},
    {"fragment with a selection", zvapi::zvDocumentFragment, 1, -1},
    {"fragment, nothing selected", zvapi::zvDocumentFragment, 0, -1},
    {"part", zvapi::zvDocumentPart, 0, -1},
    {"part with a selection", zvapi::zvDocumentPart, 3, -1},
    {"specification", zvapi::zvDocumentSpecification, 0, -1},
    {"text document", zvapi::zvDocumentTextual, 0, -1},
    {"drawing, attached specification inactive (0)", zvapi::zvDocumentDrawing, 0, 0},
    {"drawing, attached specification inactive (1)", zvapi::zvDocumentDrawing, 1, 1},
    {"drawing, attached specification active", zvapi::zvDocumentDrawing, 0, 2},
};

// The menu state of each command number in each case: "on" enabled; a number the disabled state
// with the reason of that id; "host" the host's own flag and reason left as they were. Numbers
// not listed are the host's.
struct Row {
  std::vector<int> numbers;
  const char* answers;
};

// clang-format off
const Row kRows[] = {
    //  none drw  drw+ frg+ frg  part part+ spc  text spc0 spc1 spc2
    {{23, 25, 27, 37, 38, 40, 41, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58,
      76, 77},
     "586  on   on   on   on   587  587   586  586  on   on   on"},
    {{39, 42, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75},
     "586  580  on   on   580  587  587   586  586  580  on   580"},
    {{34},
     "137  137  137  137  137  137  137   on   137  137  137  on"},
    {{80},
     "588  588  588  588  588  on   on    588  588  588  588  588"},
    {{22, 24, 100},
     "on   on   on   on   on   on   on    on   on   on   on   on"},
};
// clang-format on

std::vector<std::string> AnswersOf(int n) {
  for (const Row& row : kRows)
    for (int number : row.numbers)
      if (number == n) {
        std::istringstream in(row.answers);
        std::vector<std::string> answers;
        for (std::string a; in >> a;) answers.push_back(a);
        return answers;
      }
  return std::vector<std::string>(std::size(kCases), "host");
}

const std::map<std::string, std::wstring> kReasons = {
    {"586", k586}, {"587", k587}, {"588", k588}, {"580", k580}, {"137", k137}};

class StateTest : public HostTest {
 protected:
  // The state callback with the host's own values passed in.
  host::CommandState Ask(int n, bool enable, const std::wstring& reason) {
    host::CommandState state{enable, 7, reason};
    Host().registrar().commandState(n, state.enable, state.checked, state.reason);
    return state;
  }
};

TEST_F(StateTest, EveryNumberInEveryKindOfDocument) {
  for (size_t column = 0; column < std::size(kCases); ++column) {
    const Case& s = kCases[column];
    driver = std::make_unique<host::Driver>();
    ASSERT_TRUE(Drv().Load());
    if (s.type != zvapi::zvDocumentUnknown) {
      const int doc = Drv().NewDocument(s.type);
      if (s.selected) {
        ASSERT_TRUE(Drv().SetSelection(doc, s.selected));
      }
      if (s.specState >= 0) Drv().AttachSpecification(doc, zvapi::zvSlaveActiveEnum(s.specState));
    }
    for (int n = 1; n <= 110; ++n) {
      SCOPED_TRACE(std::string(s.name) + ", command " + std::to_string(n));
      const std::vector<std::string> answers = AnswersOf(n);
      ASSERT_EQ(answers.size(), std::size(kCases));
      const std::string& want = answers[column];
      for (bool hostEnable : {false, true}) {
        const host::CommandState got = Ask(n, hostEnable, L"host's reason");
        if (want == "host") {
          EXPECT_EQ(got.enable, hostEnable);
          EXPECT_EQ(got.reason, L"host's reason");
        } else if (want == "on") {
          EXPECT_TRUE(got.enable);
          EXPECT_EQ(got.reason, L"host's reason");
        } else {
          ASSERT_EQ(kReasons.count(want), 1u) << want;
          EXPECT_FALSE(got.enable);
          EXPECT_EQ(got.reason, kPrefix + kReasons.at(want));
        }
        EXPECT_EQ(got.checked, 0);
      }
    }
  }
}

TEST_F(StateTest, ZeroAndNegativeNumbersWriteOnlyTheCheckMark) {
  ASSERT_TRUE(Drv().Load());
  for (int n : {0, -1, -49}) {
    const host::CommandState got = Ask(n, true, L"kept");
    EXPECT_TRUE(got.enable);
    EXPECT_EQ(got.checked, 0);
    EXPECT_EQ(got.reason, L"kept");
  }
}

TEST_F(StateTest, DispatchedCommandIsCheckedInItsDocumentOnly) {
  const int first = Drv().NewDocument(zvapi::zvDocumentDrawing);
  const int second = Drv().NewDocument(zvapi::zvDocumentDrawing);
  ASSERT_TRUE(Drv().Load());
  Drv().Activate(first);
  std::vector<std::pair<int, int>> seen;  // (checked in first, checked in second)
  int queries = 0;
  bool inHook = false;
  Host().onActiveDocumentQuery = [&] {
    if (inHook || ++queries != 2) return;
    inHook = true;
    const int inFirst = Drv().State(50).checked;
    Drv().Activate(second);
    const int inSecond = Drv().State(50).checked;
    Drv().Activate(first);
    seen.emplace_back(inFirst, inSecond);
    inHook = false;
  };
  Host().registrar().runCommand(50, zvapi::zvRunCommandMenu);
  Host().onActiveDocumentQuery = nullptr;
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST_F(StateTest, PointExportIsNeverChecked) {
  Drv().NewDocument(zvapi::zvDocumentPart);
  ASSERT_TRUE(Drv().Load());
  int checked = -1;
  int queries = 0;
  bool inHook = false;
  Host().onActiveDocumentQuery = [&] {
    if (inHook || ++queries != 2) return;
    inHook = true;
    checked = Drv().State(80).checked;
    inHook = false;
  };
  Host().registrar().runCommand(80, zvapi::zvRunCommandMenu);
  Host().onActiveDocumentQuery = nullptr;
  EXPECT_EQ(checked, 0);
}

// A command whose start fails once its process is made (a host call throws) ends without a trace;
// the command already running in the document keeps its process and its check mark.
TEST_F(StateTest, AFailedStartLeavesTheRunningCommandChecked) {
  ASSERT_TRUE(Drv().Load());
  for (int n : {23, 44, 46, 47, 48}) {
    SCOPED_TRACE(n);
    Drv().NewDocument(zvapi::zvDocumentDrawing);
    Drv().RunCommand(37);
    host::ProcessCore* running = Drv().Process();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(Drv().State(37).checked, 1);
    ASSERT_TRUE(Drv().ThrowOnNext("GetDocumentSettings", L"no settings"));
    Drv().RunCommand(n);
    EXPECT_FALSE(Host().faults.Armed());
    EXPECT_EQ(Drv().Process(), running);
    EXPECT_EQ(Drv().State(n).checked, 0);
    EXPECT_EQ(Drv().State(37).checked, 1);
    Drv().Stop();
    EXPECT_EQ(Drv().State(37).checked, 0);
  }
}

}  // namespace
