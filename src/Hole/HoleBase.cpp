#include "Hole/HoleBase.h"

#include <cmath>
#include <limits>
#include <vector>

#include "ChangeBracket.h"
#include "Hole/Holes.h"
#include "Hole/MacroProperty.h"
#include "Hole/MaleThread.h"
#include "Hole/Thread/ThreadStandart.h"
#include "LibFunctions.h"
#include "PropManager/ProcessEvent.h"
#include "PropManager/PropertyManagerEvent.h"
#include "zellib.h"

using zvapi::CheckStateEnum;
using zvapi::zvCheckCurrent;
using zvapi::zvCheckFixed;
using zvapi::zvCheckUndefined;
using zvapi::zvCheckVariable;

namespace {

constexpr double kMinLength = 0.0001;

// The help topic of a kind: its command, 76 for the external thread.
int HelpTopic(int holeType) {
  if (IsHoleKind(holeType)) return kFirstHoleCommand + holeType;
  return holeType == ht_maleThread ? kMaleThreadCommand : 0;
}

// The active view of a document.
zvapi::IViewPtr ActiveViewOf(const zvapi::IZelvraDocument2DPtr& doc2D) {
  const zvapi::IViewsAndLayersManagerPtr manager =
      doc2D ? doc2D->GetViewsAndLayersManager() : nullptr;
  const zvapi::IViewsPtr views = manager ? manager->GetViews() : nullptr;
  return views ? views->GetActiveView() : nullptr;
}

}  // namespace

HoleBase::HoleBase(int command, HoleType type, const zvapi::IMacroObjectPtr& macro)
    : m_selector(
          ObjectsRegistrator2D::Create(*this, zvapi::zvControlEditCheckBox, IDS_BASE_OBJECT)),
      m_command(command),
      m_refMacr(macro) {
  m_baseParam.holeType = type;
}

HoleBase::HoleBase(int command, const BaseHoleParam& param, const zvapi::IMacroObjectPtr& macro)
    : m_selector(
          ObjectsRegistrator2D::Create(*this, zvapi::zvControlEditCheckBox, IDS_BASE_OBJECT)),
      m_baseParam(param),
      m_command(command),
      m_refMacr(macro),
      m_oldHole(!param.drawAxis) {}

HoleBase::~HoleBase() { delete &m_selector; }

void HoleBase::Assign(HoleBase& other) {
  m_baseParam.Assign(other.m_baseParam);
  m_command = other.m_command;
}

void HoleBase::AssignRef(const zvapi::IMacroObjectPtr& macro) { GetParam(macro, false); }

void HoleBase::DefaultPlacement() {
  m_baseParam.xBase = 0;
  m_baseParam.yBase = 0;
  m_baseParam.angle = 0;
}

zvapi::IZelvraDocument2DPtr HoleBase::GetZelvraDocument2D() {
  return zvapi::IZelvraDocument2DPtr(m_doc.get());
}

// ---- Base curve ----------------------------------------------------------------------------

zvapi::IDrawingObjectPtr HoleBase::GetBaseCurve() { return m_selector.GetObject(0); }

void HoleBase::SetBaseCurve(const zvapi::IDrawingObjectPtr& curve) {
  int index = 0;
  m_selector.SetObject(index, curve);
  m_validOnCurve = static_cast<bool>(m_selector.GetObject(0));
}

zvapi::IDrawingObjectPtr HoleBase::GetTmpCurve() { return m_selector.GetCurTmpSelectObject(); }

void HoleBase::SetTmpCurve(const zvapi::IDrawingObjectPtr& curve) {
  if (curve)
    m_selector.SetCurTmpSelectObject(curve);
  else
    m_selector.ClearCurTmpSelectObject();
}

zvapi::IDrawingObjectPtr HoleBase::GetCurentCurve() {
  zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  return curve ? curve : GetTmpCurve();
}

bool HoleBase::IsValidCurve() { return GetBaseCurve() && m_validOnCurve; }

// ---- Storage -------------------------------------------------------------------------------

bool HoleBase::GetParam(const zvapi::IMacroObjectPtr& source, bool getPlacement) {
  if (!source) return false;
  if (getPlacement)
    source->GetPlacement(m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle, m_mirrorSymmetry);
  zvapi::IUserParametersPtr params = source->GetUserParameters();
  if (!params) return false;
  const std::vector<uint8_t> bytes = params->GetRecord();
  if (bytes.empty()) return false;
  CBuf buf;
  buf.Add(bytes.data(), static_cast<uint32_t>(bytes.size()));
  buf.First();
  const bool read = LoadParam(buf);
  if (read && m_mirrorSymmetry) {
    // A mirrored object is turned into the same outline unmirrored.
    m_baseParam.angle = Angle360(m_baseParam.angle + 180);
    m_slopeAngle = Angle360(m_slopeAngle + 180);
    m_mirrorSymmetry = false;
    if (m_refMacr)
      m_refMacr->SetPlacement(m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle, false);
    RedrawMacro();
  }
  return read;
}

void HoleBase::SaveParam(CBuf& buf) {
  m_baseParam.SaveParam(buf);
  RemoveStorage(m_refMacr);
  if (GetBaseCurve() && m_validOnCurve) SaveLoadRefStorage(true);
}

bool HoleBase::LoadParam(CBuf& buf) {
  if (!m_baseParam.LoadParam(buf)) return false;
  ReadCurveReference();
  if (IsHole()) m_command = kFirstHoleCommand + m_baseParam.holeType;
  return true;
}

void HoleBase::ReadCurveReference() {
  SaveLoadRefStorage(false);
  if (GetBaseCurve()) m_validOnCurve = IsValidHoleOnCurve();
}

// ---- Curve references ----------------------------------------------------------------------

namespace {

constexpr const wchar_t* kHoleStorage = L"HoleStorage";

zvapi::IUserDataStoragesMngPtr StoragesOf(const zvapi::IZelvraDocumentPtr& doc) {
  const zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc);
  return doc2D ? doc2D->GetUserDataStoragesMng() : nullptr;
}

}  // namespace

zvapi::IUserDataStoragePtr HoleBase::HoleStorage(bool create) {
  const zvapi::IUserDataStoragesMngPtr manager = StoragesOf(m_doc);
  const zvapi::IZelvraAPIObjectPtr object = zvapi::QueryPtr<zvapi::IZelvraAPIObject>(m_refMacr);
  if (!manager || !object) return nullptr;
  zvapi::IUserDataStoragesPtr storages = manager->GetStorages(object);
  if (!storages && create) storages = manager->GetOrCreateStorages(object);
  if (!storages) return nullptr;
  zvapi::IUserDataStoragePtr storage = storages->GetStorage(kHoleStorage);
  if (!storage && create) storage = storages->GetOrCreateStorage(kHoleStorage);
  return storage;
}

bool HoleBase::SaveLoadRefStorage(bool operation) {
  if (operation) {
    const zvapi::IUserDataStoragePtr storage = HoleStorage(true);
    const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
    if (!storage || !curve || !m_refMacr) return false;
    double x = 0, y = 0, angle = 0;
    bool mirror = false;
    m_refMacr->GetPlacement(x, y, angle, mirror);
    const zvapi::ICurve2DPtr curve2D = curve->GetCurve2D();
    double px = 0, py = 0, t = 0, tangent = 0;
    if (!curve2D || !curve2D->Project(x, y, px, py, t, tangent)) return false;
    storage->Clear(L"");
    storage->AddObjects(L"", {zvapi::QueryPtr<zvapi::IZelvraAPIObject>(curve)}, L"Curve");
    storage->AddValue(L"", zvapi::StorageValue(t), L"CurveParam");
    storage->AddValue(L"", zvapi::StorageValue(m_slopeAngle), L"SlopeAngle");
    return true;
  }
  const zvapi::IUserDataStoragePtr storage = HoleStorage(false);
  if (!storage) return false;
  m_slopeAngle = storage->GetValue(L"SlopeAngle").value;
  const std::vector<zvapi::IZelvraAPIObjectPtr> objects = storage->GetObjects(L"Curve");
  if (objects.size() == 1) {
    const zvapi::IDrawingObjectPtr curve = zvapi::QueryPtr<zvapi::IDrawingObject>(objects[0]);
    if (!curve) return false;
    SetBaseCurve(curve);
    return true;
  }
  m_selector.AddMissingObject();
  m_curveLost = true;
  return false;
}

