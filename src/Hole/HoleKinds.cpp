/*
 * Answers every question in which the hole kinds differ from one constant table, so that callers
 * read a row instead of branching on the kind. Small functions and lambdas work out depths, fit
 * and control visibility from the HoleParam they are given, and hold no state. A kind serves
 * directly as the index of its row, and a command becomes a kind by subtracting the first hole
 * command. The table lives as long as the program, so returned pointers and spans stay valid.
 */
#include "Hole/HoleKinds.h"

#include "zellib_res.h"

namespace {

double None(const HoleParam&) { return 0; }
double CounterboreDepth(const HoleParam& p) { return p.l3; }
double CountersinkDepth(const HoleParam& p) { return p.l2; }
double BothDepths(const HoleParam& p) { return p.l2 + p.l3; }
double HalfD2(const HoleParam& p) { return p.d2 * 0.5; }
double HalfD3(const HoleParam& p) { return p.d3 * 0.5; }

bool Always(const HoleParam&) { return true; }
// The comparisons are strict, since equal sizes would leave no step or no hole below it: with l2 =
// 3, a length of 3 fails and 3.5 fits.
bool CountersinkFits(const HoleParam& p) { return p.d2 > p.diam && p.l1 > p.l2; }
bool CounterboreFits(const HoleParam& p) { return p.d2 > p.diam && p.l1 > p.l3; }
// The two depths lie one after the other, so they are added: l2 = 2 and l3 = 5 need a length above
// 7.
bool BothFit(const HoleParam& p) { return p.d2 > p.diam && p.d3 > p.diam && p.l1 > p.l2 + p.l3; }
// The drawing keeps both end diameters of the cone in dr and d3.
bool ConeFits(const HoleParam& p) { return p.dr > 0 && p.d3 > 0; }

// clang-format off
constexpr HoleKindControl kCountersinkControls[] = {
    {IDS_ZENK_PARAM},
    {IDS_ZENK_DIAM, [](const HoleParam& p) { return p.zenkBuildType != bt_byHeightAngle; }},
    {IDS_L2, [](const HoleParam& p) { return p.zenkBuildType != bt_byDiamAngle; }},
    {IDS_S_ANG, [](const HoleParam& p) { return p.zenkBuildType != bt_byDiamHeight; }},
};
constexpr HoleKindControl kCounterboreControls[] = {{IDS_CEK_DIAM}, {IDS_L3}};
constexpr HoleKindControl kBothControls[] = {{IDS_ZENK_CEK_DIAM}, {IDS_L3}, {IDS_S_ANG}};
// The build type chooses between the diameter and the angle, so the two are not shown together.
constexpr HoleKindControl kConeControls[] = {
    {IDS_CONIC_PARAM},
    {IDS_CONIC_DIAM, [](const HoleParam& p) { return p.conicBuildType == bt_byDiam; }},
    {IDS_B_ANG, [](const HoleParam& p) { return p.conicBuildType == bt_byAngle; }},
};

constexpr int kSimpleProperties[] = {ID_PROP_DRILL, ID_PROP_A};
constexpr int kCountersinkProperties[] = {ID_PROP_ZENK_PARAM, ID_PROP_D2_ZENK, ID_PROP_L2,
                                          ID_PROP_S,          ID_PROP_DRILL,   ID_PROP_A};
constexpr int kCounterboreProperties[] = {ID_PROP_D2_CEK, ID_PROP_L3, ID_PROP_DRILL, ID_PROP_A};
constexpr int kBothProperties[] = {ID_PROP_D2, ID_PROP_L3, ID_PROP_S, ID_PROP_DRILL, ID_PROP_A};
constexpr int kConeProperties[] = {ID_PROP_CONIC_PARAM, ID_PROP_D3, ID_PROP_B, ID_PROP_DRILL,
                                   ID_PROP_A};

// The rows must keep the order of HoleType, because FindHoleKind indexes by it; the assertion
// below checks the count, not the order. A null topRadius has to be tested before it is called.
const HoleKind kKinds[kHoleKinds] = {
    {ht_simple, 49, IDS_SIMPLE_HOLE, 0xE00B, None, None, Always, nullptr, true, true,
     0, {}, kSimpleProperties, &HoleOutlines::DrawSimpleHole},
    {ht_zenk, 50, IDS_ZENK_HOLE, 0xE00C, None, CountersinkDepth, CountersinkFits, HalfD2, true,
     false, IDS_ZENK, kCountersinkControls, kCountersinkProperties, &HoleOutlines::DrawZenkHole},
    {ht_cek, 51, IDS_CEK_HOLE, 0xE00D, CounterboreDepth, CounterboreDepth, CounterboreFits, HalfD2,
     true, false, IDS_CEK, kCounterboreControls, kCounterboreProperties,
     &HoleOutlines::DrawCekHole},
    {ht_zenk_cek, 52, IDS_ZENK_CEK_HOLE, 0xE00E, CounterboreDepth, BothDepths, BothFit, HalfD2,
     true, false, IDS_ZENK_CEK, kBothControls, kBothProperties, &HoleOutlines::DrawZenkCekHole},
    {ht_conic, 53, IDS_CONIC_HOLE, 0xE00F, None, None, ConeFits, HalfD3, false, true,
     0, kConeControls, kConeProperties, &HoleOutlines::DrawConicHole},
};
// clang-format on

static_assert(kFirstHoleCommand == 49 && kHoleKinds == 5);

}  // namespace

const HoleKind* FindHoleKind(int holeType) {
  return IsHoleKind(holeType) ? &kKinds[holeType] : nullptr;
}

const HoleKind* FindHoleKindOfCommand(int command) {
  // Command 51 gives 2, the counterbore row.
  return FindHoleKind(command - kFirstHoleCommand);
}

std::span<const HoleKind> HoleKinds() { return kKinds; }
