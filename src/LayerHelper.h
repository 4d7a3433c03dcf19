// Hiding the selection on the library's hidden layer (39).
#pragma once

#include <vector>

#include "zvapi/zvapi.h"

void HideSelectedObjects();
// The hidden-objects layer of the active view, made (invisible) when the view has none; null
// without an active view or when the layer can neither be found nor added.
zvapi::ILayerPtr GetHiddenLayer();
// Puts every object of the list on the layer; true when the list held any.
bool MoveSelGroupToLayer(const zvapi::ILayerPtr& layer,
                         std::vector<zvapi::IDrawingObjectPtr>& objects);
