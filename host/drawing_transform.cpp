// Moving, turning and mirroring drawing objects: the geometry of every kind under a similarity of
// its frame, and the 2D document's move, rotate and mirror calls and its change bracket.
#include <algorithm>
#include <cmath>
#include <set>

#include "host/documents.h"
#include "host/faults.h"
#include "host/host.h"
#include "host/shapes.h"

namespace host {

namespace {

geo::Pt ApplyPt(const geo::Similarity& s, double x, double y) {
  return geo::Apply(s, geo::Pt{x, y});
}

// A direction angle under s: a mirror reflects it before the turn.
double ApplyAngle(const geo::Similarity& s, double angle) {
  return geo::NormalizeAngle((s.mirror ? 180.0 - angle : angle) + s.angle);
}

geo::Similarity Inverse(const geo::Similarity& s) {
  // The linear part of the inverse is mirror . R(-a) / k, which is R(a) . mirror / k for a mirror.
  geo::Similarity inverse{0, 0, s.mirror ? s.angle : -s.angle, 1.0 / s.scale, s.mirror};
  const geo::Pt o = geo::Apply(inverse, geo::Pt{s.x, s.y});
  inverse.x = -o.x;
  inverse.y = -o.y;
  return inverse;
}

// The similarity that fixes centre and applies the linear part of s about it.
geo::Similarity About(geo::Pt centre, geo::Similarity s) {
  s.x = 0;
  s.y = 0;
  const geo::Pt moved = geo::Apply(s, centre);
  s.x = centre.x - moved.x;
  s.y = centre.y - moved.y;
  return s;
}

std::string IdList(const std::vector<int>& ids) {
  std::string out = "[";
  for (size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
  return out + "]";
}

// A geometry placed at a point, with a direction where it has one (line, hatch, fill).
template <class Placed>
void TransformPlaced(Placed& g, const geo::Similarity& s) {
  const geo::Pt p = ApplyPt(s, g.x, g.y);
  g.x = p.x;
  g.y = p.y;
  if constexpr (requires { g.angle; }) g.angle = ApplyAngle(s, g.angle);
}

}  // namespace

void TransformGeometry(LineGeometry& g, const geo::Similarity& s) { TransformPlaced(g, s); }

void TransformGeometry(SegmentGeometry& g, const geo::Similarity& s) {
  const geo::Pt a = ApplyPt(s, g.x1, g.y1), b = ApplyPt(s, g.x2, g.y2);
  g = {a.x, a.y, b.x, b.y};
}

void TransformGeometry(CircleGeometry& g, const geo::Similarity& s) {
  const geo::Pt c = ApplyPt(s, g.xc, g.yc);
  g = {c.x, c.y, g.radius * s.scale};
}

void TransformGeometry(ArcGeometry& g, const geo::Similarity& s) {
  const geo::Pt c = ApplyPt(s, g.xc, g.yc);
  // A mirror keeps the arc's points but runs it the other way round.
  g = {c.x,
       c.y,
       g.radius * s.scale,
       ApplyAngle(s, g.angle1),
       ApplyAngle(s, g.angle2),
       g.clockwise != s.mirror};
}

void TransformGeometry(PointGeometry& g, const geo::Similarity& s) {
  const geo::Pt p = ApplyPt(s, g.x, g.y);
  g = {p.x, p.y};
}

void TransformGeometry(MarkerGeometry& g, const geo::Similarity& s) {
  const geo::Pt c = ApplyPt(s, g.xc, g.yc);
  g.xc = c.x;
  g.yc = c.y;
  // The sign stays upright; its semi-axes follow the axes they end up on, by quarter turns.
  const double turn = geo::NormalizeAngle(s.angle);
  const int quarters = int(std::lround(turn / 90.0)) % 4;
  if (std::abs(turn - quarters * 90.0) > 1e-9 && std::abs(turn - 360.0) > 1e-9) return;
  double* a = g.semiAxes;
  double axes[4] = {a[zvapi::zvAxisXPlus], a[zvapi::zvAxisXMinus], a[zvapi::zvAxisYPlus],
                    a[zvapi::zvAxisYMinus]};
  if (s.mirror) std::swap(axes[0], axes[1]);
  for (int q = 0; q < quarters; ++q) {
    // A quarter turn to the left: X+ goes to Y+, Y+ to X-, X- to Y-, Y- to X+.
    const double xPlus = axes[0], xMinus = axes[1], yPlus = axes[2], yMinus = axes[3];
    axes[2] = xPlus;
    axes[1] = yPlus;
    axes[3] = xMinus;
    axes[0] = yMinus;
  }
  for (int i = 0; i < 4; ++i) a[i] = axes[i];
}

void TransformGeometry(MacroGeometry& g, const geo::Similarity& s) {
  const geo::Similarity placed = geo::Compose(s, geo::Similarity{g.x, g.y, g.angle, 1, g.mirror});
  g.x = placed.x;
  g.y = placed.y;
  g.angle = geo::NormalizeAngle(placed.angle);
  g.mirror = placed.mirror;
}

void TransformGeometry(EllipseGeometry& g, const geo::Similarity& s) {
  const geo::EllipseArc e = std::get<geo::EllipseArc>(
      geo::Apply(s, geo::Curve{geo::EllipseArc{{g.xc, g.yc}, g.a, g.b, g.angle}}));
  g = {e.c.x, e.c.y, e.a, e.b, e.angle};
}

void TransformGeometry(RectangleGeometry& g, const geo::Similarity& s) {
  // The corner across the height goes where the first corner was: a mirror turns the height's
  // side over, and the image is the same rectangle from that corner.
  const double across = (g.angle + 90.0) * M_PI / 180.0;
  const geo::Pt corner =
      s.mirror ? geo::Pt{g.x + g.height * std::cos(across), g.y + g.height * std::sin(across)}
               : geo::Pt{g.x, g.y};
  const geo::Pt moved = geo::Apply(s, corner);
  g = {moved.x, moved.y, g.width * s.scale, g.height * s.scale, ApplyAngle(s, g.angle)};
}

void TransformGeometry(PolygonGeometry& g, const geo::Similarity& s) {
  const geo::Pt c = ApplyPt(s, g.xc, g.yc);
  g.xc = c.x;
  g.yc = c.y;
  g.radius *= s.scale;
  g.angle = ApplyAngle(s, g.angle);
}

void TransformGeometry(ContourGeometry& g, const geo::Similarity& s) {
  g.chain = std::get<geo::Chain>(geo::Apply(s, geo::Curve{g.chain}));
}

void TransformGeometry(NurbsGeometry& g, const geo::Similarity& s) {
  g.nurbs = std::get<geo::Nurbs>(geo::Apply(s, geo::Curve{g.nurbs}));
}

void TransformGeometry(EquidistantGeometry&, const geo::Similarity&) {}

void TransformGeometry(HatchGeometry& g, const geo::Similarity& s) { TransformPlaced(g, s); }

void TransformGeometry(FillGeometry& g, const geo::Similarity& s) { TransformPlaced(g, s); }

std::vector<int> Drawing::Transform(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                                    const geo::Similarity& s) {
  std::vector<int> moved;
  std::set<int> seen;
  // A group given in the list stands for the objects it holds.
  std::vector<DrawingItem*> items;
  for (const auto& object : objects) {
    if (auto* group = dynamic_cast<GroupObject*>(object.get())) {
      for (int id : group->members)
        if (DrawingItem* member = Find(id)) items.push_back(member);
    } else if (DrawingItem* item = FindByIdentity(object.get())) {
      items.push_back(item);
    }
  }
  for (DrawingItem* item : items) {
    if (!seen.insert(item->id).second) continue;
    geo::Similarity local = s;
    if (item->place.macro) {
      // From the object's frame into its view's, and back.
      Placement toView = FrameOf(*item);
      if (ViewObject* view = FindView(item->place.view))
        toView = geo::Compose(Inverse(view->placement), toView);
      local = geo::Compose(Inverse(toView), geo::Compose(s, toView));
    }
    item->TransformBy(local);
    item->ForgetBox();
    moved.push_back(item->id);
  }
  return moved;
}

void Drawing::TakeInto(DrawingItem& item, const MacroObject& macro) {
  // The macro object's contents lie in its frame on the sheet, turned by its own placement.
  const Placement inside = geo::Compose(FrameOf(macro), macro.ShownPlacement());
  item.TransformBy(geo::Compose(Inverse(inside), FrameOf(item)));
  SetPlace(item, Place{macro.place.view, macro.id});
  item.ForgetBox();
}

// ---- the 2D document's calls ----------------------------------------------------------------

bool Document2D::MoveObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects, double dx,
                             double dy) {
  const std::vector<int> moved = DrawingModel().Transform(objects, geo::Similarity{dx, dy});
  m_host.journal.Add(JournalEntry("move")
                         .Set("doc", m_reference)
                         .Set("objects", Raw{IdList(moved)})
                         .Set("dx", dx)
                         .Set("dy", dy));
  return !moved.empty();
}

bool Document2D::RotateObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects, double x,
                               double y, double angle) {
  const geo::Similarity turn = About({x, y}, geo::Similarity{0, 0, angle});
  const std::vector<int> moved = DrawingModel().Transform(objects, turn);
  m_host.journal.Add(JournalEntry("rotate")
                         .Set("doc", m_reference)
                         .Set("objects", Raw{IdList(moved)})
                         .Set("x", x)
                         .Set("y", y)
                         .Set("angle", angle));
  return !moved.empty();
}