bool HoleBase::GetPlaceOnCurveFromStorage(double& x, double& y) {
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  if (!curve) return false;
  const zvapi::IUserDataStoragePtr storage = HoleStorage(false);
  if (!storage) return false;
  const zvapi::ICurve2DPtr curve2D = curve->GetCurve2D();
  return curve2D && curve2D->PointOn(storage->GetValue(L"CurveParam").value, x, y);
}

bool HoleBase::SaveSlopeAngleToStorage(double slopeAng) {
  const zvapi::IUserDataStoragePtr storage = HoleStorage(false);
  if (!storage) return false;
  storage->SetValue(L"", L"SlopeAngle", zvapi::StorageValue(slopeAng), L"SlopeAngle");
  return true;
}

bool HoleBase::RemoveStorage(const zvapi::IMacroObjectPtr& macro) {
  const zvapi::IUserDataStoragesMngPtr manager = StoragesOf(m_doc);
  const zvapi::IZelvraAPIObjectPtr object = zvapi::QueryPtr<zvapi::IZelvraAPIObject>(macro);
  if (!manager || !object || !manager->GetStorages(object)) return false;
  return manager->RemoveStorages(object);
}

// ---- Holes on curves -----------------------------------------------------------------------

bool HoleBase::FromFrame(double& x, double& y) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  const zvapi::ILocalCoordinateSystem2DPtr local =
      doc2D ? doc2D->AddLocalCoordinateSystem(m_baseParam.xBase, m_baseParam.yBase,
                                              m_baseParam.angle, 1, 1)
            : nullptr;
  if (!local) return false;
  local->LocalToView(x, y);
  local->Remove();
  return true;
}

bool HoleBase::IsValidHoleOnCurve() {
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  double sx = 0, sy = 0;
  if (!curve || !math || !GetPlaceOnCurveFromStorage(sx, sy)) return false;
  const bool coincide = math->IsPointsCoincidence(sx, sy, m_baseParam.xBase, m_baseParam.yBase);
  if (m_baseParam.view != hv_sideView || !coincide) return coincide;
  // The two edges the side view draws first must still end on the curve.
  const zvapi::IDrawingContainerPtr container =
      zvapi::QueryPtr<zvapi::IDrawingContainer>(m_refMacr);
  const std::vector<zvapi::IZelvraAPIObjectPtr> segments =
      container ? container->GetObjects({zvapi::zvDrLineSeg})
                : std::vector<zvapi::IZelvraAPIObjectPtr>{};
  if (segments.size() < 2) return false;
  const zvapi::ICurve2DPtr curve2D = curve->GetCurve2D();
  for (size_t i = 0; i < 2; ++i) {
    const zvapi::ILineSegmentPtr segment = zvapi::QueryPtr<zvapi::ILineSegment>(segments[i]);
    if (!segment || !curve2D) return false;
    double x1 = segment->GetX1(), y1 = segment->GetY1();
    double x2 = segment->GetX2(), y2 = segment->GetY2();
    if (!FromFrame(x1, y1) || !FromFrame(x2, y2)) return false;
    double ix = 0, iy = 0;
    const zvapi::ICurve2DPtr edge = math->CreateLineSeg(x1, y1, x2, y2);
    if (!GetClosestPointOfCrvCrvIntersection(curve2D, edge, m_baseParam.xBase, m_baseParam.yBase,
                                             ix, iy))
      return false;
    if (!math->IsPointsCoincidence(ix, iy, x1, y1) && !math->IsPointsCoincidence(ix, iy, x2, y2))
      return false;
  }
  return true;
}

int HoleBase::CheckHolePositionOnCurve() {
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  double sx = 0, sy = 0;
  if (!curve || !math || !GetPlaceOnCurveFromStorage(sx, sy)) return 0;
  int result = 0;
  if (!math->IsPointsCoincidence(sx, sy, m_baseParam.xBase, m_baseParam.yBase)) {
    m_baseParam.xBase = sx;
    m_baseParam.yBase = sy;
    result = 1;
  }
  if (!IsValidHoleOnCurve()) {
    m_baseParam.angle = Angle360(CurveAngleAt(curve, sx, sy) + m_slopeAngle);
    m_validOnCurve = true;
    result = 2;
  }
  return result;
}

void HoleBase::UpdateMacroPlace() {
  if (!m_refMacr) return;
  m_refMacr->SetPlacement(m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle,
                          m_mirrorSymmetry);
  if (zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(m_refMacr))
    object->Update();
}

void HoleBase::StoreTmpElement(double x, double y) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!m_phantomGroup || !doc2D) return;
  zl::ChangeBracket change(doc2D, true, false);
  if (IsEditMode()) {
    m_refMacr = zvapi::QueryPtr<zvapi::IMacroObject>(m_editMode);
    UpdateMacroPlace();
    RedrawMacro();
    // The phantom's macro object is not the edited one: it goes, and no unowned macro object
    // is left in the drawing.
    m_phantomGroup->ReleaseObjects(true);
    DetachCurve();
  } else {
    SetParam(m_refMacr);
    const zvapi::IDrawingGroupsPtr groups = doc2D->GetDrawingGroups();
    const zvapi::IDrawingGroupPtr group = groups ? groups->NewGroup(true, L"") : nullptr;
    if (group && m_refMacr)
      group->AddObjects({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(m_refMacr)});
    UpdateMacroPlace();
    if (group) {
      group->Store();
      group->ReleaseObjects(false);
      group->Remove();
    }
    m_phantomGroup->ReleaseObjects(false);
    DetachCurve();
    m_changed = true;
    m_baseParam.angle = 0;
    RedrawPhantom();
    SetBasePointCtrlValue(x, y, zvCheckCurrent);
    SetAngleCtrlValue(0, zvCheckVariable);
    SetLengthCtrlValue(GetLength(), zvCheckVariable);
    if (m_process) {
      m_process->SetPrompt(LoadStr(IDS_HINT_BASE_POINT));
      m_process->UpdateState();
    }
    m_processState = ps_GetPoint;
    UpdateControls(uc_slopeCtrl);
  }
}

void HoleBase::RedrawMacro() {
  if (GetZelvraDocument2D() && m_refMacr) {
    DrawInto(m_refMacr);
    SetParam(m_refMacr);
  }
  m_changed = false;
}

void HoleBase::SetParam(const zvapi::IMacroObjectPtr& macro) {
  if (!macro) return;
  m_baseParam.version = kHoleRecordVersion;
  CBuf buf;
  SaveParam(buf);
  const zvapi::IProceduresLibraryPtr library = GetLibrary();
  std::wstring path = GetRelativeLibraryPath();
  // A library outside the applications folder is known by its full path.
  if (path.empty() && library) path = library->GetFilePath();
  if (zvapi::IUserParametersPtr params = macro->GetUserParameters()) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(buf.GetValue());
    params->SetRecord(std::vector<uint8_t>(bytes, bytes + buf.GetSize()));
    params->SetRelativeLibraryPath(path);
    params->SetLibraryIdentity(library ? library->GetIdentityString() : std::wstring());
    params->SetObjectType(m_command);
  }
  macro->SetLibraryObject(true);
  macro->SetLibraryEdit(true);
  if (const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D()) {
    // The document's library-object setting keeps whatever name the object has.
    if (!doc2D->GetLibraryObjectSetting())
      macro->SetName(LoadStr(m_baseParam.holeType == ht_maleThread ? IDS_MALE_THREAD : IDS_HOLE));
    SetMacroProperty(doc2D, macro, kThreadMarkingProperty, zvapi::PropertyValue(GetThreadMarking()),
                     true);
    if (zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(macro))
      object->Update();
  }
}

// ---- Copying properties --------------------------------------------------------------------

namespace {

bool IsHoleSourceNumber(int number) {
  return (number >= 1 && number <= 11 && number != 4) ||
         (number >= kFirstHoleCommand && number < kFirstHoleCommand + kHoleKinds);
}

bool IsThreadSourceNumber(int number) { return number == 4 || number == kMaleThreadCommand; }

// Twice the radius of a circle or an arc; 0 for another object.
double DiameterOf(const zvapi::IDrawingObjectPtr& object) {
  if (const zvapi::ICirclePtr circle = zvapi::QueryPtr<zvapi::ICircle>(object))
    return 2 * circle->GetRadius();
  if (const zvapi::IArcPtr arc = zvapi::QueryPtr<zvapi::IArc>(object)) return 2 * arc->GetRadius();
  return 0;
}

}  // namespace

