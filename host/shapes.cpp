/*
 * Turns the drawing's outlines, equidistants, hatches and fills into curves of the geometry kernel
 * and writes their shown state as dump fields. Callers change the edit geometry; Accept checks it
 * and computes what depends on it, and for equidistants and regions CommitGeometry then moves both
 * into the shown fields. Those two kinds refer to other objects by id and build on the curves
 * these show, so they need a drawing to look them up in. The later part makes objects that belong
 * to no drawing, and the collections that convert, combine and enclose shapes.
 */
#include "host/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "host/geometry_kernel.h"
#include "host/host.h"
#include "host/math2d.h"

namespace host {

namespace {

// Gives the text of a JSON array, which callers wrap in Raw so that it goes into the dump as a
// list and not as a string. An empty vector gives an empty pair of brackets.
std::string NumberList(const std::vector<double>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    out += DumpNumber(values[i]).json;
  }
  return out + "]";
}

// The same for object ids: 3 and 7 give [3,7].
std::string IdList(const std::vector<int>& ids) {
  std::string out = "[";
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(ids[i]);
  }
  return out + "]";
}

// A piece's fields under `tag` naming its kind. A whole NURBS (an equidistant's) also gives its
// weights, knots and whether it closes.
JsonObject PartJson(const geo::Piece& piece, const char* tag = "kind", bool wholeNurbs = false) {
  JsonObject out;
  auto xy = [&](const char* kx, double x, const char* ky, double y) {
    out.Set(kx, DumpNumber(x)).Set(ky, DumpNumber(y));
  };
  if (auto* seg = std::get_if<geo::Segment>(&piece)) {
    out.Set(tag, "segment");
    xy("x1", seg->a.x, "y1", seg->a.y);
    xy("x2", seg->b.x, "y2", seg->b.y);
  } else if (auto* arc = std::get_if<geo::Arc>(&piece)) {
    out.Set(tag, "arc");
    xy("xc", arc->c.x, "yc", arc->c.y);
    out.Set("radius", DumpNumber(arc->r)).Set("angle1", DumpNumber(arc->a1));
    out.Set("angle2", DumpNumber(arc->a2)).Set("clockwise", arc->clockwise);
  } else if (auto* e = std::get_if<geo::EllipseArc>(&piece)) {
    out.Set(tag, "ellipsearc");
    xy("xc", e->c.x, "yc", e->c.y);
    out.Set("a", DumpNumber(e->a)).Set("b", DumpNumber(e->b)).Set("angle", DumpNumber(e->angle));
    out.Set("t1", DumpNumber(e->t1)).Set("t2", DumpNumber(e->t2)).Set("clockwise", e->clockwise);
  } else {
    // Segments, arcs and elliptic arcs are taken above, so a NURBS is what remains. A further kind
    // of piece would need its own branch, since this get throws for anything else.
    const geo::Nurbs& n = std::get<geo::Nurbs>(piece);
    std::vector<double> poles;
    // Poles are written flat, x before y: (1,2) and (3,4) become 1,2,3,4. SetPoles reads the same
    // layout.
    for (geo::Pt p : n.poles) poles.insert(poles.end(), {p.x, p.y});
    out.Set(tag, "nurbs").Set("degree", n.degree).Set("points", Raw{NumberList(poles)});
    if (wholeNurbs) {
      out.Set("weights", Raw{NumberList(n.weights)}).Set("knots", Raw{NumberList(n.knots)});
      out.Set("closed", n.periodic);
    }
  }
  return out;
}

// A computed curve as a list of its pieces, each in the dump fields of its kind.
std::string ChainJson(const geo::Curve& curve) {
  std::string out = "[";
  auto add = [&](const JsonObject& piece) {
    // Text longer than the opening bracket means that a piece is already there and a comma is due.
    if (out.size() > 1) out += ',';
    out += piece.ToJson();
  };
  // A chain gives one entry for each part. A circle is not a piece, so it gets its own fields
  // here, and a lone piece gives a list of one. A curve that is none of these leaves the list
  // empty.
  if (auto* chain = std::get_if<geo::Chain>(&curve)) {
    for (const geo::Piece& p : chain->parts) add(PartJson(p, "type", true));
  } else if (auto* circle = std::get_if<geo::Circle>(&curve)) {
    JsonObject c;
    c.Set("type", "circle").Set("xc", DumpNumber(circle->c.x)).Set("yc", DumpNumber(circle->c.y));
    add(c.Set("radius", DumpNumber(circle->r)));
  } else if (std::optional<geo::Piece> piece = geo::PieceOf(curve)) {
    add(PartJson(*piece, "type", true));
  }
  return out + "]";
}

// The area the loop encloses, or 0 when the kernel reports a fault, so a dump can be written even
// for a loop it cannot measure.
double AreaOf(const geo::Curve& loop) {
  geo::Inertia in;
  return geo::RegionInertia({loop}, in, true) == geo::Fault::none ? in.area : 0.0;
}

}  // namespace

// ---- outlines -------------------------------------------------------------------------------

template <class G, zvapi::DrawingObjectTypeEnum T, class K>
std::vector<geo::Curve> OutlineItem<G, T, K>::ShownCurves() const {
  // Uses the shown geometry, not the one being edited, so other objects that build on this outline
  // see no change until it is taken over. Geometry that makes no curve gives an empty list.
  std::optional<geo::Curve> c = CurveOfGeometry(this->shown);
  if (!c) return {};
  return {std::move(*c)};
}

template <class G, zvapi::DrawingObjectTypeEnum T, class K>
std::optional<geo::Curve> OutlineItem<G, T, K>::EditCurve() const {
  // The counterpart of ShownCurves for the geometry being edited. It also validates the curve, so
  // a caller gets either a curve the kernel accepts or nothing.
  std::optional<geo::Curve> c = CurveOfGeometry(this->edit);
  if (c && geo::Validate(*c) != geo::Fault::none) return std::nullopt;
  return c;
}

// Checks the edit geometry in two steps: CurveOfGeometry refuses values that make no curve, such
// as a rectangle of zero width, and Validate refuses curves the kernel cannot use. Either refusal
// returns before selfCrossing is touched, so the flag keeps its earlier value. A curve that
// crosses itself is still accepted; the flag only keeps it from bounding a region.
template <class G, zvapi::DrawingObjectTypeEnum T, class K>
geo::Fault OutlineItem<G, T, K>::Accept() {
  const std::optional<geo::Curve> c = CurveOfGeometry(this->edit);
  if (!c) return geo::Fault::badValue;
  if (const geo::Fault f = geo::Validate(*c); f != geo::Fault::none) return f;
  // Found once here, so that later region queries need not look again.
  selfCrossing = geo::IsSelfIntersect(*c);
  return geo::Fault::none;
}

