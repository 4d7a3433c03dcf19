// What the driver writes of a drawing: its objects one per line, and its picture.
#pragma once

#include <string>
#include <vector>

#include "host/drawing.h"
#include "host/json.h"

namespace host {

// One JSON object a line for every object of the drawing.
std::vector<JsonObject> DumpDrawing(const Drawing& drawing);
// The drawing as SVG, on the sheet: every view through its placement, line styles told apart.
std::string DrawingSvg(const Drawing& drawing);

}  // namespace host
