// Carries the application's events to a worker: documents created and opened, the application
// going away, keys released.
#pragma once

#include "Events/BaseEvent.h"

class ApplicationEvent : public BaseEvent {
 public:
  // Without a document the adapter takes the active one.
  ApplicationEvent(EventsWorker& worker, const zvapi::IZelvraDocumentPtr& doc);
  ~ApplicationEvent() override;
  bool Advise() override;
  void Unadvise() override;
  // The owner unsubscribes and deletes the application adapter itself, so a registry-wide
  // disconnect leaves it subscribed.
  void Disconnect() override {}

  bool CreateDocument(const zvapi::IZelvraDocumentPtr& doc);
  bool OpenDocument(const zvapi::IZelvraDocumentPtr& doc);
  bool ApplicationDestroy();
  bool KeyUp(int& keyCode, int keyFlags, const zvapi::IPressedKeysPtr& presedKeys);
};
