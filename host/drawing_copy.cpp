// Copies of drawing objects: the document's copy of a list of objects and a group's copy of
// itself into a document. A copy is a new object of the same kind with what its source shows
// (settings, point, layer, boundary references), taken into the drawing at once.
#include <cmath>
#include <numbers>

#include "host/documents.h"
#include "host/faults.h"
#include "host/host.h"
#include "host/math2d.h"
#include "host/shapes.h"

namespace host {

namespace {

template <class T>
DrawingItem* CopyAs(Drawing& drawing, const DrawingItem& source, Place place) {
  const auto* typed = dynamic_cast<const T*>(&source);
  if (!typed) return nullptr;
  zvapi::SmartPtr<T> copy = drawing.Create<T>(place);
  copy->edit = typed->shown;
  copy->style = source.shownStyle;
  copy->layer = source.shownLayer;
  drawing.Apply(*copy);
  return copy.get();
}

// The kinds a copy is made of: curves, points, hatches and fills.
template <class... Kinds>
DrawingItem* CopyOfKind(Drawing& drawing, const DrawingItem& source, Place place) {
  DrawingItem* copy = nullptr;
  ((copy = copy ? copy : CopyAs<Kinds>(drawing, source, place)), ...);
  return copy;
}

DrawingItem* CopyItem(Drawing& drawing, const DrawingItem& source, Place place) {
  return CopyOfKind<HatchObject, FillObject, SegmentObject, LineObject, CircleObject, ArcObject,
                    PointObject, PolylineObject, EllipseArcObject, EllipseObject, RectangleObject,
                    RegularPolygonObject, NurbsObject, ContourObject>(drawing, source, place);
}

// Shift (1, 2), then scale (5) and turn (6) about the base point (3, 4).
geo::Similarity CopyMove(const zvapi::ICopyObjectParamPtr& settings) {
  if (!settings) return {};
  const double dx = settings->GetSetting(1), dy = settings->GetSetting(2);
  const double bx = settings->GetSetting(3), by = settings->GetSetting(4);
  const double scale = settings->GetSetting(5), angle = settings->GetSetting(6);
  geo::Similarity s{0, 0, angle, scale, false};
  const geo::Pt base = geo::Apply(s, {bx, by});
  s.x = bx + dx - base.x;
  s.y = by + dy - base.y;
  return s;
}

bool IsIdentity(const geo::Similarity& s) {
  return s.x == 0 && s.y == 0 && s.angle == 0 && s.scale == 1 && !s.mirror;
}

}  // namespace

std::vector<zvapi::IDrawingObjectPtr> Document2D::CopyObjects(
    const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
    const zvapi::ICopyObjectParamPtr& settings) {
  std::vector<zvapi::IDrawingObjectPtr> out;
  if (m_host.faults.Fails("CopyObjects")) return out;
  const geo::Similarity move = CopyMove(settings);
  // A scale that is not positive and finite copies nothing.
  if (!(move.scale > 0) || !std::isfinite(move.scale) || !std::isfinite(move.x) ||
      !std::isfinite(move.y) || !std::isfinite(move.angle))
    return out;
  host::Drawing& drawing = DrawingModel();
  std::vector<zvapi::IZelvraAPIObjectPtr> copies;
  for (const auto& object : objects) {
    DrawingItem* source = drawing.FindByIdentity(object.get());
    if (!source || source->place.macro) continue;
    DrawingItem* copy = CopyItem(drawing, *source, Place{source->place.view, 0});
    if (!copy) continue;
    copies.push_back(drawing.ApiObject(*copy));
    out.push_back(zvapi::QueryPtr<zvapi::IDrawingObject>(copy->ItemIdentity()));
  }
  if (!IsIdentity(move)) drawing.Transform(copies, move);
  std::string ids = "[";
  for (const auto& c : copies) ids += (ids.size() > 1 ? "," : "") + std::to_string(drawing.IdOf(c.get()));
  m_host.journal.Add(JournalEntry("copy").Set("doc", m_reference).Set("objects", Raw{ids + "]"}));
  return out;
}

zvapi::IDrawingGroupPtr GroupObject::CopyToDocument(const zvapi::IZelvraDocumentPtr& document) {
  if (removed || !document) return nullptr;
  // Copies go into the group's own drawing only: the references of a hatch or a fill name
  // objects of this drawing.
  auto* target = dynamic_cast<Document2D*>(zvapi::QueryPtr<zvapi::IZelvraDocument2D>(document).get());
  if (!target || &target->DrawingModel() != &drawing) return nullptr;
  const Place place{drawing.CurrentView().number, 0};
  std::vector<DrawingItem*> sources;
  for (const std::vector<int>* ids : {&stored, &members})
    for (int id : *ids)
      if (DrawingItem* item = drawing.Find(id)) sources.push_back(item);
  GroupObject* copy = nullptr;
  for (DrawingItem* source : sources) {
    if (source->place.macro) continue;
    if (!copy) copy = &drawing.NewGroup(temporary, name);
    DrawingItem* made = CopyItem(drawing, *source, place);
    if (!made) continue;
    if (GroupObject* previous = drawing.FindGroup(made->group)) std::erase(previous->members, made->id);
    made->group = copy->number;
    copy->members.push_back(made->id);
  }
  if (copy && copy->members.empty()) {
    copy->Remove();
    return nullptr;
  }
  return copy ? zvapi::IDrawingGroupPtr(copy) : nullptr;
}

}  // namespace host
