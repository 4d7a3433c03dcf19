/*
 * Shows the variable sets of a specification in a grid, lets the user edit the variable texts, and
 * hands the sets to a callback on Enter. The constructor records where each row's text lives, Run
 * builds the grid and registers the handlers, and edits are written straight into m_variables.
 * Every way of closing passes through StopCommand, which acts once. The registered handlers own
 * the dialog while it is open, so removing them is what lets it go.
 */
#include "SpcColumnsHandling/PropertyManagerDialog.h"

#include <map>

#include "LibFunctions.h"
#include "zellib.h"
#include "zellib_res.h"

using namespace zvapi;

namespace {

// Advise registers every handler under this name and Unadvise removes them by it; a handler under
// another name would stay and keep the dialog alive.
constexpr wchar_t kHandlerOwner[] = L"SpcColumnsHandling";
constexpr wchar_t kTabName[] = L"TabSpcColumnsHandling";
constexpr int kHelpTopic = 34;
constexpr int kCommandId = 34;

IDocumentFrameEventsPtr FrameEventsOf(const IZelvraDocumentPtr& doc) {
  return doc ? QueryPtr<IDocumentFrameEvents>(doc->GetDocumentEvents()) : nullptr;
}

ILibraryManagerEventsPtr LibraryEvents() {
  ILibraryManagerPtr manager = zelvraApp ? zelvraApp->GetLibraryManager() : nullptr;
  return manager ? manager->GetLibraryManagerEvents() : nullptr;
}

}  // namespace

// m_valuesMap stores addresses inside m_variables, so the sets must not gain or lose variables
// while the panel is open. Its order, common variables first and then section by section, is the
// order of the grid's rows.
PropertyManagerDialog::PropertyManagerDialog(ISpecificationDescriptionPtr descr,
                                             AllVariables&& variables, Callback&& cb)
    : m_variables(std::move(variables)), m_callback(std::move(cb)), m_descr(std::move(descr)) {
  if (zelvraApp) {
    m_propMan = zelvraApp->CreatePropertyManager(false);
    m_curDoc = zelvraApp->GetActiveDocument();
  }
  for (ValueFromCalcSpc& var : m_variables.commonVars.GetVarsArray())
    m_valuesMap.push_back(&var.nameValue);
  for (CalcVariable& set : m_variables.varsBySections)
    for (ValueFromCalcSpc& var : set.GetVarsArray()) m_valuesMap.push_back(&var.nameValue);
}

bool PropertyManagerDialog::Run() {
  if (!m_propMan) return false;
  m_propMan->SetSpecToolBar(pnEnterEscHelp);
  m_propMan->SetCaption(LoadStr(IDS_CAPTIONDIAL));
  IPropertyTabsPtr tabs = m_propMan->GetPropertyTabs();
  if (!tabs) return false;
  // An existing tab is used again, as is a grid already in it, so reopening does not add a second
  // one.
  IPropertyTabPtr tab = tabs->GetByName(kTabName);
  if (!tab) tab = tabs->Add(kTabName);
  if (!tab || !CreateParamGrid(tab)) return false;
  m_propMan->UpdateLayout();
  if (!Advise()) return false;
  if (m_propMan->Show()) return true;
  // A panel that never showed must not keep itself alive through its handlers.
  Unadvise();
  return false;
}

bool PropertyManagerDialog::CreateParamGrid(IPropertyTabPtr tab) const {
  IPropertyControlsPtr controls = tab->GetPropertyControls();
  if (!controls) return false;
  IPropertyParamGridPtr grid = QueryPtr<IPropertyParamGrid>(controls->GetItem(0));
  if (!grid) grid = QueryPtr<IPropertyParamGrid>(controls->Add(zvControlParamGrid));
  if (!grid) return false;
  const std::wstring allSections = LoadStr(ID_ALL_SECTIONS);
  grid->SetColumnCount(3);
  const std::wstring digitCols = LoadStr(IDS_DIGIT_COLS), variables = LoadStr(IDS_VARIABLES);
  grid->SetHeader(0, digitCols, digitCols, true);
  grid->SetHeader(1, variables, variables, false);
  grid->SetHeader(2, L"", L"", false);
  grid->SetColumnWidth(0, 150);
  grid->SetColumnWidth(1, 150);
  grid->SetRowCount(int(m_valuesMap.size()));
  // The rows must follow m_valuesMap exactly. With 2 common variables, rows 0 and 1 are theirs and
  // row 2 is the first variable of the first section.
  int row = 0;
  for (const ValueFromCalcSpc& var : m_variables.commonVars.GetVarsArray())
    AddRow(grid, row++, var, allSections);
  for (const CalcVariable& set : m_variables.varsBySections)
    for (const ValueFromCalcSpc& var : set.GetVarsArray()) AddRow(grid, row++, var, set.SectionName());
  grid->EndFill(2);
  return true;
}

