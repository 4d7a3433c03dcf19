/*
 * Converts fills to hatches and hatches to fills in a 2D document, either with default parameters
 * or with the look of a sample object. Selected or clicked objects are gathered in fillArray and
 * hatchArray, and Convert works through these lists. For each source, FillToHatch or HatchToFill
 * makes a new object, FinishConversion gives it the source's boundaries and layer, and Convert
 * then deletes the source. In the sample command, processState says whether the next click names
 * the sample or an object to convert. m_fillOrHatch holds the highlighted candidate under the
 * cursor until a click uses it or another object replaces it.
 */
#include "FillAndHatchConvertor.h"
#include "Tolerances.h"

#include "ChangeBracket.h"
#include "HostEdge.h"
#include "IfThrown.h"
#include "LibFunctions.h"
#include "PropManager/ProcessEvent.h"
#include "PropManager/PropertyManagerEvent.h"
#include "zellib.h"

const DefaultHatchParam defHatchParam;
const DefaultFillParam defFillParam;

namespace {

using zvapi::IDrawingObjectPtr;
using zvapi::IZelvraAPIObjectPtr;

// A curve of radius 1 in the base style bounds a new object until its real boundaries come.
constexpr double kTmpCircleRadius = 1.0;
constexpr int kTmpCircleStyle = 1;
using zl::tol::kNoArea;

IZelvraAPIObjectPtr AsApi(const IDrawingObjectPtr& object) {
  return zvapi::QueryPtr<zvapi::IZelvraAPIObject>(object);
}

// Null answers 0, so a missing sample can be passed through without a test of its own.
int TypeOf(const IDrawingObjectPtr& object) {
  return object ? int(object->GetDrawingObjectType()) : 0;
}

// Accepts null, so clean-up code can name objects that were perhaps not made yet.
void DeleteMade(const IDrawingObjectPtr& object) {
  if (object) object->Delete();
}

zvapi::IViewsPtr ViewsOf(const zvapi::IZelvraDocument2DPtr& doc) {
  zvapi::IViewsAndLayersManagerPtr manager = doc ? doc->GetViewsAndLayersManager() : nullptr;
  return manager ? manager->GetViews() : nullptr;
}

// A missing view counts as number 0.
int NumberOf(const zvapi::IViewPtr& view) { return view ? view->GetNumber() : 0; }

void MakeCurrent(const zvapi::IViewPtr& view) {
  if (!view) return;
  view->MakeCurrent();
  view->Update();
}

// The views of one conversion in a drawing: the current one, the source's and the sample's.
// The source's view is current while the conversion works; the view current at the start is
// current again when it ends, on every path. Outside drawings no view is touched.
class ConversionViews {
 public:
  // The source must not be null; both callers test it first. With view 1 current, the source in
  // view 3 and the sample in view 1, view 3 is made current, SampleElsewhere answers true, and the
  // destructor brings view 1 back.
  ConversionViews(const zvapi::IZelvraDocument2DPtr& doc, const IDrawingObjectPtr& source,
                  const IDrawingObjectPtr& sample) {
    // Leaving here keeps m_views null, which stops the destructor from switching, and all numbers
    // 0, so that SampleElsewhere answers false.
    if (!doc || doc->GetDocumentType() != zvapi::zvDocumentDrawing) return;
    m_views = ViewsOf(doc);
    if (!m_views) return;
    m_current = NumberOf(m_views->GetActiveView());
    m_source = NumberOf(source->GetView());
    m_sample = sample ? NumberOf(sample->GetView()) : m_current;
    if (m_current != m_source) MakeCurrent(source->GetView());
  }
  ~ConversionViews() {
    if (m_views && m_current != m_source) MakeCurrent(m_views->GetViewByNumber(m_current));
  }
  // A copy would switch the view back a second time, perhaps in the middle of a conversion.
  ConversionViews(const ConversionViews&) = delete;
  ConversionViews& operator=(const ConversionViews&) = delete;

  bool SampleElsewhere() const { return m_sample != m_source; }