// The members of OutlineItem are defined in this source file, so each combination used elsewhere
// has to be instantiated here. A new outline kind needs its own line, or its members will be
// missing at link time.
template class OutlineItem<EllipseGeometry, zvapi::zvDrEllipse, zvapi::IEllipse>;
template class OutlineItem<RectangleGeometry, zvapi::zvDrRectangle, zvapi::IRectangle>;
template class OutlineItem<PolygonGeometry, zvapi::zvDrRegularPolygon, zvapi::IRegularPolygon>;
template class OutlineItem<NurbsGeometry, zvapi::zvDrNurbs, zvapi::INurbs>;
template class OutlineItem<ContourGeometry, zvapi::zvDrContour, zvapi::IDrawingContour>;

void EllipseObject::WriteShown(JsonObject& out) const {
  out.Set("xc", DumpNumber(shown.xc)).Set("yc", DumpNumber(shown.yc));
  out.Set("a", DumpNumber(shown.a)).Set("b", DumpNumber(shown.b));
  out.Set("angle", DumpNumber(shown.angle));
}
std::optional<geo::Curve> EllipseObject::CurveOfGeometry(const EllipseGeometry& g) const {
  // Equal start and end parameters, both 0, stand for the whole ellipse, in the same way as the
  // arcs made from circles further down.
  return geo::EllipseArc{{g.xc, g.yc}, g.a, g.b, g.angle, 0, 0, false};
}

void RectangleObject::WriteShown(JsonObject& out) const {
  out.Set("x", DumpNumber(shown.x)).Set("y", DumpNumber(shown.y));
  out.Set("width", DumpNumber(shown.width)).Set("height", DumpNumber(shown.height));
  out.Set("angle", DumpNumber(shown.angle));
}
std::optional<geo::Curve> RectangleObject::CurveOfGeometry(const RectangleGeometry& g) const {
  // Written as a negated comparison so that a NaN is refused along with zero and negative sizes.
  if (!(g.width > 0) || !(g.height > 0)) return std::nullopt;
  return geo::RectangleChain({g.x, g.y}, g.width, g.height, g.angle);
}

void RegularPolygonObject::WriteShown(JsonObject& out) const {
  out.Set("xc", DumpNumber(shown.xc)).Set("yc", DumpNumber(shown.yc));
  out.Set("radius", DumpNumber(shown.radius)).Set("count", shown.count);
  out.Set("angle", DumpNumber(shown.angle)).Set("inscribed", shown.inscribed);
}
std::optional<geo::Curve> RegularPolygonObject::CurveOfGeometry(const PolygonGeometry& g) const {
  // Both limits of the count are allowed. The radius test is negated for the same reason as in the
  // rectangle: NaN fails it too.
  if (g.count < kMinCount || g.count > kMaxCount || !(g.radius > 0)) return std::nullopt;
  return geo::RegularPolygonChain({g.xc, g.yc}, g.radius, g.count, g.angle, g.inscribed);
}

void NurbsObject::WriteShown(JsonObject& out) const {
  std::vector<double> poles;
  for (geo::Pt p : shown.nurbs.poles) poles.insert(poles.end(), {p.x, p.y});
  out.Set("degree", shown.nurbs.degree).Set("points", Raw{NumberList(poles)});
  out.Set("weights", Raw{NumberList(shown.nurbs.weights)});
  out.Set("knots", Raw{NumberList(shown.nurbs.knots)}).Set("closed", shown.nurbs.periodic);
}
std::vector<double> NurbsObject::GetPoles() {
  std::vector<double> xy;
  for (geo::Pt p : edit.nurbs.poles) xy.insert(xy.end(), {p.x, p.y});
  return xy;
}
// Replaces the poles of the edit geometry and leaves degree, weights and knots alone, so a caller
// that changes the number of poles has to set those to match.
void NurbsObject::SetPoles(const std::vector<double>& xy) {
  edit.nurbs.poles.clear();
  // Testing i + 1 against the size drops an odd last number and copes with an empty list: 1,2,3
  // gives the single pole (1,2).
  for (size_t i = 0; i + 1 < xy.size(); i += 2) edit.nurbs.poles.push_back({xy[i], xy[i + 1]});
}
std::optional<geo::Curve> NurbsObject::CurveOfGeometry(const NurbsGeometry& g) const {
  return g.nurbs;
}

