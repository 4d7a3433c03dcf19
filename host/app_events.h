// The host's event objects: the application's, a document's and the library manager's. Each
// keeps its handlers by owner key in host::EventSource.
#pragma once

#include "host/events.h"
#include "host/object.h"
#include "zvapi/zvapi.h"

namespace host {

// The Add methods move the handler into its source and pass back that source's answer, so whether
// a handler is accepted is decided there and not here.
class ApplicationEvents : public Object<zvapi::IApplicationEvents> {
 public:
  bool AddCreateDocument(const std::wstring& owner, DocumentFn fn) override {
    return created.Add(owner, std::move(fn));
  }
  bool AddOpenDocument(const std::wstring& owner, DocumentFn fn) override {
    return opened.Add(owner, std::move(fn));
  }
  bool AddApplicationDestroy(const std::wstring& owner, ApplicationDestroyFn fn) override {
    return destroying.Add(owner, std::move(fn));
  }
  bool AddKeyUp(const std::wstring& owner, KeyUpFn fn) override {
    return keyUp.Add(owner, std::move(fn));
  }
  // Takes the owner out of all four sources. A handler left behind in one would still be
  // registered after the owner had gone.
  void RemoveHandlers(const std::wstring& owner) override;
  size_t Count(const std::wstring& owner) const;

  EventSource<void(const zvapi::IZelvraDocumentPtr&)> created;
  EventSource<void(const zvapi::IZelvraDocumentPtr&)> opened;
  EventSource<void()> destroying;
  // The first argument is a reference, so a handler can write a value back to the code that raises
  // the event.
  EventSource<bool(int&, int, const zvapi::IPressedKeysPtr&)> keyUp;
};

// One object serves both the document's and its frame's event interface, so one RemoveHandlers
// call also drops the owner's frame-close handlers.
class DocumentEvents : public Object<zvapi::IZelvraDocumentEvents, zvapi::IDocumentFrameEvents> {
 public:
  bool AddFrameClose(const std::wstring& owner, FrameCloseFn fn) override {
    return frameClosing.Add(owner, std::move(fn));
  }
  bool AddCloseDocument(const std::wstring& owner, CloseDocumentFn fn) override {
    return closing.Add(owner, std::move(fn));
  }
  bool AddProcessActivate(const std::wstring& owner, ProcessActivateFn fn) override {
    return processActivated.Add(owner, std::move(fn));
  }
  void RemoveHandlers(const std::wstring& owner) override {
    closing.Remove(owner);
    processActivated.Remove(owner);
    frameClosing.Remove(owner);
  }
  // Sums the same three sources that RemoveHandlers clears; keep the two lists alike, or an owner
  // could seem gone while a handler remains.
  size_t Count(const std::wstring& owner) const {
    return closing.Count(owner) + processActivated.Count(owner) + frameClosing.Count(owner);
  }

  EventSource<void()> closing;
  EventSource<void()> frameClosing;
  EventSource<bool(int)> processActivated;
};

// Command offers and unloads are separate sources under the same owner key, so RemoveHandlers has
// to clear both for the owner to be gone from here.
class LibraryManagerEvents : public Object<zvapi::ILibraryManagerEvents> {
 public:
  bool AddCommandOffer(const std::wstring& owner, CommandOfferFn fn) override {
    return offers.Add(owner, std::move(fn));
  }
  bool AddLibraryUnload(const std::wstring& owner, LibraryUnloadFn fn) override {
    return unloading.Add(owner, std::move(fn));
  }
  void RemoveHandlers(const std::wstring& owner) override {
    offers.Remove(owner);
    unloading.Remove(owner);
  }
  size_t Count(const std::wstring& owner) const {
    return offers.Count(owner) + unloading.Count(owner);
  }

  EventSource<bool(const zvapi::ILibraryPtr&, int)> offers;
  EventSource<bool(const zvapi::ILibraryPtr&)> unloading;
};

// The keys held down with a key event, as the driver gives them.
class PressedKeys : public Object<zvapi::IPressedKeys> {
 public:
  explicit PressedKeys(std::vector<int> keys) : m_keys(std::move(keys)) {}
  // Gives a copy, so a caller that changes the list leaves the keys held here as they were.
  std::vector<int> GetKeys() override { return m_keys; }

 private:
  std::vector<int> m_keys;
};

}  // namespace host
