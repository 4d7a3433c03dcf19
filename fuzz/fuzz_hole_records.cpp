// Hole and external-thread parameter records from arbitrary bytes: each reader either refuses the
// record, changing nothing, or takes a record whose enumerations are all in range; what it took
// writes back and reads again to the same fields.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../tests/unit/seams.h"
#include "fuzz_check.h"
#include "Hole/HoleParam.h"

namespace {

using fuzz::Check;

void CheckBase(const BaseHoleParam& b) {
  Check(b.version >= 1 && b.version <= 5);
  Check(b.lineStyle >= 1 && b.lineStyle <= 5);
  Check(b.view == hv_sideView || b.view == hv_topView);
  Check(b.drillType >= dt_conicDrilled && b.drillType <= dt_throughDrilled);
}

// A record written from what was read reads back to the same bytes.
bool SameBytes(const CBuf& a, const CBuf& b) {
  return a.GetSize() == b.GetSize() && std::memcmp(a.GetValue(), b.GetValue(), a.GetSize()) == 0;
}

void Fill(CBuf& buf, const uint8_t* data, size_t size) {
  buf.Add(data, static_cast<uint32_t>(size));
  buf.First();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  seams::Get().texts[5169] = L"No thread";
  seams::Get().texts[5170] = L"Non-standard thread";

  CBuf buf;
  Fill(buf, data, size);
  BaseHoleParam base;
  HoleParam hole;
  hole.l1 = 77;
  const bool keepLength = size > 0 && (data[size - 1] & 1);
  if (ReadHoleRecord(buf, base, hole, keepLength)) {
    CheckBase(base);
    Check(IsHoleKind(base.holeType));
    Check(hole.zenkBuildType >= bt_byDiamAngle && hole.zenkBuildType <= bt_byHeightAngle);
    Check(hole.conicBuildType == bt_byDiam || hole.conicBuildType == bt_byAngle);
    Check(!keepLength || hole.l1 == 77);
    CBuf out;
    WriteHoleRecord(out, base, hole);
    BaseHoleParam base2;
    HoleParam hole2;
    out.First();
    Check(ReadHoleRecord(out, base2, hole2, false));
    Check(out.Unread() == 0 && base2.holeType == base.holeType);
    CBuf again;
    WriteHoleRecord(again, base2, hole2);
    Check(SameBytes(out, again));
  } else {
    Check(base.holeType == ht_simple && hole.l1 == 77 && hole.d2 == 20);
  }

  CBuf tbuf;
  Fill(tbuf, data, size);
  BaseHoleParam tbase;
  MaleThreadParam thread;
  if (ReadMaleThreadRecord(tbuf, tbase, thread)) {
    CheckBase(tbase);
    Check(tbase.holeType == ht_maleThread);
    CBuf out;
    WriteMaleThreadRecord(out, tbase, thread);
    out.First();
    BaseHoleParam tbase2;
    MaleThreadParam thread2;
    Check(ReadMaleThreadRecord(out, tbase2, thread2));
    Check(out.Unread() == 0);
    CBuf again;
    WriteMaleThreadRecord(again, tbase2, thread2);
    Check(SameBytes(out, again));
  } else {
    Check(tbase.holeType == ht_simple && thread.diam == 10);
  }
  return 0;
}
