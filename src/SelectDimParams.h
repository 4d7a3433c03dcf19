// The settings of the dimension commands (27, 40) and what they mean, without the host: the
// eighteen flags, their record 27 of zellib.cfg, the kinds each flag chooses, and the lists,
// scope and message of an association.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Macro.h"

struct ParamSelect {
  // Kinds.
  bool allDim = false;
  bool lineDim = false;
  bool anglDim = false;
  bool diamDim = false;
  bool radDim = false;
  bool arcDim = false;
  bool lineBreakDim = false;
  bool anglBreakDim = false;
  bool radBreakDim = false;
  bool hDim = false;
  // Scope.
  bool CurrentView = false;
  bool allView = false;
  bool selectGeom = false;
  // Line-style classes.
  bool allStyles = false;
  bool baseStyles = false;
  bool axisStyles = false;
  bool simpleStyles = false;
  bool otherStyles = false;
};

constexpr int kSelectDimCommand = 27;
constexpr int32_t kParamSelectVersion = 2;
// Version 2: the version and eighteen flags; version 1 ends after the scope.
constexpr size_t kParamSelectSize = 22;
constexpr size_t kParamSelectSizeV1 = 17;

void SaveParamSelect(const ParamSelect& p, CBuf& buf);
// Takes the flags a record holds: flags 1 to 13 always, the styles from version 2 on; a flag
// past the record's end reads false, a byte other than 1 reads false. A record shorter than its
// version counts as absent: false, nothing changed.
bool LoadParamSelect(const byte* data, size_t size, ParamSelect& p);
// Record 27 of the configuration file: false when the file or the record is not there (the flags
// unchanged); the write merges it with the file's other records.
bool ReadParamSelect(ParamSelect& p);
bool WriteParamSelect(const ParamSelect& p);

// The flag that chooses a dimension type for the selection; null for any other type.
bool* KindFlag(ParamSelect& p, int type);

// What an association passes to the host: the kinds ({0} for every kind), the style classes
// ({1} for every style) and the scope (0 current view, 1 every view, 2 the selected objects).
std::vector<int> AssociationKinds(const ParamSelect& p);
std::vector<int> AssociationStyles(const ParamSelect& p);
int AssociationScope(const ParamSelect& p);

// The message an association's outcome shows and the counts it is given; message 0 for none.
struct AssociationOutcome {
  int message = 0;
  std::vector<int> values;
  bool operator==(const AssociationOutcome&) const = default;
};
AssociationOutcome AssociationMessage(int result, int complete, int incomplete);
