/*
 * Runs the panel process that turns contours into polylines or NURBS (command 46) or approximates
 * curves (command 23). Objects come from the current selection and from clicks into the selector's
 * list, while control events keep a private copy of the settings up to date. Enter hands the list
 * to Create, which picks one of three conversions, each returning one success flag per source in
 * list order, and those flags decide which sources may be deleted. Conversions may change the
 * current view and put it back at the end. EndProcess saves the settings for the next run.
 */
#include "Approximation.h"
#include "Tolerances.h"

#include <cmath>

#include "ChangeBracket.h"
#include "LibFunctions.h"
#include "zellib.h"

// The settings shared between runs: the constructor copies them and EndProcess writes them back,
// so edits in an open panel do not show here before it ends.
ApproximationParam apprParam;

namespace {

using zvapi::IDrawingObjectPtr;
using zvapi::IViewPtr;
using zvapi::IZelvraAPIObjectPtr;

// The view current when an algorithm began is made current again, unless in a fragment.
void RestoreView(const IViewPtr& initial, bool fragment) {
  // Nothing is redrawn when the starting view is still current.
  if (fragment || !initial || initial->IsCurrent()) return;
  initial->MakeCurrent();
  initial->Update();
}

}  // namespace

// Types not listed are refused; obj must not be null.
bool IsApproximationCurve(const IDrawingObjectPtr& obj) {
  switch (obj->GetDrawingObjectType()) {
    case zvapi::zvDrBezier:
    case zvapi::zvDrContour:
    case zvapi::zvDrEllipse:
    case zvapi::zvDrNurbs:
    case zvapi::zvDrEllipseArc:
    case zvapi::zvDrEquid:
    case zvapi::zvDrNurbsByPoints:
    case zvapi::zvDrConicCurve: return true;
    default: return false;
  }
}

// Changes the document's current view as a side effect, so the conversions pair it with
// RestoreView. Returns the object's view even when no switch was needed, and null when it has
// none.
IViewPtr OpenCurveView(const IDrawingObjectPtr& obj) {
  IViewPtr view = obj->GetView();
  if (view && !view->IsCurrent()) {
    view->MakeCurrent();
    view->Update();
  }
  return view;
}

// The list id given to the base must follow the same choice as ListId, by which the panel's events
// are matched to the list.
ApproximationContour::ApproximationContour(int command)
    : BaseContour(zvapi::zvControlEditList, command == 46 ? IDS_CONTOURS_LIST : IDS_MULTY_OBJECT),
      m_apprPar(apprParam),
      m_command(command) {}

ApproximationContour::~ApproximationContour() = default;

int ApproximationContour::ListId() const {
  return m_command == 46 ? IDS_CONTOURS_LIST : IDS_MULTY_OBJECT;
}

zvapi::IZelvraDocument2DPtr ApproximationContour::GetZelvraDocument2D() {
  return zvapi::IZelvraDocument2DPtr(m_doc.get());
}

// Command 46 takes contours only; the other command also takes them, among the wider set of
// curves.
bool ApproximationContour::IsValidObject(const IDrawingObjectPtr& obj) {
  if (m_command == 46) return obj->GetDrawingObjectType() == zvapi::zvDrContour;
  return IsApproximationCurve(obj);
}

bool ApproximationContour::RunProcess() {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!zelvraApp || !doc2D) return false;
  // The selection becomes the list, before the start clears it.
  if (zvapi::ISelectionManagerPtr selection = doc2D->GetSelectionManager())
    for (const IZelvraAPIObjectPtr& selected : selection->GetSelectedObjects()) {
      // Objects that do not fit the command are passed over silently. Those already listed are
      // skipped because AddOrDeleteObj works as a toggle and would take them out again.
      IDrawingObjectPtr obj = zvapi::QueryPtr<zvapi::IDrawingObject>(selected);
      if (obj && IsValidObject(obj) && !m_selector->IsSelectionObject(obj))
        m_selector->AddOrDeleteObj(obj);
    }
  // Chosen after the selection is read, so a run that starts with objects listed shows the same
  // prompt as UpdateProcessParam gives for a filled list.
  const int prompt = m_command == 46
                         ? (GetContoursCount() ? IDS_SELECT_CONTOUR : IDS_SELECT_CONTOURS)
                         : (GetContoursCount() ? IDS_SELECT_CURVE : IDS_SELECT_CURVES);
  const int caption = m_command == 46 ? IDS_APPROX_CONTOUR_CAPTION : IDS_APPROX_CURVE_CAPTION;
  if (!Begin2DProcess(caption, zvapi::zvCursorCatch, prompt)) return false;
  // The snap state taken here is put back by SnapRestore in EndProcess.
  SnapInit();
  SnapOff();
  // The command is marked as running only once the process has really started.
  if (!m_process->Run(false, false)) return false;
  MarkRunning(m_command);
  return true;
}

