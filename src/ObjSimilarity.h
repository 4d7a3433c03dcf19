// The equidistant of a curve (38).
#pragma once

class ObjectSimilarity {
 public:
  ObjectSimilarity() = default;
  virtual ~ObjectSimilarity() = default;
  ObjectSimilarity(const ObjectSimilarity&) = delete;
  ObjectSimilarity& operator=(const ObjectSimilarity&) = delete;

  // Starts the process; from then on the process owns the object.
  void RunProcess();
};