bool HoleBase::CopyPropsPlacement2DChange(double x, double y, double, bool dynamic) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return true;
  const zvapi::IChooseManagerPtr choose = doc2D->GetChooseManager();
  auto light = [&](bool on) {
    if (!choose || !m_foundObj) return;
    const std::vector<zvapi::IZelvraAPIObjectPtr> objects{
        zvapi::QueryPtr<zvapi::IZelvraAPIObject>(m_foundObj)};
    if (on)
      choose->Choose(objects);
    else
      choose->Unchoose(objects);
  };
  // The source number this object takes values from, 0 for none.
  auto sourceNumber = [&]() {
    const int number = IsZellibObj(zvapi::QueryPtr<zvapi::IMacroObject>(m_foundObj));
    return (IsHole() ? IsHoleSourceNumber(number) : IsThreadSourceNumber(number)) ? number : 0;
  };
  const int type = m_foundObj ? m_foundObj->GetDrawingObjectType() : 0;
  if (dynamic) {
    light(false);
    zvapi::IZelvraAPIObjectPtr extra;
    const zvapi::IDrawingObjectPtr found =
        doc2D->FindObject(x, y, doc2D->GetPickAperture(), extra);
    if (!zvapi::IsSameObject(found, m_foundObj)) m_foundObj = found;
    if (!m_foundObj) return true;
    switch (m_foundObj->GetDrawingObjectType()) {
      case zvapi::zvDrMacro:
        if (sourceNumber()) {
          light(true);
        } else {
          m_foundObj = nullptr;
        }
        return true;
      case zvapi::zvDrCircle:
      case zvapi::zvDrArc: {
        const double d = DiameterOf(m_foundObj);
        if (d > 0 && IsValidDiam(d)) light(true);
        return true;
      }
      case zvapi::zvDrLineSeg:
        if (IsHole()) {
          if (m_foundObj->IsCurve()) light(true);
          return true;
        }
        m_foundObj = nullptr;
        return true;
      default: m_foundObj = nullptr; return true;
    }
  }
  if (!m_foundObj) return true;
  switch (type) {
    case zvapi::zvDrMacro: {
      // The source's kind decides which object reads it; a hole takes only a hole's values.
      const int number = sourceNumber();
      HoleBase* source = !number                      ? nullptr
                         : IsThreadSourceNumber(number) ? NewMaleThread(number, m_foundObj)
                                                        : NewHole(number, m_foundObj);
      if (!source) return true;
      const HoleType oldType = m_baseParam.holeType;
      CopyParam(source);
      delete source;
      RefreshControls();
      if (m_baseParam.holeType != oldType) {
        MarkRunning(m_command);
        if (m_procParam) m_procParam->SetCaption(LoadStr(GetObjIdName()));
      }
      if (m_baseParam.view == hv_topView && m_processState == ps_GetLength) {
        SetAngleCtrlValue(m_baseParam.angle, zvCheckCurrent);
        SetLengthCtrlValue(GetLength(), zvCheckVariable);
        m_processState = ps_GetAngle;
      }
      return false;
    }
    case zvapi::zvDrCircle:
    case zvapi::zvDrArc: {
      const bool ok = CopyDiameter(DiameterOf(m_foundObj));
      RefreshControls();
      return !ok;
    }
    case zvapi::zvDrLineSeg:
      if (IsHole() && m_foundObj->IsCurve()) {
        const zvapi::ICurve2DPtr curve = m_foundObj->GetCurve2D();
        if (curve) SetLength(curve->GetLength());
        RefreshControls();
      }
      return true;
    default: return true;
  }
}

void HoleBase::EndProcessCopyParam() {
  m_changed = true;
  const zvapi::IZelvraErrorPtr error = zelvraApp ? zelvraApp->GetLastError() : nullptr;
  const bool libraryClosing = error && error->GetErrorType() == zvapi::etLibraryClose;
  // While a base curve is picked snapping stays off, as the picking needs.
  if (!(m_processState == ps_FindCurve && !m_abort && !libraryClosing)) {
    if (error) error->ClearError();
    SnapOn();
  }
  PropertyManagerObject::EndProcessCopyParam();
}

// ---- Placement by the cursor ---------------------------------------------------------------

bool HoleBase::ToFrame(double ox, double oy, double angle, double& x, double& y) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  const zvapi::ILocalCoordinateSystem2DPtr local =
      doc2D ? doc2D->AddLocalCoordinateSystem(ox, oy, angle, 1, 1) : nullptr;
  if (!local) return false;
  local->ViewToLocal(x, y);
  local->Remove();
  return true;
}

double HoleBase::CurveAngleAt(const zvapi::IDrawingObjectPtr& curve, double x, double y) {
  const zvapi::ICurve2DPtr c = curve ? curve->GetCurve2D() : nullptr;
  return c ? c->GetNormalAtPoint(x, y) : 0.0;
}

void HoleBase::Flip() {
  m_baseParam.angle = OppositeAngle(m_baseParam.angle);
  m_slopeAngle = OppositeAngle(m_slopeAngle);
  SetAngleCtrlValue(m_baseParam.angle);
}

double HoleBase::CursorLength(const zvapi::IDrawingObjectPtr& curve, double x, double y) {
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  const double bx = m_baseParam.xBase, by = m_baseParam.yBase;
  if (curve && IsByNormal()) {
    // The foot of the cursor on the axis.
    double fx = bx, fy = by;
    IntersectLineLine(bx, by, m_baseParam.angle, x, y, Angle360(m_baseParam.angle + 90), fx, fy);
    return math ? math->DistancePntPnt(bx, by, fx, fy) : std::hypot(fx - bx, fy - by);
  }
  return math ? math->DistancePntPnt(bx, by, x, y) : std::hypot(x - bx, y - by);
}