// Each control starts from the private settings, so the panel opens as the last run left it. The
// type buttons belong to command 46, the radius and smoothing controls to command 23.
void ApproximationContour::ShowControls() {
  m_selector->CreateSelector(IDS_MULTY_OBJECT_PROMPT, false);
  if (m_command == 46) {
    IPropertyMultiButtonPtr buttons = CreateMultiButton(zvapi::zvRadioButton);
    InitPropertyControl(IPropertyControlPtr(buttons.get()), IDS_TYPE_BUTTONS, true, true);
    AddButton2(buttons, IDS_TYPE_POLYLINE, 57448, IDS_TIPS_TYPE_POLYLINE, !m_apprPar.m_toNurbs,
               true, false);
    AddButton2(buttons, IDS_TYPE_NURBS, 57449, IDS_TIPS_TYPE_NURBS, m_apprPar.m_toNurbs, true,
               false);
  }
  IPropertyEditPtr eps = CreateEditReal(zl::tol::kLeastApproximationTolerance, 50000000.0);
  if (eps) eps->SetValue(m_apprPar.m_eps);
  // Hidden for a contour going to NURBS, since that conversion takes no tolerance. OnButtonClick
  // keeps this in step when the type changes.
  InitPropertyControl(IPropertyControlPtr(eps.get()), IDS_EDIT_EPS, true,
                      m_command == 23 || !m_apprPar.m_toNurbs);
  if (m_command == 23) {
    IPropertyCheckBoxPtr maxRad = CreateCheckBox(m_apprPar.m_MaxRadFlag, true);
    InitPropertyControl(IPropertyControlPtr(maxRad.get()), IDS_MAX_RAD, true, true);
    IPropertyEditPtr radius = CreateEditReal(zl::tol::kLeastApproximationRadius, 25000000.0);
    if (radius) radius->SetValue(m_apprPar.m_maxRad);
    // Shown only while the radius limit is on; OnChangeControlValue switches it along with the
    // box.
    InitPropertyControl(IPropertyControlPtr(radius.get()), IDS_MAX_RAD_VALUE, true,
                        m_apprPar.m_MaxRadFlag);
  }
  IPropertyCheckBoxPtr remove = CreateCheckBox(m_apprPar.m_deleteSource, false);
  InitPropertyControl(IPropertyControlPtr(remove.get()), IDS_REGIME, true, true);
  IPropertyCheckBoxPtr layer = CreateCheckBox(m_apprPar.m_curLayer, false);
  InitPropertyControl(IPropertyControlPtr(layer.get()), IDS_CURRENT_LAYER, m_sameView, true);
  if (m_command == 23) {
    IPropertyCheckBoxPtr smooth = CreateCheckBox(m_apprPar.m_smooth, false);
    InitPropertyControl(IPropertyControlPtr(smooth.get()), IDS_SMOOTH, true, true);
  }
}

// The prompt depends on the list's count, so this must follow any change to the list. With
// initOnly the process state is not refreshed.
void ApproximationContour::UpdateProcessParam(bool initOnly) {
  if (!m_process) return;
  const bool empty = GetContoursCount() == 0;
  const int prompt = m_command == 46 ? (empty ? IDS_SELECT_CONTOURS : IDS_SELECT_CONTOUR)
                                     : (empty ? IDS_SELECT_CURVES : IDS_SELECT_CURVE);
  m_process->SetPrompt(LoadStr(prompt));
  if (!initOnly) m_process->UpdateState();
}

// The current layer is offered only when every listed object lies in the current view. An empty
// list passes; one object in another view, or without a view, is enough to disable the control.
void ApproximationContour::IsSameView() {
  if (!GetZelvraDocument2D()) return;
  m_sameView = true;
  for (const IDrawingObjectPtr& obj : m_selector->GetSelectionObjArr()) {
    const IViewPtr view = obj ? obj->GetView() : nullptr;
    if (!view || !view->IsCurrent()) {
      m_sameView = false;
      break;
    }
  }
  SetControlEnable(IDS_CURRENT_LAYER, m_sameView);
}

