/*
 * Runs an interactive drawing process that makes an equidistant copy of a picked curve, on one
 * side or on both. The user goes through picking the curve, fixing the distance, choosing the side
 * and creating; CheckProcessState works out the current step from the selected object, the check
 * state of the distance edit and the directed flag. Panel and mouse events write to m_simParam and
 * set changed, and RedrawPhantom then rebuilds the preview group. StoreTmpObj takes the finished
 * curve out of that same group, so what is stored is what was previewed.
 */
#include "ObjSimilarity.h"
#include "Tolerances.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ChangeBracket.h"
#include "LibFunctions.h"
#include "PlaneGeometry.h"
#include "zellib.h"

namespace {

// Both limits are used for the edit's range and again when a value is taken, from the panel or
// from the cursor.
constexpr double kMinDistance = zl::tol::kLeastOffset;
constexpr double kMaxDistance = 50000000;
constexpr int8_t kCtrlKey = 0x11;

// A missing document, manager or view list gives null, so a caller has a single result to test.
zvapi::IViewPtr ActiveViewOf(const zvapi::IZelvraDocument2DPtr& doc) {
  zvapi::IViewsAndLayersManagerPtr manager = doc ? doc->GetViewsAndLayersManager() : nullptr;
  zvapi::IViewsPtr views = manager ? manager->GetViews() : nullptr;
  return views ? views->GetActiveView() : nullptr;
}

}  // namespace

// Made on the first call and kept until the program ends, so the settings outlive the process
// object that used them.
SimilarityParam& GetObjectSimilaryConfig() {
  static std::unique_ptr<SimilarityParam> similaryConfig;
  if (!similaryConfig) similaryConfig = std::make_unique<SimilarityParam>();
  return *similaryConfig;
}

// The process works on its own copy of the shared settings, which EndProcess writes back. With
// both sides wanted there is no side to choose, so directed starts out true.
ObjectSimilarity::ObjectSimilarity()
    : m_selector(ObjectsRegistrator2D::Create(*this, zvapi::zvControlEditCheckBox, IDS_BASE_OBJECT)) {
  m_simParam.Assign(GetObjectSimilaryConfig());
  directed = m_simParam.twoDir;
}

// The selector was created from this object, so it is dropped explicitly while the other members
// still exist.
ObjectSimilarity::~ObjectSimilarity() {
  m_selector.reset();
  m_phantomGroup.reset();
}

zvapi::IZelvraDocument2DPtr ObjectSimilarity::GetZelvraDocument2D() {
  return zvapi::IZelvraDocument2DPtr(m_doc.get());
}

// Snap is off for picking the curve and comes on once one is taken. RedrawPhantom sets up the
// preview group here even though nothing has changed, because no group exists yet. The command is
// marked as running after Run has succeeded, so a failed start leaves no mark.
bool ObjectSimilarity::RunProcess() {
  if (!Begin2DProcess(IDS_OBJ_SIMILARITY, zvapi::zvCursorCatch, IDS_HINT_GET_OBJ)) return false;
  SnapInit();
  SnapOff();
  RedrawPhantom();
  if (!m_process->Run(false, false)) return false;
  MarkRunning(CMP_OBJECT_SIMILARITY);
  return true;
}

IPropertyEditPtr ObjectSimilarity::DistanceEdit() {
  return zvapi::QueryPtr<zvapi::IPropertyEdit>(GetPropertyControlByID(IDS_DISTANCE));
}

// The state is stored before the process is tested, so the step stays right even when there is no
// process to show it.
void ObjectSimilarity::SetStep(SimProcessState state, int prompt, int cursor) {
  processState = state;
  if (!m_process) return;
  m_process->SetPrompt(LoadStr(prompt));
  m_process->SetCursor(cursor);
  m_process->UpdateState();
}

