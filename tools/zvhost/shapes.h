// The shapes of `add` (ellipse, contour, rectangle, polygon, nurbs, hatch, fill).
#pragma once

#include "script.h"

namespace zvhost {

// Adds the shape named by the first word; false when it names none of these kinds.
bool AddShape(Session& session, const Args& args);

}  // namespace zvhost