bool HoleBase::Placement2DChange(double x, double y, double angle, bool dynamic) {
  if (!m_process) return false;
  if (m_copyObjPropsMode) return CopyPropsPlacement2DChange(x, y, angle, dynamic);
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  const zvapi::ICurve2DPtr curve2D = curve ? curve->GetCurve2D() : nullptr;
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  const zvapi::IProcess2DPtr process2D = zvapi::QueryPtr<zvapi::IProcess2D>(m_process);
  double& bx = m_baseParam.xBase;
  double& by = m_baseParam.yBase;
  const bool sideView = m_baseParam.view == hv_sideView;
  const zvapi::IPropertyEditPtr pointEdit = Edit(IDS_BASE_POINT);
  const zvapi::IPropertyEditPtr angleEdit = Edit(IDS_ANGLE);
  const zvapi::IPropertyEditPtr lengthEdit = IsHole() ? Edit(IDS_L1) : nullptr;
  const bool lengthFree = lengthEdit && lengthEdit->GetCheckState() != zvCheckFixed && sideView;
  auto directionTo = [&](double px, double py) {
    return math ? math->GetAngle(bx, by, px, py)
                : Angle360(std::atan2(py - by, px - bx) * 180 / M_PI);
  };
  auto localX = [&](double ox, double oy, double a, double px, double py) {
    double lx = px, ly = py;
    ToFrame(ox, oy, a, lx, ly);
    return lx;
  };
  auto correct = [&](double& px, double& py) { CorrectPointsByCursorStep(bx, by, px, py); };
  // The base point on the curve under the cursor, and the hole's angle there.
  auto onCurve = [&](bool fixPoint) {
    const bool angleFixed = angleEdit && angleEdit->GetCheckState() == zvCheckFixed;
    double px = x, py = y, t = 0, tangent = 0;
    if (curve2D && curve2D->Project(x, y, px, py, t, tangent)) {
      bx = px;
      by = py;
    }
    const double angN = CurveAngleAt(curve, bx, by);
    const double side = localX(bx, by, angN, x, y) >= 0 ? angN : OppositeAngle(angN);
    SetBasePointCtrlValue(bx, by, fixPoint ? std::optional(zvCheckFixed) : std::nullopt);
    if (angleFixed && !IsByNormal()) {
      m_baseParam.angle = CalcAbsAngle(angN, m_slopeAngle);
      SetAngleCtrlValue(m_baseParam.angle);
    } else {
      m_baseParam.angle = side;
      m_slopeAngle = CalcSlopeAngle(angN, m_baseParam.angle);
      SetAngleCtrlValue(m_baseParam.angle,
                        fixPoint && IsByNormal() ? std::optional(zvCheckFixed) : std::nullopt);
    }
    RedrawMacroPhantom();
  };

  // The direction (and, in side view, the length) from the base point to the cursor; a click
  // fixes what a move shows.
  auto angleState = [&](bool click) {
    const std::optional<CheckStateEnum> mark = click ? std::optional(zvCheckFixed) : std::nullopt;
    bool redraw = curve && !IsByNormal() && sideView;
    correct(x, y);
    if (curve && IsByNormal()) {
      // The axis stays along the normal; a move behind it turns the hole round.
      if (!click && localX(bx, by, m_baseParam.angle, x, y) < 0) {
        Flip();
        redraw = true;
      }
      if (click) SetAngleCtrlValue(m_baseParam.angle, zvCheckFixed);
    } else {
      m_baseParam.angle = directionTo(x, y);
      if (curve) m_slopeAngle = CalcSlopeAngle(CurveAngleAt(curve, bx, by), m_baseParam.angle);
      SetAngleCtrlValue(m_baseParam.angle, mark);
    }
    if (lengthFree) {
      double length = CursorLength(curve, x, y);
      CorrectLengthByCursorStep(length);
      CorrectLenght(length);
      SetLength(length);
      SetLengthCtrlValue(length, mark);
      RedrawMacroPhantom();
      return LoadStrFormat(IDS_CURSTXT_LENGTH_ANGLE, GetLength(), m_baseParam.angle);
    }
    if (redraw)
      RedrawMacroPhantom();
    else
      UpdateMacroPlace();
    return LoadStrFormat(IDS_CURSTXT_ANGLE, m_baseParam.angle);
  };
  // The axial length to the cursor. A click keeps what the move showed: rounded by the cursor
  // step and held to the kind's least length.
  auto lengthState = [&](bool click) {
    correct(x, y);
    if (localX(bx, by, m_baseParam.angle, x, y) < 0) Flip();
    double length = DistancePointLine(bx, by, x, y, Angle360(m_baseParam.angle + 90));
    CorrectLengthByCursorStep(length);
    CorrectLenght(length);
    SetLength(length);
    SetLengthCtrlValue(length, click ? std::optional(zvCheckFixed) : std::nullopt);
    RedrawMacroPhantom();
    return LoadStrFormat(IDS_CURSTXT_LENGTH, length);
  };

  if (dynamic) {
    std::wstring cursorText;
    switch (m_processState) {
      case ps_GetPoint:
      case ps_FindCurve: {
        bool changed = false;
        if (!(m_processState == ps_GetPoint &&
              (!pointEdit || pointEdit->GetCheckState() == zvCheckFixed))) {
          zvapi::IDrawingObjectPtr obj = GetTmpCurve();
          const bool found = FindAndLightObject(doc2D, x, y, obj, m_processState, process2D);
          SetTmpCurve(obj);
          const int cursor = m_process->GetCursor();
          if (found && cursor == zvapi::zvCursorDefault) {
            m_process->SetCursor(zvapi::zvCursorCatch);
            changed = true;
          } else if (!found && cursor == zvapi::zvCursorCatch) {
            m_process->SetCursor(zvapi::zvCursorDefault);
            changed = true;
          }
          bx = x;
          by = y;
          SetBasePointCtrlValue(bx, by);
        }
        if (m_refMacr) {
          m_refMacr->SetPlacement(x, y, m_baseParam.angle, m_mirrorSymmetry);
          if (auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(m_refMacr)) object->Update();
        }
        if (changed) m_process->UpdateState();
        break;
      }
      case ps_GetAngle: cursorText = angleState(false); break;
      case ps_GetLength: cursorText = lengthState(false); break;
      case ps_GetPointOnCurve: onCurve(false); break;
      default: break;
    }
    m_process->SetCursorText(cursorText);
    return true;
  }

  bool notify = !m_valid;
  if (m_valid) {
    switch (m_processState) {
      case ps_GetPoint:
      case ps_FindCurve:
        m_processState = ps_GetPoint;
        SnapOn();
        if (const zvapi::IDrawingObjectPtr picked = GetCurentCurve()) {
          SetBaseCurve(picked);
          m_process->SetCursor(zvapi::zvCursorDefault);
          UpdateControls(uc_slopeCtrl);
        } else {
          bx = x;
          by = y;
          SetBasePointCtrlValue(bx, by, zvCheckFixed);
          UpdateMacroPlace();
        }
        break;
      case ps_GetAngle: angleState(true); break;
      case ps_GetLength: lengthState(true); break;
      case ps_GetPointOnCurve: onCurve(true); break;
      case ps_Create:
        correct(x, y);
        StoreTmpElement(x, y);
        if (IsEditMode()) return false;
        break;
      default: break;
    }
  }
  if (m_processState == ps_readyToCreate) {
    double cx = x, cy = y;
    correct(cx, cy);
    double lx = cx, ly = cy;
    ToFrame(bx, by, m_baseParam.angle, lx, ly);
    const double aperture = doc2D ? doc2D->GetPickAperture() : 0;
    const bool onPhantom = m_refMacr && m_refMacr->HitTest(lx, ly, aperture);
    if (onPhantom && m_valid) {
      StoreTmpElement(cx, cy);
      if (IsEditMode()) return false;
    }
    notify = onPhantom && !m_valid;
  }
  if (CheckProcState(true) && m_autoReduce && m_valid) {
    correct(x, y);
    StoreTmpElement(x, y);
  }
  if (notify)
    LibMessage(IDS_ERROR_INVALID_HOLE_PARAMS, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
  return true;
}

// ---- Phantom -------------------------------------------------------------------------------

void HoleBase::RedrawPhantom() {
  if (!IsChanged() && m_phantomGroup) return;
  const zvapi::IProcess2DPtr process = zvapi::QueryPtr<zvapi::IProcess2D>(m_process);
  const zvapi::IPhantom2DPtr phantom = process ? process->GetPhantom() : nullptr;
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!phantom || !doc2D) {
    m_changed = false;
    return;
  }
  const bool existed = static_cast<bool>(m_phantomGroup);
  if (existed) {
    phantom->BeginRefresh();
  } else {
    phantom->SetType(zvapi::zvUserPhantom);
    if (zvapi::IDrawingGroupsPtr groups = doc2D->GetDrawingGroups())
      m_phantomGroup = groups->NewGroup(true, L"");
    phantom->SetGroup(m_phantomGroup);
  }
  if (m_phantomGroup) {
    m_phantomGroup->ReleaseObjects(true);
    m_phantomGroup->OpenForDrawing();
    const zvapi::IDrawingContainerPtr view =
        zvapi::QueryPtr<zvapi::IDrawingContainer>(ActiveViewOf(doc2D));
    const zvapi::IMacroObjectsPtr macros = view ? view->GetMacroObjects() : nullptr;
    m_refMacr = macros ? macros->Add() : nullptr;
    if (m_refMacr) {
      GetGroup(zvapi::QueryPtr<zvapi::IDrawingContainer>(m_refMacr));
      const zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(m_refMacr);
      if (object) object->Update();
      m_refMacr->SetPlacement(m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle,
                              m_mirrorSymmetry);
      if (object) object->Update();
    }
    m_phantomGroup->CloseForDrawing();
    if (existed) {
      phantom->Refresh();
      phantom->EndRefresh();
    }
  }
  m_changed = false;
}

void HoleBase::RedrawMacroPhantom() {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D || !m_refMacr) {
    m_changed = false;
    return;
  }
  DrawInto(m_refMacr);
  UpdateMacroPlace();
  m_changed = false;
}

bool HoleBase::DrawInto(const zvapi::IMacroObjectPtr& macro) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  const zvapi::IDrawingGroupsPtr groups = doc2D ? doc2D->GetDrawingGroups() : nullptr;
  const zvapi::IDrawingGroupPtr group = groups ? groups->NewGroup(true, L"") : nullptr;
  if (!group || !macro) return false;
  group->OpenForDrawing();
  GetGroup(zvapi::QueryPtr<zvapi::IDrawingContainer>(ActiveViewOf(doc2D)));
  group->CloseForDrawing();
  const bool drawn = !group->GetObjects({zvapi::zvAllObj}).empty();
  if (drawn) {
    macro->ReplaceContents({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(group)});
    if (zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(macro))
      object->Update();
    group->ReleaseObjects(false);
  }
  group->Remove();
  return drawn;
}

