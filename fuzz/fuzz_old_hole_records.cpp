// Records of the older generation's holes from arbitrary bytes, under every object number: a
// number that is no older hole is refused, any other record reads (cut or zero-filled) and maps
// onto a current hole whose enumerations are in range and whose record writes and reads back.
#include <cstdint>
#include <cstdlib>

#include "../tests/unit/seams.h"
#include "fuzz_check.h"
#include "Hole/OldHoleRecords.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 12) return 0;
  seams::Get().texts[5169] = L"No thread";
  seams::Get().texts[5170] = L"Non-standard thread";
  const int number = data[0] % 14;
  OldHoleRecord record;
  const bool read = ReadOldHoleRecord(number, data + 1, size - 1, record);
  Check(read == (OldHoleRecordSize(number) != 0));
  Check(read == (number >= 1 && number <= 11 && number != 4));
  if (!read) return 0;
  BaseHoleParam base;
  HoleParam hole;
  int command = 0;
  Check(MapOldHoleRecord(number, record, base, hole, command));
  Check(IsHoleKind(base.holeType) && command == 49 + base.holeType);
  Check(base.version == 5 && base.lineStyle == 1 && base.byNormal);
  Check(base.view == hv_sideView || base.view == hv_topView);
  Check(base.drillType == dt_conicDrilled || base.drillType == dt_throughDrilled);
  Check(hole.zenkBuildType == bt_byDiamAngle || hole.zenkBuildType == bt_byHeightAngle);
  Check(hole.conicBuildType == bt_byDiam);
  CBuf out;
  WriteHoleRecord(out, base, hole);
  out.First();
  BaseHoleParam base2;
  HoleParam hole2;
  Check(ReadHoleRecord(out, base2, hole2, false));
  Check(base2.holeType == base.holeType && out.Unread() == 0);
  return 0;
}
