/*
 * Runs two dimension commands, one selecting the dimensions whose value was typed by hand and one
 * asking the host to associate dimensions, each either at once or from a panel. StartRun decides
 * which: for a panel it starts a SelectDimProcess and returns null, otherwise it hands back the
 * document. Enter in the panel calls Generate or Associate on the panel object itself, without a
 * panel, so both run on the flags ticked in its m_paramSel. Selection descends from IterForView to
 * DimTextPar and reports a hit as bitFlag 0; association turns the flags into lists for one host
 * call.
 */
#include "SelectDim.h"

#include <memory>
#include <string>
#include <utility>

#include "LibFunctions.h"
#include "PropManager/ProcessEvent.h"
#include "PropManager/PropertyManagerObject.h"
#include "zellib.h"

namespace {

// This id picks the panel's parameters, prompt and help; the settings of both commands share
// record 27.
constexpr int kAssociateCommand = 40;

// The interface pointer serves as the key in m_collected, so that an object is recognised
// whichever reference it arrives through. A null reference gives null.
const void* IdentityOf(const zvapi::IZelvraAPIObjectPtr& object) {
  return object ? object->QueryInterface(zvapi::IAPIObject::IID) : nullptr;
}

// A collection the host does not supply adds nothing, so callers need no check of their own.
template <class Collection>
void AppendCollection(std::vector<zvapi::IZelvraAPIObjectPtr>& list, const Collection& c) {
  if (c) AppendObjects(list, c->GetObjects());
}

// The panel of both commands: where to look, which kinds and, for the association, which
// line-style classes.
class SelectDimProcess : public PropertyManagerObject, public SelectDim {
 public:
  SelectDimProcess(bool associate, bool lighting);
  ~SelectDimProcess() override = default;

  bool OnProcButtonClick(int buttonId) override;
  bool OnButtonClick(int buttonId) override;
  void OnCheckItem(const IPropertyControlPtr& control, int index, bool check) override;
  void EndProcess() override;
  bool RunProcess() override;

 protected:
  void ShowControls() override;

 private:
  using Flags = std::vector<std::pair<std::wstring, bool&>>;
  int Command() const { return m_associate ? kAssociateCommand : kSelectDimCommand; }
  void FillList(int id, const Flags& flags);