// ---- Hot points ----------------------------------------------------------------------------

bool HoleBase::Get(int index, zvapi::IObject2DHotPoint& hotPoint) {
  if (index == 0) {
    hotPoint.SetX(m_x0);
    hotPoint.SetY(m_y0);
    return true;
  }
  if (index == 1) {
    hotPoint.SetX(GetAngleHPointLocation());
    hotPoint.SetY(m_y0);
    hotPoint.SetCursor(CURSOR_ROTATE);
    return true;
  }
  return false;
}

void HoleBase::SetPlacement(double x, double y, double angle) {
  if (!m_refMacr) return;
  double px = 0, py = 0, pa = 0;
  bool mirror = false;
  m_refMacr->GetPlacement(px, py, pa, mirror);
  // A move and a turn in the object's own frame, whose x the mirror negates.
  const double lx = mirror ? -x : x;
  const double c = std::cos(pa * M_PI / 180), s = std::sin(pa * M_PI / 180);
  m_refMacr->SetPlacement(px + c * lx - s * y, py + s * lx + c * y,
                          Angle360(pa + (mirror ? -angle : angle)), mirror);
  if (zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(m_refMacr))
    object->Update();
}

bool HoleBase::Set(int index, double x, double y) {
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  if (index == 0) {
    const zvapi::ICurve2DPtr curve2D = curve ? curve->GetCurve2D() : nullptr;
    if (curve2D && m_refMacr) {
      // The base point slides to the curve's point nearest the drag; the slope stays.
      double wx = x, wy = y;
      FromFrame(wx, wy);
      double px = wx, py = wy, t = 0, tangent = 0;
      if (!curve2D->Project(wx, wy, px, py, t, tangent)) return true;
      m_baseParam.xBase = px;
      m_baseParam.yBase = py;
      m_baseParam.angle = CalcAbsAngle(CurveAngleAt(curve, px, py), m_slopeAngle);
      UpdateMacroPlace();
      m_validOnCurve = true;
      RedrawMacro();
      return true;
    }
    SetPlacement(x, y, 0);
    return true;
  }
  if (index == 1) {
    const double a = math ? math->GetAngle(0, 0, x, y) : Angle360(std::atan2(y, x) * 180 / M_PI);
    SetPlacement(0, 0, a);
    if (curve && m_refMacr) {
      m_refMacr->GetPlacement(m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle,
                              m_mirrorSymmetry);
      double sx = m_baseParam.xBase, sy = m_baseParam.yBase;
      if (!m_validOnCurve) GetPlaceOnCurveFromStorage(sx, sy);
      m_slopeAngle = CalcSlopeAngle(CurveAngleAt(curve, sx, sy), m_baseParam.angle);
      m_baseParam.byNormal = IsEqDbl(m_slopeAngle, 0, 1e-10) || IsEqDbl(m_slopeAngle, 180, 1e-10);
      if (m_validOnCurve)
        RedrawMacro();
      else
        SaveSlopeAngleToStorage(m_slopeAngle);
    }
    return true;
  }
  return false;
}

std::wstring HoleBase::GetCursorTextEx(int index) {
  if (!m_refMacr) return {};
  double x = 0, y = 0, angle = 0;
  bool mirror = false;
  m_refMacr->GetPlacement(x, y, angle, mirror);
  if (std::abs(x) <= 1e-6) x = 0;
  if (std::abs(y) <= 1e-6) y = 0;
  if (index == 0) return LoadStrFormat(IDS_CURSTXT_BASE_POINT, x, y);
  if (index == 1) return LoadStrFormat(IDS_CURSTXT_ANGLE, angle);
  return {};
}

bool HoleBase::HotPointPrepare(int index) {
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  if (index != 1 || !curve || !m_validOnCurve || !m_refMacr || !doc2D || !math) return true;
  doc2D->SetRedraw(false);
  double x = 0, y = 0, angle = 0;
  bool mirror = false;
  m_refMacr->GetPlacement(x, y, angle, mirror);
  m_phanLine = zvapi::QueryPtr<zvapi::ILine>(math->CreateLine(x, y, CurveAngleAt(curve, x, y)));
  doc2D->SetRedraw(true);
  return true;
}

bool HoleBase::HotPointComplete(int index, bool) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (index != 1 || !m_phanLine || !doc2D) return true;
  doc2D->SetRedraw(false);
  if (zvapi::IDrawingObjectPtr line = zvapi::QueryPtr<zvapi::IDrawingObject>(m_phanLine))
    line->Delete();
  m_phanLine = nullptr;
  doc2D->SetRedraw(true);
  return true;
}

// ---- Process -------------------------------------------------------------------------------

