/*
 * Holds the contents of one 2D document: its drawing objects, the views, layers and groups that
 * place them, and the index that finds the object under a point. The library changes an object's
 * edit state; Drawing::Apply checks it and commits it to the shown state, which dumps, boxes and
 * hit tests read. Drawing owns the objects through m_items and mirrors them by id, by identity, in
 * a list for each view and in a child list for each macro object, so Adopt, SetPlace, MoveInto and
 * Delete have to keep these in step. Shape changes are only noted by ShapeChanged, and ObjectAt
 * brings the pick index up to date before it looks.
 */
#include "host/drawing.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <sstream>

#include "host/annotations.h"
#include "host/host.h"
#include "host/insertions.h"
#include "host/faults.h"
#include "host/journal.h"
#include "host/shapes.h"
#include "host/storages.h"
#include "host/math2d.h"
#include "host/model3d.h"
#include "host/texts.h"

namespace host {

zvapi::ICurve2DPtr MakeCurveObject(const geo::Curve& curve, double paramOffset) {
  return zvapi::ICurve2DPtr(new CurveObject(curve, paramOffset));
}

namespace {

// An enumeration's value read as its bits, so that a value from outside the enumeration is
// checked as a number rather than assumed in range.
template <class E>
std::underlying_type_t<E> Bits(E value) {
  std::underlying_type_t<E> bits;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// A number of a dump line: plain decimals where they read back exactly, else full precision.
Raw Number(double v) {
  // JSON has no form for NaN or infinity.
  if (!std::isfinite(v)) return Raw{"null"};
  // Takes in negative zero too, which would otherwise be printed as -0.
  if (v == 0) return Raw{"0"};
  char buf[64];
  // Tries the fewest decimals first: 0.1 fails as "0" and is kept as "0.1". A value such as 1e-20
  // reads back wrongly at all thirteen tries and falls through to the form below. The limit on the
  // size keeps the text well inside the buffer.
  if (std::abs(v) < 1e15)
    for (int decimals = 0; decimals <= 12; ++decimals) {
      std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
      if (std::strtod(buf, nullptr) == v) return Raw{buf};
    }
  // Seventeen significant digits bring back any double exactly.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return Raw{buf};
}

void SetXY(JsonObject& out, const char* kx, double x, const char* ky, double y) {
  out.Set(kx, Number(x)).Set(ky, Number(y));
}

}  // namespace

Raw DumpNumber(double v) { return Number(v); }

// ---- kinds ----------------------------------------------------------------------------------

void LineObject::WriteShown(JsonObject& out) const {
  SetXY(out, "x", shown.x, "y", shown.y);
  out.Set("angle", Number(shown.angle));
}
// A line has no ends. LocalBox recognises this curve type and marks the object unbounded, which
// keeps it out of the pick grid and makes every lookup try it.
std::vector<geo::Curve> LineObject::ShownCurves() const {
  return {geo::Line{{shown.x, shown.y}, shown.angle}};
}
std::optional<geo::Curve> LineObject::EditCurve() const {
  return geo::Line{{edit.x, edit.y}, edit.angle};
}

template <zvapi::DrawingObjectTypeEnum Type, class Kind>
void TwoPointItem<Type, Kind>::WriteShown(JsonObject& out) const {
  SetXY(out, "x1", this->shown.x1, "y1", this->shown.y1);
  SetXY(out, "x2", this->shown.x2, "y2", this->shown.y2);
}
template <zvapi::DrawingObjectTypeEnum Type, class Kind>
std::vector<geo::Curve> TwoPointItem<Type, Kind>::ShownCurves() const {
  return {geo::Segment{{this->shown.x1, this->shown.y1}, {this->shown.x2, this->shown.y2}}};
}
// The member definitions of the template stand in this source file, so other files can link only
// against the kinds instantiated here. A further two-point kind needs its own line.
template class TwoPointItem<zvapi::zvDrLineSeg, zvapi::ILineSegment>;
template class TwoPointItem<zvapi::zvDrAxisLine, zvapi::IAxisLine>;

std::optional<geo::Curve> SegmentObject::EditCurve() const {
  return geo::Segment{{edit.x1, edit.y1}, {edit.x2, edit.y2}};
}
// Reads the edit state, so it follows ends that were set but not applied yet.
double SegmentObject::GetAngle() {
  return geo::DirectionAngle({edit.x1, edit.y1}, {edit.x2, edit.y2});
}

void CircleObject::WriteShown(JsonObject& out) const {
  SetXY(out, "xc", shown.xc, "yc", shown.yc);
  out.Set("radius", Number(shown.radius));
}
std::vector<geo::Curve> CircleObject::ShownCurves() const {
  // Written as a negated comparison so that a NaN radius is turned away together with zero and
  // negative ones. Such a circle has no curve, hence no box and no hit by its outline.
  if (!(shown.radius > 0)) return {};
  return {geo::Circle{{shown.xc, shown.yc}, shown.radius}};
}
std::optional<geo::Curve> CircleObject::EditCurve() const {
  if (!(edit.radius > 0)) return std::nullopt;
  return geo::Circle{{edit.xc, edit.yc}, edit.radius};
}

namespace {
geo::Arc ArcOf(const ArcGeometry& g) {
  return {{g.xc, g.yc}, g.radius, g.angle1, g.angle2, g.clockwise};
}
}  // namespace

void ArcObject::WriteShown(JsonObject& out) const {
  SetXY(out, "xc", shown.xc, "yc", shown.yc);
  out.Set("radius", Number(shown.radius))
      .Set("angle1", Number(shown.angle1))
      .Set("angle2", Number(shown.angle2));
  out.Set("clockwise", shown.clockwise);
}
std::vector<geo::Curve> ArcObject::ShownCurves() const {
  if (!(shown.radius > 0)) return {};
  return {ArcOf(shown)};
}
std::optional<geo::Curve> ArcObject::EditCurve() const {
  if (!(edit.radius > 0)) return std::nullopt;
  return ArcOf(edit);
}
// Gives the point at an angle on the edited circle and remembers the last one, so reading X and
// then Y of the same end computes it once. The memo is good only while centre, radius and angle
// are all unchanged. Comparing bits instead of values tells 0.0 from -0.0 and also lets a NaN
// match itself.
geo::Pt ArcObject::EndAt(EndPoint& memo, double angle) const {
  // The same bits give the same point (a signed zero included).
  auto same = [](double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  };
  if (!(memo.known && same(memo.xc, edit.xc) && same(memo.yc, edit.yc) &&
        same(memo.radius, edit.radius) && same(memo.angle, angle)))
    memo = {edit.xc, edit.yc, edit.radius, angle, true,
            geo::PolarPoint({edit.xc, edit.yc}, edit.radius, angle)};
  return memo.at;
}
double ArcObject::GetX1() { return EndAt(m_startAt, edit.angle1).x; }
double ArcObject::GetY1() { return EndAt(m_startAt, edit.angle1).y; }
double ArcObject::GetX2() { return EndAt(m_endAt, edit.angle2).x; }
double ArcObject::GetY2() { return EndAt(m_endAt, edit.angle2).y; }
// Only the angle follows from the point; the radius stays. With centre (0,0) and radius 5, the
// point (3,3) sets angle1 to 45 degrees, and GetX1 then answers about 3.54, not 3. The point as
// given is kept in m_start for the setters of single coordinates.
void ArcObject::SetStart(geo::Pt p) {
  m_start = p;
  NoteEdit();
  edit.angle1 = geo::DirectionAngle({edit.xc, edit.yc}, p);
}
void ArcObject::SetEnd(geo::Pt p) {
  m_end = p;
  NoteEdit();
  edit.angle2 = geo::DirectionAngle({edit.xc, edit.yc}, p);
}
// Each setter joins its coordinate to the other one as last given, not to the point on the circle.
// That way X1 followed by Y1 ends at the angle of the full point, whatever angle the half-set
// point gave in between.
void ArcObject::SetX1(double v) { SetStart({v, m_start.y}); }
void ArcObject::SetY1(double v) { SetStart({m_start.x, v}); }
void ArcObject::SetX2(double v) { SetEnd({v, m_end.y}); }
void ArcObject::SetY2(double v) { SetEnd({m_end.x, v}); }

void PointObject::WriteShown(JsonObject& out) const { SetXY(out, "x", shown.x, "y", shown.y); }

// Semi-axes are held as lengths on the sheet. In a view of scale 2 a length of 10 becomes 5 here,
// and the view's own placement doubles it back to 10. Without a drawing or a known view the length
// is passed through.
double CentreMarkerObject::InView(double sheetLength) const {
  const ViewObject* view = drawing ? drawing->FindView(place.view) : nullptr;
  return view ? sheetLength / view->placement.scale : sheetLength;
}
void CentreMarkerObject::WriteShown(JsonObject& out) const {
  SetXY(out, "xc", shown.xc, "yc", shown.yc);
  out.Set("sign", int(shown.sign));
  out.Set("xplus", Number(InView(shown.semiAxes[zvapi::zvAxisXPlus])));
  out.Set("xminus", Number(InView(shown.semiAxes[zvapi::zvAxisXMinus])));
  out.Set("yplus", Number(InView(shown.semiAxes[zvapi::zvAxisYPlus])));
  out.Set("yminus", Number(InView(shown.semiAxes[zvapi::zvAxisYMinus])));
}
std::vector<geo::Curve> CentreMarkerObject::ShownCurves() const {
  const geo::Pt c{shown.xc, shown.yc};
  double s[4];
  for (int i = 0; i < 4; ++i) s[i] = InView(shown.semiAxes[i]);
  std::vector<geo::Curve> out;
  auto stroke = [&](double dx1, double dy1, double dx2, double dy2) {
    // A stroke whose two semi-axes are both zero would be a segment without length, so it is left
    // out.
    if (dx1 == dx2 && dy1 == dy2) return;
    out.push_back(geo::Segment{{c.x + dx1, c.y + dy1}, {c.x + dx2, c.y + dy2}});
  };
  // This sign is a small cross of equal arms, a quarter of the longest semi-axis each: semi-axes
  // 8, 4, 4 and 4 give strokes from -2 to 2.
  if (shown.sign == zvapi::zvCMPlusPoint) {
    const double d = std::max({s[0], s[1], s[2], s[3]}) * 0.25;
    stroke(-d, 0, d, 0);
    stroke(0, -d, 0, d);
    return out;
  }
  stroke(-s[zvapi::zvAxisXMinus], 0, s[zvapi::zvAxisXPlus], 0);
  // Signs other than the two-axis one show the horizontal stroke alone.
  if (shown.sign == zvapi::zvCMTwoAxis)
    stroke(0, -s[zvapi::zvAxisYMinus], 0, s[zvapi::zvAxisYPlus]);
  return out;
}
// An axis from outside the enumeration reads as 0 instead of indexing past the four semi-axes.
double CentreMarkerObject::GetSemiAxisLength(zvapi::zvSemiAxisTypeEnum axis) {
  const auto i = Bits(axis);
  return i >= 0 && i < 4 ? edit.semiAxes[i] : 0.0;
}
void CentreMarkerObject::SetSignType(zvapi::zvCentreMarkerEnum type) {
  const auto value = Bits(type);
  // A value out of range leaves the sign as it was, without telling the caller.
  if (value < zvapi::zvCMUnknown || value > zvapi::zvCMTwoAxis) return;
  edit.sign = zvapi::zvCentreMarkerEnum(value);
}

void CentreMarkerObject::SetSemiAxisLength(zvapi::zvSemiAxisTypeEnum axis, double length) {
  const auto i = Bits(axis);
  if (i < 0 || i >= 4) return;
  edit.semiAxes[i] = length;
  // Keeps the order of the accepted calls, repeats included; a refused axis has already returned.
  axisOrder.push_back(axis);
}

void PolylineObject::WriteShown(JsonObject& out) const {
  std::string points = "[";
  for (const geo::Pt& p : shown.points) {
    // The text holds just the opening bracket until the first point is in, so the length tells
    // whether a comma is due. Points (0,0) and (2,1) give [0,0,2,1].
    if (points.size() > 1) points += ',';
    points += Number(p.x).json + ',' + Number(p.y).json;
  }
  out.Set("points", Raw{points + "]"}).Set("closed", shown.closed);
}
std::vector<geo::Curve> PolylineObject::ShownCurves() const {
  // One point makes no chain, so such a polyline shows nothing and has no box.
  if (shown.points.size() < 2) return {};
  return {geo::PolygonChain(shown.points, shown.closed)};
}
std::optional<geo::Curve> PolylineObject::EditCurve() const {
  if (edit.points.size() < 2) return std::nullopt;
  return geo::PolygonChain(edit.points, edit.closed);
}
// An index out of range reads as 0; the sign is tested before the conversion to size_t, which
// would turn -1 into a huge number.
double PolylineObject::GetPointX(int index) {
  return index >= 0 && size_t(index) < edit.points.size() ? edit.points[size_t(index)].x : 0.0;
}
double PolylineObject::GetPointY(int index) {
  return index >= 0 && size_t(index) < edit.points.size() ? edit.points[size_t(index)].y : 0.0;
}

namespace {
// A well-formed elliptic arc: positive semi-axes, T2 above T1 by at most a full turn.
std::optional<geo::Curve> EllipseArcOf(const EllipseArcGeometry& g) {
  // The negated comparisons also refuse NaN. T2 needs no finiteness test of its own, since a
  // finite T1 and a difference of at most 360 already bound it. T1 = 10 with T2 = 370 passes as a
  // whole ellipse and goes out with both ends at 10; T2 = 400 is refused.
  if (!(g.a > 0 && g.b > 0) || !(g.t2 > g.t1) || g.t2 - g.t1 > 360 || !std::isfinite(g.t1) ||
      !std::isfinite(g.xc) || !std::isfinite(g.yc) || !std::isfinite(g.angle))
    return std::nullopt;
  // The geometry's whole ellipse has equal ends.
  return geo::EllipseArc{{g.xc, g.yc}, g.a, g.b, g.angle, g.t1, g.t2 - g.t1 == 360 ? g.t1 : g.t2,
                         false};
}
}  // namespace

void EllipseArcObject::WriteShown(JsonObject& out) const {
  SetXY(out, "xc", shown.xc, "yc", shown.yc);
  out.Set("a", Number(shown.a)).Set("b", Number(shown.b)).Set("angle", Number(shown.angle));
  out.Set("t1", Number(shown.t1)).Set("t2", Number(shown.t2));
}
std::vector<geo::Curve> EllipseArcObject::ShownCurves() const {
  std::optional<geo::Curve> curve = EllipseArcOf(shown);
  if (!curve) return {};
  return {*curve};
}
std::optional<geo::Curve> EllipseArcObject::EditCurve() const { return EllipseArcOf(edit); }

void TransformGeometry(PolylineGeometry& g, const geo::Similarity& s) {
  for (geo::Pt& p : g.points) p = geo::Apply(s, p);
}
void TransformGeometry(EllipseArcGeometry& g, const geo::Similarity& s) {
  const geo::Pt c = geo::Apply(s, geo::Pt{g.xc, g.yc});
  g.xc = c.x;
  g.yc = c.y;
  // A similarity scales evenly in all directions, so the semi-axes grow alike and the eccentric
  // angles need no change for the scale.
  g.a *= s.scale;
  g.b *= s.scale;
  // The mirror reverses x before the turn is added: an axis at 30 degrees, mirrored and turned by
  // 20, ends at 170.
  g.angle = geo::NormalizeAngle((s.mirror ? 180.0 - g.angle : g.angle) + s.angle);
  // A mirror turns the eccentric angle round: t becomes -t, so T1..T2 becomes -T2..-T1.
  if (s.mirror) g = {g.xc, g.yc, g.a, g.b, g.angle, -g.t2, -g.t1};
}

MacroObject::MacroObject() : parameters(new UserParameters) {}

void MacroObject::WriteShown(JsonObject& out) const {
  SetXY(out, "x", shown.x, "y", shown.y);
  out.Set("angle", Number(shown.angle)).Set("mirror", shown.mirror).Set("name", shown.name);
  out.Set("objectType", parameters->objectType);
  out.Set("identity", parameters->identity);
  out.Set("path", parameters->path);
  std::string hex;
  static const char digits[] = "0123456789abcdef";
  // Two digits a byte, high half first: the byte 63 is written as 3f.
  for (uint8_t b : parameters->record) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  out.Set("record", hex);
  // Asks whether a flag was set at all, not whether it is true: a flag set to false still makes
  // the pair appear, and a partner never set is written as false.
  if (libraryFlags[0] || libraryFlags[1]) {
    auto flag = [](const std::optional<bool>& f) { return f && *f ? "true" : "false"; };
    out.Set("libraryFlags",
            Raw{std::string("[") + flag(libraryFlags[0]) + "," + flag(libraryFlags[1]) + "]"});
  }
}

// A macro object without a drawing, or a deleted one, has no property store to write to and
// answers false.
bool MacroObject::SetPropertyValue(const zvapi::IPropertyPtr& property,
                                   const zvapi::PropertyValue& value, bool) {
  return drawing && !deleted && drawing->properties->SetValue(id, property, value);
}

bool MacroObject::GetPlacement(double& x, double& y, double& angle, bool& mirror) {
  x = edit.x;
  y = edit.y;
  angle = edit.angle;
  mirror = edit.mirror;
  return true;
}

// Changes the edit state only; a dump shows the old placement until Drawing::Apply commits the new
// one.
bool MacroObject::SetPlacement(double x, double y, double angle, bool mirror) {
  edit.x = x;
  edit.y = y;
  edit.angle = angle;
  edit.mirror = mirror;
  return true;
}

// Makes the given objects the whole contents of this macro object. Objects already inside and
// given again stay, other contents are deleted, and the rest are moved in. Null entries and
// objects of another drawing are passed over, and an empty list empties the macro object.
bool MacroObject::ReplaceContents(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  if (!drawing || deleted) return false;
  // What comes in, groups taken apart; the macro object itself and what holds it stay out.
  std::vector<DrawingItem*> incoming;
  auto take = [&](DrawingItem* item) {
    if (!item || item == this) return;
    // Climbs from this macro object through its owners and turns away an item found on the way. If
    // this one sits in macro object 3, taking in 3 would make each hold the other, and walks up
    // the chain would not end by themselves.
    for (int owner = place.macro; owner;) {
      if (owner == item->id) return;
      DrawingItem* up = drawing->Find(owner);
      owner = up ? up->place.macro : 0;
    }
    // An object given twice, or given both alone and through its group, is moved and counted once.
    if (std::find(incoming.begin(), incoming.end(), item) == incoming.end())
      incoming.push_back(item);
  };
  for (const auto& object : objects) {
    if (!object) continue;
    const zvapi::IDrawingGroupPtr asGroup = zvapi::QueryPtr<zvapi::IDrawingGroup>(object);
    // A group that is not this host's class, like an object that is no group, goes on to the
    // lookup by identity.
    if (auto* group = dynamic_cast<GroupObject*>(asGroup.get()))
      for (int member : group->members) take(drawing->Find(member));
    else
      take(drawing->FindByIdentity(object.get()));
  }
  // Chosen first and deleted afterwards, because Delete takes entries out of the child list.
  std::vector<DrawingItem*> old;
  for (DrawingItem* item : drawing->Children(id))
    if (std::find(incoming.begin(), incoming.end(), item) == incoming.end()) old.push_back(item);
  for (DrawingItem* item : old) drawing->Delete(*item);
  for (DrawingItem* item : incoming) drawing->MoveInto(*item, id);
  drawing->journal.Add(JournalEntry("macro-replace")
                           .Set("doc", drawing->reference)
                           .Set("object", id)
                           .Set("objects", int(incoming.size())));
  return true;
}

// Compares the point with the children's curves as they are held, so x, y and the aperture are in
// the macro object's own coordinates. No placement is applied.
zvapi::IDrawingObjectPtr MacroObject::HitTest(double x, double y, double aperture) {
  if (!drawing || deleted) return nullptr;
  const std::vector<DrawingItem*> items = drawing->Children(id);
  // The child list ascends by id, so going backwards finds the object made last, the one on top.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    DrawingItem& item = **it;
    for (const geo::Curve& curve : item.ShownCurves())
      if (geo::Distance(curve, {x, y}) <= aperture)
        return zvapi::QueryPtr<zvapi::IDrawingObject>(item.ItemIdentity());
  }
  return nullptr;
}

// Pastes the family name into the getter, the result type and the helper: Radial yields
// GetRadialDimensions, which calls RadialDimensionsAt.
#define ZV_HOST_DIMENSIONS_DEFINITION(Class, Family, drawingPtr, placeExpr) \
  zvapi::I##Family##DimensionsPtr Class::Get##Family##Dimensions() {          \
    return Family##DimensionsAt(drawingPtr, placeExpr);                      \
  }

