/*
 * Makes the document object for each kind and carries the operations that are only recorded or
 * passed on. Toolbar sets, flags and the change and stamp brackets become journal entries, while
 * activation and closing go to the host under the document's number. MakeDocument picks the class,
 * and the base constructor then gives the kinds that have layout sheets their first one. Handlers
 * of drawing-object events live in the 2D document under an owner key, so the event object handed
 * to the library is only a short-lived way to reach them.
 */
#include "host/documents.h"

#include "host/host.h"

namespace host {

namespace {

// The drawing-object event source of one owner of a 2D document. Made afresh for each request;
// all of it lives in the document.
class DrawingObjectEvents : public Object<zvapi::IDrawingObjectEvents> {
 public:
  // The counted pointer keeps the document alive for as long as the library holds this event
  // source.
  DrawingObjectEvents(Document2D& doc, std::wstring owner)
      : m_doc(&doc), m_owner(std::move(owner)) {}
  bool AddBeginDelete(ObjectsFn fn) override {
    return m_doc->beginDelete.Add(m_owner, std::move(fn));
  }
  bool AddBeginProcess(BeginProcessFn fn) override {
    return m_doc->beginProcess.Add(m_owner, std::move(fn));
  }
  bool AddUpdateObject(ObjectsFn fn) override {
    return m_doc->updateObject.Add(m_owner, std::move(fn));
  }
  bool AddBeginDestroyObject(ObjectsFn fn) override {
    return m_doc->beginDestroyObject.Add(m_owner, std::move(fn));
  }
  bool AddBeginPropertyChanged(ObjectsFn fn) override {
    return m_doc->beginPropertyChanged.Add(m_owner, std::move(fn));
  }
  // Works by owner key, so it also reaches handlers added through an earlier event object made for
  // the same owner.
  void RemoveHandlers() override {
    m_doc->beginDelete.Remove(m_owner);
    m_doc->beginProcess.Remove(m_owner);
    m_doc->updateObject.Remove(m_owner);
    m_doc->beginDestroyObject.Remove(m_owner);
    m_doc->beginPropertyChanged.Remove(m_owner);
  }

