// Carries a document's events to a worker: the document closing, a process activated in it.
#pragma once

#include "Events/BaseEvent.h"

class DocumentEvent : public BaseEvent {
 public:
  DocumentEvent(EventsWorker& worker, const zvapi::IZelvraDocumentPtr& doc);
  ~DocumentEvent() override;
  bool Advise() override;
  void Unadvise() override;

  void CloseDocument();
  bool ProcessActivate(int id);
};
