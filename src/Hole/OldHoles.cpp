// Holes stored by the older generation of the library: their records become current holes, placed
// from the geometry still present in the old macro object (its axis line or its circle).
#include <cmath>
#include <vector>

#include "Hole/Holes.h"
#include "Hole/OldHoleRecords.h"
#include "LibFunctions.h"
#include "zellib.h"
#include "Tolerances.h"

namespace {

// Converts points of a macro object's frame into the drawing through the active 2D document.
class MacroFrame {
 public:
  // Without a macro, a placement or an active document m_local stays null, and ToDrawing then
  // leaves points unchanged.
  MacroFrame(const zvapi::IMacroObjectPtr& macro) {
    double x = 0, y = 0, angle = 0;
    bool mirror = false;
    if (!macro || !macro->GetPlacement(x, y, angle, mirror)) return;
    const zvapi::IZelvraDocument2DPtr doc2D = GetActiveDocument2D();
    if (doc2D) m_local = doc2D->AddLocalCoordinateSystem(x, y, angle, 1, 1);
  }
  // The coordinate system is added to the document only for the conversion, so it is removed when
  // the frame goes out of scope.
  ~MacroFrame() {
    if (m_local) m_local->Remove();
  }
  // A copy would remove the same coordinate system a second time.
  MacroFrame(const MacroFrame&) = delete;
  MacroFrame& operator=(const MacroFrame&) = delete;
  void ToDrawing(double& x, double& y) const {
    if (m_local) m_local->LocalToView(x, y);
  }

 private:
  zvapi::ILocalCoordinateSystem2DPtr m_local;
};

double Angle360Of(double angle) {
  // fmod keeps the sign of its argument, so negatives need the extra turn: -90 becomes 270, while
  // 450 becomes 90.
  const double a = std::fmod(angle, 360.0);
  return a < 0 ? a + 360.0 : a;
}

struct Segment {
  double x1, y1, x2, y2;
  double Length() const { return std::hypot(x2 - x1, y2 - y1); }
  double Direction() const { return Angle360Of(std::atan2(y2 - y1, x2 - x1) * 180.0 / M_PI); }
};

}  // namespace

// Finds the base point, and for holes with an axis line also the angle, from geometry inside the
// macro. On false bhParam is left untouched.
bool GetPlacement(const zvapi::IMacroObjectPtr& macro, BaseHoleParam& bhParam, int com) {
  if (!macro) return false;
  const zvapi::IDrawingContainerPtr container = zvapi::QueryPtr<zvapi::IDrawingContainer>(macro);
  const MacroFrame frame(macro);
  // These two are drawn as circles: the centre is the base point, and the angle is not set because
  // a circle has no direction.
  if (com == 4 || com == 5) {
    const zvapi::ICirclePtr circle =
        zvapi::QueryPtr<zvapi::ICircle>(FindBearingObj(container, true));
    if (!circle) return false;
    double x = circle->GetXc(), y = circle->GetYc();
    frame.ToDrawing(x, y);
    bhParam.xBase = x;
    bhParam.yBase = y;
    return true;
  }
  const zvapi::ILineSegmentPtr axis =
      zvapi::QueryPtr<zvapi::ILineSegment>(FindBearingObj(container, false));
  if (!axis) return false;
  double x1 = axis->GetX1(), y1 = axis->GetY1(), x2 = axis->GetX2(), y2 = axis->GetY2();
  frame.ToDrawing(x1, y1);
  frame.ToDrawing(x2, y2);
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  // Measured between points already converted to the drawing, so the macro's own rotation is
  // included; without the host's math object the angle is computed here.
  const double angle = math ? math->GetAngle(x1, y1, x2, y2) : Segment{x1, y1, x2, y2}.Direction();
  // The base point lies 3 units along the axis from its first end: an axis from (0, 0) to (0, 50)
  // has angle 90 and gives (0, 3).
  bhParam.xBase = x1 + 3.0 * std::cos(angle * M_PI / 180.0);
  bhParam.yBase = y1 + 3.0 * std::sin(angle * M_PI / 180.0);
  bhParam.angle = Angle360Of(angle);
  return true;
}

