/*
 * Makes two picked objects meet by moving an end of a segment or arc onto the other object,
 * cutting it or extending it along its own line or circle. Placement2DChange drives it: cursor
 * moves highlight a candidate, the first accepted click stores one object, the second stores the
 * other and calls Even. The hover test and the real change both go through EvenObjects, which
 * picks a rule by the two kinds, while m_needUpdateObjs tells the rule whether to move ends or
 * just answer. The pick points matter as much as the objects, because they select the crossing and
 * the part that is kept.
 */
#include "EvenObjects.h"
#include "Tolerances.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "ChangeBracket.h"
#include "LibFunctions.h"
#include "zellib.h"
#include "zellib_res.h"

namespace {

using zl::tol::kSamePoint;

// Radians in one degree; ArcLength works in degrees and needs radians only to turn a sweep into a
// length.
constexpr double kDegree = std::numbers::pi / 180.0;

bool IsAccepted(zvapi::DrawingObjectTypeEnum type) {
  return type == zvapi::zvDrLineSeg || type == zvapi::zvDrCircle || type == zvapi::zvDrArc ||
         type == zvapi::zvDrEllipse || type == zvapi::zvDrRectangle ||
         type == zvapi::zvDrRegularPolygon;
}

// The closed kinds act as boundaries: a segment or arc is evened to them and they are not moved
// themselves. Two of them form no pair that EvenObjects has a rule for, so the second is refused.
bool IsContourKind(zvapi::DrawingObjectTypeEnum type) {
  return type == zvapi::zvDrCircle || type == zvapi::zvDrEllipse ||
         type == zvapi::zvDrRectangle || type == zvapi::zvDrRegularPolygon;
}

// The tolerance is applied to each axis separately, so two points that differ by exactly
// kSamePoint in both x and y still count as one, although they lie about 1.41 times that far
// apart.
bool SamePoint(double ax, double ay, double bx, double by) {
  return std::fabs(ax - bx) <= kSamePoint && std::fabs(ay - by) <= kSamePoint;
}

// The result is a flat list x, y, x, y, so the callers read a size of 2 as one crossing and 4 as
// two. A missing curve gives an empty list, the same as no crossing.
std::vector<double> Intersect(const zvapi::ICurve2DPtr& a, const zvapi::ICurve2DPtr& b) {
  if (!a || !b) return {};
  return a->Intersect(b);
}

// Null without an application, which is why each rule tests the result before it measures
// anything.
zvapi::IMath2DPtr Math() { return zelvraApp ? zelvraApp->GetMath2D() : nullptr; }

}  // namespace

Evener::Evener()
    : m_selector(ObjectsRegistrator2D::Create(*this, zvapi::zvControlUnknown, IDS_BASE_OBJECT)) {}

// The selector was built on *this, so it is released here, after the object pointers and while the
// Evener is still whole.
Evener::~Evener() {
  m_curObj.reset();
  m_obj2.obj.reset();
  m_obj1.obj.reset();
  m_selector.reset();
}

// Snapping is turned off for the whole run and EndProcess restores it. The command is marked as
// running only once the process has really started.
bool Evener::RunProcess() {
  if (!Begin2DProcess(IDS_EVEN_OBJECTS, zvapi::zvCursorCatch, PROMPT_1)) return false;
  SnapInit();
  SnapOff();
  if (!m_process->Run(false, false)) return false;
  MarkRunning(CMP_EVEN_OBJECTS);
  return true;
}

// The application pointer is filled in before the base call, and m_procParam is touched only after
// that call has succeeded.
bool Evener::InitProcessParam(int toolBarId) {
  if (!zelvraApp) zelvraApp = GetZelvraApplication();
  if (!PropertyManagerObject::InitProcessParam(toolBarId)) return false;
  m_procParam->SetContextSnap(false);
  m_procParam->SetGeomCalc(false);
  return true;
}

bool Evener::OnProcButtonClick(int buttonId) {
  if (buttonId == zvapi::pbHelp) OpenHelp(CMP_EVEN_OBJECTS);
  return true;
}

// Highlights are removed while the pointers are still held; after ClearObjects there would be
// nothing left to unlight.
void Evener::EndProcess() {
  if (m_curObj) {
    Light(m_curObj, false);
    m_curObj.reset();
  }
  if (m_obj1.obj) Light(m_obj1.obj, false);
  if (m_obj2.obj) Light(m_obj2.obj, false);
  ClearObjects();
  // Only a library-close error is cleared; an error of another type stays for whoever reads it
  // next.
  if (zelvraApp)
    if (zvapi::IZelvraErrorPtr error = zelvraApp->GetLastError())
      if (error->GetErrorType() == zvapi::etLibraryClose) error->ClearError();
  SnapRestore();
  PropertyManagerObject::EndProcess();
}

