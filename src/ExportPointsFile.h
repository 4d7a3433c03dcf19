// The point-export file without the host: its text, and its write, which replaces a file whole
// or leaves it as it was.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "LibFiles.h"

namespace zl {

// Appends v in fixed notation with exactly `decimals` digits after the point (none, and no point,
// for 0): an optional "-" (negative zero too), the integer digits, "." and the digits; rounded from
// the exact value of the double, exact halves to the even digit, as std::to_chars and printf
// write it. decimals is taken within 0 to 9.
void AppendFixed(std::string& out, double v, int decimals);

// The file's text: one line "x y z" per three values, line feeds between lines, none after the
// last; values left over after the last whole point are ignored. No values give an empty text.
std::string PointsCoordinatesText(const std::vector<double>& coordinates, int decimals);

// The decimals a text of the decimal-places list stands for: its length less 2, at least 0 and
// at most 9 ("0" gives 0, "0.123456789" 9).
int DecimalPlacesOfText(const std::wstring& text);

// The file of the coordinates (the text of PointsCoordinatesText), made on the calling thread in
// one buffer and written at once by ReplaceFileContents.
WriteFault WritePointsFile(const std::filesystem::path& path,
                           const std::vector<double>& coordinates, int decimals);

}  // namespace zl