// The tests follow the order of the user's steps, and the first one not met sets the step and its
// prompt. True means that a curve, a fixed distance and a side are all there, which callers take
// as leave to run StoreTmpObj.
bool ObjectSimilarity::CheckProcessState(bool) {
  IPropertyEditPtr edit = DistanceEdit();
  if (!edit || !m_process) return false;
  if (!GetObject()) {
    SetStep(sps_GetObj, IDS_HINT_GET_OBJ, zvapi::zvCursorCatch);
    return false;
  }
  // A value in the edit is not enough: while the cursor moves, the distance is shown without being
  // fixed, and the process has to stay in this step.
  if (edit->GetCheckState() != zvapi::zvCheckFixed) {
    SetStep(sps_GetDistance, IDS_HINT_GET_DISTANCE, zvapi::zvCursorDefault);
    return false;
  }
  if (!directed) {
    SetStep(sps_GetDirection, IDS_HINT_GET_DIRECTION, zvapi::zvCursorDefault);
    return false;
  }
  SetStep(sps_ReadyToCreate, IDS_HINT_CREATE, zvapi::zvCursorCatch);
  return true;
}

bool ObjectSimilarity::IsGoodObj(const zvapi::IDrawingObjectPtr& obj) {
  return obj->IsGeometry() && obj->CanHaveEquidistant();
}

// An empty or unsuitable object clears the selection, so passing null is the way to deselect.
void ObjectSimilarity::SetObject(const zvapi::IDrawingObjectPtr& obj) {
  if (!obj || !IsGoodObj(obj)) {
    m_selector->ClearObjectsArray(false);
    return;
  }
  int index = 0;
  m_selector->SetObject(index, obj);
  // The layer box matters only where the result's place would differ from the object's.
  if (IPropertyControlPtr box = GetPropertyControlByID(IDS_PARENT_LAYER)) {
    const zvapi::IViewPtr active = ActiveViewOf(GetZelvraDocument2D());
    const zvapi::IViewPtr own = obj->GetView();
    // A missing view counts as a different one, so the box is shown in that case; within one view
    // it is shown when the object's layer is not the current one.
    const bool same = active && own && zvapi::IsSameObject(active, own);
    box->SetVisible(same ? obj->GetLayer() != active->GetCurrentLayer() : true);
  }
}

// Serves cursor movement in the picking step: the candidate follows the cursor and is cleared as
// soon as nothing suitable lies under it.
void ObjectSimilarity::SetTmpObject(const zvapi::IDrawingObjectPtr& obj) {
  if (obj && IsGoodObj(obj))
    m_selector->SetCurTmpSelectObject(obj);
  else
    m_selector->ClearCurTmpSelectObject();
}

void ObjectSimilarity::DetachObj() { m_selector->ClearObjectsArray(false); }

// Without a state the check mark stays as it is. Cursor movement relies on this to show a distance
// that does not yet count as fixed.
void ObjectSimilarity::SetDistanceCtrlValue(double distance,
                                            std::optional<zvapi::CheckStateEnum> state) {
  IPropertyEditPtr edit = DistanceEdit();
  if (!edit) return;
  edit->SetValue(distance);
  if (state) edit->SetCheckState(*state);
}

void ObjectSimilarity::EnableContextSnapAndGeomCalc(bool enable) {
  if (!m_procParam) return;
  m_procParam->SetContextSnap(enable);
  m_procParam->SetGeomCalc(enable);
}

void ObjectSimilarity::EndProcess() {
  // Taking a curve switched snap on again, so the restore belongs to the step in which it is still
  // off.
  if (processState == sps_GetObj) {
    if (zelvraApp)
      if (zvapi::IZelvraErrorPtr error = zelvraApp->GetLastError()) error->ClearError();
    SnapRestore();
  }
  GetObjectSimilaryConfig().Assign(m_simParam);
  if (m_phantomGroup) {
    IProcess2DPtr process2D = zvapi::QueryPtr<zvapi::IProcess2D>(m_process);
    // The phantom lets go of the group before the group is removed, so it is not left holding a
    // removed one. It is reached through m_process, hence this comes before the base class ends
    // the process.
    if (zvapi::IPhantom2DPtr phantom = process2D ? process2D->GetPhantom() : nullptr)
      phantom->SetGroup(nullptr);
    m_phantomGroup->Remove();
    m_phantomGroup.reset();
  }
  PropertyManagerObject::EndProcess();
}