void ContourObject::WriteShown(JsonObject& out) const {
  std::string parts = "[";
  for (const geo::Piece& p : shown.chain.parts) {
    if (parts.size() > 1) parts += ',';
    parts += PartJson(p).ToJson();
  }
  out.Set("parts", Raw{parts + "]"});
  // Closure is worked out from the shown chain at each dump. The area is written only for a closed
  // chain that does not cross itself, so a reader must expect the field to be absent.
  const bool closed = geo::IsClosed(shown.chain);
  out.Set("closed", closed);
  if (closed && !selfCrossing) out.Set("area", DumpNumber(AreaOf(shown.chain)));
}
// Answers for the parts being edited, so a part just added is counted before the contour is
// updated. An index out of range gives zvDrUnknown.
zvapi::DrawingObjectTypeEnum ContourObject::GetPartType(int index) {
  if (index < 0 || size_t(index) >= edit.chain.parts.size()) return zvapi::zvDrUnknown;
  // The case numbers are positions in the Piece variant: segment, arc, elliptic arc, then NURBS.
  // Reordering the variant would change the answers without any compile error.
  switch (edit.chain.parts[size_t(index)].index()) {
    case 0: return zvapi::zvDrLineSeg;
    case 1: return zvapi::zvDrArc;
    case 2: return zvapi::zvDrEllipseArc;
    default: return zvapi::zvDrNurbs;
  }
}
// Wraps one edited part as a curve object of its own. The index follows the same range rule as
// GetPartType, with null for anything outside it.
zvapi::ICurve2DPtr ContourObject::GetPartCurve(int index) {
  if (index < 0 || size_t(index) >= edit.chain.parts.size()) return nullptr;
  return MakeCurveObject(geo::CurveOf(edit.chain.parts[size_t(index)]));
}
// This and the other Add methods append to the edit chain without testing whether the new part
// meets the one before it. Any check waits for Accept, which sees the chain as a whole.
bool ContourObject::AddLineSeg(double x1, double y1, double x2, double y2) {
  edit.chain.parts.push_back(geo::Segment{{x1, y1}, {x2, y2}});
  return true;
}
bool ContourObject::AddArc(double xc, double yc, double radius, double angle1, double angle2,
                           bool clockwise) {
  edit.chain.parts.push_back(geo::Arc{{xc, yc}, radius, angle1, angle2, clockwise});
  return true;
}
bool ContourObject::AddEllipseArc(double xc, double yc, double a, double b, double angle, double t1,
                                  double t2, bool clockwise) {
  edit.chain.parts.push_back(geo::EllipseArc{{xc, yc}, a, b, angle, t1, t2, clockwise});
  return true;
}
// Appends what the curve is made of: every part of a chain in order, a circle as one whole arc, or
// a single piece. It returns false, leaving the chain as it was, when no kernel curve stands
// behind the object or the curve cannot be a piece.
bool ContourObject::AddCurve(const zvapi::ICurve2DPtr& curve) {
  const geo::Curve* c = CurveOf(curve.get());
  if (!c) return false;
  if (auto* chain = std::get_if<geo::Chain>(c)) {
    edit.chain.parts.insert(edit.chain.parts.end(), chain->parts.begin(), chain->parts.end());
    return true;
  }
  if (auto* circle = std::get_if<geo::Circle>(c)) {
    // A contour holds pieces only and a circle is not one, so it goes in as an arc whose equal
    // angles mean the full turn.
    edit.chain.parts.push_back(geo::Arc{circle->c, circle->r, 0, 0, false});
    return true;
  }
  std::optional<geo::Piece> piece = geo::PieceOf(*c);
  if (!piece) return false;
  edit.chain.parts.push_back(std::move(*piece));
  return true;
}
std::optional<geo::Curve> ContourObject::CurveOfGeometry(const ContourGeometry& g) const {
  return g.chain;
}

// ---- equidistants ---------------------------------------------------------------------------

void EquidistantObject::WriteShown(JsonObject& out) const {
  out.Set("base", shown.base).Set("side", int(shown.side));
  out.Set("distances", Raw{NumberList({shown.left, shown.right})});
  out.Set("switches", Raw{std::string("[") + (shown.sharp ? "true" : "false") + ',' +
                          (shown.caps ? "true" : "false") + "]"});
  std::string curves = "[";
  // Each result curve becomes a list of its own pieces, so the field is a list of lists even when
  // every curve is a single segment.
  for (const geo::Curve& c : shownCurves) {
    if (curves.size() > 1) curves += ',';
    curves += ChainJson(c);
  }
  out.Set("curves", Raw{curves + "]"});
}

zvapi::IDrawingObjectPtr EquidistantObject::GetBaseObject() {
  // The base is kept as an id and looked up at each call, so an equidistant without a drawing, or
  // with an id the drawing does not find, answers null.
  DrawingItem* base = drawing ? drawing->Find(edit.base) : nullptr;
  return base ? zvapi::QueryPtr<zvapi::IDrawingObject>(base->ItemIdentity()) : nullptr;
}

void EquidistantObject::SetBaseObject(const zvapi::IDrawingObjectPtr& base) {
  // A null base, or an equidistant that is in no drawing, stores the id 0.
  edit.base = drawing && base ? drawing->IdOf(base.get()) : 0;
}

namespace {

// The frame of the base's view seen from the equidistant's view, through the sheet; none when
// either lies in a macro object or a frame is mirrored.
std::optional<geo::Similarity> BaseIntoView(const Drawing& drawing, const DrawingItem& base,
                                            const DrawingItem& equidistant) {
  // Builds the inverse of the equidistant's frame and applies it after the base's frame: base view
  // to sheet, then sheet to this view. The inverse is put together by hand from the sheet's origin
  // as this view sees it, the opposite angle and the reciprocal scale, which holds only for frames
  // without mirroring.
  if (base.place.macro || equidistant.place.macro) return std::nullopt;
  const geo::Similarity from = drawing.FrameOf(base), to = drawing.FrameOf(equidistant);
  if (from.mirror || to.mirror || !(to.scale > 0)) return std::nullopt;
  // With a view placed at (10,0), scale 2 and no rotation, the sheet's origin lies at (-5,0) in
  // the view. The inverse then takes the sheet point (10,0) to -5 + 10 / 2 = 0, the view's own
  // origin.
  const geo::Pt origin = geo::Invert(to, {0, 0});
  const geo::Similarity back{origin.x, origin.y, -to.angle, 1 / to.scale, false};
  return geo::Compose(back, from);
}

}  // namespace

