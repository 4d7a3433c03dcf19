// The sink registry, the host-event adapters with a small worker, and the library-manager sink's
// answers to offers, against the stand-in host in-process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Events/ABaseEvent.h"
#include "Events/ApplicationEvent.h"
#include "Events/DocumentEvent.h"
#include "Events/LibraryMngEvent.h"
#include "Events/Object2DEvent.h"
#include "LibFunctions.h"
#include "seams_events.h"

namespace {

// A host object with two interfaces whose pointers differ.
class TwoFaced : public host::Object<zvapi::IZelvraAPIObject, zvapi::ILibrary> {
 public:
  std::wstring GetName() override { return L"two-faced"; }
};

// A sink bound to a document's events: it listens to process activation and may end itself
// from its own handler.
class TestSink : public ABaseEvent {
 public:
  // Constructing a sink is enough to register it, which is why the tests use a bare new and often
  // drop the pointer. Ending the sink through the registry deletes it.
  TestSink(const zvapi::IAPIObjectPtr& container, std::vector<std::string>& log, std::string name)
      : ABaseEvent(container, nullptr, -1, nullptr), m_log(log), m_name(std::move(name)) {}
  // Writes to the log through a reference, so the log has to outlive the sink.
  ~TestSink() override { m_log.push_back("delete " + m_name); }
  void Unadvise() override {
    m_log.push_back("unadvise " + m_name);
    if (m_events) m_events->RemoveHandlers(libName);
  }
  void Listen(const zvapi::IZelvraDocumentEventsPtr& events, bool endItself) {
    m_events = events;
    // The lambda captures this, so the handler must be gone from the host before the sink is.
    // Unadvise sees to that by removing the handlers registered under libName.
    events->AddProcessActivate(libName, [this, endItself](int) {
      m_log.push_back("handler " + m_name);
      // Ending by container deletes this very sink, so nothing after the call may touch a member.
      // That is why the log entry is written first and a constant is returned.
      if (endItself) ABaseEvent::TerminateEvents(m_container);
      return true;
    });
  }

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
  zvapi::IZelvraDocumentEventsPtr m_events;
};

class SinkRegistryTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so sinks left over from a test can still
  // unsubscribe from the host and write to the log.
  void TearDown() override { ABaseEvent::TerminateEvents(); }
  seams::InProcessHost host;
  std::vector<std::string> log;
};

TEST_F(SinkRegistryTest, EndsTheSinkThroughAnotherInterfaceOfItsContainer) {
  zvapi::SmartPtr<TwoFaced> object(new TwoFaced);
  zvapi::ILibraryPtr asLibrary(object.get());
  zvapi::IZelvraAPIObjectPtr asGeneric(object.get());
  // Guards the premise of the test: if both interfaces shared one address, a plain pointer
  // comparison would find the sink too and the test would prove nothing.
  ASSERT_NE(static_cast<void*>(asLibrary.get()), static_cast<void*>(asGeneric.get()));
  new TestSink(zvapi::IAPIObjectPtr(asLibrary.get()), log, "a");
  ABaseEvent::TerminateEvents(zvapi::IAPIObjectPtr(asGeneric.get()));
  EXPECT_EQ(log, (std::vector<std::string>{"unadvise a", "delete a"}));
  EXPECT_TRUE(ABaseEvent::Registered().empty());
}

TEST_F(SinkRegistryTest, FirstMatchOnlyAndOrderKept) {
  zvapi::IAPIObjectPtr shared(new host::GenericObject), other(new host::GenericObject);
  auto* a = new TestSink(shared, log, "a");
  auto* b = new TestSink(other, log, "b");
  auto* c = new TestSink(shared, log, "c");
  auto* none = new TestSink(nullptr, log, "none");
  // A null container ends nothing, not even the sink that was made with a null container. An
  // object no sink is bound to ends nothing either.
  ABaseEvent::TerminateEvents(nullptr);
  ABaseEvent::TerminateEvents(zvapi::IAPIObjectPtr(new host::GenericObject));
  EXPECT_TRUE(log.empty());
  // Sinks a and c share a container, yet one call ends one sink: a goes first, and c needs the
  // second call. The others keep their order.
  ABaseEvent::TerminateEvents(shared);
  EXPECT_EQ(ABaseEvent::Registered(), (std::vector<ABaseEvent*>{b, c, none}));
  ABaseEvent::TerminateEvents(shared);
  EXPECT_EQ(ABaseEvent::Registered(), (std::vector<ABaseEvent*>{b, none}));
  EXPECT_EQ(log, (std::vector<std::string>{"unadvise a", "delete a", "unadvise c", "delete c"}));
  (void)a;
  log.clear();
  // Without an argument the call ends the remaining sinks in list order, including the one without
  // a container.
  ABaseEvent::TerminateEvents();
  EXPECT_EQ(log,
            (std::vector<std::string>{"unadvise b", "delete b", "unadvise none", "delete none"}));
  EXPECT_TRUE(ABaseEvent::Registered().empty());
}

