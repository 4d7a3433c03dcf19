/*
 * Keeps the dimension commands' flags in a versioned record and translates them into the codes an
 * association needs. Saving and loading both walk the flags through EachFlag, so its order is the
 * record's layout. The remaining functions only compute from their arguments, which lets them work
 * without the host.
 */
#include "SelectDimParams.h"

#include "LibCfgDlg.h"
#include "zellib_res.h"

namespace {

// The flags in their stored order.
template <class P, class F>
void EachFlag(P& p, F&& f) {
  // Moving or inserting an entry would make existing records load into the wrong flags; a new flag
  // belongs at the end, with a higher version.
  for (auto* flag :
       {&p.allDim, &p.lineDim, &p.anglDim, &p.diamDim, &p.radDim, &p.arcDim, &p.lineBreakDim,
        &p.anglBreakDim, &p.radBreakDim, &p.hDim, &p.CurrentView, &p.allView, &p.selectGeom,
        &p.allStyles, &p.baseStyles, &p.axisStyles, &p.simpleStyles, &p.otherStyles})
    f(*flag);
}

// Ten kinds and three scope flags, indexes 0 to 12, come before the styles.
constexpr int kScopeFlags = 13;

}  // namespace

void SaveParamSelect(const ParamSelect& p, CBuf& buf) {
  buf.AddT(kParamSelectVersion);
  EachFlag(p, [&](const bool& flag) { buf.AddT(flag); });
}

bool LoadParamSelect(const byte* data, size_t size, ParamSelect& p) {
  if (!data || size < sizeof(int32_t)) return false;
  CBuf buf;
  buf.Add(data, static_cast<uint32_t>(size));
  buf.First();
  int32_t version = 0;
  buf.NextT(version);
  int index = 0;
  EachFlag(p, [&](bool& flag) {
    // The index is counted even for a skipped flag. In a version 1 record indexes 13 to 17 are
    // skipped, so the styles keep the caller's values.
    if (index++ >= kScopeFlags && version < 2) return;
    // A flag past the record's end reads false.
    flag = false;
    buf.NextT(flag);
  });
  return true;
}

bool ReadParamSelect(ParamSelect& p) {
  CFG cfg(kSelectDimCommand);
  if (!cfg.ReadCfg() || cfg.GetSize() == 0) return false;
  return LoadParamSelect(static_cast<const byte*>(cfg.GetData()), cfg.GetSize(), p);
}

bool WriteParamSelect(const ParamSelect& p) {
  CBuf buf;
  SaveParamSelect(p, buf);
  CFG cfg(kSelectDimCommand, static_cast<int>(buf.GetSize()), buf.GetValue());
  // Brings in the file's other records for the merge. The result is ignored, so that a missing
  // file does not prevent the first write.
  cfg.ReadCfg();
  return cfg.WriteCfg();
}

// The pointer leads into p and is valid only as long as p is.
bool* KindFlag(ParamSelect& p, int type) {
  switch (type) {
    case 9: return &p.lineDim;
    case 10: return &p.anglDim;
    case 13: return &p.diamDim;
    case 14: return &p.radDim;
    case 43: return &p.arcDim;
    case 38: return &p.lineBreakDim;
    case 39: return &p.anglBreakDim;
    case 15: return &p.radBreakDim;
    case 40: return &p.hDim;
    default: return nullptr;
  }
}

std::vector<int> AssociationKinds(const ParamSelect& p) {
  if (p.allDim) return {0};
  // With lineDim and radDim set the result is {9, 14}; with no flag set it is empty.
  const std::pair<bool, int> order[] = {{p.lineDim, 9},       {p.lineBreakDim, 38}, {p.anglDim, 10},
                                        {p.anglBreakDim, 39}, {p.diamDim, 13},      {p.radDim, 14},
                                        {p.radBreakDim, 15},  {p.hDim, 40},         {p.arcDim, 43}};
  std::vector<int> out;
  for (const auto& [on, type] : order)
    if (on) out.push_back(type);
  return out;
}

std::vector<int> AssociationStyles(const ParamSelect& p) {
  // Styles are passed as separate values, not combined: base and simple give {2, 8}.
  if (p.allStyles) return {1};
  const std::pair<bool, int> order[] = {
      {p.baseStyles, 2}, {p.axisStyles, 4}, {p.simpleStyles, 8}, {p.otherStyles, 16}};
  std::vector<int> out;
  for (const auto& [on, style] : order)
    if (on) out.push_back(style);
  return out;
}

int AssociationScope(const ParamSelect& p) {
  if (p.allView) return 1;
  if (p.selectGeom) return 2;
  return 0;
}

AssociationOutcome AssociationMessage(int result, int complete, int incomplete) {
  if (result != 0) {
    // Both low bits must be tested before either alone. A result of 5 gives ERR1, since bit 1 is
    // tested before bit 4.
    if ((result & 3) == 3) return {IDS_ASSOCIATION_ERR3, {}};
    if (result & 1) return {IDS_ASSOCIATION_ERR1, {}};
    if (result & 2) return {IDS_ASSOCIATION_ERR2, {}};
    if (result & 4) return {IDS_ASSOCIATION_ERR4, {}};
    // A failure the host reports with other bits is still a failure the user is told of.
    return {IDS_ASSOCIATION_ERR3, {}};
  }
  if (complete != 0 && incomplete != 0) return {IDS_ASSOCIATION_RESULT3, {complete, incomplete}};
  if (complete != 0) return {IDS_ASSOCIATION_RESULT1, {complete}};
  if (incomplete != 0) return {IDS_ASSOCIATION_RESULT2, {incomplete}};
  return {IDS_ASSOCIATION_ERR3, {}};
}
