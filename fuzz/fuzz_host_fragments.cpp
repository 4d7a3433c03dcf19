// The host's fragment library reader: any bytes give a library or a refusal with a reason; each
// fragment of a library draws only finite curves, whatever values its variables take.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include "host/fragments.h"

namespace {

bool Finite(const host::geo::Curve& curve) {
  using namespace host::geo;
  auto ok = [](Pt p) { return std::isfinite(p.x) && std::isfinite(p.y); };
  if (auto* s = std::get_if<Segment>(&curve)) return ok(s->a) && ok(s->b);
  if (auto* c = std::get_if<Circle>(&curve)) return ok(c->c) && c->r > 0 && std::isfinite(c->r);
  if (auto* a = std::get_if<Arc>(&curve))
    return ok(a->c) && a->r > 0 && std::isfinite(a->r) && std::isfinite(a->a1) &&
           std::isfinite(a->a2);
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::FragmentLibrary library;
  std::string error;
  const bool ok = host::ParseFragmentLibrary(
      std::string_view(reinterpret_cast<const char*>(data), size), library, error);
  if (!ok) {
    if (error.empty() || !library.fragments.empty()) __builtin_trap();
    return 0;
  }
  if (!error.empty()) __builtin_trap();
  for (const auto& fragment : library.fragments) {
    if (!fragment || fragment->name.empty() ||
        fragment->variables.size() != fragment->defaults.size() ||
        library.Find(fragment->name) != fragment)
      __builtin_trap();
    // The defaults, then values taken from the last bytes of the input.
    std::vector<double> values = fragment->defaults;
    for (int round = 0; round < 2; ++round) {
      for (const host::StyledCurve& c : host::DrawFragment(*fragment, values))
        if (!Finite(c.curve) || c.style < 1 || c.style > 5) __builtin_trap();
      for (size_t i = 0; i < values.size(); ++i) {
        double v = 0;
        if (size >= sizeof v * (i + 1)) std::memcpy(&v, data + size - sizeof v * (i + 1), sizeof v);
        values[i] = v;
      }
    }
  }
  return 0;
}