TEST_F(SinkRegistryTest, DisconnectedSinkIsNotFoundByItsContainer) {
  zvapi::IAPIObjectPtr container(new host::GenericObject);
  auto* sink = new TestSink(container, log, "a");
  // Disconnecting breaks the link to the container but leaves the sink registered, so it still has
  // to be ended by the call without arguments in TearDown.
  sink->Disconnect();
  ABaseEvent::TerminateEvents(container);
  EXPECT_EQ(ABaseEvent::Registered(), (std::vector<ABaseEvent*>{sink}));
}

TEST_F(SinkRegistryTest, SinkEndsItselfInsideItsOwnHandler) {
  host::Host& h = *host;
  host::Document* doc = h.NewDocument(zvapi::zvDocumentDrawing, L"");
  zvapi::IAPIObjectPtr container(new host::GenericObject);
  auto* sink = new TestSink(container, log, "a");
  sink->Listen(doc->Interface()->GetDocumentEvents(), true);
  // The handler deletes its sink while the host is still raising the event. The raise must finish
  // and hand back the handler's true.
  EXPECT_TRUE(doc->Events().processActivated.RaiseAll(1));
  EXPECT_EQ(log, (std::vector<std::string>{"handler a", "unadvise a", "delete a"}));
  EXPECT_EQ(doc->Events().Count(libName), 0u);
  EXPECT_TRUE(ABaseEvent::Registered().empty());
  // With no handler left, raising the event answers true.
  EXPECT_TRUE(doc->Events().processActivated.RaiseAll(1));
}

// Records what the adapters ask of it.
class TestWorker : public EventsWorker {
 public:
  void Stop() override {
    calls.push_back("stop");
    Throw();
  }
  void AdviseDoc(const zvapi::IZelvraDocumentPtr& doc) override {
    calls.push_back("advise " + std::to_string(Ref(doc)));
    Throw();
  }
  // The document is taken by value, so this copy holds a reference of its own when the adapter
  // lets go of its document during the call below.
  void CloseDocument(zvapi::IZelvraDocumentPtr doc) override {
    calls.push_back("close " + std::to_string(Ref(doc)));
    // Kind 0 stands for any kind, so this disconnects the worker's adapters on this document,
    // among them the one whose handler is running.
    if (disconnectOnClose) BaseEvent::TerminateEvents(this, 0, doc);
    // The document must still be usable here.
    if (doc) calls.push_back("name " + std::to_string(doc->GetName().size()));
  }
  void Destroy() override { calls.push_back("destroy"); }
  // The call is logged before it may throw, so a test can tell a handler that threw from one that
  // was never reached.
  bool DocProcessActivate(int id) override {
    calls.push_back("activate " + std::to_string(id));
    Throw();
    return answer;
  }
  // 1: every call throws a wide text, as the host does; 2: something else.
  void Throw() const {
    // The thrown value is a pointer to wide characters, which a handler can show as text. The int
    // below matches no such catch and has to end up in the general one.
    if (throws == 1) throw L"thrown";
    if (throws == 2) throw 7;
  }
  int throws = 0;
  static int Ref(const zvapi::IZelvraDocumentPtr& doc) {
    return GetTransferService()->GetDocumentReference(doc.get());
  }
  std::vector<std::string> calls;
  bool answer = true;
  bool disconnectOnClose = false;
};

class AdapterTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Unadvises directly because disconnecting an application adapter does nothing, which would
    // leave its handlers in the host. Unadvise must not change m_eventList while this loop walks
    // it.
    for (BaseEvent* adapter : BaseEvent::m_eventList) adapter->Unadvise();
    BaseEvent::TerminateEvents();
  }
  // In a fresh host the first document made here gets reference 1, which the tests pass to
  // FindDocument, and the newest one becomes the active document.
  zvapi::IZelvraDocumentPtr Doc(zvapi::zvDocumentTypeEnum kind) {
    return zvapi::IZelvraDocumentPtr(host->NewDocument(kind, L"")->Interface());
  }
  seams::InProcessHost host;
  TestWorker worker;
};

TEST_F(AdapterTest, ApplicationEventsReachTheWorker) {
  auto* app = new ApplicationEvent(worker, nullptr);
  // No document is open yet, so there is no active one to take.
  EXPECT_EQ(app->GetDocument(), nullptr);
  ASSERT_TRUE(app->Advise());
  EXPECT_EQ(host->AppEvents().Count(libName), 4u);
  const zvapi::IZelvraDocumentPtr doc = Doc(zvapi::zvDocumentDrawing);  // raises "created"
  host->AppEvents().opened.Raise(doc);
  // Code 13 passes without a call to the worker, while 27 makes it stop. Both answer true, so the
  // adapter does not hold the key back from the host.
  int code = 13;
  EXPECT_TRUE(host->AppEvents().keyUp.RaiseAll(code, 0, zvapi::IPressedKeysPtr()));
  code = 27;
  EXPECT_TRUE(host->AppEvents().keyUp.RaiseAll(code, 0, zvapi::IPressedKeysPtr()));
  EXPECT_EQ(worker.calls, (std::vector<std::string>{"advise 1", "advise 1", "stop"}));
  // With a document open, an adapter made without one takes the active document.
  auto* second = new ApplicationEvent(worker, nullptr);
  EXPECT_TRUE(zvapi::IsSameObject(second->GetDocument(), doc));
}

TEST_F(AdapterTest, DocumentAdapterHandsOverTheWorkersAnswerAndSurvivesItsOwnDisconnect) {
  const zvapi::IZelvraDocumentPtr drawing = Doc(zvapi::zvDocumentDrawing);
  host::Document* d = host->FindDocument(1);
  auto* adapter = new DocumentEvent(worker, drawing);
  ASSERT_TRUE(adapter->Advise());
  for (bool answer : {true, false}) {
    worker.answer = answer;
    EXPECT_EQ(d->Events().processActivated.RaiseAll(10093), answer);
  }
  // Closing now makes the worker disconnect the adapter from inside the adapter's own handler.
  // "close 1" is logged before that and "name 10" after it, which shows the document outlasting
  // the disconnect.
  worker.disconnectOnClose = true;
  EXPECT_TRUE(host->CloseDocument(1));
  EXPECT_EQ(worker.calls,
            (std::vector<std::string>{"activate 10093", "activate 10093", "close 1", "name 10"}));
  // A disconnected adapter still exists and can be asked: its kind reads 0, its document is null
  // and its handlers are gone.
  EXPECT_EQ(adapter->GetType(), 0);
  EXPECT_EQ(adapter->GetDocument(), nullptr);
  EXPECT_EQ(d->Events().Count(libName), 0u);
  EXPECT_EQ(BaseEvent::FindEvents(&worker, 2, drawing), nullptr);
}

