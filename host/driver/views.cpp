// The user on the views and layers of the active drawing: the current view, and the layers'
// names, visibility and the current layer, as the host's own tools change them.
#include "host/driver/driver.h"

namespace host {

namespace {

ViewObject* ViewOf(Driver& driver, int view) {
  Document2D* doc = driver.Doc2D();
  if (!doc) return nullptr;
  Drawing& drawing = doc->DrawingModel();
  return view < 0 ? &drawing.CurrentView() : drawing.FindView(view);
}

}  // namespace

bool Driver::SetCurrentView(int view) {
  Document2D* doc = Doc2D();
  if (!doc || !doc->DrawingModel().FindView(view)) return false;
  doc->DrawingModel().SetCurrentView(view);
  return true;
}

bool Driver::MoveView(int view, double x, double y, double scale, double angle) {
  ViewObject* v = ViewOf(*this, view);
  // The system view is the sheet itself and never moves.
  if (!v || view <= 0 || !(scale > 0)) return false;
  // What the view holds stays in the view's coordinates, so it moves along on the sheet.
  v->placement = {x, y, angle, scale, v->placement.mirror};
  return true;
}

bool Driver::SetViewBreaks(int view, bool visible, int count) {
  ViewObject* v = ViewOf(*this, view);
  if (!v || count < 0) return false;
  v->breaksVisible = visible;
  v->breaksCount = count;
  return true;
}

std::vector<JsonObject> Driver::Layers(int view) {
  std::vector<JsonObject> out;
  ViewObject* v = ViewOf(*this, view);
  if (!v) return out;
  for (const auto& layer : v->layers)
    out.push_back(JsonObject()
                      .Set("view", v->number)
                      .Set("layer", layer->number)
                      .Set("name", layer->name)
                      .Set("visible", layer->visible)
                      .Set("current", layer->number == v->currentLayer));
  return out;
}

bool Driver::SetLayerName(int layer, const std::wstring& name, int view) {
  ViewObject* v = ViewOf(*this, view);
  LayerObject* l = v ? v->FindLayer(layer) : nullptr;
  if (!l) return false;
  l->name = name;
  return true;
}

bool Driver::SetLayerCurrent(int layer, int view) {
  ViewObject* v = ViewOf(*this, view);
  if (!v || !v->FindLayer(layer)) return false;
  v->currentLayer = layer;
  return true;
}

bool Driver::SetLayerVisible(int layer, bool visible, int view) {
  ViewObject* v = ViewOf(*this, view);
  LayerObject* l = v ? v->FindLayer(layer) : nullptr;
  if (!l) return false;
  l->visible = visible;
  return true;
}

}  // namespace host
