/*
 * Turns the packed record of an older hole into current parameters in two steps. The object number
 * selects a layout, which fixes the record's size and field offsets; ReadOldHoleRecord unpacks the
 * bytes by it, and MapOldHoleRecord derives the current parameters and command from the unpacked
 * fields. Both steps refuse a number without a layout. The base point and angle are not filled
 * here, so the caller has to set them after mapping.
 */
#include "Hole/OldHoleRecords.h"

#include <algorithm>
#include <cstring>

#include "LibFunctions.h"
#include "zellib_ids.h"

namespace {

enum class Layout { none, rezOtv, rez1, rez3, rez2, otv, otvFaska, otvOther };

// The digit in a layout's name is not the object number: 2 reads as rez3 and 3 as rez2.
Layout LayoutOf(int number) {
  switch (number) {
    case 1: return Layout::rez1;
    case 2: return Layout::rez3;
    case 3: return Layout::rez2;
    case 5: return Layout::rezOtv;
    case 6: return Layout::otv;
    case 7:
    case 8: return Layout::otvFaska;
    case 9:
    case 10:
    case 11: return Layout::otvOther;
    default: return Layout::none;
  }
}

// Sizes are sums of packed fields without padding. Each layout starts with 1 + 4 + 1 + 1 = 7
// bytes; rezOtv adds three floats, 7 + 12 = 19, and otvFaska adds five four-byte fields and a
// byte, 7 + 20 + 1 = 28.
size_t SizeOf(Layout layout) {
  switch (layout) {
    case Layout::rezOtv: return 19;
    case Layout::rez1: return 23;
    case Layout::rez3: return 31;
    case Layout::rez2: return 35;
    case Layout::otv: return 19;
    case Layout::otvFaska: return 28;
    case Layout::otvOther: return 32;
    default: return 0;
  }
}

template <class T>
T At(const uint8_t* bytes, size_t offset) {
  T v;
  // Copied bytewise because offsets such as 1 and 7 are not aligned for a float.
  std::memcpy(&v, bytes + offset, sizeof v);
  return v;
}

}  // namespace

size_t OldHoleRecordSize(int number) { return SizeOf(LayoutOf(number)); }

bool ReadOldHoleRecord(int number, const uint8_t* bytes, size_t size, OldHoleRecord& r) {
  const Layout layout = LayoutOf(number);
  const size_t full = SizeOf(layout);
  if (!full) return false;
  // Must hold the largest layout, the 35 bytes of rez2. The zeros make fields beyond the end of a
  // short record read as 0.
  uint8_t raw[35] = {};
  if (bytes) std::memcpy(raw, bytes, std::min(size, full));
  r = OldHoleRecord{};
  r.typeSwitch = raw[0];
  r.ang = At<float>(raw, 1);
  r.bitVector = raw[5];
  r.rezUsl = raw[6];
  switch (layout) {
    case Layout::rezOtv:
    case Layout::rez1:
    case Layout::rez3:
    case Layout::rez2:
      r.d = At<float>(raw, 7);
      r.p = At<float>(raw, 11);
      r.p1 = At<float>(raw, 15);
      // Offset 19 holds h1 in rez2 but h in rez1 and rez3; rezOtv ends before it.
      if (layout == Layout::rez2)
        r.h1 = At<float>(raw, 19);
      else if (layout != Layout::rezOtv)
        r.h = At<float>(raw, 19);
      if (layout == Layout::rez3 || layout == Layout::rez2) {
        r.c = At<float>(raw, 23);
        r.alf = At<float>(raw, 27);
      }
      if (layout == Layout::rez2) r.h2 = At<float>(raw, 31);
      break;
    default:
      // Here h comes before d, the reverse of the threaded layouts.
      r.h = At<float>(raw, 7);
      r.d = At<float>(raw, 11);
      r.ref = At<int32_t>(raw, 15);
      if (layout == Layout::otvFaska) {
        r.c = At<float>(raw, 19);
        r.alf = At<float>(raw, 23);
        r.type = raw[27];
      } else if (layout == Layout::otvOther) {
        r.h1 = At<float>(raw, 19);
        r.d1 = At<float>(raw, 23);
        r.f = At<float>(raw, 27);
        r.type = raw[31];
      }
      break;
  }
  return true;
}