// ---- preview and creation -------------------------------------------------------------------

void ObjectSimilarity::RedrawPhantom() {
  // A caller that alters the curve, distance, side or placement must set changed first, or the old
  // preview stays. The first call passes regardless, because the group has yet to be made.
  if (!changed && m_phantomGroup) return;
  IProcess2DPtr process2D = zvapi::QueryPtr<zvapi::IProcess2D>(m_process);
  zvapi::IPhantom2DPtr phantom = process2D ? process2D->GetPhantom() : nullptr;
  if (!phantom) {
    changed = false;
    return;
  }
  // A group made in this call is attached to the phantom; one that was there before is redrawn
  // between BeginRefresh and EndRefresh instead.
  const bool existed = bool(m_phantomGroup);
  if (!existed) {
    phantom->SetType(zvapi::zvUserPhantom);
    zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
    zvapi::IDrawingGroupsPtr groups = doc2D ? doc2D->GetDrawingGroups() : nullptr;
    if (groups) m_phantomGroup = groups->NewGroup(true, L"");
    if (m_phantomGroup) phantom->SetGroup(m_phantomGroup);
  } else {
    phantom->BeginRefresh();
  }
  if (m_phantomGroup) {
    // The previous preview is released before the new one is drawn, so that the group does not
    // gather old curves; StoreTmpObj takes the first equidistant it finds there.
    m_phantomGroup->ReleaseObjects(true);
    m_phantomGroup->OpenForDrawing();
    DrawGroup();
    m_phantomGroup->CloseForDrawing();
  }
  if (existed) {
    phantom->Refresh();
    phantom->EndRefresh();
  }
  changed = false;
}

void ObjectSimilarity::DrawGroup() {
  const zvapi::IDrawingObjectPtr obj = GetObject();
  if (!obj) return;
  const bool ctrl = IsKeyDown(kCtrlKey);
  // One setting governs both view and layer: the copy goes either to the object's own view and
  // layer or to the active view and its current layer.
  const zvapi::IViewPtr view =
      m_simParam.parentLayer ? obj->GetView() : ActiveViewOf(GetZelvraDocument2D());
  zvapi::IDrawingContainerPtr container = zvapi::QueryPtr<zvapi::IDrawingContainer>(view);
  zvapi::IEquidistantsPtr equidistants = container ? container->GetEquidistants() : nullptr;
  zvapi::IEquidistantPtr equidistant = equidistants ? equidistants->Add() : nullptr;
  if (!equidistant) return;
  equidistant->SetBaseObject(obj);
  equidistant->SetSharpCorners(false);
  equidistant->SetEndCaps(false);
  // Both distances are set even for a one-sided copy, so the side chosen below is all that tells
  // the two cases apart.
  equidistant->SetLeftDistance(m_simParam.distance);
  equidistant->SetRightDistance(m_simParam.distance);
  zvapi::IDrawingObjectPtr drawn = zvapi::QueryPtr<zvapi::IDrawingObject>(equidistant);
  if (!drawn) return;
  drawn->SetStyle(obj->GetStyle());
  drawn->SetLayer(m_simParam.parentLayer ? obj->GetLayer() : view->GetCurrentLayer());
  // Ctrl reverses the both-sides setting for as long as it is held: off without Ctrl draws one
  // side, off with Ctrl both, on without Ctrl both, on with Ctrl one side.
  equidistant->SetSide(m_simParam.twoDir != ctrl ? zvapi::zvEquidistantBoth : m_simParam.direction);
  drawn->Update();
}

