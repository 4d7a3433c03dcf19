// The user's edits of library objects by their hot points, and of any object by delete, move and
// turn.
#include "host/documents.h"
#include "host/driver/driver.h"
#include "zvapi/libobjects.h"

namespace host {

namespace {

class HotPoint : public Object<zvapi::IObject2DHotPoint> {
 public:
  void SetX(double v) override { x = v; }
  void SetY(double v) override { y = v; }
  double GetX() override { return x; }
  double GetY() override { return y; }
  void SetType(int t) override { type = t; }
  int GetType() override { return type; }
  void SetCursor(int c) override { cursor = c; }
  int GetCursor() override { return cursor; }
  void SetAngle(double a) override { angle = a; }
  double GetAngle() override { return angle; }
  void SetOffset(double o) override { offset = o; }
  double GetOffset() override { return offset ? *offset : 0.0; }
  double x = 0, y = 0, angle = 0;
  int type = 0, cursor = 0;
  // Unset when the library gives none: the point's own x in the object's frame stands for it.
  std::optional<double> offset;
};

// The placement of a macro object's own frame in its view.
std::optional<Placement> FrameOfMacro(Document2D* doc, zvapi::IZelvraAPIObjectPtr object) {
  if (!doc || !object) return std::nullopt;
  auto* macro = dynamic_cast<MacroObject*>(doc->DrawingModel().FindByIdentity(object.get()));
  if (!macro) return std::nullopt;
  return macro->ShownPlacement();
}

}  // namespace

std::vector<Driver::HotPointView> Driver::HotPoints(int id) {
  std::vector<HotPointView> out;
  const std::optional<Placement> frame = FrameOfMacro(Doc2D(), Object(id));
  zvapi::ILibraryHotPointsObjectPtr adapter(frame ? HotPointsFactory(id) : nullptr);
  if (!adapter) return out;
  // The host asks from 0 until the library answers no more.
  for (int index = 0; index < 64; ++index) {
    zvapi::SmartPtr<HotPoint> point(new HotPoint);
    if (!adapter->Get(index, zvapi::IObject2DHotPointPtr(point.get()))) break;
    const geo::Pt p = geo::Apply(*frame, {point->x, point->y});
    out.push_back({index, p.x, p.y, point->type, point->cursor, point->offset.value_or(point->x),
                   point->angle});
  }
  return out;
}

std::optional<Driver::DragResult> Driver::Drag(int id, int index, double x, double y) {
  const std::optional<Placement> frame = FrameOfMacro(Doc2D(), Object(id));
  zvapi::ILibraryHotPointsObjectPtr adapter(frame ? HotPointsFactory(id) : nullptr);
  if (!adapter) return std::nullopt;
  const geo::Pt local = geo::Invert(*frame, {x, y});
  DragResult result;
  adapter->BeginDrag(index);
  result.result = adapter->Set(index, local.x, local.y);
  result.text = adapter->GetCursorText(index);
  adapter->EndDrag(index, result.result);
  return result;
}

// The user's edits raise the document's object events: the begin of a delete before it (a
// handler that answers false keeps the object), the update of the object after a move or turn.
bool Driver::DeleteObject(int id) {
  Document2D* doc2D = Doc2D();
  auto doc = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc2D);
  zvapi::IZelvraAPIObjectPtr object = Object(id);
  if (!doc || !object) return false;
  const zvapi::SmartPtr<Document2D> keep(doc2D);
  if (!keep->beginDelete.RaiseAll(
          std::vector<zvapi::IDrawingObjectPtr>{zvapi::QueryPtr<zvapi::IDrawingObject>(object)}))
    return false;
  return doc->DeleteObjects({object});
}

bool Driver::MoveObject(int id, double dx, double dy) {
  Document2D* doc2D = Doc2D();
  auto doc = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc2D);
  zvapi::IZelvraAPIObjectPtr object = Object(id);
  if (!doc || !object || !doc->MoveObjects({object}, dx, dy)) return false;
  const zvapi::SmartPtr<Document2D> keep(doc2D);
  keep->updateObject.RaiseAll(
      std::vector<zvapi::IDrawingObjectPtr>{zvapi::QueryPtr<zvapi::IDrawingObject>(object)});
  return true;
}

bool Driver::RotateObject(int id, double x, double y, double angle) {
  Document2D* doc2D = Doc2D();
  auto doc = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc2D);
  zvapi::IZelvraAPIObjectPtr object = Object(id);
  if (!doc || !object || !doc->RotateObjects({object}, x, y, angle)) return false;
  const zvapi::SmartPtr<Document2D> keep(doc2D);
  keep->updateObject.RaiseAll(
      std::vector<zvapi::IDrawingObjectPtr>{zvapi::QueryPtr<zvapi::IDrawingObject>(object)});
  return true;
}

}  // namespace host