 private:
  zvapi::IViewsPtr m_views;
  int m_current = 0, m_source = 0, m_sample = 0;
};

// During a conversion this is the source's view, because ConversionViews has made it current by
// then; the new object is therefore created beside its source.
zvapi::IDrawingContainerPtr ActiveContainer(const zvapi::IZelvraDocument2DPtr& doc) {
  zvapi::IViewsPtr views = ViewsOf(doc);
  return zvapi::QueryPtr<zvapi::IDrawingContainer>(views ? views->GetActiveView() : nullptr);
}

// The temporary boundary of a new object at a point of the active view.
IDrawingObjectPtr TemporaryCircle(const zvapi::IDrawingContainerPtr& container,
                                  const IDrawingObjectPtr& made, double x, double y) {
  zvapi::IBoundariesObjectPtr bounds = zvapi::QueryPtr<zvapi::IBoundariesObject>(made);
  IDrawingObjectPtr circle = zvapi::QueryPtr<zvapi::IDrawingObject>(
      Circle(container, x, y, kTmpCircleRadius, kTmpCircleStyle));
  // Until the return, the caller does not know the circle, so a call that throws below must delete
  // it here. Afterwards the caller owns it and passes it to FinishConversion.
  const zl::IfThrown dropCircle([&circle] { DeleteMade(circle); });
  if (bounds && circle) bounds->SetBoundaryObjects({circle}, true);
  // Its answer does not matter: the real boundaries follow.
  made->Update();
  return circle;
}

}  // namespace

// Only the sample command gets the check-box kind, which shows the sample on the panel. The other
// command needs a selector too, since Placement2DChange and EndProcess use it for highlights.
FillAndHatchConvertor::FillAndHatchConvertor(int comm)
    : command(comm),
      m_selector(ObjectsRegistrator2D::Create(
          *this,
          comm == CMP_FILL_HATCH_CONV_SAMP ? zvapi::zvControlEditCheckBox : zvapi::zvControlUnknown,
          IDS_SAMPE_OBJ)) {}

// The selector was given a reference to this object, so it goes first; the references to drawing
// objects follow.
FillAndHatchConvertor::~FillAndHatchConvertor() {
  m_selector.reset();
  m_fillOrHatch.reset();
  hatchArray.clear();
  fillArray.clear();
}

zvapi::IZelvraDocument2DPtr FillAndHatchConvertor::GetZelvraDocument2D() {
  return zvapi::QueryPtr<zvapi::IZelvraDocument2D>(m_doc);
}

int FillAndHatchConvertor::GetFirstTabBmpImage() {
  return command == CMP_FILL_HATCH_CONV_SAMP ? IDS_FILL_HATCH_CONV_SAMP : IDS_FILL_HATCH_CONV_DEF;
}

// ---- start, panel and end -------------------------------------------------------------------

bool FillAndHatchConvertor::RunProcess() {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return false;
  // The selection has to be read before UnselectAll empties it.
  FillSelectedRefArr();
  if (zvapi::ISelectionManagerPtr selection = doc2D->GetSelectionManager())
    selection->UnselectAll();
  // The default command needs no further input for preselected objects, so they are converted
  // before the process starts, and stay converted even if it fails to start.
  if (command == CMP_FILL_HATCH_CONV_DEF) Convert(nullptr);
  IProcess2DPtr process = doc2D->CreateProcess(zvapi::zvProcess2DCursor);
  m_process = process;
  if (!m_process || !InitProcessParam(GetFirstTabBmpImage())) return false;
  // Convert has emptied both lists in the default command, so this concerns the sample command:
  // its preselected objects are shown selected again while they wait for a sample.
  if (!fillArray.empty() || !hatchArray.empty()) SelectArrObjects();
  ABaseEvent::Register<Process2DEvent>(process, *this, false);
  m_process->SetProcessParam(m_procParam);
  m_process->SetTakeSelection(true);
  m_process->SetCursor(zvapi::zvCursorCatch);
  m_process->SetPrompt(LoadStr(command == CMP_FILL_HATCH_CONV_SAMP ? IDS_HINT_SAMP_SELECT
                                                                  : IDS_HINT_FH_SELECT));
  SnapInit();
  // Snapping stays off during picking; EndProcess restores it.
  SnapOff();
  if (!m_process->Run(false, false)) return false;
  MarkRunning(command);
  return true;
}

