// A drawing for the cursor benchmarks: a new drawing of the driver, loaded, with n segments and
// arcs in rows of 100 below y = top. Answers whether the library loaded.
#pragma once

#include "host/driver/driver.h"

inline bool NewDrawingWithRows(host::Driver& driver, int n, double top) {
  if (!driver.Load()) return false;
  driver.NewDocument(zvapi::zvDocumentDrawing);
  for (int i = 0; i < n; ++i) {
    const double x = (i % 100) * 10.0, y = top - (i / 100) * 10.0;
    if (i % 2)
      driver.AddArc(x, y, 3, 0, 90, false);
    else
      driver.AddSegment(x, y, x + 5, y);
  }
  return true;
}