// The collections of a container; a container whose drawing is gone has none.
#define ZV_HOST_CONTAINER_DEFINITIONS(Class, drawingPtr, placeExpr)                              \
  zvapi::ILinesPtr Class::GetLines() {                                                           \
    return MakeCollection<zvapi::ILines, zvapi::ILine, LineObject>(drawingPtr, placeExpr);       \
  }                                                                                              \
  zvapi::ILineSegmentsPtr Class::GetLineSegments() {                                             \
    return MakeCollection<zvapi::ILineSegments, zvapi::ILineSegment, SegmentObject>(drawingPtr,  \
                                                                                    placeExpr);  \
  }                                                                                              \
  zvapi::ICirclesPtr Class::GetCircles() {                                                       \
    return MakeCollection<zvapi::ICircles, zvapi::ICircle, CircleObject>(drawingPtr, placeExpr); \
  }                                                                                              \
  zvapi::IArcsPtr Class::GetArcs() {                                                             \
    return MakeCollection<zvapi::IArcs, zvapi::IArc, ArcObject>(drawingPtr, placeExpr);          \
  }                                                                                              \
  zvapi::IPointsPtr Class::GetPoints() {                                                         \
    return MakeCollection<zvapi::IPoints, zvapi::IPoint, PointObject>(drawingPtr, placeExpr);    \
  }                                                                                              \
  zvapi::IMacroObjectsPtr Class::GetMacroObjects() {                                             \
    return MakeCollection<zvapi::IMacroObjects, zvapi::IMacroObject, MacroObject>(drawingPtr,    \
                                                                                  placeExpr);    \
  }                                                                                              \
  zvapi::IEllipsesPtr Class::GetEllipses() { return EllipsesAt(drawingPtr, placeExpr); }         \
  zvapi::IRectanglesPtr Class::GetRectangles() { return RectanglesAt(drawingPtr, placeExpr); }   \
  zvapi::IRegularPolygonsPtr Class::GetRegularPolygons() {                                       \
    return RegularPolygonsAt(drawingPtr, placeExpr);                                             \
  }                                                                                              \
  zvapi::INurbsesPtr Class::GetNurbses() { return NurbsesAt(drawingPtr, placeExpr); }            \
  zvapi::IDrawingContoursPtr Class::GetDrawingContours() {                                       \
    return ContoursAt(drawingPtr, placeExpr);                                                    \
  }                                                                                              \
  zvapi::IEquidistantsPtr Class::GetEquidistants() {                                             \
    return EquidistantsAt(drawingPtr, placeExpr);                                                \
  }                                                                                              \
  zvapi::IHatchesPtr Class::GetHatches() { return HatchesAt(drawingPtr, placeExpr); }            \
  zvapi::IColouringsPtr Class::GetColourings() { return ColouringsAt(drawingPtr, placeExpr); }   \
  std::vector<zvapi::IZelvraAPIObjectPtr> Class::GetObjects(const std::vector<int>& types) {     \
    if (!(drawingPtr)) return {};                                                                \
    return (drawingPtr)->ObjectsAt(placeExpr, types);                                            \
  }                                                                                              \
  zvapi::IPolylinesPtr Class::GetPolylines() {                                                   \
    return MakeCollection<zvapi::IPolylines, zvapi::IPolyline, PolylineObject>(drawingPtr,       \
                                                                               placeExpr);       \
  }                                                                                              \
  zvapi::IEllipseArcsPtr Class::GetEllipseArcs() {                                               \
    return MakeCollection<zvapi::IEllipseArcs, zvapi::IEllipseArc, EllipseArcObject>(drawingPtr, \
                                                                                     placeExpr); \
  }                                                                                              \
  zvapi::IDrawingTextsPtr Class::GetDrawingTexts() {                                             \
    if (!(drawingPtr)) return nullptr;                                                           \
    return zvapi::IDrawingTextsPtr(new DrawingTextsObject(*(drawingPtr), placeExpr));            \
  }                                                                                              \
  zvapi::IInsertionObjectsPtr Class::GetInsertionObjects() {                                     \
    return InsertionObjectsAt(drawingPtr, placeExpr);                                            \
  }                                                                                              \
  zvapi::IAxisLinesPtr Class::GetAxisLines() {                                                   \
    return MakeCollection<zvapi::IAxisLines, zvapi::IAxisLine, AxisLineObject>(drawingPtr,       \
                                                                               placeExpr);       \
  }                                                                                              \
  zvapi::ICentreMarkersPtr Class::GetCentreMarkers() {                                           \
    return MakeCollection<zvapi::ICentreMarkers, zvapi::ICentreMarker, CentreMarkerObject>(      \
        drawingPtr, placeExpr);                                                                  \
  }                                                                                              \
  zvapi::ILineDimensionsPtr Class::GetLineDimensions() {                                         \
    return LineDimensionsAt(drawingPtr, placeExpr);                                              \
  }                                                                                              \
  zvapi::IDrawingTablesPtr Class::GetDrawingTables() { return DrawingTablesAt(drawingPtr, placeExpr); } \
  ZV_HOST_DIMENSIONS_DEFINITION(Class, Radial, drawingPtr, placeExpr)                             \
  ZV_HOST_DIMENSIONS_DEFINITION(Class, Diametral, drawingPtr, placeExpr)                          \
  ZV_HOST_DIMENSIONS_DEFINITION(Class, Angle, drawingPtr, placeExpr)                              \
  ZV_HOST_DIMENSIONS_DEFINITION(Class, BreakLine, drawingPtr, placeExpr)                          \
  ZV_HOST_DIMENSIONS_DEFINITION(Class, Height, drawingPtr, placeExpr)                             \
  ZV_HOST_DIMENSIONS_DEFINITION(Class, Arc, drawingPtr, placeExpr)                                \
  ZV_HOST_DIMENSIONS_DEFINITION(Class, BreakRadial, drawingPtr, placeExpr)

