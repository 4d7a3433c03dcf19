/*
 * Runs two interactive processes: one combines two closed curves by union, difference or
 * intersection, the other builds a boundary around a clicked point. In the first, cursor movement
 * lights a candidate and draws a temporary fill of the result, and clicks fill two slots of the
 * selector; the second valid click creates the contours and starts over. m_contours serves both
 * preview and final result, with m_previewContours telling which, so that clearing the preview
 * cannot delete finished work. Each process copies its settings from a global at construction and
 * writes them back in EndProcess.
 */
#include "ContourOperations.h"

#include "ChangeBracket.h"
#include "LibFunctions.h"
#include "PropManager/ProcessEvent.h"
#include "zellib.h"

BooleanParam boolParam;
BoundaryParam boundParam;

namespace {

// The active view of a 2D document, or null.
zvapi::IViewPtr ActiveView(const zvapi::IZelvraDocument2DPtr& doc2D) {
  if (!doc2D) return nullptr;
  zvapi::IViewsAndLayersManagerPtr manager = doc2D->GetViewsAndLayersManager();
  if (!manager) return nullptr;
  zvapi::IViewsPtr views = manager->GetViews();
  return views ? views->GetActiveView() : nullptr;
}

// Views are matched by number, not by pointer. A missing view on either side gives false, so such
// an object counts as foreign.
bool SameView(const zvapi::IViewPtr& a, const zvapi::IViewPtr& b) {
  return a && b && a->GetNumber() == b->GetNumber();
}

}  // namespace

// --- BaseContour ---

BaseContour::BaseContour(zvapi::ControlTypeEnum selectorControlType, int selectorId)
    : m_selector(ObjectsRegistrator2D::Create(*this, selectorControlType, selectorId)) {}

// The selector was created with a reference to this object, so it is released first, while the
// members of BaseContour still exist.
BaseContour::~BaseContour() { m_selector.reset(); }

void BaseContour::SetControlEnable(int controlId, bool enable) {
  if (IPropertyControlPtr control = GetPropertyControlByID(controlId)) control->SetEnable(enable);
}

bool BaseContour::GetControlEnable(int controlId) {
  IPropertyControlPtr control = GetPropertyControlByID(controlId);
  return control && control->GetEnable();
}

void BaseContour::LightObject(const IDrawingObjectPtr& obj) {
  if (obj && IsValidObject(obj))
    m_selector->SetCurTmpSelectObject(obj);
  else
    m_selector->ClearCurTmpSelectObject();
}

bool BaseContour::IsClosed(const IDrawingObjectPtr& obj) {
  zvapi::ICurve2DPtr curve = obj->GetCurve2D();
  return curve && curve->IsClosed();
}

// An object without a curve gives false here too, so false alone does not mean a usable outline;
// callers test IsClosed first.
bool BaseContour::IsSelfIntersect(const IDrawingObjectPtr& obj) {
  zvapi::ICurve2DPtr curve = obj->GetCurve2D();
  return curve && curve->IsSelfIntersect();
}

// The last line accepts a contour object whether or not it is closed, so callers that need a
// closed outline must test that themselves, as Placement2DChange does.
bool BaseContour::IsContour(const IDrawingObjectPtr& obj) {
  if (m_allClosedObjects && obj->IsCurve() && IsClosed(obj) && !IsSelfIntersect(obj)) return true;
  return obj->GetDrawingObjectType() == zvapi::zvDrContour;
}

// --- BooleanContour ---

BooleanContour::BooleanContour() : BaseContour(zvapi::zvControlEditCheckBox, IDS_BASE_OBJECT) {
  m_boolPar = boolParam;
  m_allClosedObjects = true;
}

BooleanContour::~BooleanContour() = default;

zvapi::IZelvraDocument2DPtr BooleanContour::GetZelvraDocument2D() {
  return zvapi::IZelvraDocument2DPtr(m_doc.get());
}

