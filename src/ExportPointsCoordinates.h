// Export of points picked in a 3D model to a text file (80).
#pragma once

class ExportPointsCoordinates {
 public:
  ExportPointsCoordinates() = default;
  virtual ~ExportPointsCoordinates() = default;
  ExportPointsCoordinates(const ExportPointsCoordinates&) = delete;
  ExportPointsCoordinates& operator=(const ExportPointsCoordinates&) = delete;

  // Starts the process; from then on the process owns the object.
  void RunProcess();
};
