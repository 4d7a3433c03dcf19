// The dispatcher: which command numbers reach their entry in which kind of document, the
// dispatcher's own warnings, the find-and-replace toggle, and the globals around a dispatch.
#include <set>
#include <string>

#include "fixture.h"

namespace {

enum class Kind { None, Drawing, Fragment, Part, Specification };
enum class Outcome { Nothing, Entry, Warning586, Info5399, Help };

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

const char* Name(Outcome outcome) {
  switch (outcome) {
    case Outcome::Nothing: return "nothing";
    case Outcome::Entry: return "entry reached";
    case Outcome::Warning586: return "warning 586";
    case Outcome::Info5399: return "info 5399";
    case Outcome::Help: return "help 0";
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

// What the command table promises, written from the table and not from the code.
Outcome Expected(unsigned n, Kind kind) {
  const bool is2D = kind == Kind::Drawing || kind == Kind::Fragment;
  static const std::set<unsigned> needs2D = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                             15, 16, 17, 18, 19, 20, 21, 29, 23, 27, 37, 38, 40, 46,
                                             47, 48, 49, 50, 51, 52, 53, 55, 56, 57, 58, 76};
  static const std::set<unsigned> anyDocument = {22, 25, 34, 39, 41, 42, 43};
  if (needs2D.count(n)) return is2D ? Outcome::Entry : Outcome::Nothing;
  if (anyDocument.count(n) || (n >= 59 && n <= 75)) return Outcome::Entry;
  if (n == 44 || n == 45 || n == 77) return is2D ? Outcome::Entry : Outcome::Warning586;
  if (n == 80) return kind == Kind::Part ? Outcome::Entry : Outcome::Nothing;
  // Without a document the find panel says so; with one it would open (not built yet), which
  // the panel's own look at the active document shows.
  if (n == 24) return kind == Kind::None ? Outcome::Info5399 : Outcome::Entry;
  if (n == 100) return Outcome::Help;
  return Outcome::Nothing;
}

class DispatchTest : public HostTest {
 protected:
  // The dispatcher alone, without the host's offer before it.
  void Dispatch(unsigned n) { Host().registrar().runCommand(n, zvapi::zvRunCommandMenu); }
};

// An entry is seen through what the stubbed command does first: it asks the application for the
// active document, beside the one query the dispatcher makes itself.
TEST_F(DispatchTest, EveryNumberInEveryDocumentKind) {
  for (Kind kind : {Kind::None, Kind::Drawing, Kind::Fragment, Kind::Part, Kind::Specification}) {
    driver = std::make_unique<host::Driver>();
    ASSERT_TRUE(Drv().Load());
    if (kind != Kind::None) Drv().NewDocument(TypeOf(kind));
    for (unsigned n = 0; n <= 101; ++n) {
      SCOPED_TRACE(std::string(Name(kind)) + " command " + std::to_string(n));
      Drv().TakeJournal();
      const int before = Drv().ActiveDocumentQueries();
      Dispatch(n);
      const int queries = Drv().ActiveDocumentQueries() - before;
      const auto journal = Drv().TakeJournal();

      Outcome seen = queries == 2 ? Outcome::Entry : Outcome::Nothing;
      int messages = 0, helps = 0;
      for (const auto& e : journal) {
        if (e.Kind() == "message") {
          ++messages;
          if (e.Text("text") == "No drawing or fragment is active." && e.Int("type") == 48 &&
              e.Text("caption") == "Zellib" && e.Int("buttons") == 0 && !e.Int("modal"))
            seen = Outcome::Warning586;
          if (e.Text("text") == "There are no open documents." && e.Int("type") == 64 &&
              e.Text("caption") == "Find and Replace")
            seen = Outcome::Info5399;
        }
        if (e.Kind() == "help" && e.Int("topic") == 0) {
          ++helps;
          seen = Outcome::Help;
        }
      }
      const Outcome expected = Expected(n, kind);
      EXPECT_EQ(std::string(Name(seen)), Name(expected));
      EXPECT_LE(messages, 1);
      EXPECT_EQ(helps, n == 100 ? 1 : 0);
      // The find panel looks at the active document itself before it reports.
      if (expected != Outcome::Entry && n != 24) {
        EXPECT_LE(queries, 1) << "an entry ran";
      }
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
  for (unsigned n : {49u, 23u, 59u, 77u, 41u}) {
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