zvapi::IZelvraAPIObjectPtr Document2D::MirrorObjects(
    const std::vector<zvapi::IZelvraAPIObjectPtr>& objects, int copy, int keepAttributes,
    int deleteSource, double x1, double y1, double x2, double y2) {
  std::vector<int> moved;
  // Only the mirror in place is the stand-in's: no copies kept, the sources themselves mirrored.
  const bool inPlace = copy == 0 && keepAttributes == 0 && deleteSource == 1;
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (inPlace && length > geo::kTolerance) {
    // Reflection in the line at angle t: R(2t) . (x, -y) = R(2t + 180) . (-x, y).
    const double t = geo::DirectionAngle({x1, y1}, {x2, y2});
    const geo::Similarity reflection =
        About({x1, y1}, geo::Similarity{0, 0, 2 * t + 180.0, 1, true});
    moved = DrawingModel().Transform(objects, reflection);
  }
  m_host.journal.Add(
      JournalEntry("mirror")
          .Set("doc", m_reference)
          .Set("objects", Raw{IdList(moved)})
          .Set("switches", Raw{"[" + std::to_string(copy) + "," + std::to_string(keepAttributes) +
                               "," + std::to_string(deleteSource) + "]"})
          .Set("x1", x1)
          .Set("y1", y1)
          .Set("x2", x2)
          .Set("y2", y2));
  if (moved.empty()) return nullptr;
  return zvapi::IZelvraAPIObjectPtr(new GenericObject);
}

void Document2D::BeginChange() {
  if (m_openChanges == 0) {
    m_pendingAtChange.clear();
    for (DrawingItem* item : DrawingModel().PendingEnds()) m_pendingAtChange.push_back(item->id);
  }
  ++m_openChanges;
  m_host.journal.Add(JournalEntry("change").Set("doc", m_reference).Set("open", true));
}

void Document2D::EndChange() {
  if (m_openChanges > 0 && --m_openChanges == 0) {
    // Ends of segments and arcs set in the change and not applied go with it, as the objects
    // the library held for the change are released.
    for (DrawingItem* item : DrawingModel().PendingEnds())
      if (std::find(m_pendingAtChange.begin(), m_pendingAtChange.end(), item->id) ==
              m_pendingAtChange.end())
        item->DropPending();
  }
  m_host.journal.Add(JournalEntry("change").Set("doc", m_reference).Set("open", false));
}

}  // namespace host
