// Shapes drawn as the user would (ellipses, contours, rectangles, regular polygons, NURBS,
// hatches and fills) and the measuring of a region.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "script.h"

namespace zvhost {

namespace {

using host::JsonObject;
namespace geo = host::geo;

// Decides where a list of numbers ends, so it must not throw. It is looser than Args::Real: strtod
// also takes 0x10 or +5, which then count as numbers here and make Args::Real throw. 1e999
// overflows to infinity, so it counts as a keyword.
bool IsNumber(const std::string& w) {
  if (w.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(w.c_str(), &end);
  return !*end && std::isfinite(v);
}

// The trailing options of a shape: the keywords it takes with their values, and [style N].
class Options {
 public:
  // Keeps a reference to the arguments, which must outlive it; from is the index of the first word
  // after the fixed ones.
  Options(const Args& args, size_t from) : m_args(args), m_at(from) {}
  bool Done() const { return m_at >= m_args.Size(); }
  bool Take(const char* word) {
    // The position moves on a match only, so callers can try one keyword after another in an
    // else-if chain.
    if (Done() || m_args.Word(m_at) != word) return false;
    ++m_at;
    return true;
  }
  double Real() {
    if (Done()) throw ScriptError("a number is missing");
    return m_args.Real(m_at++);
  }
  int Int() {
    if (Done()) throw ScriptError("a number is missing");
    return m_args.Int(m_at++);
  }
  // Numbers up to the next word that is none.
  std::vector<double> Reals() {
    std::vector<double> out;
    while (!Done() && IsNumber(m_args.Word(m_at))) out.push_back(m_args.Real(m_at++));
    return out;
  }
  // Call it while Done is false: it names the word at the current position, which no failed Take
  // has moved.
  [[noreturn]] void Unexpected() const {
    throw ScriptError("unexpected '" + m_args.Word(m_at) + "'");
  }
  int style = 1;
  // The layer of the new shape; -1 for the view's current layer.
  int layer = -1;
  // Takes [style N] or [layer N]; true when it did.
  bool TakeStyle() {
    if (Take("style")) {
      style = Int();
      return true;
    }
    if (!Take("layer")) return false;
    layer = Int();
    // -1 stands for no layer given, so a negative number from the script would be mistaken for
    // that.
    if (layer < 0) throw ScriptError("a layer must not be negative");
    return true;
  }

 private:
  const Args& m_args;
  size_t m_at;
};

// The count includes the kind in word 0: `ellipse 0 0 10 5` has five words, hence Need(args, 5)
// for four numbers.
void Need(const Args& args, size_t n) {
  if (args.Size() < n) throw ScriptError("too few arguments");
}

void PrintShape(Session& session, int id) {
  if (!id) throw ScriptError("the host refuses the shape");
  session.Print(JsonObject().Set("object", id));
}

// A shape made, moved to its layer when one was given.
int OnLayer(Session& session, int id, int layer) {
  // An id of 0 passes through untouched, so that PrintShape can report the refusal after this
  // call.
  if (!id || layer < 0) return id;
  zvapi::IDrawingObjectPtr obj = zvapi::QueryPtr<zvapi::IDrawingObject>(session.driver.Object(id));
  if (!obj) return id;
  obj->SetLayer(layer);
  obj->Update();
  return id;
}

// Follows a pen: at is where the last piece ended and start is where the contour began. Each
// keyword appends a piece beginning at the pen and then moves it, so consecutive pieces join
// without the script repeating a point.
int Contour(Session& session, const Args& args, int& style) {
  Need(args, 3);
  geo::Pt at{args.Real(1), args.Real(2)};
  const geo::Pt start = at;
  std::vector<geo::Piece> parts;
  Options o(args, 3);
  while (!o.Done()) {
    if (o.Take("to")) {
      // Braces evaluate their parts from left to right, so X is read before Y; the arguments of a
      // parenthesised call would have no such order.
      const geo::Pt to{o.Real(), o.Real()};
      parts.push_back(geo::Segment{at, to});
      at = to;
    } else if (o.Take("arc")) {
      const geo::Pt c{o.Real(), o.Real()}, to{o.Real(), o.Real()};
      const bool cw = o.Take("cw");
      // The radius is taken from the pen, so the arc's beginning lies on the circle by
      // construction and just its end needs checking.
      const double r = geo::Distance(c, at);
      // The two radii are compared as points on the x axis, which reuses the tolerance for points.
      // From 10 0, `arc 0 0 0 10` gives 10 and 10 and passes; `arc 0 0 0 11` gives 11 against 10
      // and is refused.
      if (!geo::Coincide({geo::Distance(c, to), 0}, {r, 0}))
        throw ScriptError("the arc's end is not on its circle");
      parts.push_back(geo::Arc{c, r, geo::DirectionAngle(c, at), geo::DirectionAngle(c, to), cw});
      at = to;
    } else if (o.Take("close")) {
      // A contour already back at its start gets no closing segment, which would have no length.
      // `contour 0 0 to 10 0 to 10 5 close` gets a third one, from 10 5 to 0 0.
      if (!geo::Coincide(at, start)) parts.push_back(geo::Segment{at, start});
      at = start;
    } else if (!o.TakeStyle()) {
      o.Unexpected();
    }
  }
  style = o.style;
  return OnLayer(session, session.driver.AddContour(parts, style), o.layer);
}

// Reads ids from word at onwards and leaves at on the first word that is no number, where the
// caller's options begin. A number that is not whole, such as 1.5, is not skipped: Args::Int
// throws on it.
std::vector<int> LeadingIds(const Args& args, size_t& at) {
  std::vector<int> ids;
  while (at < args.Size() && IsNumber(args.Word(at))) ids.push_back(args.Int(at++));
  if (ids.empty()) throw ScriptError("no boundary ids");
  return ids;
}

// Serves both kinds, since their words have the same layout; word 0 picks the driver call at the
// end.
void AddEllipseRectangle(zvhost::Session& session, const zvhost::Args& args) {
  host::Driver& d = session.driver;
  const std::string& kind = args.Word(0);
  // Four numbers, then [angle A] [style N].
  Need(args, 5);
  Options o(args, 5);
  double angle = 0;
  while (!o.Done())
    if (o.Take("angle"))
      angle = o.Real();
    else if (!o.TakeStyle())
      o.Unexpected();
  // Read after the options, so a line with both a bad option and a bad number reports the option.
  const double v[4] = {args.Real(1), args.Real(2), args.Real(3), args.Real(4)};
  PrintShape(session,
             OnLayer(session,
                     kind == "ellipse" ? d.AddEllipse(v[0], v[1], v[2], v[3], angle, o.style)
                                       : d.AddRectangle(v[0], v[1], v[2], v[3], angle, o.style),
                     o.layer));
}

// The constant exists for its initializer, which registers the kind during static initialization,
// so main finds the table filled.
const bool ellipseRegistered = zvhost::RegisterAddKind(
    "ellipse", "add ellipse XC YC A B [angle R] [style N] [layer N]", true, AddEllipseRectangle);
const bool rectangleRegistered = zvhost::RegisterAddKind(
    "rectangle", "add rectangle X Y W H [angle A] [style N] [layer N]", true, AddEllipseRectangle);

ZVHOST_ADD_KIND("polygon", "add polygon XC YC R N [angle A] [outer] [style N] [layer N]", true) {
  host::Driver& d = session.driver;
  Need(args, 5);
  Options o(args, 5);
  double angle = 0;
  // The driver takes a flag for inscribed, so the keyword `outer` clears it.
  bool inscribed = true;
  while (!o.Done())
    if (o.Take("angle"))
      angle = o.Real();
    else if (o.Take("outer"))
      inscribed = false;
    else if (!o.TakeStyle())
      o.Unexpected();
  PrintShape(session, OnLayer(session,
                              d.AddPolygon(args.Real(1), args.Real(2), args.Real(3), args.Int(4),
                                           angle, inscribed, o.style),
                              o.layer));
}

ZVHOST_ADD_KIND("nurbs",
                "add nurbs DEG X Y... [weights W...] [knots K...] [closed] [style N] [layer N]",
                true) {
  host::Driver& d = session.driver;
  Need(args, 2);
  Options o(args, 2);
  // The points have no count in front: Reals stops at the first keyword, and the lists after
  // `weights` and `knots` end the same way.
  const std::vector<double> poles = o.Reals();
  // Left empty when the script gives none, and passed on like that; their lengths are not compared
  // with the number of points here.
  std::vector<double> weights, knots;
  bool closed = false;
  while (!o.Done())
    if (o.Take("weights"))
      weights = o.Reals();
    else if (o.Take("knots"))
      knots = o.Reals();
    else if (o.Take("closed"))
      closed = true;
    else if (!o.TakeStyle())
      o.Unexpected();
  // Three points are six numbers; with five, the last X would have no Y.
  if (poles.size() % 2) throw ScriptError("the points of a NURBS come in pairs");
  PrintShape(
      session,
      OnLayer(session, d.AddNurbs(args.Int(1), poles, weights, knots, closed, o.style), o.layer));
}

ZVHOST_ADD_KIND("contour",
                "add contour X Y (to X Y | arc XC YC X Y [cw])... [close] [style N] [layer N]",
                true) {
  int style = 1;
  PrintShape(session, Contour(session, args, style));
}

// Serves both kinds. The keywords of a hatch alone are tested together with the hatch flag, so for
// a fill they fall through to Unexpected as any unknown word does.
void AddHatchFill(zvhost::Session& session, const zvhost::Args& args) {
  host::Driver& d = session.driver;
  const std::string& kind = args.Word(0);
  // Word 0 is the kind, so the ids begin at 1; the commands `constraint` and `measure` begin at 0.
  size_t at = 1;
  const std::vector<int> ids = LeadingIds(args, at);
  Options o(args, at);
  host::Driver::HatchSettings s;
  uint32_t fillColor = 0xFFFFFF;
  std::optional<geo::Pt> point;
  int layer = -1;
  const bool hatch = kind == "hatch";
  while (!o.Done()) {
    if (o.Take("at")) {
      point = geo::Pt{o.Real(), o.Real()};
    } else if (o.Take("color")) {
      // Read as a real because Args::Int stops at 2147483647, while a colour goes up to
      // 4294967295; a double holds each whole number of that range exactly.
      const double c = o.Real();
      // Must come before the cast: converting a double outside the range of uint32_t is undefined.
      // The comparison with floor refuses fractions such as 2.5.
      if (c < 0 || c > 0xFFFFFFFF || c != std::floor(c))
        throw ScriptError("a colour is 0 to 4294967295");
      (hatch ? s.color : fillColor) = uint32_t(c);
    } else if (o.Take("layer")) {
      // Taken before TakeStyle can see the word, because here the layer goes into the driver's
      // call and not through OnLayer.
      layer = o.Int();
    } else if (hatch && o.Take("hstyle")) {
      s.hstyle = o.Int();
    } else if (hatch && o.Take("angle")) {
      s.angle = o.Real();
    } else if (hatch && o.Take("step")) {
      s.step = o.Real();
    } else if (hatch && o.Take("width")) {
      s.width = o.Real();
    } else if (hatch && o.Take("type")) {
      const int t = o.Int();
      if (t != 0 && t != 1) throw ScriptError("type is 0 or 1");
      s.type = t == 1;
    } else if (!o.TakeStyle()) {
      o.Unexpected();
    }
  }
  const int id = hatch ? d.AddHatch(ids, s, point, o.style, layer)
                       : d.AddFill(ids, fillColor, point, o.style, layer);
  if (!id)
    throw ScriptError(
        "a boundary is no curve where the region goes (the current view, or its macro object)");
  session.Print(JsonObject().Set("object", id));
}

const bool hatchRegistered =
    zvhost::RegisterAddKind("hatch",
                            "add hatch ID... [hstyle N] [angle A] [step S] [width W] [color C] "
                            "[type 0|1] [at X Y] [style N] [layer N]",
                            true, AddHatchFill);
const bool fillRegistered = zvhost::RegisterAddKind(
    "fill", "add fill ID... [color C] [at X Y] [style N] [layer N]", true, AddHatchFill);

// Ten significant digits hide the rounding noise of the sums: 0.30000000000000004 prints as 0.3. A
// value smaller than 5e-13 in size, such as -3e-14, prints as a plain 0, which also avoids a "-0".
host::Raw Figure(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.10g", std::abs(v) < 5e-13 ? 0.0 : v);
  return host::Raw{buf};
}

}  // namespace

}  // namespace zvhost

// constraint OBJ ID...: a parametric constraint of fill or hatch OBJ binding the objects ID...
ZVHOST_COMMAND("constraint", "constraint OBJ ID...") {
  size_t at = 0;
  const std::vector<int> ids = zvhost::LeadingIds(args, at);
  // A word left over after the ids is an error, as the command has no options; two ids are the
  // least, the fill or hatch and one object to bind.
  if (at != args.Size() || ids.size() < 2)
    throw zvhost::ScriptError("constraint takes a fill or hatch and the objects it binds");
  // The first id is the fill or hatch, the others are what it gets bound to.
  const int n = session.driver.AddConstraint(ids.front(), {ids.begin() + 1, ids.end()});
  if (!n) throw zvhost::ScriptError("no fill or hatch of the active drawing, or an unknown object");
  session.Print(host::JsonObject().Set("constraint", n));
}

// measure ID... [cm] [density D length L]: area, centroid, moments and mass of the region the
// objects bound, in mm (cm with cm); unless given, steel (7.856 g/cm3) one metre long.
ZVHOST_COMMAND("measure", "measure ID... [cm] [density D] [length L]") {
  size_t at = 0;
  const std::vector<int> ids = zvhost::LeadingIds(args, at);
  zvhost::Options o(args, at);
  // Taken before the loop because the default length depends on it: one metre is 100 in cm and
  // 1000 in mm. So `cm` must follow the ids directly; after `density 7` it is unexpected.
  const bool cm = o.Take("cm");
  double density = 7.856, length = cm ? 100 : 1000;
  while (!o.Done())
    if (o.Take("density"))
      density = o.Real();
    else if (o.Take("length"))
      length = o.Real();
    else
      o.Unexpected();
  const auto m = session.driver.Measure(ids, cm, density, length);
  if (!m) throw zvhost::ScriptError("no active drawing, or an unknown object");
  std::string list = "[";
  for (size_t i = 0; i < ids.size(); ++i) list += (i ? "," : "") + std::to_string(ids[i]);
  host::JsonObject out;
  out.Set("measure", host::Raw{list + "]"}).Set("result", m->result);
  out.Set("area", zvhost::Figure(m->area))
      .Set("xc", zvhost::Figure(m->xc))
      .Set("yc", zvhost::Figure(m->yc));
  out.Set("jx", zvhost::Figure(m->jx))
      .Set("jy", zvhost::Figure(m->jy))
      .Set("mass", zvhost::Figure(m->mass));
  session.Print(out);
}
