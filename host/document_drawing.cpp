// The drawing side of the documents: a 2D document's views, objects, groups and highlighting, a
// 3D document's model objects and highlighting, and what every document does on a redraw.
#include <cmath>
#include <numbers>

#include "host/annotations.h"
#include "host/documents.h"
#include "host/storages.h"
#include "host/host.h"
#include "host/geometry_kernel.h"
#include "host/math2d.h"
#include "host/shapes.h"

#include <cmath>

namespace host {

// Carries out the drawing calls of documents: picking, areas, local coordinate systems, extents,
// linking dimensions to curves, decomposing and approximating curves, and deleting. Document2D
// does its work on one Drawing, built on first use by DrawingModel, while Document3D goes to its
// model. Many calls add a journal entry with the document's reference, and some ask the host's
// faults by name whether to fail. Where a user would answer, GetObjectsArea takes the next entry
// from a queue in the host, and AssociateDimensions lets a queued result replace its own
// computation.
bool Document::RedrawOf(zvapi::zvRedrawModeEnum mode) {
  m_host.journal.Add(JournalEntry("redraw").Set("doc", m_reference).Set("mode", int(mode)));
  return true;
}

// Reach the drawing through here rather than through m_drawing, which is null until the first
// call. The faults pointer is set right after construction, before a caller can see the drawing.
Drawing& Document2D::DrawingModel() {
  if (!m_drawing) {
    m_drawing = std::make_unique<host::Drawing>(m_host.journal, m_reference);
    m_drawing->faults = &m_host.faults;
  }
  return *m_drawing;
}

// The drawing is fetched first because the callback keeps a reference to it for turning objects
// into ids. That reference holds as long as m_drawing is not replaced while the manager lives.
ChooseManager& Document2D::Choose() {
  if (!m_choose) {
    host::Drawing& drawing = DrawingModel();
    m_choose = zvapi::SmartPtr<ChooseManager>(new ChooseManager(
        m_host.journal, m_reference, [&drawing](zvapi::IAPIObject* o) { return drawing.IdOf(o); }));
  }
  return *m_choose;
}

zvapi::IViewsAndLayersManagerPtr Document2D::GetViewsAndLayersManager() {
  return zvapi::IViewsAndLayersManagerPtr(DrawingModel().viewsAndLayers.get());
}

zvapi::IChooseManagerPtr Document2D::GetChooseManager() {
  return zvapi::IChooseManagerPtr(&Choose());
}

zvapi::IDrawingGroupsPtr Document2D::GetDrawingGroups() {
  // Asked before DrawingModel, so a call made to fail does not create the drawing as a side
  // effect.
  if (m_host.faults.Fails("GetDrawingGroups")) return nullptr;
  return zvapi::IDrawingGroupsPtr(DrawingModel().groups.get());
}

bool Document2D::IsUndoEnabled() { return DrawingModel().undoRecording; }

double Document2D::GetPickAperture() { return kPickAperture; }

// The point and aperture are in the current view's units, while the search runs on the sheet, so
// both are converted. At a view scale of 2 an aperture of 3 becomes 6 on the sheet. The last
// parameter is unnamed and stays as the caller left it.
zvapi::IDrawingObjectPtr Document2D::FindObject(double x, double y, double aperture,
                                                zvapi::IZelvraAPIObjectPtr&) {
  host::Drawing& drawing = DrawingModel();
  const ViewObject& view = drawing.CurrentView();
  const geo::Pt sheet = geo::Apply(view.placement, {x, y});
  DrawingItem* item = drawing.ObjectAt(sheet, aperture * view.placement.scale);
  if (!item) return nullptr;
  return zvapi::IDrawingObjectPtr(drawing.ApiObject(*item).get());
}

namespace {

// A frame of the active view: origin, turn and a scale per axis. The document counts the
// systems made and not removed through a counter both share, so either may go first.
class LocalCoordinateSystem2D : public Object<zvapi::ILocalCoordinateSystem2D> {
 public:
  LocalCoordinateSystem2D(std::shared_ptr<int> open, double x, double y, double angle, double sx,
                        double sy)
      : m_open(std::move(open)), m_frame{x, y, angle, 1, false}, m_sx(sx), m_sy(sy) {
    // Counts through the member because the parameter was moved from and is empty by now.
    ++*m_open;
  }
  // Scales along the local axes first, then turns and shifts. With origin (10, 0), no turn and
  // scales 2 and 3, local (1, 1) becomes (2, 3) and then (12, 3). After Remove the arguments stay
  // unchanged.
  void LocalToView(double& x, double& y) override {
    if (!m_open) return;
    const geo::Pt p = geo::Apply(m_frame, {x * m_sx, y * m_sy});
    x = p.x;
    y = p.y;
  }
  // Undoes LocalToView in the opposite order, frame first and scales last: (12, 3) goes back to
  // (2, 3) and then (1, 1). The divisions rely on AddLocalCoordinateSystem refusing zero scales.
  void ViewToLocal(double& x, double& y) override {
    if (!m_open) return;
    const geo::Pt p = geo::Invert(m_frame, {x, y});
    x = p.x / m_sx;
    y = p.y / m_sy;
  }
  // An empty m_open marks a removed system. Resetting it here makes a second Remove return false,
  // so the shared count goes down once per system.
  bool Remove() override {
    if (!m_open) return false;
    --*m_open;
    m_open.reset();
    return true;
  }

