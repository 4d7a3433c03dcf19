// Documents of the stand-in host.
#pragma once

#include <string>

#include "host/object.h"
#include "zvapi/documents.h"

namespace host {

class Host;

class Document : public Object<zvapi::IZelvraDocument> {
 public:
  Document(Host& host, zvapi::zvDocumentTypeEnum kind, std::wstring name, int reference);
  zvapi::zvDocumentTypeEnum GetDocumentType() override { return m_kind; }
  std::wstring GetName() override { return m_name; }
  bool ActivateToolbarSet(const std::wstring& name) override;

  // The transfer service's number of this document.
  int Reference() const { return m_reference; }
  bool IsClosed() const { return m_closed; }
  void MarkClosed() { m_closed = true; }

 protected:
  Host& m_host;

 private:
  zvapi::zvDocumentTypeEnum m_kind;
  std::wstring m_name;
  int m_reference;
  bool m_closed = false;
};

const char* DocumentKindName(zvapi::zvDocumentTypeEnum kind);

}  // namespace host