bool FillAndHatchConvertor::InitProcessParam(int captionId) {
  if (!zelvraApp) zelvraApp = GetZelvraApplication();
  if (!zelvraApp) return false;
  // The host may throw a wide text while the panel is built.
  return FromHost(false, [&] {
    m_procParam = zelvraApp->CreateProcessParam();
    if (!m_procParam) return false;
    ABaseEvent::Register<PropertyManagerEvent>(m_procParam, *this);
    m_procParam->SetSpecToolBar(zvapi::pnEscHelp);
    m_procParam->SetCaption(LoadStr(captionId));
    m_procParam->SetContextSnap(false);
    m_procParam->SetGeomCalc(false);
    m_propTabs = m_procParam->GetPropertyTabs();
    if (m_propTabs)
      if (IPropertyTabPtr defaultTab = m_propTabs->GetDefaultTab()) defaultTab->SetVisible(false);
    CreateTab(captionId, true);
    if (command == CMP_FILL_HATCH_CONV_SAMP)
      m_selector->CreateSelector(IDS_BASE_OBJECT_PROMPT, true);
    return true;
  });
}

bool FillAndHatchConvertor::OnProcButtonClick(int buttonId) {
  if (buttonId == zvapi::pbHelp) OpenHelp(command);
  return true;
}

void FillAndHatchConvertor::EndProcess() {
  if (zelvraApp)
    if (zvapi::IZelvraErrorPtr error = zelvraApp->GetLastError()) error->ClearError();
  SnapRestore();
  if (zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D())
    if (zvapi::ISelectionManagerPtr selection = doc2D->GetSelectionManager())
      selection->UnselectAll();
  // The candidate and the sample are released while the document and the selector are still in
  // use; the base class ends the process last.
  DropCandidate(true);
  m_selector->ClearObjectsArray(false);
  PropertyManagerObject::EndProcess();
}

void FillAndHatchConvertor::SetPrompt(int promptId) {
  if (!m_process) return;
  m_process->SetPrompt(LoadStr(promptId));
  m_process->UpdateState();
}

// Gives up the current sample and returns to the state that waits for one. The lists are cleared
// only after DeselectArrObjects, which walks through them to find what to unselect.
bool FillAndHatchConvertor::OnControlCommand(const IPropertyControlPtr& control, int) {
  if (!control || control->GetId() != IDS_SAMPE_OBJ) return false;
  DeselectArrObjects();
  ClearArrFH();
  DropCandidate(false);
  m_selector->ClearObjectsArray(false);
  SetPrompt(IDS_HINT_SAMP_SELECT);
  processState = ps_getSample;
  return true;
}

// ---- picking --------------------------------------------------------------------------------

void FillAndHatchConvertor::DropCandidate(bool throughHolder) {
  if (!m_fillOrHatch) return;
  if (throughHolder) {
    m_selector->LightObj(m_fillOrHatch, false);
  } else if (zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D()) {
    if (zvapi::IChooseManagerPtr choose = doc2D->GetChooseManager())
      choose->Unchoose({AsApi(m_fillOrHatch)});
  }
  m_fillOrHatch.reset();
}

// A hatch whose parameters cannot be read, or whose type is 0, cannot become a candidate.
bool FillAndHatchConvertor::HatchIsGood(const IDrawingObjectPtr& hatch) {
  zvapi::IHatchParamPtr param = zvapi::QueryPtr<zvapi::IHatchParam>(hatch);
  return param && param->GetType();
}

// Makes the object at the point the highlighted candidate if ws admits its kind, and answers
// whether a candidate is held afterwards. Both cursor moves and clicks come through here.
bool FillAndHatchConvertor::FindAndLightObject(double x, double y, WhatSearch ws) {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return false;
  IZelvraAPIObjectPtr extra;
  IDrawingObjectPtr found = doc2D->FindObject(x, y, doc2D->GetPickAperture(), extra);
  // The cursor is still on the same object: its highlight stays and no further host call is made.
  if (zvapi::IsSameObject(found, m_fillOrHatch)) return bool(m_fillOrHatch);
  DropCandidate(false);
  if (!found) return false;
  const int type = TypeOf(found);
  // Each kind is shut out only by the search for the other one, so ws_both admits both.
  const bool fill = type == zvapi::zvDrColorFill && ws != ws_hatch;
  const bool hatch = type == zvapi::zvDrHatch && ws != ws_fill && HatchIsGood(found);
  // The sample itself is refused, otherwise it could be converted and deleted.
  if ((fill || hatch) && !zvapi::IsSameObject(found, GetSampleObject())) {
    m_fillOrHatch = found;
    if (zvapi::IChooseManagerPtr choose = doc2D->GetChooseManager()) choose->Choose({AsApi(found)});
  } else if (zelvraApp) {
    // A find that leads to no candidate must not leave an error behind in the application.
    if (zvapi::IZelvraErrorPtr error = zelvraApp->GetLastError()) error->ClearError();
  }
  return bool(m_fillOrHatch);
}

