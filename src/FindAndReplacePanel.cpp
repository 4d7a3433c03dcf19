/*
 * Runs the find-and-replace panel, from building its controls to closing it, and steers the search
 * through the open documents. MakeNewTab goes through InitProcessParam, which connects the event
 * adapters, and ShowControls, which fills the controls from the members and the text histories.
 * After that, host events drive the work: a changed find text, area or option is stored and
 * discards the recorded hits, the search button fills the hit lists again, and the replace buttons
 * lead to a new search. Hits keep positions in document texts, so they hold only until those texts
 * or the search settings change. Disconnect undoes the set-up.
 */
#include "FindAndReplaceManager.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <set>

#include "Events/ABaseEvent.h"
#include "Events/ApplicationEvent.h"
#include "Events/BaseEvent.h"
#include "Events/DocumentEvent.h"
#include "Events/Object2DEvent.h"
#include "LibFunctions.h"
#include "PropManager/PropertyManagerEvent.h"
#include "zellib.h"
#include "zellib_res.h"

namespace {

// The find and replace texts entered since the library was loaded, oldest first; they outlive the
// panel and never reach the disk.
constexpr size_t kHistorySize = 5;
std::deque<std::wstring> oldFind;
std::deque<std::wstring> oldReplace;

// Host icon-font glyphs of the panel's buttons.
constexpr int kIconSearch = 60902;
constexpr int kIconReplaceAll = 60879;
constexpr int kIconReplaceSelected = 60878;
constexpr int kIconCase = 60873;
constexpr int kIconWholeWord = 60872;

// The area names the list offers, compared literally with the list's text.
const wchar_t* const kAreaNames[] = {L"Все виды", L"Текущий вид", L"Выделенные объекты",
                                     L"Все документы"};

// Null when there is no host application, so callers test the result before using it.
zvapi::IDocumentsPtr Documents() { return zelvraApp ? zelvraApp->GetDocuments() : nullptr; }

// Adds text to a history list control and to its history, dropping the oldest entry first when the
// control already lists five.
void AddToHistory(const IPropertyListPtr& list, std::deque<std::wstring>& history,
                  const std::wstring& text) {
  // With a, b, c, d, e listed and f entered, the control is cleared, a leaves the history, b to e
  // are listed again and f is added last. The control's own count decides, not the length of the
  // history.
  if (list->GetCount() >= int(kHistorySize)) {
    list->Clear();
    if (!history.empty()) history.pop_front();
    for (const std::wstring& entry : history) list->AddItem(entry);
  }
  list->AddItem(text);
  history.push_back(text);
}

}  // namespace

// The two flags are always opposites: true sends (true, false) and false sends (false, true).
void SetDocParam(const zvapi::IZelvraDocumentPtr& doc, bool flag) {
  if (doc) doc->SetFlags(flag, !flag);
}

// Opens (true) or closes (false) the editing state of one document, so a call with true needs a
// matching call with false, also when the work in between throws. A document without the 2D
// interface gets no change bracket, only the activation and the flags.
void SetActiveDoc(const zvapi::IZelvraDocumentPtr& doc, bool isNewDoc) {
  if (!doc) return;
  if (isNewDoc) doc->Activate();
  if (zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc)) {
    if (isNewDoc)
      doc2D->BeginChange(true);
    else
      doc2D->EndChange(false);
  }
  SetDocParam(doc, isNewDoc);
}

bool FindAndReplaceManager::IsCreated() const { return bool(m_propManager); }

// Takes the object out of the chooser but keeps both pointers, so callers that are finished with
// the object reset it themselves, as Disconnect does.
void FindAndReplaceManager::RemoveHighlight() {
  if (m_currentChoosenObject && m_choosenManager)
    m_choosenManager->Unchoose({zvapi::IZelvraAPIObjectPtr(m_currentChoosenObject.get())});
}

void FindAndReplaceManager::UpdateReplaceHistory() {
  if (oldReplace.size() >= kHistorySize) oldReplace.pop_front();
  if (std::find(oldReplace.begin(), oldReplace.end(), m_newString) == oldReplace.end())
    oldReplace.push_back(m_newString);
}


