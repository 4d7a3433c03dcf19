// Approximation of curves (23) and of contours (46).
#pragma once

// The parameters of the approximation commands.
struct ApproximationParam {
  double m_eps = 0.1;
  double m_maxRad = 1500.0;
  bool m_toNurbs = false;
  bool m_deleteSource = true;
  bool m_curLayer = false;
  // Whether the maximum radius applies.
  bool m_MaxRadFlag = false;
  bool m_smooth = true;
};

// The last-used parameters of 23 and 46 while the library is loaded.
extern ApproximationParam apprParam;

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
