/*
 * Lets the user pick points in a 3D document and writes their coordinates to a text file.
 * RunProcess takes over points already selected, sets up the panel and starts the host process;
 * from then on the host's events toggle picks in m_selector and store the panel's choices in
 * m_decimalPlaces and m_lcsIndex. Enter leads to Save, which brings the picks into top-part
 * coordinates, then into the chosen local system, and hands one flat x, y, z array to WriteToFile.
 * The system list is filled when the panel is built and checked again at each save, because the
 * model can change in between.
 */
#include "ExportPointsCoordinates.h"

#include "ExportPointsFile.h"
#include "LibFunctions.h"
#include "PropManager/ProcessEvent.h"
#include "zellib.h"
#include "zellib_res.h"

namespace {

// The items of the decimal-places list: their texts stand for the decimals (length less 2).
constexpr struct {
  const wchar_t* text;
  int icon;
} kDecimalItems[] = {
    {L"0", 60758},          {L"0.1", 60749},         {L"0.12", 60750},     {L"0.123", 60751},
    {L"0.1234", 60752},     {L"0.12345", 60753},     {L"0.123456", 60754}, {L"0.1234567", 60755},
    {L"0.12345678", 60756}, {L"0.123456789", 60757},
};
// Must agree with the initial m_decimalPlaces, because ShowControls selects this text without
// setting the number. It has 8 characters, and 8 - 2 = 6.
constexpr const wchar_t* kDefaultDecimals = L"0.123456";

// A missing part or geometry container gives null, so callers need to test only the result.
zvapi::ILocalCoordinateSystemsPtr SystemsOf(const zvapi::IPartPtr& part) {
  zvapi::IAuxiliaryGeomContainerPtr geometry = part ? part->GetAuxiliaryGeomContainer() : nullptr;
  return geometry ? geometry->GetLocalCoordinateSystems() : nullptr;
}

}  // namespace

// The list kind is needed because AddOrDeleteObjs, MoveSelected and RemoveSelected do nothing in
// the base registrator. OnControlCommand and OnSelectItem recognise the control by this id.
ExportPointsCoordinates::ExportPointsCoordinates()
    : m_selector(ObjectsRegistrator3D::Create(*this, zvapi::zvControlEditList, IDS_POINTS_LIST)) {}

// The selector was given a reference to this object, so it goes before the other members and the
// base class.
ExportPointsCoordinates::~ExportPointsCoordinates() { m_selector.reset(); }

zvapi::IZelvraDocument3DPtr ExportPointsCoordinates::Document3D() {
  return zvapi::QueryPtr<zvapi::IZelvraDocument3D>(m_doc);
}

// The one test for what may enter the list: preselection, single picks, group picks and the host's
// filter all use it. A null pointer, as from a failed query, is refused.
bool ExportPointsCoordinates::IsValid(const zvapi::IModelObjectPtr& pObj) {
  return pObj && pObj->GetModelObjectType() == zvapi::o3d_point3D;
}

bool ExportPointsCoordinates::RunProcess() {
  zvapi::IZelvraDocument3DPtr doc = Document3D();
  if (!doc) return false;
  zvapi::ISelectionManagerPtr selection = doc->GetSelectionManager();
  if (selection) {
    // The points are collected before UnselectAll empties the selection, then enter the list as
    // one batch. Selected objects of other types are passed over.
    std::vector<zvapi::IZelvraAPIObjectPtr> points;
    for (const auto& object : selection->GetSelectedObjects())
      if (IsValid(zvapi::QueryPtr<zvapi::IModelObject>(object))) points.push_back(object);
    m_selector->AddOrDeleteObjs(points);
    selection->UnselectAll();
  }

  zvapi::IProcess3DPtr process = doc->CreateProcess(zvapi::zvProcess3DPlacementAndEntity);
  m_process = zvapi::QueryPtr<zvapi::IProcess>(process);
  if (!m_process) return false;
  // The lines below use m_procParam unchecked, so a failed set-up has to stop here.
  if (!InitProcessParam(IDS_EXPORT_COORDINATES_CAPTION)) return false;
  ABaseEvent::Register<Process3DEvent>(process, *this, false);
  m_procParam->SetAutoReduce(false);
  m_procParam->SetEnterIcon(zvapi::zvEnterFloppyIcon);
  m_process->SetProcessParam(m_procParam);
  m_process->SetCursor(zvapi::zvCursorSelect);
  process->SetSelectionBandMode(zvapi::zvSelectionWhenNoNearestObject);
  process->SetObjectsFilter(zvapi::zvProcessFilterBodies, false);
  process->SetObjectsFilter(zvapi::zvProcessFilterSurfaces, false);
  process->SetObjectsFilter(zvapi::zvProcessFilterObjects, true);
  process->SetObjectsFilter(zvapi::zvProcessFilterOperations, true);
  process->SetObjectsFilter(zvapi::zvProcessFilterParts, false);
  process->SetObjectsFilter(zvapi::zvProcessFilterPrimitive, false);
  process->SetObjectsFilter(zvapi::zvProcessFilterExcludeExternalObjects, false);
  // True leaves out UpdateState, since the process does not run yet. The prompt already depends on
  // whether preselected points were taken over.
  UpdateProcessParam(true);
  if (!m_process->Run(false, false)) return false;
  // Reached only after a successful Run, so a failed start is not marked as running.
  MarkRunning(CMP_EXPORT_POINTS_COORDINATES);
  return true;
}

