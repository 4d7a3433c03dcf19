// The axis-aligned rectangle around drawing objects of the active 2D document.
#pragma once

#include <vector>

#include "zvapi/zvapi.h"

class GabaritRectangle {
 public:
  GabaritRectangle() = default;
  explicit GabaritRectangle(const zvapi::IDrawingObjectPtr& obj) { SetRectByObjGabaritRect(obj); }

  void SetRect(double left, double bottom, double right, double top);
  void Enlarge(double d);
  // The union with another rectangle; a side moves only where the other lies strictly outside.
  void AddRect(GabaritRectangle objRect);
  void Clear() { SetRect(0, 0, 0, 0); }
  void SetRectByObjGabaritRect(const zvapi::IDrawingObjectPtr& obj);
  // Measured by the host, on the sheet; a rectangle without extent becomes a small square around
  // the sheet point of the first line or point of the list (or the origin). An empty list keeps
  // the rectangle as it was.
  void SetRectByObjectsGabaritRect(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects);
  // The lower-left and upper-right corners coincide; compared here, so that it needs no host.
  bool IsDegenerate() const;

  double GetLeft() const { return m_left; }
  double GetBottom() const { return m_bottom; }
  double GetRight() const { return m_right; }
  double GetTop() const { return m_top; }
  double GetMiddleX() const { return (m_left + m_right) * 0.5; }
  double GetMiddleY() const { return (m_bottom + m_top) * 0.5; }

 protected:
  double m_left = 0;
  double m_bottom = 0;
  double m_right = 0;
  double m_top = 0;
};
