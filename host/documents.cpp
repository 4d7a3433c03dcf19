#include "host/documents.h"

#include "host/host.h"

namespace host {

Document::Document(Host& host, zvapi::zvDocumentTypeEnum kind, std::wstring name, int reference)
    : m_host(host), m_kind(kind), m_name(std::move(name)), m_reference(reference) {}

bool Document::ActivateToolbarSet(const std::wstring& name) {
  m_host.journal.Add(JournalEntry("toolbarset").Set("doc", m_reference).Set("name", name));
  return true;
}

const char* DocumentKindName(zvapi::zvDocumentTypeEnum kind) {
  switch (kind) {
    case zvapi::zvDocumentDrawing: return "drawing";
    case zvapi::zvDocumentFragment: return "fragment";
    case zvapi::zvDocumentPart: return "model";
    case zvapi::zvDocumentSpecification: return "specification";
    case zvapi::zvDocumentText: return "textdoc";
    default: return "unknown";
  }
}

}  // namespace host