// Snapping is switched off for picking and restored in EndProcess. The process is marked as
// running only after Run succeeds; 47 is its number in the command table.
bool BooleanContour::RunProcess() {
  if (!Begin2DProcess(IDS_BOOLEAN_CAPTION, zvapi::zvCursorCatch, IDS_FIRST_CONTOUR)) return false;
  SnapInit();
  SnapOff();
  if (!m_process->Run(false, false)) return false;
  MarkRunning(47);
  return true;
}

void BooleanContour::ShowControls() {
  IPropertyMultiButtonPtr buttons = CreateMultiButton(zvapi::zvRadioButton);
  InitPropertyControl(IPropertyControlPtr(buttons.get()), IDS_BOOLEAN_TYPE, true, true);
  AddButton2(buttons, IDS_TYPE_UNION, 59114, IDS_TIPS_UNION, m_boolPar.m_boolType == zvapi::zvUnion,
             true, false);
  AddButton2(buttons, IDS_TYPE_SUBSRACTION, 59112, IDS_TIPS_SUBSRACTION,
             m_boolPar.m_boolType == zvapi::zvDifference, true, false);
  AddButton2(buttons, IDS_TYPE_INTERSECTION, 59111, IDS_TIPS_INTERSECTION,
             m_boolPar.m_boolType == zvapi::zvIntersect, true, false);
  m_selector->CreateSelector(IDS_BASE_OBJECT_PROMPT, false);
  IPropertyCheckBoxPtr remove = CreateCheckBox(m_boolPar.m_deleteSource, false);
  InitPropertyControl(IPropertyControlPtr(remove.get()), IDS_REGIME, true, true);
  IPropertyStyleListPtr style = CreateStyleList();
  if (style) style->SetStyle(m_boolPar.m_lineStyle);
  InitPropertyControl(IPropertyControlPtr(style.get()), IDS_STYLE_LIST, true, true);
}

bool BooleanContour::OnButtonClick(int buttonId) {
  switch (buttonId) {
    case IDS_TYPE_UNION: m_boolPar.m_boolType = zvapi::zvUnion; break;
    case IDS_TYPE_SUBSRACTION: m_boolPar.m_boolType = zvapi::zvDifference; break;
    case IDS_TYPE_INTERSECTION: m_boolPar.m_boolType = zvapi::zvIntersect; break;
    default: break;
  }
  return true;
}

bool BooleanContour::OnChangeControlValue(const IPropertyControlPtr& control) {
  if (!control) return true;
  switch (control->GetId()) {
    case IDS_REGIME:
      // The box's state, not a toggle: a repeated or a programmatic event cannot invert it.
      if (IPropertyCheckBoxPtr box = zvapi::QueryPtr<zvapi::IPropertyCheckBox>(control))
        m_boolPar.m_deleteSource = box->GetChecked();
      break;
    case IDS_STYLE_LIST:
      if (IPropertyStyleListPtr style = zvapi::QueryPtr<zvapi::IPropertyStyleList>(control))
        m_boolPar.m_lineStyle = style->GetStyle();
      break;
    default: break;
  }
  return true;
}

bool BooleanContour::OnControlCommand(const IPropertyControlPtr& control, int buttonId) {
  if (!control || control->GetId() != IDS_BASE_OBJECT) return false;
  ClearArray();
  ClearTmpColouring();
  PromptFirst();
  return true;
}

bool BooleanContour::OnProcButtonClick(int buttonId) {
  if (buttonId == zvapi::pbHelp) {
    OpenHelp(47);
  } else if (buttonId == zvapi::pbEsc) {
    ClearTmpColouring();
    ClearArray();
  }
  return true;
}

void BooleanContour::PromptFirst() {
  if (!m_process) return;
  m_process->SetPrompt(LoadStr(IDS_FIRST_CONTOUR));
  m_process->UpdateState();
}