// ---------------------------------------------------------------------------------------------
// Lifecycle and document tracking.

void FindAndReplaceManager::MakeNewTab() {
  if (!zelvraApp) return;
  zvapi::IDocumentsPtr docs = Documents();
  if (!docs || docs->GetCount() < 1) {
    LibMessageWithCaption(IDS_NFR_NOPEN_DOCS, IDS_NEW_FIND_REPACLE, zvapi::zvMessageInformation,
                          zvapi::zvButtonSetOk, true);
    return;
  }
  // This has to succeed first, because it creates the m_propManager that is used next.
  if (!InitProcessParam(IDS_NEW_FIND_REPACLE)) return;
  m_propManager->Show();
  IPropertyControlPtr control =
      m_curentCollection ? m_curentCollection->Add(zvapi::zvControlReplaceList) : nullptr;
  m_replaceList = zvapi::QueryPtr<zvapi::IPropertyReplaceList>(control);
  // The list starts out hidden; SearchInDocuments shows it when there are hits and hides it again
  // when there are none.
  if (m_replaceList) {
    m_replaceList->SetEnable(true);
    m_replaceList->SetVisible(false);
  }
}

// Returns true only after the controls are built and the open documents are subscribed. Wide
// strings thrown on the way are shown as an error message and become false; exceptions of other
// types pass on to the caller.
bool FindAndReplaceManager::InitProcessParam(int toolBarID) {
  if (!zelvraApp) return false;
  try {
    // What a panel that failed to build left behind.
    if (m_appEvent) {
      m_appEvent->Unadvise();
      m_appEvent.reset();
    }
    m_appEvent = std::make_unique<ApplicationEvent>(*this, nullptr);
    m_appEvent->Advise();
    m_propManager = zelvraApp->CreatePropertyManager(true);
    if (!m_propManager) return false;
    ABaseEvent::Register<PropertyManagerEvent>(m_propManager, *this);
    m_propManager->SetSpecToolBar(zvapi::pnEscHelp);
    m_propManager->SetCaption(LoadStr(toolBarID));
    m_propTabs = m_propManager->GetPropertyTabs();
    if (m_propTabs) {
      if (IPropertyTabPtr systemTab = m_propTabs->GetDefaultTab()) systemTab->SetVisible(false);
    }
    CreateTab(toolBarID, true);
    ShowControls();
    // Documents that are already open are subscribed here. SearchInDocuments calls AdviseDoc again
    // for each document it enters, which also covers those opened later.
    if (zvapi::IDocumentsPtr docs = Documents()) {
      const int count = docs->GetCount();
      for (int i = 0; i < count; ++i)
        if (IZelvraDocumentPtr doc = docs->GetItem(i)) AdviseDoc(doc);
    }
    return true;
  } catch (const wchar_t* text) {
    LibMessage(std::wstring(text), zvapi::zvMessageError, zvapi::zvButtonSetOk, false);
  } catch (const std::wstring& text) {
    LibMessage(text, zvapi::zvMessageError, zvapi::zvButtonSetOk, false);
  }
  return false;
}

// The order matters: the highlight goes while the chooser is still held, and the event adapters go
// before Close, so that closing the panel cannot call back into this object. The manager pointer
// is needed for both steps and is reset only afterwards, from which point IsCreated returns false.
void FindAndReplaceManager::Disconnect() {
  if (m_currentChoosenObject && m_choosenManager) {
    RemoveHighlight();
    m_currentChoosenObject.reset();
  }
  ABaseEvent::TerminateEvents(zvapi::IAPIObjectPtr(m_propManager.get()));
  BaseEvent::TerminateEvents(*this);
  if (m_appEvent) {
    m_appEvent->Unadvise();
    m_appEvent.reset();
  }
  if (m_propManager) m_propManager->Close();
  m_buttonsSearch.reset();
  m_buttonsConsider.reset();
  m_replaceList.reset();
  m_propTabs.reset();
  m_curentCollection.reset();
  m_propManager.reset();
  m_choosenManager.reset();
}