// The same getters serve two containers. A macro object looks in its own view under its id, a view
// among its objects outside macro objects, which is macro 0. MacroObject holds its drawing as a
// pointer and ViewObject as a reference, hence the address taken in the second. The brackets round
// Place keep its comma from splitting the macro's arguments.
ZV_HOST_CONTAINER_DEFINITIONS(MacroObject, drawing, (Place{place.view, id}))
ZV_HOST_CONTAINER_DEFINITIONS(ViewObject, &drawing, (Place{number, 0}))

// ---- views and layers -----------------------------------------------------------------------

bool LayerObject::MakeCurrent() {
  // Affects objects made from now on: Adopt reads currentLayer, while existing objects keep the
  // layer they have.
  m_view.currentLayer = number;
  return true;
}

int LayersObject::GetCount() { return int(m_view.layers.size()); }

// An unknown number gives a null pointer; unlike ViewObject::AddLayer, asking does not make the
// layer. Each call is counted, found or not.
zvapi::ILayerPtr LayersObject::GetLayer(int number) {
  ++m_view.drawing.layerLookups;
  return zvapi::ILayerPtr(m_view.FindLayer(number));
}

// Names need not be unique, and the first match in the list wins.
zvapi::ILayerPtr LayersObject::GetLayerByName(const std::wstring& name) {
  for (auto& layer : m_view.layers)
    if (layer->name == name) return zvapi::ILayerPtr(layer.get());
  return nullptr;
}

