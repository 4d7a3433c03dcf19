// Text laid along a curve, and the command that rebuilds every such text of a drawing.
#pragma once

#include "zvapi/zvapi.h"

class TextOnCurve {
 public:
  // Null: a new text with the last-used settings; else an object editing macro.
  explicit TextOnCurve(zvapi::IMacroObjectPtr macro);
  virtual ~TextOnCurve() = default;
  TextOnCurve(const TextOnCurve&) = delete;
  TextOnCurve& operator=(const TextOnCurve&) = delete;

  // Starts the process; from then on the process owns the object.
  void RunProcess();
  bool LoadParam(zvapi::IMacroObjectPtr macro);
};

class TextOnCurveRedrawer : public TextOnCurve {
 public:
  TextOnCurveRedrawer();
  void RunTextOnCurveRedrawer();
};
