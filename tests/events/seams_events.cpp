/*
 * Supplies the application global and the free functions that event code links against, answering
 * from one shared state. Constructing an InProcessHost publishes the host through zelvraApp and
 * resets that state. A test then sets the current document and the running commands, raises host
 * events, and reads back the texts that were shown.
 */
#include "seams_events.h"

#include <unistd.h>

#include "HostEdge.h"
#include "LibFunctions.h"
#include "zellib.h"

zvapi::IApplication* zelvraApp = nullptr;

namespace seams {

EventsState& Events() {
  static EventsState state;
  return state;
}

InProcessHost::InProcessHost() {
  // The process id keeps test processes running side by side out of each other's folders.
  m_folder = std::filesystem::temp_directory_path() / ("zv-events-" + std::to_string(::getpid()));
  m_host = std::make_unique<host::Host>(host::HostOptions{m_folder, false});
  m_host->AddLibrary({L"APP_ZelLib", m_folder / "libzellib.qmx", L"{identity}",
                      m_folder / "none.txt", L"zellib", L"ZelLibIcons"});
  zelvraApp = m_host.get();
  Events() = EventsState();
}

InProcessHost::~InProcessHost() {
  // Cleared before the host goes, so GetLibrary answers null instead of reaching a destroyed
  // object.
  zelvraApp = nullptr;
  m_host.reset();
  // With an error_code a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(m_folder, ec);
}

}  // namespace seams

zvapi::IProceduresLibraryPtr GetLibrary() {
  if (!zelvraApp) return nullptr;
  return zelvraApp->GetLibraryManager()->GetProceduresLibraries()->GetItem(libName);
}

int32_t GetDocumentReference(zvapi::IAPIObject* document) {
  zvapi::ITransferService* transfer = GetTransferService();
  return transfer ? transfer->GetDocumentReference(document) : 0;
}

int RunCurrentDoc() { return seams::Events().currentDoc; }

bool IsRuningLibCommand(int comm, const zvapi::IZelvraDocumentPtr& doc) {
  return seams::Events().running.count({comm, GetDocumentReference(doc.get())}) > 0;
}

void ShowHostText(const wchar_t* text) noexcept { seams::Events().shown.push_back(text); }

void ShowUnexpectedFailure() noexcept { seams::Events().shown.push_back(L"unexpected"); }
