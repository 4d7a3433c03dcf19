#include "TransformObjects.h"

#include <vector>

#include "ChangeBracket.h"
#include "LibFunctions.h"
#include "zellib.h"

namespace {

std::vector<zvapi::IZelvraAPIObjectPtr> SelectedObjects(zvapi::IZelvraDocument2D& doc) {
  zvapi::ISelectionManagerPtr selection = doc.GetSelectionManager();
  return selection ? selection->GetSelectedObjects() : std::vector<zvapi::IZelvraAPIObjectPtr>{};
}

// Boxes come on the sheet while the host turns and mirrors in view coordinates: the pivot goes
// through the active view's sheet-to-view conversion.
void SheetToActiveView(zvapi::IView& view, double& x, double& y) { view.SheetToView(x, y); }

void MirrorAbout(zvapi::IZelvraDocument2D& doc,
                 const std::vector<zvapi::IZelvraAPIObjectPtr>& objects, double x, double y,
                 double dx, double dy) {
  // The answer is of no use here; it is let go at once.
  doc.MirrorObjects(objects, 0, 0, 1, x, y, x + dx, y + dy);
}

// Calls act(object, x, y) for each selected drawing object with the centre of its box in the
// active view.
template <class Act>
void ForEachSelectedCentre(zvapi::IZelvraDocument2D& doc, zvapi::IView& view, Act act) {
  for (const auto& object : SelectedObjects(doc)) {
    zvapi::IDrawingObjectPtr drawingObject = zvapi::QueryPtr<zvapi::IDrawingObject>(object);
    if (!drawingObject) continue;
    GabaritRectangle box;
    box.SetRectByObjGabaritRect(drawingObject);
    double x = box.GetMiddleX(), y = box.GetMiddleY();
    SheetToActiveView(view, x, y);
    act(object, x, y);
  }
}

}  // namespace

SelectionGabaritRectangle::SelectionGabaritRectangle() {
  Clear();
  zvapi::IZelvraDocument2DPtr doc = GetActiveDocument2D();
  if (!doc) return;
  SetRectByObjectsGabaritRect(SelectedObjects(*doc));
}

void RotateSelectedByObjectsCenters(zvapi::IZelvraDocument2D& doc, zvapi::IView& view,
                                    double angle) {
  ForEachSelectedCentre(doc, view, [&](const auto& object, double x, double y) {
    doc.RotateObjects({object}, x, y, angle);
  });
}

void SymmetrySelectedByObjectsCenters(zvapi::IZelvraDocument2D& doc, zvapi::IView& view, double dx,
                                      double dy) {
  // The direction is added after the conversion: the axis is exactly horizontal or vertical
  // where the host mirrors.
  ForEachSelectedCentre(doc, view, [&](const auto& object, double x, double y) {
    MirrorAbout(doc, {object}, x, y, dx, dy);
  });
}

void RotateSelectedByGroupCenter(zvapi::IZelvraDocument2D& doc, zvapi::IView& view, double angle) {
  const SelectionGabaritRectangle box;
  double x = box.GetMiddleX(), y = box.GetMiddleY();
  SheetToActiveView(view, x, y);
  doc.RotateObjects(SelectedObjects(doc), x, y, angle);
}

void SymmetrySelectedByGroupCenter(zvapi::IZelvraDocument2D& doc, zvapi::IView& view, double dx,
                                   double dy) {
  const SelectionGabaritRectangle box;
  double x = box.GetMiddleX(), y = box.GetMiddleY();
  SheetToActiveView(view, x, y);
  MirrorAbout(doc, SelectedObjects(doc), x, y, dx, dy);
}

void TransformObjects(TransformObjectsActionsEnum action) {
  zvapi::IZelvraDocument2DPtr doc = GetActiveDocument2D();
  if (!doc) return;
  if (!AnySelectedObjs()) return;
  zvapi::IViewPtr view = GetActiveView();
  if (!view) return;

  zl::ChangeBracket change(doc);
  switch (action) {
    case ROTATE_LEFT: RotateSelectedByObjectsCenters(*doc, *view, 90.0); break;
    case ROTATE_RIGHT: RotateSelectedByObjectsCenters(*doc, *view, -90.0); break;
    case ROTATE_180: RotateSelectedByObjectsCenters(*doc, *view, 180.0); break;
    case FLIP_VERTICAL: SymmetrySelectedByObjectsCenters(*doc, *view, 10.0, 0.0); break;
    case FLIP_HORIZONTAL: SymmetrySelectedByObjectsCenters(*doc, *view, 0.0, 10.0); break;
    case GROUP_ROTATE_LEFT: RotateSelectedByGroupCenter(*doc, *view, 90.0); break;
    case GROUP_ROTATE_RIGHT: RotateSelectedByGroupCenter(*doc, *view, -90.0); break;
    case GROUP_ROTATE_180: RotateSelectedByGroupCenter(*doc, *view, 180.0); break;
    case GROUP_FLIP_VERTICAL: SymmetrySelectedByGroupCenter(*doc, *view, 10.0, 0.0); break;
    case GROUP_FLIP_HORIZONTAL: SymmetrySelectedByGroupCenter(*doc, *view, 0.0, 10.0); break;
  }
}
