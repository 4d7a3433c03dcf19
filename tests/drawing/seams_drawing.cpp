/*
 * Gives the drawing tests the globals and functions that zellib.h declares, with fixed answers for
 * the running-command queries, and builds the one host session they share. The first call of
 * TheHost creates the session, which registers the library with the host, publishes the host
 * through zelvraApp and loads the resource names. NewDrawing and NewPart add a document to that
 * host and make it active. Host settings outlive a single test, so a test that changes one has to
 * put it back.
 */
#include "seams_drawing.h"

#include <unistd.h>

#include "zellib.h"
#include "zellib_res.h"

zvapi::IApplication* zelvraApp = nullptr;
int32_t currentCommandId = 0;
int32_t currentCommandDocument = 0;
std::map<int32_t, int32_t> runingCommands;
FindAndReplaceManager* replaceManager = nullptr;

int32_t GetDocumentReference(zvapi::IAPIObject* document) {
  zvapi::ITransferService* transfer = GetTransferService();
  return transfer ? transfer->GetDocumentReference(document) : 0;
}
int RunCurrentDoc() { return 0; }
bool OldHoleCommand(int command) { return command >= 1 && command <= 11; }
bool IsRuningLibCommand(int, const zvapi::IZelvraDocumentPtr&) { return false; }
void OnRunNoModalCommand(const zvapi::IZelvraDocumentPtr&, int) {}
void OnStopNoModalCommand(const zvapi::IZelvraDocumentPtr&) {}
bool AnySelectedObjs() { return false; }

namespace seams {

namespace {
struct Session {
  Session() {
    // The process id keeps the folders of test programs running side by side apart.
    folder = std::filesystem::temp_directory_path() / ("zv-drawing-" + std::to_string(::getpid()));
    host = std::make_unique<host::Host>(host::HostOptions{folder, false});
    host->AddLibrary({L"APP_ZelLib", folder / "libzellib.qmx", L"{drawing-tests}", ZV_RESOURCES,
                      L"zellib", L"ZelLibIcons"});
    zelvraApp = host.get();
    LoadResources(*host);
  }
  // The body runs before the members are destroyed, so zelvraApp is already null while the host is
  // torn down.
  ~Session() {
    zelvraApp = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  std::unique_ptr<host::Host> host;
};
// Built on first use, so zelvraApp stays null until something has called TheHost.
Session& TheSession() {
  static Session session;
  return session;
}
}  // namespace

host::Host& TheHost() { return *TheSession().host; }

host::Document2D& NewDrawing() {
  host::Host& h = TheHost();
  host::Document* doc = h.NewDocument(zvapi::zvDocumentDrawing, L"");
  h.ActivateDocument(doc->Reference());
  // Drops the entries made by creating and activating the document, leaving a test to read what
  // its own calls add.
  h.journal.TakeNew();
  return *doc->As2D();
}

host::Document3D& NewPart() {
  host::Host& h = TheHost();
  host::Document* doc = h.NewDocument(zvapi::zvDocumentPart, L"");
  h.ActivateDocument(doc->Reference());
  h.journal.TakeNew();
  return dynamic_cast<host::Document3D&>(*doc);
}

void NoActiveDocument() {
  // Loops because another document may be active after one is closed.
  host::Host& h = TheHost();
  while (host::Document* doc = h.ActiveDocument()) h.CloseDocument(doc->Reference());
}

TestCommand::TestCommand() {
  // Each later step is tried only if the one before gave an object, so without a host the command
  // simply has no controls.
  if (!zelvraApp) return;
  m_procParam = zelvraApp->CreateProcessParam();
  m_propTabs = m_procParam ? m_procParam->GetPropertyTabs() : nullptr;
  if (zvapi::IPropertyTabPtr tab = m_propTabs ? m_propTabs->Add(L"test") : nullptr)
    m_curentCollection = tab->GetPropertyControls();
}

}  // namespace seams
