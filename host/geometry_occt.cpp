// The geometry kernel's Open CASCADE side: the one file of the host that includes it. Pieces become
// edges on the plane z = 0 and come back as pieces; every entry point stops kernel exceptions and
// turns them into error 2.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstring>
#include <cmath>
#include <map>
#include <limits>
#include <numbers>
#include <optional>
#include <stdexcept>

// Debian's 7.6.3 headers lack NCollection_AliasedArray.hxx, which Poly_Triangulation.hxx needs;
// nothing here meshes, so the triangulation stays an incomplete type.
#include <Poly_MeshPurpose.hxx>
#include <Standard_Handle.hxx>
#define _Poly_Triangulation_HeaderFile
// Converts pieces and chains into Open CASCADE curves, edges, wires and faces, lets the kernel
// compute on them, and reads the results back as pieces. Each public operation that reaches the
// kernel runs inside Guarded, so the checks on the way in can simply throw and still come out as
// error codes. Region results pass through LoopsOf, which orients, merges and orders them; offsets
// go through Isolated, which does the work in a forked child and carries the chains back as bytes.
// Processor time bounds the general-fuse stages through Deadline, and the offset child through the
// parent's polling loop.
class Poly_Triangulation;

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_BooleanOperation.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2dAPI_ProjectPointOnCurve.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAPI.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressScope.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <ShapeFix_ShapeTolerance.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2d.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Circ2d.hxx>
#include <gp_Elips2d.hxx>
#include <gp_Pln.hxx>

#include "host/geometry_kernel.h"