// h, the base point and the angle are changed only where the outline yields them, so the caller
// passes in its present values as fallbacks.
void AnalysisMacroGeometry(const zvapi::IMacroObjectPtr& macro, float diam, float& h,
                           double& xBase, double& yBase, double& angleBase, uint8_t bitVector) {
  const zvapi::IDrawingContainerPtr container = zvapi::QueryPtr<zvapi::IDrawingContainer>(macro);
  if (!container || !(bitVector & ob_analyse)) return;
  // The outline is read in the drawing, where the base point and angle it gives are used.
  const MacroFrame frame(macro);
  double axisLength = 0;
  bool hasAxis = false;
  std::vector<Segment> outline;
  double outlineLength = 0;
  for (const zvapi::IZelvraAPIObjectPtr& object : container->GetObjects({zvapi::zvDrLineSeg})) {
    const zvapi::ILineSegmentPtr segment = zvapi::QueryPtr<zvapi::ILineSegment>(object);
    const zvapi::IDrawingObjectPtr drawing = zvapi::QueryPtr<zvapi::IDrawingObject>(object);
    if (!segment || !drawing) continue;
    Segment s{segment->GetX1(), segment->GetY1(), segment->GetX2(), segment->GetY2()};
    frame.ToDrawing(s.x1, s.y1);
    frame.ToDrawing(s.x2, s.y2);
    if (drawing->GetStyle() == zvapi::zvCSAxial) {
      axisLength += s.Length();
      hasAxis = true;
    } else {
      outline.push_back(s);
      outlineLength += s.Length();
    }
  }
  // The depth is the mean length of the outline segments: 30, 30 and 15 give 25. With no outline
  // it is 20.
  h = outline.empty() ? 20.0f : static_cast<float>(outlineLength / double(outline.size()));
  // With no axis to follow, the first outline segment gives the direction and the base point stays
  // as passed in.
  if (bitVector & ob_noAxis) {
    if (!outline.empty()) angleBase = outline.front().Direction();
    return;
  }
  if (!(bitVector & ob_searchBase) || !(h > axisLength) || !hasAxis || outline.empty()) return;
  // Looks for a segment a whose start lies one diameter from the line through b, within the
  // tolerance. Where a meets that line is the new base point, and the first pair that fits ends
  // the search.
  for (const Segment& a : outline)
    for (const Segment& b : outline) {
      const double direction = b.Direction();
      if (!IsEqDbl(DistancePointLine(a.x1, a.y1, b.x1, b.y1, direction), diam,
                   zl::tol::kHoleSamePoint))
        continue;
      double x = 0, y = 0;
      if (IntersectLineSegLine(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, direction, x, y)) {
        xBase = x;
        yBase = y;
        return;
      }
    }
}

HoleBase* ConvertOldHole(int com, const zvapi::IMacroObjectPtr& macro) {
  BaseHoleParam bhParam;
  const zvapi::IUserParametersPtr params = macro ? macro->GetUserParameters() : nullptr;
  if (!params) return nullptr;
  const std::vector<uint8_t> bytes = params->GetRecord();
  if (bytes.empty()) return nullptr;
  const bool placed = GetPlacement(macro, bhParam, com);
  OldHoleRecord record;
  if (!ReadOldHoleRecord(com, bytes.data(), bytes.size(), record)) return nullptr;
  const double x = bhParam.xBase, y = bhParam.yBase;
  double angle = bhParam.angle;
  // Has to run before MapOldHoleRecord: it replaces record.h, from which the mapping derives the
  // depths.
  if ((com == 1 || com == 6) && (record.bitVector & ob_analyse)) {
    double ax = x, ay = y;
    AnalysisMacroGeometry(macro, record.d, record.h, ax, ay, angle, record.bitVector);
    bhParam.xBase = ax;
    bhParam.yBase = ay;
  }
  HoleParam hParam;
  int newCommand = 0;
  // MapOldHoleRecord resets the base parameters it is given, so the placement is kept in bhParam
  // and copied over afterwards.
  BaseHoleParam mapped;
  if (!MapOldHoleRecord(com, record, mapped, hParam, newCommand)) return nullptr;
  mapped.xBase = placed ? bhParam.xBase : 0;
  mapped.yBase = placed ? bhParam.yBase : 0;
  const double recordAngle = std::fmod(double(record.ang), 360.0);
  // Number 5 takes the angle from its record because a circle gives none. The others prefer the
  // angle measured in the drawing when a placement was found. Otherwise the record's angle is
  // used, except that 1 and 6 keep a nonzero angle found by the outline analysis.
  if (com == 5)
    mapped.angle = recordAngle;
  else if (placed)
    mapped.angle = angle;
  else if (com == 1 || com == 6)
    mapped.angle = angle == 0 ? recordAngle : angle;
  else
    mapped.angle = recordAngle;
  Hole* hole = new Hole(newCommand, mapped, hParam, macro);
  hole->SetOldHole(true);
  return hole;
}
