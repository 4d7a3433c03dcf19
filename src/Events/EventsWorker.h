// The receiver of the host-event adapters: a long-lived tool that follows documents and the
// application. Never deleted through this interface.
#pragma once

#include "zvapi/zvapi.h"

class EventsWorker {
 public:
  // The Esc key was released in the application.
  virtual void Stop() {}
  // A document was created or opened.
  virtual void AdviseDoc(const zvapi::IZelvraDocumentPtr& doc) = 0;
  virtual void CloseDocument(zvapi::IZelvraDocumentPtr doc) = 0;
  // The application is going away; the worker may delete itself here.
  virtual void Destroy() = 0;
  // A process was activated in a document (the host's id), or a drawing object event arrived
  // (0, or the object's type).
  virtual bool DocProcessActivate(int id) = 0;

 protected:
  ~EventsWorker() = default;
};
