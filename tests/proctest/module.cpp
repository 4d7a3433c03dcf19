// Entry points of the process-framework test module and the few library globals the framework
// code relies on.
#include <map>

#include "Events/ABaseEvent.h"
#include "LibFunctions.h"
#include "PropManager/ProcessEvent.h"
#include "PropManager/PropertyManagerEvent.h"
#include "test_command.h"
#include "zellib.h"
#include "zellib_res.h"

// Connects a test library to its host: loading keeps the application pointer and registers
// Dispatch, which turns each command number it knows into a modeless command, a stand-alone panel
// or a modal command. The commands and the two register callbacks all write to g_state, which
// tests reach through the exported ProcTestState(). LoadZelvraLibrary() has to run first, because
// Dispatch() returns at once while zelvraApp is null.
zvapi::IApplication* zelvraApp = nullptr;

namespace {

int ReferenceOf(const zvapi::IZelvraDocumentPtr& doc) {
  zvapi::ITransferService* transfer = GetTransferService();
  return doc && transfer ? transfer->GetDocumentReference(doc.get()) : 0;
}

// A lambda without captures converts to the plain function pointer State stores, and Reset()
// carries that pointer over.
proctest::State g_state([]() { return ABaseEvent::Registered().size(); });

void Dispatch(unsigned int commandId, zvapi::zvRunCommandModeEnum) {
  if (!zelvraApp) return;
  switch (commandId) {
    case proctest::kCommand2D:
    case proctest::kCommand3D:
      g_state.lastStart = PropertyManagerObject::StartNoModal(
          new TestCommand(int(commandId), commandId == proctest::kCommand3D));
      break;
    case proctest::kCommandPanel: {
      // One stand-alone panel at a time: a second run closes the open one first.
      if (TestPanel::open) TestPanel::open->Close();
      auto* panel = new TestPanel;
      g_state.lastStart = panel->Open();
      // Open() can fail after it has made the sink and set TestPanel::open; Close() undoes both
      // and deletes the panel.
      if (!g_state.lastStart) panel->Close();
      break;
    }
    case proctest::kCommandModal: {
      TestModalCommand command;
      g_state.lastStart = command.Run();
      break;
    }
    default: break;
  }
}

}  // namespace

void OnRunNoModalCommand(const zvapi::IZelvraDocumentPtr& doc, int commandId) {
  g_state.trace.push_back("OnRunNoModalCommand " + std::to_string(commandId));
  g_state.running = commandId;
  if (doc) g_state.runningByDoc[ReferenceOf(doc)] = commandId;
}

void OnStopNoModalCommand(const zvapi::IZelvraDocumentPtr& doc) {
  g_state.trace.push_back("OnStopNoModalCommand");
  g_state.running = 0;
  // The entry is set to 0, not erased, so a stopped document stays distinguishable from one that
  // never ran a command.
  if (doc) g_state.runningByDoc[ReferenceOf(doc)] = 0;
}

extern "C" {

__attribute__((visibility("default"))) proctest::State* ProcTestState() { return &g_state; }

__attribute__((visibility("default"))) bool LoadZelvraLibrary(
    zvapi::IApplication& app, zvapi::IZelvraLibraryActions& actions) {
  zelvraApp = &app;
  actions.SetRunCommand(Dispatch);
  LoadResources(app);
  return true;
}

__attribute__((visibility("default"))) void UnloadZelvraLibrary() {
  if (TestPanel::open) TestPanel::open->Close();
  ABaseEvent::TerminateEvents();
}

}  // extern "C"