WhatSearch FillAndHatchConvertor::WSbySample() { return WSbySample(TypeOf(GetSampleObject())); }

int FillAndHatchConvertor::GetHintBySample() { return GetHintBySample(TypeOf(GetSampleObject())); }

IDrawingObjectPtr FillAndHatchConvertor::GetSampleObject() { return m_selector->GetObject(0); }

// The sample is entry 0, the one GetSampleObject reads.
void FillAndHatchConvertor::SetSampleObject(const IDrawingObjectPtr& sample) {
  int index = 0;
  m_selector->SetObject(index, sample);
}

// A dynamic call, the cursor moving, only updates the highlight; a click acts on the candidate.
// The default command converts it at once, while the sample command first needs a sample and then
// converts one object per click.
bool FillAndHatchConvertor::Placement2DChange(double x, double y, double, bool dynamic) {
  if (command == CMP_FILL_HATCH_CONV_DEF) {
    if (FindAndLightObject(x, y, ws_both) && !dynamic) {
      // The highlight goes first, because Convert deletes the object.
      m_selector->LightObj(m_fillOrHatch, false);
      AddFillHatch(m_fillOrHatch);
      m_fillOrHatch.reset();
      Convert(nullptr);
    }
    return true;
  }
  if (dynamic) {
    FindAndLightObject(x, y, processState == ps_getSample ? WSbyArrContent() : WSbySample());
    return true;
  }
  if (processState == ps_getSample) {
    if (!FindAndLightObject(x, y, WSbyArrContent())) return true;
    // The candidate becomes the sample and keeps its highlight, now the holder's.
    SetSampleObject(m_fillOrHatch);
    m_fillOrHatch.reset();
    const IDrawingObjectPtr sample = GetSampleObject();
    // Objects listed before the sample was known are converted now, once all of them are
    // unselected. With a hatch as sample and two fills and one hatch listed, both fills are
    // converted and the hatch is dropped from its list unchanged.
    if ((!fillArray.empty() || !hatchArray.empty()) && DeselectArrObjects()) {
      m_selector->LightObj(sample, false);
      Convert(sample);
      m_selector->LightObj(sample, true);
      // Listed objects of the sample's own kind stay as they are.
      ClearArrFH();
    }
    processState = ps_getObject;
    SetPrompt(GetHintBySample());
    return true;
  }
  // WSbySample narrows the search by the type of the sample, and a click that finds nothing
  // suitable changes nothing.
  if (!FindAndLightObject(x, y, WSbySample())) return true;
  m_selector->LightObj(m_fillOrHatch, false);
  AddFillHatch(m_fillOrHatch);
  m_fillOrHatch.reset();
  const IDrawingObjectPtr sample = GetSampleObject();
  m_selector->LightObj(sample, false);
  Convert(sample);
  m_selector->LightObj(sample, true);
  return true;
}

// ---- the lists ------------------------------------------------------------------------------

void FillAndHatchConvertor::AddFillHatch(const IDrawingObjectPtr& object) {
  const int type = TypeOf(object);
  if (type == zvapi::zvDrColorFill) fillArray.push_back(object);
  if (type == zvapi::zvDrHatch) hatchArray.push_back(object);
}

void FillAndHatchConvertor::ClearArrFH() {
  hatchArray.clear();
  fillArray.clear();
}

void FillAndHatchConvertor::FillSelectedRefArr() {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  zvapi::ISelectionManagerPtr selection = doc2D ? doc2D->GetSelectionManager() : nullptr;
  if (!selection) return;
  for (const IZelvraAPIObjectPtr& object : selection->GetSelectedObjects())
    if (IDrawingObjectPtr drawn = zvapi::QueryPtr<zvapi::IDrawingObject>(object))
      AddFillHatch(drawn);
}