bool HoleBase::RunProcess() {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return false;
  m_editMode = zvapi::IZelvraAPIObjectPtr(doc2D->GetEditedLibraryObject().get());
  if (!IsEditMode()) {
    if (zvapi::ISelectionManagerPtr selection = doc2D->GetSelectionManager())
      selection->UnselectAll();
  } else {
    if (zvapi::IDrawingObjectPtr object{m_refMacr.get()})
      if (zvapi::IViewPtr view = object->GetView())
        if (!view->IsCurrent()) view->MakeCurrent();
    if (m_curveLost)
      LibMessage(IDS_ERR_CURVE_MISSING, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
  }
  if (GetBaseCurve() && !IsValidCurve())
    LibMessage(IDS_ERR_CURVE_CHANGED, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);

  IProcess2DPtr process = doc2D->CreateProcess(zvapi::zvProcess2DCursor);
  m_process = process;
  if (!m_process || !InitProcessParam(GetToolBarId())) return false;
  new Process2DEvent(process, *this, false);
  m_process->SetProcessParam(m_procParam);
  m_process->SetTakeSelection(true);
  m_process->SetCursor(zvapi::zvCursorDefault);
  SnapInit();
  if (IsEditMode()) {
    m_autoReduce = false;
    const zvapi::IDrawingContainerPtr container(m_refMacr.get());
    if (m_oldHole && !FindBearingObj(container, m_baseParam.view == hv_topView)) {
      m_processState = ps_GetPoint;
      m_process->SetPrompt(LoadStr(IDS_HINT_BASE_POINT));
    } else {
      m_processState = ps_readyToCreate;
      m_process->SetPrompt(LoadStr(IDS_HINT_CREATE));
    }
  }
  RedrawPhantom();
  m_process->Run(false, false);
  MarkRunning(m_command);
  return true;
}

bool HoleBase::InitProcessParam(int toolBarId) {
  if (!zelvraApp) return false;
  try {
    m_procParam = zelvraApp->CreateProcessParam();
    if (!m_procParam) return false;
    new PropertyManagerEvent(m_procParam, *this);
    m_procParam->SetCaption(LoadStr(toolBarId));
    m_procParam->SetSpecToolBar(zvapi::pnEnterEscHelp);
    m_procParam->SetAutoReduce(true);
    m_propTabs = m_procParam->GetPropertyTabs();
    if (m_propTabs)
      if (IPropertyTabPtr defaultTab = m_propTabs->GetDefaultTab()) defaultTab->SetVisible(false);
    // A panel without its tab would show no controls to place the hole with.
    if (!CreateTab(toolBarId, true)) return false;
    ShowControls();
    UpdateControls(uc_all);
    return true;
  } catch (const wchar_t* text) {
    LibMessage(std::wstring(text ? text : L""), zvapi::zvMessageError, zvapi::zvButtonSetOk, false);
    return false;
  }
}

bool HoleBase::CheckProcState(bool changeObj) {
  if (m_processState == ps_FindCurve) return false;
  zvapi::IPropertyEditPtr point = Edit(IDS_BASE_POINT);
  zvapi::IPropertyEditPtr angle = Edit(IDS_ANGLE);
  zvapi::IPropertyEditPtr length = IsHole() ? Edit(IDS_L1) : nullptr;
  if (!point || !angle || !m_process) return false;
  const bool lengthCounts = length && m_baseParam.view == hv_sideView;
  const bool lengthFree = lengthCounts && length->GetCheckState() != zvCheckFixed;
  int prompt;
  if (point->GetCheckState() != zvCheckFixed) {
    const bool onCurve = static_cast<bool>(GetBaseCurve());
    m_processState = onCurve ? ps_GetPointOnCurve : ps_GetPoint;
    prompt = onCurve ? IDS_HINT_PUT_ON_OBJ : IDS_HINT_BASE_POINT;
  } else if (angle->GetCheckState() != zvCheckFixed) {
    m_processState = ps_GetAngle;
    prompt = lengthFree ? IDS_HINT_ANGLE_LENGTH : IDS_HINT_ANGLE;
  } else if (lengthFree) {
    m_processState = ps_GetLength;
    prompt = IDS_HINT_L1;
  } else {
    m_processState = ps_readyToCreate;
    prompt = IDS_HINT_CREATE;
  }
  m_process->SetPrompt(LoadStr(prompt));
  const bool ready = m_processState == ps_readyToCreate;
  m_process->SetCursor(ready && !m_autoReduce ? zvapi::zvCursorSelect : zvapi::zvCursorDefault);
  if (changeObj) m_process->UpdateState();
  return ready;
}

void HoleBase::EndProcess() {
  if (m_copyObjPropsMode) return;
  m_processState = ps_GetPoint;
  DetachCurve();
  SnapRestore();
  PropertyManagerObject::EndProcess();
}

void HoleBase::DetachCurve() {
  m_selector.ClearObjectsArray(false);
  SetMark(IDS_BASE_OBJECT, zvCheckVariable);
  m_validOnCurve = false;
}

void HoleBase::SetDefaultLength() {
  if (!IsHole()) return;
  zvapi::IPropertyEditPtr length = Edit(IDS_L1);
  if (!length || length->GetCheckState() == zvCheckFixed) return;
  SetLength(30.0);
  length->SetValue(30.0);
}

// ---- Panel ---------------------------------------------------------------------------------

zvapi::IPropertyEditPtr HoleBase::Edit(int controlId) {
  return zvapi::QueryPtr<zvapi::IPropertyEdit>(GetPropertyControl(controlId));
}

CheckStateEnum HoleBase::MarkOf(int controlId) {
  zvapi::IPropertyEditPtr edit = Edit(controlId);
  return edit ? edit->GetCheckState() : zvCheckUndefined;
}

void HoleBase::SetMark(int controlId, CheckStateEnum state) {
  if (zvapi::IPropertyEditPtr edit = Edit(controlId)) edit->SetCheckState(state);
}

void HoleBase::ShowControl(int controlId, bool visible) {
  if (IPropertyControlPtr control = GetPropertyControl(controlId)) control->SetVisible(visible);
}

void HoleBase::EnableControl(int controlId, bool enable) {
  if (IPropertyControlPtr control = GetPropertyControl(controlId)) control->SetEnable(enable);
}

void HoleBase::ShowControls() {
  if (!m_curentCollection) return;
  // The base point of an older hole is fixed only when its bearing object is still there.
  CheckStateEnum pointMark = zvCheckCurrent;
  if (m_refMacr)
    pointMark = !m_oldHole || FindBearingObj(zvapi::IDrawingContainerPtr(m_refMacr.get()),
                                             m_baseParam.view == hv_topView)
                    ? zvCheckFixed
                    : zvCheckCurrent;
  const CheckStateEnum valueMark = m_refMacr ? zvCheckFixed : zvCheckVariable;

  BeginPropertyGroup(IDS_COORD, true);
  zvapi::IPropertyEditPtr point(m_curentCollection->Add(zvapi::zvControlEditPoint).get());
  if (point) {
    InitPropertyControl(IPropertyControlPtr(point.get()), IDS_BASE_POINT, true, true);
    point->SetShowCheck(true);
    point->SetWidth(8);
    point->SetCheckState(pointMark);
    point->SetPoint(m_baseParam.xBase, m_baseParam.yBase);
  }
  EndPropertyGroup();

  m_selector.CreateSelector(IDS_BASE_OBJECT_PROMPT, true);
  SetMark(IDS_BASE_OBJECT, zvCheckVariable);

  if (IsHole()) {
    zvapi::IPropertyEditPtr length(m_curentCollection->Add(zvapi::zvControlEditLength).get());
    if (length) {
      InitPropertyControl(IPropertyControlPtr(length.get()), IDS_L1, true, true);
      length->SetRange(kMinLength, kMaxHoleSize);
      length->SetShowCheck(true);
      length->SetWidth(8);
      length->SetCheckState(valueMark);
      length->SetOption(1);
      length->SetValue(GetLength());
    }
  }
  zvapi::IPropertyEditPtr angle(m_curentCollection->Add(zvapi::zvControlEditAngle).get());
  if (angle) {
    InitPropertyControl(IPropertyControlPtr(angle.get()), IDS_ANGLE, true, true);
    angle->SetRange(-360, 360);
    angle->SetShowCheck(true);
    angle->SetWidth(8);
    angle->SetCheckState(valueMark);
    angle->SetValue(m_baseParam.angle);
  }
  if (IPropertyCheckBoxPtr byNormal = CreateCheckBox(m_baseParam.byNormal, false))
    InitPropertyControl(IPropertyControlPtr(byNormal.get()), IDS_BY_NORMAL, true, true);
}

void HoleBase::SetBasePointCtrlValue(double x, double y, std::optional<CheckStateEnum> state) {
  zvapi::IPropertyEditPtr edit = Edit(IDS_BASE_POINT);
  if (!edit) return;
  if (state) edit->SetCheckState(*state);
  edit->SetPoint(x, y);
}

void HoleBase::SetAngleCtrlValue(double angle, std::optional<CheckStateEnum> state) {
  zvapi::IPropertyEditPtr edit = Edit(IDS_ANGLE);
  if (!edit) return;
  if (state) edit->SetCheckState(*state);
  edit->SetValue(angle);
}

void HoleBase::SetLengthCtrlValue(double length, std::optional<CheckStateEnum> state) {
  if (!IsHole()) return;
  zvapi::IPropertyEditPtr edit = Edit(IDS_L1);
  if (!edit) return;
  if (state) edit->SetCheckState(*state);
  edit->SetValue(length);
}

bool HoleBase::UpdateControls(UpdateCtrlType updateType) {
  if (updateType != uc_all && updateType != uc_slopeCtrl) return false;
  if (IPropertyCheckBoxPtr byNormal{GetPropertyControl(IDS_BY_NORMAL).get()})
    byNormal->SetVisible(static_cast<bool>(GetBaseCurve()));
  return updateType == uc_slopeCtrl;
}

void HoleBase::RefreshControls() {
  SetBasePointCtrlValue(m_baseParam.xBase, m_baseParam.yBase);
  SetAngleCtrlValue(m_baseParam.angle);
}

// ---- Reactions -----------------------------------------------------------------------------

bool HoleBase::OnProcButtonClick(int buttonId) {
  switch (buttonId) {
    case zvapi::pbEnter: m_processState = ps_Create; break;
    case zvapi::pbEsc:
      if (!m_copyObjPropsMode) m_selector.ClearObjectsArray(false);
      break;
    case zvapi::pbHelp:
      if (const int topic = HelpTopic(m_baseParam.holeType)) OpenHelp(topic);
      break;
    case zvapi::pbCopyProps:
      SnapOff();
      RunProcessCopyProp(IsHole() ? IDS_HINT_HOLE_PROP_COPY_OBJ_SELECT
                                  : IDS_HINT_MALE_THREAD_PROP_COPY_OBJ_SELECT);
      break;
    default: break;
  }
  return true;
}

bool HoleBase::OnButtonUpdate(int buttonId, bool& enable, int& checked) {
  if (buttonId >= kFirstHoleCommand && buttonId < kFirstHoleCommand + kHoleKinds) {
    enable = true;
    checked = buttonId == m_command ? 1 : 0;
  } else if (buttonId == zvapi::pbEnter) {
    enable = m_processState == ps_readyToCreate && !m_autoReduce;
  }
  return true;
}

bool HoleBase::OnControlCommand(const IPropertyControlPtr& control, int buttonId) {
  if (!control) return false;
  switch (control->GetId()) {
    case IDS_BASE_POINT:
      if (zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control)) {
        if (edit->GetCheckState() == zvCheckFixed) {
          edit->SetCheckState(zvCheckCurrent);
          SetDefaultLength();
        } else {
          edit->SetCheckState(zvCheckFixed);
          edit->GetPoint(m_baseParam.xBase, m_baseParam.yBase);
        }
      }
      break;
    case IDS_ANGLE:
    case IDS_L1: {
      zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control);
      if (!edit) return false;
      const bool isAngle = control->GetId() == IDS_ANGLE;
      if (edit->GetCheckState() == zvCheckFixed) {
        edit->SetCheckState(zvCheckUndefined);
        if (isAngle) SetDefaultLength();
      } else {
        if (!IsValidCtrlVal(control)) return false;
        edit->SetCheckState(zvCheckFixed);
        if (isAngle)
          m_baseParam.angle = edit->GetValue();
        else
          SetLength(edit->GetValue());
      }
      break;
    }
    case IDS_BASE_OBJECT:
      if (GetBaseCurve()) {
        DetachCurve();
        UpdateControls(uc_slopeCtrl);
      }
      if (buttonId == 0) {
        SnapOff();
        SetMark(IDS_BASE_POINT, zvCheckVariable);
        SetMark(IDS_BASE_OBJECT, zvCheckCurrent);
        m_processState = ps_FindCurve;
        if (m_process) m_process->SetPrompt(LoadStr(IDS_BASE_OBJECT_PROMPT));
      } else {
        SetMark(IDS_ANGLE, zvCheckVariable);
        SetMark(IDS_BASE_OBJECT, zvCheckVariable);
        SetMark(IDS_BASE_POINT, zvCheckCurrent);
        m_processState = ps_GetPoint;
        if (m_process) m_process->SetPrompt(LoadStr(IDS_HINT_BASE_POINT));
      }
      if (m_process) m_process->UpdateState();
      break;
    default: return false;
  }
  const bool ready = CheckProcState(false);
  RedrawPhantom();
  if (ready && m_autoReduce) StoreTmpElement(m_baseParam.xBase, m_baseParam.yBase);
  return true;
}

