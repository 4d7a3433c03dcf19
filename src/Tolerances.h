// The tolerances and least values of the library, named by what they stand for. Each says what
// it measures and in which unit: lengths and coordinates in the drawing's millimetres, angles in
// degrees, curve parameters in the curve's own parameter.
#pragma once

namespace zl::tol {

// ---- points, lengths and areas of the drawing (mm, mm2) ----

// Two points of the plane are the same within the drawing's precision (mm, in each coordinate).
inline constexpr double kSamePoint = 0.001;
// Two open ends are one: the distance within which the closure check matches them (mm).
inline constexpr double kEndsMeet = 1e-3;
// Half the side of the square that stands in for the box of a point (mm).
inline constexpr double kPointBoxHalfSide = 0.001;
// Two corners of a rectangle coincide (mm, in each coordinate).
inline constexpr double kCornersCoincide = 1e-6;
// A length snapped to a step has moved (mm).
inline constexpr double kSnappedLengthMoved = 0.000001;
// A cursor this near a curve, across it, is on it (mm).
inline constexpr double kOnCurveAcross = 1e-6;
// An arc length below this, or within it of the full turn, stands for the full turn (mm).
inline constexpr double kFullTurnArcLength = 0.001;
// A profile of less area than this has none (mm2).
inline constexpr double kNoArea = 1e-6;
// The least distance of an offset (mm).
inline constexpr double kLeastOffset = 0.0001;
// The least tolerance of an approximation (mm).
inline constexpr double kLeastApproximationTolerance = 1e-6;
// The least radius of an approximation's arcs (mm).
inline constexpr double kLeastApproximationRadius = 0.0001;
// A text's length within this of the curve's length fills the whole curve (mm).
inline constexpr double kTextFillsCurve = 1e-6;
// A divisor of a profile's figure not above this gives no figure (in the figure's own unit:
// mm2 for an area, mm4 for a moment).
inline constexpr double kSmallestFigureDivisor = 1e-9;

// ---- angles (degrees) ----

// Two directions are the same (degrees).
inline constexpr double kSameAngle = 1e-6;
// An arc whose ends lie this near one direction from its centre is no arc (degrees).
inline constexpr double kArcEndsApart = 0.001;
// A taper within this of zero is a cylinder (degrees).
inline constexpr double kThreadTaper = 1e-6;
// A thread angle below this is unknown and read from its standard (degrees).
inline constexpr double kNoThreadAngle = 0.0001;
// A slope within this of 0 or 180 places a hole along the curve's normal (degrees).
inline constexpr double kSlopeAlongNormal = 1e-10;

// ---- curve parameters ----

// The step along a curve to the normal just past a point (the curve's parameter).
inline constexpr double kNormalStep = 1e-6;
// The end of the parameter range a whole curve's layout stops short of, so that a closed curve's
// last element does not land on its first (the curve's parameter).
inline constexpr double kLayoutEndGap = 1e-5;
// A place just before a curve's start, for a text run backwards (the curve's parameter).
inline constexpr double kBeforeCurveStart = -0.0001;

// ---- holes and threads (mm) ----

// The least diameter, length or size of a hole or thread, and what an exact 0 length becomes
// (mm).
inline constexpr double kLeastHoleSize = 0.0001;
// Two ends of a hole's primitive are one point, as is an older hole's distance from its axis and
// its diameter (mm, in each coordinate).
inline constexpr double kHoleSamePoint = 1e-10;
// A hole's length, or the tangent of its half angle, this near zero is zero (mm; the tangent has
// no unit).
inline constexpr double kHoleZero = 1e-10;
// A point lies on a curve within this of its projection (mm, in each coordinate).
inline constexpr double kHoleOnCurve = 1e-6;
// Two lengths of a hole, or two thread diameters, are the same (mm).
inline constexpr double kSameHoleLength = 1e-6;
// A hot point's coordinate this near zero is shown as 0 (mm).
inline constexpr double kHotPointZero = 1e-6;
// The least radius of a circle or arc a hole draws (mm).
inline constexpr double kLeastHoleRadius = 5e-6;
// The least radius of a hole's centre marker or a thread's rod (mm).
inline constexpr double kLeastMarkerRadius = 5e-5;
// Table diameters are widened by this on both sides when a diameter is checked against them
// (mm).
inline constexpr double kTableDiameterMargin = 0.01;

// ---- numbers of the specification calculator (no unit) ----

// A plain name with a value above this is defined already.
inline constexpr double kDefinedValue = 0.0001;
// A result within this of zero counts as zero.
inline constexpr double kZeroResult = 1e-8;
// A result within this of a whole number is written as that integer.
inline constexpr double kWholeResult = 1e-8;

}  // namespace zl::tol