  bool m_associate;
  bool m_lighting;
  // Each pair holds a label and a reference into m_paramSel, so a tick changes the setting itself
  // and nothing has to be copied back.
  Flags m_flagsValuesByNames;
  Flags m_dimFlagsNamesAndValues;
  Flags m_stylesFlagsNamesAndValues;
};

struct ScopeButton {
  int id;
  int icon;
};
// Must keep the order of m_flagsValuesByNames, because ShowControls pairs the two by index.
constexpr ScopeButton kScopeButtons[] = {
    {IDS_NFR_SEARCHAREA1, 61293}, {IDS_NFR_SEARCHAREA2, 61292}, {IDS_NFR_SEARCHAREA3, 61294}};

// The SelectDim base is constructed before the members, so m_paramSel exists when these references
// bind to it. They stay valid because the object cannot be copied.
SelectDimProcess::SelectDimProcess(bool associate, bool lighting)
    : m_associate(associate),
      m_lighting(lighting),
      m_flagsValuesByNames{{LoadStr(IDS_NFR_SEARCHAREA1), m_paramSel.allView},
                           {LoadStr(IDS_NFR_SEARCHAREA2), m_paramSel.CurrentView},
                           {LoadStr(IDS_NFR_SEARCHAREA3), m_paramSel.selectGeom}},
      m_dimFlagsNamesAndValues{{LoadStr(IDC_CHECK_LINE), m_paramSel.lineDim},
                               {LoadStr(IDC_CHECK_LINE_BREAK), m_paramSel.lineBreakDim},
                               {LoadStr(IDC_CHECK_DIM_H), m_paramSel.hDim},
                               {LoadStr(IDC_CHECK_DUGA), m_paramSel.arcDim},
                               {LoadStr(IDC_CHECK_DIAM), m_paramSel.diamDim},
                               {LoadStr(IDC_CHECK_RAD), m_paramSel.radDim},
                               {LoadStr(IDC_CHECK_RAD_BREAK), m_paramSel.radBreakDim},
                               {LoadStr(IDC_CHECK_ANGLE), m_paramSel.anglDim},
                               {LoadStr(IDC_CHECK_ANG_BREAK), m_paramSel.anglBreakDim}},
      m_stylesFlagsNamesAndValues{{LoadStr(IDC_BASE_STYLE), m_paramSel.baseStyles},
                                  {LoadStr(IDC_AXIS_STYLE), m_paramSel.axisStyles},
                                  {LoadStr(IDC_SIMPLE_STYLE), m_paramSel.simpleStyles},
                                  {LoadStr(IDC_OTHER_STYLE), m_paramSel.otherStyles}} {
  // Makes StartRun keep the flags ticked in the panel instead of overwriting them with the
  // defaults.
  m_useCfg = true;
}

// A failed step returns false at once, so MarkRunning is reached just for a process that did
// start.
bool SelectDimProcess::RunProcess() {
  zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(m_doc);
  if (!doc2D) return false;
  IProcess2DPtr process = doc2D->CreateProcess(zvapi::zvProcess2DCursor);
  m_process = process;
  if (!m_process) return false;
  if (!InitProcessParam(Command())) return false;
  m_procParam->SetAutoReduce(false);
  // The events and parameters are attached before Run, so that the process has both from its first
  // moment.
  ABaseEvent::Register<Process2DEvent>(process, *this, false);
  m_process->SetProcessParam(m_procParam);
  m_process->SetTakeSelection(false);
  m_process->SetPrompt(LoadStr(Command()));
  if (!m_process->Run(false, false)) return false;
  MarkRunning(Command());
  return true;
}

// Items are added in the order of the flags, so an item's index is also its flag's index;
// OnCheckItem relies on this.
void SelectDimProcess::FillList(int id, const Flags& flags) {
  IPropertyEditListPtr list = CreateEditList(zvapi::zvCheckList, false, false, true);
  if (!list) return;
  InitPropertyControl(IPropertyControlPtr(list.get()), id, true, true);
  for (size_t i = 0; i < flags.size(); ++i) {
    list->AddItem(flags[i].first);
    list->CheckItem(int(i), flags[i].second);
  }
  list->EndFill(2);
}

void SelectDimProcess::ShowControls() {
  // The stored flags must be loaded before the controls are built, since each control takes its
  // first state from them. Without a stored record the flags stay as they are.
  ReadCfg();
  if (IPropertyMultiButtonPtr group = CreateMultiButton(zvapi::zvRadioButton)) {
    InitPropertyControl(IPropertyControlPtr(group.get()), IDS_SEARCH_IN_VIEWS, true, true);
    // Every view is no choice in a fragment or in a drawing of one view.
    bool offerAllViews = !zvapi::QueryPtr<zvapi::IFragmentDocument>(m_doc);
    if (zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(m_doc))
      if (zvapi::IViewsAndLayersManagerPtr manager = doc2D->GetViewsAndLayersManager())
        if (zvapi::IViewsPtr views = manager->GetViews(); views && views->GetCount() == 1)
          offerAllViews = false;
    // Skipping a button does not shift the others: with index 0 left out, indexes 1 and 2 still
    // pair with their own flags.
    for (size_t i = 0; i < m_flagsValuesByNames.size(); ++i) {
      if (kScopeButtons[i].id == IDS_NFR_SEARCHAREA1 && !offerAllViews) continue;
      AddButton2(group, kScopeButtons[i].id, kScopeButtons[i].icon, kScopeButtons[i].id,
                 m_flagsValuesByNames[i].second, true, false);
      group->SetButtonIconFont(kScopeButtons[i].id, L"");
    }
  }
  FillList(TYPE_DIMMENSIONS, m_dimFlagsNamesAndValues);
  if (m_associate) FillList(IDS_BASE_DIM_OBJ, m_stylesFlagsNamesAndValues);
}

bool SelectDimProcess::OnButtonClick(int buttonId) {
  if (buttonId != IDS_NFR_SEARCHAREA1 && buttonId != IDS_NFR_SEARCHAREA2 &&
      buttonId != IDS_NFR_SEARCHAREA3)
    return false;
  // Exactly one scope flag is left set. This matters because IterForView tests CurrentView first
  // while AssociationScope tests allView first, so two set flags would mean different scopes to
  // the two commands.
  m_paramSel.allView = buttonId == IDS_NFR_SEARCHAREA1;
  m_paramSel.CurrentView = buttonId == IDS_NFR_SEARCHAREA2;
  m_paramSel.selectGeom = buttonId == IDS_NFR_SEARCHAREA3;
  return true;
}

// Finds the flag by the list's id and the item's index, and writes through the stored reference;
// index 2 of the kinds list, for example, sets m_paramSel.hDim. An unknown control or an index
// outside the list changes nothing.
void SelectDimProcess::OnCheckItem(const IPropertyControlPtr& control, int index, bool check) {
  if (!control) return;
  const Flags* flags = nullptr;
  if (control->GetId() == TYPE_DIMMENSIONS) flags = &m_dimFlagsNamesAndValues;
  if (control->GetId() == IDS_BASE_DIM_OBJ) flags = &m_stylesFlagsNamesAndValues;
  if (!flags || index < 0 || size_t(index) >= flags->size()) return;
  (*flags)[size_t(index)].second = check;
}

bool SelectDimProcess::OnProcButtonClick(int buttonId) {
  auto all = [](const Flags& flags) {
    for (const auto& flag : flags)
      if (!flag.second) return false;
    return true;
  };
  switch (buttonId) {
    case zvapi::pbEnter: {
      // The two summary flags have no item in the lists, so they are worked out here. With eight
      // of the nine kinds ticked allDim is false and AssociationKinds names the eight; with nine
      // it passes {0} instead.
      m_paramSel.allDim = all(m_dimFlagsNamesAndValues);
      m_paramSel.allStyles = all(m_stylesFlagsNamesAndValues);
      // The process may end the panel while it stops: keep what is needed first.
      const IProcessPtr process = m_process;
      // The false argument means no panel, so the command runs now on this object's flags and does
      // not open a second one.
      if (m_associate)
        Associate(false);
      else
        Generate(m_lighting, false);
      if (process) process->Stop();
      return true;
    }
    case zvapi::pbEsc:
      if (const IProcessPtr process = m_process) process->Stop();
      return true;
    case zvapi::pbHelp: OpenHelp(Command()); return false;
    default: return false;
  }
}

// Clears a pending error just when it is the library-close one; other errors stay for whoever
// reads them. The base class finishes the end of the process afterwards.
void SelectDimProcess::EndProcess() {
  if (zvapi::IZelvraErrorPtr error = zelvraApp->GetLastError())
    if (error->GetErrorType() == zvapi::etLibraryClose) error->ClearError();
  PropertyManagerObject::EndProcess();
}

}  // namespace

