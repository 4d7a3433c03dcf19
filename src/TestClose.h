// Closure checks of the curves of the active view (41), of the selection (42) and of the
// base-style curves (43).
#pragma once

void AllDocument();
void SelectArea();
void AllStileBase();
