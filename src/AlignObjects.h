// Aligning the selection to a picked point (69 to 75).
#pragma once

#include "GabaritRectangle.h"
#include "zvapi/zvapi.h"

enum AlignObjectActionEnum {
  LEFT = 0,
  RIGHT = 1,
  TOP = 2,
  BOTTOM = 3,
  MIDDLE_VERTICAL = 4,
  MIDDLE_HORIZONTAL = 5,
  CENTER = 6,
};

void AlignObjects(AlignObjectActionEnum action);

// One run of an alignment: the point the user picks and the offset rule of the kind.
class ObjectsAligner {
 public:
  ObjectsAligner(AlignObjectActionEnum alignType, zvapi::IZelvraDocument2D& doc,
                 zvapi::IView& view);
  ObjectsAligner(const ObjectsAligner&) = delete;
  ObjectsAligner& operator=(const ObjectsAligner&) = delete;

  // Asks for the point in a modal process; true when the user clicked one.
  bool RequestAlignmentPoint();
  // Moves one object by the offset of its box to the point.
  void Align(const zvapi::IZelvraAPIObjectPtr& obj) const;

  // The offset rules: each converts its box point and writes the coordinate(s) it serves.
  void CalcOffsetForLeft(const GabaritRectangle& rect, double& dX, double& dY) const;
  void CalcOffsetForRight(const GabaritRectangle& rect, double& dX, double& dY) const;
  void CalcOffsetForTop(const GabaritRectangle& rect, double& dX, double& dY) const;
  void CalcOffsetForBottom(const GabaritRectangle& rect, double& dX, double& dY) const;
  void CalcOffsetForMiddleVert(const GabaritRectangle& rect, double& dX, double& dY) const;
  void CalcOffsetForMiddleHor(const GabaritRectangle& rect, double& dX, double& dY) const;
  void CalcOffsetForCenter(const GabaritRectangle& rect, double& dX, double& dY) const;

 private:
  using CalculateOffsetFunction = void (ObjectsAligner::*)(const GabaritRectangle&, double&,
                                                           double&) const;
  // The box point in the frame of the point request and of the move.
  void Convert(double& x, double& y) const;

  double m_alignX = 0;
  double m_alignY = 0;
  AlignObjectActionEnum m_alignType;
  zvapi::IZelvraDocument2D& m_doc;
  zvapi::IView& m_view;
  CalculateOffsetFunction m_calcOffset;
};
