// The user's boolean operations on contours and boundaries around a point, through the contours
// collection of the current view as a library reaches it.
#include "host/documents.h"
#include "host/driver/driver.h"
#include "host/drawing.h"

namespace host {

namespace {

zvapi::IDrawingContoursPtr ContoursOfActiveView(Document2D& doc) {
  zvapi::IViewsAndLayersManagerPtr manager = doc.GetViewsAndLayersManager();
  zvapi::IViewsPtr views = manager ? manager->GetViews() : nullptr;
  zvapi::IDrawingContainerPtr container(views ? views->GetActiveView().get() : nullptr);
  return container ? container->GetDrawingContours() : nullptr;
}

}  // namespace

std::optional<std::vector<int>> Driver::Boolean(int first, int second, int operation) {
  Document2D* doc = Doc2D();
  if (!doc) return std::nullopt;
  Drawing& drawing = doc->DrawingModel();
  DrawingItem* a = drawing.Find(first);
  DrawingItem* b = drawing.Find(second);
  zvapi::IDrawingContoursPtr contours = ContoursOfActiveView(*doc);
  if (!a || !b || !contours) return std::nullopt;
  std::vector<zvapi::IDrawingContourPtr> made;
  contours->Boolean(made, zvapi::IDrawingObjectPtr(drawing.ApiObject(*a).get()),
                    zvapi::IDrawingObjectPtr(drawing.ApiObject(*b).get()),
                    zvapi::zvBooleanType(operation));
  std::vector<int> ids;
  for (const zvapi::IDrawingContourPtr& c : made) ids.push_back(drawing.IdOf(c.get()));
  return ids;
}

bool Driver::Boundary(double x, double y, bool hatch, std::optional<std::vector<int>>& ids) {
  ids.reset();
  Document2D* doc = Doc2D();
  if (!doc) return false;
  zvapi::IDrawingContoursPtr contours = ContoursOfActiveView(*doc);
  if (!contours) return false;
  zvapi::IDrawingGroupPtr group = contours->Boundary(x, y, {}, hatch);
  if (!group) return true;
  std::vector<int> found;
  for (const zvapi::IZelvraAPIObjectPtr& o : group->GetObjects({zvapi::zvAllObj}))
    found.push_back(doc->DrawingModel().IdOf(o.get()));
  // The user keeps what was found: the group's objects become drawing objects.
  group->Store();
  ids = std::move(found);
  return true;
}

}  // namespace host
