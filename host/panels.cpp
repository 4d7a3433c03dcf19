/*
 * Keeps the state of property panels in memory and reports it as JSON. Panel holds what the two
 * kinds share: a number, a caption, a toolbar, tabs and an events object; ProcessParam and
 * PropertyManager add their own settings and extend its Describe. Many calls first ask the host's
 * faults whether they are to fail, and if so return before changing anything. Caption changes,
 * showing and closing also go to the journal under the panel's number. Describe asks the event
 * handlers for the state of each button, so its answer depends on them as well as on stored
 * fields.
 */
#include "host/panels.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <sstream>

#include "host/host.h"

namespace host {

namespace {

// Shared by panels of both kinds and raised before use, so the first panel gets 1. The number
// links a panel's journal entries to its description.
int g_panelNumbers = 0;

}  // namespace

// ---- Tabs ------------------------------------------------------------------------------------

Tabs::Tabs(Faults& faults) : m_faults(faults), m_default(new Tab(faults, L"")) {}

zvapi::IPropertyTabPtr Tabs::GetItem(int index) {
  if (index < 0 || index >= int(m_tabs.size())) return nullptr;
  return zvapi::IPropertyTabPtr(m_tabs[index].get());
}

// The default tab is held apart from m_tabs, so GetItem and GetByName do not reach it.
zvapi::IPropertyTabPtr Tabs::GetDefaultTab() {
  if (m_faults.Fails("GetDefaultTab")) return nullptr;
  return zvapi::IPropertyTabPtr(m_default.get());
}

zvapi::IPropertyTabPtr Tabs::Add(const std::wstring& name) {
  // Checked before the tab is made, so a failed call leaves the list as it was.
  if (m_faults.Fails("AddTab")) return nullptr;
  m_tabs.push_back(zvapi::SmartPtr<Tab>(new Tab(m_faults, name)));
  return zvapi::IPropertyTabPtr(m_tabs.back().get());
}

// Add accepts a name already in use; the tab added first is the one found.
zvapi::IPropertyTabPtr Tabs::GetByName(const std::wstring& name) {
  for (auto& t : m_tabs)
    if (t->GetName() == name) return zvapi::IPropertyTabPtr(t.get());
  return nullptr;
}

// Searches the added tabs in order and returns the first control with the id. The result is a
// plain pointer that the tab's list still owns.
Control* Tabs::FindControl(int id) {
  for (auto& tab : m_tabs)
    for (auto& c : tab->ControlList().All())
      if (c->GetId() == id) return c.get();
  return nullptr;
}

// ---- Panels ---------------------------------------------------------------------------------

Panel::Panel(Host& host, const char* kind)
    : m_host(host),
      m_kind(kind),
      m_number(++g_panelNumbers),
      m_tabs(new Tabs(host.faults)),
      m_events(new PanelEvents) {}

void Panel::SetCaptionOf(const std::wstring& caption) {
  // On a failure the old caption stays and the journal gets no entry; the caller is not told, as
  // nothing is returned.
  if (m_host.faults.Fails("SetCaption")) return;
  m_caption = caption;
  m_host.journal.Add(JournalEntry("panel-caption").Set("panel", m_number).Set("caption", caption));
}

void Panel::SetToolbarOf(zvapi::SpecPropertyToolBarEnum toolbar) {
  if (m_host.faults.Fails("SetSpecToolBar")) return;
  m_toolbar = toolbar;
}

zvapi::IPropertyTabsPtr Panel::TabsOf() {
  if (m_host.faults.Fails("GetPropertyTabs")) return nullptr;
  return zvapi::IPropertyTabsPtr(m_tabs.get());
}

// The buttons a toolbar kind stands for, in the order in which Describe lists them.
std::vector<int> StandardButtons(zvapi::SpecPropertyToolBarEnum toolbar) {
  using namespace zvapi;
  switch (toolbar) {
    case pnEscHelp: return {pbEsc, pbHelp};
    case pnEnterEscHelp: return {pbEnter, pbEsc, pbHelp};
    case pnEnterEscCreateHelp: return {pbEnter, pbEsc, pbAutoCreate, pbHelp};
    case pnEnterEscCreateSaveHelp: return {pbEnter, pbEsc, pbAutoCreate, pbSaveState, pbHelp};
    case pnEnterEscCreateSaveSearchHelp:
      return {pbEnter, pbEsc, pbAutoCreate, pbSaveState, pbNewSearch, pbHelp};
    case pnEnterEscSaveSearchPrevNextHelp:
      return {pbEnter, pbEsc, pbSaveState, pbNewSearch, pbPrevious, pbNext, pbHelp};
    case pnEnterEscSearchHelp: return {pbEnter, pbEsc, pbNewSearch, pbHelp};
    case pnEscSaveSearchHelp: return {pbEsc, pbSaveState, pbNewSearch, pbHelp};
    case pnEnterEscCreateSearchHelp: return {pbEnter, pbEsc, pbAutoCreate, pbNewSearch, pbHelp};
    case pnEnterEscSaveSearchHelp: return {pbEnter, pbEsc, pbSaveState, pbNewSearch, pbHelp};
    case pnEscSaveStateHelp: return {pbEsc, pbSaveState, pbHelp};
    case pnEnterEscSearchPrevNextHelp:
      return {pbEnter, pbEsc, pbNewSearch, pbPrevious, pbNext, pbHelp};
    // A kind without buttons of its own gives an empty list, which Describe writes as [].
    default: return {};
  }
}

JsonObject Panel::Describe() {
  JsonObject o;
  o.Set("panel", m_number)
      .Set("kind", m_kind)
      .Set("caption", m_caption)
      .Set("toolbar", int(m_toolbar));
  // Each button as the panel shows it: enabled and checked as the button-update query answers.
  auto buttonState = [&](int id, JsonObject b) {
    // The state a button has when no handler changes it: enabled and not checked. The event is
    // raised once for each button, so describing a panel runs the handlers.
    bool enable = true;
    int checked = 0;
    m_events->buttonUpdate.RaiseAll(id, enable, checked);
    return b.Set("enable", enable).Set("checked", checked).ToJson();
  };
  std::string standard = "[";
  for (int id : StandardButtons(m_toolbar))
    standard += (standard.size() > 1 ? "," : "") + buttonState(id, JsonObject().Set("id", id));
  o.Set("toolbarButtons", Raw{standard + "]"});
  // Unlike toolbarButtons, this key is left out when there is nothing to list.
  if (!m_specButtons.empty()) {
    std::string b = "[";
    for (size_t i = 0; i < m_specButtons.size(); ++i) {
      const SpecButton& spec = m_specButtons[i];
      b += (i ? "," : "") + buttonState(spec.id, JsonObject()
                                                     .Set("id", spec.id)
                                                     .Set("icon", spec.icon)
                                                     .Set("tips", spec.tips)
                                                     .Set("font", spec.font));
    }
    o.Set("specButtons", Raw{b + "]"});
  }
  std::string tabs = "[";
  // Appends one tab with its controls to the shared text, so the order of the calls below is the
  // order in the output.
  auto describeTab = [&](Tab& tab, bool isDefault) {
    std::string controls = "[";
    const auto& all = tab.ControlList().All();
    for (size_t i = 0; i < all.size(); ++i)
      controls += (i ? "," : "") + all[i]->Describe().ToJson();
    JsonObject t;
    t.Set("caption", tab.GetName()).Set("visible", tab.GetVisible());
    // Written for the default tab only; added tabs lack the key.
    if (isDefault) t.Set("default", true);
    t.Set("controls", Raw{controls + "]"});
    tabs += (tabs.size() > 1 ? "," : "") + t.ToJson();
  };
  // The default tab comes first and is described even when no tab was added.
  describeTab(m_tabs->DefaultTab(), true);
  for (auto& tab : m_tabs->All()) describeTab(*tab, false);
  o.Set("tabs", Raw{tabs + "]"});
  return o;
}

bool ProcessParam::AddSpecButton(int id, int icon, const std::wstring& tips,
                                 const std::wstring& font) {
  // The id is what the button-update event carries, so a second button with the same id is refused
  // and the first keeps its icon and tips. Ids are compared among these added buttons only, not
  // with the standard ones.
  for (const auto& b : m_specButtons)
    if (b.id == id) return false;
  m_specButtons.push_back({id, icon, tips, font});
  return true;
}

void ProcessParam::SetSecondCaption(const std::wstring& text) {
  if (m_host.faults.Fails("SetSecondCaption")) return;
  m_secondCaption = text;
}

void ProcessParam::SetContextSnap(bool on) {
  if (m_host.faults.Fails("SetContextSnap")) return;
  m_contextSnap = on;
}

void ProcessParam::SetGeomCalc(bool on) {
  if (m_host.faults.Fails("SetGeomCalc")) return;
  m_geomCalc = on;
}

zvapi::IPropertiesManagerEventsPtr ProcessParam::GetPropertiesManagerEvents() {
  // The same events object that Describe raises, so a handler attached through this pointer
  // decides how the buttons are reported.
  return zvapi::IPropertiesManagerEventsPtr(m_events.get());
}

JsonObject ProcessParam::Describe() {
  // The shared part is built first and the settings of this kind are added to the same object.
  JsonObject o = Panel::Describe();
  o.Set("secondCaption", m_secondCaption)
      .Set("autoReduce", m_autoReduce)
      .Set("contextSnap", m_contextSnap)
      .Set("geomCalc", m_geomCalc)
      .Set("enterIcon", m_enterIcon);
  return o;
}

bool PropertyManager::Show() {
  if (m_host.faults.Fails("Show")) return false;
  m_shown = true;
  // The panel is already marked as shown when the host's processes hear of it, and the journal
  // entry follows their work. A second Show without a Close goes through all of this again.
  m_host.processes.Shown(this);
  m_host.journal.Add(JournalEntry("panel-show").Set("panel", m_number).Set("caption", m_caption));
  return true;
}

void PropertyManager::Close() {
  // Closing a panel that is not shown does nothing, so repeated calls leave a single panel-close
  // entry.
  if (!m_shown) return;
  // Cleared before the processes are told, so a Close made from within Closed returns at once. The
  // journal entry also comes first, ahead of anything that Closed may record.
  m_shown = false;
  m_host.journal.Add(JournalEntry("panel-close").Set("panel", m_number));
  m_host.processes.Closed(this);
}

zvapi::IPropertiesManagerEventsPtr PropertyManager::GetPropertiesManagerEvents() {
  return zvapi::IPropertiesManagerEventsPtr(m_events.get());
}

JsonObject PropertyManager::Describe() {
  JsonObject o = Panel::Describe();
  o.Set("shown", m_shown).Set("keepOpen", m_keepOpen).Set("layouts", m_layouts);
  return o;
}

}  // namespace host