void ObjectSimilarity::StoreTmpObj() {
  // Brings the preview up to date first, since the curve to be stored is taken from it.
  RedrawPhantom();
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (m_phantomGroup && m_process && doc2D) {
    zl::ChangeBracket change(doc2D);
    const std::vector<IZelvraAPIObjectPtr> made = m_phantomGroup->GetObjects({zvapi::zvDrEquid});
    // The list is empty when DrawGroup gave up early, for example without a view to draw in;
    // nothing is stored then, but the process still moves on to its next step.
    if (!made.empty()) {
      zvapi::IDrawingGroupsPtr groups = doc2D->GetDrawingGroups();
      // This group is just a carrier for storing: the curve is added, stored and released, and the
      // group is gone before the curve is handed to the document.
      if (zvapi::IDrawingGroupPtr group = groups ? groups->NewGroup(true, L"") : nullptr) {
        group->AddObjects({made.front()});
        group->Store();
        group->ReleaseObjects(true);
        group->Remove();
      }
      doc2D->HandOverObjects({made.front()});
    }
  }
  // The group itself is kept for the next preview. As changed is false by now, that preview
  // appears once an event sets the flag again.
  if (m_phantomGroup) m_phantomGroup->ReleaseObjects(false);
  SetDistanceCtrlValue(m_simParam.distance,
                       fixedDistance ? zvapi::zvCheckFixed : zvapi::zvCheckCurrent);
  // A side chosen with the cursor holds for one copy; unless both sides are wanted, the next copy
  // asks for it again.
  directed = m_simParam.twoDir;
  // The next step depends on what the save-state button has pinned. With just the distance pinned,
  // the process goes back to picking, and the next curve then skips the distance step because the
  // edit is still fixed.
  if (!fixedCurve) {
    m_selector->ClearObjectsArray(false);
    EnableContextSnapAndGeomCalc(false);
    SnapOff();
    SetStep(sps_GetObj, IDS_HINT_GET_OBJ, zvapi::zvCursorCatch);
  } else if (!fixedDistance) {
    SetStep(sps_GetDistance, IDS_HINT_GET_DISTANCE, zvapi::zvCursorDefault);
  } else if (!m_simParam.twoDir) {
    SetStep(sps_GetDirection, IDS_HINT_GET_DIRECTION, zvapi::zvCursorDefault);
  } else {
    SetStep(sps_ReadyToCreate, IDS_HINT_CREATE, zvapi::zvCursorCatch);
  }
}

// ---- panel ----------------------------------------------------------------------------------

bool ObjectSimilarity::InitProcessParam(int toolBarId) {
  // The base call comes first, because switching the snap parameters does nothing while
  // m_procParam is empty.
  const bool built = PropertyManagerObject::InitProcessParam(toolBarId);
  EnableContextSnapAndGeomCalc(false);
  return built;
}

void ObjectSimilarity::ShowControls() {
  if (!m_curentCollection) return;
  m_selector->CreateSelector(IDS_BASE_OBJECT_PROMPT, false);
  if (IPropertyEditPtr edit =
          zvapi::QueryPtr<zvapi::IPropertyEdit>(m_curentCollection->Add(zvapi::zvControlEditLength))) {
    InitPropertyControl(IPropertyControlPtr(edit.get()), IDS_DISTANCE, true, true);
    edit->SetRange(kMinDistance, kMaxDistance);
    edit->SetShowCheck(true);
    edit->SetWidth(12);
    // The distance of the last run is shown but not fixed, so the user is still asked to confirm
    // or change it.
    edit->SetCheckState(zvapi::zvCheckCurrent);
    edit->SetValue(m_simParam.distance);
    edit->SetOption(1);
  }
  CreateSeparator();
  if (IPropertyCheckBoxPtr box =
          zvapi::QueryPtr<zvapi::IPropertyCheckBox>(m_curentCollection->Add(zvapi::zvControlCheckBox))) {
    InitPropertyControl(IPropertyControlPtr(box.get()), IDS_TWO_SIDES, true, true);
    box->SetChecked(m_simParam.twoDir);
  }
  if (IPropertyCheckBoxPtr box = CreateCheckBox(false, true)) {
    InitPropertyControl(IPropertyControlPtr(box.get()), IDS_PARENT_LAYER, true, true);
    box->SetChecked(m_simParam.parentLayer);
  }
}

