// The driver's commands and events: offers of commands, the application's, documents' and
// drawing objects' events, selections and specification descriptions.
#include "host/driver/driver.h"

namespace host {

namespace {

// A library the manager knows besides the one under test.
class OtherLibraryObject : public Object<zvapi::ILibrary> {
 public:
  // The name differs from the default key of the library under test, so handlers and the journal
  // can tell the two apart.
  std::wstring GetName() override { return L"APP_Other"; }
};

}  // namespace

// The library is looked up by its key at each offer. When the look-up gives null, the offer still
// goes out, with a null library.
bool Driver::OfferCommand(unsigned commandId) {
  zvapi::ILibraryPtr library(m_host->Libraries().Libraries().GetItem(m_options.key).get());
  return OfferCommand(library, commandId);
}

// The handlers run before the entry is added, so whatever they journal stands ahead of the "offer"
// line. The entry is written for refused offers too, with result false, and a null library is
// journalled under an empty name.
bool Driver::OfferCommand(const zvapi::ILibraryPtr& library, unsigned commandId) {
  const bool ok = m_host->Libraries().Events().offers.RaiseAll(library, int(commandId));
  m_host->journal.Add(JournalEntry("offer")
                          .Set("library", library ? library->GetName() : std::wstring())
                          .Set("command", int(commandId))
                          .Set("result", ok));
  return ok;
}

bool Driver::RaiseLibraryUnload(bool other) {
  zvapi::ILibraryPtr library =
      other ? OtherLibrary()
            : zvapi::ILibraryPtr(m_host->Libraries().Libraries().GetItem(m_options.key).get());
  return m_host->Libraries().Events().unloading.RaiseAll(library);
}

void Driver::RaiseFrameClose(int doc) {
  if (Document* d = m_host->FindDocument(doc)) {
    // Holds a reference while the handlers run, so that the document outlives a handler that
    // closes it.
    zvapi::SmartPtr<Document> keep(d);
    keep->Events().frameClosing.Raise();
  }
}

zvapi::ILibraryPtr Driver::OtherLibrary() {
  // Made at the first call and shared by all later ones, so repeated offers and unloads carry the
  // same object.
  static const zvapi::ILibraryPtr other(new OtherLibraryObject);
  return other;
}

void Driver::RaiseDocumentCreated(int doc) {
  if (Document* d = m_host->FindDocument(doc))
    m_host->AppEvents().created.Raise(zvapi::IZelvraDocumentPtr(d->Interface()));
}

void Driver::RaiseDocumentOpened(int doc) {
  if (Document* d = m_host->FindDocument(doc))
    m_host->AppEvents().opened.Raise(zvapi::IZelvraDocumentPtr(d->Interface()));
}

void Driver::RaiseDocumentClosing(int doc) {
  if (Document* d = m_host->FindDocument(doc)) {
    zvapi::SmartPtr<Document> keep(d);
    keep->Events().closing.Raise();
  }
}

bool Driver::RaiseProcessActivated(int doc, int id) {
  Document* d = m_host->FindDocument(doc);
  // An unknown document answers true, just as when no handler refuses; the caller cannot tell the
  // two apart.
  if (!d) return true;
  zvapi::SmartPtr<Document> keep(d);
  return keep->Events().processActivated.RaiseAll(id);
}

void Driver::RaiseApplicationDestroy() { m_host->AppEvents().destroying.Raise(); }

bool Driver::RaiseKeyUp(int keyCode, int keyFlags) {
  // The list of pressed keys holds keyCode alone, so no other key shows there as held.
  const zvapi::IPressedKeysPtr keys(new PressedKeys({keyCode}));
  int code = keyCode;
  return m_host->AppEvents().keyUp.RaiseAll(code, keyFlags, keys);
}

// False has several meanings here: no such 2D document, an unknown event name, or a refusal by a
// handler. The first four events carry an empty object list; "process" carries objType and a null
// object.
bool Driver::RaiseDrawingObjectEvent(int doc, const std::string& event, int objType) {
  Document* d = m_host->FindDocument(doc);
  Document2D* doc2D = d ? d->As2D() : nullptr;
  if (!doc2D) return false;
  zvapi::SmartPtr<Document2D> keep(doc2D);
  const std::vector<zvapi::IDrawingObjectPtr> none;
  if (event == "delete") return keep->beginDelete.RaiseAll(none);
  if (event == "update") return keep->updateObject.RaiseAll(none);
  if (event == "destroy") return keep->beginDestroyObject.RaiseAll(none);
  if (event == "property") return keep->beginPropertyChanged.RaiseAll(none);
  if (event == "process")
    return keep->beginProcess.RaiseAll(zvapi::DrawingObjectTypeEnum(objType),
                                       zvapi::IDrawingObjectPtr());
  return false;
}

bool Driver::SetSelection(int doc, int count) {
  Document* d = m_host->FindDocument(doc);
  if (!d) return false;
  // The user's selection: no fault armed for the programming interface's calls reaches it.
  SelectionManager* selection = nullptr;
  if (Document2D* doc2D = d->As2D())
    selection = &doc2D->Selection();
  else if (auto* doc3D = dynamic_cast<Document3D*>(d))
    selection = &doc3D->Selection();
  if (!selection) return false;
  // Clearing first makes count the whole selection, not an addition: with 3 selected before and
  // count 2, 2 remain. Zero or a negative count skips the loop and leaves nothing selected.
  selection->UnselectAll();
  std::vector<zvapi::IZelvraAPIObjectPtr> objects;
  for (int i = 0; i < count; ++i) objects.emplace_back(new GenericObject);
  selection->Add(objects);
  return true;
}

bool Driver::AttachSpecification(int doc, zvapi::zvSlaveActiveEnum state) {
  Document* d = m_host->FindDocument(doc);
  if (!d) return false;
  d->AttachSpecification(state);
  return true;
}

}  // namespace host
