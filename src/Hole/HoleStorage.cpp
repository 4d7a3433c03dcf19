// The hole base in the drawing: its record in the macro object, the curve reference kept beside
// it, the checks of a hole on its curve and the store of a placed hole.
#include "Hole/HoleBase.h"

#include <vector>

#include "ChangeBracket.h"
#include "Hole/MacroProperty.h"
#include "LibFunctions.h"
#include "zellib.h"

using zvapi::zvCheckCurrent;
using zvapi::zvCheckVariable;

// ---- Storage -------------------------------------------------------------------------------

bool HoleBase::GetParam(const zvapi::IMacroObjectPtr& source, bool getPlacement) {
  // The placement is taken before the record is looked at, so a false answer can still have
  // changed the base point, the angle and the mirror flag. The mirror step at the end needs both:
  // the angle from the placement and the slope angle from the storage.
  if (!source) return false;
  if (getPlacement)
    source->GetPlacement(m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle, m_mirrorSymmetry);
  zvapi::IUserParametersPtr params = source->GetUserParameters();
  if (!params) return false;
  // An object without a record is no stored hole. The Hole constructor takes the false answer as
  // the sign to load the last-used values instead.
  const std::vector<uint8_t> bytes = params->GetRecord();
  if (bytes.empty()) return false;
  CBuf buf;
  buf.Add(bytes.data(), static_cast<uint32_t>(bytes.size()));
  buf.First();
  const bool read = LoadParam(buf);
  if (read && m_mirrorSymmetry) {
    // A mirrored object is turned into the same outline unmirrored.
    m_baseParam.angle = Angle360(m_baseParam.angle + 180);
    // The slope angle makes the same half turn as the base angle, so their relation to the curve
    // stays. With the curve at 30 and a slope of 90 the hole stands at 120; after the turn the
    // slope is 270 and the hole stands at 300, which is 120 + 180.
    m_slopeAngle = Angle360(m_slopeAngle + 180);
    m_mirrorSymmetry = false;
    if (m_refMacr)
      m_refMacr->SetPlacement(m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle, false);
    // Drawing again also stores the record and the unmirrored state, so the next reading of this
    // object finds no mirror and does not turn it a second time.
    RedrawMacro();
  }
  return read;
}

void HoleBase::SaveParam(CBuf& buf) {
  m_baseParam.SaveParam(buf);
  // The old storage goes before the new reference is written; in the other order the fresh
  // reference would be removed. A hole that is off its curve, or has none, is left without a
  // storage. Saving a template passes here too and so renews the storage of m_refMacr.
  RemoveStorage(m_refMacr);
  if (GetBaseCurve() && m_validOnCurve) SaveLoadRefStorage(true);
}

bool HoleBase::LoadParam(CBuf& buf) {
  if (!m_baseParam.LoadParam(buf)) return false;
  // The curve reference comes after the parameters, because the check on the curve compares the
  // stored point with the base point and the view just read.
  ReadCurveReference();
  if (IsHole()) m_command = kFirstHoleCommand + m_baseParam.holeType;
  return true;
}

void HoleBase::ReadCurveReference() {
  SaveLoadRefStorage(false);
  // The flag is set only when a curve was found; without one it keeps its former value.
  if (GetBaseCurve()) m_validOnCurve = IsValidHoleOnCurve();
}

// ---- Curve references ----------------------------------------------------------------------

namespace {

// The names in a hole's storage, made once: the host takes them as texts.
const std::wstring kHoleStorage = L"HoleStorage";
// Drawings already saved hold these names. Changing one would cut their holes off from the stored
// curve, curve parameter or slope angle.
const std::wstring kCurveKey = L"Curve";
const std::wstring kCurveParamKey = L"CurveParam";
const std::wstring kSlopeAngleKey = L"SlopeAngle";
const std::wstring kWholeStorage;

zvapi::IUserDataStoragesMngPtr StoragesOf(const zvapi::IZelvraDocumentPtr& doc) {
  const zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc);
  // A document that is not a 2D drawing gives null, which the callers treat as having no storage.
  return doc2D ? doc2D->GetUserDataStoragesMng() : nullptr;
}

}  // namespace

zvapi::IUserDataStoragePtr HoleBase::HoleStorage(bool create) {
  const zvapi::IUserDataStoragesMngPtr manager = StoragesOf(m_doc);
  const zvapi::IZelvraAPIObjectPtr object = zvapi::QueryPtr<zvapi::IZelvraAPIObject>(m_refMacr);
  if (!manager || !object) return nullptr;
  // With create false nothing is added to the drawing, so merely reading a hole leaves an object
  // without storages as it was. The writing half of SaveLoadRefStorage passes true.
  zvapi::IUserDataStoragesPtr storages = manager->GetStorages(object);
  if (!storages && create) storages = manager->GetOrCreateStorages(object);
  if (!storages) return nullptr;
  zvapi::IUserDataStoragePtr storage = storages->GetStorage(kHoleStorage);
  if (!storage && create) storage = storages->GetOrCreateStorage(kHoleStorage);
  return storage;
}

