/*
 * Keeps a bounding rectangle that the host measures for a set of drawing objects, and lets callers
 * widen or merge it. When the measured box has no extent, the code takes a line's or point's own
 * coordinates, converts them from view to sheet, and builds a small square there.
 */
#include "GabaritRectangle.h"
#include "Tolerances.h"

#include "LibFunctions.h"
#include "PlaneGeometry.h"
#include "zellib.h"

namespace {

// The point of an infinite line or of a point object, taken from its view onto the sheet, where the
// host's boxes lie: the square around it is then converted like any other box.
bool OwnPointOnSheet(const zvapi::IZelvraAPIObjectPtr& object, double& x, double& y) {
  // Writes x and y only for a line or a point, so after a failed call the caller's values still
  // stand.
  if (!object) return false;
  if (zvapi::ILinePtr line = zvapi::QueryPtr<zvapi::ILine>(object)) {
    x = line->GetX();
    y = line->GetY();
  } else if (zvapi::IPointPtr point = zvapi::QueryPtr<zvapi::IPoint>(object)) {
    x = point->GetX();
    y = point->GetY();
  } else {
    return false;
  }
  const zvapi::IDrawingObjectPtr drawingObject = zvapi::QueryPtr<zvapi::IDrawingObject>(object);
  if (const zvapi::IViewPtr view = drawingObject ? drawingObject->GetView() : nullptr)
    view->ViewToSheet(x, y);
  return true;
}

}  // namespace

void GabaritRectangle::SetRect(double left, double bottom, double right, double top) {
  m_left = left;
  m_bottom = bottom;
  m_right = right;
  m_top = top;
}

void GabaritRectangle::Enlarge(double d) {
  m_left -= d;
  m_bottom -= d;
  m_right += d;
  m_top += d;
}

void GabaritRectangle::AddRect(GabaritRectangle objRect) {
  if (objRect.m_left < m_left) m_left = objRect.m_left;
  if (objRect.m_bottom < m_bottom) m_bottom = objRect.m_bottom;
  if (objRect.m_right > m_right) m_right = objRect.m_right;
  if (objRect.m_top > m_top) m_top = objRect.m_top;
}

void GabaritRectangle::SetRectByObjGabaritRect(const zvapi::IDrawingObjectPtr& obj) {
  if (!obj) return;
  SetRectByObjectsGabaritRect({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(obj)});
}

void GabaritRectangle::SetRectByObjectsGabaritRect(
    const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  if (objects.empty()) return;
  // Zeroed before the document is looked up, so without an active document the result is an empty
  // rectangle at the origin, not the previous one.
  Clear();
  zvapi::IZelvraDocument2DPtr doc = GetActiveDocument2D();
  if (!doc) return;
  doc->GetObjectsGabarit(objects, m_left, m_bottom, m_right, m_top);
  if (!IsDegenerate()) return;
  double x = 0, y = 0;
  // Stops at the first object that yields a point; if none does, x and y stay 0.
  for (const auto& object : objects)
    if (OwnPointOnSheet(object, x, y)) break;
  constexpr double h = zl::tol::kPointBoxHalfSide;
  // The half side is applied both ways, so the square is 2h wide and centred on the point.
  SetRect(x - h, y - h, x + h, y + h);
}

bool GabaritRectangle::IsDegenerate() const {
  return zl::CornersCoincide(m_left, m_bottom, m_right, m_top);
}
