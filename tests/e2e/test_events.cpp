// The library-manager sink seen through the host's command offers, and the teardown at unload.
#include "fixture.h"

namespace {

// Drives the library through the driver and checks its sink from outside, by counting the handlers
// registered under the library's name and by reading the host's journal. RunCommand goes the whole
// way, with an offer before the dispatch, while Dispatch goes straight to the registrar. AtEntry
// plants a hook that makes offers while a command is still being dispatched. The sink appears at
// the first dispatch, so tests about refusals run some command before they offer one.
class OfferTest : public HostTest {
 protected:
  size_t LibraryHandlers() { return Host().Libraries().Events().Count(L"APP_ZelLib"); }
  void Dispatch(unsigned n) { Host().registrar().runCommand(n, zvapi::zvRunCommandMenu); }
  // Runs fn when the dispatched command's entry takes the active document.
  void AtEntry(std::function<void()> fn) {
    // The first query passes and the second runs fn, once only, since the count then moves past 2.
    // Queries that fn itself causes return early through m_inHook and are not counted. fn may hold
    // references to the test's locals, so the tests clear the hook after the dispatch.
    m_queries = 0;
    Host().onActiveDocumentQuery = [this, fn] {
      if (m_inHook || ++m_queries != 2) return;
      m_inHook = true;
      fn();
      m_inHook = false;
    };
  }
  int m_queries = 0;
  bool m_inHook = false;
};

TEST_F(OfferTest, SinkIsMadeAtTheFirstDispatchAndOnlyOnce) {
  ASSERT_TRUE(Drv().Load());
  EXPECT_EQ(LibraryHandlers(), 0u);
  Drv().RunCommand(26);
  EXPECT_EQ(LibraryHandlers(), 1u);
  for (unsigned n : {26u, 49u, 100u}) Drv().RunCommand(n);
  EXPECT_EQ(LibraryHandlers(), 1u);
}

TEST_F(OfferTest, RunCommandOffersFirstThenDispatches) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  ASSERT_TRUE(Drv().Load());
  Drv().RunCommand(100);  // makes the sink
  // Drops the entries of the first run, so the count of two below covers the second run alone.
  Drv().TakeJournal();
  Drv().RunCommand(100);
  auto journal = Drv().TakeJournal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].Kind(), "offer");
  EXPECT_EQ(journal[0].Int("command"), 100);
  EXPECT_TRUE(journal[0].Int("result"));
  EXPECT_EQ(journal[1].Kind(), "help");
}

TEST_F(OfferTest, OffersOutsideADispatchAreLetThrough) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  ASSERT_TRUE(Drv().Load());
  // Without a sink nothing could refuse, and the offers below would pass for the wrong reason.
  Drv().RunCommand(26);
  struct Case {
    const char* name;
    zvapi::ILibraryPtr library;
  } cases[] = {{"this library",
                zvapi::ILibraryPtr(Host().Libraries().Libraries().GetItem(L"APP_ZelLib").get())},
               {"another library", Drv().OtherLibrary()},
               {"no library", nullptr}};
  for (const Case& c : cases)
    for (unsigned n : {0u, 24u, 49u, 50u, 77u, 101u}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(n));
      EXPECT_TRUE(Drv().OfferCommand(c.library, n));
    }
  EXPECT_TRUE(Drv().JournalOf("endprocess").empty());
}

TEST_F(OfferTest, CommandBeingDispatchedIsRefusedWhenOfferedAgainInItsDocument) {
  const int drawing = Drv().NewDocument(zvapi::zvDocumentDrawing);
  ASSERT_TRUE(Drv().Load());
  Drv().RunCommand(26);
  std::vector<bool> answers;
  AtEntry([&] {
    answers.push_back(Drv().OfferCommand(56));                        // the one in hand
    answers.push_back(Drv().OfferCommand(51));                        // another one
    answers.push_back(Drv().OfferCommand(Drv().OtherLibrary(), 56));  // another library's 56
  });
  Dispatch(56);
  Host().onActiveDocumentQuery = nullptr;
  // Three answers also prove that the hook ran exactly once.
  EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
  const auto ends = Drv().JournalOf("endprocess");
  // Three offers but one ended process: only the refused one ends it.
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].Int("mode"), 0);
  EXPECT_EQ(ends[0].Int("doc"), drawing);
  // Once the dispatch is over the same offer goes through.
  EXPECT_TRUE(Drv().OfferCommand(56));
}

TEST_F(OfferTest, CommandInHandInAnotherDocumentIsNotRefused) {
  const int first = Drv().NewDocument(zvapi::zvDocumentDrawing);
  const int second = Drv().NewDocument(zvapi::zvDocumentDrawing);
  ASSERT_TRUE(Drv().Load());
  Drv().RunCommand(26);
  // Starts false so that a hook that never runs fails the test.
  bool answer = false;
  AtEntry([&] {
    Drv().Activate(first);
    answer = Drv().OfferCommand(50);
    // Puts back the document the dispatch began in before the command carries on.
    Drv().Activate(second);
  });
  Dispatch(50);
  Host().onActiveDocumentQuery = nullptr;
  EXPECT_TRUE(answer);
}

TEST_F(OfferTest, UnloadLeavesNoHandlerOfTheLibraryInTheHost) {
  const int drawing = Drv().NewDocument(zvapi::zvDocumentDrawing);
  ASSERT_TRUE(Drv().Load());
  Drv().RunCommand(24);
  Drv().RunCommand(49);
  // Makes the zero after the unload mean removal, not a sink that never existed.
  ASSERT_EQ(LibraryHandlers(), 1u);
  Drv().Unload();
  EXPECT_EQ(LibraryHandlers(), 0u);
  EXPECT_EQ(Host().AppEvents().Count(L"APP_ZelLib"), 0u);
  // Raising every event now must not reach unmapped code.
  EXPECT_TRUE(Drv().OfferCommand(49));
  Drv().RaiseDocumentCreated(drawing);
  EXPECT_TRUE(Drv().RaiseKeyUp(27));
  EXPECT_TRUE(Drv().RaiseProcessActivated(drawing, 5));
  EXPECT_TRUE(Drv().RaiseDrawingObjectEvent(drawing, "update"));
  Drv().RaiseApplicationDestroy();
  // Loading again makes a fresh sink.
  ASSERT_TRUE(Drv().Load());
  Drv().RunCommand(26);
  EXPECT_EQ(LibraryHandlers(), 1u);
}

}  // namespace