zvapi::ILayerPtr LayersObject::Add() {
  if (m_view.drawing.faults && m_view.drawing.faults->Fails("AddLayer")) return nullptr;
  // One above the highest number in use; gaps are not filled, so layers 0 and 4 are followed by 5.
  int next = 0;
  for (auto& layer : m_view.layers) next = std::max(next, layer->number + 1);
  return zvapi::ILayerPtr(&m_view.AddLayer(next));
}

ViewObject::ViewObject(Drawing& drawing, int number)
    : drawing(drawing), number(number), m_layersObject(new LayersObject(*this)) {
  // Layer 0 exists from the start, so a new view is never without a layer.
  AddLayer(0);
}

LayerObject* ViewObject::FindLayer(int n) {
  for (auto& layer : layers)
    if (layer->number == n) return layer.get();
  return nullptr;
}

// Answers the existing layer or makes it, so callers such as Drawing::Apply may ask again and
// again without doubling a number.
LayerObject& ViewObject::AddLayer(int n) {
  if (LayerObject* existing = FindLayer(n)) return *existing;
  layers.emplace_back(new LayerObject(*this, n));
  return *layers.back();
}

void ViewObject::SetCurrentLayer(int n) {
  // The layer is made first so that currentLayer names one that exists.
  AddLayer(n);
  currentLayer = n;
}

void ViewObject::SetScale(double s) {
  // Zero, negative and NaN scales are ignored, because InView and the hit tests divide by the
  // scale. An unchanged scale returns before any box is dropped.
  if (!(s > 0) || s == placement.scale) return;
  // Cached boxes are in the view's own coordinates, which a new scale leaves alone, so only the
  // centre markers below lose theirs.
  placement.scale = s;
  // A centre marker keeps its size on the sheet, so in the view its strokes change.
  for (DrawingItem* item : drawing.Items())
    if (item->place.view == number && item->Kind() == zvapi::zvDrCentreMarker) item->ForgetBox();
}

bool ViewObject::IsCurrent() { return &drawing.CurrentView() == this; }

bool ViewObject::Update() {
  drawing.journal.Add(JournalEntry("view-update")
                          .Set("doc", drawing.reference)
                          .Set("view", number)
                          .Set("current", IsCurrent())
                          .Set("breaks", breaksVisible));
  return true;
}

zvapi::IDrawingObjectPtr ViewObject::FindObject(double x, double y, double aperture,
                                                zvapi::IZelvraAPIObjectPtr&) {
  // ObjectAt wants sheet coordinates and a sheet distance, so both are converted: at scale 2 an
  // aperture of 1 in the view is 2 on the sheet. Passing the number limits the search to this
  // view.
  DrawingItem* item =
      drawing.ObjectAt(geo::Apply(placement, {x, y}), aperture * placement.scale, number);
  return item ? zvapi::IDrawingObjectPtr(drawing.ApiObject(*item).get()) : nullptr;
}

bool ViewObject::MakeCurrent() {
  drawing.SetCurrentView(number);
  return true;
}

// Undoes the view's placement. With the view at (10,10), scale 2 and no turn, the sheet point
// (14,12) becomes (2,1).
void ViewObject::SheetToView(double& x, double& y) {
  const geo::Pt p = geo::Invert(placement, {x, y});
  x = p.x;
  y = p.y;
}

void ViewObject::ViewToSheet(double& x, double& y) {
  const geo::Pt p = geo::Apply(placement, {x, y});
  x = p.x;
  y = p.y;
}

int ViewsObject::GetCount() { return int(m_drawing.Views().size()); }

zvapi::IViewPtr ViewsObject::GetView(int index) {
  const auto& views = m_drawing.Views();
  // The index is a position in the list, not a view number; GetViewByNumber takes the latter.
  if (index < 0 || size_t(index) >= views.size()) return nullptr;
  return zvapi::IViewPtr(views[size_t(index)].get());
}

zvapi::IViewPtr ViewsObject::GetViewByNumber(int number) {
  return zvapi::IViewPtr(m_drawing.FindView(number));
}

zvapi::IViewPtr ViewsObject::GetViewByName(const std::wstring& name) {
  for (auto& view : m_drawing.Views())
    if (view->name == name) return zvapi::IViewPtr(view.get());
  return nullptr;
}

zvapi::IViewPtr ViewsObject::GetActiveView() {
  // Null comes only from a planned fault, since CurrentView always falls back on a view.
  if (m_drawing.faults && m_drawing.faults->Fails("GetActiveView")) return nullptr;
  return zvapi::IViewPtr(&m_drawing.CurrentView());
}

zvapi::IViewPtr ViewsObject::Add() { return zvapi::IViewPtr(&m_drawing.AddView()); }

zvapi::IViewPtr ViewsObject::Add(zvapi::LtViewType type) {
  // Other view types are refused with null and no view is made.
  if (type != zvapi::vt_Normal) return nullptr;
  return Add();
}

zvapi::IViewsPtr ViewsAndLayersManager::GetViews() {
  return zvapi::IViewsPtr(m_drawing.views.get());
}

// ---- groups ---------------------------------------------------------------------------------

bool GroupObject::OpenForDrawing() {
  if (removed) return false;
  // From here on, objects made outside macro objects join this group through Adopt.
  drawing.SetOpenGroup(number);
  return true;
}

bool GroupObject::CloseForDrawing() {
  // Closing a group that is not the open one must not close the one that is.
  if (drawing.OpenGroup() == this) drawing.SetOpenGroup(0);
  return !removed;
}

bool GroupObject::AddObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  if (removed) return false;
  for (const auto& object : objects) {
    DrawingItem* item = drawing.FindByIdentity(object.get());
    if (!item) continue;
    // An object is a member of one group at most, so it leaves the previous one first. If that is
    // this very group, its id is taken out and put back at the end.
    if (GroupObject* previous = drawing.FindGroup(item->group))
      std::erase(previous->members, item->id);
    item->group = number;
    if (std::find(members.begin(), members.end(), item->id) == members.end())
      members.push_back(item->id);
    // Keeps the ids handed in by this call apart from those drawn while the group was open, which
    // Adopt puts into members only. Release treats the two differently.
    if (std::find(added.begin(), added.end(), item->id) == added.end())
      added.push_back(item->id);
  }
  return true;
}

// When the library lets go of a temporary group, the objects it had added leave the group and so
// stop counting as temporary, which makes them pickable again. Objects drawn into the group while
// it was open stay in it.
long GroupObject::Release() {
  // The last release may destroy the object, so the count is tested before any member is read
  // below.
  const long refs = Object::Release();
  // The drawing's own reference is the last one left.
  if (refs == 1 && temporary && !removed && !added.empty()) {
    // The list is emptied before the walk, so a later release finds nothing left to do. An object
    // that has since gone to another group is left there.
    for (int id : std::exchange(added, {}))
      if (DrawingItem* item = drawing.Find(id); item && item->group == number) {
        item->group = 0;
        std::erase(members, id);
      }
  }
  return refs;
}

std::vector<zvapi::IZelvraAPIObjectPtr> GroupObject::GetObjects(const std::vector<int>& types) {
  std::vector<zvapi::IZelvraAPIObjectPtr> out;
  // Stored ids come first, then current members. Delete prunes members but not stored, so an id
  // may have no object any more and is then skipped.
  for (const std::vector<int>* ids : {&stored, &members})
    for (int id : *ids)
      if (DrawingItem* item = drawing.Find(id))
        if (TypeWanted(item->Kind(), types)) out.push_back(drawing.ApiObject(*item));
  return out;
}

// Turns the members into lasting contents: they lose their group number, and with it the mark of a
// temporary group, but GetObjects still lists them through stored. A second call adds to what is
// stored already.
bool GroupObject::Store() {
  if (removed) return false;
  for (int id : members)
    if (DrawingItem* item = drawing.Find(id)) item->group = 0;
  stored.insert(stored.end(), members.begin(), members.end());
  members.clear();
  drawing.journal.Add(
      JournalEntry("group-store").Set("doc", drawing.reference).Set("group", number));
  return true;
}

bool GroupObject::ReleaseObjects(bool deleteObjects) {
  if (removed) return false;
  // Stored objects are only forgotten here; deleteObjects concerns the current members.
  stored.clear();
  // The ids are taken out of the member list before the walk, so nothing done to the objects can
  // change the list under the loop.
  const std::vector<int> held = std::exchange(members, {});
  for (int id : held)
    if (DrawingItem* item = drawing.Find(id)) {
      item->group = 0;
      if (deleteObjects) drawing.Delete(*item);
    }
  return true;
}

bool GroupObject::Remove() {
  if (removed) return false;
  stored.clear();
  // Delete erases each id from its group's members, and these objects still carry this group's
  // number. Walking a list of its own keeps the loop sound.
  const std::vector<int> held = std::exchange(members, {});
  for (int id : held)
    if (DrawingItem* item = drawing.Find(id)) drawing.Delete(*item);
  drawing.journal.Add(JournalEntry("group-remove")
                          .Set("doc", drawing.reference)
                          .Set("group", number)
                          .Set("objects", int(held.size())));
  // Done while the drawing can still find the group, so that no removed group is left open for
  // drawing.
  CloseForDrawing();
  removed = true;
  // The drawing's reference may be the last one. This one keeps the group alive until the method
  // returns, and removed is already set, so Release does not start freeing objects.
  zvapi::SmartPtr<GroupObject> keep(this);
  drawing.RemoveGroup(*this);
  return true;
}

