#include "host/panels.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <sstream>

#include "host/host.h"

namespace host {

namespace {

int g_panelNumbers = 0;

}  // namespace

// ---- Tabs ------------------------------------------------------------------------------------

Tabs::Tabs(Faults& faults) : m_faults(faults), m_default(new Tab(faults, L"")) {}

zvapi::IPropertyTabPtr Tabs::GetItem(int index) {
  if (index < 0 || index >= int(m_tabs.size())) return nullptr;
  return zvapi::IPropertyTabPtr(m_tabs[index].get());
}

zvapi::IPropertyTabPtr Tabs::GetDefaultTab() {
  if (m_faults.Fails("GetDefaultTab")) return nullptr;
  return zvapi::IPropertyTabPtr(m_default.get());
}

zvapi::IPropertyTabPtr Tabs::Add(const std::wstring& name) {
  if (m_faults.Fails("AddTab")) return nullptr;
  m_tabs.push_back(zvapi::SmartPtr<Tab>(new Tab(m_faults, name)));
  return zvapi::IPropertyTabPtr(m_tabs.back().get());
}

zvapi::IPropertyTabPtr Tabs::GetByName(const std::wstring& name) {
  for (auto& t : m_tabs)
    if (t->GetName() == name) return zvapi::IPropertyTabPtr(t.get());
  return nullptr;
}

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

JsonObject Panel::Describe() {
  JsonObject o;
  o.Set("panel", m_number)
      .Set("kind", m_kind)
      .Set("caption", m_caption)
      .Set("toolbar", int(m_toolbar));
  if (!m_specButtons.empty()) {
    std::string b = "[";
    for (size_t i = 0; i < m_specButtons.size(); ++i)
      b += (i ? "," : "") + std::to_string(m_specButtons[i].id);
    o.Set("specButtons", Raw{b + "]"});
  }
  std::string tabs = "[";
  auto describeTab = [&](Tab& tab, bool isDefault) {
    std::string controls = "[";
    const auto& all = tab.ControlList().All();
    for (size_t i = 0; i < all.size(); ++i)
      controls += (i ? "," : "") + all[i]->Describe().ToJson();
    JsonObject t;
    t.Set("caption", tab.GetName()).Set("visible", tab.GetVisible());
    if (isDefault) t.Set("default", true);
    t.Set("controls", Raw{controls + "]"});
    tabs += (tabs.size() > 1 ? "," : "") + t.ToJson();
  };
  describeTab(m_tabs->DefaultTab(), true);
  for (auto& tab : m_tabs->All()) describeTab(*tab, false);
  o.Set("tabs", Raw{tabs + "]"});
  return o;
}

bool ProcessParam::AddSpecButton(int id, int icon, const std::wstring& tips,
                                 const std::wstring& font) {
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
  return zvapi::IPropertiesManagerEventsPtr(m_events.get());
}

JsonObject ProcessParam::Describe() {
  JsonObject o = Panel::Describe();
  o.Set("secondCaption", m_secondCaption)
      .Set("autoReduce", m_autoReduce)
      .Set("contextSnap", m_contextSnap)
      .Set("geomCalc", m_geomCalc);
  return o;
}

bool PropertyManager::Show() {
  if (m_host.faults.Fails("Show")) return false;
  m_shown = true;
  m_host.processes.Shown(this);
  m_host.journal.Add(JournalEntry("panel-show").Set("panel", m_number).Set("caption", m_caption));
  return true;
}

void PropertyManager::Close() {
  if (!m_shown) return;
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