 private:
  std::shared_ptr<int> m_open;
  // Its own scale stays 1 because it has a single factor for both axes; the separate factors are
  // in m_sx and m_sy.
  geo::Similarity m_frame;
  double m_sx, m_sy;
};

}  // namespace

zvapi::IUserDataStoragesMngPtr Document2D::GetUserDataStoragesMng() {
  return zvapi::IUserDataStoragesMngPtr(DrawingModel().storages.get());
}

zvapi::IPropertyMngPtr Document2D::GetPropertyMng() {
  if (m_host.faults.Fails("GetPropertyMng")) return nullptr;
  return zvapi::IPropertyMngPtr(DrawingModel().properties.get());
}

zvapi::ILocalCoordinateSystem2DPtr Document2D::AddLocalCoordinateSystem(double x, double y,
                                                                      double angle, double scaleX,
                                                                      double scaleY) {
  // A zero scale would make ViewToLocal divide by zero, and a non-finite one would spoil every
  // converted point. Negative scales pass and mirror the axis.
  if (scaleX == 0 || scaleY == 0 || !std::isfinite(scaleX) || !std::isfinite(scaleY))
    return nullptr;
  return zvapi::ILocalCoordinateSystem2DPtr(
      new LocalCoordinateSystem2D(m_localSystems, x, y, angle, scaleX, scaleY));
}

void Document2D::HandOverObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  std::string ids = "[";
  for (const auto& o : objects) {
    // The string already holds the opening bracket, so a length above 1 means an earlier entry
    // exists and a comma is due. Objects with ids 12 and 7 around a null pointer give [12,null,7].
    if (ids.size() > 1) ids += ',';
    ids += o ? std::to_string(DrawingModel().IdOf(o.get())) : "null";
  }
  ids += ']';
  m_host.journal.Add(JournalEntry("handover").Set("doc", m_reference).Set("objects", Raw{ids}));
}

