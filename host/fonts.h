// Glyph metrics of the stand-in host's texts, measured with FreeType on DejaVu Sans: every font
// name maps to it (bold and oblique faces for those styles). The height of a font is its capital
// height; the width factor scales the advances; there is no kerning.
#pragma once

#include <string>

namespace host {

// A stretch of text in one font, measured from its pen position on the baseline.
struct RunMetrics {
  double advance = 0;
  // The union of the glyph outlines' boxes; empty when no glyph has ink.
  bool inked = false;
  double left = 0, bottom = 0, right = 0, top = 0;
};

struct FontStyle {
  double height = 5;
  double widthFactor = 1;
  bool bold = false;
  bool italic = false;
};

// Measures text in the style; without the font files every glyph is an inkless 0.6 h advance.
RunMetrics MeasureRun(const std::wstring& text, const FontStyle& style);
// Distance between the baselines of two lines of the height.
double LineHeight(double height);
// Whether the DejaVu faces could be loaded.
bool FontsAvailable();

}  // namespace host