// Ends the life of the object, so it must have been created with new and no member may be touched
// after the call. Letting go of the unique_ptr first keeps the destructor from deleting the
// adapter a second time.
void FindAndReplaceManager::Destroy() {
  // The application adapter that calls this is deleted by the sink registry right afterwards.
  (void)m_appEvent.release();
  if (replaceManager == this) replaceManager = nullptr;
  delete this;
}

// May be called any number of times for one document: existing adapters are looked up first, and
// new ones are registered only where none is found.
void FindAndReplaceManager::AdviseDoc(const zvapi::IZelvraDocumentPtr& doc) {
  if (!doc) return;
  BaseEvent* docEvent = BaseEvent::FindEvents(this, zvapi::ntDocumentFileNotify, doc);
  if (!docEvent) BaseEvent::Register<DocumentEvent>(*this, doc).Advise();
  // A new drawing-object adapter subscribes as it is made; an existing one is subscribed afresh,
  // never twice, so that each event reaches the panel once however often the document is searched.
  if (BaseEvent* objEvent = BaseEvent::FindEvents(this, zvapi::ntObject2DNotify, doc)) {
    objEvent->Unadvise();
    objEvent->Advise();
  } else {
    BaseEvent::Register<Object2DEvent>(*this, doc);
  }
}

// The document comes by value, so this copy keeps it referenced while the adapters that were
// registered with it are being removed.
void FindAndReplaceManager::CloseDocument(zvapi::IZelvraDocumentPtr doc) {
  zvapi::IDocumentsPtr docs = Documents();
  BaseEvent::TerminateEvents(this, zvapi::ntDocumentFileNotify, doc);
  BaseEvent::TerminateEvents(this, zvapi::ntObject2DNotify, doc);
  // The count still holds the closing document.
  const int count = docs ? docs->GetCount() : 0;
  // With two documents counted, one remains after the close, so the panel stays and existing hits
  // are searched anew without the closing document. With a count of one, or with no document list
  // at all, the panel is taken down.
  if (count > 1) {
    if (!isReplaceListEmpty()) SearchInDocuments(doc);
    return;
  }
  Disconnect();
}