// Records the request and reports whether settings were given; the objects themselves are not
// changed. Null settings still produce a full entry, with every switch false and the value 0.
bool Document2D::Parametrize(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                             const zvapi::IParametrizationParamPtr& settings) {
  std::string ids = "[";
  for (const auto& o : objects) {
    if (ids.size() > 1) ids += ',';
    ids += o ? std::to_string(DrawingModel().IdOf(o.get())) : "null";
  }
  ids += ']';
  // Positions 1 to 4 and 6 are switches, 5 a value.
  std::string values = "[";
  for (int position = 1; position <= 6; ++position) {
    const double v = settings ? settings->GetSetting(position) : 0;
    if (position > 1) values += ',';
    // Settings of 1, 0, 1, 0, 0.5 and 1 are written as true, false, true, false, 0.5 and true.
    values += position == 5 ? DumpNumber(v).json : (v != 0 ? "true" : "false");
  }
  values += ']';
  m_host.journal.Add(JournalEntry("parametrize")
                         .Set("doc", m_reference)
                         .Set("objects", Raw{ids})
                         .Set("settings", Raw{values}));
  return bool(settings);
}

// Leaves a journal entry and nothing else; no hold state is kept that other methods could consult.
void Document2D::SetRedraw(bool enable) {
  m_host.journal.Add(JournalEntry("redraw-hold").Set("doc", m_reference).Set("value", enable));
}

void Document2D::EnableUndo(bool enable) {
  DrawingModel().undoRecording = enable;
  m_host.journal.Add(JournalEntry("undo").Set("doc", m_reference).Set("on", enable));
}

bool Document2D::GetObjectsGabarit(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                                   double& left, double& bottom, double& right, double& top) {
  if (m_host.faults.Fails("GetObjectsGabarit")) return false;
  const geo::Box box = DrawingModel().BoxOf(objects);
  // The outputs are written only past this point, so on false the caller's four values are
  // untouched.
  if (box.empty) return false;
  left = box.left;
  bottom = box.bottom;
  right = box.right;
  top = box.top;
  return true;
}

bool Document2D::DeleteOwnObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  // The name asked for is DeleteObjects, not the name of this method; a fault has to be set under
  // that name to act here.
  if (m_host.faults.Fails("DeleteObjects")) return false;
  return DrawingModel().DeleteObjects(objects);
}

zvapi::IZelvraAPIObjectPtr Document2D::CreateObject(zvapi::ZelvraAPIObjectTypeEnum kind) {
  if (m_host.faults.Fails("CreateObject")) return nullptr;
  return MakeHostObject(kind);
}

// Each call uses up at most one queued answer. An empty queue is journaled as unanswered, an
// answer without a point as cancelled, and both return null. A point is looked up among the
// current view's curves, and the group found may still be null.
zvapi::IDrawingGroupPtr Document2D::GetObjectsArea() {
  JournalEntry entry("area");
  entry.Set("doc", m_reference);
  const bool snappingOff = Snap().GetSnappingOff();
  if (m_host.areaAnswers.empty()) {
    m_host.journal.Add(entry.Set("unanswered", true).Set("snappingOff", snappingOff));
    return nullptr;
  }
  // Copied before pop_front, which destroys the queue's element.
  const std::optional<geo::Pt> point = m_host.areaAnswers.front();
  m_host.areaAnswers.pop_front();
  if (!point) {
    m_host.journal.Add(entry.Set("cancelled", true).Set("snappingOff", snappingOff));
    return nullptr;
  }
  host::Drawing& drawing = DrawingModel();
  // The kernel's face around the point among the current view's curves, as new contours.
  zvapi::IDrawingContoursPtr contours =
      ContoursAt(&drawing, Place{drawing.CurrentView().number, 0});
  zvapi::IDrawingGroupPtr group =
      contours ? contours->Boundary(point->x, point->y, {}, false) : nullptr;
  // The cast of a null group gives null as well, so a point with no closed face around it is
  // journaled with 0 objects.
  const auto* held = dynamic_cast<GroupObject*>(group.get());
  m_host.journal.Add(entry.Set("x", point->x)
                         .Set("y", point->y)
                         .Set("snappingOff", snappingOff)
                         .Set("objects", held ? int(held->members.size()) : 0));
  return group;
}