void PropertyManagerDialog::AddRow(IPropertyParamGridPtr propGrid, int row,
                                   const ValueFromCalcSpc& var,
                                   const std::wstring& sectionName) const {
  propGrid->SetCellText(row, 0, var.nameColumn);
  propGrid->SetCellText(row, 1, var.nameValue);
  propGrid->SetCellText(row, 2, sectionName);
  propGrid->SetCellEditable(row, 0, false);
  propGrid->SetCellEditable(row, 1, true);
  propGrid->SetCellEditable(row, 2, false);
}

// Help leaves the panel open; Enter closes it and calculates; any other button closes it without
// calculating.
bool PropertyManagerDialog::OnButtonClick(int buttonId) {
  if (buttonId == pbHelp)
    OpenHelp(kHelpTopic);
  else
    StopCommand(buttonId == pbEnter);
  return true;
}

bool PropertyManagerDialog::OnChangeControlValue(IPropertyParamGridPtr paramGrid) {
  // Only the variable text in column 1 can be edited, so changes elsewhere are ignored.
  if (!paramGrid || paramGrid->GetCurrentColumn() != 1) return false;
  const int row = paramGrid->GetCurrentRow();
  if (row >= 0 && size_t(row) < m_valuesMap.size())
    *m_valuesMap[size_t(row)] = paramGrid->GetCellText(row, 1);
  return true;
}

void PropertyManagerDialog::StopCommand(bool calculateVariables) {
  // Several events can ask for a stop, such as a button and the closing frame; only the first has
  // an effect.
  if (m_stopped) return;
  m_stopped = true;
  // Unadvise drops the handlers' references, which may be the last ones; this local one keeps the
  // object alive to the end of the method.
  const std::shared_ptr<PropertyManagerDialog> self = shared_from_this();
  Unadvise();
  // The sets are moved out, which ends the use of m_valuesMap. No edit can follow, because the
  // handlers are already removed.
  if (calculateVariables && m_callback) m_callback(std::move(m_variables), m_descr);
  OnStopNoModalCommand(m_curDoc);
  if (m_propMan) m_propMan->Close();
}

// Needs an object already held by a shared_ptr, or shared_from_this throws. Only the panel's own
// events are required; the other sources are used when present.
bool PropertyManagerDialog::Advise() {
  IPropertiesManagerEventsPtr events = m_propMan->GetPropertiesManagerEvents();
  if (!events) return false;
  const std::shared_ptr<PropertyManagerDialog> self = shared_from_this();
  events->AddButtonClick(kHandlerOwner, [self](int id) { return self->OnButtonClick(id); });
  events->AddChangeControlValue(kHandlerOwner, [self](const IPropertyControlPtr& control) {
    self->OnChangeControlValue(QueryPtr<IPropertyParamGrid>(control));
  });
  IDocumentFrameEventsPtr frame = FrameEventsOf(m_curDoc);
  if (IApplicationEventsPtr app = zelvraApp ? zelvraApp->GetApplicationEvents() : nullptr)
    app->AddApplicationDestroy(kHandlerOwner, [self] { self->StopCommand(false); });
  if (ILibraryManagerEventsPtr library = LibraryEvents()) {
    // When this library itself is unloaded the panel closes without calculating; other libraries
    // leave it open.
    library->AddLibraryUnload(kHandlerOwner, [self](const ILibraryPtr& unloaded) {
      IProceduresLibraryPtr ours = GetLibrary();
      if (IsSameObject(unloaded, ours)) self->StopCommand(false);
      return true;
    });
    // The command started again in this document closes the panel, as Cancel does, and opens
    // no second editor of the same sets.
    library->AddCommandOffer(kHandlerOwner, [self](const ILibraryPtr& offered, int commandId) {
      if (commandId != kCommandId || !IsSameObject(offered, GetLibrary())) return true;
      IZelvraDocumentPtr active = zelvraApp ? zelvraApp->GetActiveDocument() : nullptr;
      if (!IsSameObject(active, self->Document())) return true;
      self->StopCommand(false);
      return false;
    });
  }
  if (frame)
    frame->AddFrameClose(kHandlerOwner, [self, frame] { self->StopCommand(false); });
  return true;
}

// Fetches each event source anew and skips those that are missing, so it can also run after a
// failed start.
void PropertyManagerDialog::Unadvise() {
  if (IPropertiesManagerEventsPtr events = m_propMan ? m_propMan->GetPropertiesManagerEvents()
                                                     : nullptr)
    events->RemoveHandlers(kHandlerOwner);
  if (IApplicationEventsPtr app = zelvraApp ? zelvraApp->GetApplicationEvents() : nullptr)
    app->RemoveHandlers(kHandlerOwner);
  if (IDocumentFrameEventsPtr frame = FrameEventsOf(m_curDoc)) frame->RemoveHandlers(kHandlerOwner);
  if (ILibraryManagerEventsPtr library = LibraryEvents()) library->RemoveHandlers(kHandlerOwner);
}
