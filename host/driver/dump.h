// What the driver writes of a drawing: its objects one per line, and its picture.
#pragma once

#include <string>
#include <vector>

#include "host/drawing.h"
#include "host/json.h"

namespace host {

// One JSON object a line for every object of the drawing.
std::vector<JsonObject> DumpDrawing(const Drawing& drawing);
// The drawing as SVG, on the sheet, as the host shows it: every shown view through its placement,
// hidden layers left out and background layers faint, line styles told apart, dimensions with
// their arrowheads and values, texts in their cells; the captions (the document's sheets,
// requirements, ...) in lines below it. The picture's bounds hold every text (host/driver/svg.cpp).
std::string DrawingSvg(const Drawing& drawing, const std::vector<std::wstring>& captions = {});
// A picture of captions alone, for documents without a drawing.
std::string CaptionsSvg(const std::vector<std::wstring>& captions);

}  // namespace host