zvapi::IDrawingGroupPtr GroupsObject::NewGroup(bool temporary, const std::wstring& name) {
  // Lets a planned fault refuse the group; with no current host nothing can refuse it.
  if (Host* host = Host::Current(); host && host->faults.Fails("NewGroup")) return nullptr;
  return zvapi::IDrawingGroupPtr(&m_drawing.NewGroup(temporary, name));
}

// ---- the drawing ----------------------------------------------------------------------------

Drawing::Drawing(Journal& journal, int reference)
    : viewsAndLayers(new ViewsAndLayersManager(*this)),
      views(new ViewsObject(*this)),
      groups(new GroupsObject(*this)),
      storages(new StoragesManager(*this)),
      properties(new PropertyDefinitions(true)),
      journal(journal),
      reference(reference) {
  // View 0 is made first and stands at the front of the list, where CurrentView falls back on it.
  m_views.emplace_back(new ViewObject(*this, 0));
  m_views.back()->name = L"System view";
}

Drawing::~Drawing() {
  // Objects the library still holds must not reach back into a drawing that is gone.
  for (auto& [id, e] : m_items) {
    e.item->drawing = nullptr;
    if (e.item->storages) e.item->storages->Detach();
  }
  for (auto& group : m_groups) group->removed = true;
}

// Takes ownership of a new object through its identity and enters it in every lookup. The id and
// the drawing have to be set before SetPlace, which orders its lists by id. Ids only grow, so a
// higher id means an object made later, which ObjectAt relies on to find the topmost.
void Drawing::Adopt(DrawingItem& item, zvapi::IAPIObject* identity, Place place) {
  item.id = m_nextId++;
  item.drawing = this;
  SetPlace(item, place);
  // A new object starts on its view's current layer, in the edited and the shown state alike.
  if (ViewObject* view = FindView(place.view)) item.layer = item.shownLayer = view->currentLayer;
  m_items.emplace(item.id, Entry{zvapi::IAPIObjectPtr(identity), &item});
  m_byId[item.id] = &item;
  m_byIdentity[identity] = &item;
  NoteEdit(item);
  ShapeChanged(item);
  // What is made inside a macro object belongs to the macro object, not to the open group.
  if (GroupObject* open = place.macro ? nullptr : OpenGroup()) {
    item.group = open->number;
    open->members.push_back(item.id);
  }
}

// Moves an object between the two kinds of list: the child list of a macro object, sorted by id
// with the kinds alongside, or the list of a view, where objects are appended. The old place is
// read first to take the object out, so callers must not overwrite item.place beforehand.
void Drawing::SetPlace(DrawingItem& item, Place place) {
  if (item.place.macro) RemoveChild(item.place.macro, item.id);
  Unlist(item);
  item.place = place;
  if (place.macro) {
    // Ids grow in the order made, so a new object goes at the end.
    ChildList& list = m_children[place.macro];
    std::vector<DrawingItem*>& children = list.items;
    auto at = children.end();
    if (!children.empty() && children.back()->id > item.id)
      at = std::lower_bound(children.begin(), children.end(), item.id,
                            [](const DrawingItem* c, int id) { return c->id < id; });
    if (at == children.end() || (*at)->id != item.id) {
      // The kinds are kept in step with the children, position for position. They are inserted
      // first, because inserting the child makes the iterator that gives the position invalid.
      list.kinds.insert(list.kinds.begin() + (at - children.begin()), item.Kind());
      children.insert(at, &item);
    }
  } else {
    ViewList& list = m_topLevel[place.view];
    item.listSlot = list.items.size();
    list.items.push_back(&item);
    // The list counts as sorted as long as each appended id is above all earlier ones. After 3 and
    // 7, an object 5 moved out of a macro object clears the flag, and Listed sorts later.
    list.sorted = list.sorted && item.id > list.lastId;
    list.lastId = std::max(list.lastId, item.id);
  }
  ++m_generation;
}

// Leaves a hole in the view's list instead of closing the gap, which would shift every later slot.
// Listed squeezes the holes out when the list is next read. A slot of -1 means the object is in no
// view's list.
void Drawing::Unlist(DrawingItem& item) {
  if (item.listSlot == size_t(-1)) return;
  auto it = m_topLevel.find(item.place.view);
  if (it != m_topLevel.end() && item.listSlot < it->second.items.size() &&
      it->second.items[item.listSlot] == &item) {
    it->second.items[item.listSlot] = nullptr;
    ++it->second.holes;
  }
  item.listSlot = size_t(-1);
}

namespace {
constexpr size_t kListAhead = 8;
}  // namespace

// Gives the objects of a view that lie outside macro objects, in the order made, tidying the list
// first if needed. The pointer is to the live list, so the drawing must not be changed while a
// caller walks it.
const std::vector<DrawingItem*>* Drawing::Listed(int view) const {
  auto it = m_topLevel.find(view);
  if (it == m_topLevel.end()) return nullptr;
  ViewList& list = it->second;
  if (list.holes || !list.sorted) {
    // Holes go first, because the sort below reads the id through each pointer.
    std::erase(list.items, nullptr);
    if (!list.sorted)
      std::sort(list.items.begin(), list.items.end(),
                [](const DrawingItem* a, const DrawingItem* b) { return a->id < b->id; });
    // Erasing and sorting move the entries, and Unlist finds an object by its slot.
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->listSlot = i;
    list.holes = 0;
    list.sorted = true;
  }
  return &list.items;
}

// The binary search depends on SetPlace keeping the children sorted by id. An id that is not there
// changes nothing.
void Drawing::RemoveChild(int macro, int id) {
  auto it = m_children.find(macro);
  if (it == m_children.end()) return;
  std::vector<DrawingItem*>& children = it->second.items;
  auto at = std::lower_bound(children.begin(), children.end(), id,
                             [](const DrawingItem* c, int id) { return c->id < id; });
  if (at != children.end() && (*at)->id == id) {
    // The kind goes first, while the iterator still gives the position the two lists share.
    it->second.kinds.erase(it->second.kinds.begin() + (at - children.begin()));
    children.erase(at);
  }
}

// Answers the live list, or one shared empty list, so no copy is made. Whoever changes the
// contents while walking them needs Children, which copies.
const std::vector<DrawingItem*>& Drawing::ChildrenOf(int macro) const {
  static const std::vector<DrawingItem*> none;
  auto it = m_children.find(macro);
  return it == m_children.end() ? none : it->second.items;
}

std::vector<DrawingItem*> Drawing::Items() const {
  std::vector<DrawingItem*> out;
  out.reserve(m_items.size());
  for (const auto& [id, e] : m_items) out.push_back(e.item);
  return out;
}

std::vector<DrawingItem*> Drawing::Children(int macro) const { return ChildrenOf(macro); }

// Lists segments and arcs with changes not applied, by ascending id, and on the way drops from
// m_edited whatever has nothing pending any more.
std::vector<DrawingItem*> Drawing::PendingEnds() {
  std::vector<DrawingItem*> out;
  for (size_t i = 0; i < m_edited.size();) {
    DrawingItem* item = m_edited[i];
    if (!item->HasPending()) {
      // Unedit moves the last entry into this slot, so the index stays put to look at that one
      // next.
      Unedit(*item);
      continue;
    }
    if (item->Kind() == zvapi::zvDrLineSeg || item->Kind() == zvapi::zvDrArc) out.push_back(item);
    ++i;
  }
  // Removal by swapping shuffles m_edited, so the order has to be made afresh.
  std::sort(out.begin(), out.end(),
            [](const DrawingItem* a, const DrawingItem* b) { return a->id < b->id; });
  return out;
}

// Takes the object out in constant time by moving the last entry into its slot. An object that is
// not listed fails the first test, since its slot is -1 or holds another object.
void Drawing::Unedit(DrawingItem& item) {
  const size_t slot = item.editedSlot;
  if (slot >= m_edited.size() || m_edited[slot] != &item) return;
  m_edited[slot] = m_edited.back();
  // The moved entry learns its new slot. When the object is itself the last one, this writes its
  // own slot, which is why the reset to -1 comes at the very end.
  m_edited[slot]->editedSlot = slot;
  m_edited.pop_back();
  item.editedSlot = size_t(-1);
}

DrawingItem* Drawing::Find(int id) const {
  auto it = m_byId.find(id);
  return it == m_byId.end() ? nullptr : it->second;
}

DrawingItem* Drawing::FindByIdentity(zvapi::IAPIObject* object) const {
  if (!object) return nullptr;
  // A drawing object answers its host side; one of another drawing, or deleted, is none of ours.
  if (auto* item = static_cast<DrawingItem*>(object->QueryInterface(kDrawingItemIID)))
    return item->drawing == this && !item->deleted ? item : nullptr;
  // One object can be reached through several interface pointers; asking for IAPIObject gives the
  // one address used as the key.
  auto it = m_byIdentity.find(object->QueryInterface(zvapi::IAPIObject::IID));
  return it == m_byIdentity.end() ? nullptr : it->second;
}

int Drawing::IdOf(zvapi::IAPIObject* object) const {
  DrawingItem* item = FindByIdentity(object);
  return item ? item->id : 0;
}