namespace {

// Whether a curve of a style belongs to one of the classes: 1 every style, 2 the normal style (1),
// 4 axial (3), 8 thin (2), 16 any other.
bool StyleInClasses(int style, const std::vector<zvapi::zvCheckStyleEnum>& classes) {
  // One matching class is enough, and an empty list matches no style. Style 5, for example, passes
  // under zvCheckOther or zvCheckAllStyles only.
  for (zvapi::zvCheckStyleEnum c : classes) {
    if (c == zvapi::zvCheckAllStyles) return true;
    if (c == zvapi::zvCheckNormal && style == 1) return true;
    if (c == zvapi::zvCheckAxial && style == 3) return true;
    if (c == zvapi::zvCheckThin && style == 2) return true;
    if (c == zvapi::zvCheckOther && style != 1 && style != 2 && style != 3) return true;
  }
  return false;
}

// Builds a JSON array: 1, 2 and 3 give [1,2,3], and an empty vector gives [].
std::string IntList(const std::vector<int>& values) {
  std::string s = "[";
  for (size_t i = 0; i < values.size(); ++i) s += (i ? "," : "") + std::to_string(values[i]);
  return s + "]";
}

}  // namespace

// Ties both ends of each wanted dimension to curves passing through them. The result is a sum of
// bits: 1 for no dimensions, 2 for no curves, 4 for a read-only document. Dimensions are changed
// only when it is 0.
int Document2D::AssociateDimensions(std::vector<zvapi::DrawingObjectTypeEnum>& types,
                                    zvapi::zvCheckObjectsTypeEnum scope,
                                    std::vector<zvapi::zvCheckStyleEnum>& styles, int& complete,
                                    int& incomplete) {
  int result = 0;
  complete = incomplete = 0;
  // Remembered now because taking the answer may empty the queue, and the journal entry needs it
  // at the end.
  const bool forced = !m_host.forcedAssociations.empty();
  if (forced) {
    const std::array<int, 3> answer = m_host.forcedAssociations.front();
    m_host.forcedAssociations.pop_front();
    result = answer[0];
    complete = answer[1];
    incomplete = answer[2];
  } else {
    host::Drawing& drawing = DrawingModel();
    // An empty list of types wants nothing, which ends in result bit 1.
    auto kindWanted = [&](int code) {
      for (zvapi::DrawingObjectTypeEnum t : types)
        if (t == zvapi::zvAllObj || t == code) return true;
      return false;
    };
    // Items inside a macro, deleted ones and temporary ones take no part, either as dimensions or
    // as curves.
    auto usable = [&](const DrawingItem& item) {
      return !item.deleted && item.place.macro == 0 && !drawing.IsTemporary(item);
    };
    // The scope's views: the current one, every one, or those of the selected objects; the
    // dimensions are those of the scope, the curves those of its views.
    std::vector<AnnotationBase*> dims;
    std::vector<int> views;
    auto noteView = [&](int view) {
      if (std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
    };
    auto take = [&](DrawingItem* item) {
      if (!item || !usable(*item)) return;
      // Noted before the item is known to be a dimension, so a selected curve also brings its view
      // into the search.
      if (scope == zvapi::zvCheckSelectedObjects) noteView(item->place.view);
      AnnotationBase* dim = AsAnnotation(*item);
      const AnnotationKind* kind =
          dim ? FindAnnotationKind(AnnotationKind::dimension, dim->code) : nullptr;
      // The search through dims keeps one entry per dimension, so none is counted twice in the
      // totals.
      if (kind && kindWanted(dim->code) && std::find(dims.begin(), dims.end(), dim) == dims.end())
        dims.push_back(dim);
    };
    if (scope == zvapi::zvCheckSelectedObjects) {
      for (const auto& object : Selection().GetSelectedObjects())
        take(drawing.FindByIdentity(object.get()));
    } else {
      const int current = drawing.CurrentView().number;
      for (const auto& view : drawing.Views())
        if (scope == zvapi::zvCheckAllViews || view->number == current) noteView(view->number);
      for (DrawingItem* item : drawing.Items())
        if (scope == zvapi::zvCheckAllViews || item->place.view == current) take(item);
    }
    std::vector<DrawingItem*> curves;
    // Curves come from whole views, not from the selection: a selected dimension can be tied to an
    // unselected curve of its view. Annotations are left out so that a dimension is not tied to
    // another one.
    for (DrawingItem* item : drawing.Items())
      if (usable(*item) && !AsAnnotation(*item) &&
          std::find(views.begin(), views.end(), item->place.view) != views.end() &&
          StyleInClasses(item->shownStyle, styles) && !item->ShownCurves().empty())
        curves.push_back(item);
    // The causes add up: no dimensions in a read-only document gives 1 + 4 = 5.
    if (dims.empty()) result |= 1;
    if (curves.empty()) result |= 2;
    if (readOnly) result |= 4;
    if (result == 0) {
      for (AnnotationBase* dim : dims) {
        int bound = 0;
        const std::vector<double>& points = dim->ShownCoordinates();
        // A cast across the class hierarchy, from the annotation side back to the item. Every
        // entry of dims was obtained from a DrawingItem in take.
        const int view = dynamic_cast<DrawingItem*>(dim)->place.view;
        for (int i = 0; i < 2; ++i) {
          // Cleared first, so an end that no curve passes through any more loses its old link.
          // This happens even when the dimension has too few coordinates to be tested.
          dim->association[i] = 0;
          if (points.size() < 4) continue;
          // The first four numbers are two points, x before y: end 0 reads positions 0 and 1, end
          // 1 reads 2 and 3.
          const geo::Pt p{points[size_t(2 * i)], points[size_t(2 * i + 1)]};
          for (DrawingItem* curve : curves) {
            if (curve->place.view != view) continue;
            bool through = false;
            for (const geo::Curve& c : curve->ShownCurves())
              if (geo::Distance(c, p) <= geo::kTolerance) through = true;
            if (through) {
              dim->association[i] = curve->id;
              ++bound;
              // The first curve in the drawing's order wins, and stopping here counts an end once
              // even where several curves meet.
              break;
            }
          }
        }
        // A dimension with no end tied adds to neither total. Three dimensions with 2, 1 and 0
        // tied ends give complete 1 and incomplete 1.
        if (bound == 2) ++complete;
        else if (bound == 1) ++incomplete;
      }
    }
  }
  std::vector<int> typeList(types.begin(), types.end()), styleList(styles.begin(), styles.end());
  m_host.journal.Add(JournalEntry("associate")
                         .Set("doc", m_reference)
                         .Set("types", Raw{IntList(typeList)})
                         .Set("scope", int(scope))
                         .Set("styles", Raw{IntList(styleList)})
                         .Set("result", result)
                         .Set("complete", complete)
                         .Set("incomplete", incomplete)
                         .Set("forced", forced));
  return result;
}

namespace {
void Refuse(geo::Fault fault) {
  // The fault's number is passed on as the API error number, so the values of geo::Fault have to
  // match those of zvapi::ErrorType. Without a current host the error is dropped.
  if (Host* host = Host::Current()) host->Error().SetError(zvapi::ErrorType(int(fault)));
}
}  // namespace

// Takes a curve object apart into a loose group and leaves the source in place. The parts take the
// style and layer the source is shown with. The paramType argument goes into the journal and does
// not affect the result.
zvapi::IDrawingGroupPtr Document2D::Decompose(const zvapi::IZelvraAPIObjectPtr& object,
                                              zvapi::zvDecomposeObjectLevelEnum level,
                                              int paramType, double tolerance) {
  Drawing& drawing = DrawingModel();
  DrawingItem* item = drawing.FindByIdentity(object.get());
  // A part of an earlier decomposition, outside the drawing, is taken apart as well.
  auto* loose = item ? nullptr : dynamic_cast<DrawingItem*>(object.get());
  // Accepted only if it belongs to no drawing; an item of another document's drawing stays
  // refused.
  if (loose && !loose->drawing) item = loose;
  // What the source wears and how its document and view stand while it is decomposed.
  const ViewObject* view = item ? drawing.FindView(item->place.view) : nullptr;
  // Written before any check, so refused calls leave an entry too, with 0 for an object that was
  // not found.
  m_host.journal.Add(JournalEntry("decompose")
                         .Set("doc", m_reference)
                         .Set("object", item ? item->id : 0)
                         .Set("level", int(level))
                         .Set("param", paramType)
                         .Set("eps", tolerance)
                         .Set("style", item ? item->shownStyle : 0)
                         .Set("undo", drawing.undoRecording)
                         .Set("breaks", view && view->breaksVisible));
  if (m_host.faults.Fails("Decompose")) return nullptr;
  const std::optional<geo::Chain> chain = item ? ChainOfItem(*item) : std::nullopt;
  // Refuse returns nothing, so the comma lets one statement set the error and return null.
  if (!chain) return Refuse(geo::Fault::unsuitable), nullptr;
  std::vector<geo::Piece> parts;
  // With this host setting the chain comes back as one composite instead of a group of its parts.
  if (level == zvapi::zvDOLCompositeObjects && m_host.decomposeAnswersWhole) {
    return LooseComposite(*chain, item->shownStyle, item->shownLayer);
  } else if (level == zvapi::zvDOLCompositeObjects) {
    parts = chain->parts;
  } else {
    // Levels other than composite objects go to the geometry kernel by number, and its own fault
    // is reported when it fails.
    auto pieces = geo::Decompose(*chain, int(level), tolerance);
    if (!pieces.ok()) return Refuse(geo::Fault(pieces.error)), nullptr;
    parts = std::move(pieces.value);
  }
  return LooseGroup(parts, item->shownStyle, item->shownLayer);
}

// Fits arcs to a curve and adds the result to the drawing as a new contour, unlike Decompose,
// whose parts stay outside it. The source is kept.
zvapi::IZelvraAPIObjectPtr Document2D::CurveApproximation(const zvapi::IZelvraAPIObjectPtr& object,
                                                          double eps, double maxRadius,
                                                          bool currentLayer, bool smooth) {
  Drawing& drawing = DrawingModel();
  DrawingItem* item = drawing.FindByIdentity(object.get());
  m_host.journal.Add(JournalEntry("approximate")
                         .Set("doc", m_reference)
                         .Set("object", item ? item->id : 0)
                         .Set("eps", eps)
                         .Set("maxRad", maxRadius)
                         .Set("curLayer", currentLayer)
                         .Set("smooth", smooth)
                         .Set("current", drawing.CurrentView().number));
  if (m_host.faults.Fails("CurveApproximation")) return nullptr;
  const std::optional<geo::Chain> chain = item ? ChainOfItem(*item) : std::nullopt;
  if (!chain) return Refuse(geo::Fault::unsuitable), nullptr;
  // Written as a negation so that a NaN eps is refused along with zero and negative values.
  if (!(eps > 0) || !std::isfinite(maxRadius)) return Refuse(geo::Fault::badValue), nullptr;
  auto fit = geo::ApproximateByArcs(*chain, eps, maxRadius, smooth);
  if (!fit.ok()) return Refuse(geo::Fault(fit.error)), nullptr;
  // Placed in the source's view and macro, whichever view is current, because the chain is in that
  // view's coordinates.
  auto contour = drawing.Create<ContourObject>({item->place.view, item->place.macro});
  contour->edit.chain = std::move(fit.value);
  contour->SetStyle(item->shownStyle);
  if (!currentLayer) contour->SetLayer(item->shownLayer);
  // A contour that cannot be updated is deleted again, so a failed call leaves no half-made object
  // in the drawing.
  if (!contour->Update()) {
    contour->Delete();
    return nullptr;
  }
  return drawing.ApiObject(*contour);
}

// The callback captures this, so the manager must not be used after the document is gone.
ChooseManager& Document3D::Choose() {
  if (!m_choose)
    m_choose = zvapi::SmartPtr<ChooseManager>(new ChooseManager(
        m_host.journal, m_reference, [this](zvapi::IAPIObject* o) { return m_model.IdOf(o); }));
  return *m_choose;
}

zvapi::IChooseManagerPtr Document3D::GetChooseManager() {
  return zvapi::IChooseManagerPtr(&Choose());
}

bool Document3D::DeleteOwnObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  std::string ids = "[";
  for (const auto& o : objects) {
    if (ids.size() > 1) ids += ',';
    ids += o ? std::to_string(m_model.IdOf(o.get())) : "null";
  }
  ids += ']';
  // The ids are gathered and journaled ahead of the deletion, while the model can still identify
  // the objects.
  m_host.journal.Add(
      JournalEntry("delete-objects").Set("doc", m_reference).Set("objects", Raw{ids}));
  return m_model.Delete(objects);
}

}  // namespace host

