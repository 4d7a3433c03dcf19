// A drawing for the cursor benchmarks: a new drawing of the driver, loaded, with n segments and
// arcs in rows of 100 below y = top.
#pragma once

#include "host/driver/driver.h"

inline void NewDrawingWithRows(host::Driver& driver, int n, double top) {
  driver.Load();
  driver.NewDocument(zvapi::zvDocumentDrawing);
  for (int i = 0; i < n; ++i) {
    const double x = (i % 100) * 10.0, y = top - (i / 100) * 10.0;
    if (i % 2)
      driver.AddArc(x, y, 3, 0, 90, false);
    else
      driver.AddSegment(x, y, x + 5, y);
  }
}