namespace host::geo {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kTwoPi = 2 * std::numbers::pi;

// A bad value found while converting: answered as error 1, not as a kernel failure.
struct BadValue {};
// The time limit passed.
struct TimedOut {};

// Runs a kernel computation; whatever it throws ends here as an error code.
template <class T, class F>
Outcome<T> Guarded(F&& f) {
  // The handlers are separate because BadValue and TimedOut derive from nothing, and the kernel's
  // Standard_Failure is not a std::exception in the 7.6 headers. An error that f returns rather
  // than throws, such as kUnsuitable, passes through unchanged.
  try {
    return f();
  } catch (const BadValue&) {
    return {T{}, kBadValue};
  } catch (const TimedOut&) {
    return {T{}, kKernelFailed};
  } catch (const Standard_Failure&) {
    return {T{}, kKernelFailed};
  } catch (const std::exception&) {
    return {T{}, kKernelFailed};
  }
}

// The processor time this thread has used, in seconds: the time limit counts the kernel's own
// work, so a busy machine does not make a sound call fail.
double ThreadSeconds() {
  // The clock belongs to the calling thread, so only differences between two readings on the same
  // thread mean anything.
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Stops a kernel algorithm that takes progress reports once the time limit has passed.
class Deadline : public Message_ProgressIndicator {
 public:
  // The budget starts running at construction, so the object is made just before the kernel work
  // it is meant to limit.
  Deadline() : start_(ThreadSeconds()) {}
  // A further stage of one call, under the same limit.
  explicit Deadline(const Deadline& earlier) : Message_ProgressIndicator(), start_(earlier.start_) {}
  Standard_Boolean UserBreak() override { return Passed(); }
  void Show(const Message_ProgressScope&, const Standard_Boolean) override {}
  // The kernel asks through UserBreak and gives up early; Check is for the steps between, where
  // the kernel is given no progress range to ask through.
  bool Passed() const { return ThreadSeconds() - start_ > kKernelTimeLimitSeconds; }
  void Check() const {
    if (Passed()) throw TimedOut{};
  }

 private:
  double start_;
};

// Runs a general-fuse family algorithm fuzzily on this thread, stopped at the call's time limit.
bool Run(BRepAlgoAPI_BuilderAlgo& algo, const Deadline& limit) {
  // Inputs that miss each other by up to this distance are treated as touching, which keeps nearly
  // coincident edges from leaving slivers in the result.
  algo.SetFuzzyValue(kKernelFuzzy);
  // The kernel may otherwise adjust the argument shapes themselves while it works, for example
  // their tolerances.
  algo.SetNonDestructive(Standard_True);
  // Deadline reads the processor time of the calling thread, so work handed to other threads would
  // not count against the limit.
  algo.SetRunParallel(Standard_False);
  // Each stage gets its own progress indicator but inherits the start time. If Boundary's fuse
  // takes 1.5 s, its splitter has 0.5 s left of the 2 s, not a fresh 2 s.
  Handle(Deadline) stage = new Deadline(limit);
  algo.Build(stage->Start());
  // An interrupted build leaves an incomplete result, so the limit is tested before the
  // algorithm's state is looked at.
  limit.Check();
  return algo.IsDone() && !algo.HasErrors();
}

bool Finite(double v) { return std::isfinite(v); }
bool Finite(Pt p) { return Finite(p.x) && Finite(p.y); }

gp_Pnt2d P2(Pt p) { return gp_Pnt2d(p.x, p.y); }
// Everything is modelled on z = 0, which is why FromP can drop the third coordinate on the way
// back.
gp_Pnt P3(Pt p) { return gp_Pnt(p.x, p.y, 0); }
Pt FromP(const gp_Pnt& p) { return {p.X(), p.Y()}; }
Pt FromP(const gp_Pnt2d& p) { return {p.X(), p.Y()}; }

// --- NURBS: our flat knots to the kernel's distinct knots with multiplicities ---

std::vector<double> FlatKnots(const Nurbs& n) {
  // Knots that were given are used as they stand; the rest of the function makes uniform ones.
  // CheckNurbs has to test degree and pole count before it calls here, since the clamped case
  // below counts on at least degree + 1 poles.
  if (!n.knots.empty()) return n.knots;
  const int count = static_cast<int>(n.poles.size());
  std::vector<double> k;
  if (n.periodic) {
    // A periodic curve has one knot per pole plus the one that closes the period: 4 poles give 0 1
    // 2 3 4.
    for (int i = 0; i <= count; ++i) k.push_back(i);
    return k;
  }
  // The end knots are repeated degree + 1 times so that the curve starts and ends on its outer
  // poles. With 5 poles of degree 3, inner is 1 and the knots are 0 0 0 0 1 2 2 2 2, nine in all,
  // which equals poles + degree + 1.
  const int inner = count - n.degree - 1;
  for (int i = 0; i <= n.degree; ++i) k.push_back(0);
  for (int i = 1; i <= inner; ++i) k.push_back(i);
  for (int i = 0; i <= n.degree; ++i) k.push_back(inner + 1);
  return k;
}

// The knot values[i] occurs mults[i] times, so both lists have the same length. The flat knots 0 0
// 0 1 2 2 2 become the values 0 1 2 with the multiplicities 3 1 3.
struct KernelKnots {
  std::vector<double> values;
  std::vector<int> mults;
};

KernelKnots Compress(const std::vector<double>& flat) {
  KernelKnots k;
  for (double v : flat) {
    // A knot is compared with the first value of its group, not with its neighbour, so a run of
    // tiny steps cannot drift into one knot. The allowance is relative above 1 and absolute below
    // it. The input must already be sorted, which CheckNurbs tests before it compresses.
    if (!k.values.empty() && std::abs(v - k.values.back()) <= 1e-12 * std::max(1.0, std::abs(v))) {
      ++k.mults.back();
    } else {
      k.values.push_back(v);
      k.mults.push_back(1);
    }
  }
  return k;
}

// Throws BadValue unless the curve can be handed to the kernel. The tests are ordered: degree and
// pole count come first because FlatKnots relies on them, and finite, non-decreasing knots come
// before Compress, which groups only neighbours.
void CheckNurbs(const Nurbs& n) {
  const int count = static_cast<int>(n.poles.size());
  if (n.degree < 1 || n.degree > 9 || count < 2) throw BadValue{};
  if (!n.periodic && count < n.degree + 1) throw BadValue{};
  if (n.periodic && count < 2) throw BadValue{};
  for (Pt p : n.poles)
    if (!Finite(p)) throw BadValue{};
  if (!n.weights.empty()) {
    if (n.weights.size() != n.poles.size()) throw BadValue{};
    for (double w : n.weights)
      if (!Finite(w) || w <= 0) throw BadValue{};
  }
  const std::vector<double> flat = FlatKnots(n);
  const size_t expected = n.periodic ? n.poles.size() + 1 : n.poles.size() + n.degree + 1;
  if (flat.size() != expected) throw BadValue{};
  for (size_t i = 0; i < flat.size(); ++i) {
    if (!Finite(flat[i])) throw BadValue{};
    if (i && flat[i] < flat[i - 1]) throw BadValue{};
  }
  // All knots equal would give a curve with an empty parameter range. The test is written as a
  // negated comparison, so it fails unless the range is really positive.
  if (!(flat.back() > flat.front())) throw BadValue{};
  const KernelKnots k = Compress(flat);
  for (size_t i = 0; i < k.mults.size(); ++i) {
    // A clamped end may repeat its knot degree + 1 times, while an inner knot, or any knot of a
    // periodic curve, may do so at most degree times. A cubic therefore takes 0 0 0 0 at its start
    // but no more than three equal knots inside.
    const bool end = i == 0 || i + 1 == k.mults.size();
    if (k.mults[i] > n.degree + (end && !n.periodic ? 1 : 0)) throw BadValue{};
  }
}

// Builds the kernel's curve after checking the input, filling in weights of 1 where none are
// given. Kernel arrays count from 1, hence the shifted indices.
Handle(Geom_BSplineCurve) MakeBSpline3d(const Nurbs& n) {
  CheckNurbs(n);
  const int count = static_cast<int>(n.poles.size());
  TColgp_Array1OfPnt poles(1, count);
  TColStd_Array1OfReal weights(1, count);
  for (int i = 0; i < count; ++i) {
    poles.SetValue(i + 1, P3(n.poles[i]));
    weights.SetValue(i + 1, n.weights.empty() ? 1.0 : n.weights[i]);
  }
  KernelKnots k = Compress(FlatKnots(n));
  if (n.periodic) {
    // The kernel counts the period's closing knot like the first one.
    k.mults.front() = std::max(k.mults.front(), k.mults.back());
    // The first and last knot are the same point of the period, so both take the larger of their
    // multiplicities. Without the closing knot, the multiplicities must then add up to the number
    // of poles: four poles on the knots 0 1 2 3 4 give 1 + 1 + 1 + 1 = 4.
    k.mults.back() = k.mults.front();
    int sum = 0;
    for (size_t i = 0; i + 1 < k.mults.size(); ++i) sum += k.mults[i];
    if (sum != count) throw BadValue{};
  }
  TColStd_Array1OfReal knots(1, static_cast<int>(k.values.size()));
  TColStd_Array1OfInteger mults(1, static_cast<int>(k.values.size()));
  for (size_t i = 0; i < k.values.size(); ++i) {
    knots.SetValue(static_cast<int>(i) + 1, k.values[i]);
    mults.SetValue(static_cast<int>(i) + 1, k.mults[i]);
  }
  try {
    // A refusal by the constructor is due to the data, so it is turned into BadValue; otherwise
    // Guarded would report it as a kernel failure.
    return new Geom_BSplineCurve(poles, weights, knots, mults, n.degree, n.periodic);
  } catch (const Standard_Failure&) {
    throw BadValue{};
  }
}

Nurbs FromBSpline(Handle(Geom_BSplineCurve) bs) {
  if (bs->IsPeriodic()) {
    // Handles share their object, so the curve is copied before it is opened up; the caller's
    // periodic curve stays as it was.
    bs = Handle(Geom_BSplineCurve)::DownCast(bs->Copy());
    bs->SetNotPeriodic();
  }
  Nurbs n;
  n.degree = bs->Degree();
  for (int i = 1; i <= bs->NbPoles(); ++i) {
    n.poles.push_back(FromP(bs->Pole(i)));
    n.weights.push_back(bs->Weight(i));
  }
  // The kernel reports a weight for every pole even when all are equal. An empty list stands for a
  // non-rational curve here, just as MakeBSpline3d reads it.
  if (!bs->IsRational()) n.weights.clear();
  for (int i = 1; i <= bs->NbKnots(); ++i)
    for (int m = 0; m < bs->Multiplicity(i); ++m) n.knots.push_back(bs->Knot(i));
  return n;
}

// --- Pieces as kernel curves, directed as the piece runs ---

void CheckPiece(const Piece& piece) {
  // The conversions below rely on these limits: a segment needs two distinct ends to have a
  // direction, and circles and ellipses need radii above kTolerance. Non-finite numbers are
  // stopped here, before any kernel object is built from them.
  if (auto* s = std::get_if<Segment>(&piece)) {
    if (!Finite(s->a) || !Finite(s->b) || Coincide(s->a, s->b)) throw BadValue{};
  } else if (auto* a = std::get_if<Arc>(&piece)) {
    if (!Finite(a->c) || !Finite(a->r) || !Finite(a->a1) || !Finite(a->a2) || a->r <= kTolerance)
      throw BadValue{};
  } else if (auto* e = std::get_if<EllipseArc>(&piece)) {
    if (!Finite(e->c) || !Finite(e->a) || !Finite(e->b) || !Finite(e->angle) || !Finite(e->t1) ||
        !Finite(e->t2) || e->a <= kTolerance || e->b <= kTolerance)
      throw BadValue{};
  } else {
    CheckNurbs(std::get<Nurbs>(piece));
  }
}

// Gives the piece as a bounded curve whose parameter grows from the piece's start to its end. That
// direction matters to IntersectPieces, which orders points by parameter, and to SideOf, which
// takes left from the tangent.
Handle(Geom2d_Curve) ToCurve2d(const Piece& piece) {
  CheckPiece(piece);
  if (auto* s = std::get_if<Segment>(&piece)) {
    const double len = Distance(s->a, s->b);
    gp_Dir2d dir(s->b.x - s->a.x, s->b.y - s->a.y);
    // The line's direction has unit length, so the parameter is the distance from the start and
    // runs from 0 to the segment's length.
    return new Geom2d_TrimmedCurve(new Geom2d_Line(P2(s->a), dir), 0, len);
  }
  if (auto* a = std::get_if<Arc>(&piece)) {
    Handle(Geom2d_Circle) circle = new Geom2d_Circle(gp_Ax2d(P2(a->c), gp_Dir2d(1, 0)), a->r);
    const double sweep = Sweep(*a) * kRad;
    if (!a->clockwise) {
      const double u1 = NormalizeAngle(a->a1) * kRad;
      return new Geom2d_TrimmedCurve(circle, u1, u1 + sweep);
    }
    // A kernel circle runs counter-clockwise, so a clockwise arc is built from its end angle and
    // then reversed. An arc going clockwise from 90 to 0 degrees is trimmed as 0 to 90 and turned
    // round.
    const double u1 = NormalizeAngle(a->a2) * kRad;
    Handle(Geom2d_TrimmedCurve) ccw = new Geom2d_TrimmedCurve(circle, u1, u1 + sweep);
    return ccw->Reversed();
  }
  if (auto* e = std::get_if<EllipseArc>(&piece)) {
    // The kernel wants its major axis first: a smaller a turns the frame a quarter.
    const double u = e->angle * kRad;
    gp_Dir2d x(std::cos(u), std::sin(u));
    gp_Dir2d y(-std::sin(u), std::cos(u));
    double shift = 0, major = e->a, minor = e->b;
    gp_Dir2d majorDir = x;
    if (e->a < e->b) {
      // With the major axis along the piece's own y, each parameter drops by 90 degrees. For a = 2
      // and b = 5, the parameter 0 must lie at 2 along x; it becomes 270, where the major part is
      // zero and the minor part points back along x, at distance 2.
      shift = -90;
      major = e->b;
      minor = e->a;
      majorDir = y;
    }
    gp_Elips2d el(gp_Ax2d(P2(e->c), majorDir), major, minor, true);
    Handle(Geom2d_Ellipse) ellipse = new Geom2d_Ellipse(el);
    const double sweep = Sweep(*e) * kRad;
    // As with arcs, a clockwise piece is trimmed from its end parameter and reversed. t1 and t2
    // are parameters of the ellipse, not directions from its centre, which is what lets a constant
    // shift account for the turned frame.
    const double from = (e->clockwise ? e->t2 : e->t1) + shift;
    const double u1 = NormalizeAngle(from) * kRad;
    Handle(Geom2d_TrimmedCurve) ccw = new Geom2d_TrimmedCurve(ellipse, u1, u1 + sweep);
    if (!e->clockwise) return ccw;
    return ccw->Reversed();
  }
  Handle(Geom_BSplineCurve) bs = MakeBSpline3d(std::get<Nurbs>(piece));
  return GeomAPI::To2d(bs, gp_Pln(gp::XOY()));
}

Handle(Geom_Curve) ToCurve3d(const Piece& piece) {
  if (auto* n = std::get_if<Nurbs>(&piece)) return MakeBSpline3d(*n);
  return GeomAPI::To3d(ToCurve2d(piece), gp_Pln(gp::XOY()));
}

double Angle(Pt c, const gp_Pnt& p) { return DirectionAngle(c, FromP(p)); }

// The piece an edge runs along, in the edge's own sense.
Piece FromEdge(const TopoDS_Edge& edge) {
  BRepAdaptor_Curve c(edge);
  const double f = c.FirstParameter(), l = c.LastParameter();
  const bool reversed = edge.Orientation() == TopAbs_REVERSED;
  // An edge with reversed orientation is run against its curve's parameter, so its start is the
  // point at the last parameter.
  const gp_Pnt start = c.Value(reversed ? l : f), end = c.Value(reversed ? f : l);
  // Start and end of a full turn are the same point, and two angles computed from them could
  // differ by rounding and read as a tiny sweep. The parameter span tells the two cases apart, and
  // a full turn is then stored with equal angles.
  const bool whole = std::abs(l - f - kTwoPi) < 1e-9;
  switch (c.GetType()) {
    case GeomAbs_Line:
      return Segment{FromP(start), FromP(end)};
    case GeomAbs_Circle: {
      const gp_Circ circ = c.Circle();
      const Pt centre = FromP(circ.Location());
      // Two things can turn the direction round: a circle whose axis points down, and a reversed
      // edge. When both hold they cancel, and the arc is counter-clockwise again.
      const bool ccw = (circ.Axis().Direction().Z() > 0) != reversed;
      const double a1 = Angle(centre, start);
      return Arc{centre, circ.Radius(), a1, whole ? a1 : Angle(centre, end), !ccw};
    }
    case GeomAbs_Ellipse: {
      const gp_Elips el = c.Ellipse();
      const double z = el.Axis().Direction().Z();
      const gp_Dir xd = el.XAxis().Direction();
      EllipseArc e;
      e.c = FromP(el.Location());
      e.a = el.MajorRadius();
      e.b = el.MinorRadius();
      e.angle = NormalizeAngle(std::atan2(xd.Y(), xd.X()) / kRad);
      // On an ellipse whose normal points down the parameter grows clockwise as seen from above,
      // so its sign is flipped to fit the counter-clockwise parameters of EllipseArc.
      auto ours = [&](double param) { return NormalizeAngle((z > 0 ? param : -param) / kRad); };
      e.t1 = ours(reversed ? l : f);
      e.t2 = whole ? e.t1 : ours(reversed ? f : l);
      e.clockwise = (z > 0) == reversed;
      return e;
    }
    default: {
      double cf = 0, cl = 0;
      Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, cf, cl);
      // Every other curve type comes back as a NURBS, trimmed to the part the edge covers and
      // reversed if the edge is, so the poles run from the edge's start to its end.
      Handle(Geom_BSplineCurve) bs =
          GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, cf, cl));
      if (reversed) bs->Reverse();
      return FromBSpline(bs);
    }
  }
}

