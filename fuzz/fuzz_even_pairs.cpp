// The evening command run in the stand-in host on two objects of the kinds it takes, made from
// the bytes, each picked at a point of its own: the hover over the second one changes nothing, and
// the click that evens the pair leaves only finite ends.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_driver.h"

namespace {

using fuzz::Check;

// Finite values from the bytes, kept to the sizes of a drawing.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  double Value(double limit) {
    double v = 0;
    if (at + sizeof v <= size) std::memcpy(&v, data + at, sizeof v);
    at += sizeof v;
    if (!std::isfinite(v)) return 0;
    return std::fmod(v, limit);
  }
};

constexpr double kPi = 3.14159265358979323846;

// Makes one object of kind k (segment, arc, circle, ellipse, rectangle, polygon) and answers its
// id and a point of its outline where it is picked; 0 when the host refuses it.
int Make(host::Driver& driver, Reader& r, double& px, double& py) {
  const int kind = r.Byte() % 6;
  const double a = r.Value(1000), b = r.Value(1000), c = r.Value(1000), d = r.Value(1000);
  const double t = r.Value(1.0);
  const double u = std::fabs(t);
  switch (kind) {
    case 0:
      px = a + u * (c - a);
      py = b + u * (d - b);
      return driver.AddSegment(a, b, c, d);
    case 1: {
      const double radius = std::fabs(c) + 0.01, a1 = std::fabs(d), a2 = std::fabs(t) * 360;
      const double mid = (a1 + (a2 >= a1 ? a2 : a2 + 360)) / 2 * kPi / 180;
      px = a + radius * std::cos(mid);
      py = b + radius * std::sin(mid);
      return driver.AddArc(a, b, radius, std::fmod(a1, 360), a2, false);
    }
    case 2: {
      const double radius = std::fabs(c) + 0.01;
      px = a + radius * std::cos(u * 2 * kPi);
      py = b + radius * std::sin(u * 2 * kPi);
      return driver.AddCircle(a, b, radius);
    }
    case 3: {
      const double sa = std::fabs(c) + 0.01, sb = std::fabs(d) + 0.01;
      px = a + sa;
      py = b;
      return driver.AddEllipse(a, b, sa, sb);
    }
    case 4: {
      const double w = std::fabs(c) + 0.01, h = std::fabs(d) + 0.01;
      px = a + u * w;
      py = b;
      return driver.AddRectangle(a, b, w, h);
    }
    default: {
      const double radius = std::fabs(c) + 0.01;
      px = a + radius;
      py = b;
      return driver.AddPolygon(a, b, radius, 3 + int(u * 9));
    }
  }
}

bool FiniteEnds(host::Driver& driver) {
  for (const host::JsonObject& o : driver.Dump())
    for (const auto& [key, value] : o.Fields())
      if (auto* raw = std::get_if<host::Raw>(&value)) {
        const std::string& text = raw->json;
        if (text.find("inf") != std::string::npos || text.find("nan") != std::string::npos)
          return false;
      } else if (auto* v = std::get_if<double>(&value)) {
        if (!std::isfinite(*v)) return false;
      }
  return true;
}

std::string DumpText(host::Driver& driver) {
  std::string out;
  for (const host::JsonObject& o : driver.Dump()) out += o.ToJson() + "\n";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::Driver& driver = fuzz::SharedDriver();
  Reader r{data, size};
  const fuzz::DrawingSession session(driver);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (Make(driver, r, x1, y1) <= 0 || Make(driver, r, x2, y2) <= 0) return 0;
  driver.RunCommand(37);
  driver.Click(x1, y1);
  const std::string before = DumpText(driver);
  driver.Move(x2, y2);
  Check(DumpText(driver) == before);
  driver.AnswerNextMessage(1);
  driver.Click(x2, y2);
  Check(FiniteEnds(driver));
  driver.Stop();
  return 0;
}
