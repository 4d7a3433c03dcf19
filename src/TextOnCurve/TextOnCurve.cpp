#include "TextOnCurve/TextOnCurve.h"

#include "zellib.h"

TextOnCurve::TextOnCurve(zvapi::IMacroObjectPtr macro) {}

// Not built yet: takes the active document, as the command's start does, and stops there.
void TextOnCurve::RunProcess() {
  if (zelvraApp) zelvraApp->GetActiveDocument();
  // No process took the object over.
  delete this;
}

bool TextOnCurve::LoadParam(zvapi::IMacroObjectPtr macro) { return false; }

TextOnCurveRedrawer::TextOnCurveRedrawer() : TextOnCurve(nullptr) {}

// Not built yet: takes the active document, as the command's start does, and stops there.
void TextOnCurveRedrawer::RunTextOnCurveRedrawer() {
  if (zelvraApp) zelvraApp->GetActiveDocument();
}