// --- Chains as wires and faces ---

struct Shaper {
  TopoDS_Builder builder;

  TopoDS_Vertex Vertex(Pt p) {
    TopoDS_Vertex v = BRepBuilderAPI_MakeVertex(P3(p)).Vertex();
    // An arc's end computed from its angle can differ in the last digits from the neighbour's
    // start. The widened tolerance lets the kernel accept both as lying at this vertex.
    ShapeFix_ShapeTolerance().SetTolerance(v, kKernelFuzzy);
    return v;
  }

  TopoDS_Edge Edge(const Piece& piece, const TopoDS_Vertex& v1, const TopoDS_Vertex& v2) {
    Handle(Geom_Curve) curve = ToCurve3d(piece);
    BRepBuilderAPI_MakeEdge make(curve, v1, v2, curve->FirstParameter(), curve->LastParameter());
    if (!make.IsDone()) throw BadValue{};
    return make.Edge();
  }

  // The chain's edges joined at shared vertices; a closed chain ends where it starts.
  TopoDS_Wire Wire(const Chain& chain, bool closed) {
    // Neighbouring edges use the same vertex object, not merely equal points, because the kernel
    // takes connection from shared topology. The last edge of a closed chain ends at the very
    // vertex the first one started from; a whole circle thus has one vertex at both ends. The
    // chain must have at least one part.
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    const TopoDS_Vertex first = Vertex(StartOf(chain.parts.front()));
    TopoDS_Vertex from = first;
    for (size_t i = 0; i < chain.parts.size(); ++i) {
      const bool last = i + 1 == chain.parts.size();
      const TopoDS_Vertex to = last && closed ? first : Vertex(EndOf(chain.parts[i]));
      builder.Add(wire, Edge(chain.parts[i], from, to));
      from = to;
    }
    wire.Closed(closed);
    return wire;
  }

  // The face a closed chain bounds, its boundary run counter-clockwise on the plane's normal +z.
  TopoDS_Face Face(const Chain& chain) {
    // All faces therefore have the same orientation whichever way the chain was drawn. OffsetOnce
    // depends on it when it chooses the sign of a closed offset.
    const Chain ccw = SignedArea(chain) < 0 ? Reversed(chain) : chain;
    BRepBuilderAPI_MakeFace make(gp_Pln(gp::XOY()), Wire(ccw, true), Standard_True);
    if (!make.IsDone()) throw BadValue{};
    return make.Face();
  }

  TopoDS_Shape Edges(const std::vector<Chain>& curves) {
    TopoDS_Compound all;
    builder.MakeCompound(all);
    for (const Chain& c : curves)
      if (!c.parts.empty()) builder.Add(all, Wire(c, IsClosed(c)));
    return all;
  }
};

Chain FromWire(const TopoDS_Wire& wire, const TopoDS_Face& face) {
  Chain chain;
  // Walks the edges in the order they connect, with the face given to settle the order where the
  // wire alone leaves it open. Internal and external edges bound no area and are left out of the
  // loop.
  for (BRepTools_WireExplorer it(wire, face); it.More(); it.Next()) {
    if (it.Current().Orientation() == TopAbs_INTERNAL || it.Current().Orientation() == TopAbs_EXTERNAL)
      continue;
    chain.parts.push_back(FromEdge(it.Current()));
  }
  return chain;
}

Chain FromWire(const TopoDS_Wire& wire) {
  Chain chain;
  for (BRepTools_WireExplorer it(wire); it.More(); it.Next()) chain.parts.push_back(FromEdge(it.Current()));
  return chain;
}

// --- Results: merged, started at the least joint, ordered ---

bool Less(Pt a, Pt b) {
  // Ys within kTolerance count as equal and leave the choice to x, so rounding noise in y does not
  // decide which of two joints on one level comes first.
  if (std::abs(a.y - b.y) > kTolerance) return a.y < b.y;
  return a.x < b.x - kTolerance;
}