void ApproximationContour::AddOrDeleteObj(const IDrawingObjectPtr& obj) {
  if (!obj || !IsValidObject(obj)) return;
  // The list changes first, because the prompt and the view check below read its new content.
  m_selector->AddOrDeleteObj(obj);
  UpdateProcessParam(false);
  IsSameView();
}

bool ApproximationContour::Placement2DChange(double px, double py, double, bool dynamic) {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return true;
  zvapi::IZelvraAPIObjectPtr extra;
  const IDrawingObjectPtr obj = doc2D->FindObject(px, py, doc2D->GetPickAperture(), extra);
  // Moving the cursor only highlights what is under it; a click adds or removes it. A click that
  // finds nothing is ignored by AddOrDeleteObj.
  if (dynamic)
    LightObject(obj);
  else
    AddOrDeleteObj(obj);
  return true;
}

bool ApproximationContour::OnChangeControlValue(const IPropertyControlPtr& control) {
  if (!control) return false;
  // A box's state, not a toggle: a repeated or a programmatic event cannot invert it.
  auto checked = [&control](bool& flag) {
    if (IPropertyCheckBoxPtr box = zvapi::QueryPtr<zvapi::IPropertyCheckBox>(control))
      flag = box->GetChecked();
  };
  auto value = [&control](double& field) {
    // A value that is no number keeps the last one: it would reach the host's approximation.
    if (IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control))
      if (const double v = edit->GetValue(); std::isfinite(v)) field = v;
  };
  // Unknown controls return false; those handled here only store a value, and nothing is converted
  // until Enter.
  switch (control->GetId()) {
    case IDS_EDIT_EPS: value(m_apprPar.m_eps); return true;
    case IDS_REGIME: checked(m_apprPar.m_deleteSource); return true;
    case IDS_SMOOTH: checked(m_apprPar.m_smooth); return true;
    case IDS_MAX_RAD:
      checked(m_apprPar.m_MaxRadFlag);
      SetControlVisible(IDS_MAX_RAD_VALUE, m_apprPar.m_MaxRadFlag);
      return true;
    case IDS_MAX_RAD_VALUE: value(m_apprPar.m_maxRad); return true;
    case IDS_CURRENT_LAYER: checked(m_apprPar.m_curLayer); return true;
    default: return false;
  }
}

// Shows the tolerance for polylines and hides it for NURBS. Other buttons change nothing but still
// return true.
bool ApproximationContour::OnButtonClick(int buttonId) {
  if (buttonId == IDS_TYPE_POLYLINE) {
    m_apprPar.m_toNurbs = false;
    SetControlVisible(IDS_EDIT_EPS, true);
  } else if (buttonId == IDS_TYPE_NURBS) {
    m_apprPar.m_toNurbs = true;
    SetControlVisible(IDS_EDIT_EPS, false);
  }
  return true;
}

bool ApproximationContour::OnControlCommand(const IPropertyControlPtr& control, int buttonId) {
  if (!control || control->GetId() != ListId() || buttonId != zvapi::zvEditListDelete) return false;
  IPropertyEditListPtr list = zvapi::QueryPtr<zvapi::IPropertyEditList>(m_selector->GetSelector());
  if (!list || GetContoursCount() == 0) return false;
  // Goes from the end so that a removal does not shift rows still to be checked. With rows 1 and 2
  // marked, a forward walk would remove row 1 and then step over the old row 2, now at index 1.
  for (int i = GetContoursCount() - 1; i >= 0; --i)
    if (list->IsItemSelected(i)) m_selector->RemoveObject(i);
  UpdateProcessParam(false);
  return true;
}

void ApproximationContour::OnSelectItem(const IPropertyControlPtr& control, int, bool) {
  if (control && control->GetId() == ListId()) m_selector->UpdateSelection();
}

bool ApproximationContour::OnButtonUpdate(int buttonId, bool& enable, int&) {
  // Enter is available only with something to convert; the other buttons keep the state they came
  // with.
  if (buttonId == zvapi::pbEnter) enable = GetContoursCount() > 0;
  return true;
}

bool ApproximationContour::OnProcButtonClick(int buttonId) {
  switch (buttonId) {
    // Create empties the list when done, so another batch can be picked afterwards.
    case zvapi::pbEnter: Create(false); break;
    case zvapi::pbEsc: m_selector->ClearObjectsArray(false); break;
    case zvapi::pbHelp: OpenHelp(m_command); break;
    default: break;
  }
  return true;
}