// m_contours is compared only while it belongs to the preview, because contours from a finished
// operation are ordinary objects that may be picked again.
bool BooleanContour::IsPreviewObject(const IDrawingObjectPtr& obj) const {
  if (!m_tmpObj) return false;
  if (zvapi::IsSameObject(obj, m_tmpObj)) return true;
  if (!m_previewContours) return false;
  for (const zvapi::IDrawingContourPtr& c : m_contours)
    if (zvapi::IsSameObject(obj, c)) return true;
  return false;
}

// Dynamic calls come while the cursor moves and only preview; the others are clicks and change the
// selection or the drawing.
bool BooleanContour::Placement2DChange(double px, double py, double, bool dynamic) {
  // Removed before FindObject, which could otherwise return the preview's fill or contours instead
  // of the object under them.
  if (!dynamic) ClearTmpColouring();
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return true;
  zvapi::IZelvraAPIObjectPtr extra;
  const IDrawingObjectPtr obj = doc2D->FindObject(px, py, doc2D->GetPickAperture(), extra);
  const zvapi::IViewPtr active = ActiveView(doc2D);
  // Objects of another view are passed over. A null obj goes on, since the dynamic branch must
  // clear the light and the preview for it.
  if (obj && !SameView(obj->GetView(), active)) return true;
  if (dynamic) {
    if (!obj) {
      DeleteLight();
      ClearTmpColouring();
      return true;
    }
    // Over the preview or the object already lit nothing has changed; without this test each
    // movement would delete and rebuild the preview.
    if (IsPreviewObject(obj) || zvapi::IsSameObject(obj, GetCurTmpContour())) return true;
    if (IsClosed(obj) && !IsSelfIntersect(obj) && IsContoursIntersect(obj) && IsValidObject(obj)) {
      // Must precede CreateColouring: the preview takes its second operand, through
      // GetCurTmpContour, from the object set here.
      m_selector->SetCurTmpSelectObject(obj);
      const IDrawingObjectPtr first = GetContour1();
      if (first && !zvapi::IsSameObject(obj, first)) CreateColouring();
    } else {
      DeleteLight();
      ClearTmpColouring();
    }
    return true;
  }
  if (!obj) return true;
  if (!IsClosed(obj) || IsSelfIntersect(obj) || !IsContoursIntersect(obj) || !IsContour(obj))
    return true;
  if (!GetContour1()) {
    AddOrDeleteObj(obj);
    return true;
  }
  // Clicking the first contour again takes it out of the selection, so the count stays below 2 and
  // nothing is created.
  AddOrDeleteObj(obj);
  if (GetContoursCount() < 2) return true;
  {
    // Creation and the removal of the sources share one bracket, so they form one change. The
    // inner scope ends it before the light and the prompt are reset.
    zl::ChangeBracket change(doc2D, true, false);
    const bool created = Create();
    // The flag is true only if contours were made, so an operation with an empty result does not
    // cost the user the sources.
    m_selector->ClearObjectsArray(created && m_boolPar.m_deleteSource);
  }
  m_selector->LightObj(nullptr, false);
  ClearArray();
  PromptFirst();
  return true;
}

void BooleanContour::AddOrDeleteObj(const IDrawingObjectPtr& pObj) {
  if (m_selector->IsSelectionObject(pObj)) {
    m_selector->AddOrDeleteObj(pObj);
    PromptFirst();
    return;
  }
  // Slot 0 is filled when nothing is selected or when its object was taken out, otherwise slot 1.
  // With A in 0 and B in 1, dropping A and clicking C puts C in 0, so B remains the second
  // operand, which matters for a difference.
  int index = GetContoursCount() == 0 || m_selector->IsMissing(0) ? 0 : 1;
  m_selector->SetObject(index, pObj);
  if (GetContoursCount() == 1 && m_process) {
    m_process->SetPrompt(LoadStr(IDS_SECOND_CONTOUR));
    m_process->UpdateState();
  }
}

