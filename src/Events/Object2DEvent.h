// Carries the drawing-object events of a 2D document to a worker; subscribes when made.
#pragma once

#include <vector>

#include "Events/BaseEvent.h"

class Object2DEvent : public BaseEvent {
 public:
  Object2DEvent(EventsWorker& worker, const zvapi::IZelvraDocumentPtr& doc);
  ~Object2DEvent() override;
  // False, with nothing subscribed, when the document yields no event source.
  bool Advise() override;
  void Unadvise() override;

  // The handlers installed by Advise call these five; the object arguments are ignored.
  bool BeginDelete(const std::vector<zvapi::IDrawingObjectPtr>& objects);
  bool BeginProcess(zvapi::DrawingObjectTypeEnum drawObjType, const zvapi::IDrawingObjectPtr& obj);
  bool UpdateObject(const std::vector<zvapi::IDrawingObjectPtr>& objects);
  bool BeginDestroyObject(const std::vector<zvapi::IDrawingObjectPtr>& objects);
  bool BeginPropertyChanged(const std::vector<zvapi::IDrawingObjectPtr>& objects);

 private:
  // Null when the document is not a 2D one; Unadvise then does nothing.
  zvapi::IDrawingObjectEventsPtr Source() const;
};
