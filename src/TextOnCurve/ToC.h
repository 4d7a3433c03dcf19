// Layout of the elements of a text on curve: one drawing text per element, spaced evenly along the
// whole curve or a part of it, shifted off the curve, centred on its anchor and turned.
#pragma once

#include "TextOnCurve/Letter.h"
#include "zvapi/zvapi.h"

class MyText {
 public:
  MyText(const ParProc& parProc, zvapi::ICurve2DPtr curve, zvapi::IDrawingTextsPtr textsCollection);
  ~MyText();
  MyText(const MyText&) = delete;
  MyText& operator=(const MyText&) = delete;

  // Lays every element out; nothing without a curve.
  void Draw();
  // Even spacing from parameter t, whose curve point is (px, py), between the span ends tMin and
  // tMax in walking order (tMin is not always the smaller parameter).
  void AlighWide(double t, double tMin, double tMax, double px, double py);
  // Draws element i for the curve point (px, py) at parameter t.
  void Indentation(size_t i, double px, double py, double t);

  // Which way a positive shift moves the anchors off the curve: +1 or -1.
  double ShiftDirection() const { return m_angle / 90.0; }

 private:
  [[maybe_unused]] double m_scale = 1.0;
  const ParProc& m_parProc;
  bool m_direction = true;
  zvapi::ICurve2DPtr m_curve;
  double m_angle = 90.0;
  zvapi::IDrawingTextsPtr m_textsCollection;
};