// The two lists must be different vectors, because inserting a vector's own range into itself is
// undefined.
void AppendObjects(std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                   const std::vector<zvapi::IZelvraAPIObjectPtr>& to_append) {
  objects.reserve(objects.size() + to_append.size());
  objects.insert(objects.end(), to_append.begin(), to_append.end());
}

SelectDim::SelectDim() = default;

SelectDim::~SelectDim() {
  while (!m_arrpDim.empty()) m_arrpDim.pop_back();
}

bool SelectDim::ReadCfg() { return ReadParamSelect(m_paramSel); }

bool SelectDim::WriteCfg() { return WriteParamSelect(m_paramSel); }

// The selection looks at the single kind flags and never at allDim, so each of them has to be set
// too. The single styles can stay off, because allStyles alone makes AssociationStyles return {1}.
void SelectDim::ApplyDefaults() {
  ParamSelect& p = m_paramSel;
  for (bool* flag :
       {&p.allDim, &p.lineDim, &p.anglDim, &p.diamDim, &p.radDim, &p.arcDim, &p.lineBreakDim,
        &p.anglBreakDim, &p.radBreakDim, &p.hDim, &p.allView, &p.allStyles})
    *flag = true;
}

// A null result tells the caller to stop, either because the warning was shown or because the
// panel will call the command again later.
zvapi::IZelvraDocument2DPtr SelectDim::StartRun(bool associate, bool lighting, bool whidthDlg) {
  zvapi::IZelvraDocument2DPtr doc2D = GetActiveDocument2D();
  if (!doc2D) {
    LibMessage(IDS_NO_DOC2D_ERROR, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
    return nullptr;
  }
  if (whidthDlg) {
    // The panel belongs to its process once that runs; a start that fails deletes it.
    PropertyManagerObject::StartNoModal(new SelectDimProcess(associate, lighting));
    return nullptr;
  }
  if (!m_useCfg) ApplyDefaults();
  return doc2D;
}

void SelectDim::Generate(bool lighting, bool whidthDlg) {
  zvapi::IZelvraDocument2DPtr doc2D = StartRun(false, lighting, whidthDlg);
  if (!doc2D) return;
  zvapi::ISelectionManagerPtr selection = doc2D->GetSelectionManager();
  // With selectGeom the current selection is the input and must survive; otherwise it is cleared,
  // so that only this run's hits end up selected.
  if (!m_paramSel.selectGeom && selection) selection->UnselectAll();
  IterForView(lighting);
  WriteCfg();
}

// Examines the active view alone or each view in turn. Visiting a view makes it current, so the
// view that was active is remembered first and made current again at the end.
void SelectDim::IterForView(bool lighting) {
  zvapi::IZelvraDocument2DPtr doc2D = GetActiveDocument2D();
  zvapi::IViewsAndLayersManagerPtr manager = doc2D ? doc2D->GetViewsAndLayersManager() : nullptr;
  zvapi::IViewsPtr views = manager ? manager->GetViews() : nullptr;
  if (!views) return;
  const zvapi::IViewPtr current = views->GetActiveView();
  unsigned int bitFlag = 1;
  if (m_paramSel.CurrentView) {
    if (current) IterForAllObj(lighting, bitFlag, current);
    return;
  }
  zvapi::IViewPtr last;
  const int count = views->GetCount();
  for (int i = 0; i < count; ++i) {
    last = views->GetView(i);
    if (!last) continue;
    last->MakeCurrent();
    IterForAllObj(lighting, bitFlag, last);
  }
  // Nothing to restore when the loop already ended on the view that was active.
  if (current && !zvapi::IsSameObject(current, last)) current->MakeCurrent();
}

// Takes its candidates from the selection or from the view's dimension collections, then tests
// each one. bitFlag is 1 for no match and 0 for a hit.
void SelectDim::IterForAllObj(bool lighting, unsigned int& bitFlag, const zvapi::IViewPtr& view) {
  zvapi::IZelvraDocument2DPtr doc2D = GetActiveDocument2D();
  zvapi::ISelectionManagerPtr selection = doc2D ? doc2D->GetSelectionManager() : nullptr;
  if (!selection) return;
  std::vector<zvapi::IZelvraAPIObjectPtr> candidates;
  if (m_paramSel.selectGeom) {
    candidates = selection->GetSelectedObjects();
  } else if (zvapi::ISymbols2DContainerPtr symbols =
                 zvapi::QueryPtr<zvapi::ISymbols2DContainer>(view)) {
    AppendCollection(candidates, symbols->GetLineDimensions());
    AppendCollection(candidates, symbols->GetRadialDimensions());
    AppendCollection(candidates, symbols->GetDiametralDimensions());
    AppendCollection(candidates, symbols->GetAngleDimensions());
    AppendCollection(candidates, symbols->GetBreakLineDimensions());
    AppendCollection(candidates, symbols->GetHeightDimensions());
    AppendCollection(candidates, symbols->GetArcDimensions());
    AppendCollection(candidates, symbols->GetBreakRadialDimensions());
  }
  for (const zvapi::IZelvraAPIObjectPtr& candidate : candidates) {
    // Each dimension is collected once, however often the selection is examined.
    if (m_paramSel.selectGeom && m_collected.count(IdentityOf(candidate))) continue;
    // SelectDimention leaves the flag alone when the kind is switched off or unknown, so without
    // this reset a hit's 0 would carry over to the next candidate.
    bitFlag = 1;
    SelectDimention(zvapi::QueryPtr<zvapi::IDimension2D>(candidate), bitFlag);
    if (bitFlag != 0 || !lighting) continue;
    if (m_paramSel.selectGeom) {
      m_collected.insert(IdentityOf(candidate));
      m_arrpDim.push_back(candidate);
    } else {
      selection->Select({candidate});
    }
  }
  // The selection is narrowed to the hits gathered so far. When several views are visited, the
  // next pass therefore reads these same hits back and skips them through m_collected, which keeps
  // m_arrpDim free of duplicates.
  if (m_paramSel.selectGeom) {
    selection->UnselectAll();
    selection->Select(m_arrpDim);
  }
}

// KindFlag gives null for an object that is no known dimension type, and bitFlag then keeps the
// caller's 1.
void SelectDim::SelectDimention(const zvapi::IDimension2DPtr& pDim, unsigned int& bitFlag) {
  if (zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(pDim))
    if (bool* flag = KindFlag(m_paramSel, object->GetDrawingObjectType()); flag && *flag)
      bitFlag = DimTextPar(pDim);
  // Looking at an object may leave a library-close error behind; it is cleared after each one, and
  // other errors are kept.
  if (zvapi::IZelvraErrorPtr error = zelvraApp->GetLastError())
    if (error->GetErrorType() == zvapi::etLibraryClose) error->ClearError();
}

// Returns 1 for an automatic value and 0 for one typed by hand, the value IterForAllObj treats as
// a hit.
unsigned int SelectDim::DimTextPar(const zvapi::IDimension2DPtr& pDim) {
  // A value typed by hand (the host's automatic value off) is what the selection looks for.
  zvapi::IDimensionTextPtr text = zvapi::QueryPtr<zvapi::IDimensionText>(pDim);
  if (!text) return 0;
  return text->GetAutoNominalValue() ? 1 : 0;
}

void SelectDim::Associate(bool whidthDlg) {
  zvapi::IZelvraDocument2DPtr doc2D = StartRun(true, false, whidthDlg);
  if (!doc2D) return;
  // The host fills both counts during the call; they start at 0 so that an untouched count reads
  // as none.
  int completeAssocCount = 0, incompleteAssocCount = 0;
  std::vector<zvapi::DrawingObjectTypeEnum> objTypes;
  for (int type : AssociationKinds(m_paramSel))
    objTypes.push_back(static_cast<zvapi::DrawingObjectTypeEnum>(type));
  std::vector<zvapi::zvCheckStyleEnum> checkStyles;
  for (int style : AssociationStyles(m_paramSel))
    checkStyles.push_back(static_cast<zvapi::zvCheckStyleEnum>(style));
  const auto scope = static_cast<zvapi::zvCheckObjectsTypeEnum>(AssociationScope(m_paramSel));
  const int result = doc2D->AssociateDimensions(objTypes, scope, checkStyles, completeAssocCount,
                                                incompleteAssocCount);
  const AssociationOutcome outcome =
      AssociationMessage(result, completeAssocCount, incompleteAssocCount);
  // The number of values decides how many arguments the message gets. Result 0 with 5 complete and
  // 2 incomplete gives two values, 5 and 2; with 5 and 0 it gives the single value 5.
  if (outcome.values.size() == 2)
    LibMessageFormat(outcome.message, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false,
                     outcome.values[0], outcome.values[1]);
  else if (outcome.values.size() == 1)
    LibMessageFormat(outcome.message, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false,
                     outcome.values[0]);
  else if (outcome.message)
    LibMessage(outcome.message, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
  // Only a run from the panel stores its flags here; a run on the defaults leaves the stored
  // record as it was.
  if (m_useCfg) WriteCfg();
}
