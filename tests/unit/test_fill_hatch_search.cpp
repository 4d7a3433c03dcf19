// What a pick of the fill and hatch conversion may take, and its prompt, from the waiting lists
// and the sample.
#include <gtest/gtest.h>

#include "FillAndHatchConvertor.h"

namespace {

TEST(FillHatchSearch, ThePickFollowsTheListsAndTheSample) {
  struct Lists {
    bool fills, hatches;
    WhatSearch sample;
  };
  // A single non-empty list selects the opposite kind: {true, false} gives ws_hatch. When both or
  // neither are set, the result is ws_both.
  const Lists lists[] = {
      {true, false, ws_hatch}, {false, true, ws_fill}, {true, true, ws_both}, {false, false, ws_both}};
  // A failure prints the two flags as digits, so "10" means fills without hatches.
  for (const Lists& l : lists)
    EXPECT_EQ(FillAndHatchConvertor::WSbyArrContent(l.fills, l.hatches), l.sample)
        << l.fills << l.hatches;

  struct Sample {
    int type;
    WhatSearch pick;
    int prompt;
  };
  // ws_both has no prompt of its own: type 0 and a line segment share the fill prompt with a hatch
  // sample.
  const Sample samples[] = {
      {zvapi::zvDrColorFill, ws_hatch, IDS_HINT_HATCH_SELECT},
      {zvapi::zvDrHatch, ws_fill, IDS_HINT_FILL_SELECT},
      {0, ws_both, IDS_HINT_FILL_SELECT},
      {zvapi::zvDrLineSeg, ws_both, IDS_HINT_FILL_SELECT},
  };
  for (const Sample& s : samples) {
    EXPECT_EQ(FillAndHatchConvertor::WSbySample(s.type), s.pick) << s.type;
    EXPECT_EQ(FillAndHatchConvertor::GetHintBySample(s.type), s.prompt) << s.type;
  }
}

TEST(FillHatchSearch, DefaultsAreTheHostsFirstSettings) {
  const DefaultHatchParam hatch;
  EXPECT_EQ(hatch.style, 0);
  EXPECT_EQ(hatch.color, 0u);
  // Exact comparison holds because 3.0, 45.0 and 0.0 have exact binary forms.
  EXPECT_EQ(hatch.step, 3.0);
  EXPECT_EQ(hatch.angle, 45.0);
  EXPECT_TRUE(hatch.type);
  EXPECT_EQ(hatch.width, 0.0);
  EXPECT_EQ(DefaultFillParam().color, 0xFFFFFF);
}

}  // namespace