namespace host {

zvapi::IDrawingGroupPtr Document2D::GetSpecificationSheetGroup(
    const zvapi::ISpecificationDocumentPtr& spec, int mode, int sheet, double scale) {
  JournalEntry entry("sheet-group");
  entry.Set("doc", m_reference).Set("spec", m_host.GetDocumentReference(spec.get()));
  entry.Set("sheet", sheet).Set("mode", mode).Set("scale", scale);
  // Moves the shared entry into the journal, so it can run only once; each use returns at once.
  auto refuse = [&] {
    m_host.journal.Add(std::move(entry.Set("group", 0)));
    return zvapi::IDrawingGroupPtr();
  };
  if (m_host.faults.Fails("SheetGroup")) return refuse();
  // Going through the reference finds the host's own document behind the interface. The cast gives
  // null when it is not a specification.
  auto* source = dynamic_cast<SpecificationDocument*>(
      m_host.FindDocument(m_host.GetDocumentReference(spec.get())));
  // The null test must stay first, since the later ones use source. Sheets count from 1: with 3
  // sheets, 1 to 3 pass and 0 and 4 are refused.
  if (!source || source->IsClosed() || sheet < 1 || sheet > source->Sheets()->GetCount())
    return refuse();
  host::Drawing& drawing = DrawingModel();
  const Place place{drawing.CurrentView().number, 0};
  GroupObject& group = drawing.NewGroup(true, L"");
  // Remembered so that the caller's open group can be put back at the end.
  GroupObject* open = drawing.OpenGroup();
  // Nothing below adds the segments or the text to the group by hand; they join it by being made
  // while it is open.
  drawing.SetOpenGroup(group.number);
  const auto& [x1, y1, x2, y2] = source->box;
  const geo::Pt corners[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  for (size_t i = 0; i < 4; ++i) {
    auto side = drawing.Create<SegmentObject>(place);
    side->SetX1(corners[i].x);
    side->SetY1(corners[i].y);
    // The remainder closes the outline: for i = 3 the end is corner 0 again.
    side->SetX2(corners[(i + 1) % 4].x);
    side->SetY2(corners[(i + 1) % 4].y);
    side->SetStyle(1);
    side->Update();
  }
  auto number = drawing.Create<DrawingTextObject>(place);
  number->Assign(FromPlain(std::to_wstring(sheet)));
  number->SetX((x1 + x2) / 2);
  number->SetY((y1 + y2) / 2);
  number->SetAllocation(zvapi::zvAlCentre);
  number->Update();
  // Must run after the last object is finished, or later objects would land in this group. 0
  // stands for no open group.
  drawing.SetOpenGroup(open ? open->number : 0);
  m_host.journal.Add(std::move(entry.Set("group", group.number)));
  return zvapi::IDrawingGroupPtr(&group);
}

}  // namespace host