// Two pieces that continue one another on one line or one circle, as one piece.
std::optional<Piece> Merge(const Piece& p, const Piece& q) {
  // The caller must pass neighbours, q starting where p ends; that joint is not tested here.
  auto* s1 = std::get_if<Segment>(&p);
  auto* s2 = std::get_if<Segment>(&q);
  if (s1 && s2) {
    const double ux = s1->b.x - s1->a.x, uy = s1->b.y - s1->a.y;
    const double vx = s2->b.x - s2->a.x, vy = s2->b.y - s2->a.y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    // The cross product divided by the longer length is how far the shorter segment strays from
    // the longer one's line, so the limit is a distance and not an angle. The positive dot product
    // keeps a segment that doubles back on the first from being swallowed by it.
    if (std::abs(ux * vy - uy * vx) <= kTolerance * std::max(lu, lv) && ux * vx + uy * vy > 0)
      return Segment{s1->a, s2->b};
    return std::nullopt;
  }
  auto* a1 = std::get_if<Arc>(&p);
  auto* a2 = std::get_if<Arc>(&q);
  // The joined sweep must stay short of a full turn, because an arc with equal angles stands for a
  // whole circle. Two half circles therefore remain two arcs.
  if (a1 && a2 && a1->clockwise == a2->clockwise && Coincide(a1->c, a2->c) &&
      std::abs(a1->r - a2->r) <= kTolerance && Sweep(*a1) + Sweep(*a2) < 360 - 1e-9)
    return Arc{a1->c, a1->r, a1->a1, a2->a2, a1->clockwise};
  return std::nullopt;
}

void MergeRuns(Chain& chain, bool closed) {
  std::vector<Piece> out;
  for (const Piece& p : chain.parts) {
    if (!out.empty())
      if (auto m = Merge(out.back(), p)) {
        out.back() = *m;
        continue;
      }
    out.push_back(p);
  }
  // The joint between the last and the first piece is seen only here. A square whose loop starts
  // in the middle of a side arrives as five segments; the fifth is merged into the first and four
  // remain. The loop's start moves back with it.
  while (closed && out.size() > 1)
    if (auto m = Merge(out.back(), out.front())) {
      out.front() = *m;
      out.pop_back();
    } else {
      break;
    }
  chain.parts = std::move(out);
}

// For closed chains only: rotating the parts of an open one would break its order. An empty chain
// is left as it is.
void StartAtLeastJoint(Chain& chain) {
  size_t best = 0;
  for (size_t i = 1; i < chain.parts.size(); ++i)
    if (Less(StartOf(chain.parts[i]), StartOf(chain.parts[best]))) best = i;
  std::rotate(chain.parts.begin(), chain.parts.begin() + static_cast<std::ptrdiff_t>(best),
              chain.parts.end());
}

// Moves the result's joints onto the operands' vertices or crossings they stand for.
class Snapper {
 public:
  // The grid stores positions in targets_, so that list must keep its order once the grid is
  // built. It is a multimap because several targets can fall into one cell.
  explicit Snapper(std::vector<Pt> targets) : targets_(std::move(targets)) {
    for (size_t i = 0; i < targets_.size(); ++i) grid_.emplace(Key(targets_[i]), i);
  }
  Pt operator()(Pt p) const {
    const auto [kx, ky] = Key(p);
    const Pt* best = nullptr;
    // Cells are as wide as the snapping distance, so a target within reach lies in the point's own
    // cell or one of the eight around it. With cells of 0.00001, x = 0.000021 is in cell 2 and
    // finds a target at 0.000012 in cell 1, 0.000009 away. A point with no target in reach is
    // returned unchanged.
    double bestD = kSnap;
    for (long dx = -1; dx <= 1; ++dx)
      for (long dy = -1; dy <= 1; ++dy) {
        auto [from, to] = grid_.equal_range({kx + dx, ky + dy});
        for (auto it = from; it != to; ++it) {
          const double d = Distance(p, targets_[it->second]);
          if (d <= bestD) {
            bestD = d;
            best = &targets_[it->second];
          }
        }
      }
    return best ? *best : p;
  }
  void Apply(Chain& chain) const {
    for (Piece& piece : chain.parts) {
      if (auto* s = std::get_if<Segment>(&piece)) {
        s->a = (*this)(s->a);
        s->b = (*this)(s->b);
      } else if (auto* a = std::get_if<Arc>(&piece)) {
        // An arc keeps its centre and radius and only turns its ends toward the snapped points, so
        // it stays on its circle. A whole circle gets equal angles again. Elliptic and free-form
        // pieces are not moved.
        const bool whole = Sweep(*a) >= 360;
        a->a1 = DirectionAngle(a->c, (*this)(ArcStart(*a)));
        a->a2 = whole ? a->a1 : DirectionAngle(a->c, (*this)(ArcEnd(*a)));
      }
    }
  }

 private:
  static constexpr double kSnap = 10 * kKernelFuzzy;
  static std::pair<long, long> Key(Pt p) {
    return {std::lround(std::floor(p.x / kSnap)), std::lround(std::floor(p.y / kSnap))};
  }
  std::vector<Pt> targets_;
  std::multimap<std::pair<long, long>, size_t> grid_;
};

std::vector<Pt> SnapTargets(const Chain& a, const Chain& b) {
  std::vector<Pt> targets;
  // The chains are closed, as CheckRegion has made sure, so the starts of the parts cover every
  // vertex.
  for (const Chain* c : {&a, &b})
    for (const Piece& p : c->parts) targets.push_back(StartOf(p));
  // Exact crossings are computed for segments and arcs only; crossings that involve an ellipse or
  // a NURBS keep the position the kernel gave them.
  auto closedForm = [](const Piece& p) -> std::optional<Curve> {
    if (auto* s = std::get_if<Segment>(&p)) return Curve{*s};
    if (auto* r = std::get_if<Arc>(&p)) return Curve{*r};
    return std::nullopt;
  };
  std::vector<Box> boxes;
  for (const Piece& p : b.parts) boxes.push_back(PieceBox(p));
  for (const Piece& p : a.parts) {
    const auto ca = closedForm(p);
    if (!ca) continue;
    const Box ba = PieceBox(p);
    for (size_t j = 0; j < b.parts.size(); ++j) {
      const Box& bb = boxes[j];
      // Pairs whose boxes lie apart cannot cross and are skipped before the intersection is
      // computed. The allowance of kTolerance keeps pairs that only touch.
      if (bb.left > ba.right + kTolerance || bb.right < ba.left - kTolerance ||
          bb.bottom > ba.top + kTolerance || bb.top < ba.bottom - kTolerance)
        continue;
      if (const auto cb = closedForm(b.parts[j]))
        for (Pt x : Intersect(*ca, *cb)) targets.push_back(x);
    }
  }
  return targets;
}

void CheckRegion(const Chain& chain) {
  if (chain.parts.empty() || !IsWellFormed(chain)) throw BadValue{};
  if (!IsClosed(chain)) throw BadValue{};
}