bool HoleBase::SaveLoadRefStorage(bool operation) {
  // True writes the reference, false reads it. Both directions refresh the cached curve parameter
  // that GetPlaceOnCurveFromStorage uses.
  if (operation) {
    const zvapi::IUserDataStoragePtr storage = HoleStorage(true);
    const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
    if (!storage || !curve || !m_refMacr) return false;
    double x = 0, y = 0, angle = 0;
    bool mirror = false;
    // The point projected on the curve is where the macro object stands, not the base point in
    // m_baseParam. What is kept is t, the curve's parameter at the foot of that point, so the hole
    // can follow the curve when its shape changes.
    m_refMacr->GetPlacement(x, y, angle, mirror);
    const zvapi::ICurve2DPtr curve2D = curve->GetCurve2D();
    double px = 0, py = 0, t = 0, tangent = 0;
    // Tested before Clear, so a failed projection leaves the contents of the storage untouched.
    if (!curve2D || !curve2D->Project(x, y, px, py, t, tangent)) return false;
    storage->Clear(kWholeStorage);
    storage->AddObjects(kWholeStorage, {zvapi::QueryPtr<zvapi::IZelvraAPIObject>(curve)},
                        kCurveKey);
    storage->AddValue(kWholeStorage, zvapi::StorageValue(t), kCurveParamKey);
    storage->AddValue(kWholeStorage, zvapi::StorageValue(m_slopeAngle), kSlopeAngleKey);
    m_storedCurveParam = t;
    // The pointer is kept only for comparison: it tells whether the cached parameter belongs to
    // the macro object now in m_refMacr.
    m_storedOf = m_refMacr.get();
    return true;
  }
  // The one lookup of the storage while a stored hole is read: the curve parameter is kept for
  // the point on the curve.
  const zvapi::IUserDataStoragePtr storage = HoleStorage(false);
  // Cleared before anything is read, so a failed read cannot leave the parameter of an earlier
  // hole behind.
  m_storedCurveParam.reset();
  if (!storage) return false;
  m_slopeAngle = storage->GetValue(kSlopeAngleKey).value;
  m_storedCurveParam = storage->GetValue(kCurveParamKey).value;
  m_storedOf = m_refMacr.get();
  const std::vector<zvapi::IZelvraAPIObjectPtr> objects = storage->GetObjects(kCurveKey);
  if (objects.size() == 1) {
    const zvapi::IDrawingObjectPtr curve = zvapi::QueryPtr<zvapi::IDrawingObject>(objects[0]);
    if (!curve) return false;
    SetBaseCurve(curve);
    return true;
  }
  // The storage exists but does not name exactly one curve: the hole was placed on a curve that
  // cannot be found now. A hole without a storage has already returned false above, without being
  // marked as having lost its curve.
  m_selector->AddMissingObject();
  m_curveLost = true;
  return false;
}

bool HoleBase::GetPlaceOnCurveFromStorage(double& x, double& y) {
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  if (!curve) return false;
  // The storage is read again when the cache is empty or was filled for another macro object.
  // After this block the parameter is set, which the dereference below relies on.
  if (!m_storedCurveParam || m_storedOf != m_refMacr.get()) {
    const zvapi::IUserDataStoragePtr storage = HoleStorage(false);
    if (!storage) return false;
    m_storedCurveParam = storage->GetValue(kCurveParamKey).value;
    m_storedOf = m_refMacr.get();
  }
  const zvapi::ICurve2DPtr curve2D = curve->GetCurve2D();
  return curve2D && curve2D->PointOn(*m_storedCurveParam, x, y);
}

bool HoleBase::SaveSlopeAngleToStorage(double slopeAng) {
  // An existing storage is changed but none is created, so a hole that was never on a curve does
  // not gain one through its slope angle.
  const zvapi::IUserDataStoragePtr storage = HoleStorage(false);
  if (!storage) return false;
  storage->SetValue(kWholeStorage, kSlopeAngleKey, zvapi::StorageValue(slopeAng), kSlopeAngleKey);
  return true;
}

bool HoleBase::RemoveStorage(const zvapi::IMacroObjectPtr& macro) {
  const zvapi::IUserDataStoragesMngPtr manager = StoragesOf(m_doc);
  const zvapi::IZelvraAPIObjectPtr object = zvapi::QueryPtr<zvapi::IZelvraAPIObject>(macro);
  // The cache is dropped only when it came from this object, and this happens even if there turns
  // out to be no storage to remove.
  if (macro.get() == m_storedOf) m_storedCurveParam.reset();
  if (!manager || !object || !manager->GetStorages(object)) return false;
  return manager->RemoveStorages(object);
}

// ---- Holes on curves -----------------------------------------------------------------------