bool HoleBase::OnChangeControlValue(const IPropertyControlPtr& control) {
  if (!control) return false;
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  switch (control->GetId()) {
    case IDS_BASE_POINT: {
      if (zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control))
        edit->GetPoint(m_baseParam.xBase, m_baseParam.yBase);
      if (!curve) break;
      const zvapi::ICurve2DPtr curve2D = curve->GetCurve2D();
      if (curve2D && IsPointOnCurve(curve2D, m_baseParam.xBase, m_baseParam.yBase)) {
        if (m_baseParam.view == hv_sideView) {
          m_baseParam.angle = CurveAngleAt(curve, m_baseParam.xBase, m_baseParam.yBase);
          SetAngleCtrlValue(m_baseParam.angle,
                            IsByNormal() ? std::optional(zvCheckFixed) : std::nullopt);
        }
      } else {
        DetachCurve();
      }
      break;
    }
    case IDS_ANGLE:
      if (zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control))
        m_baseParam.angle = edit->GetValue();
      if (curve) {
        const double angN = CurveAngleAt(curve, m_baseParam.xBase, m_baseParam.yBase);
        // Any departure from the normal, its opposite included, ends by-normal placement.
        if (IsByNormal() && AngleBetweenBeams(angN, m_baseParam.angle) > 0) {
          m_baseParam.byNormal = false;
          if (IPropertyCheckBoxPtr check{GetPropertyControl(IDS_BY_NORMAL).get()})
            check->SetChecked(false);
        }
        if (!IsByNormal()) m_slopeAngle = CalcSlopeAngle(angN, m_baseParam.angle);
      }
      break;
    case IDS_BY_NORMAL: {
      if (IPropertyCheckBoxPtr check{control.get()}) m_baseParam.byNormal = check->GetChecked();
      if (!IsByNormal()) {
        if (MarkOf(IDS_ANGLE) == zvCheckFixed)
          SetMark(IDS_ANGLE,
                  MarkOf(IDS_BASE_POINT) == zvCheckFixed ? zvCheckCurrent : zvCheckVariable);
        if (IsHole() && MarkOf(IDS_L1) != zvCheckFixed) SetMark(IDS_L1, zvCheckVariable);
      }
      if (curve) {
        const double angN = CurveAngleAt(curve, m_baseParam.xBase, m_baseParam.yBase);
        if (IsByNormal()) {
          m_baseParam.angle =
              AngleBetweenBeams(angN, m_baseParam.angle) <= 90 ? angN : Angle360(angN + 180);
          m_slopeAngle = CalcSlopeAngle(angN, m_baseParam.angle);
          SetAngleCtrlValue(m_baseParam.angle);
        } else {
          m_slopeAngle = CalcSlopeAngle(angN, m_baseParam.angle);
        }
      }
      UpdateControls(uc_slopeCtrl);
      break;
    }
    case IDS_L1:
      if (zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control))
        SetLength(edit->GetValue());
      break;
    default: return false;
  }
  if (CheckProcState(false)) {
    m_changed = true;
    RedrawPhantom();
    if (m_autoReduce) StoreTmpElement(m_baseParam.xBase, m_baseParam.yBase);
  }
  return true;
}

// ---- Drawing primitives --------------------------------------------------------------------

namespace {

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

bool SamePoint(double x1, double y1, double x2, double y2) {
  return IsEqDbl(x1, x2, 1e-10) && IsEqDbl(y1, y2, 1e-10);
}

}  // namespace

zvapi::ILineSegmentPtr LineSegZ(const zvapi::IDrawingContainerPtr& drawCont, double x1, double y1,
                                double x2, double y2, int style) {
  if (!Finite({x1, y1, x2, y2}) || SamePoint(x1, y1, x2, y2)) return nullptr;
  return LineSeg(drawCont, x1, y1, x2, y2, style);
}

zvapi::ICirclePtr CircleZ(const zvapi::IDrawingContainerPtr& drawCont, double xc, double yc,
                          double rad, int style) {
  if (!Finite({xc, yc, rad}) || !(rad > 5e-6)) return nullptr;
  return Circle(drawCont, xc, yc, rad, style);
}

zvapi::IAxisLinePtr DrawAxisLine(zvapi::ISymbols2DContainerPtr symbCont, double x1, double y1,
                                 double x2, double y2) {
  if (!Finite({x1, y1, x2, y2}) || SamePoint(x1, y1, x2, y2)) return nullptr;
  return AxisLine(symbCont, x1, y1, x2, y2);
}

zvapi::ICircleAxisPtr DrawCircleAxis(const zvapi::IZelvraDocument2DPtr& doc2D,
                                     const zvapi::ISymbols2DContainerPtr& symbCont, double xc,
                                     double yc, double radius) {
  if (!Finite({xc, yc, radius}) || !(radius > 5e-5)) return nullptr;
  const zvapi::IViewPtr view = ActiveViewOf(doc2D);
  if (!view) return nullptr;
  const zvapi::ICentreMarkerPtr marker =
      CentreMarker(symbCont, xc, yc, zvapi::zvCMTwoAxis, radius * view->GetScale());
  return zvapi::QueryPtr<zvapi::ICircleAxis>(marker);
}

bool GetClosestPointOfCrvCrvIntersection(const zvapi::ICurve2DPtr& curve1,
                                         const zvapi::ICurve2DPtr& curve2, double basePointX,
                                         double basePointY, double& resultPointX,
                                         double& resultPointY) {
  if (!curve1 || !curve2) return false;
  const std::vector<double> points = curve1->Intersect(curve2);
  if (points.size() < 2) return false;
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  double minDist = std::numeric_limits<double>::max();
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    const double px = points[i], py = points[i + 1];
    const double dist = math ? math->DistancePntPnt(basePointX, basePointY, px, py)
                             : std::hypot(px - basePointX, py - basePointY);
    if (minDist > dist) {
      resultPointX = px;
      resultPointY = py;
      minDist = dist;
    }
  }
  return true;
}

namespace {

// Fills a thread's diameter list (or its pitch list) on a panel: with a standard that is found, its
// table values only, the thread's own value moved to the nearest of them; otherwise the one value,
// and any other may be typed in.
void FillThreadNumberList(const zvapi::IPropertyListPtr& list, StandartThreadParam& thread,
                          bool conic, bool diameters) {
  if (!list) return;
  double& value = diameters ? thread.diam : thread.m_p;
  list->Clear();
  ThreadPattern pattern;
  if (thread.IsPatternThread() &&
      pattern.FindPattern(thread.m_thread_fileName, thread.m_threadPattern, conic)) {
    std::vector<double> values;
    if (diameters)
      pattern.LoadDiams(values, thread.diam);
    else
      pattern.LoadSteps(values, thread.diam, thread.m_p);
    for (double v : values) list->AddValue(v);
    list->SetValue(value);
    list->SetListOnly(true);
    return;
  }
  list->SetListOnly(false);
  list->AddValue(value);
}

}  // namespace