// Without a document there is nothing to mark and the answer is true; without a selection manager
// it is false, and Placement2DChange then holds back the conversion of the listed objects.
bool FillAndHatchConvertor::MarkArrObjects(bool select) {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return true;
  zvapi::ISelectionManagerPtr selection = doc2D->GetSelectionManager();
  if (!selection) return false;
  // The redraw bracket closes however the calls end.
  struct Redraw {
    zvapi::IZelvraDocument2D& doc;
    explicit Redraw(zvapi::IZelvraDocument2D& d) : doc(d) { doc.SetRedraw(false); }
    ~Redraw() { doc.SetRedraw(true); }
    Redraw(const Redraw&) = delete;
    Redraw& operator=(const Redraw&) = delete;
  } redraw(*doc2D);
  // Every object gets its call; one refusal makes the answer false.
  bool all = true;
  for (const std::vector<IDrawingObjectPtr>* list : {&fillArray, &hatchArray})
    for (const IDrawingObjectPtr& object : *list) {
      const bool done =
          select ? selection->Select({AsApi(object)}) : selection->Unselect({AsApi(object)});
      // The call is made before the test; writing all && Select(...) would skip the objects after
      // the first refusal.
      all = all && done;
    }
  return all;
}

bool FillAndHatchConvertor::SelectArrObjects() { return MarkArrObjects(true); }

bool FillAndHatchConvertor::DeselectArrObjects() { return MarkArrObjects(false); }

// ---- conversion -----------------------------------------------------------------------------

