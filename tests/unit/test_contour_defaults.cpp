// The parameters the contour, approximation and conversion commands start with after the
// library is loaded.
#include <gtest/gtest.h>

#include "Approximation.h"
#include "ContourOperations.h"
#include "FillAndHatchConvertor.h"

namespace {

// The records are packed: a field is compared as a copy, never bound to a reference.
template <class T>
T Copy(T value) {
  return value;
}

}  // namespace

TEST(ContourDefaults, EveryRecordStartsWithItsDefaults) {
  BooleanParam boolean;
  EXPECT_EQ(Copy(boolean.m_boolType), zvapi::zvUnion);
  EXPECT_FALSE(Copy(boolean.m_deleteSource));
  EXPECT_EQ(Copy(boolean.m_lineStyle), 1);
  BoundaryParam boundary;
  EXPECT_EQ(Copy(boundary.m_lineStyle), 1);
  EXPECT_FALSE(Copy(boundary.m_asHatch));
  const ApproximationParam a;
  EXPECT_EQ(a.m_eps, 0.1);
  EXPECT_EQ(a.m_maxRad, 1500.0);
  EXPECT_FALSE(a.m_toNurbs);
  EXPECT_TRUE(a.m_deleteSource);
  EXPECT_FALSE(a.m_curLayer);
  EXPECT_FALSE(a.m_MaxRadFlag);
  EXPECT_TRUE(a.m_smooth);
  const DefaultHatchParam h;
  EXPECT_EQ(h.style, 0);
  EXPECT_EQ(h.color, 0u);
  EXPECT_EQ(h.step, 3.0);
  EXPECT_EQ(h.angle, 45.0);
  EXPECT_TRUE(h.type);
  EXPECT_EQ(h.width, 0.0);
  EXPECT_EQ(DefaultFillParam{}.color, 0xFFFFFF);
}

TEST(ContourDefaults, PackedRecordsCopyEveryField) {
  BooleanParam source;
  source.m_boolType = zvapi::zvDifference;
  source.m_deleteSource = true;
  source.m_lineStyle = 4;
  BooleanParam copy(source);
  EXPECT_EQ(Copy(copy.m_boolType), zvapi::zvDifference);
  EXPECT_TRUE(Copy(copy.m_deleteSource));
  EXPECT_EQ(Copy(copy.m_lineStyle), 4);
  BoundaryParam b;
  b.m_lineStyle = 3;
  b.m_asHatch = true;
  BoundaryParam assigned;
  assigned = b;
  EXPECT_EQ(Copy(assigned.m_lineStyle), 3);
  EXPECT_TRUE(Copy(assigned.m_asHatch));
}