zvapi::ILocalCoordinateSystem2DPtr HoleBase::FrameSystem() {
  // Each call adds a coordinate system to the drawing, at the hole's base point and turned by its
  // angle. The caller converts its points and must then call Remove, or the helper system stays in
  // the document.
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  return doc2D ? doc2D->AddLocalCoordinateSystem(m_baseParam.xBase, m_baseParam.yBase,
                                                 m_baseParam.angle, 1, 1)
               : nullptr;
}

bool HoleBase::FromFrame(double& x, double& y) {
  const zvapi::ILocalCoordinateSystem2DPtr local = FrameSystem();
  // Without a system the coordinates are left in the hole's frame, so the caller has to look at
  // the result before using them.
  if (!local) return false;
  local->LocalToView(x, y);
  local->Remove();
  return true;
}

bool HoleBase::FromFrame(double& x1, double& y1, double& x2, double& y2) {
  // Both points go through one temporary system instead of adding and removing a system for each.
  const zvapi::ILocalCoordinateSystem2DPtr local = FrameSystem();
  if (!local) return false;
  local->LocalToView(x1, y1);
  local->LocalToView(x2, y2);
  local->Remove();
  return true;
}

bool HoleBase::IsValidHoleOnCurve() {
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  double sx = 0, sy = 0;
  if (!curve || !math || !GetPlaceOnCurveFromStorage(sx, sy)) return false;
  const bool coincide = math->IsPointsCoincidence(sx, sy, m_baseParam.xBase, m_baseParam.yBase);
  // For views other than the side view the base point alone decides. A side view whose point is
  // off the curve is invalid at once, so the edges are examined only when the point fits.
  if (m_baseParam.view != hv_sideView || !coincide) return coincide;
  // The two edges the side view draws first must still end on the curve.
  const zvapi::IDrawingContainerPtr container =
      zvapi::QueryPtr<zvapi::IDrawingContainer>(m_refMacr);
  // This relies on the outline methods in Holes.cpp, which draw first the pair of edges they clip
  // to the curve. An outline that drew another line ahead of them would be tested on the wrong
  // segments.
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
    // The segments hold coordinates of the hole's own frame, while the curve is in the view's, so
    // they are converted before the two are compared.
    if (!FromFrame(x1, y1, x2, y2)) return false;
    double ix = 0, iy = 0;
    const zvapi::ICurve2DPtr edge = math->CreateLineSeg(x1, y1, x2, y2);
    if (!GetClosestPointOfCrvCrvIntersection(curve2D, edge, m_baseParam.xBase, m_baseParam.yBase,
                                             ix, iy))
      return false;
    // Crossing the curve is not enough: the crossing must fall on one end of the edge. An edge
    // that runs on past the curve means that the curve has moved since the hole was drawn.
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
  // The answer is 0 when nothing changed, 1 when the base point was moved back onto the curve and
  // 2 when the angle was set anew, whether or not the point moved as well. Only the parameters
  // change here; the macro object is not moved or redrawn.
  int result = 0;
  if (!math->IsPointsCoincidence(sx, sy, m_baseParam.xBase, m_baseParam.yBase)) {
    m_baseParam.xBase = sx;
    m_baseParam.yBase = sy;
    result = 1;
  }
  // The base point now coincides with the stored place, so a failure here comes from the edges of
  // a side view. The angle is then the curve's direction plus the slope: a curve at 30 with a
  // slope of 90 gives 120.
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
  // Lives to the end of the method, so the placement, the redraw and the release of the phantom
  // fall within one bracket.
  zl::ChangeBracket change(doc2D, true, false);
  if (IsEditMode()) {
    // m_refMacr is switched to the edited object first, because UpdateMacroPlace and RedrawMacro
    // both work on m_refMacr.
    m_refMacr = zvapi::QueryPtr<zvapi::IMacroObject>(m_editMode);
    UpdateMacroPlace();
    RedrawMacro();
    // The phantom's macro object is not the edited one: it goes, and no unowned macro object
    // is left in the drawing.
    m_phantomGroup->ReleaseObjects(true);
    DetachCurve();
  } else {
    // The phantom's own macro object becomes the stored hole. It gets its record while the base
    // curve is still attached, since SaveParam writes the curve reference only when there is a
    // curve.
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
    // False, unlike in the edit branch: the object in this group is now the stored hole and must
    // stay in the drawing.
    m_phantomGroup->ReleaseObjects(false);
    DetachCurve();
    m_changed = true;
    // From here on the process is made ready for the next hole: angle 0, a new phantom, the
    // controls at the given point and the prompt for a base point.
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
    // Drawn first, stored second: outline methods such as Hole::DrawZenkHole write derived sizes
    // back into the parameters, and the record has to hold those.
    DrawInto(m_refMacr);
    SetParam(m_refMacr);
  }
  m_changed = false;
}

void HoleBase::SetParam(const zvapi::IMacroObjectPtr& macro) {
  if (!macro) return;
  // The record is written in the present format whatever version it was read in, so the version is
  // set before SaveParam.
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