bool ObjectSimilarity::OnChangeControlValue(const IPropertyControlPtr& control) {
  bool answer = false;
  switch (control ? control->GetId() : 0) {
    case IDS_PARENT_LAYER:
      if (IPropertyCheckBoxPtr box = zvapi::QueryPtr<zvapi::IPropertyCheckBox>(control))
        m_simParam.parentLayer = box->GetChecked();
      changed = answer = true;
      break;
    case IDS_TWO_SIDES:
      // Clearing the box also clears directed, so the process asks for a side again; ticking it
      // makes that step unnecessary.
      if (IPropertyCheckBoxPtr box = zvapi::QueryPtr<zvapi::IPropertyCheckBox>(control))
        directed = m_simParam.twoDir = box->GetChecked();
      changed = answer = true;
      break;
    case IDS_DISTANCE:
      if (IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control)) {
        // A typed value is held to the edit's range whatever the host let through.
        const double typed = edit->GetValue();
        // A typed 60000000 becomes 50000000, and a value that is not finite gives way to the last
        // accepted distance.
        const double kept = std::isfinite(typed) ? std::clamp(typed, kMinDistance, kMaxDistance)
                                                 : m_simParam.distance;
        // NaN compares unequal to everything, so it is overwritten in the edit as well.
        if (kept != typed) edit->SetValue(kept);
        m_simParam.distance = kept;
      }
      changed = answer = true;
      break;
    default: break;
  }
  // Before the process is ready the preview is left alone, and changed stays set for a later
  // redraw. With autoReduce the copy is made at once, without a further click.
  if (CheckProcessState(false)) {
    RedrawPhantom();
    if (autoReduce) StoreTmpObj();
  }
  return answer;
}

bool ObjectSimilarity::OnControlCommand(const IPropertyControlPtr& control, int) {
  if (!control) return false;
  switch (control->GetId()) {
    case IDS_BASE_OBJECT:
      DetachObj();
      SnapOff();
      CheckProcessState(false);
      // Without the flag, RedrawPhantom would return early and leave the preview of the dropped
      // curve on screen.
      changed = true;
      RedrawPhantom();
      EnableContextSnapAndGeomCalc(false);
      break;
    case IDS_DISTANCE: {
      IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control);
      if (!edit) return false;
      // The command toggles the fixed mark. Releasing it also withdraws a side already chosen,
      // while fixing takes the edit's value as the distance, provided it is valid.
      if (edit->GetCheckState() == zvapi::zvCheckFixed) {
        edit->SetCheckState(zvapi::zvCheckCurrent);
        directed = m_simParam.twoDir;
      } else if (IsValidCtrlVal(control)) {
        edit->SetCheckState(zvapi::zvCheckFixed);
        m_simParam.distance = edit->GetValue();
      } else {
        return false;
      }
      break;
    }
    default: return false;
  }
  const bool ready = CheckProcessState(false);
  RedrawPhantom();
  if (ready && autoReduce) StoreTmpObj();
  return true;
}

bool ObjectSimilarity::OnProcButtonClick(int buttonId) {
  switch (buttonId) {
    case zvapi::pbEsc: m_selector->ClearObjectsArray(false); break;
    case zvapi::pbHelp: OpenHelp(CMP_OBJECT_SIMILARITY); break;
    case zvapi::pbSaveState:
      // Pressing the button records what is settled at that moment, and StoreTmpObj reads the two
      // flags after creating a copy. Pressing it again clears both.
      saveState = !saveState;
      if (!saveState) {
        fixedDistance = fixedCurve = false;
      } else {
        IPropertyEditPtr edit = DistanceEdit();
        fixedDistance = edit && edit->GetCheckState() == zvapi::zvCheckFixed;
        fixedCurve = bool(GetObject());
        // With both sides only the curve stays picked.
        if (fixedCurve && m_simParam.twoDir) fixedDistance = false;
      }
      break;
    default: break;
  }
  return true;
}

bool ObjectSimilarity::OnButtonUpdate(int buttonId, bool&, int& checked) {
  if (buttonId == zvapi::pbSaveState) checked = saveState ? 1 : 0;
  return true;
}

