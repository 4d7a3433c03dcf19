// The text-on-curve parameter record from arbitrary bytes, as the storage reads it: the first byte
// is the version, 1 or 2, any other is refused. What was read, written again, reads back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "TextOnCurve/Letter.h"

// A failed check names its line before it stops the run.
#define Check(ok)                                                \
  do {                                                           \
    if (!(ok)) {                                                 \
      std::fprintf(stderr, "check failed: line %d\n", __LINE__); \
      std::abort();                                              \
    }                                                            \
  } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 1 << 20) return 0;
  const uint8_t version = data[0];
  if (version != 1 && version != 2) return 0;
  CBuf buf;
  buf.SetSize(static_cast<uint32_t>(size - 1));
  if (size > 1) std::memcpy(buf.GetValue(), data + 1, size - 1);
  buf.First();
  ParProc read;
  const bool ok = read.LoadParam(buf, version);
  Check(!ok || (!read.text.empty() && !read.m_elements.m_elements.empty()));
  // Nothing comes from nowhere: every element and item took bytes.
  Check(read.m_elements.m_elements.size() <= size / 4);

  // Written and read again, the record is stable. Compared as bytes, since a stored number may be
  // a NaN; from the second writing on, since the byte buffer writes a text only up to an embedded
  // NUL, which can turn a serialized text into an empty one that then reads as the plain text.
  auto rewritten = [](const ParProc& from, std::vector<uint8_t>& bytes) {
    CBuf out;
    from.SaveParam(out);
    bytes.assign(out.GetValue(), out.GetValue() + out.GetSize());
    out.First();
    ParProc back;
    back.LoadParam(out, 2);
    Check(out.GetUnread() == 0);
    return back;
  };
  std::vector<uint8_t> first, second, third;
  const ParProc once = rewritten(read, first);
  const ParProc twice = rewritten(once, second);
  rewritten(twice, third);
  Check(second == third);
  return 0;
}
