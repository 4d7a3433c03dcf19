// The point-export file without the host: its text, and a write that replaces a file whole or
// leaves it as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "LibFiles.h"

namespace zl {

// Appends v in fixed notation with exactly `decimals` digits after the point (none, and no point,
// for 0): an optional "-" (negative zero too), the integer digits, "." and the digits; rounded from
// the exact value of the double, exact halves to the even digit. decimals is taken within 0 to 9.
void AppendFixed(std::string& out, double v, int decimals);

// The file's text: one line "x y z" per three values, line feeds between lines, none after the
// last; values left over after the last whole point are ignored. No values give an empty text.
std::string PointsCoordinatesText(const std::vector<double>& coordinates, int decimals);

// The decimals a text of the decimal-places list stands for: its length less 2, at least 0 and
// at most 9 ("0" gives 0, "0.123456789" 9).
int DecimalPlacesOfText(const std::wstring& text);

// Where the text of the points is made while it is written: on a worker thread of the call's own
// that makes the next blocks while the calling thread writes the ones before (on the calling
// thread alone when no thread can be started), or on the calling thread alone.
enum class TextMaking { aside, callingThread };
// The same for the file's text of the coordinates (PointsCoordinatesText), written block by block
// as it is made. A failed write stops the making of the text; the worker has ended on return.
WriteFault WritePointsFile(const std::string& path, const std::vector<double>& coordinates,
                           int decimals, TextMaking making = TextMaking::aside);

}  // namespace zl