 private:
  zvapi::SmartPtr<Document2D> m_doc;
  std::wstring m_owner;
};

}  // namespace

Document::Document(Host& host, zvapi::zvDocumentTypeEnum kind, std::wstring name, int reference)
    : m_host(host),
      m_kind(kind),
      m_name(std::move(name)),
      m_reference(reference),
      m_events(new DocumentEvents) {
  m_frame->doc = reference;
  // For the other kinds m_sheets stays null, and Sheets() and GetLayoutSheets() answer null.
  if (kind == zvapi::zvDocumentDrawing || kind == zvapi::zvDocumentSpecification ||
      kind == zvapi::zvDocumentTextual) {
    m_sheets = zvapi::SmartPtr<LayoutSheetsObject>(new LayoutSheetsObject(host.journal, reference));
    m_sheets->Add();
  }
}

bool Document::ActivateToolbarSetOf(const std::wstring& name) {
  m_host.journal.Add(JournalEntry("toolbarset").Set("doc", m_reference).Set("name", name));
  return true;
}

bool Document::ActivateOf() {
  // A closed document is turned down here, before the host hears of it or anything is journalled.
  if (m_closed) return false;
  return m_host.ActivateDocument(m_reference, "library");
}

void Document::FlagsOf(bool first, bool second) {
  // The pair goes in as ready-made JSON: true and false give [true,false].
  m_host.journal.Add(JournalEntry("docparam")
                         .Set("doc", m_reference)
                         .Set("flags", Raw{std::string("[") + (first ? "true" : "false") + "," +
                                           (second ? "true" : "false") + "]"}));
}

bool Document::CloseOf(zvapi::DocumentCloseOptions option) {
  if (m_closed) return false;
  return m_host.CloseDocument(m_reference, int(option));
}

void Document::AttachSpecification(zvapi::zvSlaveActiveEnum state) {
  // An attached object is changed in place, so a pointer the library already got from
  // GetSpecificationDescriptions sees the new state.
  if (m_specification)
    m_specification->state = state;
  else
    m_specification = zvapi::SmartPtr<SpecDescriptionsObject>(new SpecDescriptionsObject(state));
}

Document2D::Document2D(Host& host, zvapi::zvDocumentTypeEnum kind, std::wstring name, int reference)
    : DocumentOf(host, kind, std::move(name), reference), m_selection(new SelectionManager) {
  // A fragment shares this class but gets neither object, so its getters answer null.
  if (kind == zvapi::zvDocumentDrawing) {
    m_techDemand = zvapi::SmartPtr<TechnicalDemandObject>(new TechnicalDemandObject);
    m_specRough = zvapi::SmartPtr<SpecRoughObject>(new SpecRoughObject);
    m_techDemand->applied = {&host.journal, "techreq", reference, "", 0};
    m_specRough->applied = {&host.journal, "specrough", reference, "", 0};
  }
}

// This overload only journals; the count behind OpenChanges() is not touched here.
bool Document2D::BeginChange(bool flag) {
  m_host.journal.Add(JournalEntry("change").Set("doc", m_reference).Set("open", true));
  return true;
}

bool Document2D::EndChange(bool flag) {
  m_host.journal.Add(JournalEntry("change").Set("doc", m_reference).Set("open", false));
  return true;
}

void Document2D::StampBracket(bool value) {
  m_host.journal.Add(JournalEntry("stamp-bracket").Set("doc", m_reference).Set("value", value));
}

zvapi::IDrawingObjectEventsPtr Document2D::GetDrawingObjectEvents(const std::wstring& owner) {
  return zvapi::IDrawingObjectEventsPtr(new DrawingObjectEvents(*this, owner));
}

// Sums over the same five sources that RemoveHandlers clears; a source added to one belongs in the
// other.
size_t Document2D::DrawingEventHandlers(const std::wstring& owner) const {
  return beginDelete.Count(owner) + beginProcess.Count(owner) + updateObject.Count(owner) +
         beginDestroyObject.Count(owner) + beginPropertyChanged.Count(owner);
}

Document3D::Document3D(Host& host, std::wstring name, int reference)
    : DocumentOf(host, zvapi::zvDocumentPart, std::move(name), reference),
      m_selection(new SelectionManager) {}

zvapi::SmartPtr<Document> MakeDocument(Host& host, zvapi::zvDocumentTypeEnum kind,
                                       std::wstring name, int reference) {
  // An assembly, like any other kind without a case, ends up as a TextDocument that keeps its own
  // kind. A part passes no kind on, because Document3D sets it itself.
  switch (kind) {
    case zvapi::zvDocumentDrawing:
    case zvapi::zvDocumentFragment:
      return zvapi::SmartPtr<Document>(new Document2D(host, kind, std::move(name), reference));
    case zvapi::zvDocumentPart:
      return zvapi::SmartPtr<Document>(new Document3D(host, std::move(name), reference));
    case zvapi::zvDocumentSpecification:
      return zvapi::SmartPtr<Document>(new SpecificationDocument(host, std::move(name), reference));
    default:
      return zvapi::SmartPtr<Document>(new TextDocument(host, kind, std::move(name), reference));
  }
}

const char* DocumentKindName(zvapi::zvDocumentTypeEnum kind) {
  switch (kind) {
    case zvapi::zvDocumentDrawing: return "drawing";
    case zvapi::zvDocumentFragment: return "fragment";
    case zvapi::zvDocumentPart: return "model";
    case zvapi::zvDocumentSpecification: return "specification";
    case zvapi::zvDocumentTextual: return "textdoc";
    case zvapi::zvDocumentAssembly: return "assembly";
    default: return "unknown";
  }
}

}  // namespace host