zvapi::IZelvraAPIObjectPtr Drawing::ApiObject(DrawingItem& item) const {
  return zvapi::IZelvraAPIObjectPtr(item.ApiInterface());
}

// Lists the objects of one container, filtered by kind, in the order made. For a view this means
// only what lies outside macro objects; contents of a macro object are found by asking with its
// id.
std::vector<zvapi::IZelvraAPIObjectPtr> Drawing::ObjectsAt(Place place,
                                                           const std::vector<int>& types) const {
  std::vector<zvapi::IZelvraAPIObjectPtr> out;
  // The kinds held beside the children let unwanted ones be passed over without touching the
  // objects.
  if (place.macro) {
    const auto it = m_children.find(place.macro);
    if (it == m_children.end()) return out;
    const ChildList& children = it->second;
    for (size_t i = 0; i < children.items.size(); ++i)
      if (TypeWanted(children.kinds[i], types) && children.items[i]->place.view == place.view)
        out.push_back(ApiObject(*children.items[i]));
    return out;
  }
  const std::vector<DrawingItem*>* listed = Listed(place.view);
  if (!listed) return out;
  out.reserve(listed->size());
  // Settled once, so that an unfiltered listing need not ask each object for its kind.
  const bool all = AllTypes(types);
  for (size_t i = 0; i < listed->size(); ++i) {
    // The objects lie apart in memory: the next ones are fetched while this one is listed.
    if (i + kListAhead < listed->size()) __builtin_prefetch((*listed)[i + kListAhead]);
    DrawingItem* item = (*listed)[i];
    if (all || TypeWanted(item->Kind(), types)) out.push_back(ApiObject(*item));
  }
  return out;
}

// Takes an object out of every lookup, out of its group and its place, and then deletes what it
// holds. A second call, or an object that is not in this drawing, answers false. The journal names
// a macro object before its contents.
bool Drawing::Delete(DrawingItem& item) {
  auto it = m_items.find(item.id);
  if (it == m_items.end() || it->second.item != &item) return false;
  // The entry in m_items may hold the last reference. This copy keeps the object alive until the
  // end of the method, which goes on using it.
  const zvapi::IAPIObjectPtr keep = it->second.keep;
  m_items.erase(it);
  m_byId.erase(item.id);
  m_byIdentity.erase(keep.get());
  // Set before ShapeChanged, which notes a deleted object only if the pick index still has a box
  // for it.
  item.deleted = true;
  // Its storages go with it, and with them what they listed (which might list it in turn).
  if (item.storages) {
    item.storages->Detach();
    item.storages = nullptr;
  }
  Unedit(item);
  ++m_generation;
  ShapeChanged(item);
  if (GroupObject* group = FindGroup(item.group)) std::erase(group->members, item.id);
  if (item.place.macro) {
    RemoveChild(item.place.macro, item.id);
  }
  Unlist(item);
  journal.Add(JournalEntry("delete").Set("doc", reference).Set("object", item.id));
  // The objects of a macro object go with it.
  auto children = m_children.find(item.id);
  if (children != m_children.end()) {
    // The ids are copied because the child list is erased before the children are deleted.
    std::vector<int> ids;
    for (const DrawingItem* child : children->second.items) ids.push_back(child->id);
    m_children.erase(children);
    for (int id : ids)
      if (DrawingItem* child = Find(id)) {
        // The list that held the child is gone, so the link is cut by hand; the nested Delete then
        // looks for no owner.
        child->place.macro = 0;
        Delete(*child);
      }
  }
  return true;
}

// True when at least one was deleted. Delete stands first in the condition so that it runs even
// after an earlier success. A child already gone with its macro object is no longer found and is
// skipped.
bool Drawing::DeleteObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  bool any = false;
  for (const auto& object : objects)
    if (DrawingItem* item = FindByIdentity(object.get())) any = Delete(*item) || any;
  return any;
}

// Takes the edited state into the drawing. A refused shape leaves the shown state as it was; an
// accepted one replaces geometry, style and layer, drops the cached box and is journalled. The
// first successful call also settles which group the object belongs to.
bool Drawing::Apply(DrawingItem& item) {
  if (item.deleted) return false;
  // Read before the update count goes up below, since the count no longer tells a first call
  // afterwards.
  const bool first = item.updates == 0;
  // A shape the host cannot draw is refused with the reason as the last error.
  if (const geo::Fault fault = item.Accept(); fault != geo::Fault::none) {
    // The reason also goes to the journal, which works without a current host.
    if (Host* host = Host::Current()) host->Error().SetError(zvapi::ErrorType(int(fault)));
    journal.Add(JournalEntry("refused")
                    .Set("doc", reference)
                    .Set("object", item.id)
                    .Set("error", int(fault)));
    return false;
  }
  // The geometry is committed before the box is dropped, so the next box is taken from the new
  // shape.
  item.CommitGeometry();
  item.ForgetBox();
  item.shownStyle = item.style;
  item.shownLayer = item.layer;
  if (!item.HasPending()) Unedit(item);
  // Makes the layer if the library named one that the view does not have yet.
  if (ViewObject* view = FindView(item.place.view)) view->AddLayer(item.layer);
  // An object first taken into the drawing while a group is open for drawing is made there.
  if (item.updates == 0 && item.group == 0)
    if (GroupObject* open = OpenGroup()) {
      item.group = open->number;
      open->members.push_back(item.id);
    }
  ++item.updates;
  journal.Entry("update").Set("doc", reference).Set("object", item.id).Set("undo", undoRecording);
  if (first) {
    // An object made outside any group joins the group open for drawing when it first enters
    // the drawing; a macro object made in a group takes in what was drawn after it there.
    GroupObject* open = OpenGroup();
    if (open && !item.group && !item.place.macro) {
      item.group = open->number;
      open->members.push_back(item.id);
    }
    if (auto* macro = dynamic_cast<MacroObject*>(&item); macro && item.group)
      TakeGroupObjects(*macro);
  }
  return true;
}

// Moves into a new macro object those members of its group that were made after it, in the same
// view and not held by another macro object. With macro object 10 and members 8, 10, 12 and 13, it
// takes 12 and 13.
void Drawing::TakeGroupObjects(MacroObject& macro) {
  GroupObject* group = FindGroup(macro.group);
  if (!group) return;
  // Chosen in a pass of its own, because the second loop erases from the member list.
  std::vector<int> taken;
  for (int id : group->members)
    if (DrawingItem* other = Find(id))
      if (id > macro.id && !other->place.macro && other->place.view == macro.place.view)
        taken.push_back(id);
  for (int id : taken)
    if (DrawingItem* other = Find(id)) {
      TakeInto(*other, macro);
      std::erase(group->members, id);
      other->group = 0;
    }
}

void Drawing::NoteMark(DrawingItem& item, bool on) {
  item.mark = on;
  ++item.markCalls;
  journal.Add(JournalEntry("mark").Set("doc", reference).Set("object", item.id).Set("on", on));
}

ViewObject& Drawing::AddView() {
  // One above the highest number in use, so the first view added after the system view gets number
  // 1.
  int next = 0;
  for (auto& view : m_views) next = std::max(next, view->number + 1);
  m_views.emplace_back(new ViewObject(*this, next));
  return *m_views.back();
}

ViewObject* Drawing::FindView(int number) const {
  for (auto& view : m_views)
    if (view->number == number) return view.get();
  return nullptr;
}

ViewObject& Drawing::CurrentView() const {
  // An unknown current number falls back on the first view, so callers get a view without testing
  // for null.
  ViewObject* view = FindView(m_currentView);
  return view ? *view : *m_views.front();
}

void Drawing::SetCurrentView(int number) {
  // An unknown number is ignored and the current view stays.
  if (FindView(number)) m_currentView = number;
}

// Gives the placement that takes an object's own coordinates to the sheet, through each macro
// object that holds it and then through its view. For a macro object shown at (10,0) in a view of
// scale 2, the point (1,0) becomes (11,0) and then (22,0) on the sheet.
Placement Drawing::FrameOf(const DrawingItem& item) const {
  Placement frame;
  int macro = item.place.macro;
  // The chain of macro objects, innermost first; a cycle cannot arise, but stay bounded.
  for (int depth = 0; macro && depth < 64; ++depth) {
    auto* owner = dynamic_cast<MacroObject*>(Find(macro));
    if (!owner) break;
    // The outer placement stands first and is applied last, so the order of the arguments matters.
    frame = geo::Compose(owner->ShownPlacement(), frame);
    macro = owner->place.macro;
  }
  if (ViewObject* view = FindView(item.place.view)) frame = geo::Compose(view->placement, frame);
  return frame;
}

// Brings the sheet point into the object's coordinates instead of moving every curve to the sheet.
// Contents of a macro object get the original sheet point again, since FrameOf already counts
// their owners in.
bool Drawing::Hits(const DrawingItem& item, geo::Pt sheet, double distance, int depth) const {
  const Placement frame = FrameOf(item);
  const geo::Pt p = geo::Invert(frame, sheet);
  // A similarity stretches all directions alike, so one division converts the distance: 2 on the
  // sheet is 1 at scale 2.
  const double reach = distance / frame.scale;
  // An object that covers the point is hit however far its outline is.
  if (item.Covers(p)) return true;
  for (const geo::Curve& curve : item.ShownCurves())
    if (geo::Distance(curve, p) <= reach) return true;
  // A macro object is hit by its objects.
  if (item.Kind() == zvapi::zvDrMacro && depth < 64)
    for (DrawingItem* child : ChildrenOf(item.id))
      if (Hits(*child, sheet, distance, depth + 1)) return true;
  return false;
}