// The loops of the faces of a result: each outer loop counter-clockwise followed by its holes
// clockwise, as the kernel's faces group them.
std::vector<Chain> LoopsOf(const TopoDS_Shape& shape, const Snapper* snap) {
  struct Group {
    Chain outer;
    std::vector<Chain> holes;
  };
  std::vector<Group> groups;
  auto tidy = [&](Chain c, bool outer) {
    // The order of the steps matters. Joints are snapped before neighbours are compared, and
    // merging comes before the start is chosen, since it can remove the joint that would otherwise
    // have been the least one.
    if (snap) snap->Apply(c);
    const double area = SignedArea(c);
    // Reverses an outer loop of negative area and a hole of positive or zero area, whatever
    // direction the kernel's wire had.
    if ((area < 0) == outer) c = Reversed(c);
    MergeRuns(c, true);
    StartAtLeastJoint(c);
    return c;
  };
  for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
    const TopoDS_Face face = TopoDS::Face(f.Current());
    const TopoDS_Wire outer = BRepTools::OuterWire(face);
    Group g;
    g.outer = tidy(FromWire(outer, face), true);
    // Faces with practically no area are remnants of the fuzzy computation and give no loop; their
    // holes go with them.
    if (g.outer.parts.empty() || std::abs(SignedArea(g.outer)) <= kTolerance * kTolerance) continue;
    for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
      // The explorer visits the outer wire too. IsSame ignores orientation, so the wire is
      // recognised even when it is met reversed.
      if (w.Current().IsSame(outer)) continue;
      Chain hole = tidy(FromWire(TopoDS::Wire(w.Current()), face), false);
      if (!hole.parts.empty()) g.holes.push_back(std::move(hole));
    }
    std::sort(g.holes.begin(), g.holes.end(), [](const Chain& x, const Chain& y) {
      return Less(StartOf(x.parts.front()), StartOf(y.parts.front()));
    });
    groups.push_back(std::move(g));
  }
  // Whole groups are sorted, not single loops, so the holes stay directly behind the outer loop
  // they belong to.
  std::sort(groups.begin(), groups.end(), [](const Group& x, const Group& y) {
    return Less(StartOf(x.outer.parts.front()), StartOf(y.outer.parts.front()));
  });
  std::vector<Chain> loops;
  for (Group& g : groups) {
    loops.push_back(std::move(g.outer));
    for (Chain& h : g.holes) loops.push_back(std::move(h));
  }
  return loops;
}

}  // namespace

// --- NURBS ---

Outcome<Range> NurbsRange(const Nurbs& nurbs) {
  return Guarded<Range>([&]() -> Outcome<Range> {
    Handle(Geom_BSplineCurve) bs = MakeBSpline3d(nurbs);
    // On unclamped knots the range is narrower than the knot list: four poles of degree 2 on 0 1 2
    // 3 4 5 6 give 2 to 4, where the curve is fully defined.
    return {Range{bs->FirstParameter(), bs->LastParameter()}};
  });
}

Outcome<Pt> NurbsPoint(const Nurbs& nurbs, double u) {
  return Guarded<Pt>([&]() -> Outcome<Pt> {
    if (!Finite(u)) throw BadValue{};
    return {FromP(MakeBSpline3d(nurbs)->Value(u))};
  });
}

Outcome<Pt> NurbsDerivative(const Nurbs& nurbs, double u) {
  return Guarded<Pt>([&]() -> Outcome<Pt> {
    if (!Finite(u)) throw BadValue{};
    const gp_Vec d = MakeBSpline3d(nurbs)->DN(u, 1);
    return {Pt{d.X(), d.Y()}};
  });
}

Outcome<double> NurbsLength(const Nurbs& nurbs, double u1, double u2) {
  return Guarded<double>([&]() -> Outcome<double> {
    if (!Finite(u1) || !Finite(u2)) throw BadValue{};
    Handle(Geom_BSplineCurve) bs = MakeBSpline3d(nurbs);
    GeomAdaptor_Curve adaptor(bs);
    // The length of the whole curve sets the scale for the tolerance below, so the accuracy is
    // relative to the curve and not to the part asked for. Swapped parameters give the same
    // positive length.
    const double whole = GCPnts_AbscissaPoint::Length(adaptor, bs->FirstParameter(), bs->LastParameter());
    const double len = GCPnts_AbscissaPoint::Length(adaptor, std::min(u1, u2), std::max(u1, u2),
                                                    std::max(1e-9 * whole, 1e-15));
    return {len};
  });
}

Outcome<Projection> NurbsProject(const Nurbs& nurbs, Pt p) {
  return Guarded<Projection>([&]() -> Outcome<Projection> {
    if (!Finite(p)) throw BadValue{};
    Handle(Geom_BSplineCurve) bs = MakeBSpline3d(nurbs);
    // The projection finds only feet of perpendiculars, and beyond the end of an open curve there
    // may be none. Both ends are therefore candidates from the outset, and a foot replaces them
    // only when it is strictly nearer.
    double bestU = bs->FirstParameter();
    double bestD = bs->Value(bestU).Distance(P3(p));
    const double lastU = bs->LastParameter();
    if (bs->Value(lastU).Distance(P3(p)) < bestD) {
      bestU = lastU;
      bestD = bs->Value(lastU).Distance(P3(p));
    }
    GeomAPI_ProjectPointOnCurve project(P3(p), bs);
    for (int i = 1; i <= project.NbPoints(); ++i)
      if (project.Distance(i) < bestD) {
        bestD = project.Distance(i);
        bestU = project.Parameter(i);
      }
    gp_Pnt at;
    gp_Vec d;
    bs->D1(bestU, at, d);
    // Where the derivative vanishes there is no direction to report, and the angle is given as 0.
    const double angle = d.Magnitude() > 0 ? NormalizeAngle(std::atan2(d.Y(), d.X()) / kRad) : 0;
    return {Projection{FromP(at), bestU, angle}};
  });
}

Outcome<Nurbs> ToNurbs(const Piece& piece) {
  return Guarded<Nurbs>([&]() -> Outcome<Nurbs> {
    if (auto* n = std::get_if<Nurbs>(&piece)) {
      // A NURBS is returned just as it came in, so a periodic curve stays periodic and omitted
      // knots stay omitted. The chain version below rebuilds each part through the kernel instead.
      CheckNurbs(*n);
      return {*n};
    }
    return {FromBSpline(GeomConvert::CurveToBSplineCurve(ToCurve3d(piece)))};
  });
}

Outcome<Nurbs> ToNurbs(const Chain& chain) {
  return Guarded<Nurbs>([&]() -> Outcome<Nurbs> {
    if (!IsWellFormed(chain)) throw BadValue{};
    GeomConvert_CompCurveToBSplineCurve join;
    for (const Piece& p : chain.parts) {
      Handle(Geom_BSplineCurve) bs = GeomConvert::CurveToBSplineCurve(ToCurve3d(p));
      // Parts are appended at the end in chain order. A part that cannot be attached within the
      // tolerance makes the chain a bad value.
      if (!join.Add(bs, 10 * kTolerance, Standard_True)) throw BadValue{};
    }
    return {FromBSpline(join.BSplineCurve())};
  });
}

Outcome<std::vector<Pt>> Sample(const Piece& piece, double deflection) {
  return Guarded<std::vector<Pt>>([&]() -> Outcome<std::vector<Pt>> {
    if (!Finite(deflection) || deflection <= 0) throw BadValue{};
    Handle(Geom_Curve) curve = ToCurve3d(piece);
    GeomAdaptor_Curve adaptor(curve);
    GCPnts_QuasiUniformDeflection points(adaptor, deflection);
    // Two points are the least that can carry both ends of the piece. The exception becomes error
    // 2 in Guarded.
    if (!points.IsDone() || points.NbPoints() < 2) throw Standard_Failure("sampling failed");
    std::vector<Pt> out;
    for (int i = 1; i <= points.NbPoints(); ++i) out.push_back(FromP(points.Value(i)));
    // The computed ends are replaced by the piece's own, so the samples of neighbouring pieces
    // agree at the joint. Samples in geometry_fit.cpp drops the first point of each piece on the
    // strength of this.
    out.front() = StartOf(piece);
    out.back() = EndOf(piece);
    return {out};
  });
}

// --- Intersections ---