// Computes the offset curves into m_computed without touching the shown ones. The base must be
// another object of the same drawing that shows exactly one curve. On a fault m_computed may hold
// one side of two, so CommitGeometry belongs only after a result of none.
geo::Fault EquidistantObject::Accept() {
  // Cleared before any test, so curves of an earlier call are never taken for the result of this
  // one.
  m_computed.clear();
  DrawingItem* base = drawing ? drawing->Find(edit.base) : nullptr;
  if (!base || base == this) return geo::Fault::unsuitable;
  // A base in another view is taken through the sheet into this one.
  std::optional<geo::Similarity> into;
  if (!SamePlace(base->place, place)) {
    into = BaseIntoView(*drawing, *base, *this);
    if (!into) return geo::Fault::unsuitable;
  }
  // Works from what the base shows, not from its pending edits. A base of several curves, such as
  // an equidistant on both sides, cannot be offset again.
  std::vector<geo::Curve> curves = base->ShownCurves();
  if (curves.size() != 1) return geo::Fault::unsuitable;
  if (into) curves.front() = geo::Apply(*into, curves.front());
  const bool left = edit.side == zvapi::zvEquidistantLeft || edit.side == zvapi::zvEquidistantBoth;
  const bool right =
      edit.side == zvapi::zvEquidistantRight || edit.side == zvapi::zvEquidistantBoth;
  if (!left && !right) return geo::Fault::badValue;
  // Only the distance of a wanted side has to be positive; the other may hold any value. The
  // negated test refuses NaN as well.
  if ((left && !(edit.left > 0)) || (right && !(edit.right > 0))) return geo::Fault::badValue;
  // A segment, an arc or a circle moves in closed form (caps aside); chains go to the kernel's
  // equidistant, which moves straight ones in closed form where they meet nothing.
  const geo::Curve& c = curves.front();
  const bool simple = !edit.caps && (std::holds_alternative<geo::Segment>(c) ||
                                     std::holds_alternative<geo::Arc>(c) ||
                                     std::holds_alternative<geo::Circle>(c));
  if (simple) {
    // The sign carries the side: left is positive, right is negative. With both sides wanted, left
    // 3 and right 2, the base is moved by 3 and by -2, and the left curve comes first in the
    // result.
    for (auto [wanted, distance] : {std::pair{left, edit.left}, std::pair{right, -edit.right}}) {
      if (!wanted) continue;
      std::optional<geo::Curve> moved = geo::OffsetSimple(c, distance);
      if (!moved) return geo::Fault::unsuitable;
      m_computed.push_back(std::move(*moved));
    }
    return geo::Fault::none;
  }
  std::optional<geo::Chain> chain = ChainOfItem(*base);
  if (!chain) return geo::Fault::unsuitable;
  // ChainOfItem reads the base afresh in its own view, so the chain has to be brought into this
  // view again; the change made to curves above does not reach it.
  if (into) chain = std::get<geo::Chain>(geo::Apply(*into, geo::Curve(*chain)));
  const auto result =
      geo::Equidistant(*chain, int(edit.side), edit.left, edit.right, edit.sharp, edit.caps);
  if (!result.ok()) return geo::Fault(result.error);
  // The kernel may return several loops, and each is kept as a separate curve. If it returns none,
  // the object is refused and not shown empty.
  for (const geo::Chain& loop : result.value) m_computed.push_back(loop);
  return m_computed.empty() ? geo::Fault::unsuitable : geo::Fault::none;
}

// Publishes the geometry and the curves computed from it together, so that a dump never pairs new
// distances with old curves. It relies on Accept having just succeeded for the same edit values.
void EquidistantObject::CommitGeometry() {
  shown = edit;
  shownCurves = m_computed;
}

// Makes new curve objects at each call from the committed curves; changes still in edit do not
// show in them.
std::vector<zvapi::ICurve2DPtr> EquidistantObject::GetResultCurves() {
  std::vector<zvapi::ICurve2DPtr> out;
  for (const geo::Curve& c : shownCurves) out.push_back(MakeCurveObject(c));
  return out;
}

std::optional<geo::Curve> EquidistantObject::EditCurve() const {
  if (shownCurves.empty()) return std::nullopt;
  // Of several curves this is the first one committed, which is the left one when a simple base
  // was offset to both sides.
  return shownCurves.front();
}

// ---- regions --------------------------------------------------------------------------------

namespace {
// The crossing test of an unchecked outline runs once per update of the object.
bool ClosedCurveCrosses(const DrawingItem& item, const std::vector<geo::Curve>& curves) {
  // The result is cached on the item, keyed by its update count, because the crossing test is
  // costly and several regions may share a boundary. The cache holds as long as every change to
  // the shown curves also changes that count.
  if (item.crossingCheckedAt != item.updates) {
    item.crossing = false;
    for (const geo::Curve& c : curves)
      if (geo::IsClosed(c) && geo::IsSelfIntersect(c)) item.crossing = true;
    item.crossingCheckedAt = item.updates;
  }
  return item.crossing;
}
}  // namespace

// Gathers the closed loops that the items bound: closed curves are taken as they are, open ones
// are collected and joined at the end, so four separate segments can form one loop. The result
// counts only when the return value is none, since a fault found late can leave loops partly
// filled.
geo::Fault RegionOf(const std::vector<const DrawingItem*>& items, std::vector<geo::Curve>& loops) {
  loops.clear();
  std::vector<geo::Curve> open;
  for (const DrawingItem* item : items) {
    // An outline found to cross itself when it was taken over bounds no region.
    auto* outline = dynamic_cast<const ContourObject*>(item);
    if (outline && outline->selfCrossing) return geo::Fault::unsuitable;
    // Contours were tested when they were accepted, and the chains of rectangles and regular
    // polygons do not cross, so these three skip the test. Everything else goes through the cached
    // one.
    const bool checked = outline || dynamic_cast<const RectangleObject*>(item) ||
                         dynamic_cast<const RegularPolygonObject*>(item);
    std::vector<geo::Curve> curves = item->ShownCurves();
    if (!checked && ClosedCurveCrosses(*item, curves)) return geo::Fault::unsuitable;
    for (geo::Curve& c : curves) {
      if (!geo::IsClosed(c)) {
        open.push_back(std::move(c));
        continue;
      }
      loops.push_back(std::move(c));
    }
  }
  // Loose pieces join into loops that nobody has checked yet.
  std::vector<geo::Curve> joined;
  if (const geo::Fault f = geo::JoinLoops(open, joined); f != geo::Fault::none) return f;
  for (geo::Curve& loop : joined) {
    if (geo::IsSelfIntersect(loop)) return geo::Fault::unsuitable;
    loops.push_back(std::move(loop));
  }
  // Having no loops at all is a fault, so a caller that gets none can count on at least one loop.
  return loops.empty() ? geo::Fault::unsuitable : geo::Fault::none;
}

template <class G, zvapi::DrawingObjectTypeEnum T, class... K>
bool RegionItem<G, T, K...>::Covers(geo::Pt p) const {
  // Even-odd: inside an odd number of the region's loops.
  int inside = 0;
  // A point in the hole of a ring lies inside two loops, and 2 % 2 is 0, so it is not covered. A
  // point between the two loops lies inside one and is.
  for (const geo::Curve& loop : shownLoops) inside += geo::Inside(loop, p);
  return inside % 2 == 1;
}

// Rebuilds the region from its boundary ids. Ids that no longer resolve are passed over, as is the
// region itself, and at least one boundary must remain. Loops and area are reset at the start and
// stored only after every check has passed, so a refused region leaves them empty and 0.
template <class G, zvapi::DrawingObjectTypeEnum T, class... K>
geo::Fault RegionItem<G, T, K...>::Accept() {
  m_loops.clear();
  m_area = 0;
  if (!this->drawing) return geo::Fault::unsuitable;
  std::vector<const DrawingItem*> items;
  for (int id : this->edit.boundaries)
    if (DrawingItem* b = this->drawing->Find(id); b && b != this) items.push_back(b);
  if (items.empty()) return geo::Fault::unsuitable;
  std::vector<geo::Curve> loops;
  if (const geo::Fault f = RegionOf(items, loops); f != geo::Fault::none) return f;
  geo::Inertia in;
  if (const geo::Fault f = geo::RegionInertia(loops, in, true); f != geo::Fault::none) return f;
  m_loops = std::move(loops);
  m_area = in.area;
  return geo::Fault::none;
}