// Works out the box of the shown curves once and keeps it, in the object's own coordinates, until
// ForgetBox. An infinite line is reported through the flag, since no box can hold it. An object
// without curves has an empty box.
const geo::Box& DrawingItem::LocalBox(bool& unbounded) const {
  if (!m_boxKnown) {
    m_box = geo::Box{};
    m_unbounded = false;
    for (const geo::Curve& curve : ShownCurves()) {
      if (std::holds_alternative<geo::Line>(curve)) m_unbounded = true;
      m_box.Add(geo::BoundingBox(curve));
    }
    m_boxKnown = true;
  }
  unbounded = m_unbounded;
  return m_box;
}

void DrawingItem::NoteEdit() {
  if (drawing) drawing->NoteEdit(*this);
}

// Drops the object's own box and tells the drawing that its pick box is out of date. Whatever
// changes the shown shape has to come through here, or lookups go on using the old box.
void DrawingItem::ForgetBox() {
  m_boxKnown = false;
  if (drawing) drawing->ShapeChanged(*this);
}

void Drawing::ShapeChanged(DrawingItem& item) {
  // Without an index there is nothing to correct; the next lookup builds it from the objects as
  // they are then.
  if (!m_pickBuilt) return;
  // Changes that no lookup takes in (a phantom rebuilt on every move while nothing is picked)
  // must not pile up: past the point where the next lookup would rebuild anyway, drop them.
  if (m_pickChanges + m_pickDirty.size() > std::max<size_t>(256, m_items.size() / 2)) {
    // From here the early return above makes further changes cost nothing until a lookup rebuilds.
    // The limit is 500 changes with 1000 objects, and never below 256.
    m_pickBuilt = false;
    m_pickDirty.clear();
    return;
  }
  // Only ids are kept: the object may be gone before the next lookup.
  auto note = [this](int id) {
    if (m_pickDirty.empty() || m_pickDirty.back() != id) m_pickDirty.push_back(id);
  };
  // Objects inside macro objects have no box of their own: what they show changes the box of
  // the outermost macro object holding them. One that had a box before it went into a macro
  // object, or was deleted, has it taken out.
  if (item.place.macro) {
    const DrawingItem* owner = Find(item.place.macro);
    for (int depth = 0; owner && owner->place.macro && depth < 64; ++depth)
      owner = Find(owner->place.macro);
    if (owner) note(owner->id);
  }
  if ((item.place.macro || item.deleted) && !m_pickBoxes.contains(item.id)) return;
  note(item.id);
}

// Adds the boxes of everything inside a macro object to the given box, in the coordinates that
// frame leads to. Nested macro objects are entered with their placement composed on top, up to 64
// levels.
void Drawing::AddContentsBox(const DrawingItem& macro, const Placement& frame, geo::Box& box,
                             bool& unbounded, int depth) const {
  const auto* owner = dynamic_cast<const MacroObject*>(&macro);
  if (!owner || depth >= 64) return;
  const Placement inside = geo::Compose(frame, owner->ShownPlacement());
  for (const DrawingItem* child : ChildrenOf(macro.id)) {
    if (child->Kind() == zvapi::zvDrMacro) {
      AddContentsBox(*child, inside, box, unbounded, depth + 1);
      continue;
    }
    bool infinite = false;
    const geo::Box& own = child->LocalBox(infinite);
    unbounded = unbounded || infinite;
    // An empty box has no corners worth placing.
    if (own.empty) continue;
    // All four corners are needed because a placement can turn the box: (0,0) to (2,1) turned by
    // 90 degrees spans (-1,0) to (0,2). The result may be larger than the shape, which does no
    // harm, as Hits decides in the end.
    for (geo::Pt corner : {geo::Pt{own.left, own.bottom}, geo::Pt{own.right, own.bottom},
                           geo::Pt{own.left, own.top}, geo::Pt{own.right, own.top}})
      box.Add(geo::Apply(inside, corner));
  }
}

// For an object outside macro objects its own coordinates are those of its view, so the boxes of a
// view can be compared with one point in that view.
geo::Box Drawing::PickExtent(const DrawingItem& item, bool& unbounded) const {
  if (item.Kind() != zvapi::zvDrMacro) return item.LocalBox(unbounded);
  // A macro object is hit by its objects: its box is theirs, in its view's frame.
  geo::Box box;
  unbounded = false;
  AddContentsBox(item, Placement{}, box, unbounded, 0);
  return box;
}

namespace {
// Finds the grid column or row of a coordinate, held within 0 and count - 1. With origin 0, cell
// 10 and count 5, 27 gives 2, -3 gives 0 and 99 gives 4. The limits are tested as doubles, because
// converting a huge value to int would be undefined.
int CellOf(double v, double origin, double cell, int count) {
  const double i = std::floor((v - origin) / cell);
  if (!(i >= 0)) return 0;  // also NaN
  return i >= count - 1 ? count - 1 : int(i);
}
}  // namespace

// Builds the index in two passes: the first measures the boxes of each view to size its grid, the
// second enters the objects. Notes of earlier changes are thrown away, since every object is read
// afresh.
void Drawing::RebuildPickIndex() const {
  m_pickBoxes.clear();
  m_pickGrids.clear();
  m_pickAlways.clear();
  m_pickDirty.clear();
  m_pickChanges = 0;
  std::map<int, std::pair<geo::Box, int>> extents;
  for (const auto& [id, e] : m_items) {
    if (e.item->place.macro) continue;
    bool unbounded = false;
    const geo::Box box = PickExtent(*e.item, unbounded);
    // Unbounded objects would spoil the extent and are always tried anyway; empty ones cannot be
    // hit by a box.
    if (unbounded || box.empty) continue;
    auto& [extent, count] = extents[e.item->place.view];
    extent.Add(box);
    ++count;
  }
  for (const auto& [view, extentCount] : extents) {
    const auto& [extent, count] = extentCount;
    PickGrid& grid = m_pickGrids[view];
    // About one box a cell.
    const int side = std::clamp(int(std::ceil(std::sqrt(double(count)))), 1, 512);
    const double span = std::max(extent.right - extent.left, extent.top - extent.bottom);
    // 100 boxes make 10 cells along the longer side, so a span of 200 gives cells of 20. When
    // everything lies at one point the span is 0, and a cell of 1 avoids dividing by zero.
    grid.cell = span > 0 && std::isfinite(span) ? span / side : 1;
    grid.left = extent.left;
    grid.bottom = extent.bottom;
    // The far edge falls exactly on the end of the last cell and so opens one more, which is why
    // side + 1 is allowed. A span of 200 with cells of 20 gives 11 columns.
    grid.columns = CellOf(extent.right, grid.left, grid.cell, side + 1) + 1;
    grid.rows = CellOf(extent.top, grid.bottom, grid.cell, side + 1) + 1;
    grid.cells.resize(size_t(grid.columns) * size_t(grid.rows));
  }
  m_pickBuilt = true;
  // The grids have to exist by now; an object entered without one would go to the list tried at
  // every lookup.
  for (const auto& [id, e] : m_items) PickInsert(id, *e.item);
}

// Enters the object under its id and tells whether it got a box. Deleted objects, contents of
// macro objects and objects with nothing to show get none.
bool Drawing::PickInsert(int id, DrawingItem& item) const {
  if (item.deleted || item.place.macro) return false;
  bool unbounded = false;
  PickBox b;
  b.box = PickExtent(item, unbounded);
  if (b.box.empty && !unbounded) return false;
  b.unbounded = unbounded;
  b.view = item.place.view;
  b.item = &item;
  const auto grid = m_pickGrids.find(b.view);
  if (!unbounded && grid != m_pickGrids.end()) {
    const PickGrid& g = grid->second;
    // Boxes beyond the grid go to its edge cells; a lookup beyond it looks there too.
    b.c0 = CellOf(b.box.left, g.left, g.cell, g.columns);
    b.c1 = CellOf(b.box.right, g.left, g.cell, g.columns);
    b.r0 = CellOf(b.box.bottom, g.bottom, g.cell, g.rows);
    b.r1 = CellOf(b.box.top, g.bottom, g.cell, g.rows);
    // A box over many cells is tried at every lookup rather than listed in each.
    b.always = int64_t(b.c1 - b.c0 + 1) * (b.r1 - b.r0 + 1) > 64;
  } else {
    // Unbounded, or in a view that had no bounded object when the grids were built.
    b.always = true;
  }
  // Ids stay in ascending order so that PickRemove can find them by binary search.
  auto insertSorted = [id](std::vector<int>& ids) {
    ids.insert(std::upper_bound(ids.begin(), ids.end(), id), id);
  };
  if (b.always) {
    insertSorted(m_pickAlways);
  } else {
    PickGrid& g = m_pickGrids[b.view];
    for (int r = b.r0; r <= b.r1; ++r)
      for (int c = b.c0; c <= b.c1; ++c)
        insertSorted(g.cells[size_t(r) * size_t(g.columns) + size_t(c)]);
  }
  // The cell range is kept with the box, so PickRemove can go back to exactly the cells filled
  // here even after the object has changed or gone.
  m_pickBoxes[id] = b;
  return true;
}

