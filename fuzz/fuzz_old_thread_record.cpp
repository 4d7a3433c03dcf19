// The packed record of an older external thread from arbitrary bytes: any length reads, the
// converted thread is a non-standard top-view thread with finite sizes and an angle inside
// (-360, 360), and it stores and reads back as a current record.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "../tests/unit/seams.h"
#include "fuzz_check.h"
#include "Hole/HoleParam.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 12) return 0;
  seams::Get().texts[5169] = L"No thread";
  seams::Get().texts[5170] = L"Non-standard thread";
  const OldMaleThreadRecord old = OldMaleThreadRecord::Read(data, size);
  BaseHoleParam base;
  MaleThreadParam thread;
  ConvertOldMaleThreadRecord(old, base, thread);
  Check(base.holeType == ht_maleThread && base.view == hv_topView);
  Check(base.drawAxis == ((old.bitVector & 0x10) == 0));
  Check(std::isfinite(base.angle) && std::abs(base.angle) < 360);
  Check(std::isfinite(thread.diam) && thread.diam == thread.dr && std::isfinite(thread.m_p));
  Check(thread.m_threadPattern == L"Non-standard thread" && thread.visibleRod);

  CBuf out;
  WriteMaleThreadRecord(out, base, thread);
  out.First();
  BaseHoleParam base2;
  MaleThreadParam thread2;
  Check(ReadMaleThreadRecord(out, base2, thread2));
  Check(out.Unread() == 0);
  Check(base2.drawAxis == base.drawAxis && thread2.diam == thread.diam &&
        thread2.m_p == thread.m_p);
  return 0;
}