void ApproximationContour::Create(bool) {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return;
  // Opened before any result is made and held to the end, so the new objects and the deletion of
  // their sources fall in the same bracket.
  zl::ChangeBracket change(doc2D);
  // A copy, because the selector's list is emptied before the sources are deleted. Its order must
  // stay unchanged, as made is matched to it by index.
  const std::vector<IDrawingObjectPtr> sources = m_selector->GetSelectionObjArr();
  std::vector<bool> made;
  if (m_command == 46)
    made = m_apprPar.m_toNurbs ? NurbsFromContour(sources) : PolylineFromContour(sources, doc2D);
  else
    made = CurvesApproximation(sources, doc2D);
  // Only a source that got its result may go: one the host could not approximate stays.
  m_selector->ClearObjectsArray(false);
  if (m_apprPar.m_deleteSource) {
    std::vector<IZelvraAPIObjectPtr> gone;
    // With three sources and flags true, false, true, the first and third are deleted and the
    // second stays.
    for (size_t i = 0; i < sources.size(); ++i)
      if (i < made.size() && made[i] && sources[i])
        gone.push_back(zvapi::QueryPtr<zvapi::IZelvraAPIObject>(sources[i]));
    if (!gone.empty()) doc2D->DeleteObjects(gone);
  }
  UpdateProcessParam(false);
}

// The checkbox alone is not enough: the control must also be enabled, which IsSameView withholds
// when sources lie in other views. Otherwise the result takes its source's layer.
int ApproximationContour::ResultLayer(const IDrawingObjectPtr& source, int currentLayer) {
  if (m_apprPar.m_curLayer && GetControlEnable(IDS_CURRENT_LAYER)) return currentLayer;
  return source->GetLayer();
}

// Each NURBS is made in the container of its source's own view, so the current view need not
// change. A source that fails at any step keeps its false flag and is therefore not deleted.
std::vector<bool> ApproximationContour::NurbsFromContour(
    const std::vector<IDrawingObjectPtr>& objs) {
  std::vector<bool> made(objs.size(), false);
  const IViewPtr active = GetActiveView();
  const int currentLayer = active ? active->GetCurrentLayer() : 0;
  for (size_t i = 0; i < objs.size(); ++i) {
    const IDrawingObjectPtr& source = objs[i];
    if (!source) continue;
    zvapi::IDrawingContainerPtr container(source->GetView().get());
    zvapi::INurbsesPtr nurbses = container ? container->GetNurbses() : nullptr;
    zvapi::INurbsPtr nurbs = nurbses ? nurbses->MakeFromObject(source) : nullptr;
    IDrawingObjectPtr result = zvapi::QueryPtr<zvapi::IDrawingObject>(nurbs);
    if (!result) continue;
    result->SetLayer(ResultLayer(source, currentLayer));
    // Creation alone does not count; the flag is set by whether the host accepts the update.
    made[i] = result->Update();
  }
  return made;
}