bool FillAndHatchConvertor::Convert(const IDrawingObjectPtr& sample) {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return true;
  const int sampleType = TypeOf(sample);
  // Asks the selector and not the argument: with no sample held, both lists are converted.
  const bool noSample = !GetSampleObject();
  bool deleted = true;
  // A source that cannot be deleted keeps the drawing as it was: its new object goes again.
  auto convertAll = [&](std::vector<IDrawingObjectPtr>& list, auto convert) {
    for (const IDrawingObjectPtr& source : list) {
      IDrawingObjectPtr made;
      if (!(this->*convert)(source, sample, &made)) continue;
      // If the deletion throws, the new object is removed, so source and result do not lie on top
      // of each other.
      const zl::IfThrown takeBack([&made] { DeleteMade(made); });
      if (!doc2D->DeleteObjects({AsApi(source)})) {
        DeleteMade(made);
        deleted = false;
      }
    }
    // Failed sources leave the list as well, so a later click does not try them again.
    list.clear();
  };
  {
    // The block closes the change before the message below waits for the user.
    zl::ChangeBracket change(doc2D, true, false);
    if (noSample || sampleType == zvapi::zvDrHatch)
      convertAll(fillArray, &FillAndHatchConvertor::FillToHatch);
    if (noSample || sampleType == zvapi::zvDrColorFill)
      convertAll(hatchArray, &FillAndHatchConvertor::HatchToFill);
  }
  if (!deleted)
    LibMessage(IDS_FH_SOURCE_NOT_DELETED, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
  return deleted;
}

// Answers a copy of the sample with the wanted type, or null with no copy left behind. A sample in
// another view travels through a group; one in the source's view is copied directly.
IDrawingObjectPtr FillAndHatchConvertor::CopySample(const IDrawingObjectPtr& sample,
                                                    bool otherView, int type) {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return nullptr;
  if (otherView) {
    zvapi::IDrawingGroupPtr group = NewGroup(true);
    if (!group) return nullptr;
    group->OpenForDrawing();
    group->CloseForDrawing();
    group->AddObjects({AsApi(sample)});
    // The group holding the sample is dropped as it is: the sample stays where it was.
    zvapi::IDrawingGroupPtr copy = group->CopyToDocument(m_doc);
    if (!copy) return nullptr;
    // Only objects of the wanted type are asked for, and the first one is taken.
    const std::vector<IZelvraAPIObjectPtr> made = copy->GetObjects({type});
    if (made.empty()) {
      // A copy of no use goes with its group.
      copy->ReleaseObjects(true);
      copy->Remove();
      return nullptr;
    }
    copy->Store();
    IDrawingObjectPtr result = zvapi::QueryPtr<zvapi::IDrawingObject>(made.front());
    // False lets the copy out of the group without deleting it, so that Remove takes away just the
    // group. The failed case above passes true to delete the contents too.
    copy->ReleaseObjects(false);
    copy->Remove();
    return result;
  }
  zvapi::ICopyObjectParamPtr settings =
      zvapi::QueryPtr<zvapi::ICopyObjectParam>(doc2D->CreateObject(zvapi::zvObjectCopyObjectParam));
  if (!settings) return nullptr;
  const double values[] = {0.0, 0.0, 0.0, 0.0, 1.0, 0.0};
  // Positions count from 1 and the array from 0: position 5 gets values[4], the only 1.0.
  for (int position = 1; position <= 6; ++position)
    settings->SetSetting(position, values[position - 1]);
  const std::vector<IDrawingObjectPtr> copies = doc2D->CopyObjects({AsApi(sample)}, settings);
  if (!copies.empty() && TypeOf(copies.front()) == type) return copies.front();
  // A copy of the wrong type must not stay in the drawing.
  for (const IDrawingObjectPtr& copy : copies) DeleteMade(copy);
  return nullptr;
}

// Gives made the boundaries and layer of source and rebuilds it. The circle is deleted in any case
// and may be null, as it is for a copied sample; made is deleted when the answer is false.
bool FillAndHatchConvertor::FinishConversion(const IDrawingObjectPtr& source,
                                             const IDrawingObjectPtr& made,
                                             const IDrawingObjectPtr& circle) {
  zvapi::IBoundariesObjectPtr from = zvapi::QueryPtr<zvapi::IBoundariesObject>(source);
  zvapi::IBoundariesObjectPtr to = zvapi::QueryPtr<zvapi::IBoundariesObject>(made);
  bool res = false;
  if (from && to) {
    // Takes away the temporary circle or the boundaries copied along with the sample; without this
    // they would bound the new object beside the real ones.
    to->ClearBoundaries();
    const std::vector<zvapi::IParametricConstraintPtr> constraints =
        source->GetParametricConstraints();
    if (constraints.empty()) {
      to->SetBoundaryObjects(from->GetBoundaryObjects(), true);
    } else {
      // A source with constraints gets its boundaries from the objects of each constraint, added
      // one constraint after another.
      for (const zvapi::IParametricConstraintPtr& constraint : constraints)
        if (constraint) to->SetBoundaryObjects(constraint->GetObjects(), false);
    }
    made->SetLayer(source->GetLayer());
    res = made->Update();
  }
  // The temporary boundary has served its turn, whatever came of the conversion.
  DeleteMade(circle);
  if (!res) DeleteMade(made);
  return res;
}

bool FillAndHatchConvertor::FillToHatch(const IDrawingObjectPtr& fillRef,
                                        const IDrawingObjectPtr& hatchSample,
                                        IDrawingObjectPtr* made) {
  if (!zelvraApp) zelvraApp = GetZelvraApplication();
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D || !fillRef) return false;
  // Comes before anything is created, because the container is taken from the current view. Being
  // declared before takeBack, it is destroyed after it, so a clean-up still runs in the source's
  // view.
  const ConversionViews views(doc2D, fillRef, hatchSample);
  zvapi::IColouringPtr fillPtr = zvapi::QueryPtr<zvapi::IColouring>(fillRef);
  if (!fillPtr) return false;
  IDrawingObjectPtr hatch, circle;
  // What a host call that throws leaves made is taken back: no half-made hatch stays.
  const zl::IfThrown takeBack([&] {
    DeleteMade(circle);
    DeleteMade(hatch);
  });
  if (hatchSample) {
    // The copy brings the sample's hatch parameters along, so none are set here and no circle is
    // needed.
    hatch = CopySample(hatchSample, views.SampleElsewhere(), zvapi::zvDrHatch);
  } else {
    zvapi::IDrawingContainerPtr container = ActiveContainer(doc2D);
    zvapi::IHatchesPtr hatches = container ? container->GetHatches() : nullptr;
    zvapi::IHatchPtr hatchPtr = hatches ? hatches->Add() : nullptr;
    hatch = zvapi::QueryPtr<zvapi::IDrawingObject>(hatchPtr);
    if (!hatch) return false;
    // The new hatch takes over the fill's point, and the temporary circle is centred on the same
    // point.
    hatchPtr->SetX(fillPtr->GetX());
    hatchPtr->SetY(fillPtr->GetY());
    if (zvapi::IHatchParamPtr param = zvapi::QueryPtr<zvapi::IHatchParam>(hatchPtr)) {
      param->SetHatchStyle(defHatchParam.style);
      param->SetAngle(defHatchParam.angle);
      param->SetStep(defHatchParam.step);
      param->SetWidth(defHatchParam.width);
      param->SetColor(defHatchParam.color);
      param->SetType(defHatchParam.type);
    }
    circle = TemporaryCircle(container, hatch, fillPtr->GetX(), fillPtr->GetY());
  }
  if (!hatch || !FinishConversion(fillRef, hatch, circle)) return false;
  // Set only on success, so after a false answer the caller has nothing to delete.
  if (made) *made = hatch;
  return true;
}

