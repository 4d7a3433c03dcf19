// The driver's hands on shapes: ellipses, rectangles, polygons, NURBS, contours, hatches and
// fills drawn as the user would, and the measuring of a region through the math service.
#include "host/driver/driver.h"
#include "host/math2d.h"
#include "host/shapes.h"

namespace host {

namespace {

// Takes the shape into the drawing; a refused one goes again.
template <class T>
int Keep(zvapi::SmartPtr<T>& object, int style) {
  // Zero is the failure value throughout these Add methods, so a caller tests the returned id
  // before using it.
  if (!object) return 0;
  object->SetStyle(style);
  // Update is the step that can refuse the shape. By then the object already exists, so it is
  // deleted before 0 is returned.
  if (!object->Update()) {
    object->Delete();
    return 0;
  }
  return object->id;
}

}  // namespace

int Driver::AddEllipse(double xc, double yc, double a, double b, double angle, int style) {
  auto e = NewObject<EllipseObject>();
  if (!e) return 0;
  // The geometry has to be in edit before Keep runs, because Keep calls Update and nothing sets it
  // afterwards.
  e->edit = {xc, yc, a, b, angle};
  return Keep(e, style);
}

int Driver::AddRectangle(double x, double y, double width, double height, double angle, int style) {
  auto r = NewObject<RectangleObject>();
  if (!r) return 0;
  r->edit = {x, y, width, height, angle};
  return Keep(r, style);
}

int Driver::AddPolygon(double xc, double yc, double radius, int count, double angle, bool inscribed,
                       int style) {
  auto p = NewObject<RegularPolygonObject>();
  if (!p) return 0;
  p->edit = {xc, yc, radius, count, angle, inscribed};
  return Keep(p, style);
}

int Driver::AddNurbs(int degree, const std::vector<double>& poles,
                     const std::vector<double>& weights, const std::vector<double>& knots,
                     bool closed, int style) {
  auto n = NewObject<NurbsObject>();
  if (!n) return 0;
  // The whole definition is set before the single Update in Keep, so acceptance or refusal
  // concerns the complete curve and not a half-set one.
  n->SetDegree(degree);
  n->SetPoles(poles);
  n->SetWeights(weights);
  n->SetKnots(knots);
  n->SetClosed(closed);
  return Keep(n, style);
}

int Driver::AddContour(const std::vector<geo::Piece>& parts, int style) {
  auto c = NewObject<ContourObject>();
  if (!c) return 0;
  // The pieces are copied, so the caller's vector stays independent of the contour.
  c->edit.chain.parts = parts;
  return Keep(c, style);
}

namespace {

// The boundaries' objects, all curves at the region's place (its view, and the macro object it
// lies in), whose frame its region is computed in; false when one is not.
template <class T>
bool GiveBoundaries(Document2D& doc, T& region, const std::vector<int>& ids,
                    std::optional<geo::Pt>& at) {
  Drawing& drawing = doc.DrawingModel();
  std::vector<zvapi::IDrawingObjectPtr> objects;
  for (int id : ids) {
    DrawingItem* item = drawing.Find(id);
    // One bad id fails the whole call: unknown, lying in another view or macro object, without
    // curves, or the region itself. Nothing has been given to the region at that point.
    if (!item || !SamePlace(item->place, region.place) || item->ShownCurves().empty() ||
        item == &region)
      return false;
    objects.push_back(zvapi::QueryPtr<zvapi::IDrawingObject>(item->ItemIdentity()));
    // Only the first boundary supplies a missing point, since at is filled from then on. It is the
    // centre of the box round that object's curves: a box from (0, 0) to (10, 4) gives (5, 2). A
    // point passed by the caller is kept.
    if (!at) {
      geo::Box box;
      for (const geo::Curve& c : item->ShownCurves()) box.Add(geo::BoundingBox(c));
      at = geo::Pt{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
    }
  }
  // An empty id list fails here. A true result therefore means at least one object went through
  // the loop and at holds a value, which both callers dereference.
  return !objects.empty() && region.SetBoundaryObjects(objects, true);
}

}  // namespace

int Driver::AddHatch(const std::vector<int>& boundaries, const HatchSettings& s,
                     std::optional<geo::Pt> at, int style, int layer) {
  Document2D* doc = Doc2D();
  auto h = NewObject<HatchObject>();
  if (!h) return 0;
  // The region was created before its boundaries could be checked, so a failure has to delete it.
  // The call may also fill in at, which is this method's own copy.
  if (!GiveBoundaries(*doc, *h, boundaries, at)) {
    h->Delete();
    return 0;
  }
  h->SetX(at->x);
  h->SetY(at->y);
  h->SetHatchStyle(s.hstyle);
  h->SetAngle(s.angle);
  h->SetStep(s.step);
  h->SetWidth(s.width);
  h->SetColor(s.color);
  h->SetType(s.type);
  // Finish is used in place of Keep because the layer has to be passed on as well.
  return Finish(h, style, layer);
}

int Driver::AddFill(const std::vector<int>& boundaries, uint32_t color, std::optional<geo::Pt> at,
                    int style, int layer) {
  Document2D* doc = Doc2D();
  auto f = NewObject<FillObject>();
  if (!f) return 0;
  if (!GiveBoundaries(*doc, *f, boundaries, at)) {
    f->Delete();
    return 0;
  }
  f->SetX(at->x);
  f->SetY(at->y);
  f->SetColor(color);
  return Finish(f, style, layer);
}

int Driver::AddConstraint(int object, const std::vector<int>& ids) {
  Document2D* doc = Doc2D();
  if (!doc) return 0;
  Drawing& drawing = doc->DrawingModel();
  DrawingItem* item = drawing.Find(object);
  if (!item) return 0;
  // Every id is looked up before the list is stored, so an unknown one leaves the constraints
  // unchanged. An empty list passes and is stored as an empty constraint.
  for (int id : ids)
    if (!drawing.Find(id)) return 0;
  std::vector<std::vector<int>>* constraints = nullptr;
  // Only hatches and fills carry constraints; for other objects the pointer stays null and the
  // method returns 0.
  if (auto* h = dynamic_cast<HatchObject*>(item)) constraints = &h->constraints;
  if (auto* f = dynamic_cast<FillObject*>(item)) constraints = &f->constraints;
  if (!constraints) return 0;
  constraints->push_back(ids);
  // The new size doubles as the one-based number of the added constraint: with two already stored,
  // the third returns 3. Repeated lists are not merged.
  return int(constraints->size());
}

// No value means the measuring could not be set up: no document, an unknown id, no math service or
// a missing parameter object. A calculation that fails still returns a Measurement, with result
// false.
std::optional<Driver::Measurement> Driver::Measure(const std::vector<int>& ids, bool centimetres,
                                                   double density, double length) {
  Document2D* doc = Doc2D();
  if (!doc) return std::nullopt;
  std::vector<zvapi::IZelvraAPIObjectPtr> objects;
  for (int id : ids) {
    DrawingItem* item = doc->DrawingModel().Find(id);
    if (!item) return std::nullopt;
    objects.push_back(doc->DrawingModel().ApiObject(*item));
  }
  zvapi::IMath2DPtr math = m_host->GetMath2D();
  if (!math) return std::nullopt;
  const int units = centimetres ? zvapi::zvLUnSM : zvapi::zvLUnMM;
  auto inertia = zvapi::QueryPtr<zvapi::IInertiaProperties>(
      doc->CreateObject(zvapi::zvObjectInertiaProperties));
  auto settings = zvapi::QueryPtr<zvapi::IInertiaPropertiesCalculateParam>(
      doc->CreateObject(zvapi::zvObjectInertiaPropertiesCalculateParam));
  auto mass = zvapi::QueryPtr<zvapi::IMassInertiaProperties>(
      doc->CreateObject(zvapi::zvObjectMassInertiaProperties));
  auto massSettings = zvapi::QueryPtr<zvapi::IMassInertiaPropertiesCalculateParam>(
      doc->CreateObject(zvapi::zvObjectMassInertiaPropertiesCalculateParam));
  if (!inertia || !settings || !mass || !massSettings) return std::nullopt;
  // Both calculations get the same length unit; mass is asked for in kilograms whichever unit is
  // chosen.
  settings->SetLengthUnits(units);
  massSettings->SetLengthUnits(units);
  massSettings->SetMassUnits(zvapi::zvMUnKG);
  massSettings->SetDensity(density);
  massSettings->SetLength(length);
  Measurement m;
  m.result = math->CalcInertia(objects, inertia, settings);
  // The mass is calculated only after the plane calculation succeeds, and result then reports
  // both.
  if (m.result) m.result = math->CalcMassInertia(objects, mass, massSettings);
  // These values are read even when result is false, so callers must check result before relying
  // on them.
  m.area = inertia->GetArea();
  m.xc = inertia->GetXc();
  m.yc = inertia->GetYc();
  m.jx = inertia->GetJx();
  m.jy = inertia->GetJy();
  // The mass object is read only when both calculations succeeded; otherwise the mass is 0.
  m.mass = m.result ? mass->GetMass() : 0;
  return m;
}

}  // namespace host