TEST_F(AdapterTest, DrawingObjectAdapterSubscribesOnlyIn2DDocuments) {
  const zvapi::IZelvraDocumentPtr drawing = Doc(zvapi::zvDocumentDrawing);
  const zvapi::IZelvraDocumentPtr part = Doc(zvapi::zvDocumentPart);
  // This adapter subscribes on construction, so no Advise call follows as it does for the other
  // two kinds.
  auto* onDrawing = new Object2DEvent(worker, drawing);
  new Object2DEvent(worker, part);
  new Object2DEvent(worker, nullptr);
  host::Document2D* d = host->FindDocument(1)->As2D();
  // The five handlers belong to onDrawing alone; the adapters for the part and for no document
  // must add none here.
  EXPECT_EQ(d->DrawingEventHandlers(libName), 5u);
  worker.answer = false;  // the drawing-object adapter always answers true
  const std::vector<zvapi::IDrawingObjectPtr> none;
  EXPECT_TRUE(d->beginDelete.RaiseAll(none));
  EXPECT_TRUE(d->beginProcess.RaiseAll(zvapi::zvDrText, zvapi::IDrawingObjectPtr()));
  EXPECT_TRUE(d->updateObject.RaiseAll(none));
  EXPECT_TRUE(d->beginDestroyObject.RaiseAll(none));
  EXPECT_TRUE(d->beginPropertyChanged.RaiseAll(none));
  // All five events reach DocProcessActivate. The start of a process passes its own id, so
  // zvDrText arrives as 4, and the other four pass 0.
  EXPECT_EQ(worker.calls, (std::vector<std::string>{"activate 0", "activate 4", "activate 0",
                                                    "activate 0", "activate 0"}));
  onDrawing->Disconnect();
  EXPECT_EQ(d->DrawingEventHandlers(libName), 0u);
}

// Whatever a handler throws stays in the library: it is shown and the event answers false.
TEST_F(AdapterTest, AThrowInAHandlerIsShownAndAnswersFalse) {
  const zvapi::IZelvraDocumentPtr drawing = Doc(zvapi::zvDocumentDrawing);
  (new ApplicationEvent(worker, nullptr))->Advise();
  (new DocumentEvent(worker, drawing))->Advise();
  new Object2DEvent(worker, drawing);
  host::Document* d = host->FindDocument(1);
  host::Document2D* d2 = d->As2D();
  const std::vector<zvapi::IDrawingObjectPtr> none;
  for (int throws : {1, 2}) {
    SCOPED_TRACE(throws);
    worker.throws = throws;
    // Cleared in each round, so the count below covers one kind of throw only.
    seams::Events().shown.clear();
    int code = 27;
    const bool answers[] = {
        host->AppEvents().keyUp.RaiseAll(code, 0, zvapi::IPressedKeysPtr()),
        d->Events().processActivated.RaiseAll(10093),
        d2->beginDelete.RaiseAll(none),
        d2->beginProcess.RaiseAll(zvapi::zvDrText, zvapi::IDrawingObjectPtr()),
        d2->updateObject.RaiseAll(none),
        d2->beginDestroyObject.RaiseAll(none),
        d2->beginPropertyChanged.RaiseAll(none),
    };
    for (bool answer : answers) EXPECT_FALSE(answer);
    // This event has no answer to check, so its throw shows up only in the list of texts: seven
    // answered events plus this one make eight.
    host->AppEvents().opened.Raise(drawing);
    const std::wstring text = throws == 1 ? L"thrown" : L"unexpected";
    EXPECT_EQ(seams::Events().shown, std::vector<std::wstring>(8, text));
  }
}

TEST_F(AdapterTest, FindAndTerminateReadANullDocumentDifferently) {
  const zvapi::IZelvraDocumentPtr a = Doc(zvapi::zvDocumentDrawing);
  const zvapi::IZelvraDocumentPtr b = Doc(zvapi::zvDocumentFragment);
  TestWorker other;
  // Kinds as the checks below read them: 1 is an application adapter, 2 a document adapter, 4 a
  // drawing-object adapter, and 0 in a search means any.
  auto* app = new ApplicationEvent(worker, nullptr);  // takes the active document b
  app->Advise();
  auto* docA = new DocumentEvent(worker, a);
  docA->Advise();
  auto* docB = new DocumentEvent(worker, b);
  docB->Advise();
  auto* objA = new Object2DEvent(worker, a);
  auto* otherA = new DocumentEvent(other, a);
  otherA->Advise();

  // The search takes a null document literally: docA and docB both hold a document, so neither
  // matches.
  EXPECT_EQ(BaseEvent::FindEvents(&worker, 2, nullptr), nullptr);
  EXPECT_EQ(BaseEvent::FindEvents(&worker, 2, a), docA);
  // A null worker matches any worker, and docA precedes otherA in the list.
  EXPECT_EQ(BaseEvent::FindEvents(nullptr, 2, a), docA);
  EXPECT_EQ(BaseEvent::FindEvents(&other, 0, a), otherA);
  EXPECT_EQ(BaseEvent::FindEvents(&worker, 4, b), nullptr);

  // A null document means every document here.
  BaseEvent::TerminateEvents(&worker, 2, nullptr);
  EXPECT_EQ(docA->GetType(), 0);
  EXPECT_EQ(docB->GetType(), 0);
  // Spared because it serves another worker, whereas objA below is spared because it is of another
  // kind.
  EXPECT_EQ(otherA->GetType(), 2);
  EXPECT_EQ(objA->GetType(), 4);

  BaseEvent::TerminateEvents(worker);
  EXPECT_EQ(objA->GetType(), 0);
  EXPECT_EQ(app->GetType(), 1);  // its disconnect does nothing
  EXPECT_EQ(host->AppEvents().Count(libName), 4u);
  // A disconnected adapter is found only by a search for any kind without a document.
  EXPECT_EQ(BaseEvent::FindEvents(&worker, 0, nullptr), docA);
}

