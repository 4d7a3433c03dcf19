/*
 * Passes the driver's calls on to the host's processes and snap settings, and looks up symbols in
 * a loaded module. Act hands an action to Perform and returns its result, while Queue only appends
 * the same record to the process queue.
 */
#include <dlfcn.h>

#include "host/driver/driver.h"

namespace host {

ActionResult Driver::Act(UserActionKind action, std::vector<double> numbers,
                         const std::wstring& text) {
  return m_host->processes.Perform(UserAction{action, std::move(numbers), text});
}

void Driver::Queue(UserActionKind action, std::vector<double> numbers, const std::wstring& text) {
  m_host->processes.queue.push_back(UserAction{action, std::move(numbers), text});
}

JsonObject Driver::PanelView() {
  Panel* panel = m_host->processes.ActivePanel();
  return panel ? panel->Describe() : JsonObject();
}

ProcessCore* Driver::Process(int doc) {
  // Zero stands for the active document, whose reference replaces it before the lookup.
  if (doc == 0) {
    Document* active = m_host->ActiveDocument();
    if (!active) return nullptr;
    doc = active->Reference();
  }
  return m_host->processes.Current(doc);
}

bool Driver::SnapOn(int doc) {
  Document* d = m_host->FindDocument(doc);
  Document2D* d2 = d ? d->As2D() : nullptr;
  // The setting is kept inverted. A missing or non-2D document also gives false.
  return d2 && !d2->Snap().GetSnappingOff();
}

bool Driver::SetSnap(int doc, bool on) {
  Document* d = m_host->FindDocument(doc);
  Document2D* d2 = d ? d->As2D() : nullptr;
  if (!d2) return false;
  d2->Snap().SetSnappingOff(!on);
  return true;
}

void* Driver::Symbol(const char* name) const {
  return m_handle ? ::dlsym(m_handle, name) : nullptr;
}

}  // namespace host
