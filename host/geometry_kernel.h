// The stand-in host's geometry kernel: what is a kernel's job rather than closed form. Booleans of
// closed chains, the face around a point, offsets, NURBS evaluation and conversion, intersections of
// conics and free-form curves and regions with elliptic or free-form edges are computed by Open
// CASCADE in geometry_occt.cpp, the one file that sees it; decomposition and the approximation by
// arcs and segments are our own (geometry_fit.cpp). Everything here speaks host::geo's types.
//
// Every call that can fail answers an Outcome: a value, or an error code the services pass on as
// the last error (1 a bad value, 2 the kernel failed or ran past its time limit, 10 an unsuitable
// curve). Kernel exceptions never leave this module.
#pragma once

#include <vector>

#include "host/geometry.h"

namespace host::geo {

// Points within kTolerance coincide; booleans and splits run with this fuzzy value as well.
constexpr double kKernelFuzzy = 1e-6;
// Offsets are accurate to this distance.
constexpr double kOffsetTolerance = 1e-6;
// A single kernel call stops (error 2) once its work has taken this much processor time.
constexpr double kKernelTimeLimitSeconds = 2.0;

enum KernelError : int { kOk = 0, kBadValue = 1, kKernelFailed = 2, kUnsuitable = 10 };

template <class T>
struct Outcome {
  T value{};
  int error = kOk;
  bool ok() const { return error == kOk; }
};

// --- NURBS (kernel) ---
// The parameter range of the curve's knots.
struct Range {
  double first = 0, last = 0;
};
Outcome<Range> NurbsRange(const Nurbs& nurbs);
Outcome<Pt> NurbsPoint(const Nurbs& nurbs, double u);
// The first derivative at u.
Outcome<Pt> NurbsDerivative(const Nurbs& nurbs, double u);
// Length between two parameters, 1e-9 relative.
Outcome<double> NurbsLength(const Nurbs& nurbs, double u1, double u2);
// The nearest point, its parameter and the tangent direction there, [0, 360).
Outcome<Projection> NurbsProject(const Nurbs& nurbs, Pt p);
// Any piece or chain as one NURBS (segments of degree 1 raised as needed, arcs and ellipses exact
// as rational curves).
Outcome<Nurbs> ToNurbs(const Piece& piece);
Outcome<Nurbs> ToNurbs(const Chain& chain);

// Points along a piece from its start to its end, no chord farther than deflection from it.
Outcome<std::vector<Pt>> Sample(const Piece& piece, double deflection);

// --- Intersections (kernel) ---
// The crossings of two pieces, ordered along a; a tangency counts once. Pieces of any kind.
Outcome<std::vector<Pt>> IntersectPieces(const Piece& a, const Piece& b);

// --- Booleans (kernel) ---
enum class BooleanOp { intersection = 1, difference = 2, unite = 3 };
// Closed chains not crossing themselves; a difference is a - b. One chain per loop of the result:
// each outer loop counter-clockwise followed by its holes clockwise, outer loops ordered by their
// starting joint, every loop started at its joint of least y, then x; collinear segments and
// co-circular arcs merged. Nothing left: an empty list.
Outcome<std::vector<Chain>> Boolean(const Chain& a, const Chain& b, BooleanOp op);

// --- The face around a point (kernel) ---
// The curves split at their crossings; the bounded face holding p as its loops, the outer one
// counter-clockwise first, then its islands clockwise. p on a curve, or in no bounded face: error
// kUnsuitable with an empty list.
Outcome<std::vector<Chain>> Boundary(Pt p, const std::vector<Chain>& curves);

// --- Offsets (kernel) ---
// The chain moved `distance` to its left (negative: right). Outer corners are rounded by arcs of
// the distance unless sharp (then extended to meet); parts nearer the base than the distance are
// cut away. A closed chain gives closed loops, an open one open chains.
// Chains of segments that meet nothing move in closed form (OffsetStraight), the rest in the
// kernel.
Outcome<std::vector<Chain>> Offset(const Chain& chain, double distance, bool sharp);
// The same always through the kernel.
Outcome<std::vector<Chain>> KernelOffset(const Chain& chain, double distance, bool sharp);
// The equidistant of a chain: side 0 the left, 1 the right, 2 both, at their own distances; with
// caps, an open chain's two sides are joined round its ends into one closed loop (both sides) or
// closed back to the base (one side).
Outcome<std::vector<Chain>> Equidistant(const Chain& chain, int side, double left, double right,
                                        bool sharp, bool caps);

// --- Decomposition and approximation (our own) ---
// The chain's parts. Level 7: the parts as they are; 0, 2, 4, 5: segments and arcs (elliptic and
// free-form parts approximated within tol); 1: segments only, an arc of radius r cut into
// ceil(sweep / (2 acos(1 - min(tol, r) / r))) equal chords. Other levels: kBadValue.
Outcome<std::vector<Piece>> Decompose(const Chain& chain, int level, double tol);
// Arcs and segments within eps of the chain, no arc of radius above maxRad when it is positive,
// joints tangent when smooth (where the source is).
Outcome<Chain> ApproximateByArcs(const Chain& chain, double eps, double maxRad, bool smooth);

}  // namespace host::geo