// Works from the stored box and never touches the object, which may no longer exist. It answers
// whether there was a box to remove.
bool Drawing::PickRemove(int id) const {
  const auto it = m_pickBoxes.find(id);
  if (it == m_pickBoxes.end()) return false;
  const PickBox& b = it->second;
  auto eraseId = [id](std::vector<int>& ids) {
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at != ids.end() && *at == id) ids.erase(at);
  };
  if (b.always) {
    eraseId(m_pickAlways);
  } else {
    PickGrid& g = m_pickGrids[b.view];
    for (int r = b.r0; r <= b.r1; ++r)
      for (int c = b.c0; c <= b.c1; ++c) eraseId(g.cells[size_t(r) * size_t(g.columns) + size_t(c)]);
  }
  m_pickBoxes.erase(it);
  return true;
}

void Drawing::UpdatePickIndex() const {
  // Many changes (a new view filled, say) are better served by a grid made for them. Only the
  // changes of boxes count: a phantom's macro object, made and deleted on every move, has none.
  const size_t many = std::max<size_t>(256, m_items.size() / 2);
  // Changes already worked in count as well as waiting ones, because the grid was sized for the
  // contents at its last rebuild and suits them less with each change.
  if (!m_pickBuilt || m_pickChanges + m_pickDirty.size() > many) {
    RebuildPickIndex();
    return;
  }
  // Taken over as a whole and cleared at once, since a vector that was moved from is not promised
  // to be empty.
  const auto dirty = std::move(m_pickDirty);
  m_pickDirty.clear();
  for (int id : dirty) {
    // Removing and entering again brings any change up to date, so an id noted twice does no harm.
    // For a deleted object Find gives null and only the removal is done.
    bool changed = PickRemove(id);
    if (DrawingItem* item = Find(id)) changed = PickInsert(id, *item) || changed;
    if (changed) ++m_pickChanges;
  }
}

// Finds the topmost object within a sheet distance of a sheet point. The grids give candidates, a
// test against each box thins them out, and Hits decides on the real shapes. A negative onlyView
// searches all views; no hit gives null.
DrawingItem* Drawing::ObjectAt(geo::Pt sheet, double distance, int onlyView) const {
  UpdatePickIndex();
  // The ids near the point in each view's grid, then the topmost object that takes it.
  std::vector<int> near = m_pickAlways;
  for (const auto& [number, g] : m_pickGrids) {
    if (onlyView >= 0 && number != onlyView) continue;
    const ViewObject* view = FindView(number);
    const Placement frame = view ? view->placement : Placement{};
    const geo::Pt p = geo::Invert(frame, sheet);
    const double reach = distance / frame.scale;
    const int c0 = CellOf(p.x - reach, g.left, g.cell, g.columns),
              c1 = CellOf(p.x + reach, g.left, g.cell, g.columns),
              r0 = CellOf(p.y - reach, g.bottom, g.cell, g.rows),
              r1 = CellOf(p.y + reach, g.bottom, g.cell, g.rows);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        const std::vector<int>& cell = g.cells[size_t(r) * size_t(g.columns) + size_t(c)];
        near.insert(near.end(), cell.begin(), cell.end());
      }
  }
  // Descending ids put the object made last first, so the first hit is the topmost and the walk
  // can stop.
  std::sort(near.begin(), near.end(), std::greater<int>());
  // A box that spans several of the cells visited brings its id in more than once.
  near.erase(std::unique(near.begin(), near.end()), near.end());
  DrawingItem* found = nullptr;
  for (int id : near) {
    // Every id in a cell or in m_pickAlways has its entry here; at() would throw if the two fell
    // out of step.
    const PickBox& b = m_pickBoxes.at(id);
    if (onlyView >= 0 && b.view != onlyView) continue;
    const ViewObject* view = FindView(b.view);
    const Placement frame = view ? view->placement : Placement{};
    const geo::Pt p = geo::Invert(frame, sheet);
    const double reach = distance / frame.scale;
    // The box is widened by the reach, so an object just beside the point is still tried. An
    // unbounded object has no box to test.
    if (!b.unbounded &&
        (p.x < b.box.left - reach || p.x > b.box.right + reach || p.y < b.box.bottom - reach ||
         p.y > b.box.top + reach))
      continue;
    // The plain pointer can be used because UpdatePickIndex has just taken out the ids of deleted
    // objects.
    DrawingItem& item = *b.item;
    // Objects of a temporary group, such as a phantom following the cursor, must not hide what
    // lies beneath them.
    if (item.deleted || IsTemporary(item)) continue;
    if (Hits(item, sheet, distance, 0)) {
      found = &item;
      break;
    }
  }
  return found;
}

// Places each curve on the sheet before measuring it. Turning a finished box instead would make it
// larger than the shape.
geo::Box Drawing::SheetBox(const DrawingItem& item) const {
  const Placement frame = FrameOf(item);
  geo::Box box;
  for (const geo::Curve& curve : item.ShownCurves())
    box.Add(geo::BoundingBox(geo::Apply(frame, curve)));
  for (geo::Pt p : item.ShownPoints()) box.Add(geo::Apply(frame, p));
  // A macro object spans the objects it holds.
  if (item.Kind() == zvapi::zvDrMacro)
    for (DrawingItem* child : ChildrenOf(item.id)) box.Add(SheetBox(*child));
  return box;
}

// Null entries and objects that are not in this drawing are skipped; when none is left the box is
// empty.
geo::Box Drawing::BoxOf(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) const {
  geo::Box box;
  for (const auto& object : objects)
    if (DrawingItem* item = FindByIdentity(object.get())) box.Add(SheetBox(*item));
  return box;
}

// The drawing keeps its own reference, so the group outlives the library's pointer until it is
// removed. Making a group does not open it for drawing.
GroupObject& Drawing::NewGroup(bool temporary, const std::wstring& name) {
  m_groups.emplace_back(new GroupObject(*this, m_nextGroup++, temporary, name));
  journal.Add(JournalEntry("group-new")
                  .Set("doc", reference)
                  .Set("group", m_groups.back()->number)
                  .Set("temporary", temporary)
                  .Set("name", name));
  return *m_groups.back();
}

GroupObject* Drawing::FindGroup(int number) const {
  if (!number) return nullptr;
  for (auto& group : m_groups)
    if (group->number == number) return group.get();
  return nullptr;
}

void Drawing::RemoveGroup(GroupObject& group) {
  std::erase_if(m_groups, [&](const zvapi::SmartPtr<GroupObject>& g) { return g.get() == &group; });
}

// An object counts as temporary through its own group or through that of any macro object around
// it, since contents taken into a macro object lose their own group.
bool Drawing::IsTemporary(const DrawingItem& item) const {
  const DrawingItem* at = &item;
  for (int depth = 0; at && depth < 64; ++depth) {
    if (GroupObject* group = FindGroup(at->group); group && group->temporary) return true;
    at = at->place.macro ? Find(at->place.macro) : nullptr;
  }
  return false;
}

// Puts an object into a macro object, or out of one when macro is 0. Its coordinates stay as they
// are and are read in the new owner's frame from then on.
void Drawing::MoveInto(DrawingItem& item, int macro) {
  // Contents of a macro object belong to it and not to a group, so the membership ends on both
  // sides.
  if (GroupObject* group = FindGroup(item.group)) std::erase(group->members, item.id);
  item.group = 0;
  Place place{item.place.view, macro};
  // The owner's view wins, as an object cannot lie in another view than the macro object holding
  // it.
  if (const DrawingItem* owner = macro ? Find(macro) : nullptr) place.view = owner->place.view;
  SetPlace(item, place);
  // Comes after SetPlace so that the note goes to the outermost macro object of the new place.
  ShapeChanged(item);
  // The objects it holds follow it into the owner's view.
  for (DrawingItem* child : Children(item.id)) {
    // Written directly, because child lists are kept by the owner's id and a change of view alone
    // moves the child to no other list.
    child->place.view = item.place.view;
    ++m_generation;
    ShapeChanged(*child);
  }
}

std::wstring ObjectTypeName(int typeCode) {
  switch (typeCode) {
    case zvapi::zvDrLineSeg: return L"Line segment";
    case zvapi::zvDrCircle: return L"Circle";
    case zvapi::zvDrArc: return L"Arc";
    case zvapi::zvDrText: return L"Text";
    case zvapi::zvDrPoint: return L"Point";
    case zvapi::zvDrHatch: return L"Hatch";
    case zvapi::zvDrContour: return L"Contour";
    case zvapi::zvDrMacro: return L"Macro object";
    case zvapi::zvDrLine: return L"Auxiliary line";
    case zvapi::zvDrPolyline: return L"Polyline";
    case zvapi::zvDrEllipse: return L"Ellipse";
    case zvapi::zvDrCentreMarker: return L"Centre marker";
    case zvapi::zvDrAxisLine: return L"Axis line";
    case kModelFace: return L"Face";
    case kModelEdge: return L"Edge";
    case kModelVertex: return L"Vertex";
    case kModelFeature: return L"Feature";
    case kModelPart: return L"Part";
    case kModelLocalSystem: return L"Local coordinate system";
    case zvapi::o3d_point3D: return L"Point";
    // A code without a name of its own is spelled out as a number, so the answer is never empty.
    default: return L"Object type " + std::to_wstring(typeCode);
  }
}

}  // namespace host