// Breaks each contour into line segments within the tolerance, gathers their ends as a flat list
// of x, y pairs and builds one polyline from it. Outside a fragment, the source's view is made
// current first and its visible breaks are hidden while it is decomposed.
std::vector<bool> ApproximationContour::PolylineFromContour(
    const std::vector<IDrawingObjectPtr>& objs, const zvapi::IZelvraDocument2DPtr& doc) {
  std::vector<bool> made(objs.size(), false);
  const IViewPtr initial = GetActiveView();
  const int currentLayer = initial ? initial->GetCurrentLayer() : 0;
  const bool fragment = doc->GetDocumentType() == zvapi::zvDocumentFragment;
  for (size_t i = 0; i < objs.size(); ++i) {
    const IDrawingObjectPtr& source = objs[i];
    if (!source) continue;
    std::vector<double> vertices;
    // Read before the temporary style is set; the source gets its style back from here, and the
    // polyline takes its style too.
    const int style = source->GetStyle(), layer = source->GetLayer();
    // Set only when breaks were hidden here, so a view whose breaks were already off is not
    // switched on later.
    IViewPtr breaksOff;
    if (!fragment) {
      const IViewPtr view = OpenCurveView(source);
      zvapi::IBreakViewParamPtr breaks = zvapi::QueryPtr<zvapi::IBreakViewParam>(view);
      if (breaks && breaks->GetBreaksVisible() && breaks->GetBreaksCount() > 0) {
        breaks->SetBreaksVisible(false);
        view->Update();
        breaksOff = view;
      }
    }
    // The source wears style 1 for its decomposition; nothing of that reaches the undo record.
    const bool recording = doc->IsUndoEnabled();
    doc->EnableUndo(false);
    SetObjectStyle(source, 1, true);
    zvapi::IDrawingGroupPtr pieces =
        doc->Decompose(zvapi::QueryPtr<zvapi::IZelvraAPIObject>(source),
                       zvapi::zvDOLSegmentsTextsPoints, zvapi::zvViewAllParam, m_apprPar.m_eps);
    // Must come before recording resumes, or the return to the old style would be recorded.
    SetObjectStyle(source, style, true);
    doc->EnableUndo(recording);
    if (breaksOff) {
      zvapi::QueryPtr<zvapi::IBreakViewParam>(breaksOff)->SetBreaksVisible(true);
      breaksOff->Update();
    }
    if (pieces) {
      for (const IZelvraAPIObjectPtr& piece : pieces->GetObjects({zvapi::zvAllObj})) {
        zvapi::ILineSegmentPtr segment = zvapi::QueryPtr<zvapi::ILineSegment>(piece);
        IDrawingObjectPtr asObject = zvapi::QueryPtr<zvapi::IDrawingObject>(piece);
        if (!segment || !asObject || asObject->GetDrawingObjectType() != zvapi::zvDrLineSeg)
          continue;
        // Only the first segment gives its start; the rest add their ends, which relies on the
        // pieces following one another. Segments (0,0)-(1,0) and (1,0)-(1,2) give the three points
        // (0,0), (1,0), (1,2).
        if (vertices.empty()) vertices.insert(vertices.end(), {segment->GetX1(), segment->GetY1()});
        vertices.insert(vertices.end(), {segment->GetX2(), segment->GetY2()});
      }
      // The pieces serve only as a source of coordinates and are removed once read.
      pieces->Remove();
    }
    // No usable segment means no polyline, and the false flag keeps the source.
    if (vertices.empty()) continue;
    // Outside a fragment the active view is by now the source's own, opened above, so the polyline
    // lands beside it.
    zvapi::IDrawingContainerPtr container(GetActiveView().get());
    zvapi::IPolylinesPtr polylines = container ? container->GetPolylines() : nullptr;
    zvapi::IPolylinePtr polyline = polylines ? polylines->Add() : nullptr;
    IDrawingObjectPtr result = zvapi::QueryPtr<zvapi::IDrawingObject>(polyline);
    if (!result) continue;
    for (size_t v = 0; v + 1 < vertices.size(); v += 2)
      polyline->AddPoint(vertices[v], vertices[v + 1]);
    // The same rule as ResultLayer, with the layer saved before the decomposition.
    result->SetLayer(m_apprPar.m_curLayer && GetControlEnable(IDS_CURRENT_LAYER) ? currentLayer
                                                                                 : layer);
    result->SetStyle(style);
    made[i] = result->Update();
  }
  // Once after all sources, not after each, since every pass opens the view it needs.
  RestoreView(initial, fragment);
  return made;
}

// The host does the whole approximation, including layer and smoothing, with the source's view
// made current first unless the document is a fragment.
std::vector<bool> ApproximationContour::CurvesApproximation(
    const std::vector<IDrawingObjectPtr>& objs, const zvapi::IZelvraDocument2DPtr& doc) {
  std::vector<bool> made(objs.size(), false);
  const IViewPtr initial = GetActiveView();
  const bool fragment = doc->GetDocumentType() == zvapi::zvDocumentFragment;
  for (size_t i = 0; i < objs.size(); ++i) {
    const IDrawingObjectPtr& source = objs[i];
    if (!source) continue;
    if (!fragment) OpenCurveView(source);
    // A null result becomes false. The radius counts only while its box is ticked: with 50 entered
    // and the box off, 0 is passed.
    made[i] = bool(doc->CurveApproximation(zvapi::QueryPtr<zvapi::IZelvraAPIObject>(source),
                                           m_apprPar.m_eps,
                                           m_apprPar.m_MaxRadFlag ? m_apprPar.m_maxRad : 0.0,
                                           m_apprPar.m_curLayer, m_apprPar.m_smooth));
  }
  RestoreView(initial, fragment);
  return made;
}

void ApproximationContour::EndProcess() {
  // Clears the application's last error, so one raised during this process does not outlast it.
  if (zelvraApp)
    if (zvapi::IZelvraErrorPtr error = zelvraApp->GetLastError()) error->ClearError();
  SnapRestore();
  // Saved however the process ended, even if nothing was created.
  apprParam = m_apprPar;
  PropertyManagerObject::EndProcess();
}