// A control the host does not give is skipped, and its default stays in force: the origin for the
// system, six decimals for the numbers.
void ExportPointsCoordinates::ShowControls() {
  if (zvapi::IPropertyControlPtr control =
          m_selector->CreateSelector(IDS_MULTY_OBJECT_PROMPT, false)) {
    if (zvapi::IPropertyEditListPtr list = zvapi::QueryPtr<zvapi::IPropertyEditList>(control)) {
      list->AddButton(zvapi::zvEditListMoveUp, 0, LoadStr(IDS_MOVE_UP), false, 0);
      list->EnableButton(zvapi::zvEditListMoveUp, false);
      list->AddButton(zvapi::zvEditListMoveDown, 0, LoadStr(IDS_MOVE_DOWN), false, 0);
      list->EnableButton(zvapi::zvEditListMoveDown, false);
      list->SetListOption(false);
    }
  }

  // Reset before the control is asked for, so that a panel without this list falls back to index
  // 0, the origin.
  m_lcsItems.clear();
  m_lcsIndex = 0;
  zvapi::IPropertyControlPtr lcsControl =
      m_curentCollection ? m_curentCollection->Add(zvapi::zvControlListStr) : nullptr;
  if (zvapi::IPropertyListPtr lcsList = zvapi::QueryPtr<zvapi::IPropertyList>(lcsControl)) {
    InitPropertyControl(lcsControl, IDS_LCS, true, true);
    zvapi::IZelvraDocument3DPtr doc = Document3D();
    zvapi::IPartPtr topPart = doc ? doc->GetTopPart() : nullptr;
    zvapi::IModelObjectPtr origin =
        topPart ? topPart->GetDefaultObject(zvapi::o3d_pointCS) : nullptr;
    m_lcsName = origin ? origin->GetName() : std::wstring();
    lcsList->AddItem(m_lcsName);
    m_lcsItems.push_back(nullptr);
    if (zvapi::ILocalCoordinateSystemsPtr systems = SystemsOf(topPart)) {
      const int count = systems->GetCount();
      for (int i = 0; i < count; ++i) {
        zvapi::ILocalCoordinateSystemPtr system = systems->GetItem(i);
        lcsList->AddItem(system ? system->GetName() : std::wstring());
        // A null system is stored too, so that list indexes and m_lcsItems stay in step. With
        // systems A and B the entries are null, A, B: list index 2 means B, which is item 1 of the
        // host's collection.
        m_lcsItems.push_back(system);
      }
    }
    lcsList->SetCurrentIndex(0);
    lcsList->SetListOnly(true);
  }

  zvapi::IPropertyControlPtr decimalsControl =
      m_curentCollection ? m_curentCollection->Add(zvapi::zvControlBmpList) : nullptr;
  if (zvapi::IPropertyBmpListPtr decimals =
          zvapi::QueryPtr<zvapi::IPropertyBmpList>(decimalsControl)) {
    InitPropertyControl(decimalsControl, IDS_DECIMAL_PLACES, true, true);
    for (const auto& item : kDecimalItems) decimals->AddItem(item.text, item.icon);
    decimals->SelectText(kDefaultDecimals);
  }
}

