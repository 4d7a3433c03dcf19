// Trimming or extending two objects to their intersection (37).
#pragma once

class Evener {
 public:
  Evener() = default;
  virtual ~Evener() = default;
  Evener(const Evener&) = delete;
  Evener& operator=(const Evener&) = delete;

  // Starts the process; from then on the process owns the object.
  void RunProcess();
};