bool FillAndHatchConvertor::HatchToFill(const IDrawingObjectPtr& hatchRef,
                                        const IDrawingObjectPtr& fillSample,
                                        IDrawingObjectPtr* made) {
  if (!zelvraApp) zelvraApp = GetZelvraApplication();
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  // The application is required here, unlike in FillToHatch, because the area is computed by its
  // mathematics object.
  if (!doc2D || !hatchRef || !zelvraApp) return false;
  const ConversionViews views(doc2D, hatchRef, fillSample);
  zvapi::IHatchPtr hatchPtr = zvapi::QueryPtr<zvapi::IHatch>(hatchRef);
  zvapi::IBoundariesObjectPtr bounds = zvapi::QueryPtr<zvapi::IBoundariesObject>(hatchPtr);
  // bounds was queried from hatchPtr, so this test covers both.
  if (!bounds) return false;
  const std::vector<IDrawingObjectPtr> boundaries = bounds->GetBoundaryObjects();
  if (boundaries.empty()) return false;
  // Boundaries that enclose no region make no fill.
  std::vector<IZelvraAPIObjectPtr> grBoundaries;
  for (const IDrawingObjectPtr& b : boundaries) grBoundaries.push_back(AsApi(b));
  zvapi::IMath2DPtr math = zelvraApp->GetMath2D();
  zvapi::IInertiaPropertiesPtr inertia = zvapi::QueryPtr<zvapi::IInertiaProperties>(
      doc2D->CreateObject(zvapi::zvObjectInertiaProperties));
  zvapi::IInertiaPropertiesCalculateParamPtr settings =
      zvapi::QueryPtr<zvapi::IInertiaPropertiesCalculateParam>(
          doc2D->CreateObject(zvapi::zvObjectInertiaPropertiesCalculateParam));
  if (!math || !inertia || !settings) return false;
  settings->SetLengthUnits(zvapi::zvLUnMM);
  math->CalcInertia(grBoundaries, inertia, settings);
  // The area is compared with a tolerance, as a computed one is seldom exactly 0. A hatch bounded
  // by a single line segment has area 0 and stays a hatch. Nothing has been created yet, so there
  // is nothing to take back.
  if (IsEqDbl(inertia->GetArea(), 0.0, kNoArea)) return false;
  IDrawingObjectPtr fill, circle;
  const zl::IfThrown takeBack([&] {
    DeleteMade(circle);
    DeleteMade(fill);
  });
  if (fillSample) {
    // The colour comes with the copy; the default colour below serves only when there is no
    // sample.
    fill = CopySample(fillSample, views.SampleElsewhere(), zvapi::zvDrColorFill);
  } else {
    zvapi::IDrawingContainerPtr container = ActiveContainer(doc2D);
    zvapi::IColouringsPtr fills = container ? container->GetColourings() : nullptr;
    zvapi::IColouringPtr fillPtr = fills ? fills->Add() : nullptr;
    fill = zvapi::QueryPtr<zvapi::IDrawingObject>(fillPtr);
    if (!fill) return false;
    fillPtr->SetColor(uint32_t(defFillParam.color));
    circle = TemporaryCircle(container, fill, hatchPtr->GetX(), hatchPtr->GetY());
  }
  if (!fill || !FinishConversion(hatchRef, fill, circle)) return false;
  if (made) *made = fill;
  return true;
}
