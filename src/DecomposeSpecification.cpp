#include "DecomposeSpecification.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "IfThrown.h"
#include "LibFunctions.h"
#include "PropManager/PropertyManagerObject.h"
#include "SheetGrid.h"
#include "zellib.h"
#include "zellib_res.h"

namespace {

constexpr int MIN_RANGE = 1;
constexpr int MAX_RANGE = 200;
constexpr int MIN_INTERVAL = 0;
constexpr int MAX_INTERVAL = 50;

// Passed with each sheet to the host's sheet group; their meaning is the host's.
constexpr int kSheetGroupMode = 0;
constexpr double kSheetGroupScale = 0.4;

// The panel of the layout: the number of columns, the gap and the sheet form, written straight
// into the caller's variables while the user edits them.
class ArrangeSpecProcess : public PropertyManagerObject {
 public:
  ArrangeSpecProcess(const std::wstring& fileName, int countPage, double sizeX, double sizeY,
                     int& countCol, int& interval, bool& sheetAsBlock)
      : m_fileName(fileName),
        m_countPage(countPage),
        m_sizeX(sizeX),
        m_sizeY(sizeY),
        m_countCol(countCol),
        m_interval(interval),
        m_sheetAsBlock(sheetAsBlock) {}

  // Shows the panel as a modal process of the active document; returns when it has ended.
  bool RunProcess() override;
  bool IsContinue() const { return m_continue; }

  bool OnProcButtonClick(int buttonId) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;
  void ShowControls() override;

 private:
  void OnGabarit();

  std::wstring m_fileName;
  int m_countPage;
  double m_sizeX;
  double m_sizeY;
  int& m_countCol;
  int& m_interval;
  bool& m_sheetAsBlock;
  bool m_continue = false;
};

bool ArrangeSpecProcess::RunProcess() {
  const zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(m_doc);
  if (!doc2D) return false;
  m_process = doc2D->CreateProcess(zvapi::zvProcess2DCursor);
  if (!m_process || !InitProcessParam(IDS_ARRANGE_SPC)) return false;
  m_process->SetProcessParam(m_procParam);
  m_process->SetTakeSelection(false);
  m_process->Run(true, false);
  return true;
}

// The last component of a path, either separator counting.
std::wstring FileNameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

void ArrangeSpecProcess::ShowControls() {
  const std::wstring name = FileNameOf(m_fileName);
  if (IPropertyEditPtr edit = CreateEditStr(IDS_DQN_DOC, int(name.size()))) {
    InitPropertyControl(edit, IDS_DQN_DOC, false, true);
    edit->SetText(name);
  }
  if (m_curentCollection)
    if (IPropertyControlPtr control = m_curentCollection->Add(zvapi::zvControlEditInt)) {
      InitPropertyControl(control, IDC_COUNTPAGE_SPC, false, true);
      if (IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control))
        edit->SetValue(m_countPage);
    }
  const std::wstring sheetSize = LoadStrFormat(IDS_GABARIT_STR, m_sizeX, m_sizeY);
  if (IPropertyEditPtr edit = CreateEditStr(IDC_GABARIT_SPC, int(sheetSize.size()))) {
    InitPropertyControl(edit, IDC_GABARIT_SPC, false, true);
    edit->SetText(sheetSize);
  }
  CreateSeparator();
  BeginPropertyGroup(IDC_SPC_DECOMPOSE_SEPARATOR, false);
  const struct {
    int id, min, max, value;
  } spins[] = {{IDC_SPIN_PRECISION, MIN_RANGE, MAX_RANGE, m_countCol},
               {IDC_SPIN_INTERVAL, MIN_INTERVAL, MAX_INTERVAL, m_interval}};
  for (const auto& spin : spins)
    if (IPropertySpinEditPtr edit = CreateSpinList(spin.min, spin.max)) {
      InitPropertyControl(edit, spin.id, true, true);
      edit->SetStep(1);
      edit->SetValue(spin.value);
    }
  EndPropertyGroup();
  if (IPropertyEditPtr edit = CreateEditStr(IDC_SUMGABARIT_SPC, int(sheetSize.size()))) {
    InitPropertyControl(edit, IDC_SUMGABARIT_SPC, false, true);
    OnGabarit();
  }
  CreateSeparator();
  if (IPropertyCheckBoxPtr box = CreateCheckBox(m_sheetAsBlock, true))
    InitPropertyControl(box, IDC_SHEET_AS_MACRO, true, true);
}

