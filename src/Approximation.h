// Approximation of curves (23) and of contours (46).
#pragma once

class ApproximationContour {
 public:
  explicit ApproximationContour(int command);
  virtual ~ApproximationContour() = default;
  ApproximationContour(const ApproximationContour&) = delete;
  ApproximationContour& operator=(const ApproximationContour&) = delete;

  // Starts the process; from then on the process owns the object.
  void RunProcess();

 private:
  int m_command;
};