Outcome<std::vector<Pt>> IntersectPieces(const Piece& a, const Piece& b) {
  return Guarded<std::vector<Pt>>([&]() -> Outcome<std::vector<Pt>> {
    Handle(Geom2d_Curve) ca = ToCurve2d(a), cb = ToCurve2d(b);
    Geom2dAPI_InterCurveCurve inter(ca, cb, kKernelFuzzy / 10);
    std::vector<Pt> raw;
    for (int i = 1; i <= inter.NbPoints(); ++i) raw.push_back(FromP(inter.Point(i)));
    // The kernel may miss a crossing at a trimmed curve's end (a whole circle's seam among them).
    auto onCurve = [](const Handle(Geom2d_Curve)& c, Pt p) {
      Geom2dAPI_ProjectPointOnCurve proj(P2(p), c);
      return proj.NbPoints() > 0 && proj.LowerDistance() <= kTolerance;
    };
    // The ends are tested from both sides, and duplicates this adds are removed further down.
    // Overlapping pieces gain points in the same way: on one line, 0 to 4 and 2 to 6 get the
    // points 2 and 4.
    for (Pt end : {StartOf(a), EndOf(a)})
      if (onCurve(cb, end)) raw.push_back(end);
    for (Pt end : {StartOf(b), EndOf(b)})
      if (onCurve(ca, end)) raw.push_back(end);
    std::vector<std::pair<double, Pt>> found;
    for (Pt p : raw) {
      Geom2dAPI_ProjectPointOnCurve proj(P2(p), ca);
      double t = ca->FirstParameter();
      if (proj.NbPoints() > 0) t = proj.LowerDistanceParameter();
      // On a closed piece the start is also the end, and the projection may answer with either
      // parameter. The start is fixed at the first one, so that it is listed first.
      if (Coincide(p, StartOf(a))) t = ca->FirstParameter();
      found.emplace_back(t, p);
    }
    std::sort(found.begin(), found.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<Pt> points;
    for (const auto& item : found) {
      const Pt p = item.second;
      // The points are already sorted along a, so of several coinciding ones the earliest is kept.
      if (std::none_of(points.begin(), points.end(), [&](Pt q) { return Coincide(p, q); }))
        points.push_back(p);
    }
    return {points};
  });
}

// --- Booleans ---

Outcome<std::vector<Chain>> Boolean(const Chain& a, const Chain& b, BooleanOp op) {
  return Guarded<std::vector<Chain>>([&]() -> Outcome<std::vector<Chain>> {
    CheckRegion(a);
    CheckRegion(b);
    BOPAlgo_Operation kind;
    switch (op) {
      case BooleanOp::intersection: kind = BOPAlgo_COMMON; break;
      case BooleanOp::difference: kind = BOPAlgo_CUT; break;
      case BooleanOp::unite: kind = BOPAlgo_FUSE; break;
      default: throw BadValue{};
    }
    // A region whose boundary crosses itself has no definite inside, so it is refused before the
    // kernel starts.
    if (IsSelfIntersect(Curve{a}) || IsSelfIntersect(Curve{b})) return {{}, kUnsuitable};
    Shaper shaper;
    Handle(Deadline) deadline = new Deadline;
    BRepAlgoAPI_BooleanOperation algo;
    TopTools_ListOfShape args, tools;
    args.Append(shaper.Face(a));
    tools.Append(shaper.Face(b));
    algo.SetArguments(args);
    algo.SetTools(tools);
    algo.SetOperation(kind);
    if (!Run(algo, *deadline)) return {{}, kKernelFailed};
    // Joins edges and faces that the algorithm split without need. The step is given no progress
    // range, so the limit is checked right after it.
    algo.SimplifyResult(Standard_True, Standard_True);
    deadline->Check();
    const Snapper snap(SnapTargets(a, b));
    return {LoopsOf(algo.Shape(), &snap)};
  });
}

// --- The face around a point ---

Outcome<std::vector<Chain>> Boundary(Pt p, const std::vector<Chain>& curves) {
  return Guarded<std::vector<Chain>>([&]() -> Outcome<std::vector<Chain>> {
    if (!Finite(p)) throw BadValue{};
    std::vector<Chain> usable;
    for (const Chain& c : curves)
      if (IsWellFormed(c)) usable.push_back(c);
    if (usable.empty()) return {{}, kUnsuitable};
    Shaper shaper;
    const TopoDS_Shape edges = shaper.Edges(usable);
    Bnd_Box bounds;
    BRepBndLib::Add(edges, bounds);
    double x0, y0, z0, x1, y1, z1;
    bounds.Get(x0, y0, z0, x1, y1, z1);
    // No bounded face can reach beyond the curves' box, so a point outside it is answered before
    // the costly steps.
    if (p.x <= x0 || p.x >= x1 || p.y <= y0 || p.y >= y1) return {{}, kUnsuitable};
    BRepExtrema_DistShapeShape dist(BRepBuilderAPI_MakeVertex(P3(p)).Vertex(), edges);
    if (!dist.IsDone()) return {{}, kKernelFailed};
    if (dist.Value() <= kTolerance) return {{}, kUnsuitable};

    // Split a frame around everything by the curves: the faces inside it are the drawing's faces,
    // and the one touching the frame is the unbounded outside.
    const double margin = std::max(x1 - x0, y1 - y0) * 0.1 + 1;
    // Curves spanning about 10 by 4 get a margin of 2 and a frame of about 14 by 8. The added 1
    // keeps the frame well clear of the curves even when they are tiny, which the test for
    // touching the frame relies on.
    const double fx0 = x0 - margin, fy0 = y0 - margin, fx1 = x1 + margin, fy1 = y1 + margin;
    BRepBuilderAPI_MakePolygon frame(gp_Pnt(fx0, fy0, 0), gp_Pnt(fx1, fy0, 0), gp_Pnt(fx1, fy1, 0),
                                     gp_Pnt(fx0, fy1, 0), Standard_True);
    const TopoDS_Face frameFace = BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), frame.Wire(), Standard_True);
    Handle(Deadline) deadline = new Deadline;
    // The curves split at their crossings first, then the frame by the pieces.
    BRepAlgoAPI_BuilderAlgo fuse;
    TopTools_ListOfShape pieces;
    for (TopExp_Explorer e(edges, TopAbs_EDGE); e.More(); e.Next()) pieces.Append(e.Current());
    // A lone piece (a whole circle) has nothing to be split by; the fuse wants two at least.
    const bool lone = pieces.Extent() == 1;
    if (!lone) {
      fuse.SetArguments(pieces);
      if (!Run(fuse, *deadline)) return {{}, kKernelFailed};
    }
    BRepAlgoAPI_Splitter split;
    TopTools_ListOfShape args, tools;
    args.Append(frameFace);
    tools.Append(lone ? pieces.First() : fuse.Shape());
    split.SetArguments(args);
    split.SetTools(tools);
    if (!Run(split, *deadline)) return {{}, kKernelFailed};

    for (TopExp_Explorer f(split.Shape(), TopAbs_FACE); f.More(); f.Next()) {
      const TopoDS_Face face = TopoDS::Face(f.Current());
      // A point on the edge of a face is not inside it; if no face holds the point, the loop runs
      // out and the answer is kUnsuitable.
      BRepClass_FaceClassifier inside(face, P3(p), kTolerance);
      if (inside.State() != TopAbs_IN) continue;
      // The frame keeps its corners as vertices of the outside face, so comparing vertices with
      // the frame's four lines is enough to recognise it.
      for (TopExp_Explorer v(BRepTools::OuterWire(face), TopAbs_VERTEX); v.More(); v.Next()) {
        const gp_Pnt q = BRep_Tool::Pnt(TopoDS::Vertex(v.Current()));
        if (std::abs(q.X() - fx0) < kTolerance || std::abs(q.X() - fx1) < kTolerance ||
            std::abs(q.Y() - fy0) < kTolerance || std::abs(q.Y() - fy1) < kTolerance)
          return {{}, kUnsuitable};
      }
      TopoDS_Compound one;
      shaper.builder.MakeCompound(one);
      shaper.builder.Add(one, face);
      // There is no second operand here whose crossings could serve as targets, so the loops are
      // not snapped.
      return {LoopsOf(one, nullptr)};
    }
    return {{}, kUnsuitable};
  });
}

// --- Kernel work apart from the host ---
//
// The kernel's offset code can crash on near-degenerate input and cannot be interrupted. Offsets
// therefore run in a child process: the host gets the loops back through a pipe, or error 2 when
// the child crashed or was still working when the time limit passed (then it is killed).

