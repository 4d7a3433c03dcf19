// The common part of holes and external threads.
#pragma once

#include "zvapi/zvapi.h"

class HoleBase {
 public:
  HoleBase() = default;
  virtual ~HoleBase() = default;
  HoleBase(const HoleBase&) = delete;
  HoleBase& operator=(const HoleBase&) = delete;

  // Starts the placement process in the active 2D document; from then on the process owns the
  // object.
  void RunProcess();
  void DefaultPlacement();
  bool AssignRef(const zvapi::IMacroObjectPtr& macro);

  // The stored macro object the hole edits; null for a new hole.
  zvapi::IMacroObjectPtr m_refMacr;
};

// Command 56: re-places the holes and threads bound to curves.
void UpdateHolesOnCurves(int comm);