// Handles both cursor moves (dynamic) and clicks. m_curObj carries the candidate lit by one move
// to the next call, which unlights it before looking for a new one.
bool Evener::Placement2DChange(double x, double y, double, bool dynamic) {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return false;
  if (m_curObj) Light(m_curObj, false);
  IZelvraAPIObjectPtr extra;
  m_curObj = doc2D->FindObject(x, y, doc2D->GetPickAperture(), extra);
  const bool first = m_curObj && zvapi::IsSameObject(m_curObj, m_obj1.obj);
  if (dynamic) {
    if (!m_curObj) return true;
    // The first object stays lit while the second is sought. Dropping it from m_curObj keeps the
    // next move from unlighting it as if it were a passing candidate.
    if (first) {
      m_curObj.reset();
      return true;
    }
    Light(m_curObj, false);
    // With a first object stored this is a full dry run of the rule, so a candidate lights up only
    // if the pair can be evened from these pick points.
    if (IsValidObj(EvenObject(m_curObj, x, y))) Light(m_curObj, true);
    return true;
  }
  // A click on nothing unhighlights everything, the first object included.
  m_selector->LightObj(m_curObj, false);
  if (!m_curObj) return true;
  // A click on the first object again, or on one that does not fit, leaves the stored state and
  // the prompt as they were, so the user can simply click elsewhere.
  if (first || !IsValidObj(EvenObject(m_curObj, x, y))) {
    m_curObj.reset();
    return true;
  }
  if (!m_obj1.obj) {
    SetObj1(m_curObj, x, y);
    if (m_process) {
      m_process->SetPrompt(LoadStr(PROMPT_2));
      m_process->UpdateState();
    }
    Light(m_curObj, true);
  } else {
    SetObj2(m_curObj, x, y);
    Even();
    if (m_process) {
      m_process->SetPrompt(LoadStr(PROMPT_1));
      m_process->UpdateState();
    }
  }
  // The object now belongs to m_obj1 or has been evened. Keeping it here would make the next
  // cursor move unlight the first object.
  m_curObj.reset();
  return true;
}

// Before the first pick the kind alone decides. After it, EvenObjects is run with updates off, so
// the answer comes from the same geometry that the click will use.
bool Evener::IsValidObj(const EvenObject& evenObj) {
  if (!evenObj.obj || !IsAccepted(evenObj.obj->GetDrawingObjectType())) return false;
  if (!m_obj1.obj) return true;
  m_needUpdateObjs = false;
  const bool valid =
      EvenObjects(m_obj1.obj, evenObj.obj, m_obj1.x, m_obj1.y, evenObj.x, evenObj.y, true);
  // Must be set back before returning: Even relies on it being true, and with false the rules
  // would report success without moving anything.
  m_needUpdateObjs = true;
  return valid;
}

void Evener::Even() {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return;
  if (!m_obj1.obj || !m_obj2.obj) return;
  {
    // The inner scope closes the change bracket before the highlights and the stored picks are
    // dropped. The picks are cleared even if evening failed, so the next click starts a new pair.
    zl::ChangeBracket change(doc2D);
    EvenObjects(m_obj1.obj, m_obj2.obj, m_obj1.x, m_obj1.y, m_obj2.x, m_obj2.y, false);
  }
  Light(m_obj1.obj, false);
  Light(m_obj2.obj, false);
  ClearObjects();
}