// Moves geometry, loops and area into the shown fields in one go. Covers, the dump and the hatch
// lines read these, so they must always describe the same region.
template <class G, zvapi::DrawingObjectTypeEnum T, class... K>
void RegionItem<G, T, K...>::CommitGeometry() {
  this->shown = this->edit;
  shownLoops = m_loops;
  shownArea = m_area;
}

// Lists the edited boundaries that the drawing can still find, so the result may be shorter than
// the stored list of ids.
template <class G, zvapi::DrawingObjectTypeEnum T, class... K>
std::vector<zvapi::IDrawingObjectPtr> RegionItem<G, T, K...>::GetBoundaryObjects() {
  std::vector<zvapi::IDrawingObjectPtr> out;
  if (!this->drawing) return out;
  for (int id : this->edit.boundaries)
    if (DrawingItem* b = this->drawing->Find(id))
      out.push_back(zvapi::QueryPtr<zvapi::IDrawingObject>(b->ItemIdentity()));
  return out;
}

// Adds to the boundaries already there; to replace them, call ClearBoundaries first. Objects the
// drawing does not know and the region itself are skipped, and the result is true when at least
// one was added. The flag is ignored.
template <class G, zvapi::DrawingObjectTypeEnum T, class... K>
bool RegionItem<G, T, K...>::SetBoundaryObjects(
    const std::vector<zvapi::IDrawingObjectPtr>& objects, bool) {
  if (!this->drawing) return false;
  bool any = false;
  for (const auto& object : objects) {
    DrawingItem* b = this->drawing->FindByIdentity(object.get());
    if (!b || b == this) continue;
    this->edit.boundaries.push_back(b->id);
    any = true;
  }
  return any;
}

template <class G, zvapi::DrawingObjectTypeEnum T, class... K>
bool RegionItem<G, T, K...>::ClearBoundaries() {
  this->edit.boundaries.clear();
  return true;
}

namespace {
// A constraint as the host answers it: the objects it binds that are still in the drawing.
class ParametricConstraintObject : public Object<zvapi::IParametricConstraint> {
 public:
  // Keeps ids and a plain pointer to the drawing, which it does not own: the drawing must outlive
  // the constraint, while the bound objects may go at any time.
  ParametricConstraintObject(Drawing* drawing, std::vector<int> ids)
      : m_drawing(drawing), m_ids(std::move(ids)) {}
  std::vector<zvapi::IDrawingObjectPtr> GetObjects() override {
    std::vector<zvapi::IDrawingObjectPtr> out;
    for (int id : m_ids)
      if (DrawingItem* item = m_drawing ? m_drawing->Find(id) : nullptr)
        out.push_back(zvapi::QueryPtr<zvapi::IDrawingObject>(item->ItemIdentity()));
    return out;
  }

 private:
  Drawing* m_drawing;
  std::vector<int> m_ids;
};

void WriteConstraints(JsonObject& out, const std::vector<std::vector<int>>& constraints) {
  // The field is left out altogether when there are no constraints. Otherwise it is a list of id
  // lists: {1,2} and {3} give [[1,2],[3]].
  if (constraints.empty()) return;
  std::string list = "[";
  for (const std::vector<int>& ids : constraints) list += (list.size() > 1 ? "," : "") + IdList(ids);
  out.Set("constraints", Raw{list + "]"});
}
}  // namespace

// Each call makes new constraint objects with their own copy of the ids, so one handed out earlier
// does not follow later changes to the list.
template <class G, zvapi::DrawingObjectTypeEnum T, class... K>
std::vector<zvapi::IParametricConstraintPtr> RegionItem<G, T, K...>::GetParametricConstraints() {
  std::vector<zvapi::IParametricConstraintPtr> out;
  for (const std::vector<int>& ids : constraints)
    out.emplace_back(new ParametricConstraintObject(this->drawing, ids));
  return out;
}

// Needed for the same reason as the outline instantiations: the template's members are defined
// only in this source file.
template class RegionItem<HatchGeometry, zvapi::zvDrHatch, zvapi::IHatch, zvapi::IHatchParam>;
template class RegionItem<FillGeometry, zvapi::zvDrColorFill, zvapi::IColouring>;

void HatchObject::WriteShown(JsonObject& out) const {
  out.Set("x", DumpNumber(shown.x)).Set("y", DumpNumber(shown.y));
  out.Set("hstyle", shown.hstyle).Set("angle", DumpNumber(shown.angle));
  out.Set("step", DumpNumber(shown.step)).Set("width", DumpNumber(shown.width));
  out.Set("color", int64_t(shown.color)).Set("hatchType", shown.type);
  out.Set("boundaries", Raw{IdList(shown.boundaries)}).Set("area", DumpNumber(shownArea));
  WriteConstraints(out, constraints);
}

// The armed fault is asked for before the region is touched, so a refused update leaves both edit
// and shown state as they were. FillObject does the same under its own fault name.
bool HatchObject::Update() {
  if (Host* host = Host::Current(); host && host->faults.Fails("HatchUpdate")) return false;
  return RegionItem::Update();
}

bool FillObject::Update() {
  if (Host* host = Host::Current(); host && host->faults.Fails("FillUpdate")) return false;
  return RegionItem::Update();
}

