// The library's one sink on the library manager's command offers: it refuses a command already
// running in the active document and lets registered listeners take a command over while a
// dispatch is in hand there.
#pragma once

#include <memory>
#include <vector>

#include "Events/ABaseEvent.h"

class LibraryMngEventObject {
 public:
  // False: the listener has taken the command over (or refuses it); the host must not run it.
  virtual bool TryExecute(const zvapi::ILibraryPtr& library, int commandId) = 0;

 protected:
  LibraryMngEventObject() = default;
  virtual ~LibraryMngEventObject() = default;
};

class LibraryMngEvent : public ABaseEvent {
 public:
  explicit LibraryMngEvent(const zvapi::IAPIObjectPtr& libraryManager);
  ~LibraryMngEvent() override;
  void Unadvise() override;
  bool Advise();

  bool AddNotify(const LibraryMngEventObject& obj);
  void DelNotify(const LibraryMngEventObject& obj);
  void ClearAllNotify() { m_objs.clear(); }
  bool TryExecute(const zvapi::ILibraryPtr& library, int commandId);

  const std::vector<LibraryMngEventObject*>& Listeners() const { return m_objs; }

 private:
  std::vector<LibraryMngEventObject*> m_objs;
};

extern std::unique_ptr<LibraryMngEvent> libEvent;

// Makes sure the library-wide sink exists and is subscribed; registers obj when given.
void AdviseLibraryMngEvent(LibraryMngEventObject* obj);
void UnAdviseLibraryMngEvent(LibraryMngEventObject& obj);
