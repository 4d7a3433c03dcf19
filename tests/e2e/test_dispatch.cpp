// The dispatcher: which command numbers reach their entry in which kind of document, the
// dispatcher's own warnings, the find-and-replace toggle, and the globals around a dispatch.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

enum class Kind { None, Drawing, Fragment, Part, Specification };
const Kind kKinds[] = {Kind::None, Kind::Drawing, Kind::Fragment, Kind::Part, Kind::Specification};

const char* Name(Kind kind) {
  switch (kind) {
    case Kind::None: return "none";
    case Kind::Drawing: return "drawing";
    case Kind::Fragment: return "fragment";
    case Kind::Part: return "part";
    case Kind::Specification: return "specification";
  }
  return "?";
}

zvapi::zvDocumentTypeEnum TypeOf(Kind kind) {
  switch (kind) {
    case Kind::Drawing: return zvapi::zvDocumentDrawing;
    case Kind::Fragment: return zvapi::zvDocumentFragment;
    case Kind::Part: return zvapi::zvDocumentPart;
    default: return zvapi::zvDocumentSpecification;
  }
}

// What the user sees of a dispatch in each kind of document: "-" nothing at all (the commands are
// not built yet, so neither are they entered); "586" the no-drawing warning; "5399" the find
// panel's no-document notice; "help" the library's help. Numbers not listed show nothing.
struct Row {
  std::vector<unsigned> numbers;
  const char* answers;
};

// clang-format off
const Row kRows[] = {
    //     none  drawing  fragment  part  specification
    {{44, 45, 77}, "586  -        -         586   586"},
    {{100},        "help help     help      help  help"},
};
// clang-format on

// The commands that are built: their own tests show what they do, this one passes them by. A
// family that builds a command adds its number here.
const std::set<unsigned> kBuilt = {22, 23, 24, 25, 27, 34, 37, 38, 39, 40, 41, 42, 43, 44, 45,
                                   46, 47, 48, 49, 50, 51, 52, 53, 55, 56, 57, 58, 59, 60, 61, 62, 63,
                                   64, 65, 66,
                                   67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 80};

std::string Expected(unsigned n, size_t column) {
  for (const Row& row : kRows)
    for (unsigned number : row.numbers)
      if (number == n) {
        std::istringstream in(row.answers);
        std::string answer;
        for (size_t i = 0; i <= column; ++i) in >> answer;
        return answer;
      }
  return "-";
}

class DispatchTest : public HostTest {
 protected:
  // The dispatcher alone, without the host's offer before it.
  void Dispatch(unsigned n) { Host().registrar().runCommand(n, zvapi::zvRunCommandMenu); }
};

TEST_F(DispatchTest, EveryNumberInEveryDocumentKind) {
  for (size_t column = 0; column < std::size(kKinds); ++column) {
    const Kind kind = kKinds[column];
    driver = std::make_unique<host::Driver>();
    ASSERT_TRUE(Drv().Load());
    if (kind != Kind::None) Drv().NewDocument(TypeOf(kind));
    if (kind == Kind::Drawing || kind == Kind::Fragment) Drv().AddSegment(0, 0, 10, 0);
    const size_t objects = Drv().Dump().size();
    for (unsigned n = 0; n <= 101; ++n) {
      if (kBuilt.count(n)) continue;
      SCOPED_TRACE(std::string(Name(kind)) + " command " + std::to_string(n));
      Drv().TakeJournal();
      Dispatch(n);
      const auto journal = Drv().TakeJournal();

      std::string seen = "-";
      for (const auto& e : journal) {
        if (e.Kind() == "message") {
          ASSERT_EQ(seen, "-") << "a second message";
          if (e.Text("text") == "No drawing or fragment is active." && e.Int("type") == 48 &&
              e.Text("caption") == "Zellib" && e.Int("buttons") == 0 && !e.Int("modal"))
            seen = "586";
          else if (e.Text("text") == "There are no open documents." && e.Int("type") == 64 &&
                   e.Text("caption") == "Find and Replace")
            seen = "5399";
          else
            seen = "message " + e.ToJson();
        } else if (e.Kind() == "help") {
          ASSERT_EQ(seen, "-") << "a second dialog";
          seen = e.Int("topic") == 0 ? "help" : "help " + e.ToJson();
        } else {
          // Nothing else reaches the host: no process, no panel, no prompt, no cursor.
          ADD_FAILURE() << e.ToJson();
        }
      }
      EXPECT_EQ(seen, Expected(n, column));
      EXPECT_EQ(Drv().Process(), nullptr);
      EXPECT_EQ(Drv().Dump().size(), objects);
      // Both globals are back to 0: the command shows as running nowhere.
      EXPECT_EQ(Drv().State(int(n)).checked, 0);
    }
  }
}

TEST_F(DispatchTest, EntrySeesItsCommandRunningInTheActiveDocument) {
  const int drawing = Drv().NewDocument(zvapi::zvDocumentDrawing);
  ASSERT_TRUE(Drv().Load());
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  Drv().Activate(drawing);
  for (unsigned n : {56u, 57u, 59u, 45u, 41u}) {
    SCOPED_TRACE(n);
    int queries = 0;
    std::vector<int> checkedInside, otherInside;
    bool inHook = false;
    Host().onActiveDocumentQuery = [&] {
      if (inHook) return;
      inHook = true;
      // The first query is the dispatcher's own, before it records the command.
      if (++queries == 2) {
        checkedInside.push_back(Drv().State(int(n)).checked);
        otherInside.push_back(Drv().State(int(n) + 1).checked);
      }
      inHook = false;
    };
    Dispatch(n);
    Host().onActiveDocumentQuery = nullptr;
    EXPECT_EQ(checkedInside, std::vector<int>{1});
    EXPECT_EQ(otherInside, std::vector<int>{0});
    // A modeless command runs on after the dispatch until the user ends it.
    if (Drv().Process()) Drv().Stop();
    EXPECT_EQ(Drv().State(int(n)).checked, 0);
  }
}

TEST_F(DispatchTest, DuringADispatchInAnotherDocumentTheActiveOneShowsNothingRunning) {
  const int first = Drv().NewDocument(zvapi::zvDocumentDrawing);
  const int second = Drv().NewDocument(zvapi::zvDocumentDrawing);
  ASSERT_TRUE(Drv().Load());
  int stateInside = -1;
  int queries = 0;
  Host().onActiveDocumentQuery = [&] {
    if (++queries != 2) return;
    // The command was recorded for the second document; seen from the first it is not running.
    Drv().Activate(first);
    stateInside = Drv().State(49).checked;
    Drv().Activate(second);
  };
  Dispatch(49);
  Host().onActiveDocumentQuery = nullptr;
  EXPECT_EQ(stateInside, 0);
}

TEST_F(DispatchTest, FindPanelWithoutDocumentSaysSoEachTimeAndStaysClosed) {
  ASSERT_TRUE(Drv().Load());
  for (int i = 0; i < 2; ++i) {
    Drv().RunCommand(24);
    auto messages = Take("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text("text"), "There are no open documents.");
    EXPECT_EQ(messages[0].Text("caption"), "Find and Replace");
    EXPECT_EQ(messages[0].Int("type"), 64);
    EXPECT_EQ(Drv().State(24).checked, 0);
  }
  // With a document open it no longer complains.
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  Drv().RunCommand(24);
  EXPECT_TRUE(Take("message").empty());
}

}  // namespace