// Computes the hatch strokes as segments clipped to the region. Each line is numbered by a whole k
// counted from the hatch's own point, so the pattern stays fixed to that point whatever the
// region's shape.
std::vector<geo::Segment> HatchObject::HatchLines() const {
  std::vector<geo::Segment> out;
  geo::Box box;
  for (const geo::Curve& loop : shownLoops) box.Add(geo::BoundingBox(loop));
  // Without loops there is nothing to cross, and the step is a divisor below, so it must be
  // positive.
  if (box.empty || !(shown.step > 0)) return out;
  // Lines through the hatch's point at its angle, a step apart, across the region's box.
  const double a = shown.angle * std::numbers::pi / 180;
  const geo::Pt dir{std::cos(a), std::sin(a)}, normal{-dir.y, dir.x};
  // The corners are projected on the normal to find how far the box reaches across the lines. The
  // start values lie far outside any drawing, so the first corner replaces both.
  double lo = 1e300, hi = -1e300;
  for (geo::Pt corner : {geo::Pt{box.left, box.bottom}, geo::Pt{box.right, box.bottom},
                         geo::Pt{box.left, box.top}, geo::Pt{box.right, box.top}}) {
    const double d = (corner.x - shown.x) * normal.x + (corner.y - shown.y) * normal.y;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  // Rounding inwards keeps only lines that cross the box. With the point at (0,0), angle 0, step 5
  // and a box from y = 2 to y = 12, first is ceil(0.4) = 1 and last is floor(2.4) = 2, which gives
  // lines at y = 5 and y = 10.
  const double first = std::ceil(lo / shown.step), last = std::floor(hi / shown.step);
  // A step far below the region's size would draw a solid block: stay within a bound.
  if (last - first > 5000) return out;
  for (double k = first; k <= last; ++k) {
    const geo::Line line{{shown.x + normal.x * k * shown.step, shown.y + normal.y * k * shown.step},
                         shown.angle};
    struct Hit {
      double t;
      geo::Pt p;
    };
    std::vector<Hit> hits;
    // Crossings with all loops go into one list, so that holes interrupt the strokes without being
    // treated apart.
    for (const geo::Curve& loop : shownLoops)
      for (geo::Pt p : geo::Intersect(line, loop))
        hits.push_back({(p.x - line.p.x) * dir.x + (p.y - line.p.y) * dir.y, p});
    // The kernel's order of crossings says nothing about their order along the line, and the
    // pairing below depends on that order.
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.t < y.t; });
    // Going along the line, each crossing enters or leaves the region, so strokes run from the
    // first to the second, the third to the fourth and so on. Crossings at 0, 3, 6 and 9 give
    // strokes 0 to 3 and 6 to 9, with the hole from 3 to 6 left free. An unpaired last crossing
    // draws nothing.
    for (size_t i = 0; i + 1 < hits.size(); i += 2) out.push_back({hits[i].p, hits[i + 1].p});
  }
  return out;
}

void FillObject::WriteShown(JsonObject& out) const {
  out.Set("x", DumpNumber(shown.x)).Set("y", DumpNumber(shown.y));
  out.Set("color", int64_t(shown.color));
  // The two settings go out as one list, opacity first.
  out.Set("params", Raw{"[" + std::to_string(shown.opacity) + "," + std::to_string(shown.brightness) + "]"});
  out.Set("boundaries", Raw{IdList(shown.boundaries)}).Set("area", DumpNumber(shownArea));
  WriteConstraints(out, constraints);
}

// ---- pieces as objects ----------------------------------------------------------------------

std::optional<geo::Chain> ChainOfItem(const DrawingItem& item) {
  // Takes the object as shown, and only if it shows a single curve: an equidistant of two curves
  // has no one chain to stand for it.
  const std::vector<geo::Curve> curves = item.ShownCurves();
  if (curves.size() != 1) return std::nullopt;
  const geo::Curve& c = curves.front();
  if (auto* chain = std::get_if<geo::Chain>(&c)) return *chain;
  if (auto* circle = std::get_if<geo::Circle>(&c))
    return geo::Chain{{geo::Arc{circle->c, circle->r, 0, 0, false}}};
  if (std::optional<geo::Piece> piece = geo::PieceOf(c)) return geo::Chain{{*piece}};
  return std::nullopt;
}

namespace {

// An object in no drawing: its geometry as set and shown at once.
template <class O>
zvapi::IZelvraAPIObjectPtr Loose(const zvapi::SmartPtr<O>& object, int style, int layer) {
  // No update runs for an object outside a drawing, so the shown fields are filled here directly.
  // The caller must have set edit completely before this call.
  object->shown = object->edit;
  object->style = object->shownStyle = style;
  object->layer = object->shownLayer = layer;
  return zvapi::QueryPtr<zvapi::IZelvraAPIObject>(object.get());
}

// A curve object of a part.
zvapi::IZelvraAPIObjectPtr LooseObject(const geo::Piece& part, int style, int layer) {
  // Generic because every branch below makes an object of another class, while style and layer are
  // the same for all.
  auto finish = [&](const auto& object) { return Loose(object, style, layer); };
  if (auto* seg = std::get_if<geo::Segment>(&part)) {
    auto o = Make<SegmentObject>();
    o->edit = {seg->a.x, seg->a.y, seg->b.x, seg->b.y};
    return finish(o);
  }
  if (auto* arc = std::get_if<geo::Arc>(&part)) {
    auto o = Make<ArcObject>();
    o->edit = {arc->c.x, arc->c.y, arc->r, arc->a1, arc->a2, arc->clockwise};
    return finish(o);
  }
  if (auto* n = std::get_if<geo::Nurbs>(&part)) {
    auto o = Make<NurbsObject>();
    o->edit.nurbs = *n;
    return finish(o);
  }
  // An elliptic arc stands as a contour of that one part.
  auto o = Make<ContourObject>();
  // The object made here is a contour, so GetObjects finds it under the contour type, not under
  // that of an elliptic arc.
  o->edit.chain.parts = {part};
  return finish(o);
}

// A group whose parts are held only by its own list and never enter a drawing. It calls itself
// temporary, refuses to be opened, extended or copied to a document, and lets its parts be read
// until Store, ReleaseObjects or Remove empties it. Parts that a caller has already fetched stay
// alive through the caller's own pointers.
class LooseGroupObject : public Object<zvapi::IDrawingGroup, zvapi::IZelvraAPIObject> {
 public:
  bool IsTemporary() override { return true; }
  bool OpenForDrawing() override { return false; }
  bool CloseForDrawing() override { return false; }
  bool AddObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>&) override { return false; }
  zvapi::IDrawingGroupPtr CopyToDocument(const zvapi::IZelvraDocumentPtr&) override {
    return nullptr;
  }
  std::vector<zvapi::IZelvraAPIObjectPtr> GetObjects(const std::vector<int>& types) override {
    std::vector<zvapi::IZelvraAPIObjectPtr> out;
    // The list holds general interface pointers, so the cast finds the drawing item behind each,
    // whose kind is matched against the wanted types.
    for (const auto& o : objects)
      if (auto* item = dynamic_cast<DrawingItem*>(o.get()); item && TypeWanted(item->Kind(), types))
        out.push_back(o);
    return out;
  }
  // Nothing of it is in the drawing: storing, releasing and removing only let the parts go.
  bool Store() override { return Drop(); }
  bool ReleaseObjects(bool) override { return Drop(); }
  bool Remove() override { return Drop(); }

