// The find-and-replace panel over the texts of every open document (command 24).
#pragma once

#include "Events/EventsWorker.h"
#include "zvapi/zvapi.h"

class FindAndReplaceManager : public EventsWorker {
 public:
  FindAndReplaceManager();
  // Closes the panel.
  virtual ~FindAndReplaceManager();
  FindAndReplaceManager(const FindAndReplaceManager&) = delete;
  FindAndReplaceManager& operator=(const FindAndReplaceManager&) = delete;

  // Whether the panel is open.
  bool IsCreated() const;
  // Opens the panel; with no document open it only says so.
  void MakeNewTab();

  void AdviseDoc(const zvapi::IZelvraDocumentPtr& doc) override;
  void CloseDocument(zvapi::IZelvraDocumentPtr doc) override;
  void Destroy() override;
  bool DocProcessActivate(int id) override;
};