bool MapOldHoleRecord(int number, const OldHoleRecord& r, BaseHoleParam& b, HoleParam& p,
                      int& newCommand) {
  if (LayoutOf(number) == Layout::none) return false;
  b = BaseHoleParam{};
  p = HoleParam{};
  const bool plain = r.bitVector & ob_plain;
  const double d = r.d, h = r.h;
  const double pp = (r.bitVector & ob_secondPitch) ? r.p1 : r.p;
  b.version = kHoleRecordVersion;
  b.drawAxis = !(r.bitVector & ob_noAxis);
  b.byNormal = true;
  b.lineStyle = 1;
  b.view = hv_sideView;
  b.drillType = dt_throughDrilled;
  HoleType kind = ht_simple;
  p.m_thread_fileName.clear();
  p.m_threadMarking.clear();
  p.m_koeff = 0.541265877;
  p.m_thA = 0;
  p.a = 120;
  p.b = 15;
  p.zenkBuildType = bt_byDiamAngle;
  p.conicBuildType = bt_byDiam;
  p.dr = p.diam = d;
  p.thread_full = true;
  p.s = 90;
  p.d2 = p.d3 = 1.2 * d;
  // Means 1, 2, 3 and 5, since 4 was refused at the top.
  const bool threaded = number <= 5;
  p.m_threadPattern = LoadStr(threaded ? IDS_NOT_STANDART_THREAD : IDS_NO_THREAD);
  p.m_p = threaded ? pp : 1;
  switch (number) {
    case 1:
      p.h = p.l1 = h;
      p.l2 = p.l3 = 0.1 * h;
      break;
    case 2:
    case 3:
      kind = plain ? ht_simple : ht_zenk;
      p.l2 = p.l3 = r.c;
      // alf is turned into a full cone angle: 30 gives 2 * (90 - 30) = 120, and 45 gives 90.
      p.s = 2 * (90 - double(r.alf));
      p.zenkBuildType = bt_byHeightAngle;
      if (number == 2) {
        p.h = p.l1 = h;
      } else {
        b.drillType = dt_conicDrilled;
        p.thread_full = false;
        p.h = r.h2;
        p.l1 = r.h1;
      }
      break;
    case 5:
      b.view = hv_topView;
      b.drillType = dt_conicDrilled;
      // This layout has no depth field, so lengths follow the diameter: d = 10 gives 30 for h and
      // l1, and 3 for l2 and l3.
      p.h = p.l1 = 3 * d;
      p.l2 = p.l3 = 0.3 * d;
      break;
    case 6:
      p.h = 0.5 * h;
      p.l1 = h;
      p.l2 = p.l3 = 0.1 * h;
      break;
    case 7:
    case 8:
      kind = plain ? ht_simple : ht_zenk;
      if (number == 8) b.drillType = dt_conicDrilled;
      p.h = 0.5 * h;
      p.l1 = h;
      p.l2 = p.l3 = plain ? 0.1 * h : double(r.c);
      p.zenkBuildType = bt_byHeightAngle;
      break;
    default:  // 9 to 11
      kind = number == 9 ? ht_cek : number == 10 ? ht_zenk : ht_zenk_cek;
      p.h = 0.5 * h;
      p.l1 = h;
      p.d2 = p.d3 = r.d1;
      p.l2 = p.l3 = r.h1;
      break;
  }
  b.holeType = kind;
  // The command is computed from the enum value, so the order of HoleType has to match the order
  // of the hole commands.
  newCommand = kFirstHoleCommand + kind;
  return true;
}
