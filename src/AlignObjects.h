// Aligning the selection to a picked point (69 to 75).
#pragma once

enum AlignObjectActionEnum {
  LEFT = 0,
  RIGHT = 1,
  TOP = 2,
  BOTTOM = 3,
  MIDDLE_VERTICAL = 4,
  MIDDLE_HORIZONTAL = 5,
  CENTER = 6,
};

void AlignObjects(AlignObjectActionEnum action);
