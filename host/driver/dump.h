// What the driver writes of a drawing: its objects one per line, and its picture.
#pragma once

#include <string>
#include <vector>

#include "host/drawing.h"
#include "host/json.h"

namespace host {

// One JSON object a line for every object of the drawing.
std::vector<JsonObject> DumpDrawing(const Drawing& drawing);
// The drawing as SVG, on the sheet: every view through its placement, line styles told apart;
// the captions (the document's sheets, requirements, ...) in lines below it.
std::string DrawingSvg(const Drawing& drawing, const std::vector<std::wstring>& captions = {});
// A picture of captions alone, for documents without a drawing.
std::string CaptionsSvg(const std::vector<std::wstring>& captions);

}  // namespace host