void ArrangeSpecProcess::OnGabarit() {
  const SheetGridSize total = SheetGridTotal(m_countPage, m_countCol, m_sizeX, m_sizeY, m_interval);
  if (IPropertyEditPtr edit =
          zvapi::QueryPtr<zvapi::IPropertyEdit>(GetPropertyControlByID(IDC_SUMGABARIT_SPC)))
    edit->SetText(LoadStrFormat(IDS_GABARIT_STR, total.width, total.height));
}

// A spin's whole value within its range; the panel's range holds it there already, but the
// grid's arithmetic must never see fewer than one column whatever the host hands back.
int SpinValue(const IPropertySpinEditPtr& spin, int min, int max) {
  const double value = spin->GetValue();
  if (!std::isfinite(value)) return min;
  return int(std::clamp(std::round(value), double(min), double(max)));
}

bool ArrangeSpecProcess::OnChangeControlValue(const IPropertyControlPtr& control) {
  if (!control) return false;
  switch (control->GetId()) {
    case IDC_SPIN_PRECISION:
    case IDC_SPIN_INTERVAL: {
      const IPropertySpinEditPtr spin = zvapi::QueryPtr<zvapi::IPropertySpinEdit>(control);
      if (spin) {
        if (control->GetId() == IDC_SPIN_PRECISION)
          m_countCol = SpinValue(spin, MIN_RANGE, MAX_RANGE);
        else
          m_interval = SpinValue(spin, MIN_INTERVAL, MAX_INTERVAL);
      }
      OnGabarit();
      return bool(spin);
    }
    case IDC_SHEET_AS_MACRO: {
      const IPropertyCheckBoxPtr box = zvapi::QueryPtr<zvapi::IPropertyCheckBox>(control);
      if (!box) return false;
      m_sheetAsBlock = box->GetChecked();
      return true;
    }
    default: return false;
  }
}

bool ArrangeSpecProcess::OnProcButtonClick(int buttonId) {
  switch (buttonId) {
    case zvapi::pbEnter: m_continue = true; [[fallthrough]];
    case zvapi::pbEsc:
      if (m_process) m_process->Stop();
      return true;
    case zvapi::pbHelp: OpenHelp(22); return true;
    default: return false;
  }
}

bool GetCounColSpecificationSheet(const std::wstring& fileName, int countPage, double sizeX,
                                  double sizeY, int& countCol, int& interval, bool& sheetAsBlock) {
  ArrangeSpecProcess panel(fileName, countPage, sizeX, sizeY, countCol, interval, sheetAsBlock);
  panel.RunProcess();
  panel.PropertyManagerObject::EndProcess();
  return panel.IsContinue();
}

std::vector<zvapi::IZelvraDocumentPtr> OpenDocuments(const zvapi::IDocumentsPtr& documents) {
  std::vector<zvapi::IZelvraDocumentPtr> out;
  const int count = documents ? documents->GetCount() : 0;
  for (int i = 0; i < count; ++i)
    if (zvapi::IZelvraDocumentPtr doc = documents->GetItem(i)) out.push_back(doc);
  return out;
}

// The specification of a file: a document already open with that path is used as it stands (the
// user's unsaved work in it must survive the command), otherwise the file is opened. opened is
// set only for a document this call really opened.
zvapi::ISpecificationDocumentPtr OpenSpecification(const zvapi::IDocumentsPtr& documents,
                                                   const std::wstring& path, bool& opened) {
  opened = false;
  if (!documents) return nullptr;
  const std::vector<zvapi::IZelvraDocumentPtr> before = OpenDocuments(documents);
  for (const zvapi::IZelvraDocumentPtr& doc : before)
    if (doc->GetPathName() == path) return zvapi::QueryPtr<zvapi::ISpecificationDocument>(doc);
  const zvapi::IZelvraDocumentPtr doc = documents->OpenDocument(path, true, true);
  if (!doc) return nullptr;
  opened = std::none_of(before.begin(), before.end(),
                        [&](const zvapi::IZelvraDocumentPtr& open) { return zvapi::IsSameObject(open, doc); });
  return zvapi::QueryPtr<zvapi::ISpecificationDocument>(doc);
}

// Where sheets laid out as macro objects go: the fragment's active view.
zvapi::IMacroObjectsPtr ActiveViewMacros(const zvapi::IZelvraDocument2DPtr& fragment) {
  const zvapi::IViewsAndLayersManagerPtr manager = fragment->GetViewsAndLayersManager();
  const zvapi::IViewsPtr views = manager ? manager->GetViews() : nullptr;
  const zvapi::IViewPtr view = views ? views->GetActiveView() : nullptr;
  const zvapi::IDrawingContainerPtr container = zvapi::QueryPtr<zvapi::IDrawingContainer>(view);
  return container ? container->GetMacroObjects() : nullptr;
}

