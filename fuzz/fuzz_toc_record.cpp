// The text-on-curve parameter bytes from arbitrary bytes, as the command reads them from its macro
// object: the first byte is the version, 1 or 2, any other is refused and changes nothing. What
// was read, written again, reads back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_check.h"
#include "TextOnCurve/TextOnCurve.h"

using fuzz::Check;

namespace {

// The parameter bytes the object writes.
std::vector<uint8_t> Written(const TextOnCurve& object) {
  CBuf out;
  object.SaveParam(out);
  return {out.GetValue(), out.GetValue() + out.GetSize()};
}

bool Read(TextOnCurve& object, const uint8_t* data, size_t size) {
  CBuf buf;
  buf.SetSize(static_cast<uint32_t>(size));
  if (size) std::memcpy(buf.GetValue(), data, size);
  buf.First();
  return object.LoadParam(buf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  // No host: the objects are made as the redrawer makes its own, without a document.
  TextOnCurveRedrawer read;
  const std::vector<uint8_t> untouched = Written(read);
  const bool ok = Read(read, data, size);
  const uint8_t version = size ? data[0] : 0;
  if (version != 1 && version != 2) {
    Check(!ok);
    Check(Written(read) == untouched);
    return 0;
  }
  const ParProc& p = read.Params();
  Check(!ok || (!p.text.empty() && !p.m_elements.m_elements.empty()));
  // Nothing comes from nowhere: every element and item took bytes.
  Check(p.m_elements.m_elements.size() <= size / 4);

  // Written and read again, the bytes are stable. From the second writing on, since the byte
  // buffer writes a text only up to an embedded NUL, which can turn a serialized text into an
  // empty one that then reads as the plain text.
  const std::vector<uint8_t> first = Written(read);
  Check(first[0] == 2);
  TextOnCurveRedrawer once, twice;
  Read(once, first.data(), first.size());
  const std::vector<uint8_t> second = Written(once);
  Read(twice, second.data(), second.size());
  Check(Written(twice) == second);
  return 0;
}