TEST_F(AdapterTest, ApplicationDestroyEndsEverythingOnce) {
  const zvapi::IZelvraDocumentPtr a = Doc(zvapi::zvDocumentDrawing);
  auto* app = new ApplicationEvent(worker, nullptr);
  app->Advise();
  (new DocumentEvent(worker, a))->Advise();
  new Object2DEvent(worker, a);
  ASSERT_EQ(BaseEvent::m_eventList.size(), 3u);
  // Only the event is raised; the host stays alive, so its handler counts can still be read below.
  // The worker hears "destroy" once, although three adapters serve it.
  host->AppEvents().destroying.Raise();
  EXPECT_EQ(worker.calls, (std::vector<std::string>{"destroy"}));
  EXPECT_TRUE(BaseEvent::m_eventList.empty());
  EXPECT_EQ(host->AppEvents().Count(libName), 0u);
  EXPECT_EQ(host->FindDocument(1)->Events().Count(libName), 0u);
  EXPECT_EQ(host->FindDocument(1)->As2D()->DrawingEventHandlers(libName), 0u);
}

// A listener that records its turn and answers as told; it may unregister another one.
class Listener : public LibraryMngEventObject {
 public:
  Listener(std::vector<std::string>& log, std::string name, bool answer)
      : m_log(log), m_name(std::move(name)), m_answer(answer) {}
  ~Listener() override = default;
  // Logs first, then removes, then throws, so a listener that throws is still recorded as asked.
  bool TryExecute(const zvapi::ILibraryPtr& library, int commandId) override {
    m_log.push_back(m_name + " " + std::to_string(commandId));
    if (removes) UnAdviseLibraryMngEvent(*removes);
    if (throws) throw L"thrown";
    return m_answer;
  }
  Listener* removes = nullptr;
  bool throws = false;

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
  bool m_answer;
};

class LibraryOfferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host->NewDocument(zvapi::zvDocumentDrawing, L"");
    // A null listener creates the sink without adding anyone to its list, so each test starts with
    // no listeners.
    AdviseLibraryMngEvent(nullptr);
    ASSERT_TRUE(libEvent);
  }
  // The sink is subscribed to the library manager's events, so it has to go before the host member
  // is destroyed.
  void TearDown() override { libEvent.reset(); }
  // Raises the offer through the host's own event, so the test sees the answer the host would get.
  bool Offer(int command) { return host->Libraries().Events().offers.RaiseAll(Own(), command); }
  zvapi::ILibraryPtr Own() {
    return zvapi::ILibraryPtr(host->Libraries().Libraries().GetItem(libName).get());
  }
  seams::InProcessHost host;
  std::vector<std::string> log;
};