// Puts one sheet's group into the fragment at its offset; true when the sheet is in the drawing.
bool PlaceSheet(const zvapi::IZelvraDocument2DPtr& fragment, const zvapi::IDrawingGroupPtr& group,
                const SheetOffset& offset, bool sheetAsBlock) {
  const zvapi::IZelvraAPIObjectPtr groupObject = zvapi::QueryPtr<zvapi::IZelvraAPIObject>(group);
  if (sheetAsBlock) {
    const zvapi::IMacroObjectsPtr macros = ActiveViewMacros(fragment);
    if (const zvapi::IMacroObjectPtr macro = macros ? macros->Add() : nullptr) {
      macro->ReplaceContents({groupObject});
      macro->SetPlacement(offset.dx, offset.dy, 0, false);
      if (const auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(macro)) object->Update();
      group->ReleaseObjects(false);
      group->Remove();
      return true;
    }
    // Without a macro object the sheet stays where the host put it.
  } else {
    fragment->MoveObjects({groupObject}, offset.dx, offset.dy);
  }
  group->Store();
  group->ReleaseObjects(true);
  group->Remove();
  return true;
}

}  // namespace

void DecomposeSpecification() {
  if (!zelvraApp) return;
  std::wstring path;
  zvapi::ISpecificationDocumentPtr spec =
      zvapi::QueryPtr<zvapi::ISpecificationDocument>(zelvraApp->GetActiveDocument());
  bool openedHere = false;
  const zvapi::IDocumentsPtr documents = zelvraApp->GetDocuments();
  if (spec) {
    path = spec->GetPathName();
  } else {
    if (const zvapi::IApplicationDialogsPtr dialogs = zelvraApp->GetApplicationDialogs())
      path = dialogs->OpenFileDialog(0, L"*.dqn", LoadStr(IDS_FILE_1), L"", 7, 0);
    if (path.empty()) return;
    spec = OpenSpecification(documents, path, openedHere);
  }
  // Only a document this command opened itself is closed again, unsaved.
  auto closeOpened = [&] {
    if (openedHere && spec) spec->Close(zvapi::zvDocumentCloseWithoutSaving);
  };
  if (!spec || spec->GetDocumentType() != zvapi::zvDocumentSpecification) {
    LibMessage(IDS_ERROR_3, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
    closeOpened();
    return;
  }

  const zvapi::IZelvraDocumentPtr fragmentDoc =
      documents ? documents->AddDocument(zvapi::zvDocumentFragment, true) : nullptr;
  const zvapi::IZelvraDocument2DPtr fragment = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(fragmentDoc);
  if (!fragment) {
    if (fragmentDoc) fragmentDoc->Close(zvapi::zvDocumentCloseWithoutSaving);
    closeOpened();
    return;
  }

  // A host call that throws part-way leaves no half laid-out fragment open.
  const zl::IfThrown closeFragment([&] {
    fragment->Close(zvapi::zvDocumentCloseWithoutSaving);
    closeOpened();
  });
  const zvapi::ILayoutSheetsPtr sheets = spec->GetLayoutSheets();
  const int countPage = sheets ? sheets->GetCount() : 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  spec->GetSheetGabarit(x1, y1, x2, y2);
  const double sizeX = x2 - x1;
  const double sizeY = y2 - y1;
  int countCol = 3;
  int interval = 5;
  bool sheetAsBlock = false;
  if (!GetCounColSpecificationSheet(path, countPage, sizeX, sizeY, countCol, interval,
                                    sheetAsBlock)) {
    fragment->Close(zvapi::zvDocumentCloseWithoutSaving);
    closeOpened();
    return;
  }
  ActivateLibToolbarSet();

  int placed = 0;
  for (int i = 0; i < countPage; ++i) {
    const zvapi::IDrawingGroupPtr group =
        fragment->GetSpecificationSheetGroup(spec, kSheetGroupMode, i + 1, kSheetGroupScale);
    if (!group) continue;
    const SheetOffset offset = SheetCellOffset(i, countCol, sizeX, sizeY, interval);
    if (PlaceSheet(fragment, group, offset, sheetAsBlock)) ++placed;
  }
  // The count of sheets that reached the fragment, which is fewer when the host drew some not.
  LibMessageFormat(IDS_STR_3, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false, placed);
  closeOpened();
}