namespace {

// Writes numbers as raw memory, in the byte order and sizes of this machine. That suits a pipe
// between a process and its own fork; it is not a storage format.
class Encoder {
 public:
  void Num(double v) { Raw(&v, sizeof v); }
  void Int(int64_t v) { Raw(&v, sizeof v); }
  void Point(Pt p) {
    Num(p.x);
    Num(p.y);
  }
  void PieceOut(const Piece& piece) {
    // The variant's index goes first and tells Decoder::PieceIn which fields follow. The two
    // functions must change together, and both rely on the index order Segment, Arc, EllipseArc,
    // Nurbs.
    Int(static_cast<int64_t>(piece.index()));
    if (auto* s = std::get_if<Segment>(&piece)) {
      Point(s->a);
      Point(s->b);
    } else if (auto* a = std::get_if<Arc>(&piece)) {
      Point(a->c);
      Num(a->r);
      Num(a->a1);
      Num(a->a2);
      Int(a->clockwise);
    } else if (auto* e = std::get_if<EllipseArc>(&piece)) {
      Point(e->c);
      for (double v : {e->a, e->b, e->angle, e->t1, e->t2}) Num(v);
      Int(e->clockwise);
    } else {
      const Nurbs& n = std::get<Nurbs>(piece);
      Int(n.degree);
      Int(n.periodic);
      // Each list is preceded by its length, so empty weights or knots come out empty again and
      // keep their meaning.
      Int(static_cast<int64_t>(n.poles.size()));
      for (Pt p : n.poles) Point(p);
      Int(static_cast<int64_t>(n.weights.size()));
      for (double w : n.weights) Num(w);
      Int(static_cast<int64_t>(n.knots.size()));
      for (double k : n.knots) Num(k);
    }
  }
  void ChainsOut(const Outcome<std::vector<Chain>>& r) {
    Int(r.error);
    Int(static_cast<int64_t>(r.value.size()));
    for (const Chain& c : r.value) {
      Int(static_cast<int64_t>(c.parts.size()));
      for (const Piece& p : c.parts) PieceOut(p);
    }
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  void Raw(const void* p, size_t n) { bytes_.append(static_cast<const char*>(p), n); }
  std::string bytes_;
};

class Decoder {
 public:
  // Only a reference is kept, so the byte string must outlive the decoder.
  explicit Decoder(const std::string& bytes) : bytes_(bytes) {}
  double Num() {
    double v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  int64_t Int() {
    int64_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  Pt Point() {
    const double x = Num();
    return {x, Num()};
  }
  size_t Count() {
    const int64_t n = Int();
    // Each counted element takes at least eight bytes, so no valid count can exceed the size of
    // the whole message. A damaged count is refused here before it can drive a loop.
    if (n < 0 || static_cast<uint64_t>(n) > bytes_.size()) throw BadValue{};
    return static_cast<size_t>(n);
  }
  Piece PieceIn() {
    switch (Int()) {
      case 0: {
        const Pt a = Point();
        return Segment{a, Point()};
      }
      case 1: {
        Arc a;
        a.c = Point();
        a.r = Num();
        a.a1 = Num();
        a.a2 = Num();
        a.clockwise = Int() != 0;
        return a;
      }
      case 2: {
        EllipseArc e;
        e.c = Point();
        e.a = Num();
        e.b = Num();
        e.angle = Num();
        e.t1 = Num();
        e.t2 = Num();
        e.clockwise = Int() != 0;
        return e;
      }
      case 3: {
        Nurbs n;
        n.degree = static_cast<int>(Int());
        n.periodic = Int() != 0;
        for (size_t i = Count(); i; --i) n.poles.push_back(Point());
        for (size_t i = Count(); i; --i) n.weights.push_back(Num());
        for (size_t i = Count(); i; --i) n.knots.push_back(Num());
        return n;
      }
      default:
        throw BadValue{};
    }
  }
  Outcome<std::vector<Chain>> ChainsIn() {
    Outcome<std::vector<Chain>> r;
    r.error = static_cast<int>(Int());
    for (size_t i = Count(); i; --i) {
      Chain c;
      for (size_t k = Count(); k; --k) c.parts.push_back(PieceIn());
      r.value.push_back(std::move(c));
    }
    // Bytes left over mean that writer and reader disagree about the layout, so the result is
    // rejected even though every field could be read.
    if (at_ != bytes_.size()) throw BadValue{};
    return r;
  }

 private:
  void Raw(void* p, size_t n) {
    // at_ never passes the end, so the subtraction cannot wrap round; adding n to at_ instead
    // could overflow.
    if (bytes_.size() - at_ < n) throw BadValue{};
    std::memcpy(p, bytes_.data() + at_, n);
    at_ += n;
  }
  const std::string& bytes_;
  size_t at_ = 0;
};

template <class F>
Outcome<std::vector<Chain>> Isolated(F&& work) {
  int fds[2];
  // If there is no pipe, or no child can be made, the work is done in this process and its result
  // returned directly.
  if (pipe(fds) != 0) return work();
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return work();
  }
  if (child == 0) {
    close(fds[0]);
    // A crash here ends this process only, as a plain signal: no handler of the host's (a
    // sanitizer's or a fuzzer's) is to report it as the host's.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(sig, SIG_DFL);
    Encoder out;
    out.ChainsOut(work());
    const std::string& bytes = out.Bytes();
    size_t done = 0;
    // A pipe takes only as much as its buffer has room for, so a write may be partial or wait for
    // the parent. The parent for its part has to read while the child is still running; waiting
    // for its exit first could block both.
    while (done < bytes.size()) {
      const ssize_t n = write(fds[1], bytes.data() + done, bytes.size() - done);
      if (n <= 0) _exit(1);
      done += static_cast<size_t>(n);
    }
    // _exit skips the exit handlers and the flushing of buffers that the child inherited from the
    // host and that are the host's to run. Status 0 means that every byte was written.
    _exit(0);
  }
  // The parent must give up its copy of the writing end, or read would never report the end of the
  // data.
  close(fds[1]);
  std::string bytes;
  // The limit counts the child's processor time; a generous wall-clock bound covers a child
  // that waits for nothing.
  clockid_t childClock;
  const bool haveClock = clock_getcpuclockid(child, &childClock) == 0;
  auto childSeconds = [&] {
    timespec t{};
    // Without a readable clock the child counts as having used no time, and only the wall-clock
    // bound of 30 * 2 = 60 seconds applies.
    if (!haveClock || clock_gettime(childClock, &t) != 0) return 0.0;
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  };
  const auto wallLimit = std::chrono::steady_clock::now() +
                         std::chrono::duration<double>(30 * kKernelTimeLimitSeconds);
  bool timedOut = false;
  char buffer[65536];
  while (true) {
    if (childSeconds() > kKernelTimeLimitSeconds || std::chrono::steady_clock::now() > wallLimit) {
      timedOut = true;
      break;
    }
    pollfd pfd{fds[0], POLLIN, 0};
    // Waiting at most 50 ms at a time brings the loop back to the limits regularly, even when the
    // child sends nothing.
    const int ready = poll(&pfd, 1, 50);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (ready == 0) continue;
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  // Closed before the wait: a child still trying to write then fails instead of blocking on a pipe
  // that nobody reads.
  close(fds[0]);
  if (timedOut) kill(child, SIGKILL);
  int status = 0;
  // The child is collected in every case, the killed one included, so that no finished process is
  // left behind.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Only a normal exit with status 0 vouches for complete data. An error code from the work itself
  // is not lost by this, since it travels inside the message.
  if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {{}, kKernelFailed};
  try {
    return Decoder(bytes).ChainsIn();
  } catch (const BadValue&) {
    return {{}, kKernelFailed};
  }
}

}  // namespace

// --- Offsets ---

namespace {

// Which side of the chain a point lies on: positive left.
double SideOf(const Chain& chain, Pt p) {
  double bestD = std::numeric_limits<double>::infinity(), side = 0;
  for (const Piece& piece : chain.parts) {
    Handle(Geom2d_Curve) c = ToCurve2d(piece);
    Geom2dAPI_ProjectPointOnCurve proj(P2(p), c);
    for (int i = 1; i <= proj.NbPoints(); ++i) {
      if (proj.Distance(i) >= bestD) continue;
      gp_Pnt2d at;
      gp_Vec2d d;
      c->D1(proj.Parameter(i), at, d);
      bestD = proj.Distance(i);
      // The cross product of the tangent with the vector from the nearest foot to p. For a chain
      // running along +x and p two units above it, this is 1 * 2 - 0 * 0 = 2, hence left. Only the
      // sign is of use, as the size depends on the tangent's length. With no foot on any piece the
      // result is 0.
      side = d.X() * (p.y - at.Y()) - d.Y() * (p.x - at.X());
    }
  }
  return side;
}

std::vector<Chain> OffsetOnce(const Chain& chain, double distance, bool sharp) {
  Shaper shaper;
  const GeomAbs_JoinType join = sharp ? GeomAbs_Intersection : GeomAbs_Arc;
  const bool closed = IsClosed(chain);
  BRepOffsetAPI_MakeOffset offset;
  double value = distance;
  if (closed) {
    // The face's boundary runs counter-clockwise: its left is inside, where the kernel's offset
    // is negative.
    const bool ccw = SignedArea(chain) > 0;
    offset.Init(shaper.Face(chain), join, Standard_False);
    // A square of side 10 drawn counter-clockwise and moved 1 to its left gets -1 and shrinks to
    // side 8. Drawn clockwise, its left is outside; Face has turned it round, so +1 makes it grow.
    value = ccw ? -distance : distance;
  } else {
    // On a face of the plane z = 0: the kernel finds no plane of its own for a straight wire.
    BRepBuilderAPI_MakeFace face(gp_Pln(gp::XOY()), shaper.Wire(chain, false), Standard_True);
    if (!face.IsDone()) throw Standard_Failure("no face for the open chain");
    offset.Init(face.Face(), join, Standard_True);
  }
  offset.Perform(value);
  if (!offset.IsDone()) throw Standard_Failure("offset failed");
  std::vector<Chain> out;
  for (TopExp_Explorer w(offset.Shape(), TopAbs_WIRE); w.More(); w.Next()) {
    // Empty wires are dropped, so OffsetImpl can take the first and last part of every chain it
    // receives.
    Chain c = FromWire(TopoDS::Wire(w.Current()));
    if (c.parts.empty()) continue;
    MergeRuns(c, closed);
    out.push_back(std::move(c));
  }
  return out;
}

Outcome<std::vector<Chain>> OffsetImpl(const Chain& chain, double distance, bool sharp,
                                       bool closedForm) {
  return Guarded<std::vector<Chain>>([&]() -> Outcome<std::vector<Chain>> {
    if (!IsWellFormed(chain) || !Finite(distance)) throw BadValue{};
    // The kernel's offset is only sound on chains that do not touch themselves.
    if (IsSelfIntersect(Curve{chain})) return {{}, kUnsuitable};
    // A move no larger than the offset accuracy returns the chain itself.
    if (std::abs(distance) <= kOffsetTolerance) return {{chain}};
    // Straight runs that meet nothing move in closed form, without the kernel's process.
    if (closedForm && !sharp)
      if (std::optional<Chain> straight = OffsetStraight(chain, distance)) return {{*straight}};
    const bool closed = IsClosed(chain);
    auto made = Isolated([&] {
      // The inner Guarded runs in the child, so an exception there becomes an error code that can
      // be sent back and does not unwind into the child's copy of the host's callers.
      return Guarded<std::vector<Chain>>([&]() -> Outcome<std::vector<Chain>> {
        std::vector<Chain> out = OffsetOnce(chain, distance, sharp);
        // An open chain's side follows the plane's normal the kernel takes: a result on the
        // wrong side is computed again the other way.
        if (!closed && !out.empty() &&
            (SideOf(chain, StartOf(out.front().parts.front())) > 0) != (distance > 0))
          out = OffsetOnce(chain, -distance, sharp);
        return {out};
      });
    });
    if (!made.ok()) return made;
    std::vector<Chain> out = std::move(made.value);
    const bool baseCcw = closed && SignedArea(chain) > 0;
    for (Chain& c : out) {
      if (closed) {
        // Closed results get the turning direction of the base. An open result is turned so that
        // it starts at the end nearer the base's start; Equidistant counts on this when it joins
        // the two sides.
        if ((SignedArea(c) > 0) != baseCcw) c = Reversed(c);
      } else if (Distance(StartOf(c.parts.front()), StartOf(chain.parts.front())) >
                 Distance(EndOf(c.parts.back()), StartOf(chain.parts.front()))) {
        c = Reversed(c);
      }
    }
    return {out};
  });
}

}  // namespace

Outcome<std::vector<Chain>> Offset(const Chain& chain, double distance, bool sharp) {
  return OffsetImpl(chain, distance, sharp, true);
}

Outcome<std::vector<Chain>> KernelOffset(const Chain& chain, double distance, bool sharp) {
  return OffsetImpl(chain, distance, sharp, false);
}

Outcome<std::vector<Chain>> Equidistant(const Chain& chain, int side, double left, double right,
                                        bool sharp, bool caps) {
  if (side < 0 || side > 2 || !Finite(left) || !Finite(right)) return {{}, kBadValue};
  // A distance on the side not asked for must be finite but may be zero or negative.
  const bool wantLeft = side != 1, wantRight = side != 0;
  if ((wantLeft && left <= 0) || (wantRight && right <= 0)) return {{}, kBadValue};
  std::vector<Chain> ls, rs;
  if (wantLeft) {
    auto l = Offset(chain, left, sharp);
    if (!l.ok()) return l;
    ls = std::move(l.value);
  }
  if (wantRight) {
    // Offset takes positive distances to the left, so the right side is asked for with the sign
    // changed.
    auto r = Offset(chain, -right, sharp);
    if (!r.ok()) return r;
    rs = std::move(r.value);
  }
  std::vector<Chain> out;
  // Caps need an open chain and at most one chain per side. If an offset fell into several chains,
  // or nothing came back at all, the sides are returned as they are, left ones first.
  if (!caps || IsClosed(chain) || ls.size() > 1 || rs.size() > 1 || (ls.empty() && rs.empty())) {
    for (auto& c : ls) out.push_back(std::move(c));
    for (auto& c : rs) out.push_back(std::move(c));
    return {out};
  }
  // Caps: round ends of equal sides, straight ends otherwise; one side closes back on the base.
  const Pt s = StartOf(chain.parts.front()), e = EndOf(chain.parts.back());
  const Chain lhs = ls.empty() ? chain : ls.front();
  const Chain rhs = rs.empty() ? chain : rs.front();
  auto cap = [&](Pt centre, Pt from, Pt to, std::vector<Piece>& parts) {
    // Where both ends already meet, no zero-length piece is inserted.
    if (Coincide(from, to)) return;
    if (wantLeft && wantRight && std::abs(left - right) <= kOffsetTolerance)
      parts.push_back(Arc{centre, left, DirectionAngle(centre, from), DirectionAngle(centre, to), true});
    else
      parts.push_back(Segment{from, to});
  };
  Chain loop;
  // The loop runs along the left side, round the end, back along the right side and round the
  // start. A base from (0, 0) to (10, 0) with both distances 1 goes from (0, 1) to (10, 1),
  // clockwise through (11, 0) to (10, -1), back to (0, -1) and through (-1, 0) to its beginning.
  // Both caps are clockwise because the left side comes first.
  for (const Piece& p : lhs.parts) loop.parts.push_back(p);
  cap(e, EndOf(lhs.parts.back()), EndOf(rhs.parts.back()), loop.parts);
  for (const Piece& p : Reversed(rhs).parts) loop.parts.push_back(p);
  cap(s, StartOf(rhs.parts.front()), StartOf(lhs.parts.front()), loop.parts);
  return {{loop}};
}

}  // namespace host::geo