// ---- placement ------------------------------------------------------------------------------

bool ObjectSimilarity::OtherViews(zvapi::IViewPtr& active, zvapi::IViewPtr& own) {
  const zvapi::IDrawingObjectPtr obj = GetObject();
  active = ActiveViewOf(GetZelvraDocument2D());
  own = obj ? obj->GetView() : nullptr;
  return active && own && !zvapi::IsSameObject(active, own);
}

bool ObjectSimilarity::TransformPointToObjectViewLCS(double& x, double& y) {
  if (!GetObject()) return false;
  zvapi::IViewPtr active, own;
  // The two views share no direct conversion here, so the point goes from the active view to the
  // sheet and from there to the object's view. Within one view it is left unchanged.
  if (OtherViews(active, own)) {
    active->ViewToSheet(x, y);
    own->SheetToView(x, y);
  }
  return true;
}

// Expects the point in the coordinates of the object's view. The foot of the projection and the
// tangent angle go back to the caller, since SideOf needs them.
bool ObjectSimilarity::GetDistanceToObject(double x, double y, double& xPr, double& yPr,
                                           double& distance, double& tanAngle) {
  const zvapi::IDrawingObjectPtr obj = GetObject();
  if (!obj) return false;
  zvapi::ICurve2DPtr curve = obj->GetCurve2D();
  zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  double t = 0;
  if (!curve || !math || !curve->Project(x, y, xPr, yPr, t, tanAngle)) return false;
  distance = math->DistancePntPnt(x, y, xPr, yPr);
  // The length may be adjusted here, so it need not equal the exact gap between the point and its
  // foot.
  CorrectLengthByCursorStep(distance);
  return true;
}

zvapi::zvEquidistantTypeEnum ObjectSimilarity::SideOf(double x, double y, double xPr, double yPr,
                                                      double tanAngle) {
  const zvapi::IDrawingObjectPtr obj = GetObject();
  zvapi::ICurve2DPtr curve = obj ? obj->GetCurve2D() : nullptr;
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  // With nothing to measure against, the side chosen last stays in force.
  if (!curve || !doc2D) return m_simParam.direction;
  // The normal beside the point, a parameter step on (or back where that one is the same).
  auto normalBeside = [&](double angle) {
    // The foot is projected once more to get its curve parameter, from which the step is taken.
    double px = 0, py = 0, t = 0, tangent = 0;
    curve->Project(xPr, yPr, px, py, t, tangent);
    const double after = curve->GetNormalAtParam(t + zl::tol::kNormalStep);
    return IsEqDbl(after, angle, zl::tol::kSameAngle)
               ? curve->GetNormalAtParam(t - zl::tol::kNormalStep)
               : after;
  };
  auto across = [&](double angle) {
    // A temporary coordinate system at the foot, with its x axis along the normal, turns the side
    // into a sign. With the foot at 0,0 and a normal of 90 degrees, the point 0,5 has a local x of
    // 5.
    double xn = x, yn = y;
    if (zvapi::ILocalCoordinateSystem2DPtr frame =
            doc2D->AddLocalCoordinateSystem(xPr, yPr, angle, 1.0, 1.0)) {
      frame->ViewToLocal(xn, yn);
      frame->Remove();
    }
    return xn;
  };
  // Taken modulo 90, a normal and a tangent at right angles agree: 90 and 0 both give 0. A normal
  // of 135 against a tangent of 0 gives 45 and 0, so the neighbouring normal is used.
  double perpAng = curve->GetNormalAtPoint(xPr, yPr);
  // Where the normal disagrees with the tangent (a corner), the one just past the point decides.
  if (!IsEqDbl(std::fmod(perpAng, 90.0), std::fmod(tanAngle, 90.0), zl::tol::kSameAngle))
    perpAng = normalBeside(perpAng);
  double xn = across(perpAng);
  // A point with almost no offset along this normal has no clear sign, so the measurement is
  // repeated with a normal from beside the foot.
  if (IsEqDbl(xn, 0, zl::tol::kOnCurveAcross)) xn = across(normalBeside(perpAng));
  return xn > 0 ? zvapi::zvEquidistantLeft : zvapi::zvEquidistantRight;
}