// True without a first contour or for the same object, so that the first click and a deselecting
// click get through. Otherwise the curves must share a point: a circle of radius 5 centred in one
// of radius 20 is refused, as nothing crosses.
bool BooleanContour::IsContoursIntersect(const IDrawingObjectPtr& obj) {
  const IDrawingObjectPtr first = GetContour1();
  if (!first || !obj || zvapi::IsSameObject(first, obj)) return true;
  zvapi::ICurve2DPtr a = first->GetCurve2D(), b = obj->GetCurve2D();
  return a && b && !a->Intersect(b).empty();
}

// For a preview the second operand is the object under the cursor, else the one in the second
// slot. Returns before touching m_contours when the view, container or an operand is missing.
bool BooleanContour::Create(bool tmp) {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  const zvapi::IViewPtr view = ActiveView(doc2D);
  zvapi::IDrawingContainerPtr container(view.get());
  if (!container) return false;
  zvapi::IDrawingContoursPtr contours = container->GetDrawingContours();
  if (!contours) return false;
  const IDrawingObjectPtr first = GetContour1();
  const IDrawingObjectPtr second = tmp ? GetCurTmpContour() : GetContour2();
  if (!first || !second || zvapi::IsSameObject(first, second)) return false;
  std::vector<zvapi::IDrawingContourPtr> result;
  contours->Boolean(result, first, second, m_boolPar.m_boolType);
  m_contours = std::move(result);
  // ClearTmpColouring deletes m_contours from the document only under this flag, so it must be set
  // together with the list.
  m_previewContours = tmp;
  for (const zvapi::IDrawingContourPtr& c : m_contours) {
    IDrawingObjectPtr obj(c.get());
    if (!obj) continue;
    obj->SetStyle(m_boolPar.m_lineStyle);
    obj->Update();
  }
  return !m_contours.empty();
}

void BooleanContour::CreateColouring() {
  ClearTmpColouring();
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return;
  doc2D->SetRedraw(false);
  // The last result belongs to its creation: the preview names only contours of its own.
  m_contours.clear();
  m_previewContours = false;
  zvapi::IDrawingContainerPtr container(ActiveView(doc2D).get());
  zvapi::IColouringsPtr fills = container ? container->GetColourings() : nullptr;
  zvapi::IColouringPtr fill = fills ? fills->Add() : nullptr;
  if (fill) {
    Create(true);
    std::vector<IDrawingObjectPtr> bounds;
    // Create leaves the flag false when it gives up early, and the fill then gets an empty
    // boundary list.
    if (m_previewContours)
      for (const zvapi::IDrawingContourPtr& c : m_contours) bounds.emplace_back(c.get());
    if (zvapi::IBoundariesObjectPtr boundaries = zvapi::QueryPtr<zvapi::IBoundariesObject>(fill))
      boundaries->SetBoundaryObjects(bounds, true);
    fill->SetColor(0xFF);
    fill->SetOpacity(70);
    fill->SetBrightness(70);
    m_tmpObj = IDrawingObjectPtr(fill.get());
    if (m_tmpObj) m_tmpObj->Update();
  }
  doc2D->SetRedraw(true);
}

void BooleanContour::ClearTmpColouring() {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!m_tmpObj || !doc2D) return;
  std::vector<zvapi::IZelvraAPIObjectPtr> gone{zvapi::QueryPtr<zvapi::IZelvraAPIObject>(m_tmpObj)};
  // The preview's result contours go with its fill, in the same hold.
  if (m_previewContours)
    for (const zvapi::IDrawingContourPtr& c : m_contours)
      gone.push_back(zvapi::QueryPtr<zvapi::IZelvraAPIObject>(c));
  m_contours.clear();
  m_previewContours = false;
  doc2D->SetRedraw(false);
  doc2D->DeleteObjects(gone);
  doc2D->SetRedraw(true);
  doc2D->Redraw(zvapi::zvRedrawFull);
  m_tmpObj.reset();
}

// The preview is deleted before the base class ends the process, or the temporary fill would be
// left in the drawing.
void BooleanContour::EndProcess() {
  ClearTmpColouring();
  SnapRestore();
  boolParam = m_boolPar;
  PropertyManagerObject::EndProcess();
}