  std::vector<zvapi::IZelvraAPIObjectPtr> objects;

 private:
  bool Drop() {
    objects.clear();
    return true;
  }
};

}  // namespace

// Gives one object for each part, in the same order, all with the given style and layer. No parts
// give an empty group, not null.
zvapi::IDrawingGroupPtr LooseGroup(const std::vector<geo::Piece>& parts, int style, int layer) {
  auto group = Make<LooseGroupObject>();
  for (const geo::Piece& part : parts) group->objects.push_back(LooseObject(part, style, layer));
  return zvapi::IDrawingGroupPtr(group.get());
}

// Unlike LooseGroup, keeps the whole chain together as a single contour, so the group holds
// exactly one object however many parts the chain has.
zvapi::IDrawingGroupPtr LooseComposite(const geo::Chain& chain, int style, int layer) {
  auto group = Make<LooseGroupObject>();
  auto contour = Make<ContourObject>();
  contour->edit.chain = chain;
  group->objects.push_back(Loose(contour, style, layer));
  return zvapi::IDrawingGroupPtr(group.get());
}

// ---- collections ----------------------------------------------------------------------------

namespace {

// The NURBS collection, extended by the conversion of an existing object. The conversion needs a
// source that shows one curve, and it leaves that source unchanged.
class NurbsesObject : public CollectionObject<zvapi::INurbses, zvapi::INurbs, NurbsObject> {
 public:
  using CollectionObject::CollectionObject;
  // One NURBS exactly like the object's curve, in the collection's place, not yet updated.
  zvapi::INurbsPtr MakeFromObject(const zvapi::IDrawingObjectPtr& source) override {
    DrawingItem* item = m_drawing.FindByIdentity(source.get());
    // Written before the fault check and the conversion, so the journal also holds calls that
    // fail. An object the drawing does not know is recorded as 0.
    m_drawing.journal.Add(JournalEntry("nurbs")
                              .Set("doc", m_drawing.reference)
                              .Set("object", item ? item->id : 0)
                              .Set("view", m_place.view));
    if (Host* host = Host::Current(); host && host->faults.Fails("NurbsFromObject")) return nullptr;
    const std::optional<geo::Chain> chain = item ? ChainOfItem(*item) : std::nullopt;
    if (!chain) return Refuse(geo::Fault::unsuitable);
    const auto nurbs = geo::ToNurbs(*chain);
    if (!nurbs.ok()) return Refuse(geo::Fault(nurbs.error));
    auto made = m_drawing.Create<NurbsObject>(m_place);
    // Only the edit geometry is filled; the caller still has to call Update before the NURBS shows
    // anything.
    made->edit.nurbs = nurbs.value;
    return zvapi::INurbsPtr(made.get());
  }