TEST_F(LibraryOfferTest, ListenersAreAskedInOrderOnlyDuringADispatchInTheActiveDocument) {
  Listener first(log, "first", true), second(log, "second", false), third(log, "third", true);
  AdviseLibraryMngEvent(&first);
  AdviseLibraryMngEvent(&second);
  // Advising the same listener twice has no effect: the list stays at three and first keeps its
  // place.
  AdviseLibraryMngEvent(&first);
  AdviseLibraryMngEvent(&third);
  EXPECT_EQ(libEvent->Listeners().size(), 3u);
  // Listeners share the sink's single subscription, however many there are.
  EXPECT_EQ(host->Libraries().Events().Count(libName), 1u);

  EXPECT_TRUE(Offer(50));  // no dispatch recorded
  EXPECT_TRUE(log.empty());

  // Matches the reference of the document made in SetUp, so an offer now counts as made during a
  // dispatch in the active document.
  seams::Events().currentDoc = 1;
  // One refusal decides the answer but does not cut the pass short: third is asked even though
  // second has said false.
  EXPECT_FALSE(Offer(50));
  EXPECT_EQ(log, (std::vector<std::string>{"first 50", "second 50", "third 50"}));

  log.clear();
  UnAdviseLibraryMngEvent(second);
  EXPECT_TRUE(Offer(51));
  EXPECT_EQ(log, (std::vector<std::string>{"first 51", "third 51"}));

  // Another library's command, or none, reaches nobody.
  log.clear();
  // A library object other than this one, so the same command number 50 must not be taken for
  // ours.
  const zvapi::ILibraryPtr other(new TwoFaced);
  EXPECT_TRUE(host->Libraries().Events().offers.RaiseAll(other, 50));
  EXPECT_TRUE(host->Libraries().Events().offers.RaiseAll(zvapi::ILibraryPtr(), 50));
  EXPECT_TRUE(log.empty());
}

TEST_F(LibraryOfferTest, RunningCommandIsRefusedWithoutAskingAnyone) {
  Listener listener(log, "hole", true);
  AdviseLibraryMngEvent(&listener);
  seams::Events().currentDoc = 1;
  // Marks command 50 as running in document 1. The pair has to match in both parts, which is why
  // 51 is still offered to the listener below.
  seams::Events().running = {{50, 1}};
  host->journal.Clear();
  EXPECT_FALSE(Offer(50));
  EXPECT_TRUE(log.empty());
  // Refusing a running command also leaves one "endprocess" entry with mode 0. The journal was
  // cleared just before the offer, so the entry can only come from it.
  const auto ends = host->journal.OfKind("endprocess");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].Int("mode"), 0);
  EXPECT_TRUE(Offer(51));
  EXPECT_EQ(log, (std::vector<std::string>{"hole 51"}));
}

TEST_F(LibraryOfferTest, ListenerRemovedDuringThePassIsNotAsked) {
  Listener first(log, "first", true), second(log, "second", true), third(log, "third", true);
  // The list shrinks while the pass stands at first. The pass must neither call second, which is
  // already unregistered, nor skip third because the positions moved.
  first.removes = &second;
  for (Listener* l : {&first, &second, &third}) AdviseLibraryMngEvent(l);
  seams::Events().currentDoc = 1;
  EXPECT_TRUE(Offer(49));
  EXPECT_EQ(log, (std::vector<std::string>{"first 49", "third 49"}));
}

TEST_F(LibraryOfferTest, AThrowingListenerRefusesTheOfferWithoutReachingTheHost) {
  Listener first(log, "first", true), second(log, "second", true);
  first.throws = true;
  AdviseLibraryMngEvent(&first);
  AdviseLibraryMngEvent(&second);
  seams::Events().currentDoc = 1;
  seams::Events().shown.clear();
  // Unlike a plain false, a throw ends the pass: second is not asked, the offer is refused and the
  // text is shown.
  EXPECT_FALSE(Offer(50));
  EXPECT_EQ(log, (std::vector<std::string>{"first 50"}));
  EXPECT_EQ(seams::Events().shown, (std::vector<std::wstring>{L"thrown"}));
  // The sink stays in place for the next offer.
  first.throws = false;
  EXPECT_TRUE(Offer(51));
}

TEST_F(LibraryOfferTest, DroppingTheSinkUnsubscribesIt) {
  // Resetting the pointer both unsubscribes the sink from the host and takes it off the ABaseEvent
  // list. TearDown resets it again, which does nothing on an empty pointer.
  libEvent.reset();
  EXPECT_EQ(host->Libraries().Events().Count(libName), 0u);
  EXPECT_TRUE(ABaseEvent::Registered().empty());
}

}  // namespace
