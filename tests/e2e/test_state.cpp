// Menu states: enable, check mark and reason of every command number in every kind of document.
#include <set>
#include <string>

#include "fixture.h"

namespace {

const std::wstring kPrefix = L"The command is not available:\n";
const std::wstring k586 = L"No drawing or fragment is active.";
const std::wstring k587 =
    L"The command does not work in a 3D model. Activate a drawing or fragment.";
const std::wstring k588 = L"The command works only in a 3D model.";
const std::wstring k580 = L"No objects are selected in the active view.";
const std::wstring k137 = L"This command works only in a specification.";

enum class Rule { Doc2D, Selection, Specification, Doc3D, Always, FindPanel, Host };

Rule RuleOf(int n) {
  static const std::set<int> doc2D = {23, 25, 27, 37, 38, 40, 41, 43, 44, 45, 46, 47, 48,
                                      49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 76, 77};
  static const std::set<int> selection = {39, 42, 59, 60, 61, 62, 63, 64, 65, 66,
                                          67, 68, 69, 70, 71, 72, 73, 74, 75};
  if (doc2D.count(n)) return Rule::Doc2D;
  if (selection.count(n)) return Rule::Selection;
  if (n == 34) return Rule::Specification;
  if (n == 80) return Rule::Doc3D;
  if (n == 22 || n == 100) return Rule::Always;
  if (n == 24) return Rule::FindPanel;
  return Rule::Host;
}

struct Case {
  const char* name;
  zvapi::zvDocumentTypeEnum type;  // zvDocumentUnknown: no document
  int selected;
  int specState;  // -1: no specification descriptions
};

struct Answer {
  bool hostFlag;  // the enabled flag stays as the host passed it
  bool enable;
  std::wstring reason;  // empty: the host's reason stays
};

Answer Expected(int n, const Case& s) {
  const bool is2D = s.type == zvapi::zvDocumentDrawing || s.type == zvapi::zvDocumentFragment;
  const bool is3D = s.type == zvapi::zvDocumentPart;
  const std::wstring no2D = is3D ? k587 : k586;
  switch (RuleOf(n)) {
    case Rule::Doc2D: return is2D ? Answer{false, true, {}} : Answer{false, false, no2D};
    case Rule::Selection:
      if (!is2D) return {false, false, no2D};
      return s.selected ? Answer{false, true, {}} : Answer{false, false, k580};
    case Rule::Specification:
      return s.type == zvapi::zvDocumentSpecification || s.specState == 2
                 ? Answer{false, true, {}}
                 : Answer{false, false, k137};
    case Rule::Doc3D: return is3D ? Answer{false, true, {}} : Answer{false, false, k588};
    case Rule::Always:
    case Rule::FindPanel: return {false, true, {}};
    case Rule::Host: return {true, false, {}};
  }
  return {};
}

class StateTest : public HostTest {
 protected:
  // The state callback with the host's own values passed in.
  host::CommandState Ask(int n, bool enable, const std::wstring& reason) {
    host::CommandState state{enable, 7, reason};
    Host().registrar().commandState(n, state.enable, state.checked, state.reason);
    return state;
  }
};

TEST_F(StateTest, EveryRuleInEveryKindOfDocument) {
  const Case cases[] = {
      {"no document", zvapi::zvDocumentUnknown, 0, -1},
      {"drawing, nothing selected", zvapi::zvDocumentDrawing, 0, -1},
      {"drawing with a selection", zvapi::zvDocumentDrawing, 2, -1},
      {"fragment with a selection", zvapi::zvDocumentFragment, 1, -1},
      {"fragment, nothing selected", zvapi::zvDocumentFragment, 0, -1},
      {"part", zvapi::zvDocumentPart, 0, -1},
      {"part with a selection", zvapi::zvDocumentPart, 3, -1},
      {"specification", zvapi::zvDocumentSpecification, 0, -1},
      {"text document", zvapi::zvDocumentText, 0, -1},
      {"drawing, attached specification inactive (0)", zvapi::zvDocumentDrawing, 0, 0},
      {"drawing, attached specification inactive (1)", zvapi::zvDocumentDrawing, 1, 1},
      {"drawing, attached specification active", zvapi::zvDocumentDrawing, 0, 2},
  };
  for (const Case& s : cases) {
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
      const Answer want = Expected(n, s);
      for (bool hostEnable : {false, true}) {
        const host::CommandState got = Ask(n, hostEnable, L"host's reason");
        EXPECT_EQ(got.enable, want.hostFlag ? hostEnable : want.enable);
        EXPECT_EQ(got.reason, want.reason.empty() ? L"host's reason" : kPrefix + want.reason);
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

}  // namespace
