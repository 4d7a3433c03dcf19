// Rotating and mirroring the selection (59 to 68).
#pragma once

#include "GabaritRectangle.h"
#include "zvapi/zvapi.h"

enum TransformObjectsActionsEnum {
  ROTATE_LEFT = 0,
  ROTATE_RIGHT = 1,
  ROTATE_180 = 2,
  FLIP_VERTICAL = 3,
  FLIP_HORIZONTAL = 4,
  GROUP_ROTATE_LEFT = 5,
  GROUP_ROTATE_RIGHT = 6,
  GROUP_ROTATE_180 = 7,
  GROUP_FLIP_VERTICAL = 8,
  GROUP_FLIP_HORIZONTAL = 9,
};

// The box of the active 2D document's whole selection.
class SelectionGabaritRectangle : public GabaritRectangle {
 public:
  SelectionGabaritRectangle();
};

void TransformObjects(TransformObjectsActionsEnum action);

// Each selected object about the centre of its own box, one host call per object.
void RotateSelectedByObjectsCenters(zvapi::IZelvraDocument2D& doc, zvapi::IView& view,
                                    double angle);
void SymmetrySelectedByObjectsCenters(zvapi::IZelvraDocument2D& doc, zvapi::IView& view, double dx,
                                      double dy);
// The selection as a whole about the centre of its box, in one host call.
void RotateSelectedByGroupCenter(zvapi::IZelvraDocument2D& doc, zvapi::IView& view, double angle);
void SymmetrySelectedByGroupCenter(zvapi::IZelvraDocument2D& doc, zvapi::IView& view, double dx,
                                   double dy);