// Hits hold positions in document texts, so they are dropped together with their rows, and the
// user is told, when a process is activated that could move those texts. Ids for which
// IsWrongProcessType returns true leave the hits alone.
bool FindAndReplaceManager::DocProcessActivate(int id) {
  if (isReplaceListEmpty() || IsWrongProcessType(id)) return true;
  ClearStashs();
  if (m_replaceList) m_replaceList->ClearRows();
  if (zelvraApp)
    LibMessageWithCaption(IDS_NFR_CLEAR, IDS_NEW_FIND_REPACLE, zvapi::zvMessageInformation,
                          zvapi::zvButtonSetOk, false);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Rules.

bool FindAndReplaceManager::isReplaceListEmpty() const {
  // m_stamps and m_specObjs are not asked, because their entries only refer to rows of hits and
  // are not hits themselves.
  return m_lines.empty() && m_texts.empty() && m_markComments.empty() && m_specRoughs.empty() &&
         m_techDems.empty();
}

bool FindAndReplaceManager::IsRightStash(const BaseStash* stash,
                                         const zvapi::IZelvraDocumentPtr& doc,
                                         size_t indexInControl) const {
  if (!stash) return false;
  // A read-only hit can be listed but never qualifies for replacement. AllRows accepts every row
  // of the document; any other value must equal the row of the hit.
  return zvapi::IsSameObject(stash->GetDoc(), doc) && !stash->GetReadOnly() &&
         (indexInControl == AllRows || indexInControl == stash->GetIndex());
}

// ---------------------------------------------------------------------------------------------
// The panel.

void FindAndReplaceManager::ShowControls() {
  IPropertyListPtr find = CreateStringList(L"");
  IPropertyListPtr replace = CreateStringList(L"");
  IPropertyListPtr area = CreateStringList(L"");
  // The three lists are set up together or not at all, but the option buttons below do not depend
  // on them.
  if (find && replace && area) {
    InitPropertyControl(find, IDS_NFR_FIND, true, true);
    // The find and replace lists accept typed text, while the area list further down is limited to
    // its own entries.
    find->SetListOnly(false);
    for (const std::wstring& entry : oldFind) find->AddItem(entry);
    find->AddButton(IDS_NFR_MIGNIFIER_THREAD, kIconSearch, LoadStr(IDS_NFR_MIGNIFIER), L"");
    // Stays disabled until OnChangeControlValue receives a find text that is not empty.
    find->SetButtonEnable(IDS_NFR_MIGNIFIER_THREAD, false);

    InitPropertyControl(replace, IDS_NFR_REPLACE, true, true);
    replace->SetListOnly(false);
    replace->SetHistoryOption(true);
    for (const std::wstring& entry : oldReplace) replace->AddItem(entry);
    replace->AddButton(IDS_NFR_REPLACEALL, kIconReplaceAll, LoadStr(IDS_NFR_REPLACEALL), L"");
    replace->AddButton(IDS_NFR_REPLACE1, kIconReplaceSelected, LoadStr(IDS_NFR_REPLACE1), L"");
    // This button follows the ticked rows through OnSelectItem, while the one for replacing
    // everything follows the find text.
    replace->SetButtonEnable(IDS_NFR_REPLACE1, false);
    replace->SetButtonEnable(IDS_NFR_REPLACEALL, false);

    InitPropertyControl(area, IDS_NFR_SEARCH_AREA, true, true);
    area->SetListOnly(true);
    // The order counts: positions 0 to 3 are the area numbers used for the current index below and
    // in OnChangeControlValue.
    for (int id : {IDS_NFR_SEARCHAREA1, IDS_NFR_SEARCHAREA2, IDS_NFR_SEARCHAREA3,
                   IDS_NFR_SEARCHAREA4})
      area->AddItem(LoadStr(id));
  }

  m_buttonsConsider = CreateMultiButton(zvapi::zvCheckButton);
  if (m_buttonsConsider) {
    InitPropertyControl(m_buttonsConsider, IDS_NFR_CONSIDER, true, true);
    AddButton2(m_buttonsConsider, IDS_NFR_CONSIDERBTN1, kIconCase, IDS_NFR_TIPS_CONSIDER1, false,
               true, false);
    AddButton2(m_buttonsConsider, IDS_NFR_CONSIDERBTN2, kIconWholeWord, IDS_NFR_TIPS_CONSIDER2,
               false, true, false);
  }
  m_buttonsSearch = CreateMultiButton(zvapi::zvCheckButton);
  if (m_buttonsSearch) {
    InitPropertyControl(m_buttonsSearch, IDS_NFR_SEEK, true, true);
    for (const OptionButton& option : OptionButtons())
      AddButton2(m_buttonsSearch, option.button, option.icon, option.tip, false, true, false);
  }

  // Shows the area already stored in the members, so an earlier choice survives a rebuilt panel.
  // The first flag that is set wins, for example curView gives position 1; with none set, all
  // views become the stored area as well as the shown one.
  int item = 0;
  if (m_searchAreas.allDocs) {
    item = 3;
  } else if (m_searchAreas.curView) {
    item = 1;
  } else if (m_searchAreas.choosenObjs) {
    item = 2;
    // Same rule as in OnChangeControlValue: the option buttons are not available while the search
    // is limited to chosen objects.
    if (m_buttonsSearch) m_buttonsSearch->SetEnable(false);
  } else {
    m_searchAreas.allViews = true;
  }
  if (area) area->SetCurrentIndex(item);
  SetButtonsState();
}

// Ties each button id to the search flag it switches by a pointer to member. ShowControls,
// SetButtonsState and OnButtonClick all go through this table, so a new row is enough to have a
// button created, ticked and handled.
const std::vector<FindAndReplaceManager::OptionButton>& FindAndReplaceManager::OptionButtons() {
  static const std::vector<OptionButton> buttons = {
      {IDS_NFR_HIDELAYERBTN, 60871, IDS_NFR_TIPS_HIDELAYER, &searchParameters::findInLayers},
      {IDS_NFR_HIDEVIEWBTN, 60870, IDS_NFR_TIPS_HIDEVIEW, &searchParameters::findInHideView},
      {IDS_NFR_MACROBTN, 60874, IDS_NFR_TIPS_MACRO, &searchParameters::findInMacro},
      {IDS_NFR_SIZEBTN, 58337, IDS_NFR_TIPS_SIZE, &searchParameters::findInDimension},
      {IDS_NFR_TABLEBTN, 58880, IDS_NFR_TIPS_TABLE, &searchParameters::findInTable},
      {IDS_NFR_SPECBTN, 60875, IDS_NFR_TIPS_SPEC, &searchParameters::findInSpcObj},
      {IDS_NFR_INSCBTN, 60876, IDS_NFR_TIPS_INSC, &searchParameters::findInStamp},
      {IDS_NFR_SPCROUGHBTN, 58819, IDS_NFR_TIPS_SPCROUGH, &searchParameters::findInSpcRough},
      {IDS_NFR_TECHBTN, 60877, IDS_NFR_TIPS_TECH, &searchParameters::findInTech},
      {IDS_NFR_CONSTRUCT, 60198, IDS_NFR_TIPS_CONSTRUCT,
       &searchParameters::findInConstructionDesign},
      {IDS_NFR_LEGEND, 58791, IDS_NFR_TIPS_LEGEND, &searchParameters::findInConditionalDesign},
  };
  return buttons;
}

// Only sets ticks and never removes one, so it relies on freshly made buttons; ShowControls calls
// it after both groups exist.
void FindAndReplaceManager::SetButtonsState() {
  if (m_buttonsSearch) {
    for (const OptionButton& option : OptionButtons())
      if (m_search.*option.field) m_buttonsSearch->SetButtonChecked(option.button, true);
  }
  if (m_buttonsConsider) {
    if (m_search.caseSensitive) m_buttonsConsider->SetButtonChecked(IDS_NFR_CONSIDERBTN1, true);
    if (m_search.wholeWord) m_buttonsConsider->SetButtonChecked(IDS_NFR_CONSIDERBTN2, true);
  }
}

// A control that is absent or is not a list is passed over silently.
void FindAndReplaceManager::SetCtrlButtonEnable(int controlId, int buttonId, bool enable) {
  if (IPropertyListPtr list = zvapi::QueryPtr<zvapi::IPropertyList>(GetPropertyControl(controlId)))
    list->SetButtonEnable(buttonId, enable);
}

// Returns true only for the three lists handled here. A new find text or area discards the
// recorded hits, since they no longer answer the current question.
bool FindAndReplaceManager::OnChangeControlValue(const IPropertyControlPtr& control) {
  if (!control) return false;
  IPropertyListPtr list = zvapi::QueryPtr<zvapi::IPropertyList>(control);
  switch (control->GetId()) {
    case IDS_NFR_FIND: {
      if (!list) return false;
      const std::wstring text = list->GetText();
      AddToHistory(list, oldFind, text);
      // The typed text is kept apart from m_oldString, which SearchInDocuments sets when a search
      // begins. Replacement therefore works with the text the hits were found by, not with one
      // typed since.
      m_oldStringTemp = text;
      SetCtrlButtonEnable(IDS_NFR_FIND, IDS_NFR_MIGNIFIER_THREAD, !text.empty());
      SetCtrlButtonEnable(IDS_NFR_REPLACE, IDS_NFR_REPLACEALL, !text.empty());
      ClearStashs();
      return true;
    }
    case IDS_NFR_REPLACE: {
      if (!list) return false;
      const std::wstring text = list->GetText();
      AddToHistory(list, oldReplace, text);
      // The hits stay, because where they were found does not depend on the replacement text.
      m_newString = text;
      return true;
    }
    case IDS_NFR_SEARCH_AREA: {
      if (!list) return false;
      // All flags are cleared first, so that at most one area is set afterwards.
      m_searchAreas = SearchArea{};
      // The four names first; a translated list is recognised by its position.
      const std::wstring text = list->GetText();
      int area = -1;
      for (int i = 0; i < 4; ++i)
        if (text == kAreaNames[i]) area = i;
      // A text that matches none of the names falls back on its position: a translated fourth
      // entry has index 3 and still selects all documents.
      if (area < 0) {
        const int index = list->GetCurrentIndex();
        if (index >= 0 && index < 4) area = index;
      }
      switch (area) {
        case 0: m_searchAreas.allViews = true; break;
        case 1: m_searchAreas.curView = true; break;
        case 2: m_searchAreas.choosenObjs = true; break;
        case 3: m_searchAreas.allDocs = true; break;
        default: break;
      }
      // An area that was not recognised leaves the buttons as they are.
      if (area >= 0 && m_buttonsSearch) m_buttonsSearch->SetEnable(area != 2);
      ClearStashs();
      return true;
    }
    default:
      return false;
  }
}

bool FindAndReplaceManager::OnButtonClick(int buttonId) {
  switch (buttonId) {
    case IDS_NFR_MIGNIFIER_THREAD:
      SearchInDocuments(nullptr);
      return true;
    case IDS_NFR_REPLACEALL:
      // Replacement changes the texts, so the old positions are void and the list is rebuilt from
      // a fresh search.
      if (ReplaceAllText()) {
        ClearStashs();
        SearchInDocuments(nullptr);
      }
      return true;
    case IDS_NFR_REPLACE1:
      if (ReplaceInSelected()) SearchInDocuments(nullptr);
      return true;
    case IDS_NFR_CONSIDERBTN1:
      // Both this flag and the whole-word one decide what counts as a hit, so switching either
      // discards the hits found so far.
      m_search.caseSensitive = !m_search.caseSensitive;
      ClearStashs();
      return true;
    case IDS_NFR_CONSIDERBTN2:
      m_search.wholeWord = !m_search.wholeWord;
      ClearStashs();
      return true;
    default:
      // An id that is not in the table changes nothing but is still reported as handled.
      for (const OptionButton& option : OptionButtons()) {
        if (option.button != buttonId) continue;
        m_search.*option.field = !(m_search.*option.field);
        ClearStashs();
        break;
      }
      return true;
  }
}

bool FindAndReplaceManager::OnProcButtonClick(int buttonID) {
  switch (buttonID) {
    case zvapi::pbHelp:
      OpenHelp(CMP_REPLACE_TEXT);
      return true;
    case zvapi::pbEsc:
      Disconnect();
      return true;
    default:
      return false;
  }
}

void FindAndReplaceManager::OnSelectItem(const IPropertyControlPtr& control, int index,
                                         bool select) {
  // The count follows the list's ticked rows, so a list emptied or filled anew starts from none.
  m_itemsSelected = m_replaceList ? m_replaceList->GetCheckedRows().size() : 0;
  SetCtrlButtonEnable(IDS_NFR_REPLACE, IDS_NFR_REPLACE1, m_itemsSelected != 0);
}

// The old highlight is removed first, because HighlightObject overwrites the pointers needed to
// undo it. Only line and text hits are looked up, so a double click on a row of another kind just
// clears the highlight.
void FindAndReplaceManager::OnProcItemDblClick(const IPropertyControlPtr& control, int itemIndex) {
  RemoveHighlight();
  const size_t row = size_t(int64_t(itemIndex));
  for (const auto& stash : m_lines) {
    if (stash && stash->GetIndex() == row) {
      HighlightObject(stash);
      return;
    }
  }
  for (const auto& stash : m_texts) {
    if (stash && stash->GetIndex() == row) {
      HighlightObject(stash);
      return;
    }
  }
}

// Returns false when the hit has no 2D document, no drawing object or no chooser; without a
// drawing object the remembered one is dropped too.
bool FindAndReplaceManager::HighlightObject(const std::shared_ptr<BaseStash>& stash) {
  if (!stash || !stash->GetDoc()) return false;
  zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(stash->GetDoc());
  if (!doc2D) return false;
  if (!stash->GetDrawingObject()) {
    m_currentChoosenObject.reset();
    return false;
  }
  if (!zvapi::IsSameObject(m_currentChoosenObject, stash->GetDrawingObject()))
    m_currentChoosenObject = stash->GetDrawingObject();
  // The chooser comes from the document of the hit and is kept, because RemoveHighlight must later
  // undo the choice in that same document.
  m_choosenManager = doc2D->GetChooseManager();
  if (!m_choosenManager) return false;
  return m_choosenManager->Choose({zvapi::IZelvraAPIObjectPtr(m_currentChoosenObject.get())});
}

void FindAndReplaceManager::OnHelp() { OpenHelp(CMP_REPLACE_TEXT); }

// ---------------------------------------------------------------------------------------------
// The search.

void FindAndReplaceManager::SearchInDocuments(const zvapi::IZelvraDocumentPtr& closedDoc) {
  zvapi::IDocumentsPtr docs = Documents();
  if (!docs) return;
  const int count = docs->GetCount();
  if (count < 1) {
    LibMessageWithCaption(IDS_NFR_NOPEN_DOCS, IDS_NEW_FIND_REPACLE, zvapi::zvMessageInformation,
                          zvapi::zvButtonSetOk, false);
    return;
  }
  // Fixes the find text for this search and for the replacements that follow it.
  m_oldString = m_oldStringTemp;
  RemoveHighlight();
  ClearStashs();
  // Row numbers start again from zero along with the emptied hit lists.
  m_indexInControl = 0;

  if (!m_searchAreas.allDocs) {
    m_currentDoc = zelvraApp->GetActiveDocument();
    if (m_currentDoc && !zvapi::IsSameObject(m_currentDoc, closedDoc)) {
      AdviseDoc(m_currentDoc);
      m_allDocs.push_back(m_currentDoc);
      SearchByKind(false);
    }
  } else {
    // The document active before the walk, whatever the first entry is; a closing one is not
    // activated again.
    m_firstDoc = zelvraApp->GetActiveDocument();
    // With A, B and C open, B active and C closing, A and B are activated and searched in turn, C
    // is skipped, and B is activated again after the walk.
    for (int i = 0; i < count; ++i) {
      m_currentDoc = docs->GetItem(i);
      if (!m_currentDoc || zvapi::IsSameObject(m_currentDoc, closedDoc)) continue;
      m_currentDoc->Activate();
      AdviseDoc(m_currentDoc);
      m_allDocs.push_back(m_currentDoc);
      SearchByKind(true);
    }
  }

  if (m_replaceList) m_replaceList->SetVisible(!isReplaceListEmpty());
  // Set only by a walk over all documents. It is reset so that a later search of a single document
  // does not bring this one to the front.
  if (m_firstDoc) {
    if (!zvapi::IsSameObject(m_firstDoc, closedDoc)) m_firstDoc->Activate();
    m_firstDoc.reset();
  }
}

// Needs m_currentDoc to be set, which both callers check. Document types not named here add no
// hits.
void FindAndReplaceManager::SearchByKind(bool allDocuments) {
  switch (m_currentDoc->GetDocumentType()) {
    case zvapi::zvDocumentDrawing:
      SearchInDocument();
      break;
    case zvapi::zvDocumentSpecification:
      if (m_search.findInStamp) findInStamp(m_currentDoc->GetLayoutSheets());
      if (m_search.findInSpcObj) findInSpecifications(m_currentDoc);
      break;
    case zvapi::zvDocumentTextual:
      findInTextDocument(zvapi::QueryPtr<zvapi::ITextDocument>(m_currentDoc));
      break;
    case zvapi::zvDocumentFragment:
      if (allDocuments) {
        if (m_searchAreas.choosenObjs)
          SearchInSelected();
        else
          SearchInCurrentView();
      } else {
        SearchInFragment();
      }
      break;
    default:
      break;
  }
}

