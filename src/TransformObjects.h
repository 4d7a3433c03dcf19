// Rotating and mirroring the selection (59 to 68).
#pragma once

enum TransformObjectsActionsEnum {
  ROTATE_LEFT = 0,
  ROTATE_RIGHT = 1,
  ROTATE_180 = 2,
  FLIP_VERTICAL = 3,
  FLIP_HORIZONTAL = 4,
  GROUP_ROTATE_LEFT = 5,
  GROUP_ROTATE_RIGHT = 6,
  GROUP_ROTATE_180 = 7,
  GROUP_FLIP_VERTICAL = 8,
  GROUP_FLIP_HORIZONTAL = 9,
};

void TransformObjects(TransformObjectsActionsEnum action);