void HoleBase::RecalcThreadPatternCtrl() {
  IPropertyListPtr list{GetPropertyControl(IDS_THREAD).get()};
  if (!list) return;
  const StandartThreadParam& thread = ThreadParams();
  list->Clear();
  std::vector<std::wstring> names;
  ThreadPattern().GetThreadPatters(names, false, IsConicHole());
  for (const std::wstring& name : names) list->AddItem(name);
  // A hole without a standard's thread shows the first entry; a thread shows its own pattern,
  // the non-standard entry among them.
  if (IsHole() && !thread.IsPatternThread())
    list->SetCurrentIndex(0);
  else
    list->SetText(thread.m_threadPattern);
}

void HoleBase::RecalcThreadDiamCtrl() {
  FillThreadNumberList(IPropertyListPtr{GetPropertyControl(IDS_THREAD_DIAM).get()},
                       ThreadParams(), IsConicHole(), true);
}

void HoleBase::RecalcThreadStepCtrl() {
  FillThreadNumberList(IPropertyListPtr{GetPropertyControl(IDS_P).get()}, ThreadParams(),
                       IsConicHole(), false);
}

ThreadPropertyLists HoleBase::PropertyLists() {
  return {ThreadParams(),     IsHole(),           IsConicHole(),
          needUpdatePropThread, needUpdatePropDiam, needUpdatePropStep};
}

bool HoleBase::GetProperty(int index, zvapi::IPropertyParam& param) {
  ThreadPropertyLists lists = PropertyLists();
  return DescribeHoleProperty(GetPropertyID(index), param, lists);
}

bool HoleBase::SetDiameter(double newDiam) {
  if (!ThreadParams().SetDiameter(newDiam)) return false;
  m_changed = true;
  return true;
}

bool HoleBase::IsValidDiam(double diamToCheck) {
  ThreadPattern pattern;
  return ThreadParams().IsValidDiam(diamToCheck, pattern);
}

bool HoleBase::ChooseThreadInDialog(const IPropertyControlPtr& control) {
  if (!control || control->GetId() != IDS_THREAD || !IPropertyListPtr(control.get())) return false;
  const zvapi::IApplicationDialogsPtr dialogs =
      zelvraApp ? zelvraApp->GetApplicationDialogs() : nullptr;
  const zvapi::IZelvraAPIObjectPtr object =
      dialogs ? dialogs->CreateDialogParam(zvapi::zvObjectThreadDialogParam) : nullptr;
  const zvapi::IThreadDialogParamPtr param = zvapi::QueryPtr<zvapi::IThreadDialogParam>(object);
  if (!param) return false;
  StandartThreadParam& thread = ThreadParams();
  param->SetThreadName(thread.m_threadPattern);
  param->SetDiameter(thread.diam);
  param->SetPitch(thread.m_p);
  param->SetConic(IsConicHole());
  if (!dialogs->RunDialog(0, object)) return false;
  thread.diam = param->GetDiameter();
  thread.m_p = param->GetPitch();
  thread.SetThreadPattern(param->GetThreadName(), IsConicHole());
  RefreshControls();
  m_changed = true;
  RedrawPhantom();
  return true;
}

bool HoleBase::ReloadOnGroupHeader(int id) {
  if (id != GetPropertyID(0)) return false;
  GetParam(m_refMacr, true);
  return true;
}

bool IsPointOnCurve(zvapi::ICurve2DPtr curve, double x, double y) {
  if (!curve) return false;
  double px = 0, py = 0, t = 0, angle = 0;
  if (!curve->Project(x, y, px, py, t, angle)) return false;
  return IsEqDbl(x, px, 1e-6) && IsEqDbl(y, py, 1e-6);
}

bool IsCurrentSnap(const zvapi::IProcess2DPtr& process) {
  if (!process) return false;
  return process->GetObjectSnapState() != 0 || process->GetPointSnapState() != 0;
}

bool FindAndLightObject(const zvapi::IZelvraDocument2DPtr& doc2D, double x, double y,
                        zvapi::IDrawingObjectPtr& obj, ProcessState processState,
                        const zvapi::IProcess2DPtr& process) {
  if (!doc2D) return false;
  const zvapi::IChooseManagerPtr choose = doc2D->GetChooseManager();
  if (obj && choose) choose->Unchoose({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(obj)});
  if (processState != ps_FindCurve && IsCurrentSnap(process)) return false;
  zvapi::IZelvraAPIObjectPtr extra;
  zvapi::IDrawingObjectPtr found = doc2D->FindObject(x, y, doc2D->GetPickAperture(), extra);
  if (!found) {
    obj = nullptr;
    return false;
  }
  if (!zvapi::IsSameObject(found, obj)) obj = found;
  const zvapi::IViewPtr view = ActiveViewOf(doc2D);
  const zvapi::IViewPtr own = obj->GetView();
  if (!obj->IsCurve() || !view || !own || !zvapi::IsSameObject(own, view)) {
    obj = nullptr;
    return false;
  }
  if (choose) choose->Choose({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(obj)});
  return true;
}

void UpdateHolesOnCurves(int) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetActiveDocument2D();
  if (!doc2D) return;
  zl::ChangeBracket change(doc2D);
  const zvapi::ISelectionManagerPtr selection = doc2D->GetSelectionManager();
  std::vector<zvapi::IZelvraAPIObjectPtr> selected =
      selection ? selection->GetSelectedObjects() : std::vector<zvapi::IZelvraAPIObjectPtr>{};
  auto isHoleKind = [](int kind) {
    return (kind >= kFirstHoleCommand && kind < kFirstHoleCommand + kHoleKinds) ||
           kind == kMaleThreadCommand;
  };
  bool selectionCounts = false;
  for (const auto& object : selected)
    if (isHoleKind(IsZellibObj(zvapi::QueryPtr<zvapi::IMacroObject>(object)))) {
      selectionCounts = true;
      break;
    }
  std::vector<zvapi::IZelvraAPIObjectPtr> objects;
  if (selectionCounts) {
    objects = selected;
  } else {
    if (selection) selection->UnselectAll();
    if (zvapi::IDrawingContainerPtr view =
            zvapi::QueryPtr<zvapi::IDrawingContainer>(ActiveViewOf(doc2D)))
      objects = view->GetObjects({zvapi::zvDrMacro});
  }
  const int n = static_cast<int>(objects.size());
  const zvapi::IProgressBarPtr progress = n >= 2 ? zelvraApp->GetProgressBar() : nullptr;
  if (progress) progress->Start(0, n);
  std::vector<zvapi::IZelvraAPIObjectPtr> lost;
  for (int k = 1; k <= n; ++k) {
    const zvapi::IZelvraAPIObjectPtr& object = objects[size_t(k - 1)];
    const int kind = IsZellibObj(zvapi::QueryPtr<zvapi::IMacroObject>(object));
    const zvapi::IDrawingObjectPtr drawingObject = zvapi::QueryPtr<zvapi::IDrawingObject>(object);
    HoleBase* hole = nullptr;
    if (kind >= kFirstHoleCommand && kind < kFirstHoleCommand + kHoleKinds)
      hole = NewHole(kind, drawingObject);
    else if (kind == kMaleThreadCommand)
      hole = NewMaleThread(kind, drawingObject);
    if (hole && hole->IsCurveLost()) {
      lost.push_back(object);
    } else if (hole) {
      const int r = hole->CheckHolePositionOnCurve();
      if (r == 1 || r == 2) hole->UpdateMacroPlace();
      if (r == 2) hole->RedrawMacro();
    }
    delete hole;
    if (progress) progress->SetPosition(k);
  }
  if (progress) progress->Stop();
  change.Close();
  if (lost.empty()) return;
  if (LibMessageWithCaption(IDS_WITHOUTCURVE, CMP_UPDATE_HOLES_ON_CURVES, zvapi::zvMessageWarning,
                            zvapi::zvButtonSetYesNo, false) == zvapi::zvButtonYes &&
      selection) {
    selection->UnselectAll();
    selection->Select(lost);
  }
}