bool ObjectSimilarity::Placement2DChange(double x, double y, double, bool dynamic) {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return true;
  std::wstring cursorText;
  // The distance measured in the object's view, in the active view's units.
  auto scaled = [this](double distance) {
    zvapi::IViewPtr active, own;
    // With an own scale of 2 and an active scale of 1, a measured 10 becomes 20. An active scale
    // of zero leaves the distance unscaled, which avoids the division.
    if (OtherViews(active, own) && active->GetScale() != 0)
      distance = distance * own->GetScale() / active->GetScale();
    return distance;
  };
  switch (processState) {
    case sps_GetObj: {
      IZelvraAPIObjectPtr extra;
      const zvapi::IDrawingObjectPtr obj =
          doc2D->FindObject(x, y, doc2D->GetPickAperture(), extra);
      if (dynamic) {
        SetTmpObject(obj);
      } else if (obj && IsGoodObj(obj)) {
        SetObject(obj);
        EnableContextSnapAndGeomCalc(true);
        changed = true;
        RedrawPhantom();
        SnapOn();
      } else {
        SetObject(nullptr);
      }
      break;
    }
    case sps_GetDistance:
    case sps_GetDirection: {
      // The curve is measured in its own view, so the cursor point has to be converted before it
      // is projected.
      TransformPointToObjectViewLCS(x, y);
      double xPr = 0, yPr = 0, distance = 0, tanAngle = 0;
      if (!GetDistanceToObject(x, y, xPr, yPr, distance, tanAngle)) break;
      bool taken = true;
      if (processState == sps_GetDistance) {
        distance = scaled(distance);
        // A distance below the least one (on the curve, or within half a cursor step of it)
        // would make a copy lying on the curve: it is not taken.
        taken = distance >= kMinDistance;
        // Movement updates the value alone, whereas a click also fixes it, which is what lets
        // CheckProcessState go past this step.
        if (taken) {
          m_simParam.distance = std::min(distance, kMaxDistance);
          if (dynamic)
            SetDistanceCtrlValue(m_simParam.distance);
          else
            SetDistanceCtrlValue(m_simParam.distance, zvapi::zvCheckFixed);
        }
        if (dynamic) cursorText = LoadStrFormat(IDS_CURSTXT_DISTANCE, m_simParam.distance);
      }
      // A click at a refused distance changes nothing, while movement there still updates the side
      // and the preview with the last accepted distance.
      if (taken || dynamic) {
        // A side is needed when one side is to be drawn, or when Ctrl is held and reverses the
        // setting. A click in the distance step settles the side too, so distance and side can
        // come from one click.
        if (!m_simParam.twoDir || IsKeyDown(kCtrlKey)) {
          m_simParam.direction = SideOf(x, y, xPr, yPr, tanAngle);
          if (!dynamic) directed = true;
        }
        changed = true;
        RedrawPhantom();
      }
      break;
    }
    case sps_ReadyToCreate:
      // The confirming click must lie about as far from the curve as the copy does, within the
      // pick aperture; a click elsewhere does not create it here.
      if (!dynamic) {
        TransformPointToObjectViewLCS(x, y);
        double xPr = 0, yPr = 0, distance = 0, tanAngle = 0;
        // Compared in the units the distance is kept in.
        if (GetDistanceToObject(x, y, xPr, yPr, distance, tanAngle) &&
            IsEqDbl(m_simParam.distance, scaled(distance), doc2D->GetPickAperture()))
          StoreTmpObj();
      }
      break;
  }
  // Movement refreshes the cursor text, which is empty outside the distance step and so clears the
  // old one. A click works out the step again and, with autoReduce, creates the copy once nothing
  // is left to ask.
  if (dynamic) {
    if (m_process) m_process->SetCursorText(cursorText);
  } else if (CheckProcessState(false) && autoReduce) {
    StoreTmpObj();
  }
  return true;
}