// --- BoundaryContour ---

BoundaryContour::BoundaryContour() : BaseContour(zvapi::zvControlUnknown, 0) {
  m_boundPar = boundParam;
}

BoundaryContour::~BoundaryContour() = default;

zvapi::IZelvraDocument2DPtr BoundaryContour::GetZelvraDocument2D() {
  return zvapi::IZelvraDocument2DPtr(m_doc.get());
}

bool BoundaryContour::RunProcess() {
  if (!Begin2DProcess(IDS_BOUNDARY_CAPTION, zvapi::zvCursorDefault, IDS_SELECT_POINT)) return false;
  SnapInit();
  SnapOff();
  if (!m_process->Run(false, false)) return false;
  MarkRunning(48);
  return true;
}

void BoundaryContour::ShowControls() {
  IPropertyStyleListPtr style = CreateStyleList();
  if (style) style->SetStyle(m_boundPar.m_lineStyle);
  InitPropertyControl(IPropertyControlPtr(style.get()), IDS_STYLE_LIST, true, true);
  IPropertyCheckBoxPtr hatch = CreateCheckBox(m_boundPar.m_asHatch, false);
  InitPropertyControl(IPropertyControlPtr(hatch.get()), IDS_AS_HATCH, true, true);
}

bool BoundaryContour::OnChangeControlValue(const IPropertyControlPtr& control) {
  if (!control) return true;
  switch (control->GetId()) {
    case IDS_AS_HATCH:
      // The box's state, not a toggle: a repeated or a programmatic event cannot invert it.
      if (IPropertyCheckBoxPtr box = zvapi::QueryPtr<zvapi::IPropertyCheckBox>(control))
        m_boundPar.m_asHatch = box->GetChecked();
      break;
    case IDS_STYLE_LIST:
      if (IPropertyStyleListPtr style = zvapi::QueryPtr<zvapi::IPropertyStyleList>(control))
        m_boundPar.m_lineStyle = style->GetStyle();
      break;
    default: break;
  }
  return true;
}

bool BoundaryContour::OnProcButtonClick(int buttonId) {
  if (buttonId == zvapi::pbHelp) OpenHelp(48);
  return true;
}

// Each click builds a boundary at once; there is no preview, and the process goes on for further
// points.
bool BoundaryContour::Placement2DChange(double px, double py, double, bool dynamic) {
  if (dynamic) return true;
  // Create reads the point from x and y, so both are set before it.
  SetX(px);
  SetY(py);
  Create();
  return true;
}

bool BoundaryContour::Create() {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return false;
  zvapi::IDrawingContainerPtr container(ActiveView(doc2D).get());
  zvapi::IDrawingContoursPtr contours = container ? container->GetDrawingContours() : nullptr;
  if (!contours) return false;
  zvapi::IDrawingGroupPtr group = contours->Boundary(x, y, {}, m_boundPar.m_asHatch);
  // A null group means no boundary could be made at the point: the user is warned, false is
  // returned and the process stays open.
  if (!group) {
    LibMessage(LoadStr(IDS_NOTCREATE_1) + LoadStr(IDS_NOTCREATE_2), zvapi::zvMessageWarning,
               zvapi::zvButtonSetOk, false);
    return false;
  }
  group->Store();
  zvapi::ISelectionManagerPtr selection = doc2D->GetSelectionManager();
  // Parts that are not drawing objects are skipped, neither styled nor selected.
  for (const zvapi::IZelvraAPIObjectPtr& made : group->GetObjects({zvapi::zvAllObj})) {
    IDrawingObjectPtr obj = zvapi::QueryPtr<zvapi::IDrawingObject>(made);
    if (!obj) continue;
    obj->SetStyle(m_boundPar.m_lineStyle);
    obj->Update();
    if (selection) selection->Select({made});
  }
  return true;
}

void BoundaryContour::EndProcess() {
  SnapRestore();
  boundParam = m_boundPar;
  PropertyManagerObject::EndProcess();
}