 private:
  // Sets the host's error and returns null, so each refusal above is a single return. Without a
  // current host only the null tells of it.
  static zvapi::INurbsPtr Refuse(geo::Fault fault) {
    if (Host* host = Host::Current()) host->Error().SetError(zvapi::ErrorType(int(fault)));
    return nullptr;
  }
};

// ---- booleans and the boundary around a point ----------------------------------------------

void ReportFault(int code) {
  // The kernel's code is passed on as an error type by its number alone, so the two enumerations
  // have to agree in their values.
  if (Host* host = Host::Current()) host->Error().SetError(zvapi::ErrorType(code));
}

// Without a current host no fault can be armed, and the call goes ahead.
bool Fails(FaultCall call) {
  Host* host = Host::Current();
  return host && host->faults.Fails(call);
}

// A closed curve as a chain; a circle as one whole arc, a lone piece as a chain of one.
std::optional<geo::Chain> ChainOfCurve(const geo::Curve& curve) {
  if (auto* chain = std::get_if<geo::Chain>(&curve)) return *chain;
  if (auto* circle = std::get_if<geo::Circle>(&curve))
    return geo::Chain{{geo::Arc{circle->c, circle->r, 0, 0, false}}};
  if (auto piece = geo::PieceOf(curve)) return geo::Chain{{*piece}};
  return std::nullopt;
}

// The one closed loop of an object at the place, as the drawing shows it.
std::optional<geo::Chain> LoopOf(Drawing& drawing, const zvapi::IDrawingObjectPtr& object, Place place) {
  DrawingItem* item = object ? drawing.FindByIdentity(object.get()) : nullptr;
  // View and macro object must both match, because no frame is applied here and coordinates from
  // another place would be mixed in unconverted.
  if (!item || item->deleted || item->place.view != place.view || item->place.macro != place.macro)
    return std::nullopt;
  std::vector<geo::Curve> loops;
  // Joining first lets an object that shows several open curves count as one loop. Anything that
  // gives two loops is refused, as the boolean works on exactly one from each side.
  if (geo::JoinLoops(item->ShownCurves(), loops) != geo::Fault::none || loops.size() != 1)
    return std::nullopt;
  auto chain = ChainOfCurve(loops.front());
  if (!chain || !geo::IsClosed(*chain)) return std::nullopt;
  return chain;
}

// The contour collection with its two constructions: Boolean combines the loops of two objects,
// and Boundary finds the loops around a point. Both add new contours to the drawing through Make
// and leave the source objects alone.
class ContoursObject
    : public CollectionObject<zvapi::IDrawingContours, zvapi::IDrawingContour, ContourObject> {
 public:
  using CollectionObject::CollectionObject;

  bool Boolean(std::vector<zvapi::IDrawingContourPtr>& result, const zvapi::IDrawingObjectPtr& c1,
               const zvapi::IDrawingObjectPtr& c2, zvapi::zvBooleanType type) override {
    result.clear();
    if (Fails("ContourBoolean")) return false;
    // The range test takes the enumerators between zvIntersect and zvUnion to be consecutive, and
    // the cast to BooleanOp below takes both enumerations to number the operations alike.
    if (type < zvapi::zvIntersect || type > zvapi::zvUnion) {
      ReportFault(geo::kBadValue);
      return false;
    }
    const auto a = LoopOf(m_drawing, c1, m_place), b = LoopOf(m_drawing, c2, m_place);
    if (!a || !b) {
      ReportFault(geo::kUnsuitable);
      return false;
    }
    const auto loops = geo::Boolean(*a, *b, geo::BooleanOp(int(type)));
    if (!loops.ok()) {
      ReportFault(loops.error);
      return false;
    }
    for (const geo::Chain& loop : loops.value) result.push_back(Make(loop, m_place));
    // An operation without any resulting loop returns false with an empty list.
    return !result.empty();
  }

  zvapi::IDrawingGroupPtr Boundary(double x, double y,
                                   const std::vector<zvapi::IDrawingObjectPtr>& objects,
                                   bool asHatch) override {
    zvapi::IDrawingGroupPtr group = Build(x, y, objects, asHatch);
    // Written after the build because the entry records whether a group came out of it. A build
    // that throws therefore leaves no entry.
    m_drawing.journal.Add(JournalEntry("boundary")
                              .Set("doc", m_drawing.reference)
                              .Set("view", m_place.view)
                              .Set("x", x)
                              .Set("y", y)
                              .Set("objects", int(objects.size()))
                              .Set("hatch", asHatch)
                              .Set("result", bool(group)));
    return group;
  }

 private:
  zvapi::IDrawingGroupPtr Build(double x, double y,
                                const std::vector<zvapi::IDrawingObjectPtr>& objects,
                                bool asHatch) {
    if (Fails("Boundary")) return nullptr;
    std::vector<geo::Chain> curves;
    // Picks what may bound the area: live, lasting objects of the same view and macro object.
    // Hatches and fills are left out, as they fill areas and do not draw their borders.
    auto take = [&](DrawingItem& item) {
      if (item.deleted || item.place.view != m_place.view || item.place.macro != m_place.macro ||
          m_drawing.IsTemporary(item) || item.Covers({x, y}) ||
          item.Kind() == zvapi::zvDrHatch || item.Kind() == zvapi::zvDrColorFill)
        return;
      for (const geo::Curve& c : item.ShownCurves())
        if (auto chain = ChainOfCurve(c)) curves.push_back(std::move(*chain));
    };
    // An empty list means every object of the drawing, not none. Listed objects pass the same
    // tests, so naming one does not force it in.
    if (objects.empty()) {
      for (DrawingItem* item : m_drawing.Items()) take(*item);
    } else {
      for (const zvapi::IDrawingObjectPtr& o : objects)
        if (DrawingItem* item = o ? m_drawing.FindByIdentity(o.get()) : nullptr) take(*item);
    }
    const auto loops = geo::Boundary({x, y}, curves);
    if (!loops.ok() || loops.value.empty()) {
      // Finding no loop is no error of the kernel, so it is reported as unsuitable; otherwise the
      // kernel's own code is passed on. Nothing has been created up to this point.
      ReportFault(loops.ok() ? geo::kUnsuitable : loops.error);
      return nullptr;
    }
    GroupObject& group = m_drawing.NewGroup(true, L"");
    // The group open so far is remembered by its number, with 0 for none, since the new group
    // takes its place while the contours and the hatch are made.
    const int open = m_drawing.OpenGroup() ? m_drawing.OpenGroup()->number : 0;
    m_drawing.SetOpenGroup(group.number);
    std::vector<zvapi::IDrawingObjectPtr> made;
    // A fault thrown inside the build leaves nothing of it: the host's service throws whole.
    try {
      for (const geo::Chain& loop : loops.value) made.emplace_back(Make(loop, m_place).get());
      if (asHatch) {
        auto hatch = m_drawing.Create<HatchObject>(m_place);
        hatch->SetX(x);
        hatch->SetY(y);
        // The boundaries must be set before Update, as a region without any is refused. The
        // contours in turn were updated in Make, so they already show the curves the hatch is
        // built from.
        hatch->SetBoundaryObjects(made, true);
        hatch->Update();
      }
    } catch (...) {
      // The earlier group is reopened first, so that the clean-up does not run on the group that
      // is still open; the exception then goes on to the caller.
      m_drawing.SetOpenGroup(open);
      group.ReleaseObjects(true);
      group.Remove();
      throw;
    }
    m_drawing.SetOpenGroup(open);
    return zvapi::IDrawingGroupPtr(&group);
  }

  // Creates a contour in the drawing and updates it at once, so its curves are shown when the
  // caller gets it. Within this class the name hides the free Make template, which is why objects
  // here come from the drawing's Create.
  zvapi::IDrawingContourPtr Make(const geo::Chain& loop, Place place) {
    auto contour = m_drawing.Create<ContourObject>(place);
    contour->edit.chain = loop;
    contour->Update();
    return zvapi::IDrawingContourPtr(contour.get());
  }
};

}  // namespace

// This and the functions below give the collection of one kind of shape at a place of the drawing,
// tying the interface to the class that implements it.
zvapi::IEllipsesPtr EllipsesAt(Drawing* d, Place p) {
  return MakeCollection<zvapi::IEllipses, zvapi::IEllipse, EllipseObject>(d, p);
}
zvapi::IRectanglesPtr RectanglesAt(Drawing* d, Place p) {
  return MakeCollection<zvapi::IRectangles, zvapi::IRectangle, RectangleObject>(d, p);
}
zvapi::IRegularPolygonsPtr RegularPolygonsAt(Drawing* d, Place p) {
  return MakeCollection<zvapi::IRegularPolygons, zvapi::IRegularPolygon, RegularPolygonObject>(d,
                                                                                               p);
}
zvapi::IEquidistantsPtr EquidistantsAt(Drawing* d, Place p) {
  return MakeCollection<zvapi::IEquidistants, zvapi::IEquidistant, EquidistantObject>(d, p);
}
zvapi::IHatchesPtr HatchesAt(Drawing* d, Place p) {
  return MakeCollection<zvapi::IHatches, zvapi::IHatch, HatchObject>(d, p);
}
zvapi::IColouringsPtr ColouringsAt(Drawing* d, Place p) {
  return MakeCollection<zvapi::IColourings, zvapi::IColouring, FillObject>(d, p);
}
zvapi::INurbsesPtr NurbsesAt(Drawing* d, Place p) {
  // NURBS and contours have collection classes of their own for the extra methods, so they are
  // built directly, with the null drawing tested here because the class takes a reference.
  return d ? zvapi::INurbsesPtr(new NurbsesObject(*d, p)) : nullptr;
}
zvapi::IDrawingContoursPtr ContoursAt(Drawing* d, Place p) {
  return d ? zvapi::IDrawingContoursPtr(new ContoursObject(*d, p)) : nullptr;
}

}  // namespace host