// Sends the pair to the rule for its kinds, swapping objects and pick points where a rule expects
// a fixed order. With tmp it only returns the answer; otherwise it also reports failure or updates
// the changed objects.
bool Evener::EvenObjects(const zvapi::IDrawingObjectPtr& pObj1,
                         const zvapi::IDrawingObjectPtr& pObj2, double x1, double y1, double x2,
                         double y2, bool tmp) {
  if (!Math()) return false;
  const zvapi::DrawingObjectTypeEnum t1 = pObj1->GetDrawingObjectType();
  const zvapi::DrawingObjectTypeEnum t2 = pObj2->GetDrawingObjectType();
  const bool seg1 = t1 == zvapi::zvDrLineSeg, seg2 = t2 == zvapi::zvDrLineSeg;
  const bool arc1 = t1 == zvapi::zvDrArc, arc2 = t2 == zvapi::zvDrArc;
  const bool contour1 = IsContourKind(t1), contour2 = IsContourKind(t2);
  auto segment = [](const zvapi::IDrawingObjectPtr& o) {
    return zvapi::QueryPtr<zvapi::ILineSegment>(o);
  };
  auto arc = [](const zvapi::IDrawingObjectPtr& o) { return zvapi::QueryPtr<zvapi::IArc>(o); };

  // What a true answer applies: both objects in the order given, or only the one that moved.
  const zvapi::IDrawingObjectPtr* changed[2] = {nullptr, nullptr};
  // Keeps addresses, not copies. This works because the arguments, including the results of the
  // conditional expressions below, are the parameters pObj1 and pObj2 themselves, which outlive
  // the final loop.
  auto change = [&](const zvapi::IDrawingObjectPtr& a, const zvapi::IDrawingObjectPtr* b) {
    changed[0] = &a;
    changed[1] = b;
  };
  bool done = false;
  if (seg1 && seg2) {
    done = EvenLineSLineS(segment(pObj1), segment(pObj2), x1, y1, x2, y2);
    if (done && !tmp) Parametrize(pObj1, pObj2);
    change(pObj1, &pObj2);
  }
  // The segment goes first into EvenLineSArc whatever the pick order, and its pick point goes with
  // it: for an arc picked first, x2, y2 are passed ahead of x1, y1.
  if (!done && ((seg1 && arc2) || (arc1 && seg2))) {
    done = seg1 ? EvenLineSArc(pObj1, pObj2, segment(pObj1), arc(pObj2), x1, y1, x2, y2)
                : EvenLineSArc(pObj2, pObj1, segment(pObj2), arc(pObj1), x2, y2, x1, y1);
    change(pObj1, &pObj2);
  }
  // Here the closed object goes first, and only the segment's pick point is passed, since the
  // closed object has no end to choose.
  if (!done && ((seg1 && contour2) || (contour1 && seg2))) {
    done = seg1 ? EvenLineSContour(pObj2, pObj1, segment(pObj1), x1, y1)
                : EvenLineSContour(pObj1, pObj2, segment(pObj2), x2, y2);
    change(seg1 ? pObj1 : pObj2, nullptr);
  }
  if (!done && ((arc1 && contour2) || (contour1 && arc2))) {
    done = arc1 ? EvenArcContour(pObj1, pObj2, arc(pObj1), x1, y1)
                : EvenArcContour(pObj2, pObj1, arc(pObj2), x2, y2);
    change(arc1 ? pObj1 : pObj2, nullptr);
  }
  if (!done && arc1 && arc2) {
    done = EvenArcArc(pObj1, pObj2, arc(pObj1), arc(pObj2), x1, y1, x2, y2);
    change(pObj1, &pObj2);
  }
  // Leaves before the message and the updates, so hovering over an unsuitable object stays silent.
  if (tmp) return done;
  if (!done) {
    LibMessage(STR_NO_INTERSECT, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
    return false;
  }
  for (const zvapi::IDrawingObjectPtr* o : changed)
    if (o) (*o)->Update();
  return true;
}

// Applied to two segments after their ends have been set, and only when the document frame reports
// a nonzero state for the parametrization command; otherwise the segments are just evened.
void Evener::Parametrize(const zvapi::IDrawingObjectPtr& pObj1,
                         const zvapi::IDrawingObjectPtr& pObj2) {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  zvapi::IDocumentFramePtr frame = doc2D ? doc2D->GetDocumentFrame() : nullptr;
  if (!frame || frame->GetCommandState(zvapi::zvCMParametryzeEnable) == 0) return;
  zvapi::IParametrizationParamPtr settings = zvapi::QueryPtr<zvapi::IParametrizationParam>(
      doc2D->CreateObject(zvapi::zvObjectParametrizationParam));
  if (!settings) return;
  const double values[] = {0, 0, 0, 0, 0.1, 1};
  // Setting positions count from 1 and the array from 0, so position 5 receives 0.1 and position 6
  // receives 1.
  for (int position = 1; position <= 6; ++position)
    settings->SetSetting(position, values[position - 1]);
  doc2D->Parametrize({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(pObj1),
                      zvapi::QueryPtr<zvapi::IZelvraAPIObject>(pObj2)},
                     settings);
}

// ---- moving ends ----------------------------------------------------------------------------

void Evener::CompareAndSetParam(bool compare, double xc, double yc,
                                const zvapi::ILineSegmentPtr& lineSeg) {
  // True moves the start of the segment, false its end; callers phrase their distance test to
  // match.
  if (compare) {
    lineSeg->SetX1(xc);
    lineSeg->SetY1(yc);
  } else {
    lineSeg->SetX2(xc);
    lineSeg->SetY2(yc);
  }
}

// A length close to zero and one close to the whole circumference describe the same coinciding
// directions, told apart only by rounding. Both become one constant, so comparisons do not depend
// on which way the rounding fell.
void Evener::SetPerimetrArcIfNull(double& linArc, double rad) {
  // The full turn as the lengths were always compared with it.
  if (linArc < zl::tol::kFullTurnArcLength ||
      std::fabs(linArc - 6.28318530717958 * rad) < zl::tol::kFullTurnArcLength)
    linArc = zl::tol::kFullTurnArcLength;
}

void Evener::CompareAndSetArcParam(bool compare, double xc, double yc, const zvapi::IArcPtr& arc,
                                   bool normal) {
  // The start moves when the two flags agree, the end when they differ. Passing normal as false
  // therefore mirrors the rule for callers that measured from the arc's end.
  if (compare == normal) {
    arc->SetX1(xc);
    arc->SetY1(yc);
  } else {
    arc->SetX2(xc);
    arc->SetY2(yc);
  }
}

double Evener::ArcLength(const zvapi::IMath2DPtr& math, const zvapi::IArcPtr& arc, double ax,
                         double ay, double bx, double by) {
  const double xc = arc->GetXc(), yc = arc->GetYc(), r = arc->GetRadius();
  const double a = math->GetAngle(xc, yc, ax, ay), b = math->GetAngle(xc, yc, bx, by);
  // The length of the arc of the circle from direction a to direction b in the arc's own
  // sense, as the host measures a temporary arc of the math service (equal directions make a
  // full turn, and no arc has a radius that is not positive), without making one for every
  // measurement.
  double length = 0;
  if (r > 0) {
    // The difference is taken in the arc's own sense and brought into one turn. With GetDirection
    // false, going from 350 to 10 degrees gives -340, then 20; with radius 9 the length is about
    // 3.14. With GetDirection true the same directions give 340 degrees.
    double sweep = std::fmod(arc->GetDirection() ? a - b : b - a, 360.0);
    if (!std::isfinite(sweep)) sweep = 0;
    if (sweep < 0) {
      sweep += 360.0;
      // A tiny negative sweep can round to exactly 360 when a turn is added; it is treated as
      // equal directions, like zero.
      if (sweep >= 360.0) sweep = 0;
    }
    if (sweep == 0) sweep = 360.0;
    length = r * sweep * kDegree;
  }
  SetPerimetrArcIfNull(length, r);
  return length;
}

// Measures from the arc's start to x, y and to x1, y1. If x, y comes first or they tie, how
// decides as true would: the start goes to xo, yo; otherwise the end does. A false how swaps the
// two.
void Evener::SetArcParam(double x, double y, double xo, double yo, double x1, double y1,
                         const zvapi::IArcPtr& par1, bool how) {
  zvapi::IMath2DPtr math = Math();
  if (!math) return;
  const double l1 = ArcLength(math, par1, par1->GetX1(), par1->GetY1(), x, y);
  const double l2 = ArcLength(math, par1, par1->GetX1(), par1->GetY1(), x1, y1);
  CompareAndSetArcParam(l1 <= l2, xo, yo, par1, how);
}

// Evens an arc at x, y given a pick at x2, y2. dir says the pick is nearer the start, and lengths
// are then measured from the start, otherwise towards the end.
void Evener::SetSecondArcParam(const zvapi::IArcPtr& par2, double x, double y, double x2,
                               double y2, bool dir) {
  zvapi::IMath2DPtr math = Math();
  if (!math) return;
  const double sx = par2->GetX1(), sy = par2->GetY1(), ex = par2->GetX2(), ey = par2->GetY2();
  const double l1 = dir ? ArcLength(math, par2, sx, sy, x, y) : ArcLength(math, par2, x, y, ex, ey);
  const double lfull = ArcLength(math, par2, sx, sy, ex, ey);
  // The point lies off the arc, so the end nearer the pick is extended to it: the start if dir is
  // true, the end if not.
  if (l1 > lfull) {
    CompareAndSetArcParam(true, x, y, par2, dir);
    return;
  }
  const double lp =
      dir ? ArcLength(math, par2, sx, sy, x2, y2) : ArcLength(math, par2, x2, y2, ex, ey);
  // The point lies on the arc, so the piece without the pick is cut off. With dir true, a point 30
  // along and a pick 50 along move the start; a point 70 along moves the end.
  CompareAndSetArcParam(l1 <= lp, x, y, par2, dir);
}

// ---- two segments ---------------------------------------------------------------------------

bool Evener::EvenLineSLineS(const zvapi::ILineSegmentPtr& par1, const zvapi::ILineSegmentPtr& par2,
                            double x1, double y1, double x2, double y2) {
  zvapi::IMath2DPtr math = Math();
  if (!math || !par1 || !par2) return false;
  auto d = [&](double ax, double ay, double bx, double by) {
    return math->DistancePntPnt(ax, ay, bx, by);
  };
  // Cut at C, keeping the side the segment was picked on.
  auto trim = [&](const zvapi::ILineSegmentPtr& s, double px, double py, double cx, double cy) {
    const double sx = s->GetX1(), sy = s->GetY1();
    // For a segment from 0 to 10 cut at 4, a pick at 7 gives 7 > 4, so the start moves and 4 to 10
    // remains; a pick at 2 moves the end and 0 to 4 remains.
    CompareAndSetParam(d(sx, sy, px, py) > d(sx, sy, cx, cy), cx, cy, s);
  };
  // Reach C with the nearer end.
  auto extend = [&](const zvapi::ILineSegmentPtr& s, double cx, double cy) {
    // For a segment from 0 to 10 and a point at 13, the end is 3 away and the start 13, so the end
    // moves. A tie also moves the end.
    CompareAndSetParam(d(cx, cy, s->GetX2(), s->GetY2()) > d(cx, cy, s->GetX1(), s->GetY1()), cx,
                       cy, s);
  };
  auto curveOf = [](const zvapi::ILineSegmentPtr& s) {
    zvapi::IDrawingObjectPtr o = zvapi::QueryPtr<zvapi::IDrawingObject>(s);
    return o ? o->GetCurve2D() : nullptr;
  };
  // The prolonging lines are made only when a step needs them: a real run on crossing segments
  // ends at the first intersection.
  auto lineOf = [&](const zvapi::ILineSegmentPtr& s) {
    return math->CreateLine(s->GetX1(), s->GetY1(), s->GetAngle());
  };
  const zvapi::ICurve2DPtr c1 = curveOf(par1), c2 = curveOf(par2);

  std::vector<double> points = Intersect(c1, c2);
  if (points.size() >= 2 && m_needUpdateObjs) {
    trim(par1, x1, y1, points[0], points[1]);
    trim(par2, x2, y2, points[0], points[1]);
    return true;
  }
  const zvapi::ICurve2DPtr line1 = lineOf(par1);
  points = Intersect(line1, c2);
  if (points.size() >= 2 && m_needUpdateObjs) {
    extend(par1, points[0], points[1]);
    trim(par2, x2, y2, points[0], points[1]);
    return true;
  }
  const zvapi::ICurve2DPtr line2 = lineOf(par2);
  points = Intersect(line2, c1);
  if (points.size() >= 2 && m_needUpdateObjs) {
    trim(par1, x1, y1, points[0], points[1]);
    extend(par2, points[0], points[1]);
    return true;
  }
  points = Intersect(line1, line2);
  if (points.size() >= 2 && m_needUpdateObjs) {
    extend(par1, points[0], points[1]);
    extend(par2, points[0], points[1]);
  }
  // A dry run skips the returns above and is decided here: two segments fit when their lines meet,
  // which covers the crossing cases too.
  return points.size() >= 2;
}

// ---- a segment and an arc -------------------------------------------------------------------

bool Evener::EvenLineSArc(const zvapi::IDrawingObjectPtr& pObj1,
                          const zvapi::IDrawingObjectPtr& pObj2, const zvapi::ILineSegmentPtr& par1,
                          const zvapi::IArcPtr& par2, double x1, double y1, double x2, double y2) {
  zvapi::IMath2DPtr math = Math();
  if (!math || !par1 || !par2) return false;
  auto d = [&](double ax, double ay, double bx, double by) {
    return math->DistancePntPnt(ax, ay, bx, by);
  };
  const zvapi::ICurve2DPtr segCurve = pObj1->GetCurve2D(), arcCurve = pObj2->GetCurve2D();
  std::vector<double> points = Intersect(segCurve, arcCurve);
  // True when both crossings lie on the arc itself, not just on its full circle; it selects how
  // the arc is changed below.
  bool sec = false;
  if (points.size() == 4) {
    // A segment that already ends at both crossings has nothing to even.
    const double sx = par1->GetX1(), sy = par1->GetY1(), ex = par1->GetX2(), ey = par1->GetY2();
    if ((SamePoint(sx, sy, points[0], points[1]) && SamePoint(ex, ey, points[2], points[3])) ||
        (SamePoint(sx, sy, points[2], points[3]) && SamePoint(ex, ey, points[0], points[1])))
      return false;
    sec = true;
  } else if (points.size() > 4) {
    sec = true;
  } else {
    // With fewer than two crossings the shapes are widened step by step: arc with line if nothing
    // was hit, then segment with circle, then circle with line. The first step to give two points
    // is used.
    const zvapi::ICurve2DPtr line = math->CreateLine(par1->GetX1(), par1->GetY1(), par1->GetAngle());
    const zvapi::ICurve2DPtr circle =
        math->CreateCircle(par2->GetXc(), par2->GetYc(), par2->GetRadius());
    if (points.empty()) points = Intersect(arcCurve, line);
    sec = points.size() == 4;
    if (points.size() != 4) {
      points = Intersect(segCurve, circle);
      if (points.size() != 4) points = Intersect(circle, line);
    }
  }
  // Only two points move anything; with fewer (a line touching the circle) or more there is
  // nothing to even, and the answer says so.
  if (points.size() != 4) return false;
  if (m_needUpdateObjs) {
    const double ax = points[0], ay = points[1], bx = points[2], by = points[3];
    // Of the two points the one nearer the segment's pick is taken; a tie takes the second.
    const bool first = d(x1, y1, ax, ay) < d(x1, y1, bx, by);
    const double cx = first ? ax : bx, cy = first ? ay : by;
    const double sx = par1->GetX1(), sy = par1->GetY1(), ex = par1->GetX2(), ey = par1->GetY2();
    const double length = d(sx, sy, ex, ey), dS = d(sx, sy, cx, cy), dE = d(ex, ey, cx, cy);
    // A point farther from one end than the segment is long lies beyond the other end, so the
    // nearer end is extended. Otherwise the segment is cut and the picked side kept.
    if (dS > length || dE > length)
      CompareAndSetParam(dE > dS, cx, cy, par1);
    else
      CompareAndSetParam(d(sx, sy, x1, y1) > dS, cx, cy, par1);
    if (sec) {
      SetArcParam(cx, cy, x2, y2, par2);
    } else {
      const bool dir = d(par2->GetX1(), par2->GetY1(), x2, y2) < d(par2->GetX2(), par2->GetY2(), x2, y2);
      SetSecondArcParam(par2, cx, cy, x2, y2, dir);
    }
  }
  // After a real run this checks the arc with its new end; in a dry run, the arc as it stands.
  return ArcStands(math, par2);
}

bool Evener::ArcStands(const zvapi::IMath2DPtr& math, const zvapi::IArcPtr& arc) {
  // An arc whose ends point one way from its centre is no arc.
  const double a1 = math->GetAngle(arc->GetXc(), arc->GetYc(), arc->GetX1(), arc->GetY1());
  const double a2 = math->GetAngle(arc->GetXc(), arc->GetYc(), arc->GetX2(), arc->GetY2());
  return std::fabs(a1 - a2) >= zl::tol::kArcEndsApart;
}

// ---- a segment and a closed object ---------------------------------------------------------

bool Evener::EvenLineSContour(const zvapi::IDrawingObjectPtr& pObj2,
                              const zvapi::IDrawingObjectPtr& pObj1,
                              const zvapi::ILineSegmentPtr& par1, double x1, double y1) {
  zvapi::IMath2DPtr math = Math();
  if (!math || !par1) return false;
  auto d = [&](double ax, double ay, double bx, double by) {
    return math->DistancePntPnt(ax, ay, bx, by);
  };
  const zvapi::ICurve2DPtr closed = pObj2->GetCurve2D();
  // A segment that meets the object is cut at one of its own crossings, never at a point of its
  // line beyond its ends; one that does not reach it is extended along its line.
  std::vector<double> points = Intersect(pObj1->GetCurve2D(), closed);
  const bool cutting = !points.empty();
  const double sx = par1->GetX1(), sy = par1->GetY1(), ex = par1->GetX2(), ey = par1->GetY2();
  if (!cutting) {
    const zvapi::ICurve2DPtr line = math->CreateLine(sx, sy, math->GetAngle(sx, sy, ex, ey));
    points = Intersect(line, closed);
  }
  if (points.size() < 2) return false;
  // The nearer of the first two points to the pick is used, a tie taking the second. A single
  // point is used as it is.
  double ix = points[0], iy = points[1];
  if (points.size() >= 4 && !(d(x1, y1, ix, iy) < d(x1, y1, points[2], points[3]))) {
    ix = points[2];
    iy = points[3];
  }
  // For a dry run one meeting point is enough, whether on the segment or on its line.
  if (!m_needUpdateObjs) return true;
  if (cutting)
    CompareAndSetParam(d(sx, sy, x1, y1) > d(sx, sy, ix, iy), ix, iy, par1);
  else
    CompareAndSetParam(d(ix, iy, ex, ey) > d(ix, iy, sx, sy), ix, iy, par1);
  return true;
}

// ---- two arcs ------------------------------------------------------------------------------

bool Evener::EvenArcArc(const zvapi::IDrawingObjectPtr& pObj1, const zvapi::IDrawingObjectPtr& pObj2,
                        const zvapi::IArcPtr& par1, const zvapi::IArcPtr& par2, double x1,
                        double y1, double x2, double y2) {
  zvapi::IMath2DPtr math = Math();
  if (!math || !par1 || !par2) return false;
  auto d = [&](double ax, double ay, double bx, double by) {
    return math->DistancePntPnt(ax, ay, bx, by);
  };
  // Of two candidates the one nearer to the first pick point, a tie taking the first.
  auto choose = [&](const std::vector<double>& p, double& px, double& py) {
    const bool second = d(p[2], p[3], x1, y1) < d(p[0], p[1], x1, y1);
    px = p[second ? 2 : 0];
    py = p[second ? 3 : 1];
  };
  auto atAnEnd = [&](double ax, double ay) {
    for (const zvapi::IArcPtr& a : {par1, par2})
      if (SamePoint(a->GetX1(), a->GetY1(), ax, ay) || SamePoint(a->GetX2(), a->GetY2(), ax, ay))
        return true;
    return false;
  };
  // found means a meeting point exists; cut means it lies on both arcs, so they are shortened
  // there instead of being led along their circles.
  bool found = false, cut = false;
  double px = 0, py = 0;
  std::vector<double> points = Intersect(pObj1->GetCurve2D(), pObj2->GetCurve2D());
  bool circles = true;
  // Keeps a touch at an arc's end as a last resort, for when the full circles return no
  // intersection.
  std::optional<std::pair<double, double>> single;
  if (points.size() == 4) {
    choose(points, px, py);
    found = cut = true;
    circles = false;
  } else if (points.size() >= 2) {
    // A crossing at an end of either arc is a touch: the full circles decide.
    if (!atAnEnd(points[0], points[1])) {
      px = points[0];
      py = points[1];
      found = cut = true;
      circles = false;
    } else {
      single = std::pair{points[0], points[1]};
    }
  }
  if (circles) {
    const zvapi::ICurve2DPtr c1 = math->CreateCircle(par1->GetXc(), par1->GetYc(), par1->GetRadius());
    const zvapi::ICurve2DPtr c2 = math->CreateCircle(par2->GetXc(), par2->GetYc(), par2->GetRadius());
    points = Intersect(c1, c2);
    if (points.size() == 4) {
      choose(points, px, py);
      found = true;
    } else if (points.size() >= 2) {
      px = points[0];
      py = points[1];
      found = true;
    } else if (single) {
      std::tie(px, py) = *single;
      found = true;
    }
  }
  if (found && m_needUpdateObjs) {
    if (cut) {
      SetArcParam(px, py, x1, y1, par1);
      SetArcParam(px, py, x2, y2, par2);
    } else {
      // The two ways round the circle between pick and point are compared. If going from the point
      // to the pick is the shorter, or equal, the point precedes the pick and the start moves back
      // to it; otherwise the end moves on.
      const double l1 = ArcLength(math, par1, x1, y1, px, py);
      const double l2 = ArcLength(math, par1, px, py, x1, y1);
      CompareAndSetArcParam(!(l2 > l1), px, py, par1, true);
      const bool dir =
          d(par2->GetX1(), par2->GetY1(), x2, y2) < d(par2->GetX2(), par2->GetY2(), x2, y2);
      SetSecondArcParam(par2, px, py, x2, y2, dir);
    }
  }
  return found && ArcStands(math, par1) && ArcStands(math, par2);
}

// ---- an arc and a closed object -------------------------------------------------------------

bool Evener::EvenArcContour(const zvapi::IDrawingObjectPtr& pObj1,
                            const zvapi::IDrawingObjectPtr& pObj2, const zvapi::IArcPtr& par1,
                            double x1, double y1) {
  zvapi::IMath2DPtr math = Math();
  if (!math || !par1) return false;
  auto len = [&](double ax, double ay, double bx, double by) {
    return ArcLength(math, par1, ax, ay, bx, by);
  };
  auto moveStart = [&](double qx, double qy) { CompareAndSetArcParam(true, qx, qy, par1, true); };
  auto moveEnd = [&](double qx, double qy) { CompareAndSetArcParam(false, qx, qy, par1, true); };
  const zvapi::ICurve2DPtr closed = pObj2->GetCurve2D();
  const std::vector<double> own = Intersect(pObj1->GetCurve2D(), closed);
  const size_t n = own.size();
  const double sx = par1->GetX1(), sy = par1->GetY1(), ex = par1->GetX2(), ey = par1->GetY2();
  // One crossing inside the arc (a point is at an end only when both its coordinates are):
  // cut there.
  if (n == 2 && !SamePoint(sx, sy, own[0], own[1]) && !SamePoint(ex, ey, own[0], own[1])) {
    if (m_needUpdateObjs) SetArcParam(own[0], own[1], x1, y1, par1);
    return true;
  }
  std::vector<double> points = own;
  bool crossing = n == 4;
  if (!crossing) {
    const zvapi::ICurve2DPtr circle =
        math->CreateCircle(par1->GetXc(), par1->GetYc(), par1->GetRadius());
    points = Intersect(circle, closed);
    // Only two points of the circle give a rule; in any other case nothing moves, and the pair
    // is refused.
    if (points.size() != 4) return false;
    // The arc already touches the object at an end. That end stays and the other goes to the
    // second point of the circle; the last branch serves an arc that ends at the first point.
    if (n >= 2) {
      if (!m_needUpdateObjs) return true;
      const double ax = points[0], ay = points[1], bx = points[2], by = points[3];
      if (SamePoint(sx, sy, ax, ay))
        moveEnd(bx, by);
      else if (SamePoint(sx, sy, bx, by))
        moveEnd(ax, ay);
      else if (SamePoint(ex, ey, bx, by))
        moveStart(ax, ay);
      else
        moveStart(bx, by);
      return true;
    }
  }
  // The two points in the arc's order from its start: N first, then F.
  const bool aFirst = len(sx, sy, points[0], points[1]) <= len(sx, sy, points[2], points[3]);
  const double nx = points[aFirst ? 0 : 2], ny = points[aFirst ? 1 : 3];
  const double fx = points[aFirst ? 2 : 0], fy = points[aFirst ? 3 : 1];
  if (!crossing) {
    // Short of the object: the end nearer the pick point goes along the circle to it.
    const double l1 = len(sx, sy, x1, y1), l2 = len(x1, y1, ex, ey);
    if (!m_needUpdateObjs) return true;
    if (l1 > l2)
      moveEnd(nx, ny);
    else
      moveStart(fx, fy);
    return true;
  }
  const double l1 = len(sx, sy, nx, ny), l2 = len(sx, sy, x1, y1);
  // The pick lies before the first crossing, so the arc is kept from its start to there.
  if (l1 > l2) {
    if (m_needUpdateObjs) moveEnd(nx, ny);
    return true;
  }
  // The pick lies past the second crossing, so the arc is kept from there to its end.
  if (l2 > len(sx, sy, fx, fy)) {
    if (m_needUpdateObjs) moveStart(fx, fy);
    return true;
  }
  // The pick lies between the crossings, and only the piece beyond the nearer one is cut off. With
  // crossings at 40 and 100 on an arc from 0 to 180, a pick at 60 leaves 40 to 180 and a pick at
  // 90 leaves 0 to 100.
  const double l4 = len(nx, ny, x1, y1), l5 = len(x1, y1, fx, fy);
  if (!m_needUpdateObjs) return true;
  if (l4 <= l5)
    moveStart(nx, ny);
  else
    moveEnd(fx, fy);
  return true;
}
