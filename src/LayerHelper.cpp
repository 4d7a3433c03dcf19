/*
 * Moves the selected objects of the active view to a layer found by its resource name, adding that
 * layer when the view has none. The selection is filtered first, so with nothing to move the user
 * is told before a change bracket is opened or a layer added. The current layer is read before the
 * hidden one is looked up or added, and made current again after the move. The closing message
 * gives the number of the layer that took the objects.
 */
#include "LayerHelper.h"

#include "ChangeBracket.h"
#include "LibFunctions.h"
#include "zellib.h"
#include "zellib_res.h"

namespace {

// The selected drawing objects of the active view, in selection order; views and layers are
// never hidden.
std::vector<zvapi::IDrawingObjectPtr> ObjectsToHide(zvapi::IZelvraDocument2D& doc,
                                                    const zvapi::IViewPtr& view) {
  std::vector<zvapi::IDrawingObjectPtr> out;
  zvapi::ISelectionManagerPtr selection = doc.GetSelectionManager();
  if (!view || !selection) return out;
  for (const auto& object : selection->GetSelectedObjects()) {
    zvapi::IDrawingObjectPtr drawingObject = zvapi::QueryPtr<zvapi::IDrawingObject>(object);
    if (!drawingObject) continue;
    const zvapi::DrawingObjectTypeEnum type = drawingObject->GetDrawingObjectType();
    if (type == zvapi::zvLayer || type == zvapi::zvView) continue;
    // The layer number assigned later comes from this view's layers, so objects of other views are
    // left out.
    if (!zvapi::IsSameObject(drawingObject->GetView(), view)) continue;
    out.push_back(drawingObject);
  }
  return out;
}

}  // namespace

zvapi::ILayerPtr GetHiddenLayer() {
  zvapi::IViewPtr view = GetActiveView();
  zvapi::ILayersPtr layers = view ? view->GetLayers() : nullptr;
  if (!layers) return nullptr;
  const std::wstring name = LoadStr(IDS_OF_LAYER);
  // A layer that already exists is returned as it stands, even if visible; only a new one is
  // switched off here.
  if (zvapi::ILayerPtr found = layers->GetLayerByName(name)) return found;
  zvapi::ILayerPtr layer = layers->Add();
  if (!layer) return nullptr;
  layer->SetName(name);
  layer->Update();
  layer->SetVisible(false);
  layer->Update();
  return layer;
}

bool MoveSelGroupToLayer(const zvapi::ILayerPtr& layer,
                         std::vector<zvapi::IDrawingObjectPtr>& objects) {
  const int number = layer->GetNumber();
  for (const auto& object : objects) {
    object->SetLayer(number);
    object->Update();
  }
  return !objects.empty();
}

void HideSelectedObjects() {
  zvapi::IZelvraDocument2DPtr doc = GetActiveDocument2D();
  if (!doc) return;
  zvapi::IViewPtr view = GetActiveView();
  std::vector<zvapi::IDrawingObjectPtr> objects = ObjectsToHide(*doc, view);
  if (objects.empty()) {
    LibMessage(IDS_NO_SELECT2, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
    return;
  }

  zl::ChangeBracket change(doc);
  // The view is not null here: without one the list is empty and the function has already
  // returned.
  zvapi::ILayersPtr layers = view->GetLayers();
  zvapi::ILayerPtr current = layers ? layers->GetLayer(view->GetCurrentLayer()) : nullptr;
  zvapi::ILayerPtr hidden = GetHiddenLayer();
  bool moved = false;
  bool visible = false;
  int number = 0;
  if (hidden) {
    visible = hidden->GetVisible();
    number = hidden->GetNumber();
    moved = MoveSelGroupToLayer(hidden, objects);
  }
  // Skipped when the hidden layer is itself the current one, as there is then no other layer to go
  // back to.
  if (hidden && current && !zvapi::IsSameObject(hidden, current)) {
    current->MakeCurrent();
    current->Update();
    hidden->SetVisible(visible);
    hidden->Update();
  }
  // The list is not empty here, so moved is false only when there was no hidden layer; the
  // selection is then kept.
  if (moved) {
    if (zvapi::ISelectionManagerPtr selection = doc->GetSelectionManager())
      selection->UnselectAll();
    LibMessageFormat(IDS_OBJ_MOVE, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false, number);
  } else {
    LibMessage(IDS_NO_SELECT1, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
  }
}