// Picking a point that is already held takes it out again. The count may have changed, so the
// prompt and the process state are refreshed.
bool ExportPointsCoordinates::Placement3DChange(const IZelvraAPIObjectPtr& object) {
  zvapi::IModelObjectPtr modelObject = zvapi::QueryPtr<zvapi::IModelObject>(object);
  if (IsValid(modelObject)) {
    AddOrDeleteObj(modelObject);
    UpdateProcessParam(false);
  }
  return true;
}

void ExportPointsCoordinates::AddOrDeleteObj(const zvapi::IModelObjectPtr& pObj) {
  m_selector->AddOrDeleteObj(pObj);
}

bool ExportPointsCoordinates::FilterObjects(const IZelvraAPIObjectPtr& object) {
  return IsValid(zvapi::QueryPtr<zvapi::IModelObject>(object));
}

bool ExportPointsCoordinates::ProcessingGroupObjects(
    const std::vector<IZelvraAPIObjectPtr>& selectedObjs, int selectionType) {
  if (selectionType != 0 && selectionType != 2) return true;
  std::vector<zvapi::IZelvraAPIObjectPtr> points;
  for (const auto& object : selectedObjs) {
    zvapi::IModelObjectPtr modelObject = zvapi::QueryPtr<zvapi::IModelObject>(object);
    if (!IsValid(modelObject)) continue;
    // AddOrDeleteObjs toggles, so for type 0 the held points are left out and the batch can only
    // add. With A held and A, B in the group, type 0 keeps A and adds B, while type 2 removes A
    // and adds B.
    if (selectionType == 0 && m_selector->IsSelectionObject(modelObject)) continue;
    points.push_back(object);
  }
  m_selector->AddOrDeleteObjs(points);
  return true;
}

void ExportPointsCoordinates::UpdateProcessParam(bool initOnly) {
  if (!m_process) return;
  m_process->SetPrompt(
      LoadStr(m_selector->GetObjectsCount() > 0 ? IDS_SAVE_PROMPT : IDS_SELECT_POINTS_PROMPT));
  if (!initOnly) m_process->UpdateState();
}

bool ExportPointsCoordinates::OnChangeControlValue(const IPropertyControlPtr& control) {
  const int id = control ? control->GetId() : 0;
  // The number comes from the length of the item's text: "0.123" has 5 characters and gives 3.
  if (id == IDS_DECIMAL_PLACES) {
    if (zvapi::IPropertyBmpListPtr list = zvapi::QueryPtr<zvapi::IPropertyBmpList>(control))
      m_decimalPlaces = zl::DecimalPlacesOfText(list->GetCurrentText());
    return true;
  }
  if (id == IDS_LCS) {
    if (zvapi::IPropertyListPtr list = zvapi::QueryPtr<zvapi::IPropertyList>(control)) {
      m_lcsName = list->GetText();
      // ChosenSystem goes by this index and not by the name, so two systems with the same name
      // stay distinct.
      m_lcsIndex = list->GetCurrentIndex();
    }
    return true;
  }
  return false;
}

bool ExportPointsCoordinates::OnControlCommand(const IPropertyControlPtr& control, int buttonId) {
  if (!control || control->GetId() != IDS_POINTS_LIST) return false;
  switch (buttonId) {
    case zvapi::zvEditListMoveDown: m_selector->MoveSelected(false); break;
    case zvapi::zvEditListMoveUp: m_selector->MoveSelected(true); break;
    case zvapi::zvEditListDelete: m_selector->RemoveSelected(); break;
    default: return false;
  }
  // Removing the last point changes the prompt, so the state is refreshed after each handled
  // button.
  UpdateProcessParam(false);
  return true;
}

void ExportPointsCoordinates::OnSelectItem(const IPropertyControlPtr& control, int index,
                                           bool select) {
  if (control && control->GetId() == IDS_POINTS_LIST) m_selector->SelectItem(index, select);
}

bool ExportPointsCoordinates::OnButtonUpdate(int buttonId, bool& enable, int&) {
  // Enter is enabled only while the list has entries; other buttons keep the state they came with.
  if (buttonId == zvapi::pbEnter) enable = m_selector->GetObjectsCount() > 0;
  return true;
}

