// Boolean operations on two contours (47) and the contour around a picked point (48).
#pragma once

class BooleanContour {
 public:
  BooleanContour() = default;
  virtual ~BooleanContour() = default;
  BooleanContour(const BooleanContour&) = delete;
  BooleanContour& operator=(const BooleanContour&) = delete;

  // Starts the process; from then on the process owns the object.
  void RunProcess();
};

class BoundaryContour {
 public:
  BoundaryContour() = default;
  virtual ~BoundaryContour() = default;
  BoundaryContour(const BoundaryContour&) = delete;
  BoundaryContour& operator=(const BoundaryContour&) = delete;

  // Starts the process; from then on the process owns the object.
  void RunProcess();
};