bool ExportPointsCoordinates::OnProcButtonClick(int buttonId) {
  switch (buttonId) {
    case zvapi::pbHelp: OpenHelp(CMP_EXPORT_POINTS_COORDINATES); break;
    case zvapi::pbEsc: m_selector->ClearObjectsArray(false); break;
    case zvapi::pbEnter:
      // The picks stay when nothing was written, so that the user can try again.
      if (Save()) m_selector->ClearObjectsArray(false);
      break;
    default: break;
  }
  return true;
}

void ExportPointsCoordinates::EndProcess() {
  if (zelvraApp)
    if (zvapi::IZelvraErrorPtr error = zelvraApp->GetLastError()) error->ClearError();
  PropertyManagerObject::EndProcess();
}

// True with a null system means the origin; false means that the chosen system is no longer there
// and nothing may be exported.
bool ExportPointsCoordinates::ChosenSystem(const zvapi::IPartPtr& topPart,
                                           zvapi::ILocalCoordinateSystemPtr& system) {
  system.reset();
  // Index 0 is the origin, and an index outside the list is treated the same way.
  if (m_lcsIndex <= 0 || size_t(m_lcsIndex) >= m_lcsItems.size()) return true;
  const zvapi::ILocalCoordinateSystemPtr& chosen = m_lcsItems[size_t(m_lcsIndex)];
  zvapi::ILocalCoordinateSystemsPtr systems = SystemsOf(topPart);
  if (!chosen || !systems) return false;
  const int count = systems->GetCount();
  for (int i = 0; i < count; ++i)
    if (zvapi::IsSameObject(systems->GetItem(i), chosen)) {
      system = chosen;
      return true;
    }
  return false;
}

bool ExportPointsCoordinates::Save() {
  zvapi::IZelvraDocument3DPtr doc = Document3D();
  if (!doc || !zelvraApp) return false;
  zvapi::IPartPtr topPart = doc->GetTopPart();
  // The system chosen on the panel must still be there: other coordinates would be wrong
  // without the user knowing.
  zvapi::ILocalCoordinateSystemPtr system;
  if (!ChosenSystem(topPart, system)) {
    LibMessage(IDS_EXPORT_LCS_MISSING, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
    return false;
  }

  zvapi::IApplicationDialogsPtr dialogs = zelvraApp->GetApplicationDialogs();
  if (!dialogs) return false;
  const std::wstring fileName =
      dialogs->SaveFileDialog(0, L".txt", LoadStr(IDS_EXPORT_COORDINATES_FORMATS), L"", 0);
  // No file name, as after a cancelled dialog, counts as not written, so the picks stay.
  if (fileName.empty()) return false;

  const std::vector<zvapi::IModelObjectPtr>& points = m_selector->GetSelectionObjArr();
  std::vector<double> coordinates;
  coordinates.reserve(points.size() * 3);
  for (const auto& entry : points) {
    zvapi::IPoint3DPtr point = zvapi::QueryPtr<zvapi::IPoint3D>(entry);
    // Null entries and objects that are not points are left out as whole triples, so the array's
    // length stays a multiple of three.
    if (!point) continue;
    double x = point->GetX(), y = point->GetY(), z = point->GetZ();
    zvapi::IPartPtr part = point->GetPart();
    // A point of another part has its coordinates in that part's system. They are moved to the top
    // part's here, so that all triples share one system before ConvertPoints.
    if (topPart && !zvapi::IsSameObject(part, topPart)) topPart->TransferPoint(x, y, z, part);
    coordinates.push_back(x);
    coordinates.push_back(y);
    coordinates.push_back(z);
  }
  // Works on the whole array at once: two points are six values. Without a chosen system the
  // top-part coordinates are written as they are.
  if (system) system->ConvertPoints(coordinates, zvapi::QueryPtr<zvapi::IModelObject>(topPart));
  return WriteToFile(fileName, std::move(coordinates));
}

bool ExportPointsCoordinates::WriteToFile(const std::wstring& fileName,
                                          std::vector<double> coordinates) {
  // Any fault but none gives the same message, and the false answer keeps the picks in
  // OnProcButtonClick.
  const bool written = zl::WritePointsFile(zl::HostPath(fileName), coordinates, m_decimalPlaces) ==
                       zl::WriteFault::none;
  if (!written)
    LibMessageWithCaption(IDS_SAVE_ERROR, IDS_ERROR_CAPTION, zvapi::zvMessageError,
                          zvapi::zvButtonSetOk, true);
  return written;
}
